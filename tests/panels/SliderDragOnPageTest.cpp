// A slider drag on the real designer page: the page applies every value at once, records one undo state when
// the thumb is let go, and one undo brings back the value from before the drag.
#include "panels/object/EditControls.h"
#include "panels/object/LabelPageEditDesigner.h"
#include "panels/object/PanelPage.h"

#include "designer/DesignerPageFixture.h"

#include <QSlider>

namespace {

using namespace designertest;
using ApplicationSettings::ControlContext;
using ApplicationSettings::ControlGuard;
using ApplicationSettings::LabelPageEditDesigner;
using ApplicationSettings::PropertySlider;

class SliderDragOnThePage : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        XSingleton::Instance().SaveUndoState = true;
        shape = AddRect(QRectF(20, 20, 100, 60), 20);
        shape->GradientRatio = 20;
        page->AddSelectionToCanvas(shape);
        page->SaveStateForUndo(); // the state before the drag
    }
    std::shared_ptr<XShape> shape;
};

TEST_F(SliderDragOnThePage, ThirtyValuesOfOneDragAreOneUndoState)
{
    LabelPageEditDesigner designer(*page);
    PropertySlider slider(PropertySlider::GradientRatio(), ControlContext(&designer, nullptr),
                          ControlGuard::RootPageOnly);
    slider.setValue(20);
    const auto states = page->undoShapeListList.size();
    QSlider* s = slider.slider();
    s->setSliderDown(true);
    for (int v = 21; v <= 50; ++v) {
        s->setSliderPosition(v);
        EXPECT_EQ(shape->GradientRatio, v) << "each value is applied as it comes";
    }
    EXPECT_EQ(page->undoShapeListList.size(), states);
    s->setSliderDown(false);
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    EXPECT_FALSE(page->PropertyDragInProgress());

    // After the drag, setters record one state each again.
    page->SetFillOpacity(0.5);
    EXPECT_EQ(page->undoShapeListList.size(), states + 2);

    page->UndoClick();
    ASSERT_EQ(page->ShapeList->size(), 1);
    EXPECT_EQ(page->ShapeList->at(0)->GradientRatio, 50);
    page->UndoClick();
    EXPECT_EQ(page->ShapeList->at(0)->GradientRatio, 20);
}

TEST_F(SliderDragOnThePage, ADragThatChangesNothingRecordsNothing)
{
    const auto states = page->undoShapeListList.size();
    page->BeginPropertyDrag();
    page->EndPropertyDrag();
    page->EndPropertyDrag(); // an unmatched end is harmless
    EXPECT_EQ(page->undoShapeListList.size(), states);
}

} // namespace
