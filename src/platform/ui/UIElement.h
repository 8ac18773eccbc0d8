#pragma once
// Base of the visual elements: a scene item with an explicit size, an element opacity, a render transform and
// the three attachments a canvas reads from its children (left, top, z-index).

#include <QGraphicsItem>
#include <QTransform>

#include <limits>
#include <optional>

class QPainter;

namespace platform::ui {

// A turn of `Angle` degrees clockwise about (CenterX, CenterY) of the element's own coordinates.
struct RotateTransform {
    double Angle = 0;
    double CenterX = 0;
    double CenterY = 0;

    QTransform Value() const;
    QPointF TransformPoint(const QPointF& point) const { return Value().map(point); }
    QRectF TransformBounds(const QRectF& rect) const { return Value().mapRect(rect); }
};

class UIElement : public QGraphicsItem {
public:
    UIElement();
    ~UIElement() override;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // NaN means no explicit size, as for an element sized by its content.
    double Width() const { return m_width; }
    void SetWidth(double value);
    double Height() const { return m_height; }
    void SetHeight(double value);

    double Opacity() const { return opacity(); }
    void SetOpacity(double value) { setOpacity(value); }

    const std::optional<platform::ui::RotateTransform>& RenderTransform() const { return m_renderTransform; }
    void SetRenderTransform(std::optional<platform::ui::RotateTransform> value);

    // Canvas attachments; they hold on an element that is on no canvas as well.
    double CanvasLeft() const { return m_left; }
    void SetCanvasLeft(double value);
    double CanvasTop() const { return m_top; }
    void SetCanvasTop(double value);
    int CanvasZIndex() const { return m_zIndex; }
    void SetCanvasZIndex(int value);

    // The box (0, 0, Width, Height); empty on an axis without a finite positive size.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Draws the element in its own coordinates; the base draws nothing.
    virtual void Render(QPainter& painter) const;

private:
    double m_width = std::numeric_limits<double>::quiet_NaN();
    double m_height = std::numeric_limits<double>::quiet_NaN();
    double m_left = 0;
    double m_top = 0;
    int m_zIndex = 0;
    std::optional<platform::ui::RotateTransform> m_renderTransform;
};

} // namespace platform::ui
