#pragma once
// A box with a background, a border line drawn inside its bounds, and one child laid out in what the line
// leaves, by the child's alignments.

#include "platform/ui/Brush.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIElement.h"

#include <memory>

namespace platform::ui {

struct Thickness {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    Thickness() = default;
    explicit Thickness(double uniform) : Left(uniform), Top(uniform), Right(uniform), Bottom(uniform) {}
    Thickness(double left, double top, double right, double bottom) : Left(left), Top(top), Right(right), Bottom(bottom)
    {
    }
    bool operator==(const Thickness&) const = default;
};

class Border : public UIElement {
public:
    Border() = default;
    ~Border() override;

    Property<std::shared_ptr<Brush>> Background{*this};
    Property<std::shared_ptr<Brush>> BorderBrush{*this};
    Property<platform::ui::Thickness> BorderThickness{*this};
    Property<platform::ui::Thickness> Padding{*this};

    // The child is drawn by the border, not placed in a scene of its own; a border holds it shared.
    const std::shared_ptr<UIElement>& Child() const { return m_child; }
    void SetChild(std::shared_ptr<UIElement> child);

    // Where the child lands inside a border of `size`.
    QRectF ChildRect(const QSizeF& size) const;

    QRectF boundingRect() const override;

protected:
    void Render(QPainter& painter) const override;
    void RenderContent(QPainter& painter, const QSizeF& size) const override;
    QSizeF MeasureOverride(const QSizeF& available) const override;

private:
    std::shared_ptr<UIElement> m_child;
};

} // namespace platform::ui
