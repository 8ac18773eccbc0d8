#include "designer/LabelCanvas.h"

#include "canvas/XBackground.h"
#include "designer/PageGeometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace Rad::Iviru::XCanvas {

void LabelCanvas::SetBackground(const XBackground& b)
{
    m_picture.reset();
    m_opacity = b.FillOpacity;
    if (b.FillStyle == QLatin1String("Gradient")) {
        m_kind = BackgroundKind::Gradient;
        const auto [start, end] = PageGeometry::GradientEndPoints(b.GradientDirection);
        QLinearGradient gradient(start, end);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        const auto [first, second] = PageGeometry::GradientStopOffsets(b.GradientRatio);
        gradient.setColorAt(first, b.GradientStartColor);
        gradient.setColorAt(second, b.GradientStopColor);
        gradient.setSpread(QGradient::PadSpread);
        m_brush = QBrush(gradient);
    } else if (b.FillStyle == QLatin1String("Image")) {
        m_kind = BackgroundKind::Image;
        m_picture = b.GetBitmapImage();
        m_brush = QBrush();
    } else {
        m_kind = BackgroundKind::Solid;
        m_brush = QBrush(b.FillColor);
    }
    update();
}

void LabelCanvas::Render(QPainter& painter) const
{
    const QRectF box = boundingRect();
    if (box.isEmpty())
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * m_opacity);
    if (m_kind == BackgroundKind::Image) {
        // An image brush stretches its picture over the whole canvas.
        if (m_picture && !m_picture->isNull())
            painter.drawImage(box, *m_picture);
    } else {
        painter.fillRect(box, m_brush);
    }
    painter.restore();
}

} // namespace Rad::Iviru::XCanvas
