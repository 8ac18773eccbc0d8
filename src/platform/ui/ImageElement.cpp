/*
 * Fits an image into the element's box and draws it clipped to that box. The stretch mode gives
 * the target rectangle first, because a picture is then asked for an image that suits the target's
 * size on the device.
 */
#include "platform/ui/ImageElement.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace platform::ui {

void ImageElement::paint(QPainter& painter) const
{
    const double width = Width();
    const double height = Height();
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return;
    // A non-null picture wins over the source, which is otherwise the fallback.
    const bool hasPicture = m_picture && !m_picture->isNull();
    if (!hasPicture && (!m_source || m_source->isNull()))
        return;

    const QRectF box(0, 0, width, height);
    const QSizeF natural = hasPicture ? QSizeF(m_picture->size()) : QSizeF(m_source->size());
    QSizeF shown = natural;
    switch (m_stretch) {
    case platform::ui::Stretch::None: break;
    case platform::ui::Stretch::Fill: shown = box.size(); break;
    case platform::ui::Stretch::Uniform: shown = natural.scaled(box.size(), Qt::KeepAspectRatio); break;
    case platform::ui::Stretch::UniformToFill:
        shown = natural.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    }
    QRectF target(QPointF(), shown);
    // A 200 by 100 image in a 100 by 100 box starts at y = 25 with Uniform, and at x = -50 with
    // UniformToFill.
    target.moveCenter(box.center());

    std::shared_ptr<const QImage> drawn = m_source;
    if (hasPicture) {
        const QRectF onDevice = painter.deviceTransform().mapRect(target);
        // Rounded up to whole pixels, and capped beforehand so that the conversion to int cannot
        // overflow.
        drawn = m_picture->ForPixels(
            QSize(int(std::ceil(std::min(onDevice.width(), 1e6))), int(std::ceil(std::min(onDevice.height(), 1e6)))));
        if (!drawn || drawn->isNull())
            return;
    }
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawImage(target, *drawn);
    painter.restore();
}

} // namespace platform::ui
