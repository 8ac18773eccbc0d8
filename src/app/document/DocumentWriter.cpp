/*
 * Turns a document model into label document XML and puts it on disk through a replacement file
 * that is committed only after a complete write. SaveLabelXMLFile opens that replacement and calls
 * WriteDocument, which renumbers the z-indexes and then sends one DocumentXmlWriter through the
 * sections in a fixed order. The section helpers append to whatever element is open at the time,
 * so each Start needs its End. The same writer gathers dropped characters and unwritable parts,
 * which end up in the WriteReport. TakeTopZIndex relies on the same renumbering when its counter
 * climbs too high.
 */
#include "app/document/DocumentWriter.h"

#include "app/document/DocumentNumbers.h"
#include "app/document/DocumentPictures.h"
#include "app/document/DocumentXmlWriter.h"
#include "app/document/ShapeElement.h"
#include "app/document/WorkbookSection.h"
#include "canvas/XBackground.h"
#include "canvas/XShape.h"
#include "platform/FileReplacement.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace Rad::Iviru::XCanvas::DocumentWriter {

namespace {

// Everything but Decrement is written as Increment, so a value outside the enum still yields one
// of the two names.
QString stepOperationName(Value::CounterVO::StepOperationEnum operation)
{
    return operation == Value::CounterVO::StepOperationEnum::Decrement ? QStringLiteral("Decrement")
                                                                       : QStringLiteral("Increment");
}

QString padTypeName(Value::CounterVO::PadTypeEnum pad)
{
    switch (pad) {
    case Value::CounterVO::PadTypeEnum::Zeros: return QStringLiteral("Zeros");
    case Value::CounterVO::PadTypeEnum::Space: return QStringLiteral("Space");
    case Value::CounterVO::PadTypeEnum::Custom: return QStringLiteral("Custom");
    case Value::CounterVO::PadTypeEnum::None: return QStringLiteral("None");
    }
    // A value outside the four names is written as its number, so a stored 7 becomes "7". The
    // switch has no default case, which lets a compiler warn when an enumerator is added without a
    // name.
    return QString::number(int(pad));
}

// LabelVO and PageVO must be set, as both are dereferenced without a test. Only the background may
// be null, and then no LabelBackground element is written. The caller has already opened the
// enclosing element, FixedPage in WriteDocument.
void savePage(DocumentXmlWriter& xml, const DocumentModel& model, const WriteOptions& options)
{
    const Value::LabelVO& label = *model.LabelVO;
    xml.Real(QStringLiteral("LabelWidth"), label.Width);
    xml.Real(QStringLiteral("LabelHeight"), label.Height);
    xml.Text(QStringLiteral("Layout"), label.Layout);
    xml.Real(QStringLiteral("LabelVerticalSpace"), label.VerticalSpace);
    xml.Real(QStringLiteral("LabelHorizontalSpace"), label.HorizontalSpace);
    xml.Text(QStringLiteral("LabelUnits"), label.Units);

    if (const auto& background = model.LabelBackground) {
        xml.Color(QStringLiteral("LabelBackgroundFillColor"), background->FillColor);
        xml.Text(QStringLiteral("LabelBackgroundFillStyle"), background->FillStyle);
        xml.Text(QStringLiteral("LabelBackgroundGradientDirection"), background->GradientDirection);
        xml.Real(QStringLiteral("LabelBackgroundGradientRatio"), background->GradientRatio);
        xml.Color(QStringLiteral("LabelBackgroundGradientStartColor"), background->GradientStartColor);
        xml.Color(QStringLiteral("LabelBackgroundGradientStopColor"), background->GradientStopColor);
        xml.Color(QStringLiteral("LabelBackgroundStrokeColor"), background->StrokeColor);
        xml.Text(QStringLiteral("LabelBackgroundStrokeStyle"), background->StrokeStyle);
        xml.Real(QStringLiteral("LabelBackgroundStrokeThickness"), background->StrokeThickness);
        xml.Real(QStringLiteral("LabelBackgroundFillOpacity"), background->FillOpacity);
        // The picture is encoded in poster save mode too, although only empty text is written
        // then, so a picture that cannot be embedded is reported in both modes. A background
        // without a stream writes no image element, which is not the same as an empty one.
        if (background->fileStream) {
            if (const auto base64 = DocumentPictures::PrepareImage64Stream(background->fileStream))
                xml.Text(QStringLiteral("LabelBackgroundImageData"),
                         options.posterSaveMode ? QStringLiteral("") : *base64);
            else
                xml.Unwritable(QStringLiteral("the background picture cannot be embedded (more than %1 MiB, or "
                                              "unreadable)")
                                   .arg(DocumentPictures::MaxPictureBytes >> 20));
        }
        xml.Text(QStringLiteral("LabelBackgroundFileName"), background->BackgroundFileName);
    }

    const Value::PageVO& page = *model.PageVO;
    xml.Integer(QStringLiteral("PageColumns"), page.Columns);
    xml.Integer(QStringLiteral("PageRows"), page.Rows);
    xml.Real(QStringLiteral("PageTopMargin"), page.TopMargin);
    xml.Real(QStringLiteral("PageLeftMargin"), page.LeftMargin);
    xml.Real(QStringLiteral("PageWidth"), page.Width);
    xml.Real(QStringLiteral("PageHeight"), page.Height);
    xml.Text(QStringLiteral("Media"), page.Media);
    xml.Text(QStringLiteral("PageUnits"), page.Units);

    xml.Separator();
    xml.Start(QStringLiteral("ShapeList"));
    // The objects go out in list order, not in stacking order; the stacking is carried by the
    // zIndex stored with each one. Null entries leave no trace.
    for (const std::shared_ptr<XShape>& shape : model.ShapeList) {
        if (!shape)
            continue;
        ShapeElement::SaveShape(xml, *shape, options.posterSaveMode);
        xml.Separator();
    }
    xml.End();
}

// Fills the Internals element that saveAppProperties opens and closes. The two modes are stored as
// names, the other members as numbers, colors or texts.
void saveMembers(DocumentXmlWriter& xml, const DesignerInternals& state)
{
    xml.Real(QStringLiteral("rulerWidth"), state.rulerWidth);
    xml.Real(QStringLiteral("rulerHeight"), state.rulerHeight);
    xml.Integer(QStringLiteral("rulerdivisions"), state.rulerdivisions);
    xml.Text(QStringLiteral("editMode"), DesignerInternals::EditModeName(state.editMode));
    xml.Text(QStringLiteral("objectMode"), DesignerInternals::ObjectModeName(state.objectMode));
    xml.Color(QStringLiteral("currentStrokeColor"), state.currentStrokeColor);
    xml.Text(QStringLiteral("currentStrokeStyle"), state.currentStrokeStyle);
    xml.Text(QStringLiteral("currentFillStyle"), state.currentFillStyle);
    xml.Color(QStringLiteral("currentStartColor"), state.currentStartColor);
    xml.Color(QStringLiteral("currentEndColor"), state.currentEndColor);
    xml.Text(QStringLiteral("currentGradientDirection"), state.currentGradientDirection);
    xml.Real(QStringLiteral("currentGradientRatio"), state.currentGradientRatio);
    xml.Color(QStringLiteral("currentFillColor"), state.currentFillColor);
    xml.Real(QStringLiteral("currentStrokeThickness"), state.currentStrokeThickness);
    xml.Real(QStringLiteral("currentShapeWidth"), state.currentShapeWidth);
    xml.Real(QStringLiteral("currentShapeHeight"), state.currentShapeHeight);
    xml.Real(QStringLiteral("zoomfactor"), state.zoomfactor);
    xml.Real(QStringLiteral("canvasMarginsX"), state.canvasMarginsX);
    xml.Real(QStringLiteral("canvasMarginsY"), state.canvasMarginsY);
    xml.Integer(QStringLiteral("canvasBorderThickness"), state.canvasBorderThickness);
    // The counter is written as it stands. The renumbering in WriteDocument changes only the
    // objects, so objects at 0 and 20 can be saved beside a counter of 500.
    xml.Integer(QStringLiteral("CurrentZIndex"), state.CurrentZIndex);
}

// The two product texts live in PageVO but are stored here, apart from the page geometry that
// savePage writes.
void saveAppProperties(DocumentXmlWriter& xml, const DocumentModel& model)
{
    xml.Text(QStringLiteral("PageProductDescription"), model.PageVO->ProductDescription);
    xml.Text(QStringLiteral("PageProductName"), model.PageVO->ProductName);
    xml.Integer(QStringLiteral("DivisionsPerInch"), model.DivisionsPerInch);
    xml.Bool(QStringLiteral("SaveUndoState"), model.SaveUndoState);
    xml.Bool(QStringLiteral("DisplayGrid"), model.DisplayGrid);
    xml.Bool(QStringLiteral("SnapToGrid"), model.SnapToGrid);
    xml.Text(QStringLiteral("SingletonUnits"), model.Units);
    xml.Separator();
    xml.Start(QStringLiteral("Internals"));
    saveMembers(xml, model.Internals);
    xml.End();
}

void savePeople(DocumentXmlWriter& xml, const Value::PeopleVO& people)
{
    xml.Start(QStringLiteral("People"));
    // The table holds pointers into `people`, so no text is copied and it must not outlive the
    // call. Its order is the order of the elements in the file.
    const std::pair<const char*, const QString*> fields[] = {
        {"Company", &people.Company},
        {"FirstName", &people.FirstName},
        {"HomeCity", &people.HomeCity},
        {"HomeCountry", &people.HomeCountry},
        {"HomePhone", &people.HomePhone},
        {"HomeState", &people.HomeState},
        {"HomeStreet", &people.HomeStreet},
        {"HomeZIP", &people.HomeZIP},
        {"JobTitle", &people.JobTitle},
        {"LastName", &people.LastName},
        {"MiddleName", &people.MiddleName},
        {"MobilePhone", &people.MobilePhone},
        {"Name", &people.Name},
        {"PersonalEmail", &people.PersonalEmail},
        {"Title", &people.Title},
        {"Website", &people.Website},
        {"WorkCity", &people.WorkCity},
        {"WorkCountry", &people.WorkCountry},
        {"WorkEmail", &people.WorkEmail},
        {"WorkPhone", &people.WorkPhone},
        {"WorkState", &people.WorkState},
        {"WorkStreet", &people.WorkStreet},
        {"WorkZIP", &people.WorkZIP},
    };
    for (const auto& [name, value] : fields)
        xml.Text(QString::fromLatin1(name), *value);
    xml.End();
}

// The index is written without a range check, so a negative one goes out as a negative number.
void saveIndex(DocumentXmlWriter& xml, const QString& name, int index)
{
    xml.Start(name);
    xml.Integer(QStringLiteral("Index"), index);
    xml.End();
}

// Fits every entry type that has Name and Alias texts; WriteDocument passes its instances for
// fields and Excel entries to saveList as the save function.
template <typename VO> void saveNamed(DocumentXmlWriter& xml, const QString& node, const VO& entry)
{
    xml.Start(node);
    xml.Text(QStringLiteral("Name"), entry.Name);
    xml.Text(QStringLiteral("Alias"), entry.Alias);
    xml.End();
}

void saveCounter(DocumentXmlWriter& xml, const QString& node, const Value::CounterVO& counter)
{
    xml.Start(node);
    xml.Text(QStringLiteral("Name"), counter.Name);
    xml.Text(QStringLiteral("Alias"), counter.Alias);
    xml.Integer(QStringLiteral("Start"), counter.Start);
    xml.Integer(QStringLiteral("Step"), counter.Step);
    xml.Text(QStringLiteral("StepOperation"), stepOperationName(counter.StepOperation));
    xml.Text(QStringLiteral("Prefix"), counter.Prefix);
    xml.Text(QStringLiteral("Suffix"), counter.Suffix);
    xml.Integer(QStringLiteral("RolloverMin"), counter.RolloverMin);
    xml.Integer(QStringLiteral("RolloverMax"), counter.RolloverMax);
    xml.Integer(QStringLiteral("Length"), counter.Length);
    xml.Text(QStringLiteral("PadType"), padTypeName(counter.PadType));
    // Text writes nothing for a null value, so a null pad character is turned into the empty text
    // to keep the element present.
    xml.Text(QStringLiteral("CustomPadChar"),
             counter.CustomPadChar.isNull() ? QStringLiteral("") : counter.CustomPadChar);
    xml.End();
}

// Numbers the nodes by list position, and a null entry leaves a gap: A, null, B with the node name
// FieldNode gives FieldNode0 and FieldNode2. Counting only the written entries would give B a
// different number from its place in the list.
template <typename List, typename Save>
void saveList(DocumentXmlWriter& xml, const QString& container, const QString& node, const List& list, Save save)
{
    xml.Start(container);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i])
            save(xml, node + QString::number(i), *list[i]);
    }
    xml.End();
}

} // namespace

void ReAssignZIndexInLabel(const XShapeCollection& shapes)
{
    // Positions are sorted instead of the objects, which leaves the collection itself alone.
    // Z-indexes 7, 3, 7 become 20, 0, 40: the 3 comes first, and the stable sort keeps the two
    // sevens in list order.
    std::vector<qsizetype> order(shapes.size());
    std::iota(order.begin(), order.end(), 0);
    // A null entry sorts as 0 but takes no number in the loop below, so it opens no gap in the
    // sequence.
    const auto z = [&shapes](qsizetype i) { return shapes[i] ? shapes[i]->zIndex : 0; };
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return z(a) < z(b); });
    int next = 0;
    for (qsizetype i : order) {
        if (shapes[i]) {
            shapes[i]->zIndex = next;
            // The step must match the 20 used by GetHighestZIndexInLabel and TakeTopZIndex. It has
            // to stay above 3, because an object's handles use its value + 3 and would otherwise
            // reach the next object.
            next += 20;
        }
    }
}

int GetHighestZIndexInLabel(const XShapeCollection& shapes)
{
    // Starting at 0 keeps negative z-indexes from counting. Objects at 0, 20 and 40 give 60, while
    // an empty collection gives 20.
    int highest = 0;
    for (const std::shared_ptr<XShape>& shape : shapes) {
        if (shape)
            highest = std::max(highest, shape->zIndex);
    }
    // A z-index near the top of the range must not overflow into a negative one.
    return highest > std::numeric_limits<int>::max() - 20 ? std::numeric_limits<int>::max() : highest + 20;
}

int TakeTopZIndex(int& current, const XShapeCollection& shapes)
{
    // Far below the limit: each object also uses its value + 3 for its handles.
    constexpr int renumberAbove = std::numeric_limits<int>::max() / 2;
    // The threshold is 1073741823. A negative counter is rebuilt as well, since an object given
    // that value would not land on top.
    if (current > renumberAbove || current < 0) {
        ReAssignZIndexInLabel(shapes);
        // Renumbering changes only the stored zIndex, so each object that has an element must also
        // be given its new value through SetupZIndex. Without this loop the elements would keep
        // the old numbers.
        for (const std::shared_ptr<XShape>& shape : shapes) {
            if (shape && shape->GetElement())
                shape->SetupZIndex(shape->zIndex);
        }
        // This must follow the renumbering. Three objects then stand at 0, 20 and 40, the counter
        // becomes 60, 60 is returned and 80 is left for the next call.
        current = GetHighestZIndexInLabel(shapes);
    }
    const int taken = current;
    current += 20;
    return taken;
}

QString DroppedCharactersMessage(const QList<char32_t>& dropped)
{
    if (dropped.isEmpty())
        return {};
    QStringList names;
    // The code is padded to four hexadecimal digits: 0x1 gives U+0001. The digits come out in
    // lower case, hence toUpper, which turns U+fffe into U+FFFE.
    for (char32_t c : dropped)
        names.append(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    return QStringLiteral("These characters cannot be stored in a document and were left out of the saved texts: "
                          "%1. The rest of each text was saved.")
        .arg(names.join(QStringLiteral(", ")));
}

// The model is const, but the objects behind its shared pointers are not: their z-indexes are
// changed here, and stay changed when the write fails afterwards.
bool WriteDocument(QIODevice& device, const DocumentModel& model, const WriteOptions& options, WriteReport* report)
{
    ReAssignZIndexInLabel(model.ShapeList);
    // The numbers are formatted in the model's culture and the Culture element names that culture.
    // Both must come from the same value, or the numbers would be read by the wrong rules.
    DocumentXmlWriter xml(&device, model.Culture);
    xml.StartDocument(QStringLiteral("Tagwright"));
    xml.Separator();
    xml.Text(QStringLiteral("Culture"), DocumentText::CultureName(model.Culture));
    xml.Separator();
    xml.Start(QStringLiteral("FixedPage"));
    savePage(xml, model, options);
    xml.End();
    xml.Separator();
    xml.Start(QStringLiteral("AppProperties"));
    saveAppProperties(xml, model);
    xml.End();
    xml.Separator();
    xml.Start(QStringLiteral("PeopleList"));
    // People carry no number in their element name, so a null entry leaves no visible gap here,
    // unlike in saveList.
    for (const auto& people : model.PeopleList) {
        if (people)
            savePeople(xml, *people);
    }
    xml.End();
    xml.Separator();
    saveIndex(xml, QStringLiteral("SelectedField"), model.SelectedField);
    xml.Separator();
    saveList(xml, QStringLiteral("Field"), QStringLiteral("FieldNode"), model.FieldList, saveNamed<Value::FieldVO>);
    xml.Separator();
    saveIndex(xml, QStringLiteral("SelectedCounter"), model.SelectedCounter);
    xml.Separator();
    saveList(xml, QStringLiteral("Counter"), QStringLiteral("CounterNode"), model.CounterList, saveCounter);
    xml.Separator();
    saveIndex(xml, QStringLiteral("SelectedExcelField"), model.SelectedExcelField);
    xml.Separator();
    WorkbookSection::SaveExcelFileProperties(xml, model.Workbook);
    xml.Separator();
    saveList(xml, QStringLiteral("Excel"), QStringLiteral("ExcelNode"), model.ExcelList, saveNamed<Value::ExcelVO>);
    xml.Separator();
    saveIndex(xml, QStringLiteral("SelectedVariableFieldType"), model.SelectedVariableFieldType);
    xml.Separator();
    // The empty text is needed for this element to appear, because a null one would be skipped.
    xml.Text(QStringLiteral("Database"), QStringLiteral(""));
    xml.Separator();
    xml.EndDocument();
    // The report is filled even when the device failed. The return value speaks only of the
    // device: an unwritable part does not make it false, so a caller that needs a whole document
    // has to look at the report too.
    if (report) {
        report->droppedCharacters = xml.DroppedCharacters();
        report->unwritable = xml.UnwritableParts();
    }
    return !xml.HasError();
}

std::optional<QString> SaveLabelXMLFile(const QString& path, const DocumentModel& model, const WriteOptions& options,
                                        WriteReport* report)
{
    platform::FileReplacement file(path);
    if (!file.Open())
        return file.Reason();
    // A local report is used so that the unwritable parts can be tested below even when the caller
    // passed no report. It is handed over before the checks, so the caller also gets it for a
    // failed save.
    WriteReport written;
    const bool complete = WriteDocument(file.Device(), model, options, &written);
    if (report)
        *report = written;
    if (!complete) {
        // The disk's own reason when it refused the bytes.
        const QString reason = file.Reason();
        file.Cancel();
        return reason.isEmpty() ? QStringLiteral("The document could not be written") : reason;
    }
    // The XML is well formed at this point but lacks a part. Returning before Commit keeps the
    // incomplete document from replacing the old file, and the descriptions of the parts become
    // the reason.
    if (!written.unwritable.isEmpty())
        return written.unwritable.join(QStringLiteral("; "));
    if (!file.Commit())
        return file.Reason();
    return std::nullopt;
}

} // namespace Rad::Iviru::XCanvas::DocumentWriter
