#include "platform/ui/Brush.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

QColor faded(const QColor& color, double opacity)
{
    QColor shown = color;
    shown.setAlphaF(float(color.alphaF() * opacity));
    return shown;
}

} // namespace

double Brush::ShownOpacity() const
{
    return std::isnan(Opacity) ? 0.0 : std::clamp(Opacity, 0.0, 1.0);
}

QBrush SolidColorBrush::ToQBrush(const QRectF&) const
{
    return QBrush(faded(Color, ShownOpacity()));
}

QBrush LinearGradientBrush::ToQBrush(const QRectF& area) const
{
    // Built in the unit square and mapped onto the area, so that the gradient stretches with it.
    QLinearGradient gradient(StartPoint, EndPoint);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setCoordinateMode(QGradient::LogicalMode);
    QGradientStops stops;
    for (const GradientStop& stop : GradientStops) {
        const double offset = std::isnan(stop.Offset) ? 0.0 : std::clamp(stop.Offset, 0.0, 1.0);
        stops.append({offset, faded(stop.Color, ShownOpacity())});
    }
    // Qt wants the stops in order; equal offsets keep their given order.
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (stops.isEmpty())
        return QBrush(Qt::transparent);
    // Qt keeps one stop per offset; stops at one offset make a sharp change there, so they are drawn apart
    // by a hair.
    constexpr double Hair = 1e-6;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (stops[i].first <= stops[i - 1].first)
            stops[i].first = stops[i - 1].first + Hair;
    }
    for (qsizetype i = stops.size() - 1; i >= 0 && stops[i].first > 1.0; --i)
        stops[i].first = i + 1 < stops.size() ? stops[i + 1].first - Hair : 1.0;
    gradient.setStops(stops);
    QBrush brush(gradient);
    const double width = area.width() > 0 ? area.width() : 1.0;
    const double height = area.height() > 0 ? area.height() : 1.0;
    brush.setTransform(QTransform(width, 0, 0, height, area.left(), area.top()));
    return brush;
}

QBrush ImageBrush::ToQBrush(const QRectF& area) const
{
    if (!ImageSource || ImageSource->isNull() || area.width() <= 0 || area.height() <= 0)
        return QBrush(Qt::transparent);
    const double opacity = ShownOpacity();
    if (m_shownFrom != ImageSource.get() || m_shownKey != ImageSource->cacheKey() || m_shownOpacity != opacity) {
        // A texture brush repeats its picture, and smooth scaling at the picture's edge would blend in the
        // opposite edge; a one-pixel frame repeating the edge pixels keeps the edges clean.
        const QImage source = ImageSource->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_shown = QImage(source.width() + 2, source.height() + 2, QImage::Format_ARGB32_Premultiplied);
        m_shown.fill(Qt::transparent);
        QPainter painter(&m_shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setOpacity(opacity);
        const int w = source.width(), h = source.height();
        painter.drawImage(1, 1, source);
        painter.drawImage(QRect(0, 1, 1, h), source, QRect(0, 0, 1, h));
        painter.drawImage(QRect(w + 1, 1, 1, h), source, QRect(w - 1, 0, 1, h));
        painter.drawImage(QRect(1, 0, w, 1), source, QRect(0, 0, w, 1));
        painter.drawImage(QRect(1, h + 1, w, 1), source, QRect(0, h - 1, w, 1));
        painter.drawImage(QPoint(0, 0), source, QRect(0, 0, 1, 1));
        painter.drawImage(QPoint(w + 1, 0), source, QRect(w - 1, 0, 1, 1));
        painter.drawImage(QPoint(0, h + 1), source, QRect(0, h - 1, 1, 1));
        painter.drawImage(QPoint(w + 1, h + 1), source, QRect(w - 1, h - 1, 1, 1));
        painter.end();
        m_shownFrom = ImageSource.get();
        m_shownKey = ImageSource->cacheKey();
        m_shownOpacity = opacity;
    }
    QBrush brush(m_shown);
    const double sx = area.width() / (m_shown.width() - 2), sy = area.height() / (m_shown.height() - 2);
    brush.setTransform(QTransform(sx, 0, 0, sy, area.left() - sx, area.top() - sy));
    return brush;
}

} // namespace platform::ui
