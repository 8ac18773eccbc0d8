#pragma once
// A shape element drawing a geometry with a fill and a stroke.

#include "platform/ui/Geometry.h"
#include "platform/ui/ImageElement.h"
#include "platform/ui/Shape.h"

#include <memory>

namespace platform::ui {

class Path : public Shape {
public:
    Property<std::shared_ptr<Geometry>> Data{*this};
    // None draws the geometry in place; Fill maps its bounds onto the element's box, inset by half the
    // stroke so that the outline stays inside.
    Property<platform::ui::Stretch> Stretch{*this, platform::ui::Stretch::None};

    // Where the geometry's outline lands in the element's coordinates.
    QPainterPath RenderedPath() const override;
    bool TakeDrawingOf(const UIElement& other) override;
};

} // namespace platform::ui
