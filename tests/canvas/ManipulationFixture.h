#pragma once
// Shared set-up of the pointer, adorner and snapping tests: a label canvas, a clean drag anchor, selection and
// pointer state, and helpers that drive an object as the designer page does.

#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XShape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Path.h"
#include "platform/ui/Shape.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPointF>
#include <QRectF>

#include <cmath>
#include <memory>
#include <ostream>

inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}

namespace CanvasTesting {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::XCanvasSingleton;
using Rad::Iviru::XCanvas::XShape;

// Opens the protected parts of a kind that the tests look at.
template <typename Kind> struct Open : Kind {
    using Kind::adornerElement;
    using Kind::divisionsPerInch;
    using Kind::dxdiff;
    using Kind::element;
    using Kind::handlesElement;
    using Kind::rotationHandlesElement;
    using Kind::rotationPointHandlesElement;
    using Kind::snapToGrid;
};

class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = std::make_shared<platform::ui::Canvas>();
        canvas->SetWidth(400);
        canvas->SetHeight(300);
        XCanvasSingleton::Instance().XSelectionList = std::make_shared<Rad::Iviru::XCanvas::XShapeCollection>();
        XShape::anchor = QPointF();
        XShape::DesignerPointer = {};
        XSingleton::Instance().Units = QStringLiteral("Inches");
        XSingleton::Instance().LabelVO.reset();
    }

    void TearDown() override
    {
        XCanvasSingleton::Instance().XSelectionList.reset();
        XShape::anchor = QPointF();
        XShape::DesignerPointer = {};
        XSingleton::Instance().LabelVO.reset();
        XSingleton::Instance().Units.clear();
    }

    // An object of the kind on the test canvas with the given box, its element shown and its adorners on.
    template <typename Kind> std::shared_ptr<Open<Kind>> place(const QRectF& box, bool selected = true)
    {
        auto shape = std::make_shared<Open<Kind>>();
        shape->SetBounds(box.x(), box.y(), box.width(), box.height());
        shape->MainCanvas = canvas;
        shape->zIndex = 20 * (++placed);
        shape->AddShapeToCanvas();
        if (selected) {
            shape->Selected = true;
            XCanvasSingleton::Instance().XSelectionList->append(shape);
            shape->AddAdornersToCanvas();
        }
        return shape;
    }

    // Press at a point, then pointer moves, each followed by the designer's anchor update.
    static void press(XShape& shape, const QPointF& point) { shape.mouseDown(point); }
    static void drag(XShape& shape, const QPointF& point)
    {
        shape.mouseMove(point);
        XShape::anchor = point;
    }

    static QRectF box(const XShape& shape) { return QRectF(shape.x, shape.y, shape.width, shape.height); }

    std::shared_ptr<platform::ui::Canvas> canvas;
    int placed = 0;
};

// Boxes compared to a few millionths of a unit.
inline ::testing::AssertionResult SameBox(const QRectF& actual, const QRectF& expected, double tolerance = 1e-6)
{
    const bool same = std::abs(actual.x() - expected.x()) <= tolerance
                      && std::abs(actual.y() - expected.y()) <= tolerance
                      && std::abs(actual.width() - expected.width()) <= tolerance
                      && std::abs(actual.height() - expected.height()) <= tolerance;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box (" << actual.x() << ", " << actual.y() << ", " << actual.width()
                                         << " x " << actual.height() << "), expected (" << expected.x() << ", "
                                         << expected.y() << ", " << expected.width() << " x " << expected.height()
                                         << ")";
}

// Where a point of an element's own coordinates lands on the canvas: render transform, then left and top.
inline QPointF OnCanvas(const platform::ui::UIElement& element, const QPointF& local)
{
    QPointF p = local;
    if (element.RenderTransform())
        p = element.RenderTransform()->TransformPoint(p);
    return p + QPointF(element.CanvasLeft(), element.CanvasTop());
}

// The squares of a Path adorner, in its own coordinates.
inline QList<QRectF> Squares(const platform::ui::UIElement& element)
{
    QList<QRectF> squares;
    const auto* shape = dynamic_cast<const platform::ui::Path*>(&element);
    if (!shape || !shape->Data)
        return squares;
    if (const auto* group = dynamic_cast<const platform::ui::GeometryGroup*>(shape->Data.Get().get())) {
        for (const auto& child : group->Children) {
            if (const auto* rect = dynamic_cast<const platform::ui::RectangleGeometry*>(child.get()))
                squares.append(rect->Rect);
        }
    } else if (const auto* rect = dynamic_cast<const platform::ui::RectangleGeometry*>(shape->Data.Get().get())) {
        squares.append(rect->Rect);
    }
    return squares;
}

inline QRgb FillOf(const platform::ui::UIElement& element)
{
    const auto* shape = dynamic_cast<const platform::ui::Shape*>(&element);
    if (!shape || !shape->Fill)
        return 0;
    const auto* solid = dynamic_cast<const platform::ui::SolidColorBrush*>(shape->Fill.Get().get());
    return solid ? solid->Color.rgba() : 0;
}

} // namespace CanvasTesting
