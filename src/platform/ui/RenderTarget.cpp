#include "platform/ui/RenderTarget.h"

#include "platform/ui/UIElement.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace platform::ui {

namespace {

constexpr double InchesPerMetre = 1.0 / 0.0254;
// Larger pictures are refused rather than allocated: 32768 pixels a side, 200 million pixels (800 MB) in all.
constexpr int LargestSide = 32768;
constexpr qint64 LargestArea = 200'000'000;

bool tooLarge(const QSize& size)
{
    return size.width() > LargestSide || size.height() > LargestSide
           || qint64(size.width()) * size.height() > LargestArea;
}

// Draws an item in its own coordinates and then its children in stacking order, the way the scene does.
void drawItem(QPainter& painter, QGraphicsItem& item)
{
    if (!item.isVisible())
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * item.opacity());
    QStyleOptionGraphicsItem option;
    option.exposedRect = item.boundingRect();
    item.paint(&painter, &option, nullptr);
    painter.restore();
    // A canvas that clips its children (a label on a sheet) keeps them inside its shape, as the scene does.
    const bool clips = item.flags() & QGraphicsItem::ItemClipsChildrenToShape;
    if (clips) {
        painter.save();
        painter.setClipPath(item.shape(), Qt::IntersectClip);
    }
    for (QGraphicsItem* child : item.childItems()) {
        painter.save();
        painter.setOpacity(painter.opacity() * item.opacity());
        painter.translate(child->pos());
        painter.setTransform(child->transform(), true);
        drawItem(painter, *child);
        painter.restore();
    }
    if (clips)
        painter.restore();
}

} // namespace

void RenderElement(QPainter& painter, const UIElement& element, const QRectF& target)
{
    const QSizeF box = element.RenderSize();
    if (box.width() <= 0 || box.height() <= 0 || target.isEmpty())
        return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / box.width(), target.height() / box.height());
    painter.setTransform(element.transform(), true);
    // The drawing does not change the element; the scene's paint interface only wants it mutable.
    drawItem(painter, const_cast<UIElement&>(element));
    painter.restore();
}

namespace {

QImage renderInto(const UIElement& element, const QSize& pixelSize, const QRectF& target, double dpi)
{
    if (pixelSize.isEmpty() || tooLarge(pixelSize))
        return {};
    QImage picture(pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return {};
    picture.fill(Qt::transparent);
    if (std::isfinite(dpi) && dpi > 0) {
        picture.setDotsPerMeterX(int(std::lround(dpi * InchesPerMetre)));
        picture.setDotsPerMeterY(int(std::lround(dpi * InchesPerMetre)));
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderElement(painter, element, target);
    painter.end();
    return picture;
}

} // namespace

QImage RenderToImage(const UIElement& element, const QSize& pixelSize, double dpi)
{
    return renderInto(element, pixelSize, QRectF(QPointF(0, 0), QSizeF(pixelSize)), dpi);
}

QImage RenderToImage(const UIElement& element, double dpi)
{
    if (!std::isfinite(dpi) || dpi <= 0)
        return {};
    const QSizeF box = element.RenderSize();
    const double scale = dpi / 96.0;
    const double width = std::ceil(box.width() * scale - 1e-9);
    const double height = std::ceil(box.height() * scale - 1e-9);
    if (!(width >= 1 && height >= 1) || width > LargestSide || height > LargestSide)
        return {};
    // At the exact scale: when the box is not a whole number of pixels the last column and row are partly
    // covered.
    return renderInto(element, QSize(int(width), int(height)), QRectF(0, 0, box.width() * scale, box.height() * scale),
                      dpi);
}

} // namespace platform::ui
