#pragma once
// The label canvas of the designer: a canvas painted with the page background (solid, gradient or picture,
// at the background's opacity) under its children.

#include "platform/ui/Canvas.h"

#include <QBrush>
#include <QImage>

#include <memory>

namespace Rad::Iviru::XCanvas {

class XBackground;

class LabelCanvas : public platform::ui::Canvas {
public:
    enum class BackgroundKind { Solid, Gradient, Image };

    // Takes the brush from the page background record: its fill style, colours, gradient and picture.
    void SetBackground(const XBackground& background);

    BackgroundKind Kind() const { return m_kind; }
    // The brush in the canvas's own coordinates (a gradient spans the canvas) and its opacity.
    const QBrush& BackgroundBrush() const { return m_brush; }
    double BackgroundOpacity() const { return m_opacity; }

protected:
    void Render(QPainter& painter) const override;

private:
    BackgroundKind m_kind = BackgroundKind::Solid;
    QBrush m_brush;
    std::shared_ptr<QImage> m_picture;
    double m_opacity = 1.0;
};

} // namespace Rad::Iviru::XCanvas
