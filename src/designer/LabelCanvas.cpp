/*
 * Turns a page background record into a brush and fills the canvas with it. SetBackground replaces
 * the stored brush and requests a repaint; Render and Kind then work from that brush, not from the
 * record.
 */
#include "designer/LabelCanvas.h"

#include "canvas/XBackground.h"
#include "designer/PageGeometry.h"

#include <QPainter>

namespace Rad::Iviru::XCanvas {

std::shared_ptr<platform::ui::Brush> LabelCanvas::BackgroundBrushOf(const XBackground& b)
{
    std::shared_ptr<platform::ui::Brush> brush;
    if (b.FillStyle == QLatin1String("Gradient")) {
        const auto [start, end] = PageGeometry::GradientEndPoints(b.GradientDirection);
        const auto [first, second] = PageGeometry::GradientStopOffsets(b.GradientRatio);
        brush = std::make_shared<platform::ui::LinearGradientBrush>(
            start, end,
            QList<platform::ui::GradientStop>{{b.GradientStartColor, first}, {b.GradientStopColor, second}});
    } else if (b.FillStyle == QLatin1String("Image")) {
        brush = std::make_shared<platform::ui::ImageBrush>(b.GetBitmapImage());
    } else {
        // Any other fill style, an empty one included, falls back to the solid colour.
        brush = std::make_shared<platform::ui::SolidColorBrush>(b.FillColor);
    }
    brush->Opacity = b.FillOpacity;
    return brush;
}

void LabelCanvas::SetBackground(const XBackground& background)
{
    m_background = BackgroundBrushOf(background);
    update();
}

// Judged by the brush's type; with no brush set yet both casts give null and the answer is Solid.
LabelCanvas::BackgroundKind LabelCanvas::Kind() const
{
    if (dynamic_cast<const platform::ui::LinearGradientBrush*>(m_background.get()))
        return BackgroundKind::Gradient;
    if (dynamic_cast<const platform::ui::ImageBrush*>(m_background.get()))
        return BackgroundKind::Image;
    return BackgroundKind::Solid;
}

void LabelCanvas::Render(QPainter& painter) const
{
    const QRectF box = boundingRect();
    // Before the first SetBackground there is no brush, and nothing is painted.
    if (box.isEmpty() || !m_background)
        return;
    painter.fillRect(box, m_background->ToQBrush(box));
}

} // namespace Rad::Iviru::XCanvas
