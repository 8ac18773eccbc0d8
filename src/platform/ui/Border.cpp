/*
 * Lays out and paints a box around one child. Measuring takes line and padding off the space
 * offered, asks the child, and adds them back; ChildRect does the matching subtraction on the
 * final size. Painting and the bounding rectangle both place the child through ChildRect, so they
 * agree on where it lands.
 */
#include "platform/ui/Border.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Negative, infinite and NaN sides count as 0, so they can't spoil the sums below.
double side(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

QRectF shrink(const QRectF& box, const Thickness& by)
{
    const double left = side(by.Left), top = side(by.Top);
    return QRectF(box.left() + left, box.top() + top, std::max(0.0, box.width() - left - side(by.Right)),
                  std::max(0.0, box.height() - top - side(by.Bottom)));
}

// An unbounded size stays unbounded, while a finite one stops at 0: 6 less 10 gives 0.
double reduce(double available, double by)
{
    return std::isfinite(available) ? std::max(0.0, available - by) : available;
}

} // namespace

Border::~Border()
{
    // The child is shared and may outlive this border, so its back pointer must not dangle. It is
    // left alone if the child has since been given to another border.
    if (m_child && m_child->m_layoutParent == this)
        m_child->m_layoutParent = nullptr;
}

void Border::SetChild(std::shared_ptr<UIElement> child)
{
    InvalidateVisual();
    if (m_child && m_child->m_layoutParent == this)
        m_child->m_layoutParent = nullptr;
    m_child = std::move(child);
    if (m_child)
        m_child->m_layoutParent = this;
}

QSizeF Border::MeasureOverride(const QSizeF& available) const
{
    const Thickness line = BorderThickness, pad = Padding;
    // With a line of 1 and padding of 4 on each side this is 10: 100 offered gives the child 90,
    // and a child 50 wide makes the border 60.
    const double across = side(line.Left) + side(line.Right) + side(pad.Left) + side(pad.Right);
    const double down = side(line.Top) + side(line.Bottom) + side(pad.Top) + side(pad.Bottom);
    QSizeF inner(0, 0);
    if (m_child)
        inner = m_child->Measure(QSizeF(reduce(available.width(), across), reduce(available.height(), down)));
    return QSizeF(inner.width() + across, inner.height() + down);
}

QRectF Border::ChildRect(const QSizeF& size) const
{
    const QRectF slot = shrink(shrink(QRectF(QPointF(0, 0), size), BorderThickness), Padding);
    return m_child ? m_child->ArrangeIn(slot) : slot;
}

QRectF Border::boundingRect() const
{
    const QSizeF size = RenderSize();
    QRectF bounds(QPointF(0, 0), size);
    // A child larger than its slot draws beyond the border; a scene must repaint all of it.
    if (m_child) {
        const QRectF child = ChildRect(size);
        const QRectF reach = m_child->boundingRect().united(QRectF(QPointF(0, 0), child.size()));
        QTransform place = QTransform::fromTranslate(child.left(), child.top());
        // Qt applies the left factor first, so the child is transformed about its own origin and
        // then moved into place.
        if (m_child->RenderTransform())
            place = m_child->RenderTransform()->Value() * place;
        bounds = bounds.united(place.mapRect(reach));
    }
    return bounds;
}

void Border::Render(QPainter& painter) const
{
    RenderContent(painter, RenderSize());
}

void Border::RenderContent(QPainter& painter, const QSizeF& size) const
{
    const QRectF box(QPointF(0, 0), size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (Background)
        painter.fillRect(box, Background.Get()->ToQBrush(box));
    const QRectF inner = shrink(box, BorderThickness);
    // The odd-even rule leaves `inner` as a hole. In a box 10 wide with lines of 6, `inner` has no
    // width and the whole box is filled.
    if (BorderBrush && inner != box) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRect(box);
        ring.addRect(inner);
        painter.fillPath(ring, BorderBrush.Get()->ToQBrush(box));
    }
    painter.restore();
    if (m_child) {
        const QRectF child = ChildRect(size);
        painter.save();
        painter.translate(child.topLeft());
        m_child->RenderInSlot(painter, child.size());
        painter.restore();
    }
}

} // namespace platform::ui
