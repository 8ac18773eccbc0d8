#pragma once
// Elements that draw an outline with a fill and a stroke: flat caps, miter joins with limit 10, dashes
// measured in stroke thicknesses. Rectangle and Ellipse draw their stroke inside their box, Line and Path
// along their geometry.

#include "platform/ui/Brush.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIElement.h"

#include <QList>
#include <QPainterPath>

#include <memory>
#include <optional>

class QPen;

namespace platform::ui {

class Shape : public UIElement {
public:
    Property<std::shared_ptr<Brush>> Fill{*this};
    Property<std::shared_ptr<Brush>> Stroke{*this};
    Property<double> StrokeThickness{*this, 1.0};
    Property<std::optional<QList<double>>> StrokeDashArray{*this};

    // Where the outline lands in the element's coordinates.
    virtual QPainterPath RenderedPath() const = 0;

    // The box and whatever the stroke reaches beyond it.
    QRectF boundingRect() const override;

protected:
    // Fill, stroke, box, opacity and render transform of `other`, announced once; false when `other` is not of
    // this element's own kind.
    bool takeShapeOf(const UIElement& other);

    void Render(QPainter& painter) const override;
    // Half the stroke when there is one, else 0: how far a centred stroke reaches out.
    double HalfStroke() const;

private:
    QPen StrokePen(const QRectF& area) const;
};

// A rectangle filling the box; corners rounded with RadiusX and RadiusY when both are positive.
class Rectangle : public Shape {
public:
    Property<double> RadiusX{*this, 0.0};
    Property<double> RadiusY{*this, 0.0};

    QPainterPath RenderedPath() const override;
    bool TakeDrawingOf(const UIElement& other) override;
};

// The ellipse that fills the box.
class Ellipse : public Shape {
public:
    QPainterPath RenderedPath() const override;
};

// A straight line between two points of the element's own coordinates.
class Line : public Shape {
public:
    Property<double> X1{*this, 0.0};
    Property<double> Y1{*this, 0.0};
    Property<double> X2{*this, 0.0};
    Property<double> Y2{*this, 0.0};

    QPainterPath RenderedPath() const override;
};

} // namespace platform::ui
