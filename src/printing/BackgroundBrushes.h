#pragma once
// The brushes of a label background: a two-stop linear gradient in coordinates relative to the filled area,
// and a picture stretched over the area.

#include "platform/ui/Brush.h"

#include <QImage>
#include <QPointF>

#include <memory>

namespace Rad::Iviru::XCanvas {

class RelativeGradientBrush : public platform::ui::Brush {
public:
    QBrush ToQBrush(const QRectF& area) const override;

    QPointF StartPoint{0, 0};
    QPointF EndPoint{1, 0};
    QColor StartColor;
    double StartOffset = 0;
    QColor StopColor;
    double StopOffset = 1;
};

class StretchedImageBrush : public platform::ui::Brush {
public:
    QBrush ToQBrush(const QRectF& area) const override;

    std::shared_ptr<const QImage> Source;
};

} // namespace Rad::Iviru::XCanvas
