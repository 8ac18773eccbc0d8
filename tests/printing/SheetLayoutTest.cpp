// Sheets built for print and preview: which positions are filled, how variable data steps from label to
// label, the landscape turn, the elements and backgrounds of one label, the QR print cache, build errors and
// builds that give way to newer ones.
#include "SheetFixtures.h"

#include "app/state/PeopleVO.h"
#include "canvas/XBarcode.h"
#include "canvas/XLine.h"
#include "platform/ApplicationData.h"
#include "platform/ui/ImageElement.h"
#include "platform/ui/Shape.h"

#include "support/FakeDialogs.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace printingtest {
namespace {

// Both ends are included and numbers are padded to five digits, so (1, 3) gives "00001", "00002",
// "00003".
QStringList counterValues(int from, int to)
{
    QStringList values;
    for (int n = from; n <= to; ++n)
        values.append(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    return values;
}

// Both ends are included: range(25, 30) holds six positions.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int n = from; n <= to; ++n)
        list.append(n);
    return list;
}

// The element an object got on a label canvas: its children after the outline, in object order.
const std::shared_ptr<UIElement>& objectElement(const SheetCanvas& sheet, int label, int object)
{
    // `label` counts the filled labels in build order, not sheet positions. The cast holds for
    // print sheets, whose children are label canvases; preview sheets also hold position marks and
    // must not be passed in.
    const auto& labelCanvas = static_cast<const SheetCanvas&>(*sheet.Children().at(label));
    return labelCanvas.Children().at(1 + object);
}

using SheetLayout = SheetTest;

// Ten labels from position 25 use the six places left on the first sheet and four on the second.
TEST_F(SheetLayout, StartPositionFillsTheRestOfTheFirstSheetThenTheNext)
{
    AddText(QStringLiteral("Counter : C01"));
    boxes.labels = QStringLiteral("10");
    sheets.NumLabelTextChanged(QStringLiteral("10"));
    // Drops the values taken by the build before the start position changed, so that the log shows
    // the next build alone.
    log->clear();
    boxes.start = QStringLiteral("25");
    sheets.StartLabelTextChanged(QStringLiteral("25"));

    // The build makes only the sheets on screen; the print sheets start again from the first value.
    EXPECT_EQ(*log, counterValues(1, 10));
    const auto& pages = sheets.CollectPrintSheets();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(FilledPositions(*pages[0]), range(25, 30));
    EXPECT_EQ(FilledPositions(*pages[1]), range(1, 4));
    // The copies box is rewritten to the number of sheets now needed.
    EXPECT_EQ(boxes.copies, QString("2"));
    // The counter is read twice from 1: once for the preview and once for the print sheets. If
    // printing went on from the preview's last value, the paper would start at 00011.
    EXPECT_EQ(*log, counterValues(1, 10) + counterValues(1, 10));
    ASSERT_EQ(sheets.previewSheets.size(), 2);
}

// `filled` holds one list of positions per expected sheet, counted from 1 as in the start box.
struct FillCase {
    const char* name;
    int start;
    int labels;
    QList<QList<int>> filled;
};

class SheetFilling : public SheetTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SheetFilling, FillsThePositionsOfEachSheet)
{
    const FillCase& c = GetParam();
    AddText(QStringLiteral("Counter : C01"));
    boxes.start = QString::number(c.start);
    // The start is written straight into the counts because this test raises only the label box's
    // change; no start box handler runs to take it over.
    sheets.counts.startLabelSpecifiedByUser = c.start;
    boxes.labels = QString::number(c.labels);
    sheets.NumLabelTextChanged(boxes.labels);
    QList<QList<int>> filled;
    for (const auto& sheet : sheets.CollectPrintSheets())
        filled.append(FilledPositions(*sheet));
    // Comparing the nested lists checks the number of sheets as well as the positions on them.
    EXPECT_EQ(filled, c.filled);
}

// The cases are a run that ends within the first sheet, one that spills a single label onto a
// third sheet (61 = 30 + 30 + 1), and one that starts on the very last position and continues at
// the first of the next sheet.
INSTANTIATE_TEST_SUITE_P(Cases, SheetFilling,
                         ::testing::Values(FillCase{"start25_3labels", 25, 3, {range(25, 27)}},
                                           FillCase{"start1_61labels", 1, 61, {range(1, 30), range(1, 30), {1}}},
                                           FillCase{"start30_2labels", 30, 2, {{30}, {1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetLayout, ContactsRepeatInOrderWhenThereAreMoreLabels)
{
    for (const char* name : {"Ann", "Ben", "Cy", "Dee", "Eve"})
        state.PeopleList.append(std::make_shared<Rad::Iviru::Value::PeopleVO>(QString::fromLatin1(name)));
    AddText(QStringLiteral("Contact : Name"));

    // The first build takes its count from the contacts picked and writes it back to the label
    // box.
    sheets.SetupPagesForInit();
    EXPECT_EQ(boxes.labels, QString("5"));
    EXPECT_EQ(sheets.counts.numLabels, 5);

    log->clear();
    boxes.labels = QStringLiteral("12");
    sheets.NumLabelTextChanged(boxes.labels);
    const QStringList cycle{"Ann", "Ben", "Cy", "Dee", "Eve"};
    // Twelve labels over five contacts make two full rounds and the first two names of a third.
    const QStringList expected = cycle + cycle + QStringList{"Ann", "Ben"};
    EXPECT_EQ(*log, expected);
    sheets.CollectPrintSheets();
    // Collecting for print starts again at Ann instead of carrying on with Cy, where the preview
    // stopped.
    EXPECT_EQ(*log, expected + expected);
}

TEST_F(SheetLayout, FirstBuildCountsFollowTheVariableDataUsed)
{
    AddText(QStringLiteral("Contact : Work Phone"));
    sheets.SetupPagesForInit(); // contact items but nobody picked
    EXPECT_EQ(sheets.CollectPrintSheets().size(), 1);
    // With an empty contact list one label is still filled, unlike the worksheet without data rows
    // further down, which fills none.
    EXPECT_EQ(FilledPositions(*sheets.CollectPrintSheets()[0]), QList<int>{1});

    shapes->clear();
    AddText(QStringLiteral("Excel Column 01 : ECL01"));
    // 101 rows with the first used as header leave 100 data rows: three full sheets of 30 and a
    // fourth with 10.
    state.ExcelFileOne->NumRowsInSelectedWorksheet = 101;
    state.ExcelFileOne->FirstRowAsAlias = true;
    sheets.SetupPagesForInit(); // every data row, over as many sheets as they take
    EXPECT_EQ(sheets.counts.numLabels, 100);
    EXPECT_EQ(sheets.CollectPrintSheets().size(), 4);
    EXPECT_EQ(FilledPositions(*sheets.CollectPrintSheets()[3]), range(1, 10));
    EXPECT_EQ(boxes.labels, QString("100"));
    EXPECT_EQ(sheets.CountNotice(), QString());

    // A worksheet of only its header row fills no label, and says why.
    state.ExcelFileOne->NumRowsInSelectedWorksheet = 1;
    sheets.SetupPagesForInit();
    EXPECT_EQ(sheets.counts.numLabels, 0);
    // There is still one sheet, with no label on it, so a caller that expects a page finds one
    // even when the count is 0.
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 1);
    EXPECT_TRUE(FilledPositions(*sheets.CollectPrintSheets()[0]).isEmpty());
    EXPECT_EQ(sheets.CountNotice(),
              QStringLiteral("The worksheet has no data rows: there is nothing to print from it."));

    // More rows than one job holds: the job is cut at 50 sheets, and the rows left out are counted.
    state.ExcelFileOne->NumRowsInSelectedWorksheet = 1 + 1520;
    // Fifty sheets of 30 labels hold 1500, so 20 of the 1520 data rows are left out and named in
    // the notice.
    sheets.SetupPagesForInit();
    EXPECT_EQ(sheets.counts.numLabels, 1500);
    EXPECT_EQ(sheets.CountNotice(),
              QStringLiteral("One job prints at most 50 sheets: rows 1 to 1500 print, the last 20 rows do not."));

    shapes->clear();
    AddText(QStringLiteral("Enter from Keyboard"));
    // The copies box counts whole sheets: 3 copies fill 3 × 30 = 90 labels, and the label box
    // follows.
    boxes.copies = QStringLiteral("3");
    sheets.CopyTextChanged(boxes.copies);
    EXPECT_EQ(sheets.CollectPrintSheets().size(), 3);
    EXPECT_EQ(boxes.labels, QString("90"));
    EXPECT_EQ(boxes.start, QString("1"));
    for (const auto& sheet : sheets.CollectPrintSheets())
        EXPECT_EQ(FilledPositions(*sheet), range(1, 30));
}

// 1500 labels from position 1 fit the limit of 50 sheets exactly, so no notice appears. Starting
// at 25 gives up 24 places, which lowers the count to 1476: six on the first sheet and 49 sheets
// of 30.
TEST_F(SheetLayout, StartBoxBoundsTheLabelCountToFiftySheets)
{
    AddText(QStringLiteral("Enter from Keyboard"));
    boxes.labels = QStringLiteral("1500");
    sheets.NumLabelTextChanged(boxes.labels);
    EXPECT_EQ(sheets.CollectPrintSheets().size(), 50);
    EXPECT_EQ(sheets.CountNotice(), QString());
    boxes.start = QStringLiteral("25");
    sheets.StartLabelTextChanged(boxes.start);
    EXPECT_EQ(boxes.labels, QString("1476"));
    EXPECT_EQ(sheets.counts.numLabels, 1476);
    EXPECT_EQ(sheets.CountNotice(),
              QStringLiteral("One job prints at most 50 sheets: the count was lowered to 1476 labels on 50 sheets."));
    EXPECT_EQ(sheets.CollectPrintSheets().size(), 50);
    EXPECT_EQ(FilledPositions(*sheets.CollectPrintSheets()[49]), range(1, 30));

    boxes.start = QStringLiteral("31"); // past the sheet
    sheets.StartLabelTextChanged(boxes.start);
    EXPECT_EQ(boxes.start, QString("1"));
    // The box counts positions from 1 while startLabel is 0 for the first one, so both checks
    // describe the same reset.
    EXPECT_EQ(sheets.counts.startLabel, 0);
}

// Without rows a sheet has no positions, so the number of sheets cannot be worked out by dividing
// by them. Both boxes must end with no sheets and without taking a single counter value.
TEST_F(SheetLayout, ASheetWithoutRowsBuildsNothing)
{
    state.PageVO->Rows = 0;
    AddText(QStringLiteral("Counter : C01"));
    boxes.copies = QStringLiteral("2");
    sheets.CopyTextChanged(boxes.copies);
    EXPECT_TRUE(sheets.CollectPrintSheets().isEmpty());
    boxes.labels = QStringLiteral("5");
    sheets.NumLabelTextChanged(boxes.labels);
    EXPECT_TRUE(sheets.CollectPrintSheets().isEmpty());
    EXPECT_TRUE(log->isEmpty());
}

// The 8.5 x 11 in page becomes 1056 x 816 units, and rows and columns, label sides and gaps swap
// places. The vertical origin comes to 816 - 756 - 24 - 18 = 18, the same as the left margin,
// because this template is symmetrical from left to right.
TEST_F(SheetLayout, LandscapeTurnsTheSheetAQuarter)
{
    state.LabelVO = LetterThirtyUpLabel(QStringLiteral("Landscape"));
    const SheetGeometry g = sheets.Geometry();
    EXPECT_DOUBLE_EQ(g.pageW, 1056);
    EXPECT_DOUBLE_EQ(g.pageH, 816);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.cols, 10);
    EXPECT_DOUBLE_EQ(g.labelW, 96);
    EXPECT_DOUBLE_EQ(g.labelH, 252);
    EXPECT_DOUBLE_EQ(g.hgap, 0);
    EXPECT_DOUBLE_EQ(g.vgap, 12);
    EXPECT_DOUBLE_EQ(g.x0, 48); // the top margin
    // The left margin is now the room between the label block and the bottom edge.
    EXPECT_DOUBLE_EQ(g.y0, 816 - 3 * 252 - 2 * 12 - 18);

    AddText(QStringLiteral("Enter from Keyboard"));
    sheets.CopyTextChanged(QStringLiteral("1"));
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 1);
    EXPECT_DOUBLE_EQ(sheets.CollectPrintSheets()[0]->Width(), 1056);
    EXPECT_DOUBLE_EQ(sheets.CollectPrintSheets()[0]->Height(), 816);
    const auto& label = *sheets.CollectPrintSheets()[0]->Children().at(0);
    EXPECT_DOUBLE_EQ(label.Width(), 96);
    EXPECT_DOUBLE_EQ(label.Height(), 252);
}

TEST_F(SheetLayout, FreeFieldsAreResetAfterABoxBuildButKeptByTheFirstBuildAndForImages)
{
    AddText(QStringLiteral("Field : F01"));
    auto& field = *state.FieldList[0];
    // Kept as a lambda because a box build wipes the field, so the values have to be entered again
    // for the last part of the test.
    const auto typeValues = [&] {
        field.SetNumLabelList(2);
        field.SetValue(0, QStringLiteral("one"));
        field.SetValue(1, QStringLiteral("two"));
        field.overrideValue = QStringLiteral("rest");
    };
    typeValues();
    sheets.SetupPagesForInit();
    // The first build must leave typed values alone, or they would be lost before the user changes
    // a box.
    EXPECT_EQ(field.currentValueList.size(), 2);

    boxes.labels = QStringLiteral("2");
    log->clear();
    sheets.NumLabelTextChanged(boxes.labels);
    // Two labels take the two listed values, so the override "rest" does not come into play.
    EXPECT_EQ(*log, (QStringList{"one", "two"}));
    EXPECT_TRUE(field.currentValueList.isEmpty());
    EXPECT_EQ(field.overrideValue, QString(""));

    typeValues();
    // The flag works once: the next build keeps the field values and clears the flag, so later
    // builds reset the fields as usual.
    sheets.skipInitFieldsDueToImage = true;
    sheets.SetupPages(QStringLiteral("NumLabel"));
    EXPECT_EQ(field.currentValueList.size(), 2);
    EXPECT_FALSE(sheets.skipInitFieldsDueToImage);
}

TEST_F(SheetLayout, EveryObjectPrintsAtItsBoxAsItsOwnElementOnScreenAndPaper)
{
    auto line = std::make_shared<XLine>();
    line->x = 10;
    line->y = 20;
    line->width = 50;
    line->height = 30;
    line->flip = 1;
    line->StrokeThickness = 2;
    line->strokeStyle = QStringLiteral("Dash");
    // The line comes first in the list but has the higher z-index. The checks below show that
    // children keep list order while stacking is left to the z-index.
    line->zIndex = 40;
    line->rotated = true;
    line->SetRotatedAngle(45);
    shapes->append(line);
    auto text = AddText(QStringLiteral("Enter from Keyboard"), 33, 44);
    text->zIndex = 20;

    sheets.CopyTextChanged(QStringLiteral("1"));
    const auto& pages = sheets.CollectPrintSheets();
    const auto& printed = objectElement(*pages[0], 0, 0);
    const auto* printedLine = dynamic_cast<const platform::ui::Path*>(printed.get());
    ASSERT_NE(printedLine, nullptr);
    EXPECT_DOUBLE_EQ(printed->CanvasLeft(), 10);
    EXPECT_DOUBLE_EQ(printed->CanvasTop(), 20);
    EXPECT_EQ(printed->CanvasZIndex(), 40);
    // The style name has become a dash of 3 and a gap of 1.
    EXPECT_EQ(printedLine->StrokeDashArray.Get(), (QList<double>{3, 1}));
    // Turned as on screen, about the box centre.
    ASSERT_TRUE(printed->RenderTransform().has_value());
    EXPECT_DOUBLE_EQ(printed->RenderTransform()->Angle, 45);
    // The centre is measured from the element's own left edge: half of the 50 wide box, not 10 +
    // 25.
    EXPECT_DOUBLE_EQ(printed->RenderTransform()->CenterX, 25);

    const auto& printedText = objectElement(*pages[0], 0, 1);
    EXPECT_DOUBLE_EQ(printedText->CanvasLeft(), 33);
    EXPECT_DOUBLE_EQ(printedText->CanvasTop(), 44);
    EXPECT_EQ(printedText->CanvasZIndex(), 20);

    // The preview shows the same elements.
    const auto& shown = *sheets.previewSheets[0].canvas;
    int previewLines = 0;
    for (qsizetype i = 0; i < shown.Children().Count(); ++i) {
        // Preview sheets mix label canvases with position marks, and the cast picks out the
        // labels.
        if (auto* label = dynamic_cast<const SheetCanvas*>(shown.Children().at(i).get())) {
            const auto& previewLine = label->Children().at(1);
            ASSERT_NE(dynamic_cast<const platform::ui::Path*>(previewLine.get()), nullptr);
            EXPECT_DOUBLE_EQ(previewLine->CanvasTop(), 20);
            ASSERT_TRUE(previewLine->RenderTransform().has_value());
            ++previewLines;
        }
    }
    // One copy means one full sheet, so the line must appear on all 30 labels. The count also
    // guards against a loop that found no label canvas and checked nothing.
    EXPECT_EQ(previewLines, 30);
}

TEST_F(SheetLayout, ABarcodeValueWiderThanTheBoxGrowsAboutTheBoxCentreAndATurnedOneKeepsItsTurn)
{
    for (const char* phone : {"1", "+44 (0)20 7946 0958 ext. 1234"}) {
        auto contact = std::make_shared<Rad::Iviru::Value::PeopleVO>(QStringLiteral("Someone"));
        contact->MobilePhone = QString::fromLatin1(phone);
        state.PeopleList.append(contact);
    }
    auto code = std::make_shared<XBarcode>();
    code->ReplaceBarcodeName(QStringLiteral("Code 128 B"));
    code->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Contact : Mobile Phone")));
    code->BarcodeFontSize = 8;
    // Starts far too small, so that the box size is set by the placeholder and not by the test.
    code->width = code->height = 10;
    code->GetNewElement(); // the box grows to hold the placeholder's bars
    code->x = 60;
    code->y = 20;
    code->rotated = true;
    code->SetRotatedAngle(90);
    shapes->append(code);
    // Read after the box has grown and before anything is built, so the last check can show that
    // printing a wider value leaves the object itself unchanged.
    const double boxWidth = code->width;
    sheets.NumLabelTextChanged(QStringLiteral("2"));
    const auto pages = sheets.CollectPrintSheets();
    ASSERT_FALSE(pages.isEmpty());
    for (int label = 0; label < 2; ++label) {
        const auto& printed = objectElement(*pages[0], label, 0);
        ASSERT_TRUE(printed->RenderTransform().has_value());
        EXPECT_DOUBLE_EQ(printed->RenderTransform()->Angle, 90);
        // The turn is about the drawing's centre, which stays the box's centre however wide the value.
        EXPECT_NEAR(printed->CanvasLeft() + printed->RenderTransform()->CenterX, code->x + boxWidth / 2, 1e-6)
            << "label " << label + 1;
    }
    // A wider drawing starts further left to keep its centre. For instance, a value 160 wide in a
    // box 100 wide at x = 60 would start at 60 + 50 - 80 = 30.
    EXPECT_LT(objectElement(*pages[0], 1, 0)->CanvasLeft(), code->x); // the long number grew to both sides
    EXPECT_DOUBLE_EQ(objectElement(*pages[0], 0, 0)->CanvasLeft(), code->x); // the short one fits the box
    EXPECT_DOUBLE_EQ(code->width, boxWidth);
}

TEST_F(SheetLayout, LabelBackgroundAndOutline)
{
    auto& background = *canvasState.LabelBackground;
    // Calls the background step directly on a bare canvas, without a build. The last argument
    // tells paper (true) from screen (false).
    SheetCanvas label(252, 96);
    sheets.HandleBackground(label, 252, 96, true);
    auto* outline = dynamic_cast<const platform::ui::Rectangle*>(label.Children().at(0).get());
    ASSERT_NE(outline, nullptr);
    EXPECT_DOUBLE_EQ(outline->StrokeThickness, 0); // no outline on paper
    // A z-index this low keeps the outline beneath the objects, whose values in these tests are
    // positive.
    EXPECT_EQ(outline->CanvasZIndex(), -9999);

    SheetCanvas shown(252, 96);
    // On screen a label without a stroke of its own still gets a thin black edge, so the user can
    // see where it ends.
    sheets.HandleBackground(shown, 252, 96, false);
    outline = dynamic_cast<const platform::ui::Rectangle*>(shown.Children().at(0).get());
    EXPECT_DOUBLE_EQ(outline->StrokeThickness, 0.5);
    EXPECT_EQ(static_cast<const platform::ui::SolidColorBrush&>(*outline->Stroke.Get()).Color, QColor(Qt::black));

    // A stroke set on the background belongs to the design, so unlike the thin screen edge it
    // appears on paper as well.
    background.StrokeThickness = 2;
    background.StrokeColor = QColor(Qt::red);
    background.StrokeStyle = QStringLiteral("Long Short Dash");
    SheetCanvas stroked(252, 96);
    sheets.HandleBackground(stroked, 252, 96, true);
    outline = dynamic_cast<const platform::ui::Rectangle*>(stroked.Children().at(0).get());
    EXPECT_DOUBLE_EQ(outline->StrokeThickness, 2);
    EXPECT_EQ(outline->StrokeDashArray.Get(), (QList<double>{5, 1, 3, 1}));
}

// `start` and `end` are in relative coordinates, where (0, 0) is the top left corner and (1, 1)
// the bottom right; `first` and `second` are the expected offsets of the two colours.
struct GradientCase {
    const char* name;
    const char* direction;
    double ratio;
    QPointF start;
    QPointF end;
    double first;
    double second;
};

class LabelGradient : public SheetTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(LabelGradient, StopsFollowTheRatioAndDirection)
{
    const GradientCase& c = GetParam();
    auto& background = *canvasState.LabelBackground;
    background.FillStyle = QStringLiteral("Gradient");
    background.GradientDirection = QString::fromLatin1(c.direction);
    background.GradientRatio = c.ratio;
    background.FillOpacity = 0.5;
    SheetCanvas label(100, 50);
    sheets.HandleBackground(label, 100, 50, true);
    const auto* brush = dynamic_cast<const platform::ui::LinearGradientBrush*>(label.Background.get());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->StartPoint, c.start);
    EXPECT_EQ(brush->EndPoint, c.end);
    ASSERT_EQ(brush->GradientStops.size(), 2);
    EXPECT_DOUBLE_EQ(brush->GradientStops[0].Offset, c.first);
    // The expected offsets fit one pattern. Up to 50 the first stop stays at 0 and the second is
    // 0.8 + ratio / 250, so 25 gives 0.9. Above 50 the second stays at 1 and the first is (ratio -
    // 50) / 250, so 75 gives 0.1.
    EXPECT_DOUBLE_EQ(brush->GradientStops[1].Offset, c.second);
    EXPECT_EQ(brush->GradientStops[0].Color, background.GradientStartColor);
    EXPECT_DOUBLE_EQ(brush->Opacity, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelGradient,
    ::testing::Values(GradientCase{"vertical25", "Vertical", 25, {0, 0}, {0, 1}, 0, 0.9},
                      GradientCase{"horizontal50", "Horizontal", 50, {0, 0}, {1, 0}, 0, 1},
                      GradientCase{"forward0", "Forward Diagonal", 0, {0, 0}, {1, 1}, 0, 0.8},
                      GradientCase{"backward100", "Backward Diagonal", 100, {0, 1}, {1, 0}, 0.2, 1},
                      GradientCase{"unknownIsHorizontal75", "Sideways", 75, {0, 0}, {1, 0}, 0.1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives each test an empty cache folder on disk. The base set-up runs first and the base tear-down
// last, so the shared state is in place for as long as the folder is in use.
class QrPrintCache : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        folder = platform::ApplicationData::Current().LocalFolder() + QStringLiteral("/QRCache");
        // Pictures left by an interrupted run would make a missing file look present, so the
        // folder is removed before it is made again.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        QDir(folder).removeRecursively();
        SheetTest::TearDown();
    }
    // `writeFile` is separate from the number so that a test can give a code a cache number
    // without a picture behind it.
    std::shared_ptr<XBarcode> AddQr(int cacheNumber, bool writeFile)
    {
        auto qr = std::make_shared<XBarcode>();
        qr->BarcodeName = QStringLiteral("QR Code");
        qr->CurrentQRCounter = cacheNumber;
        qr->x = 10;
        qr->y = 10;
        qr->width = 100;
        qr->height = 100;
        if (writeFile) {
            QImage picture(21, 21, QImage::Format_RGB32);
            picture.fill(cacheNumber == 0 ? Qt::black : Qt::darkBlue);
            // The path comes from the sheets' own function, so the test writes exactly where the
            // build looks.
            EXPECT_TRUE(picture.save(LabelSheets::QrCacheFile(cacheNumber)));
        }
        shapes->append(qr);
        return qr;
    }
    QString folder;
};

TEST_F(QrPrintCache, EachCachePictureIsReadOnceAndSharedByEveryLabel)
{
    // Elements of a braced list are evaluated from left to right, so codes[0] is also object 0 on
    // the labels and codes[1] is object 1.
    const std::shared_ptr<XBarcode> codes[] = {AddQr(0, true), AddQr(1, true)};
    codes[1]->rotated = true;
    codes[1]->SetRotatedAngle(90);
    sheets.CopyTextChanged(QStringLiteral("1"));
    // The first build has loaded both pictures into the objects, which is what lets the next build
    // manage without the files.
    ASSERT_TRUE(codes[0]->bitmapImage && codes[1]->bitmapImage);
    // Removing the files shows that no later label reads them again.
    QDir(folder).removeRecursively();
    sheets.CopyTextChanged(QStringLiteral("2"));
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 2);
    for (const auto& sheet : sheets.CollectPrintSheets()) {
        ASSERT_EQ(sheet->Children().Count(), 30);
        for (int label = 0; label < 30; ++label) {
            for (int object = 0; object < 2; ++object) {
                const auto* image =
                    dynamic_cast<const platform::ui::ImageElement*>(objectElement(*sheet, label, object).get());
                ASSERT_NE(image, nullptr);
                // Compares addresses, not pixels: 60 labels must share the one loaded image per
                // code rather than hold copies.
                EXPECT_EQ(image->Source().get(), codes[object]->bitmapImage.get());
            }
        }
    }
    const auto& rotation = objectElement(*sheets.CollectPrintSheets()[0], 0, 1)->RenderTransform();
    ASSERT_TRUE(rotation.has_value());
    EXPECT_DOUBLE_EQ(rotation->Angle, 90);
    // Half of the 100 wide box; the turn is about the picture's own centre.
    EXPECT_DOUBLE_EQ(rotation->CenterX, 50);
    EXPECT_DOUBLE_EQ(rotation->CenterY, 50);
    EXPECT_FALSE(objectElement(*sheets.CollectPrintSheets()[0], 0, 0)->RenderTransform().has_value());
}

// Covers three ways of having no picture: a negative number, a number whose file is missing and a
// number far out of range. In each case the label must get an element other than an image, still
// at the object's position.
TEST_F(QrPrintCache, WithoutAReadablePictureTheCodeDrawsItself)
{
    AddQr(-1, false);
    auto missing = AddQr(2, false); // numbered, but its file is missing
    AddQr(1000000, false); // a number past the cache's slots
    sheets.CopyTextChanged(QStringLiteral("1"));
    for (int object = 0; object < 3; ++object) {
        const auto& element = objectElement(*sheets.CollectPrintSheets()[0], 0, object);
        EXPECT_EQ(dynamic_cast<const platform::ui::ImageElement*>(element.get()), nullptr);
        EXPECT_DOUBLE_EQ(element->CanvasLeft(), 10);
    }
    // The failed read must not leave an image behind, or later labels would take it for a loaded
    // picture.
    EXPECT_FALSE(missing->bitmapImage);
}

TEST_F(QrPrintCache, PreviewShowsTheObjectsOwnRendering)
{
    auto qr = AddQr(0, true);
    // A cache file exists as well, so the test fails if the preview takes that picture instead of
    // this in-memory one.
    qr->renderTargetBitmap = std::make_shared<QImage>(21, 21, QImage::Format_RGB32);
    sheets.CopyTextChanged(QStringLiteral("1"));
    const auto& shown = *sheets.previewSheets[0].canvas;
    int images = 0;
    for (qsizetype i = 0; i < shown.Children().Count(); ++i) {
        if (auto* label = dynamic_cast<const SheetCanvas*>(shown.Children().at(i).get())) {
            auto* image = dynamic_cast<const platform::ui::ImageElement*>(label->Children().at(1).get());
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->Source().get(), qr->renderTargetBitmap.get());
            ++images;
        }
    }
    EXPECT_EQ(images, 30);
}

TEST_F(SheetLayout, PreviewSheetsMarkEveryPositionUnderTheLabels)
{
    AddText(QStringLiteral("Enter from Keyboard"));
    boxes.start = QStringLiteral("29");
    sheets.StartLabelTextChanged(boxes.start);
    ASSERT_EQ(sheets.previewSheets.size(), 1);
    const auto& shown = *sheets.previewSheets[0].canvas;
    int marks = 0;
    int labels = 0;
    for (qsizetype i = 0; i < shown.Children().Count(); ++i) {
        const auto& child = shown.Children().at(i);
        // Labels are canvases and marks are plain rectangles, so the type alone tells them apart;
        // a child of another type fails the assertion below.
        if (dynamic_cast<const SheetCanvas*>(child.get())) {
            ++labels;
        } else {
            auto* mark = dynamic_cast<const platform::ui::Rectangle*>(child.get());
            ASSERT_NE(mark, nullptr);
            // Below the labels, yet above the -9999 that label outlines use within their own
            // canvases.
            EXPECT_EQ(mark->CanvasZIndex(), -9995);
            EXPECT_DOUBLE_EQ(mark->StrokeThickness, 0.5);
            ++marks;
        }
    }
    // Marks do not depend on the start position or the count: 30 places are marked although one
    // label is shown.
    EXPECT_EQ(marks, 30);
    EXPECT_EQ(labels, 1); // start 29 with one label
}

// `width`, `height` and `row` are the expected size of the sheet on screen and the height of the
// row that holds it.
struct ViewCase {
    const char* name;
    double pageW, pageH;
    double windowW, windowH;
    bool landscapeDisplay;
    double width, height, row;
};

class PreviewSheetSize : public SheetTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PreviewSheetSize, FollowsTheWindowAndTheSheetsAspect)
{
    const ViewCase& c = GetParam();
    state.PageVO->Width = c.pageW;
    state.PageVO->Height = c.pageH;
    // A single position is enough here, because the display size follows from the page and the
    // window and not from the label grid.
    state.PageVO->Rows = 1;
    state.PageVO->Columns = 1;
    sheets.Viewport = {c.windowW, c.windowH, c.landscapeDisplay, false};
    sheets.CopyTextChanged(QStringLiteral("1"));
    ASSERT_EQ(sheets.previewSheets.size(), 1);
    EXPECT_NEAR(sheets.previewSheets[0].displayWidth, c.width, 1e-9);
    EXPECT_NEAR(sheets.previewSheets[0].displayHeight, c.height, 1e-9);
    EXPECT_NEAR(sheets.previewSheets[0].rowHeight, c.row, 1e-9);
}

// In each case the height follows the page's shape: 640 × 3 / 10 = 192, 800 × 3 / 10 = 240, 850 ×
// 11 / 8.5 = 1100 and 400 × 4 = 1600. The width depends on the case: a very wide page gets 640 of
// an 800 wide upright window, the letter page the full 850, and a very tall page half of 800.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewSheetSize,
                         ::testing::Values(ViewCase{"veryWideUpright", 10, 3, 800, 1200, false, 640, 192, 384},
                                           ViewCase{"veryWideLandscapeDisplay", 10, 3, 1200, 800, true, 800, 240, 432},
                                           ViewCase{"letterUpright", 8.5, 11, 850, 1200, false, 850, 1100, 1120},
                                           ViewCase{"veryTall", 1, 4, 800, 1200, false, 400, 1600, 1792}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetLayout, PreviewMarginCentresOneSheetOnAnUprightDisplay)
{
    sheets.Viewport = {800, 1200, false, false};
    sheets.CopyTextChanged(QStringLiteral("1"));
    EXPECT_FALSE(sheets.previewScrollBarVisible);
    // Worked out: 11 / 8.5 × 800 is about 1035.3, which leaves 114.7 after the 50, and half of
    // that is 57.35, cut to 57.
    EXPECT_DOUBLE_EQ(sheets.previewTopMargin, 57); // (1200 - 11 / 8.5 * 800 - 50) / 2, whole
    sheets.CopyTextChanged(QStringLiteral("2"));
    // Two sheets fill the height, so there is no spare room to share out above the first.
    EXPECT_DOUBLE_EQ(sheets.previewTopMargin, 0);
    // A single sheet on a phone starts at the top, although the same window centred it before.
    sheets.Viewport.phone = true;
    sheets.CopyTextChanged(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(sheets.previewTopMargin, 0);
    sheets.Viewport = {1200, 800, true, false};
    sheets.CopyTextChanged(QStringLiteral("1"));
    EXPECT_TRUE(sheets.previewScrollBarVisible);
}

TEST_F(SheetLayout, AFailingBuildShowsTheErrorDialog)
{
    auto text = AddText(QStringLiteral("Counter : C01"));
    // The exception is raised while a label is being made. The build has to catch it, since the
    // calls below are not wrapped in anything that would.
    text->onClone = [] { throw std::runtime_error("out of memory"); };
    int acknowledged = 0;
    sheets.OnErrorAcknowledged = [&] { ++acknowledged; };
    testsupport::FakeMessageDialogs dialogs;
    // The first failure is answered with OK and the second with Cancel. Both show the dialog, but
    // just the OK reaches OnErrorAcknowledged, hence the count of 1.
    dialogs.answers = QStringList{"OK", "Cancel"};
    sheets.CopyTextChanged(QStringLiteral("1"));
    sheets.CopyTextChanged(QStringLiteral("2"));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0], QString("The system has either run out of memory or a severe error has occured during "
                                        "the generation of labels."));
    EXPECT_EQ(acknowledged, 1);
    // A failed build must also end the building state, or later box changes would wait for a build
    // that is no longer running.
    EXPECT_FALSE(sheets.IsBuilding());

    state.POSTERAPP = true;
    EXPECT_TRUE(sheets.ErrorText().endsWith("posters."));
    // The poster flag is still set at this point, so the check also shows that scrapbooks take
    // precedence.
    state.SCRAPBOOKAPP = true;
    EXPECT_TRUE(sheets.ErrorText().endsWith("scrapbooks."));
    // The flags belong to the process-wide state, so they are put back by hand to keep them from
    // changing messages in later tests.
    state.POSTERAPP = state.SCRAPBOOKAPP = false;
}

TEST_F(SheetLayout, ARequestDuringABuildReplacesIt)
{
    auto text = AddText(QStringLiteral("Counter : C01"));
    bool changed = false;
    // A box change arriving while the first label is made, as from a nested event loop.
    text->onClone = [&] {
        // The hook runs for each copy, including those of the replacing build. Without this guard
        // every label would ask for yet another build.
        if (changed)
            return;
        changed = true;
        boxes.labels = QStringLiteral("3");
        // The log checked below has 00001 before the new run's values. So this call does not build
        // on the spot: it returns, the interrupted label is finished, and then the newer request
        // runs from the first counter value.
        sheets.NumLabelTextChanged(boxes.labels);
    };
    boxes.labels = QStringLiteral("60");
    sheets.NumLabelTextChanged(boxes.labels);
    EXPECT_FALSE(sheets.IsBuilding());
    EXPECT_EQ(sheets.counts.numLabels, 3);
    EXPECT_EQ(sheets.previewSheets.size(), 1);
    // The first build stopped after its first label; the second ran whole.
    EXPECT_EQ(*log, QStringList{"00001"} + counterValues(1, 3));
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 1);
    // Reads the sheets collected on the line before; three labels at positions 1 to 3 show that
    // nothing of the 60 label request reached them.
    EXPECT_EQ(FilledPositions(*sheets.canvasPages[0]), range(1, 3));
}

TEST_F(SheetLayout, LeavingStopsTheRunningBuild)
{
    auto text = AddText(QStringLiteral("Counter : C01"));
    int copies = 0;
    text->onClone = [&] {
        // The label being made when the cancel arrives is still finished and shown, but no sixth
        // one is started.
        if (++copies == 5) // the fifth label of the first sheet
            sheets.CancelBuilds();
    };
    // Counts label canvases over all preview sheets and skips the position marks; the comparison
    // adds 1 for a canvas and 0 for anything else.
    const auto labelsShown = [&] {
        int labels = 0;
        for (const PreviewSheet& sheet : sheets.previewSheets) {
            for (qsizetype i = 0; i < sheet.canvas->Children().Count(); ++i)
                labels += dynamic_cast<const SheetCanvas*>(sheet.canvas->Children().at(i).get()) != nullptr;
        }
        return labels;
    };
    boxes.labels = QStringLiteral("60");
    sheets.NumLabelTextChanged(boxes.labels);
    EXPECT_FALSE(sheets.IsBuilding());
    EXPECT_EQ(copies, 5);
    // Sixty labels need two sheets, so one sheet with five labels shows that the build stopped
    // midway and kept what was already on screen.
    ASSERT_EQ(sheets.previewSheets.size(), 1);
    EXPECT_EQ(labelsShown(), 5);

    text->onClone = nullptr; // the next visit builds again
    // Cancelling must not block later work: the same counts now give both sheets and 60 labels.
    sheets.SetupPages(QStringLiteral("NumLabel"));
    EXPECT_EQ(sheets.previewSheets.size(), 2);
    EXPECT_EQ(labelsShown(), 60);
}

TEST_F(SheetLayout, BoxesThatDoNotExistYetKeepTheCounts)
{
    boxes.exists = false;
    AddText(QStringLiteral("Enter from Keyboard"));
    // With no boxes to read, the counts themselves decide the build, so they are set directly to
    // one sheet with two labels.
    sheets.counts.numPages = 1;
    sheets.counts.numLabels = 2;
    sheets.SetupPagesForInit();
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 1);
    EXPECT_EQ(FilledPositions(*sheets.CollectPrintSheets()[0]), range(1, 2));
    // The box text stays at "1" although two labels were built, which shows that nothing is
    // written to boxes that do not exist.
    EXPECT_EQ(boxes.labels, QString("1"));
}

} // namespace
} // namespace printingtest
