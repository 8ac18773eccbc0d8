#pragma once
// A canvas of a fixed size that paints its own background brush and clips its children to its bounds: the
// sheet and label canvases of preview and print.

#include "platform/ui/Brush.h"
#include "platform/ui/Canvas.h"

#include <memory>

namespace Rad::Iviru::XCanvas {

class SheetCanvas : public platform::ui::Canvas {
public:
    SheetCanvas(double width, double height);

    std::shared_ptr<platform::ui::Brush> Background;

    QPainterPath shape() const override;

protected:
    void Render(QPainter& painter) const override;
};

} // namespace Rad::Iviru::XCanvas
