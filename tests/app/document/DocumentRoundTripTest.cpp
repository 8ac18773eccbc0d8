// A document with every kind of object and every stored value set, saved and opened again.
#include "DocumentTesting.h"

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentNumbers.h"
#include "app/document/DocumentReader.h"
#include "app/document/DocumentWriter.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "spreadsheet/ExcelSDK.h"
#include "support/FakeDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Rad::Iviru;
using namespace Rad::Iviru::XCanvas;
using namespace documenttest;
using Util::XSingleton;

// Fills the application state with a document whose every stored value differs from a new document's.
void BuildFullDocument(FakeHost& host, const QLocale& culture)
{
    // The state lives in singletons that outlast a single test, so the reset comes first. It also
    // replaces the page, label, background and object list that the lines below fill.
    ResetApplicationState();
    XSingleton& app = XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    // The save writes provider as the Culture element, and an open leaves provider equal to
    // systemprovider. Both get the same culture here, so a round trip can expect to end with the
    // one it started from.
    app.provider = culture;
    app.systemprovider = culture;

    *canvas.XShapeList = ObjectsOfEveryKind();
    // Saved objects are numbered in steps of 20: six objects take 0 to 100, and the counter stands
    // one step above at 120. Starting from that value lets the counter be the same before and
    // after the save.
    canvas.CurrentZIndex = 20 * canvas.XShapeList->size();

    auto& label = *app.LabelVO;
    label.Width = 2.625;
    label.Height = 1.125;
    label.Layout = QStringLiteral("Landscape");
    label.VerticalSpace = 0.125;
    label.HorizontalSpace = -0.063;
    auto& page = *app.PageVO;
    page.Width = 8.268;
    page.Height = 11.693;
    page.Columns = 3;
    page.Rows = 10;
    page.TopMargin = 0.5;
    page.LeftMargin = 0.188;
    page.Media = QStringLiteral("A4");
    page.Units = QStringLiteral("IN");
    page.ProductName = QStringLiteral("L7160 — Address");
    page.ProductDescription = QStringLiteral("21 per sheet <&>");

    auto background = std::make_shared<XBackground>();
    background->FillColor = QColor::fromRgba(0xFF00FF00u);
    background->FillStyle = QStringLiteral("Gradient");
    background->GradientDirection = QStringLiteral("Vertical");
    background->GradientRatio = 61.5;
    // fromRgba keeps the alpha byte, here 0x10, where constructing a QColor straight from the
    // number would make it opaque. Translucent colours show whether the file carries alpha as
    // well.
    background->GradientStartColor = QColor::fromRgba(0x10203040u);
    background->GradientStopColor = QColor::fromRgba(0x50607080u);
    background->StrokeColor = QColor::fromRgba(0x90A0B0C0u);
    background->StrokeStyle = QStringLiteral("Dash");
    background->StrokeThickness = 1.5;
    background->FillOpacity = 0.25;
    background->BackgroundFileName = QStringLiteral("paper.png");
    const QByteArray paper = PngBytes(8, 4, Qt::yellow);
    // QBuffer holds its own copy of the array, so the stream stays usable after this function
    // returns. The 8 x 4 size is looked for again in the decoded background after the open.
    background->SetFileStream(StreamOver(paper));
    canvas.LabelBackground = background;

    app.DivisionsPerInch = 3;
    app.SaveUndoState = false;
    app.DisplayGrid = false;
    app.SnapToGrid = true;
    app.Units = QStringLiteral("Centimeters");

    auto first = std::make_shared<Value::PeopleVO>(QStringLiteral("Ada Lovelace"));
    first->WorkEmail = QStringLiteral("ada@example.org");
    auto second = std::make_shared<Value::PeopleVO>();
    // Pointers to the 23 texts let one loop fill them. A text added to PeopleVO has to be added
    // here too, or the round trip compares two default values for it.
    QString* fields[] = {&second->Name,          &second->FirstName,   &second->MiddleName,  &second->LastName,
                         &second->Title,         &second->JobTitle,    &second->Company,     &second->Website,
                         &second->PersonalEmail, &second->WorkEmail,   &second->MobilePhone, &second->HomePhone,
                         &second->WorkPhone,     &second->HomeStreet,  &second->HomeCity,    &second->HomeState,
                         &second->HomeZIP,       &second->HomeCountry, &second->WorkStreet,  &second->WorkCity,
                         &second->WorkState,     &second->WorkZIP,     &second->WorkCountry};
    // Incremented before use, so the texts run from "value 1" to "value 23". Distinct numbers
    // expose two swapped fields, and the CR LF inside shows whether line ends come back unchanged.
    int n = 0;
    for (QString* field : fields)
        *field = QStringLiteral("value %1\r\nsecond line").arg(++n);
    app.PeopleList = {first, second};

    for (int i = 0; i < app.FieldList.size(); ++i)
        app.FieldList[i]->Alias = QStringLiteral("field alias %1").arg(i);
    for (int i = 0; i < app.CounterList.size(); ++i) {
        Value::CounterVO& counter = *app.CounterList[i];
        counter.Alias = QStringLiteral("counter %1").arg(i);
        // Far outside the 32-bit range, as are both rollover limits below, so a reader that
        // narrows to int fails. The index makes the counters differ: counter 3 starts at
        // -1000000000003 and steps by 10.
        counter.Start = -1000000000000LL - i;
        counter.Step = 7 + i;
        counter.StepOperation = Value::CounterVO::StepOperationEnum::Decrement;
        counter.Prefix = QStringLiteral("P-");
        counter.Suffix = QStringLiteral(" kg");
        counter.RolloverMin = -5000000000000LL;
        counter.RolloverMax = 9000000000000000000LL;
        counter.Length = 12;
        counter.PadType = Value::CounterVO::PadTypeEnum::Custom;
        counter.CustomPadChar = QStringLiteral("*");
    }
    // An index from zero, so 9 picks the last of the ten fields.
    app.SelectedField = 9;
    app.SelectedCounter = 4;
    app.SelectedExcelField = 7;
    app.SelectedVariableFieldType = 1;

    // The workbook as the fields panel leaves it: its own sheet names, the chosen sheet, aliases from its
    // first row.
    ApplicationSettings::ExcelSDK::base64str =
        QString::fromLatin1(ReadFile(SpreadsheetFile("op_products.xlsx")).toBase64());
    // ReadFile gives an empty array for a file it can't open, so a missing workbook stops here and
    // not in the reader. A fatal assertion returns from the function it stands in, which is why
    // this one has to return void.
    ASSERT_FALSE(ApplicationSettings::ExcelSDK::base64str.isEmpty());
    ApplicationSettings::ExcelSDK reader;
    ASSERT_FALSE(reader.OpenFile(ApplicationSettings::ExcelSDK::base64str));
    // Has to follow OpenFile and come before the loop below, which walks the names it collects in
    // worksheetNames.
    reader.IterateWorksheetNames();
    app.ExcelFileOne->FileName = QStringLiteral("products.xlsx");
    app.ExcelFileOne->FirstRowAsAlias = true;
    for (const auto& [id, name] : *reader.worksheetNames)
        Value::ExcelFileVO::AddWorkSheet(name);
    app.ExcelFileOne->SelectedWorkSheetName = QStringLiteral("Products");
    const QStringList aliases = {QStringLiteral("Code"), QStringLiteral("Name"),  QStringLiteral("Price"),
                                 QStringLiteral("Qty"),  QStringLiteral("Added"), QStringLiteral("InStock"),
                                 QStringLiteral(""),     QStringLiteral("Note")};
    // The list is longer than the eight aliases, so the entries from index 8 on take the fallback
    // and the index never runs past the end of `aliases`.
    for (int i = 0; i < app.ExcelList.size(); ++i)
        app.ExcelList[i]->Alias = i < aliases.size() ? aliases[i] : QStringLiteral("");

    host.internals.rulerWidth = 24.5;
    host.internals.rulerHeight = 23.25;
    host.internals.rulerdivisions = 8;
    host.internals.editMode = DesignerInternals::EditMode::HAND;
    host.internals.objectMode = DesignerInternals::ObjectMode::Symbol;
    host.internals.currentStrokeColor = QColor::fromRgba(0x01020304u);
    host.internals.currentStrokeStyle = QStringLiteral("Dot");
    host.internals.currentFillStyle = QStringLiteral("None");
    host.internals.currentStartColor = QColor::fromRgba(0x05060708u);
    host.internals.currentEndColor = QColor::fromRgba(0x090A0B0Cu);
    host.internals.currentGradientDirection = QStringLiteral("Horizontal");
    host.internals.currentGradientRatio = 12.5;
    host.internals.currentFillColor = QColor::fromRgba(0x0D0E0F10u);
    host.internals.currentStrokeThickness = 3.5;
    host.internals.currentShapeWidth = 101.5;
    host.internals.currentShapeHeight = 55.25;
    // Taken from the host so that it equals the factor the fake gives for the height, 0.75, and
    // not the 1.5 it gives for the width. Any other number here would make the internals differ
    // after the open.
    host.internals.zoomfactor = host.fitHeight; // what the open will fit the 1.125 inch high label to
    host.internals.canvasMarginsX = 40.5;
    host.internals.canvasMarginsY = 30.25;
    host.internals.canvasBorderThickness = 2;
}

// The parameter is the name of the culture a document is saved and opened in. The folder and the
// fake dialogs belong to one test run, so no file is carried over to the next culture.
class DocumentRoundTrip : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir folder;
    testsupport::FakeMessageDialogs dialogs;
};

TEST_P(DocumentRoundTrip, EveryValueComesBackAndTheSecondSaveIsByteIdentical)
{
    // A name without a first character stands for the invariant culture; QLocale::c() is asked for
    // directly rather than by name.
    const QLocale culture = GetParam()[0] ? QLocale(QString::fromLatin1(GetParam())) : QLocale::c();
    FakeHost host;
    BuildFullDocument(host, culture);
    XSingleton& app = XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    // Copies the list of pointers, not the objects. The originals stay alive when the reset below
    // gives the canvas a new list, and they show the z-indexes that the save gives them.
    const XShapeCollection originals = *canvas.XShapeList;
    const auto originalPage = *app.PageVO;
    const auto originalLabel = *app.LabelVO;
    const auto originalBackground = canvas.LabelBackground;
    // People are copied by value, so nothing done later to the objects in PeopleList can change
    // what is expected.
    QList<Value::PeopleVO> originalPeople;
    for (const auto& people : app.PeopleList)
        originalPeople.append(*people);
    // Taken before the open, which hands the host a new state through SetInternals and so
    // overwrites this one.
    const DesignerInternals originalInternals = host.internals;

    const platform::StorageFile first(folder.filePath(QStringLiteral("first.labelxml")));
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(first, host), std::nullopt);
    EXPECT_EQ(canvas.CurrentZIndex, 20 * originals.size());
    // Kept as the reference for the second save at the end of the test.
    const QByteArray written = ReadFile(first.Path());
    EXPECT_TRUE(
        written.contains(QStringLiteral("<Culture>%1</Culture>").arg(DocumentText::CultureName(culture)).toUtf8()));

    // Open over a different document.
    ResetApplicationState();
    // The reset has put the invariant culture back. The open takes its resulting culture from
    // systemprovider, so the one under test has to be set again before it.
    app.systemprovider = culture;
    ASSERT_TRUE(DocumentFiles::OpenLabelXML(first, host));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(app.provider, culture);

    // Fatal, because the loop below indexes the opened list by the size of the original one.
    ASSERT_EQ(canvas.XShapeList->size(), originals.size());
    for (int i = 0; i < originals.size(); ++i) {
        // Mismatches are reported from inside ExpectSameObject, so the trace tells which kind of
        // object was being compared. A fatal failure there leaves the helper, and the loop goes on
        // to the next object.
        SCOPED_TRACE(originals[i]->KindName().toStdString());
        ExpectSameObject(*originals[i], *canvas.XShapeList->at(i));
    }
    EXPECT_EQ(*app.PageVO, originalPage);
    EXPECT_EQ(*app.LabelVO, originalLabel);
    const XBackground& background = *canvas.LabelBackground;
    EXPECT_EQ(background.FillColor, originalBackground->FillColor);
    EXPECT_EQ(background.FillStyle, originalBackground->FillStyle);
    EXPECT_EQ(background.GradientDirection, originalBackground->GradientDirection);
    EXPECT_EQ(background.GradientRatio, originalBackground->GradientRatio);
    EXPECT_EQ(background.GradientStartColor, originalBackground->GradientStartColor);
    EXPECT_EQ(background.GradientStopColor, originalBackground->GradientStopColor);
    EXPECT_EQ(background.StrokeColor, originalBackground->StrokeColor);
    EXPECT_EQ(background.StrokeStyle, originalBackground->StrokeStyle);
    EXPECT_EQ(background.StrokeThickness, originalBackground->StrokeThickness);
    EXPECT_EQ(background.FillOpacity, originalBackground->FillOpacity);
    EXPECT_EQ(background.BackgroundFileName, originalBackground->BackgroundFileName);
    // The two streams are different objects, so their contents are compared. ReadWhole starts from
    // the beginning wherever the stream stands.
    EXPECT_EQ(ReadWhole(background.fileStream), ReadWhole(originalBackground->fileStream));
    ASSERT_TRUE(background.GetBitmapImage());
    EXPECT_EQ(background.GetBitmapImage()->size(), QSize(8, 4));

    EXPECT_EQ(app.DivisionsPerInch, 3);
    EXPECT_FALSE(app.SaveUndoState);
    EXPECT_FALSE(app.DisplayGrid);
    EXPECT_TRUE(app.SnapToGrid);
    EXPECT_EQ(app.Units, QStringLiteral("Centimeters"));
    ASSERT_EQ(app.PeopleList.size(), originalPeople.size());
    for (int i = 0; i < originalPeople.size(); ++i)
        EXPECT_EQ(*app.PeopleList[i], originalPeople[i]);
    EXPECT_EQ(app.SelectedField, 9);
    EXPECT_EQ(app.SelectedCounter, 4);
    EXPECT_EQ(app.SelectedExcelField, 7);
    EXPECT_EQ(app.SelectedVariableFieldType, 1);
    ASSERT_EQ(app.CounterList.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const Value::CounterVO& counter = *app.CounterList[i];
        // The names were not set by the builder; they come from the counters' own setup and are
        // numbered from 1, while the list is indexed from 0.
        EXPECT_EQ(counter.Name, XSingleton::CounterName(i + 1));
        EXPECT_EQ(counter.Alias, QStringLiteral("counter %1").arg(i));
        EXPECT_EQ(counter.Start, -1000000000000LL - i);
        EXPECT_EQ(counter.Step, 7 + i);
        EXPECT_EQ(counter.StepOperation, Value::CounterVO::StepOperationEnum::Decrement);
        EXPECT_EQ(counter.Prefix, QStringLiteral("P-"));
        EXPECT_EQ(counter.Suffix, QStringLiteral(" kg"));
        EXPECT_EQ(counter.RolloverMin, -5000000000000LL);
        EXPECT_EQ(counter.RolloverMax, 9000000000000000000LL);
        EXPECT_EQ(counter.Length, 12);
        EXPECT_EQ(counter.PadType, Value::CounterVO::PadTypeEnum::Custom);
        EXPECT_EQ(counter.CustomPadChar, QStringLiteral("*"));
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(app.FieldList[i]->Alias, QStringLiteral("field alias %1").arg(i));
    EXPECT_EQ(app.ExcelList[7]->Alias, QStringLiteral("Note"));
    // The builder set sheet names and aliases but no cell values, so this accented text has to
    // come from the workbook carried in the document.
    EXPECT_EQ(Value::ExcelFileVO::ValueList()[0][1], QStringLiteral("Crème brûlée"));
    EXPECT_EQ(app.ExcelFileOne->FileName, QStringLiteral("products.xlsx"));
    EXPECT_EQ(app.ExcelFileOne->SelectedWorkSheetName, QStringLiteral("Products"));
    // GetInternals puts the canvas counter into the state it returns, so the file holds 120, while
    // the snapshot still has the value from the host's own member. Just that one field is replaced
    // before comparing.
    EXPECT_EQ(host.internals, [&] {
        DesignerInternals expected = originalInternals;
        expected.CurrentZIndex = 20 * originals.size();
        return expected;
    }());
    // The fake starts with 3 states. Clearing the history and then saving one state gives 1; the
    // opposite order would give 0, and no clearing at all would give 4.
    EXPECT_EQ(host.undoStates, 1);
    EXPECT_EQ(host.rebuilds, 1);

    const platform::StorageFile second(folder.filePath(QStringLiteral("second.labelxml")));
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(second, host), std::nullopt);
    // Equal bytes also cover what the field comparisons can't see: the order of elements, the
    // number format and the separators.
    EXPECT_EQ(ReadFile(second.Path()), written);
}

INSTANTIATE_TEST_SUITE_P(Cultures, DocumentRoundTrip, ::testing::Values("", "en-US", "de-DE", "fr-FR", "ar-EG"),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "en-US" becomes "enUS", and the nameless invariant culture needs
                             // a word of its own.
                             return info.param[0] ? QString::fromLatin1(info.param).remove(u'-').toStdString()
                                                  : std::string("Invariant");
                         });

TEST(DocumentCultures, AFileWrittenInOneCultureReadsTheSameUnderAnother)
{
    QTemporaryDir folder;
    testsupport::FakeMessageDialogs dialogs;
    FakeHost host;
    BuildFullDocument(host, QLocale(QStringLiteral("de-DE")));
    const platform::StorageFile file(folder.filePath(QStringLiteral("de.labelxml")));
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(file, host), std::nullopt);
    // Proves that the file really holds decimal commas. Without this the loop below could pass on
    // numbers written the same way for all cultures.
    EXPECT_TRUE(ReadFile(file.Path()).contains("<LabelWidth>2,625</LabelWidth>"));
    const XShapeCollection originals = *XCanvasSingleton::Instance().XShapeList;

    // The same file is opened for each reader over a fresh state, so a value left by the previous
    // reader can't hide a failed read.
    for (const char* reader : {"en-US", "fr-FR", "ar-EG"}) {
        ResetApplicationState();
        XSingleton::Instance().systemprovider = QLocale(QString::fromLatin1(reader));
        ASSERT_TRUE(DocumentFiles::OpenLabelXML(file, host)) << reader;
        EXPECT_EQ(XSingleton::Instance().provider, QLocale(QString::fromLatin1(reader)));
        // The number has to be read with the culture named in the file. Under en-US the comma
        // groups thousands, and "2,625" would come out as 2625.
        EXPECT_EQ(XSingleton::Instance().LabelVO->Width, 2.625);
        for (int i = 0; i < originals.size(); ++i)
            ExpectSameObject(*originals[i], *XCanvasSingleton::Instance().XShapeList->at(i));
    }
}

} // namespace
