// The page view: label canvas with background, border and grid inside the scrolling view, the rulers, the
// rebuilding after zoom and document changes, start values, fit factors and zoom steps.

#include "designer/LabelPage.h"

#include "app/document/DocumentModel.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XShape.h"
#include "designer/DesignerView.h"
#include "designer/LabelCanvas.h"
#include "designer/RulerWidget.h"
#include "designer/ZoomSteps.h"
#include "platform/Window.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// A missing label counts as portrait, and so does a Layout that isn't exactly "Landscape".
bool isLandscape()
{
    const auto& label = XSingleton::Instance().LabelVO;
    return label && label->Layout == QLatin1String("Landscape");
}

} // namespace

// Inside a larger window the size comes from that top-level window. A page that is its own top
// level asks the platform window first and falls back on its own size. The fit factors, the
// vertical ruler and windowBounds are computed from this result.
QSize LabelPage::WindowSize() const
{
    const QWidget* top = window();
    if (top != this)
        return top->size();
    if (platform::Window::Exists())
        return platform::Window::Current().size();
    return size();
}

// Size of the label in canvas units, 96 to the inch, with the sides swapped for landscape: a 4 by
// 6 inch label gives 384 x 576, or 576 x 384 in landscape. Without a label the size is 0 x 0,
// which the fit factors must cope with.
QSizeF LabelPage::LabelExtent() const
{
    const auto& label = XSingleton::Instance().LabelVO;
    if (!label)
        return QSizeF(0, 0);
    const double w = label->Width * 96;
    const double h = label->Height * 96;
    return isLandscape() ? QSizeF(h, w) : QSizeF(w, h);
}

// ---- Start values, fit factors, zoom ----

double LabelPage::ComputeFitWidthZommFactor() const
{
    // With margins of 72 and a ruler of 25, a window 1000 wide and a label of 384 units give 975 /
    // 456, about 2.14. The finite check catches a zero divisor, and the lower bound a window
    // narrower than the ruler.
    const double fit = (WindowSize().width() - rulerWidth) / (canvasMarginsX + LabelExtent().width());
    return std::isfinite(fit) ? std::max(fit, MinimumFitFactor) : MinimumFitFactor;
}

double LabelPage::ComputeFitHeightZommFactor() const
{
    const double fit = (WindowSize().height() - 50 - 35 - rulerHeight) / (canvasMarginsY + LabelExtent().height());
    return std::isfinite(fit) ? std::max(fit, MinimumFitFactor) : MinimumFitFactor;
}

// A label whose stored Height exceeds 5 inches opens fitted to the width alone, even if its lower
// part then needs scrolling; others open at the smaller factor, so both sides count. Height is
// read before the landscape swap.
double LabelPage::StartZoom() const
{
    const auto& label = XSingleton::Instance().LabelVO;
    const double fitWidth = ComputeFitWidthZommFactor();
    if (label && label->Height > 5)
        return fitWidth;
    return std::min(fitWidth, ComputeFitHeightZommFactor());
}

// Puts the margins, ruler sizes, tool modes and drawing defaults back. The margins must be set
// before StartZoom runs, because the fit factors divide by them plus the label's extent.
// Afterwards mainCanvas is null, so the caller has to run InitPage before it draws objects.
void LabelPage::resetViewValues(double margins)
{
    canvasMarginsX = canvasMarginsY = margins;
    canvasBorderThickness = 0;
    rulerWidth = rulerHeight = 25;
    rulerdivisions = 10;

    editMode = EditMode::HAND;
    objectMode = ObjectMode::RECTANGLE;

    currentStrokeColor = PageGeometry::Black();
    currentFillColor = PageGeometry::Transparent();
    currentStrokeThickness = 1.0;
    currentStrokeStyle = QStringLiteral("Solid");
    currentFillStyle = QStringLiteral("Solid");
    currentStartColor = PageGeometry::White();
    currentEndColor = QColor::fromRgba(0xFF4682B4u);
    currentGradientDirection = QStringLiteral("Forward Diagonal");
    currentGradientRatio = 50;
    currentShapeWidth = 96;
    currentShapeHeight = 48;

    detachCanvasFromScene();
    mainCanvas.reset();
}

// Start values for a fresh document. The zoom comes last, since it depends on the margins set by
// resetViewValues.
void LabelPage::InitValues()
{
    zoomfactor = 1.0;
    resetViewValues(72);

    ShapeList = std::make_shared<XShapeCollection>();
    SelectionList = std::make_shared<XShapeCollection>();
    // The clipboard list is made only once, so its content outlives a change of document.
    if (!ClipboardList)
        ClipboardList = std::make_shared<XShapeCollection>();
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    // The page and the canvas singleton hold the same two lists. Whoever replaces a list in one
    // place must replace it in the other, or the two would work on different objects.
    canvasState.XShapeList = ShapeList;
    canvasState.XSelectionList = SelectionList;
    canvasState.CurrentZIndex = 0;

    zoomfactor = StartZoom();
    m_startZoom = zoomfactor;
    // The shapes read the zoom from this copy, so it is written wherever zoomfactor gets its final
    // value.
    XShape::DesignerPointer.zoomfactor = zoomfactor;
}

// Shared end of button and pinch zooming. The rulers come last because they take their origin from
// where the canvas ends up in the view.
void LabelPage::redrawAtZoom(double z)
{
    zoomfactor = z;
    XShape::DesignerPointer.zoomfactor = zoomfactor;
    if (mainCanvas) {
        // Objects and adorners are drawn in label units at every zoom: only the canvas's scale and the white
        // grid around it change, whatever the number of objects.
        placeCanvas(*mainCanvas);
    } else {
        // Without a canvas everything is built in dependency order: the canvas first, then the
        // objects on it, then the adorners of the selected ones.
        InitPage();
        ReconstructCanvasFromShapeList();
        ReconstructCanvasSelection();
    }
    RedrawRulerHorz(false);
    RedrawRulerVert(false);
}

void LabelPage::zoomStep(bool up)
{
    // The pointer and key state is reset before the busy check, so a step that is refused still
    // ends the current interaction.
    SetHandClick();
    currentPointerID = 0;
    controlKey = false;
    if (XSingleton::Instance().QRDelayUpdateBusy)
        return;
    redrawAtZoom(ZoomSteps::Next(zoomfactor, ComputeFitWidthZommFactor(), ComputeFitHeightZommFactor(), up));
}

void LabelPage::ZoomInClick()
{
    zoomStep(true);
}

void LabelPage::ZoomOutClick()
{
    zoomStep(false);
}

// The fit factors are passed along with the current zoom and the gesture's scale. A gesture that
// leaves the zoom as it was costs no redraw.
void LabelPage::PinchZoom(double scale)
{
    const double z = ZoomSteps::Pinch(zoomfactor, scale, ComputeFitWidthZommFactor(), ComputeFitHeightZommFactor());
    if (z != zoomfactor)
        redrawAtZoom(z);
}

std::optional<QList<double>> LabelPage::CreateDashArray(const QString& strokeStyle)
{
    return PageGeometry::DashArray(strokeStyle);
}

// ---- Canvas ----

void LabelPage::InitAll()
{
    // InitValues has to precede InitPage, which places the new canvas with the margins and zoom
    // set there. The rulers follow once there is a canvas to measure from.
    InitValues();
    InitPage();
    XSingleton& state = XSingleton::Instance();
    state.PeopleList.clear();
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
    state.CounterInit();
    // A new document has no workbook: no bytes for the next save, no reader, no rows for the next print.
    ResetWorkbookState();
    state.SelectedVariableFieldType = 0;
    state.ExcelInit();
    RedrawRulerHorz(false);
    RedrawRulerVert(false);
    windowBounds = QRect(QPoint(0, 0), WindowSize());
}

// Replaces the canvas by a new one holding just border and grid. The objects are not put back
// here: callers follow with ReconstructCanvasFromShapeList when ShapeList has something to show.
void LabelPage::InitPage()
{
    const QSizeF extent = LabelExtent();
    if (mainCanvas) {
        mainCanvas->Children().Clear();
        detachCanvasFromScene();
    }
    mainCanvas = CreateNewCanvas(extent.width(), extent.height());
    DrawGridLines(*mainCanvas, XSingleton::Instance().DivisionsPerInch);
    // The snapshot is taken while nothing but border and grid is on the canvas, so the child count
    // and the distinct z-indices describe the furniture alone. Appending an object earlier would
    // make canvasKeepsFurniture count it twice.
    CanvasFurniture furniture = currentFurniture();
    const platform::ui::UIElementCollection& children = mainCanvas->Children();
    furniture.count = children.Count();
    for (qsizetype i = 0; i < furniture.count; ++i) {
        const int z = children.at(i)->CanvasZIndex();
        if (!furniture.zIndices.contains(z))
            furniture.zIndices.append(z);
    }
    m_furniture = std::move(furniture);
}

// Collects the settings that shape border and grid. InitPage stores the result, and
// canvasKeepsFurniture compares a fresh one with it.
LabelPage::CanvasFurniture LabelPage::currentFurniture() const
{
    const XSingleton& state = XSingleton::Instance();
    const auto& background = XCanvasSingleton::Instance().LabelBackground;
    CanvasFurniture furniture;
    furniture.extent = LabelExtent();
    furniture.layout = state.LabelVO ? state.LabelVO->Layout : QString();
    // A copy, because the shared background can change in place; holding the same object would
    // compare it with itself and miss the change.
    furniture.background = background ? background->Clone() : nullptr;
    furniture.grid = state.DisplayGrid;
    furniture.divisions = state.DivisionsPerInch;
    furniture.units = state.Units;
    return furniture;
}

// Tells whether the present canvas can stay: the settings behind border and grid must equal those
// it was built with, and each child must be accounted for. With 30 furniture elements, 3 objects
// and 1 off-label mark the count must be 34; a marquee makes it 35 and the answer false.
bool LabelPage::canvasKeepsFurniture() const
{
    if (!mainCanvas || !m_furniture || !m_furniture->background)
        return false;
    const CanvasFurniture now = currentFurniture();
    const CanvasFurniture& built = *m_furniture;
    if (!now.background || !now.background->SameAs(*built.background) || now.extent != built.extent
        || now.layout != built.layout || now.grid != built.grid || now.divisions != built.divisions
        || now.units != built.units)
        return false;
    // Anything else on the canvas (a marquee, an element an object no longer holds) goes only with a rebuild.
    const platform::ui::UIElementCollection& children = mainCanvas->Children();
    // An object counts only if it points to this canvas and its built element is really among the
    // children.
    qsizetype objects = 0;
    for (const std::shared_ptr<XShape>& shape : std::as_const(*ShapeList)) {
        if (shape->MainCanvas == mainCanvas && children.Contains(shape->BuiltElement()))
            ++objects;
    }
    return children.Count() == built.count + objects + m_offLabelMarks.CountIn(children);
}

// Builds the canvas with its border, places it and adds it to the scene. Storing it in mainCanvas
// is left to the caller, which is why placeCanvas and DrawGridLines take the canvas as an
// argument.
std::shared_ptr<platform::ui::Canvas> LabelPage::CreateNewCanvas(double width, double height)
{
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    if (!canvasState.LabelBackground)
        canvasState.LabelBackground = std::make_shared<XBackground>();
    const XBackground& b = *canvasState.LabelBackground;

    auto canvas = std::make_shared<LabelCanvas>();
    canvas->SetWidth(width);
    canvas->SetHeight(height);
    canvas->SetBackground(b);
    cv = canvas;

    auto border = std::make_shared<platform::ui::Path>();
    border->Data = std::make_shared<platform::ui::RectangleGeometry>(QRectF(0, 0, width, height));
    border->SetWidth(width);
    border->SetHeight(height);
    // A background without a stroke still gets a thin solid outline, so the label's edge shows on
    // the white page; it is paler while the grid is displayed.
    if (b.StrokeThickness <= 0) {
        border->Stroke = std::make_shared<platform::ui::SolidColorBrush>(
            XSingleton::Instance().DisplayGrid ? PageGeometry::WhiteSmoke() : PageGeometry::LightGray());
        border->StrokeThickness = 1.0;
    } else {
        border->Stroke = std::make_shared<platform::ui::SolidColorBrush>(b.StrokeColor);
        border->StrokeThickness = b.StrokeThickness;
        border->StrokeDashArray = CreateDashArray(b.StrokeStyle);
    }
    // The border is drawn inside the label.
    border->Stretch = platform::ui::Stretch::Fill;
    border->SetCanvasZIndex(PageGeometry::BorderZ);
    canvas->Children().Append(border);

    placeCanvas(*canvas);
    m_scene->AddElement(canvas);
    return canvas;
}

// Applies the zoom as the canvas's scale, while the margins keep their size. With margins of 72, a
// zoom of 2 and a label 384 wide, the grid is 72 + 768 = 840 wide and the label starts at 36,
// leaving 36 on its right.
void LabelPage::placeCanvas(platform::ui::Canvas& canvas)
{
    // The grid around the label: white, margins on all sides, the label centred in it.
    const QSizeF grid(canvasMarginsX + zoomfactor * canvas.Width(), canvasMarginsY + zoomfactor * canvas.Height());
    // Created on the first call and reused afterwards; the scene owns it once it is added. The
    // negative z-value keeps it behind the label.
    if (!canvasGrid) {
        canvasGrid = new QGraphicsRectItem();
        canvasGrid->setPen(Qt::NoPen);
        canvasGrid->setBrush(PageGeometry::White());
        canvasGrid->setZValue(-1);
        m_scene->addItem(canvasGrid);
    }
    canvasGrid->setRect(QRectF(QPointF(0, 0), grid));
    // Set explicitly on each call, because a scene left to work out its own rectangle only ever
    // grows and would stay too large after zooming out.
    m_scene->setSceneRect(QRectF(QPointF(0, 0), grid));
    canvas.setScale(zoomfactor);
    canvas.setPos(canvasMarginsX * 0.5, canvasMarginsY * 0.5);
}

// The lines become children of the canvas in label units, so they scale with it and need no
// redrawing on zoom. They have to be added before InitPage takes its furniture snapshot.
void LabelPage::DrawGridLines(platform::ui::Canvas& canvas, int divisions)
{
    const XSingleton& state = XSingleton::Instance();
    if (!state.DisplayGrid)
        return;
    const QSizeF size(canvas.Width(), canvas.Height());
    for (const PageGeometry::GridLine& line :
         PageGeometry::GridLines(size, divisions, state.Units, LabelExtent().width())) {
        auto path = std::make_shared<platform::ui::Path>();
        auto geometry = std::make_shared<platform::ui::LineGeometry>();
        geometry->StartPoint = line.line.p1();
        geometry->EndPoint = line.line.p2();
        path->Data = geometry;
        path->Stroke = std::make_shared<platform::ui::SolidColorBrush>(line.color());
        path->StrokeThickness = 0.5;
        SetupGridLinesOpacityBaseOnBackgroundColor(*path);
        path->SetCanvasZIndex(line.zIndex);
        canvas.Children().Append(path);
    }
}

void LabelPage::SetupGridLinesOpacityBaseOnBackgroundColor(platform::ui::UIElement& line) const
{
    const auto& b = XCanvasSingleton::Instance().LabelBackground;
    // The opacity is fixed when the line is built, so a changed background needs a rebuilt grid.
    line.SetOpacity(b ? PageGeometry::GridLineOpacity(b->FillStyle, b->FillColor) : 0.3);
}

// The block flag turns away a call that arrives while the ruler is being filled, so a nested
// redraw ends at once. It has to be cleared on every way out after it is set.
void LabelPage::RedrawRulerHorz(bool)
{
    if (blockrulerH == 1)
        return;
    blockrulerH = 1;
    PageGeometry::RulerInput in;
    in.horizontal = true;
    in.limit = RulerHorzCanvas->width();
    // 0 sits at the label's left edge wherever the view has put it: centred, or moved by scrolling.
    in.origin = mainScroller->viewport()->mapTo(this, QPoint(0, 0)).x() + mainScroller->FromCanvas(QPointF(0, 0)).x();
    in.step = rulerStep();
    in.divisions = rulerdivisions;
    in.rulerSize = rulerHeight;
    in.measure = &RulerWidget::MeasureNumber;
    RulerHorzCanvas->SetBase(rulerHeight);
    RulerHorzCanvas->SetMarks(PageGeometry::ComputeRuler(in));
    blockrulerH = 0;
}

void LabelPage::RedrawRulerVert(bool)
{
    if (blockrulerV == 1)
        return;
    blockrulerV = 1;
    PageGeometry::RulerInput in;
    in.horizontal = false;
    in.limit = WindowSize().height();
    // Measured in the scroller's own coordinates, whereas the horizontal ruler measures from the
    // page.
    in.origin =
        mainScroller->viewport()->mapTo(mainScroller, QPoint(0, 0)).y() + mainScroller->FromCanvas(QPointF(0, 0)).y();
    in.step = rulerStep();
    in.divisions = rulerdivisions;
    in.rulerSize = rulerWidth;
    in.measure = &RulerWidget::MeasureNumber;
    RulerVertCanvas->SetBase(rulerWidth);
    RulerVertCanvas->SetMarks(PageGeometry::ComputeRuler(in));
    blockrulerV = 0;
}

// Distance between two ticks on screen. At zoom 1.5 with 10 divisions it is 144 / 10 = 14.4 for
// inches and 14.4 / 2.54, about 5.67, for centimetres.
double LabelPage::rulerStep() const
{
    double step = 96.0 * zoomfactor / std::max(1, rulerdivisions);
    if (XSingleton::Instance().Units == QLatin1String("Centimeters"))
        step /= 2.54;
    return step;
}

// Full rebuild that keeps the selection: InitPage empties the canvas but not SelectionList, from
// which the adorners are made anew after the objects are back.
void LabelPage::RedrawPage()
{
    InitPage();
    ReconstructCanvasFromShapeList();
    ClearCanvasSelectionAdorners();
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        shape->AddNewAdornersToCanvas();
}

// Appends without clearing, so it belongs right after InitPage; a second run on the same canvas
// would add another element for each object.
void LabelPage::ReconstructCanvasFromShapeList()
{
    for (const std::shared_ptr<XShape>& shape : std::as_const(*ShapeList))
        ShowOnCanvas(*shape);
}

// The shape is pointed at the canvas before its element is built, and canvasKeepsFurniture later
// recognises it by that pointer. Position and z-index are set again because the element is new.
void LabelPage::ShowOnCanvas(XShape& shape)
{
    shape.MainCanvas = mainCanvas;
    mainCanvas->Children().Append(shape.GetNewElement());
    const std::shared_ptr<platform::ui::UIElement> element = shape.GetElement();
    element->SetCanvasPosition(shape.x, shape.y);
    element->SetCanvasZIndex(shape.zIndex);
}

// Adorners are taken off all objects, not just the selected ones, so that one deselected in the
// meantime doesn't keep its own.
void LabelPage::ReconstructCanvasSelection()
{
    for (const std::shared_ptr<XShape>& shape : *ShapeList)
        shape->RemoveAdornersFromCanvas();
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        shape->AddAdornersToCanvas();
}

void LabelPage::mainScroller_SizeChanged()
{
    RedrawRulerHorz(false);
    RedrawRulerVert(false);
}

// Scrolling moves the label's origin under the rulers, so their marks are computed again.
void LabelPage::mainScroller_ViewChanged()
{
    RedrawRulerHorz(true);
    RedrawRulerVert(true);
}

void LabelPage::ScrollBarInvisible()
{
    mainScroller->SetScrollBarsShown(false);
}

void LabelPage::ScrollBarVisible()
{
    mainScroller->SetScrollBarsShown(true);
}

} // namespace Rad::Iviru::XCanvas
