/*
 * Lays a design's labels out on sheets for the preview and for paper, and rebuilds the preview
 * when a number box changes. A box handler takes the corrected count and calls SetupPages; Run
 * lets one build work at a time, and Build computes the counts, restarts the variable data and
 * creates the preview. The objects give their values in label order, so sheets are filled in
 * sequence or resumed from a saved mark. Preview and printing share the counts, the contact
 * counter and the restart flags, and both end in AddLabel.
 */
#include "printing/LabelSheets.h"

#include "app/state/XSingleton.h"
#include "canvas/DesignQueries.h"
#include "canvas/ShapeBrushes.h"
#include "canvas/XBackground.h"
#include "canvas/XShape.h"
#include "platform/ApplicationData.h"
#include "platform/MessageDialog.h"
#include "platform/ui/Shape.h"
#include "printing/DashPatterns.h"
#include "printing/NumberBoxRules.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace Rad::Iviru::XCanvas {

using platform::ui::Canvas;
using platform::ui::Rectangle;
using platform::ui::SolidColorBrush;
using platform::ui::UIElement;

namespace {

const QColor black = QColor::fromRgba(0xFF000000u);
const QColor white = QColor::fromRgba(0xFFFFFFFFu);
const QColor whiteSmoke = QColor::fromRgba(0xFFF5F5F5u);

std::shared_ptr<Rectangle> boxOutline(double width, double height, const QColor& stroke, double thickness)
{
    auto outline = std::make_shared<Rectangle>();
    outline->SetWidth(width);
    outline->SetHeight(height);
    outline->Stroke = std::make_shared<SolidColorBrush>(stroke);
    outline->StrokeThickness = thickness;
    return outline;
}

void place(UIElement& element, double left, double top, int z)
{
    Canvas::SetLeft(element, left);
    Canvas::SetTop(element, top);
    Canvas::SetZIndex(element, z);
}

} // namespace

LabelSheets::LabelSheets() : LabelSheets(Util::XSingleton::Instance(), XCanvasSingleton::Instance())
{
}

LabelSheets::LabelSheets(Util::XSingleton& state, XCanvasSingleton& canvasState)
    : m_state(state), m_canvasState(canvasState)
{
}

SheetGeometry LabelSheets::Geometry() const
{
    // Without a page or a label there is nothing to measure, so a default geometry is returned.
    if (!m_state.PageVO || !m_state.LabelVO)
        return {};
    return SheetGeometry::From(*m_state.PageVO, *m_state.LabelVO);
}

const std::shared_ptr<XBackground>& LabelSheets::Background() const
{
    return m_canvasState.LabelBackground;
}

// ---- counts

void LabelSheets::ComputeNumbersForInit()
{
    // Without boxes the counts stay as they are, and Build goes on with them.
    if (!Boxes || !Boxes->Exist())
        return;
    m_countCapped = false;
    DesignDataUse use;
    // Without a shape list the flags stay false, and the counts become numCopies full sheets.
    if (ShapeList) {
        use.variableData = DesignQueries::GotVariableData(*ShapeList);
        use.contacts = DesignQueries::GotContactData(*ShapeList);
        use.spreadsheet = DesignQueries::GotExcelData(*ShapeList);
    }
    use.pickedContacts = int(m_state.PeopleList.size());
    if (m_state.ExcelFileOne) {
        use.worksheetRows = m_state.ExcelFileOne->NumRowsInSelectedWorksheet;
        use.firstRowAsAlias = m_state.ExcelFileOne->FirstRowAsAlias;
    }
    // With 25 picked contacts and 10 positions per sheet this gives 25 labels on 3 sheets.
    const BoxTexts texts = counts.ComputeNumbersForInit(use, PerPage());
    Boxes->Write(texts.start, texts.labels, texts.sheets);
}

void LabelSheets::ComputeNumbers(const QString& fromWhere)
{
    if (!Boxes || !Boxes->Exist())
        return;
    const BoxTexts texts = counts.ComputeNumbers(fromWhere, PerPage());
    Boxes->Write(texts.start, texts.labels, texts.sheets);
}

// ---- builds

void LabelSheets::SetupPagesForInit()
{
    Run({BuildKind::Init, {}});
}

void LabelSheets::SetupPages(const QString& fromWhere)
{
    Run({BuildKind::Change, fromWhere});
}

void LabelSheets::CancelBuilds()
{
    // Dropping the waiting request keeps Run from starting another build, and the flag ends the
    // one at work. It is raised only during a build, because Run is what lowers it again.
    m_pending.reset();
    if (m_building)
        m_cancelled = true;
}

// Only the newest request waits: three box changes during one build lead to one more build, for
// the last of them.
void LabelSheets::Run(Request request)
{
    if (m_building) {
        // Only a nested event loop gets here; the running build gives way at its next label.
        m_pending = std::move(request);
        return;
    }
    m_building = true;
    m_cancelled = false;
    std::optional<Request> next = std::move(request);
    while (next && !m_cancelled) {
        const Request current = std::move(*next);
        next.reset();
        // Cleared before the build, so whatever waits afterwards was asked for during it.
        m_pending.reset();
        Build(current);
        next = std::move(m_pending);
        // An optional that was moved from still counts as filled, so without this reset a stale
        // request would seem to wait.
        m_pending.reset();
    }
    m_building = false;
    m_cancelled = false;
}

// A build completes, is given up halfway, or fails with an exception that ends in the error
// dialog; only the first returns true.
bool LabelSheets::Build(const Request& request)
{
    bool failed = false;
    bool completed = false;
    try {
        if (request.kind == BuildKind::Init)
            ComputeNumbersForInit();
        else
            ComputeNumbers(request.fromWhere);
        // Has to come before any layout, so that the first label starts with the first values.
        SetAllRestartFlags();
        m_outgrownLabels.clear();
        // Only the sheets on screen are built: the printed ones are built one at a time as they print.
        canvasPages.clear();
        CreatePreview();
        completed = !Stopped();
        // A completed change build clears the field values; an initial or interrupted build keeps
        // them.
        if (completed && request.kind == BuildKind::Change && !skipInitFieldsDueToImage)
            InitFreshField();
    } catch (const std::exception&) {
        failed = true;
    }
    // The skip holds for one change build, whether that build completed or not.
    if (request.kind == BuildKind::Change)
        skipInitFieldsDueToImage = false;
    // m_building is still set while the dialog is up, so a change requested from it waits in
    // m_pending and Run builds it afterwards.
    if (failed)
        ShowError();
    return completed && !failed;
}

void LabelSheets::SetAllRestartFlags()
{
    StartFreshField();
    StartFreshContact();
    StartFreshCounter();
    StartFreshExcel();
}

void LabelSheets::CountContact()
{
    // With three contacts the third label brings the counter to 3; it returns to 0 and the restart
    // flags go up, so the fourth label begins with the first contact again. Without contacts it
    // simply counts on.
    contactsCounter += 1;
    const qsizetype contacts = m_state.PeopleList.size();
    if (contacts > 0 && contactsCounter >= contacts)
        StartFreshContact();
}

// A false from paint ends the job and becomes the result; the remaining sheets are not built.
bool LabelSheets::EachPrintSheet(const std::function<bool(const std::shared_ptr<SheetCanvas>&)>& paint)
{
    // The preview has already moved the objects' data on, so printing has to start it afresh.
    SetAllRestartFlags();
    for (int page = 0; page < counts.numPages; ++page) {
        // Each sheet is released before the next is built, so a long job holds one sheet at a time.
        const std::shared_ptr<SheetCanvas> sheet = CreatePageCanvasForPrinting(page);
        if (!paint(sheet))
            return false;
    }
    return true;
}

const QList<std::shared_ptr<SheetCanvas>>& LabelSheets::CollectPrintSheets()
{
    // Cleared first so that a repeated call does not list the sheets twice. Here all sheets stay
    // in memory together.
    canvasPages.clear();
    EachPrintSheet([this](const std::shared_ptr<SheetCanvas>& sheet) {
        canvasPages.append(sheet);
        return true;
    });
    return canvasPages;
}

std::shared_ptr<SheetCanvas> LabelSheets::CreatePageCanvasForPrinting(int currentPage)
{
    const SheetGeometry g = Geometry();
    auto sheet = std::make_shared<SheetCanvas>(g.pageW, g.pageH);
    sheet->Background = std::make_shared<SolidColorBrush>(white);
    const int perPage = g.PerPage();
    // Positions count from 0 across all sheets, in 64 bits so that the product cannot overflow.
    // With 10 per sheet, startLabel 3 and 12 labels, positions 3 to 14 are filled, so the second
    // sheet holds 10 to 14.
    qint64 currentLabelNo = qint64(currentPage) * perPage;
    for (int position = 0; position < perPage && !Stopped(); ++position, ++currentLabelNo) {
        if (currentLabelNo < counts.startLabel || currentLabelNo - counts.startLabel >= counts.numLabels)
            continue;
        const QPointF at = g.Origin(position);
        // Counted from 1 at the start position: position 10 with startLabel 3 is label 8. It is
        // set only around the layout, which tells AddLabel which label to note as outgrown.
        m_labelNumber = currentLabelNo - counts.startLabel + 1;
        LayoutLabelForPrinting(*sheet, at.x(), at.y());
        m_labelNumber = 0;
        CountContact();
    }
    return sheet;
}

// ---- one label

std::shared_ptr<SheetCanvas> LabelSheets::LabelCanvas(bool forPrinting) const
{
    const SheetGeometry g = Geometry();
    auto label = std::make_shared<SheetCanvas>(g.labelW, g.labelH);
    HandleBackground(*label, g.labelW, g.labelH, forPrinting);
    return label;
}

void LabelSheets::LayoutLabelForPrinting(Canvas& cv, double xoffset, double yoffset)
{
    AddLabel(cv, xoffset, yoffset, true);
}

void LabelSheets::LayoutLabel(Canvas& cv, double xoffset, double yoffset)
{
    AddLabel(cv, xoffset, yoffset, false);
}

void LabelSheets::AddLabel(Canvas& cv, double xoffset, double yoffset, bool forPrinting)
{
    // Each label is a canvas of its own, so the objects keep their places within the label and
    // only that canvas is moved on the sheet.
    std::shared_ptr<SheetCanvas> label = LabelCanvas(forPrinting);
    if (ShapeList) {
        // Every object gives its own label element, the same for screen and paper.
        for (const std::shared_ptr<XShape>& shape : *ShapeList) {
            if (!shape)
                continue;
            if (std::shared_ptr<UIElement> element =
                    forPrinting ? shape->GetPrintElement() : shape->GetPreviewElement())
                label->Children().Append(std::move(element));
            // Asked after the element is made, as the answer concerns this label's copy. With
            // number 0, as in the picture export, nothing is noted.
            if (shape->PrintCopyOutgrewBox() && m_labelNumber > 0)
                m_outgrownLabels.insert(m_labelNumber);
        }
    }
    place(*label, xoffset, yoffset, 0);
    cv.Children().Append(label);
}

std::optional<QList<double>> LabelSheets::CreateDashArray() const
{
    if (!Background())
        return std::nullopt;
    return DashPatternFor(Background()->StrokeStyle);
}

void LabelSheets::HandleBackground(SheetCanvas& cv, double width, double height, bool forPrinting) const
{
    const std::shared_ptr<XBackground>& b = Background();
    if (!b) {
        cv.Background = std::make_shared<SolidColorBrush>(white);
    } else if (b->FillStyle == QLatin1String("Gradient")) {
        auto gradient =
            MakeGradientBrush(b->GradientDirection, b->GradientStartColor, b->GradientStopColor, b->GradientRatio);
        // The opacity belongs to the brush, not the canvas, so a faded background leaves the
        // objects at full strength.
        gradient->Opacity = b->FillOpacity;
        cv.Background = gradient;
    } else if (b->FillStyle == QLatin1String("Image")) {
        auto picture = std::make_shared<platform::ui::ImageBrush>(b->GetBitmapImage());
        picture->Opacity = b->FillOpacity;
        cv.Background = picture;
    } else {
        // Any style other than "Gradient" and "Image" ends here as a solid fill.
        auto solid = std::make_shared<SolidColorBrush>(b->FillColor);
        solid->Opacity = b->FillOpacity;
        cv.Background = solid;
    }

    std::shared_ptr<Rectangle> outline;
    if (b && b->StrokeThickness > 0) {
        outline = boxOutline(width, height, b->StrokeColor, b->StrokeThickness);
        outline->StrokeDashArray = CreateDashArray();
    } else {
        // A label without a border gets a thin line on screen to show its edge, and thickness 0 on
        // paper so that the line does not print.
        outline = boxOutline(width, height, black, forPrinting ? 0.0 : 0.5);
    }
    place(*outline, 0, 0, -9999);
    cv.Children().Append(outline);
}

// ---- the preview

void LabelSheets::CreatePreview()
{
    const double W = Viewport.windowWidth;
    const double H = Viewport.windowHeight;
    if (Viewport.landscapeDisplay) {
        previewScrollBarVisible = true;
        previewTopMargin = 0;
    } else {
        previewScrollBarVisible = false;
        double top = 0;
        // A single copy is centered: in a window 850 wide and 1250 high, a page of 8.5 by 11 is
        // 1100 high, and (1250 - 1100 - 50) / 2 gives 50. A sheet too tall for the window would
        // give a negative margin, which becomes 0.
        if (Boxes && Boxes->Exist() && Boxes->CopyText() == QLatin1String("1") && !Viewport.phone && m_state.PageVO
            && m_state.PageVO->Width > 0) {
            const double sheetH = m_state.PageVO->Height / m_state.PageVO->Width * W;
            top = std::max(0, int((H - sheetH - 50) / 2));
        }
        previewTopMargin = top;
    }
    previewSheets.clear();
    m_marks.clear();
    // m_marks[k] is the state of the data before sheet k. This first one is taken after the
    // restart and before any label uses a value.
    m_marks.push_back(Mark());
    for (int page = 0; page < counts.numPages && !Stopped(); ++page)
        CreatePageCanvasForPreview(page);
}

void LabelSheets::CreatePageCanvasForPreview(int currentPage)
{
    const SheetGeometry g = Geometry();
    PreviewSheet shown;
    // A is the display width, reduced for extreme page shapes. A page of 2 by 8 has a = 0.25, so a
    // portrait window 800 wide shows it 400 wide and 1600 high.
    double A = Viewport.landscapeDisplay ? Viewport.windowHeight : Viewport.windowWidth;
    const double a = g.pageH != 0 ? g.pageW / g.pageH : 1.0;
    if (a < 0.34)
        A /= 2;
    else if (!Viewport.landscapeDisplay && a > 2.9)
        A *= 0.8;
    shown.displayWidth = A;
    shown.displayHeight = g.pageW != 0 ? A * g.pageH / g.pageW : 0;
    shown.rowHeight = (a > 2.9 || a < 0.31) && canvasMarginsY < 192 ? shown.displayHeight + 192
                                                                    : canvasMarginsY + shown.displayHeight;
    // Where the page puts the sheet: its top, below the rows of the sheets before it.
    double top = previewTopMargin;
    for (const PreviewSheet& before : previewSheets)
        top += before.Span();
    // Each sheet gets its entry with its sizes even when its canvas stays empty, so the sheets
    // below can be placed without building it.
    previewSheets.append(shown);
    // The sheets on screen, and those one scroll away, are built now; the rest when they come into view.
    if (top >= Viewport.windowHeight * (1 + PreviewReach))
        return;
    const qsizetype index = previewSheets.size() - 1;
    std::shared_ptr<SheetCanvas> canvas = BuildPreviewCanvas(currentPage);
    // Leaving during the build empties the list.
    if (index < previewSheets.size())
        previewSheets[index].canvas = std::move(canvas);
}

std::shared_ptr<SheetCanvas> LabelSheets::PreviewCanvas(int page)
{
    // A build at work shares the objects' data state with this call, so it gets null instead of a
    // second build in between.
    if (m_building || page < 0 || page >= previewSheets.size() || m_marks.empty())
        return nullptr;
    PreviewSheet& sheet = previewSheets[page];
    if (!sheet.canvas)
        sheet.canvas = BuildPreviewCanvas(page);
    return sheet.canvas;
}

void LabelSheets::KeepPreviewSheets(int first, int last)
{
    // Only the canvas goes. The sizes and the marks stay, so PreviewCanvas can build the sheet
    // again from the same data state.
    for (int page = 0; page < previewSheets.size(); ++page) {
        if (page < first || page > last)
            previewSheets[page].canvas.reset();
    }
}

std::shared_ptr<SheetCanvas> LabelSheets::BuildPreviewCanvas(int page)
{
    // With marks for sheets 0 to 2, a request for sheet 5 starts at 2, builds 2 to 5 and adds
    // marks 3 to 6; a request for sheet 1 builds that one alone.
    std::shared_ptr<SheetCanvas> built;
    // From the sheet's own mark, or from the furthest one with the sheets in between built and dropped.
    for (int k = std::min(page, int(m_marks.size()) - 1); k <= page; ++k) {
        Resume(m_marks[std::size_t(k)]);
        built = FillPreviewCanvas(k);
        // A sheet stopped halfway leaves the data in mid-sheet, so no mark may be taken from it.
        if (Stopped())
            break;
        // Only the furthest sheet adds a mark; after an earlier one the state would land at the
        // wrong index.
        if (std::size_t(k) + 1 == m_marks.size())
            m_marks.push_back(Mark());
    }
    return built;
}

std::shared_ptr<SheetCanvas> LabelSheets::FillPreviewCanvas(int page)
{
    const SheetGeometry g = Geometry();
    auto canvas = std::make_shared<SheetCanvas>(g.pageW, g.pageH);
    canvas->Background = std::make_shared<SolidColorBrush>(white);
    const int perPage = g.PerPage();
    qint64 currentLabelNo = qint64(page) * perPage;
    for (int position = 0; position < perPage && !Stopped(); ++position, ++currentLabelNo) {
        const QPointF at = g.Origin(position);
        // Drawn for empty positions too, so the preview shows the whole grid.
        DrawLabelMarks(*canvas, g, at.x(), at.y());
        if (currentLabelNo < counts.startLabel || currentLabelNo - counts.startLabel >= counts.numLabels)
            continue;
        m_labelNumber = currentLabelNo - counts.startLabel + 1;
        LayoutLabel(*canvas, at.x(), at.y());
        m_labelNumber = 0;
        CountContact();
    }
    return canvas;
}

LabelSheets::SheetMark LabelSheets::Mark()
{
    SheetMark mark;
    if (ShapeList) {
        for (const std::shared_ptr<XShape>& shape : *ShapeList) {
            // The objects are held weakly, so a mark does not keep a removed one alive; Resume
            // skips those that are gone.
            if (shape)
                mark.shapes.emplace_back(shape, shape->MarkVariableData());
        }
    }
    // After the objects: a contact walk restarted by the mark leaves the count as it was.
    mark.contactsCounter = contactsCounter;
    return mark;
}

void LabelSheets::Resume(const SheetMark& mark)
{
    // Counter and object states belong together: restoring only one would restart the contact walk
    // at the wrong label.
    contactsCounter = mark.contactsCounter;
    for (const auto& [weak, shapeMark] : mark.shapes) {
        if (const std::shared_ptr<XShape> shape = weak.lock())
            shape->ResumeVariableData(shapeMark);
    }
}

void LabelSheets::DrawLabelMarks(Canvas& cv, const SheetGeometry& geometry, double x, double y)
{
    std::shared_ptr<Rectangle> mark = boxOutline(geometry.labelW, geometry.labelH, black, 0.5);
    mark->Fill = std::make_shared<SolidColorBrush>(whiteSmoke);
    // Lies behind the label canvas, which AddLabel puts at 0 on the same sheet.
    place(*mark, x, y, -9995);
    cv.Children().Append(mark);
}

// ---- restart flags and fields

void LabelSheets::SetOnEveryShape(bool XShape::*flag)
{
    if (!ShapeList)
        return;
    for (const auto& shape : *ShapeList) {
        // The flag is passed as a member pointer, so one loop serves all four kinds of restart.
        if (shape)
            (*shape).*flag = true;
    }
}

void LabelSheets::StartFreshContact()
{
    // CountContact compares this counter with the contact list, so it has to return to 0 whenever
    // the objects restart their walk.
    contactsCounter = 0;
    SetOnEveryShape(&XShape::StartFreshContact);
}

void LabelSheets::StartFreshField()
{
    SetOnEveryShape(&XShape::StartFreshField);
}

void LabelSheets::StartFreshCounter()
{
    SetOnEveryShape(&XShape::StartFreshCounter);
}

void LabelSheets::StartFreshExcel()
{
    SetOnEveryShape(&XShape::StartFreshExcel);
}

void LabelSheets::InitFreshField()
{
    for (const auto& field : m_state.FieldList) {
        if (!field)
            continue;
        field->currentNum = 0;
        field->currentValueList = QStringList();
        field->overrideValue = QStringLiteral("");
    }
}

// ---- the boxes

void LabelSheets::CopyTextChanged(const QString& text)
{
    const BoxCorrection c = NumberBoxRules::SheetCount(text);
    if (c.ignored)
        return;
    if (c.ownText && Boxes)
        Boxes->Write(std::nullopt, std::nullopt, c.ownText);
    m_countCapped = c.capped;
    counts.numCopies = c.value;
    // ComputeNumbers has no case for "NumPage", so it takes its last branch: 2 copies of 10
    // positions make 20 labels from the first position.
    SetupPages(QStringLiteral("NumPage"));
}

void LabelSheets::StartLabelTextChanged(const QString& text)
{
    const BoxCorrection c = NumberBoxRules::StartPosition(text, Boxes ? Boxes->LabelText() : QString(), PerPage());
    if (c.ignored)
        return;
    if (c.ownText && Boxes)
        Boxes->Write(c.ownText, std::nullopt, std::nullopt);
    m_countCapped = c.capped;
    if (c.labelBoxText) {
        // The label box takes the bounded count over; one build below serves both boxes.
        if (Boxes)
            Boxes->Write(std::nullopt, c.labelBoxText, std::nullopt);
        const int bounded = NumberBoxRules::WholeNumber(*c.labelBoxText).value_or(1);
        counts.numLabelsSpecifiedByUser = bounded;
        // The "StartLabel" branch of ComputeNumbers reads numLabels, not the user's number;
        // without this line the build would keep the old count.
        counts.numLabels = bounded;
    }
    // Kept from 1 as in the box; ComputeNumbers subtracts 1 for the startLabel that counts from 0.
    counts.startLabelSpecifiedByUser = c.value;
    SetupPages(QStringLiteral("StartLabel"));
}

void LabelSheets::NumLabelTextChanged(const QString& text)
{
    // The start position matters here as well: with 10 per sheet, 8 labels from position 6 need 2
    // sheets.
    const BoxCorrection c = NumberBoxRules::LabelCount(text, Boxes ? Boxes->StartText() : QString(),
                                                       counts.startLabelSpecifiedByUser, PerPage());
    if (c.ignored)
        return;
    if (c.ownText && Boxes)
        Boxes->Write(std::nullopt, c.ownText, std::nullopt);
    m_countCapped = c.capped;
    counts.numLabelsSpecifiedByUser = c.value;
    SetupPages(QStringLiteral("NumLabel"));
}

// Joins the notes that apply with spaces; an empty text means there is nothing to report.
QString LabelSheets::CountNotice() const
{
    QStringList notes;
    if (m_countCapped)
        notes << QStringLiteral("One job prints at most %1 sheets: the count was lowered to %2 labels on %3 sheets.")
                     .arg(NumberBoxRules::MaxSheets)
                     .arg(counts.numLabels)
                     .arg(counts.numPages);
    if (counts.noDataRows)
        notes << QStringLiteral("The worksheet has no data rows: there is nothing to print from it.");
    else if (counts.rowsLeftOut > 0 && !m_countCapped)
        notes << QStringLiteral("One job prints at most %1 sheets: rows 1 to %2 print, the last %3 rows do not.")
                     .arg(NumberBoxRules::MaxSheets)
                     .arg(counts.numLabels)
                     .arg(counts.rowsLeftOut);
    if (!m_outgrownLabels.empty()) {
        QStringList numbers;
        for (const qint64 number : m_outgrownLabels) {
            // Ten numbers at most: with twelve such labels an ellipsis stands for the last two.
            if (numbers.size() == 10) {
                numbers << QStringLiteral("…");
                break;
            }
            numbers << QString::number(number);
        }
        notes << QStringLiteral("Labels %1 do not fit: a barcode value is too long for its box even with the "
                                "narrowest bars that print.")
                     .arg(numbers.join(QStringLiteral(", ")));
    }
    return notes.join(QLatin1Char(' '));
}

// ---- errors

QString LabelSheets::ErrorText() const
{
    const QString start = QStringLiteral(
        "The system has either run out of memory or a severe error has occured during the generation of ");
    if (m_state.SCRAPBOOKAPP)
        return start + QStringLiteral("scrapbooks.");
    if (m_state.POSTERAPP)
        return start + QStringLiteral("posters.");
    return start + QStringLiteral("labels.");
}

void LabelSheets::ShowError()
{
    platform::MessageDialog dialog(ErrorText(), QStringLiteral("Error"));
    dialog.Commands = {{QStringLiteral("OK"), {}}, {QStringLiteral("Cancel"), {}}};
    ProceedCommandInvokedHandler(dialog.ShowAsync());
}

void LabelSheets::ProceedCommandInvokedHandler(const platform::UICommand& command)
{
    // Cancel, or OK without a callback, does nothing further.
    if (command.Label == QLatin1String("OK") && OnErrorAcknowledged)
        OnErrorAcknowledged();
}

QString LabelSheets::QrCacheFile(int n)
{
    // Only composes the path, for n = 3 "/QRCache/3.png" below the local folder; neither folder
    // nor file is created here.
    return platform::ApplicationData::Current().LocalFolder() + QStringLiteral("/QRCache/") + QString::number(n)
           + QStringLiteral(".png");
}

} // namespace Rad::Iviru::XCanvas
