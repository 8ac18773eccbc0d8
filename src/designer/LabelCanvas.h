#pragma once
// The label canvas of the designer: a canvas painted with the page background under its children. The
// background is a brush of the element layer (solid, linear gradient or picture) with the page background's
// opacity as the brush's own, so preview and print can paint the same brush.

#include "platform/ui/Brush.h"
#include "platform/ui/Canvas.h"

#include <memory>

namespace Rad::Iviru::XCanvas {

class XBackground;

class LabelCanvas : public platform::ui::Canvas {
public:
    enum class BackgroundKind { Solid, Gradient, Image };

    // The brush of a page background record: its fill style, colours, gradient, picture and opacity.
    static std::shared_ptr<platform::ui::Brush> BackgroundBrushOf(const XBackground& background);

    void SetBackground(const XBackground& background);
    const std::shared_ptr<platform::ui::Brush>& Background() const { return m_background; }
    BackgroundKind Kind() const;

protected:
    void Render(QPainter& painter) const override;

private:
    std::shared_ptr<platform::ui::Brush> m_background;
};

} // namespace Rad::Iviru::XCanvas
