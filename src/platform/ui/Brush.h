#pragma once
// Brushes of fills, strokes and text. A brush has an opacity of its own, apart from the opacity of the
// element it paints.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>

namespace platform::ui {

enum class Stretch;

class Brush {
public:
    virtual ~Brush() = default;
    // The Qt brush for painting `area` (the bounds of what is filled), the brush opacity applied.
    virtual QBrush ToQBrush(const QRectF& area) const = 0;

    double Opacity = 1.0;

protected:
    // Opacity clamped to 0..1; NaN counts as 0.
    double ShownOpacity() const;
};

class SolidColorBrush : public Brush {
public:
    SolidColorBrush() = default;
    explicit SolidColorBrush(const QColor& color) : Color(color) {}
    QBrush ToQBrush(const QRectF& area) const override;

    QColor Color = QColor::fromRgba(0);
};

struct GradientStop {
    QColor Color;
    double Offset = 0;
};

// A gradient along the line from StartPoint to EndPoint, given relative to the painted area: (0, 0) its top
// left, (1, 1) its bottom right; the gradient follows the area's proportions, so lines of equal colour run
// parallel to the area's other diagonal for a diagonal gradient. Beyond the end stops the end colours go on.
class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush() = default;
    LinearGradientBrush(const QPointF& start, const QPointF& end, QList<GradientStop> stops)
        : StartPoint(start), EndPoint(end), GradientStops(std::move(stops))
    {
    }
    QBrush ToQBrush(const QRectF& area) const override;

    QPointF StartPoint{0, 0};
    QPointF EndPoint{1, 1};
    QList<GradientStop> GradientStops;
};

// A picture stretched over the painted area (the default Fill stretch); no picture paints nothing.
class ImageBrush : public Brush {
public:
    ImageBrush() = default;
    explicit ImageBrush(std::shared_ptr<const QImage> source) : ImageSource(std::move(source)) {}
    QBrush ToQBrush(const QRectF& area) const override;

    std::shared_ptr<const QImage> ImageSource;

private:
    // The picture with the brush opacity multiplied in, kept for the next paint.
    mutable QImage m_shown;
    mutable const QImage* m_shownFrom = nullptr;
    mutable qint64 m_shownKey = -1;
    mutable double m_shownOpacity = -1;
};

} // namespace platform::ui
