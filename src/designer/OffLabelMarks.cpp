/*
 * Finds barcodes whose outline crosses the label's edge and lays a red dashed frame over each.
 * Update removes its previous frames, tests each shape with LeavesLabel and remembers the new
 * frames, which CountIn later finds among a canvas's children. The test and the frame use the same
 * outline, so a frame shows the box that was judged.
 */
#include "designer/OffLabelMarks.h"

#include "canvas/XShape.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Shape.h"

#include <QTransform>

#include <cmath>
#include <limits>

namespace Rad::Iviru::XCanvas {

namespace {

// Half a unit: a box placed on the label's edge by snapping or rounding stays unmarked.
constexpr double Tolerance = 0.5;

// Upright bounding box of the shape in label units, turned about its centre: 100 x 20 at 90
// degrees becomes 20 x 100. Normalizing first handles negative widths or heights.
QRectF outlineOf(const XShape& shape)
{
    const QRectF box = QRectF(shape.x, shape.y, shape.width, shape.height).normalized();
    if (!shape.rotated || shape.GetRotatedAngle() == 0)
        return box;
    QTransform turn;
    turn.translate(box.center().x(), box.center().y());
    turn.rotate(shape.GetRotatedAngle());
    turn.translate(-box.center().x(), -box.center().y());
    return turn.mapRect(box);
}

} // namespace

bool OffLabelMarks::LeavesLabel(const XShape& shape, const QSizeF& labelSize)
{
    if (shape.KindName() != QLatin1String("XBarcode"))
        return false;
    const QRectF outline = outlineOf(shape);
    // An outline without a finite size can't be compared with the label, so it counts as leaving
    // it.
    if (!std::isfinite(outline.width()) || !std::isfinite(outline.height()))
        return true;
    // On a label 384 wide, a right edge at 384.4 passes and one at 384.6 doesn't.
    const QRectF label = QRectF(QPointF(0, 0), labelSize).adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance);
    return !label.contains(outline);
}

qsizetype OffLabelMarks::CountIn(const platform::ui::UIElementCollection& children) const
{
    qsizetype count = 0;
    for (const auto& mark : m_marks)
        count += children.Contains(mark) ? 1 : 0;
    return count;
}

int OffLabelMarks::Update(const XShapeCollection& shapes, const std::shared_ptr<platform::ui::Canvas>& canvas)
{
    // The old frames come off the canvas they were put on, which may not be the one passed in. The
    // weak pointer doesn't keep a replaced canvas alive.
    if (const auto previous = m_canvas.lock())
        for (const auto& mark : std::as_const(m_marks))
            previous->Children().Remove(mark);
    m_marks.clear();
    m_canvas = canvas;
    if (!canvas)
        return 0;
    const QSizeF label(canvas->Width(), canvas->Height());
    for (const std::shared_ptr<XShape>& shape : shapes) {
        if (!shape || !LeavesLabel(*shape, label))
            continue;
        const QRectF outline = outlineOf(*shape);
        auto frame = std::make_shared<platform::ui::Rectangle>();
        frame->Stroke = std::make_shared<platform::ui::SolidColorBrush>(QColor(0xE0, 0x20, 0x20));
        frame->StrokeThickness = 2;
        frame->StrokeDashArray = QList<double>{3, 2};
        frame->SetWidth(outline.width());
        frame->SetHeight(outline.height());
        // Mouse presses pass through to the barcode below.
        frame->setAcceptedMouseButtons(Qt::NoButton);
        frame->setToolTip(QStringLiteral("This barcode runs past the label's edge and will be cut off"));
        platform::ui::Canvas::SetPosition(*frame, outline.x(), outline.y());
        platform::ui::Canvas::SetZIndex(*frame, std::numeric_limits<int>::max() - 1);
        canvas->Children().Append(frame);
        m_marks.append(frame);
    }
    return int(m_marks.size());
}

} // namespace Rad::Iviru::XCanvas
