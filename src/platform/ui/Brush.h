#pragma once
// Brushes of fills and strokes. A brush has an opacity of its own, apart from the opacity of the element it
// paints.

#include <QBrush>
#include <QColor>
#include <QRectF>

namespace platform::ui {

class Brush {
public:
    virtual ~Brush() = default;
    // The Qt brush for painting `area` (the bounds of what is filled), the brush opacity applied.
    virtual QBrush ToQBrush(const QRectF& area) const = 0;

    double Opacity = 1.0;
};

class SolidColorBrush : public Brush {
public:
    SolidColorBrush() = default;
    explicit SolidColorBrush(const QColor& color) : Color(color) {}
    QBrush ToQBrush(const QRectF& area) const override;

    QColor Color = QColor::fromRgba(0);
};

} // namespace platform::ui
