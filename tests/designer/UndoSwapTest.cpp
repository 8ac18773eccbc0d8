// Undo and redo build only the objects that differ from what the canvas shows. Whatever they keep, the page must
// show exactly what building the whole canvas anew shows: the same pixels, the same stacking of every element and
// adorner, and the same objects as the recorded state (compared in the form documents store).
#include "DesignerPageFixture.h"

#include "app/document/ShapeElement.h"
#include "canvas/XEllipse.h"
#include "canvas/XLine.h"
#include "canvas/XText.h"
#include "designer/UndoHistory.h"
#include "platform/ui/RenderTarget.h"

#include <QBuffer>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

using namespace designertest;

namespace {

// What one look at the page gives: with nothing selected and with everything selected.
struct Sight {
    QByteArray stored;
    QImage picture;
    QStringList stack;
    QImage selectedPicture;
    QStringList selectedStack;
};

class UndoSwapTest : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        XSingleton::Instance().SaveUndoState = true;
        XSingleton::Instance().DisplayGrid = true;
    }
    void TearDown() override
    {
        XSingleton::Instance().SaveUndoState = true;
        DesignerPageTest::TearDown();
    }

    // Filled, so that overlaps show in the pictures; the z-index above it is where new objects go.
    template <typename Kind> std::shared_ptr<XShape> Add(const QRectF& box, int z)
    {
        const std::shared_ptr<XShape> shape = AddShape<Kind>(box, z);
        shape->ReplaceFillColor(QColor(Qt::yellow));
        XCanvasSingleton::Instance().CurrentZIndex = std::max(XCanvasSingleton::Instance().CurrentZIndex, z + 20);
        return shape;
    }

    void Select(std::initializer_list<std::shared_ptr<XShape>> shapes)
    {
        page->ClearAllSelection();
        for (const auto& s : shapes)
            page->AddSelectionToCanvas(s);
    }

    // The objects as a document stores them, in list order.
    static QByteArray Stored(const XShapeCollection& shapes)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        DocumentXmlWriter xml(&buffer, QLocale::c());
        xml.StartDocument(QStringLiteral("Objects"));
        for (const auto& shape : shapes)
            ShapeElement::SaveShape(xml, *shape, false);
        xml.EndDocument();
        return buffer.data();
    }

    // The canvas's drawn children from the bottom up (Qt's stacking order), each named for the object it belongs
    // to: "e3" for the element of the fourth object, "a1:3" for its second adorner, "z-9997" for the canvas's own.
    QStringList Stack() const
    {
        QStringList names;
        for (QGraphicsItem* child : page->mainCanvas->childItems()) {
            if (!child->isVisible())
                continue;
            QString name = QStringLiteral("z%1").arg(child->zValue());
            for (qsizetype i = 0; i < page->ShapeList->size(); ++i) {
                XShape& shape = *page->ShapeList->at(i);
                if (shape.BuiltElement().get() == child)
                    name = QStringLiteral("e%1").arg(i);
                const auto adorners = shape.AdornerElements();
                for (size_t k = 0; k < adorners.size(); ++k) {
                    if (adorners[k].get() == child)
                        name = QStringLiteral("a%1:%2").arg(k).arg(i);
                }
            }
            names << name;
        }
        return names;
    }

    QImage Render() const { return platform::ui::RenderToImage(*page->mainCanvas, 96.0); }

    Sight Look()
    {
        Sight seen;
        seen.stored = Stored(*page->ShapeList);
        seen.picture = Render();
        seen.stack = Stack();
        page->SelectAll();
        seen.selectedPicture = Render();
        seen.selectedStack = Stack();
        page->ClearAllSelection();
        return seen;
    }

    static void ExpectSame(const Sight& shown, const Sight& rebuilt, const std::string& where)
    {
        EXPECT_EQ(shown.stored, rebuilt.stored) << where;
        EXPECT_EQ(shown.stack, rebuilt.stack) << where;
        EXPECT_TRUE(shown.picture == rebuilt.picture) << where;
        EXPECT_EQ(shown.selectedStack, rebuilt.selectedStack) << where;
        EXPECT_TRUE(shown.selectedPicture == rebuilt.selectedPicture) << where;
    }

    std::set<const platform::ui::UIElement*> Elements() const
    {
        std::set<const platform::ui::UIElement*> elements;
        for (const auto& shape : *page->ShapeList)
            elements.insert(shape->BuiltElement().get());
        return elements;
    }

    // How many objects kept the element they had before `step`.
    qsizetype KeptBy(const std::function<void()>& step)
    {
        const auto before = Elements();
        step();
        qsizetype kept = 0;
        for (const auto& shape : *page->ShapeList)
            kept += qsizetype(before.count(shape->BuiltElement().get()));
        return kept;
    }
};

TEST_F(UndoSwapTest, EveryStepOfAMixedHistoryShowsWhatARebuildShows)
{
    Open();
    const auto a = Add<XRectangle>(QRectF(20, 20, 80, 50), 0);
    const auto b = Add<XEllipse>(QRectF(60, 40, 90, 60), 20);
    const auto c = Add<XLine>(QRectF(30, 90, 120, 40), 40);
    const auto text = Add<XText>(QRectF(40, 60, 140, 40), 60);
    page->SaveStateForUndo();

    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    const std::vector<Edit> edits = {
        {"add",
         [&] {
             Add<XRectangle>(QRectF(100, 10, 50, 50), 80);
             page->SaveStateForUndo();
         }},
        {"move",
         [&] {
             Select({b});
             for (int i = 0; i < 3; ++i)
                 page->MoveSelectedShapes(QStringLiteral("Right"));
             page->SaveStateForUndo();
         }},
        {"restyle two",
         [&] {
             Select({a, c});
             page->SetStrokeThickness(5);
             page->SetFillColor(QColor(Qt::red));
         }},
        {"retype the text",
         [&] {
             Select({text});
             page->SetText(QStringLiteral("Changed"));
         }},
        {"record without a change", [&] { page->SaveStateForUndo(); }},
        {"to the front",
         [&] {
             Select({a});
             page->FrontClick();
         }},
        {"delete",
         [&] {
             Select({b});
             page->DeleteSelectedShapes();
             page->RedrawPage();
             page->SaveStateForUndo();
         }},
        {"copy and paste",
         [&] {
             Select({c});
             page->CopyClick();
             page->PasteClick();
         }},
        {"move all",
         [&] {
             page->SelectAll();
             page->MoveSelectedShapes(QStringLiteral("Down"));
             page->SaveStateForUndo();
         }},
    };
    for (const Edit& edit : edits) {
        edit.apply();
        page->ClearAllSelection();
    }
    const qsizetype steps = page->undoShapeListList.size() - 1;
    ASSERT_GE(steps, qsizetype(edits.size()));

    // First pass: every undo and redo as the page does it. The second pass makes the same steps and builds the
    // whole canvas after each, which is what the first must have shown.
    std::vector<Sight> shown;
    qsizetype kept = 0;
    const auto walk = [&](const std::function<void(const std::string&)>& look) {
        for (qsizetype i = 0; i < steps; ++i) {
            kept += KeptBy([&] { page->UndoClick(); });
            look("undo " + std::to_string(i + 1));
        }
        for (qsizetype i = 0; i < steps; ++i) {
            kept += KeptBy([&] { page->RedoClick(); });
            look("redo " + std::to_string(i + 1));
        }
    };
    walk([&](const std::string& where) {
        // The objects are the recorded state's, and their elements show them.
        EXPECT_EQ(Stored(*page->ShapeList), Stored(page->undoShapeListList.last())) << where;
        shown.push_back(Look());
    });
    EXPECT_GT(kept, 2 * steps) << "most objects keep their elements from step to step";
    size_t at = 0;
    walk([&](const std::string& where) {
        page->RedrawPage();
        ASSERT_LT(at, shown.size());
        ExpectSame(shown[at++], Look(), where);
    });
}

TEST_F(UndoSwapTest, AnUndoOfOneMoveBuildsOnlyTheMovedObject)
{
    Open();
    std::vector<std::shared_ptr<XShape>> shapes;
    for (int i = 0; i < 6; ++i)
        shapes.push_back(Add<XRectangle>(QRectF(10 + 30 * i, 10 + 10 * i, 40, 30), 20 * i));
    page->SaveStateForUndo();
    Select({shapes[2]});
    page->MoveSelectedShapes(QStringLiteral("Left"));
    page->SaveStateForUndo();
    page->ClearAllSelection();

    EXPECT_EQ(KeptBy([&] { page->UndoClick(); }), 5);
    EXPECT_EQ(page->ShapeList->at(2)->x, 70);
    EXPECT_EQ(KeptBy([&] { page->RedoClick(); }), 5);
    EXPECT_LT(page->ShapeList->at(2)->x, 70);
    // Only the rebuilt object is new; the canvas holds its furniture, the objects' elements and nothing else.
    const Sight swapped = Look();
    page->RedrawPage();
    ExpectSame(swapped, Look(), "after redo");
}

// Where keeping elements could stack or draw otherwise than a rebuild, the canvas is built anew, and shows the
// same as a rebuild.
TEST_F(UndoSwapTest, ACanvasThatCouldDrawOtherwiseIsBuiltAnew)
{
    struct Case {
        const char* name;
        QList<int> z;
        std::function<void(LabelPage&)> beforeUndo;
    };
    const std::vector<Case> cases = {
        {"equal z-indices", {0, 20, 20}, {}},
        {"adorners that would share a z-index", {0, 4, 40}, {}},
        {"an object beside the border's z-index", {PageGeometry::BorderZ - 2, 0, 20}, {}},
        {"the grid switched without a redraw",
         {0, 20, 40},
         [](LabelPage&) { XSingleton::Instance().DisplayGrid = !XSingleton::Instance().DisplayGrid; }},
        {"the background recoloured without a redraw",
         {0, 20, 40},
         [](LabelPage&) { XCanvasSingleton::Instance().LabelBackground->FillColor = QColor(Qt::cyan); }},
        {"a stray element on the canvas",
         {0, 20, 40},
         [](LabelPage& p) { p.mainCanvas->Children().Append(std::make_shared<platform::ui::Path>()); }},
    };
    for (const Case& c : cases) {
        SetUp();
        Open();
        for (qsizetype i = 0; i < c.z.size(); ++i)
            Add<XRectangle>(QRectF(20 + 50 * i, 20, 60, 40), c.z[i]);
        page->SaveStateForUndo();
        Select({page->ShapeList->last()});
        page->MoveSelectedShapes(QStringLiteral("Up"));
        page->SaveStateForUndo();
        page->ClearAllSelection();
        if (c.beforeUndo)
            c.beforeUndo(*page);
        EXPECT_EQ(KeptBy([&] { page->UndoClick(); }), 0) << c.name;
        const Sight shown = Look();
        page->RedrawPage();
        ExpectSame(shown, Look(), c.name);
        TearDown();
    }
}

TEST(UndoHistoryUnchanged, KeepsTheObjectOfEachZIndexThatHoldsTheSameDesign)
{
    const auto rect = [](int z, double x) {
        auto shape = std::make_shared<XRectangle>();
        shape->zIndex = z;
        shape->x = x;
        return std::shared_ptr<XShape>(shape);
    };
    const auto always = [](const XShape&) { return true; };
    const XShapeCollection shown{rect(0, 1), rect(20, 2), rect(40, 3)};
    // Reordered, one moved, one gone, one new: kept by z-index wherever the design is the same.
    const XShapeCollection state{rect(40, 3), rect(0, 1), rect(20, 9), rect(60, 4)};
    const auto kept = UndoHistory::Unchanged(shown, state, always, {-9997});
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 4);
    EXPECT_EQ(kept->at(0), shown[2]);
    EXPECT_EQ(kept->at(1), shown[0]);
    EXPECT_EQ(kept->at(2), nullptr);
    EXPECT_EQ(kept->at(3), nullptr);
    // An element that does not show its object is not kept.
    const auto none = UndoHistory::Unchanged(shown, state, [](const XShape&) { return false; }, {});
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(std::count(none->begin(), none->end(), nullptr), 4);
    // Two shown objects with one z-index: neither is kept.
    const XShapeCollection twins{rect(0, 1), rect(0, 1)};
    const auto fromTwins = UndoHistory::Unchanged(twins, XShapeCollection{rect(0, 1)}, always, {});
    ASSERT_TRUE(fromTwins.has_value());
    EXPECT_EQ(fromTwins->at(0), nullptr);

    struct Ambiguous {
        QList<int> z;
        QList<int> reserved;
    };
    const std::vector<Ambiguous> ambiguous = {
        {{0, 4}, {}},
        {{4, 0}, {}},
        {{0, 0}, {}},
        {{0, 100}, {-1}},
        {{0, 100}, {3}},
        {{0, 100}, {101}},
        {{INT_MIN, INT_MAX}, {INT_MAX}},
        {{INT_MIN, 0}, {INT_MIN}},
    };
    for (const Ambiguous& a : ambiguous) {
        XShapeCollection zs;
        for (const int z : a.z)
            zs.append(rect(z, 0));
        EXPECT_FALSE(UndoHistory::Unchanged(shown, zs, always, a.reserved).has_value()) << a.z.first();
    }
    // Five apart and clear of the reserved ones: unambiguous, including the ends of int.
    const XShapeCollection apart{rect(0, 0), rect(5, 0), rect(INT_MIN, 0), rect(INT_MAX, 0)};
    EXPECT_TRUE(UndoHistory::Unchanged(shown, apart, always, {-2, 4 + 5}).has_value());
}

} // namespace
