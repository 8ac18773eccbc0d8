#pragma once
// A shape element drawing a geometry with a fill and a stroke: flat caps, miter joins with limit 10, dashes
// measured in stroke thicknesses.

#include "platform/ui/Brush.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageElement.h"
#include "platform/ui/UIElement.h"

#include <QList>

#include <memory>
#include <optional>

namespace platform::ui {

class Path : public UIElement {
public:
    std::shared_ptr<Geometry> Data;
    std::shared_ptr<Brush> Fill;
    std::shared_ptr<Brush> Stroke;
    double StrokeThickness = 1.0;
    std::optional<QList<double>> StrokeDashArray;
    // None draws the geometry in place; Fill maps its bounds onto the element's box, inset by half the
    // stroke so that the outline stays inside.
    platform::ui::Stretch Stretch = platform::ui::Stretch::None;

    // Where the geometry's outline lands in the element's coordinates.
    QPainterPath RenderedPath() const;

    QRectF boundingRect() const override;

protected:
    void Render(QPainter& painter) const override;
};

} // namespace platform::ui
