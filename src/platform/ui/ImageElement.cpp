#include "platform/ui/ImageElement.h"

#include <QPainter>
#include <QRectF>

#include <cmath>

namespace platform::ui {

void ImageElement::paint(QPainter& painter) const
{
    if (!m_source || m_source->isNull())
        return;
    const double width = Width();
    const double height = Height();
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return;

    const QRectF box(0, 0, width, height);
    const QSizeF natural = m_source->size();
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
    target.moveCenter(box.center());

    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawImage(target, *m_source);
    painter.restore();
}

} // namespace platform::ui
