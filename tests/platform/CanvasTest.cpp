#include "platform/ui/Canvas.h"
#include "platform/ui/Path.h"

#include "platform/ui/ElementScene.h"
#include "platform/ui/RenderTarget.h"

#include <QGraphicsScene>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace platform::ui;

namespace {

std::shared_ptr<Path> filledBox(QRgb colour, double width, double height)
{
    auto box = std::make_shared<Path>();
    box->Data = std::make_shared<RectangleGeometry>(QRectF(0, 0, width, height));
    box->Fill = std::make_shared<SolidColorBrush>(QColor::fromRgba(colour));
    box->SetWidth(width);
    box->SetHeight(height);
    return box;
}

QImage renderScene(QGraphicsScene& scene, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    scene.render(&painter, QRectF(QPointF(), QSizeF(size)), QRectF(QPointF(), QSizeF(size)));
    return picture;
}

} // namespace

TEST(CanvasTest, ChildrenKeepTheirOrderAndOneParent)
{
    Canvas canvas;
    Canvas other;
    const auto first = std::make_shared<Path>();
    const auto second = std::make_shared<Path>();
    EXPECT_TRUE(canvas.Children().Append(first));
    EXPECT_TRUE(canvas.Children().Append(second));
    EXPECT_FALSE(canvas.Children().Append(first)); // already a child
    EXPECT_FALSE(other.Children().Append(first)); // on another canvas
    EXPECT_FALSE(canvas.Children().Append(nullptr));
    EXPECT_EQ(canvas.Children().Count(), 2);
    EXPECT_EQ(canvas.Children().IndexOf(second), 1);
    EXPECT_EQ(first->parentItem(), &canvas);

    EXPECT_FALSE(canvas.Children().Remove(std::make_shared<Path>()));
    EXPECT_TRUE(canvas.Children().Remove(first));
    EXPECT_EQ(canvas.Children().IndexOf(first), -1);
    EXPECT_EQ(canvas.Children().IndexOf(second), 0);
    EXPECT_FALSE(first->parentItem());
    EXPECT_TRUE(other.Children().Append(first));
}

// Removals from anywhere, appends and lookups mixed at random, against a plain list kept beside the canvas:
// positions, counts and membership agree after every step, also across the closing of many gaps at once.
TEST(CanvasTest, ChildrenStayInOrderThroughRemovalsAnywhere)
{
    Canvas canvas;
    std::vector<std::shared_ptr<UIElement>> model;
    std::vector<std::shared_ptr<UIElement>> removed;
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const unsigned roll = random() % 10;
        if (roll < 5 || model.empty()) {
            auto element = std::make_shared<Path>();
            ASSERT_TRUE(canvas.Children().Append(element));
            model.push_back(element);
        } else if (roll < 8) {
            const size_t at = random() % model.size();
            ASSERT_TRUE(canvas.Children().Remove(model[at]));
            EXPECT_FALSE(model[at]->parentItem());
            removed.push_back(model[at]);
            model.erase(model.begin() + qsizetype(at));
        } else if (roll == 8 && !removed.empty()) {
            // Gone already: nothing changes.
            EXPECT_FALSE(canvas.Children().Remove(removed[random() % removed.size()]));
        } else if (!model.empty()) {
            const size_t at = random() % model.size();
            ASSERT_EQ(canvas.Children().IndexOf(model[at]), qsizetype(at)) << "step " << step;
        }
        ASSERT_EQ(canvas.Children().Count(), qsizetype(model.size())) << "step " << step;
        if (step % 97 == 0) {
            for (size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(canvas.Children().at(qsizetype(i)), model[i]) << "step " << step << " index " << i;
            for (const auto& gone : removed)
                ASSERT_FALSE(canvas.Children().Contains(gone));
        }
    }
    // Qt stacks equal z-indices in the same order as the list.
    const QList<QGraphicsItem*> stacked = canvas.childItems();
    ASSERT_EQ(stacked.size(), qsizetype(model.size()));
    for (size_t i = 0; i < model.size(); ++i)
        EXPECT_EQ(stacked[qsizetype(i)], model[i].get()) << i;
    canvas.Children().Clear();
    EXPECT_EQ(canvas.Children().Count(), 0);
    for (const auto& element : model)
        EXPECT_FALSE(element->parentItem());
}

TEST(CanvasTest, NoCanvasBecomesAChildOfItselfOrOfItsOwnChild)
{
    const auto outer = std::make_shared<Canvas>();
    const auto middle = std::make_shared<Canvas>();
    const auto inner = std::make_shared<Canvas>();
    ASSERT_TRUE(outer->Children().Append(middle));
    ASSERT_TRUE(middle->Children().Append(inner));
    EXPECT_FALSE(outer->Children().Append(outer));
    EXPECT_FALSE(inner->Children().Append(outer)); // would close a loop of parents
    EXPECT_EQ(inner->Children().Count(), 0);
    EXPECT_FALSE(outer->parentItem());
    const auto leaf = std::make_shared<Path>();
    EXPECT_TRUE(inner->Children().Append(leaf));
}

TEST(CanvasTest, ChildrenOutliveTheCanvasAndTheScene)
{
    const auto child = std::make_shared<Path>();
    {
        auto scene = std::make_unique<ElementScene>();
        auto canvas = std::make_unique<Canvas>();
        scene->addItem(canvas.get());
        canvas->Children().Append(child);
        EXPECT_EQ(child->scene(), scene.get());
        canvas->Children().Remove(child);
        EXPECT_FALSE(child->scene()); // not left behind as a top-level item
        canvas->Children().Append(child);
        canvas.reset(); // leaves the scene, lets go of the child
        EXPECT_FALSE(child->parentItem());
        EXPECT_FALSE(child->scene());
    }
    child->SetWidth(3); // still a live element
    EXPECT_EQ(child->Width(), 3);
}

TEST(CanvasTest, AttachmentsPlaceAndStackChildren)
{
    ElementScene scene;
    Canvas canvas;
    scene.addItem(&canvas);
    const auto red = filledBox(0xFFFF0000u, 10, 10);
    const auto blue = filledBox(0xFF0000FFu, 10, 10);
    canvas.Children().Append(red);
    canvas.Children().Append(blue);
    Canvas::SetLeft(*red, 5);
    Canvas::SetTop(*red, 4);
    Canvas::SetLeft(*blue, 10);
    Canvas::SetTop(*blue, 9);
    EXPECT_EQ(Canvas::GetLeft(*red), 5);
    EXPECT_EQ(Canvas::GetTop(*blue), 9);

    // Equal z-indices: the later child is in front.
    QImage picture = renderScene(scene, QSize(30, 30));
    EXPECT_EQ(picture.pixel(7, 6), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(12, 11), 0xFF0000FFu);
    EXPECT_EQ(picture.pixel(2, 2), 0xFFFFFFFFu);

    Canvas::SetZIndex(*red, 5);
    EXPECT_EQ(Canvas::GetZIndex(*red), 5);
    picture = renderScene(scene, QSize(30, 30));
    EXPECT_EQ(picture.pixel(12, 11), 0xFFFF0000u);
    scene.removeItem(&canvas);
}

TEST(CanvasTest, StretchedPathKeepsItsStrokeInsideTheBoxAndBrushOpacityApart)
{
    ElementScene scene;
    auto path = std::make_shared<Path>();
    // A geometry far from the origin is mapped onto the element's box.
    path->Data = std::make_shared<RectangleGeometry>(QRectF(100, 100, 5, 5));
    path->Stretch = Stretch::Fill;
    path->SetWidth(20);
    path->SetHeight(10);
    path->Stroke = std::make_shared<SolidColorBrush>(QColor::fromRgba(0xFF000000u));
    path->StrokeThickness = 2;
    auto fill = std::make_shared<SolidColorBrush>(QColor::fromRgba(0xFFFF0000u));
    fill->Opacity = 0.5;
    path->Fill = fill;
    EXPECT_EQ(path->RenderedPath().boundingRect(), QRectF(1, 1, 18, 8));
    scene.addItem(path.get());
    const QImage picture = renderScene(scene, QSize(24, 14));
    scene.removeItem(path.get());
    EXPECT_EQ(picture.pixel(0, 5), 0xFF000000u); // the outline reaches the box edge, not beyond
    EXPECT_EQ(picture.pixel(21, 5), 0xFFFFFFFFu);
    const QColor inside = QColor::fromRgb(picture.pixel(10, 5));
    EXPECT_NEAR(inside.red(), 255, 1);
    EXPECT_NEAR(inside.green(), 128, 2); // red at half opacity over white
}

TEST(CanvasTest, RotateTransformTurnsAboutItsCentre)
{
    const RotateTransform turn{90, 10, 5};
    const QPointF moved = turn.TransformPoint(QPointF(20, 5));
    EXPECT_NEAR(moved.x(), 10, 1e-9);
    EXPECT_NEAR(moved.y(), 15, 1e-9);
    const QRectF bounds = turn.TransformBounds(QRectF(0, 0, 20, 10));
    EXPECT_NEAR(bounds.width(), 10, 1e-9);
    EXPECT_NEAR(bounds.height(), 20, 1e-9);

    Path element;
    element.SetRenderTransform(turn);
    EXPECT_NEAR(element.transform().map(QPointF(20, 5)).y(), 15, 1e-9);
    element.SetRenderTransform(std::nullopt);
    EXPECT_TRUE(element.transform().isIdentity());
}

// Replace and RemoveMany mixed with appends and removals at random, against a plain list, on a canvas in a scene:
// the list, Qt's stacking of the shown children and what the scene draws agree with the model after every
// step, across the letting go of many parked elements at once; a replaced element can go onto another canvas.
TEST(CanvasTest, ReplacedAndManyRemovedChildrenLeaveTheListAndTheDrawing)
{
    ElementScene scene;
    auto canvas = std::make_shared<Canvas>();
    canvas->SetWidth(400);
    canvas->SetHeight(10);
    scene.AddElement(canvas);
    std::vector<std::shared_ptr<UIElement>> model;
    std::vector<std::shared_ptr<UIElement>> gone;
    std::mt19937 random(11);
    // Each box sits in a column of its own, so the drawing shows which element is there.
    int column = 0;
    const auto box = [&](QRgb colour) {
        auto made = filledBox(colour, 1, 10);
        made->SetCanvasLeft(column++ % 400);
        return made;
    };
    for (int step = 0; step < 2000; ++step) {
        const unsigned roll = random() % 10;
        if (roll < 4 || model.empty()) {
            auto element = box(0xFF000000u);
            ASSERT_TRUE(canvas->Children().Append(element));
            model.push_back(element);
        } else if (roll < 7) {
            const size_t at = random() % model.size();
            auto fresh = box(0xFF0000FFu);
            ASSERT_TRUE(canvas->Children().Replace(model[at], fresh));
            EXPECT_FALSE(model[at]->isVisible());
            gone.push_back(model[at]);
            model.erase(model.begin() + qsizetype(at));
            model.push_back(fresh); // stacked as an appended child
        } else if (roll < 8) {
            std::vector<std::shared_ptr<UIElement>> taken;
            for (size_t i = 0; i < model.size(); ++i) {
                if (random() % 3 == 0)
                    taken.push_back(model[i]);
            }
            taken.push_back(std::make_shared<Path>()); // no child: passed over
            canvas->Children().RemoveMany(taken);
            for (const auto& element : taken) {
                EXPECT_FALSE(element->parentItem());
                EXPECT_FALSE(element->scene());
                const auto found = std::find(model.begin(), model.end(), element);
                if (found != model.end())
                    model.erase(found);
                gone.push_back(element);
            }
        } else if (!gone.empty()) {
            // Gone already: no second replace or removal.
            const auto& element = gone[random() % gone.size()];
            EXPECT_FALSE(canvas->Children().Replace(element, std::make_shared<Path>()));
            EXPECT_FALSE(canvas->Children().Remove(element));
        }
        ASSERT_EQ(canvas->Children().Count(), qsizetype(model.size())) << "step " << step;
        if (step % 101 == 0) {
            for (size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(canvas->Children().at(qsizetype(i)), model[i]) << "step " << step << " index " << i;
            for (const auto& element : gone)
                ASSERT_FALSE(canvas->Children().Contains(element));
        }
    }
    // Qt stacks the shown children in the list's order; nothing else of them is visible.
    std::vector<QGraphicsItem*> shown;
    for (QGraphicsItem* child : canvas->childItems()) {
        if (child->isVisible())
            shown.push_back(child);
    }
    ASSERT_EQ(shown.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i)
        EXPECT_EQ(shown[i], model[i].get()) << i;
    // What is drawn is the model's columns and nothing of the gone ones.
    std::vector<bool> drawn(400, false);
    for (const auto& element : model)
        drawn[size_t(element->CanvasLeft())] = true;
    const QImage picture = RenderToImage(*canvas, QSize(400, 10));
    for (int x = 0; x < 400; ++x) {
        const bool inked = qAlpha(picture.pixel(x, 5)) > 0;
        if (!drawn[size_t(x)]) {
            EXPECT_FALSE(inked) << "column " << x;
        }
    }
    // A replaced element, still parked here, goes onto another canvas, shown, with this canvas let go of it.
    ASSERT_FALSE(model.empty());
    const auto parked = model.front();
    ASSERT_TRUE(canvas->Children().Replace(parked, box(0xFF0000FFu)));
    gone.push_back(parked);
    Canvas other;
    ASSERT_TRUE(other.Children().Append(parked));
    EXPECT_EQ(parked->parentItem(), &other);
    EXPECT_TRUE(parked->isVisible());
    EXPECT_FALSE(canvas->Children().Contains(parked));
    model.erase(model.begin());
    canvas->Children().Clear();
    for (const auto& element : model)
        EXPECT_FALSE(element->parentItem());
    for (const auto& element : gone) {
        EXPECT_FALSE(element->scene());
        EXPECT_TRUE(element->isVisible());
    }
}

// A hidden child is no child (count, list, drawing) but stays Qt's, so that Append shows it again where it was:
// in its old place in the list and among equal z-indices, not in front. Remove, an Append elsewhere and Clear let
// it go; hidden elements no one else holds are let go as more are hidden.
TEST(CanvasTest, HiddenChildrenComeBackInTheirPlace)
{
    ElementScene scene;
    auto canvas = std::make_shared<Canvas>();
    canvas->SetWidth(20);
    canvas->SetHeight(10);
    scene.AddElement(canvas);
    // Red under blue on the left (equal z-indices), green alone on the right.
    const auto red = filledBox(0xFFFF0000u, 10, 10);
    const auto blue = filledBox(0xFF0000FFu, 10, 10);
    const auto green = filledBox(0xFF00FF00u, 10, 10);
    Canvas::SetLeft(*green, 10);
    for (const auto& element : {red, blue, green})
        ASSERT_TRUE(canvas->Children().Append(element));

    EXPECT_TRUE(canvas->Children().Hide(blue));
    EXPECT_FALSE(canvas->Children().Hide(blue)); // no child any more
    EXPECT_EQ(canvas->Children().Count(), 2);
    EXPECT_FALSE(canvas->Children().Contains(blue));
    EXPECT_EQ(canvas->Children().at(1), green);
    EXPECT_EQ(blue->parentItem(), canvas.get());
    EXPECT_EQ(RenderToImage(*canvas, QSize(20, 10)).pixel(5, 5), 0xFFFF0000u);

    ASSERT_TRUE(canvas->Children().Append(blue));
    EXPECT_TRUE(blue->isVisible());
    ASSERT_EQ(canvas->Children().Count(), 3);
    EXPECT_EQ(canvas->Children().at(1), blue);
    EXPECT_EQ(canvas->Children().IndexOf(green), 2);
    EXPECT_EQ(RenderToImage(*canvas, QSize(20, 10)).pixel(5, 5), 0xFF0000FFu);
    // Shown again, red keeps its place under blue.
    canvas->Children().Hide(red);
    canvas->Children().Append(red);
    EXPECT_EQ(canvas->Children().at(0), red);
    EXPECT_EQ(RenderToImage(*canvas, QSize(20, 10)).pixel(5, 5), 0xFF0000FFu);

    // Remove lets a hidden element go (it was no child), and so does an Append onto another canvas.
    canvas->Children().Hide(green);
    EXPECT_FALSE(canvas->Children().Remove(green));
    EXPECT_FALSE(green->parentItem());
    EXPECT_TRUE(green->isVisible());
    canvas->Children().Hide(blue);
    Canvas other;
    ASSERT_TRUE(other.Children().Append(blue));
    EXPECT_EQ(blue->parentItem(), &other);
    EXPECT_TRUE(blue->isVisible());
    other.Children().Remove(blue);
    EXPECT_TRUE(canvas->Children().Append(blue)); // a plain child again, last
    EXPECT_EQ(canvas->Children().at(1), blue);

    // Hidden elements that only the canvas still holds go once enough are hidden; those held elsewhere stay.
    std::vector<std::weak_ptr<UIElement>> dropped;
    for (int i = 0; i < 200; ++i) {
        auto element = filledBox(0xFF000000u, 1, 1);
        canvas->Children().Append(element);
        canvas->Children().Hide(element);
        dropped.push_back(element);
    }
    const size_t released =
        size_t(std::count_if(dropped.begin(), dropped.end(), [](const auto& e) { return e.expired(); }));
    EXPECT_GT(released, 100u);
    for (const auto& element : dropped) {
        if (const auto alive = element.lock()) {
            EXPECT_EQ(alive->parentItem(), canvas.get());
        }
    }
    canvas->Children().Hide(red);
    canvas->Children().Clear();
    EXPECT_FALSE(red->parentItem());
    EXPECT_TRUE(red->isVisible());
    for (const auto& element : dropped)
        EXPECT_TRUE(element.expired());
}
