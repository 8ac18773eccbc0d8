/*
 * Turns a sheet's measures in inches into a small drawing in three steps. Compute scales the sheet
 * into a box and lists the label rectangles that fit, Build makes a canvas from that layout, and a
 * View puts the canvas on its own scene. With a background, Build asks LabelFill for a brush for
 * each label; without one, the labels are plain white. The landscape flag given to Build picks
 * only the gradient points and the picture, while the turn of the whole drawing comes from the
 * layout, so the two have to agree.
 */
#include "panels/document/SheetPreview.h"

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "canvas/XBackground.h"
#include "designer/LabelCanvas.h"
#include "designer/PageGeometry.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ElementScene.h"
#include "platform/ui/Shape.h"

#include <QGraphicsView>

namespace ApplicationSettings::SheetPreview {

using platform::ui::Brush;
using platform::ui::Canvas;
using platform::ui::LinearGradientBrush;
using platform::ui::SolidColorBrush;

namespace {

constexpr double PixelsPerInch = 96.0;
constexpr double Tolerance = 10.0; // a label may overrun the drawing by this much and still be drawn

// A roll keeps its proportions and only shrinks until its longer side is 200: 400 by 100 becomes
// 200 by 50, while 150 by 100 stays as it is. Other sheets get one of three fixed boxes, so their
// two axes are scaled separately. Both sides must be above zero, which Compute checks before it
// calls.
QSizeF boxFor(const QSizeF& sheet, bool roll)
{
    if (roll) {
        if (sheet.width() > sheet.height())
            return sheet.width() < 200 ? sheet : QSizeF(200, sheet.height() * 200 / sheet.width());
        return sheet.height() < 200 ? sheet : QSizeF(sheet.width() * 200 / sheet.height(), 200);
    }
    // Sheets that are nearly square get the square box; 816 by 1056 gives about 1.29 and so the
    // tall one.
    const double r = sheet.height() / sheet.width();
    if (r >= 1.1111111111111112)
        return {150, 200};
    if (r > 0.9)
        return {150, 150};
    return {200, 150};
}

std::shared_ptr<platform::ui::Rectangle> rectangle(const QRectF& box, std::shared_ptr<Brush> fill)
{
    auto r = std::make_shared<platform::ui::Rectangle>();
    r->SetWidth(box.width());
    r->SetHeight(box.height());
    r->Fill = std::move(fill);
    Canvas::SetLeft(*r, box.x());
    Canvas::SetTop(*r, box.y());
    return r;
}

} // namespace

bool IsLabelRollOneByOne(const QString& media)
{
    return media == QLatin1String("contiroll-landscape") || media == QLatin1String("diecutroll-landscape")
           || media == QLatin1String("contiroll-portrait") || media == QLatin1String("diecutroll-portrait");
}

Layout Compute(const Rad::Iviru::Value::PageVO& page, const Rad::Iviru::Value::LabelVO& label, Style style)
{
    Layout out;
    const bool landscape = label.Layout == QLatin1String("Landscape");
    QSizeF sheet(page.Width * PixelsPerInch, page.Height * PixelsPerInch);
    if (style == Style::Template && landscape)
        sheet.transpose();
    // The negated test catches NaN as well as zero and negative sizes, before anything is divided
    // by them. The caller then gets an empty box with no labels and no turn.
    if (!(sheet.width() > 0) || !(sheet.height() > 0))
        return out;
    out.box = boxFor(sheet, IsLabelRollOneByOne(page.Media));
    // For 816 by 1056 in the box of 150 by 200, kx is 5.44 and ky is 5.28, so horizontal measures
    // must be divided by kx and vertical ones by ky.
    out.kx = sheet.width() / out.box.width();
    out.ky = sheet.height() / out.box.height();
    out.rotated = style == Style::Geometry && landscape;
    if (page.Rows <= 0 || page.Columns <= 0)
        return out;
    const bool turnLabels = style == Style::Template && landscape;
    const double w = (turnLabels ? label.Height : label.Width) * PixelsPerInch / out.kx;
    const double h = (turnLabels ? label.Width : label.Height) * PixelsPerInch / out.ky;
    double y = page.TopMargin * PixelsPerInch / out.ky;
    for (int row = 0; row < page.Rows; ++row) {
        double x = page.LeftMargin * PixelsPerInch / out.kx;
        for (int column = 0; column < page.Columns; ++column) {
            // A label has to start inside the box and may end at most 10 beyond it: in a box 150
            // wide, a label at x 100 is kept with w 58 and left out with w 62. A skipped label
            // still moves x on, so the others keep their places.
            if (x <= out.box.width() && y <= out.box.height() && x + w <= out.box.width() + Tolerance
                && y + h <= out.box.height() + Tolerance)
                out.labels.append(QRectF(x, y, w, h));
            x += w + label.HorizontalSpace * PixelsPerInch / out.kx;
        }
        y += h + label.VerticalSpace * PixelsPerInch / out.ky;
    }
    return out;
}

// Landscape points allow for the later turn, which carries the top edge to the left: Horizontal
// runs from top to bottom here and is seen from left to right. A name outside the four gets the
// points of a newly made brush.
std::pair<QPointF, QPointF> GradientPoints(const QString& direction, bool landscape)
{
    if (!landscape)
        return Rad::Iviru::XCanvas::PageGeometry::GradientEndPoints(direction);
    // The drawing turns by -90 degrees afterwards, so these run as the portrait points do on the turned label.
    if (direction == QLatin1String("Horizontal"))
        return {{0, 0}, {0, 1}};
    if (direction == QLatin1String("Vertical"))
        return {{1, 0}, {0, 0}};
    if (direction == QLatin1String("Forward Diagonal"))
        return {{1, 0}, {0, 1}};
    if (direction == QLatin1String("Backward Diagonal"))
        return {{0, 0}, {1, 1}};
    const LinearGradientBrush defaults;
    return {defaults.StartPoint, defaults.EndPoint};
}

std::shared_ptr<Brush> LabelFill(const Rad::Iviru::XCanvas::XBackground& b, bool landscape)
{
    std::shared_ptr<Brush> brush;
    if (b.FillStyle == QLatin1String("Gradient")) {
        const auto [start, end] = GradientPoints(b.GradientDirection, landscape);
        auto gradient =
            std::dynamic_pointer_cast<LinearGradientBrush>(Rad::Iviru::XCanvas::LabelCanvas::BackgroundBrushOf(b));
        gradient->StartPoint = start;
        gradient->EndPoint = end;
        brush = gradient;
    } else if (b.FillStyle == QLatin1String("Image")) {
        if (b.BackgroundFileName.isEmpty())
            brush = std::make_shared<SolidColorBrush>(QColor(Qt::white));
        else
            brush =
                std::make_shared<platform::ui::ImageBrush>(landscape ? b.GetRotatedBitmapImage() : b.GetBitmapImage());
    } else {
        brush = Rad::Iviru::XCanvas::LabelCanvas::BackgroundBrushOf(b);
    }
    brush->Opacity = b.FillOpacity;
    return brush;
}

std::shared_ptr<Canvas> Build(const Layout& layout, const Rad::Iviru::XCanvas::XBackground* background, bool landscape)
{
    auto canvas = std::make_shared<Canvas>();
    canvas->SetWidth(layout.box.width());
    canvas->SetHeight(layout.box.height());
    canvas->Children().Append(
        rectangle(QRectF(QPointF(0, 0), layout.box), std::make_shared<SolidColorBrush>(QColor(Qt::white))));
    for (const QRectF& box : layout.labels) {
        if (!background) {
            auto label = rectangle(box, std::make_shared<SolidColorBrush>(QColor(Qt::white)));
            label->Stroke = std::make_shared<SolidColorBrush>(QColor(Qt::black));
            label->StrokeThickness = 0.5;
            canvas->Children().Append(label);
            continue;
        }
        canvas->Children().Append(rectangle(box, LabelFill(*background, landscape)));
        // The outline is a second rectangle without a fill, laid over the first, so the fill's
        // opacity does not fade it.
        auto outline = rectangle(box, nullptr);
        if (background->StrokeThickness <= 0) {
            outline->Stroke = std::make_shared<SolidColorBrush>(QColor(Qt::black));
            outline->StrokeThickness = 0.5;
        } else {
            outline->Stroke = std::make_shared<SolidColorBrush>(background->StrokeColor);
            // Half the thickness plus 1 keeps thin strokes visible at this scale: 2 stays 2, and 6
            // becomes 4.
            outline->StrokeThickness = background->StrokeThickness * 0.5 + 1;
            outline->StrokeDashArray = Rad::Iviru::XCanvas::PageGeometry::DashArray(background->StrokeStyle);
        }
        canvas->Children().Append(outline);
    }
    if (layout.rotated)
        canvas->SetRenderTransform(platform::ui::RotateTransform{-90, layout.box.width() / 2, layout.box.height() / 2});
    return canvas;
}

View::View(QWidget* parent, const QString& name) : m_scene(std::make_unique<platform::ui::ElementScene>())
{
    // The parent owns the widget and this object owns the scene, so either may go first; the
    // QPointer turns null once the widget is deleted.
    m_view = new QGraphicsView(m_scene.get(), parent);
    m_view->setObjectName(name);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setRenderHint(QPainter::Antialiasing);
    // The scene is slightly smaller than the view, and centring would shift the margin.
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box is at most 200 a side, plus the margin of 10 all round.
    m_view->setFixedSize(222, 222);
    m_view->setToolTip(QStringLiteral("The sheet with its labels"));
}

View::~View()
{
    // The view goes with its parent; it must not paint a scene that is gone.
    if (m_view)
        m_view->setScene(nullptr);
    // Emptied while m_drawing still holds the canvas, since members are destroyed only after this
    // body.
    m_scene->clear();
}

void View::Show(std::shared_ptr<Canvas> drawing)
{
    // The old canvas leaves the scene before its reference is dropped on the next line; a null
    // drawing therefore just leaves the view empty.
    m_scene->clear();
    m_drawing = std::move(drawing);
    if (!m_drawing)
        return;
    m_drawing->setPos(10, 10);
    m_scene->AddElement(m_drawing);
    m_scene->setSceneRect(QRectF(0, 0, 220, 220));
}

} // namespace ApplicationSettings::SheetPreview
