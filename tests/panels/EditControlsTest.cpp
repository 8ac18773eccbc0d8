// The shared edit controls as widgets over a recording designer: size boxes with their bounds and colours,
// sliders whose drag is one undo state, and the fill-and-stroke group with its guards and visibility.
#include "panels/object/EditControls.h"

#include "FakeEditDesigner.h"
#include "app/state/XSingleton.h"
#include "panels/object/PanelPage.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace ApplicationSettings;
using panelstesting::FakeEditDesigner;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::LabelVO;

namespace {

// A loaded panel that the controls take their acceptChanges from.
class HostPanel : public PanelPage {
public:
    // The host has no parent widget, so the fixture's unique_ptr is its sole owner.
    HostPanel() : PanelPage(QStringLiteral("Host"), nullptr) {}

protected:
    // The host has no lists to fill, so a change of acceptChanges on Load() comes from the base
    // class and not from here.
    void pageRoot_Loaded() override {}
};

// Gives each test a fresh designer, a loaded host panel and a label of known size. The panel is
// declared after the designer and so is destroyed first; a control that is a child of the panel
// dies while the designer it points to still exists.
class EditControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The label is made anew for each test, so a test may change it, for instance to
        // Landscape, without affecting the next one. The sizes are inches: at 96 units each and a
        // factor of two, 4 gives a width bound of 768 and 1 gives a height bound of 192.
        auto label = std::make_shared<LabelVO>();
        label->Width = 4;
        label->Height = 1;
        XSingleton::Instance().LabelVO = label;
        panel = std::make_unique<HostPanel>();
        // Controls with ControlGuard::AcceptChanges stay silent until the host is loaded, so this
        // has to come before a test uses context().
        panel->Load();
    }
    // Hands out bare pointers to the fixture's members; a control built on them must not be used
    // after the fixture is gone.
    ControlContext context() { return {&designer, panel.get()}; }

    FakeEditDesigner designer;
    std::unique_ptr<HostPanel> panel;
};

TEST_F(EditControlsTest, SizeBoxesApplyOnlyWhatTheLabelAllows)
{
    // Pairs of values on either side of a bound: 768 passes and 768.01 does not, 0.1 passes and
    // 0.09 does not. Both ends of the range are thus inclusive.
    const struct {
        SizeBox::Axis axis;
        const char* text;
        const char* call; // nullptr: refused
    } cases[] = {
        {SizeBox::Axis::Width, "768", "SetWidth 768"},
        {SizeBox::Axis::Width, "0.1", "SetWidth 0.1"},
        {SizeBox::Axis::Width, "768.01", nullptr},
        {SizeBox::Axis::Width, "0.09", nullptr},
        {SizeBox::Axis::Width, "", nullptr},
        {SizeBox::Axis::Width, "abc", nullptr},
        {SizeBox::Axis::Height, "192", "SetHeight 192"},
        {SizeBox::Axis::Height, "193", nullptr},
    };
    for (const auto& c : cases) {
        designer.calls.clear();
        SizeBox box(c.axis, context(), ControlGuard::AcceptChanges);
        box.setText(QStringLiteral("1")); // starts from an accepted value
        // Drops the call made by the starting value "1", so that the comparison below sees only
        // what the text under test caused.
        designer.calls.clear();
        box.setText(QLatin1String(c.text));
        if (c.call) {
            EXPECT_EQ(designer.calls, QStringList{QLatin1String(c.call)}) << c.text;
            EXPECT_EQ(box.textColor(), QColor(Qt::black)) << c.text;
        } else {
            // A refused text must leave the object alone as well as turn red; the value is not
            // clamped to the nearest bound.
            EXPECT_TRUE(designer.calls.isEmpty()) << c.text;
            EXPECT_EQ(box.textColor(), QColor(Qt::darkRed)) << c.text;
        }
    }
}

TEST_F(EditControlsTest, ALandscapeLabelBoundsEachBoxByTheSideItShowsAcross)
{
    // The 4 x 1 inch label turned: 96 units across, 384 down; twice those are the bounds.
    XSingleton::Instance().LabelVO->Layout = QStringLiteral("Landscape");
    // The bounds are those of the upright label exchanged: 1 x 96 x 2 = 192 across and 4 x 96 x 2
    // = 768 down. A box that ignored the layout would accept 193 as a width.
    const struct {
        SizeBox::Axis axis;
        const char* text;
        bool accepted;
    } cases[] = {
        {SizeBox::Axis::Width, "192", true},
        {SizeBox::Axis::Width, "193", false},
        {SizeBox::Axis::Height, "768", true},
        {SizeBox::Axis::Height, "769", false},
    };
    for (const auto& c : cases) {
        SizeBox box(c.axis, context(), ControlGuard::AcceptChanges);
        // Cleared after the box is built, so that only the text set next is counted.
        designer.calls.clear();
        box.setText(QLatin1String(c.text));
        EXPECT_EQ(designer.calls.size(), c.accepted ? 1 : 0) << c.text;
    }
}

TEST_F(EditControlsTest, TypingPastTheLimitTurnsRedAndBackingOffTurnsBlack)
{
    SizeBox box(SizeBox::Axis::Width, context(), ControlGuard::AcceptChanges);
    // Each key is judged on the whole text so far: 7 and 76 are within 768 and are applied, 769
    // and 7690 are above it and are refused. Hence two calls for four keys.
    QTest::keyClicks(&box, QStringLiteral("7690"));
    EXPECT_EQ(designer.calls, (QStringList{"SetWidth 7", "SetWidth 76"}));
    EXPECT_EQ(box.textColor(), QColor(Qt::darkRed));
    // The first backspace leaves 769, still over the bound; only the second, back at 76, makes the
    // text acceptable again.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(designer.calls.last(), QStringLiteral("SetWidth 76"));
    EXPECT_EQ(box.textColor(), QColor(Qt::black));
}

TEST_F(EditControlsTest, GuardsWaitForTheDesignerAndForAcceptChanges)
{
    HostPanel filling; // never loaded: acceptChanges is false
    // With a panel that does not accept changes, AcceptChanges blocks the call while RootPageOnly
    // lets it through. RootPageOnly still needs a designer, so the null row must do nothing
    // instead of dereferencing it.
    const struct {
        EditControlsDesigner* designer;
        ControlGuard guard;
        bool acts;
    } cases[] = {
        {&designer, ControlGuard::AcceptChanges, false},
        {&designer, ControlGuard::RootPageOnly, true},
        {nullptr, ControlGuard::RootPageOnly, false},
    };
    for (const auto& c : cases) {
        designer.calls.clear();
        SizeBox box(SizeBox::Axis::Width, ControlContext(c.designer, &filling), c.guard);
        // 50 lies well inside the bounds, so a missing call can only be due to the guard.
        box.setText(QStringLiteral("50"));
        EXPECT_EQ(designer.calls.size(), c.acts ? 1 : 0) << int(c.guard);
    }
}

TEST_F(EditControlsTest, ADragOfManyValuesIsOneUndoState)
{
    PropertySlider slider(PropertySlider::GradientRatio(), context(), ControlGuard::AcceptChanges);
    // Sets the starting position from code. It must not reach the designer: the 30 calls counted
    // below are those of the drag alone.
    slider.setValue(10);
    QSlider* s = slider.slider();
    // Stands for pressing the thumb; the positions set until it is released belong to one drag.
    s->setSliderDown(true);
    for (int v = 11; v <= 40; ++v)
        s->setSliderPosition(v);
    EXPECT_TRUE(designer.inDrag());
    s->setSliderDown(false); // the thumb is let go
    EXPECT_FALSE(designer.inDrag());
    // The positions 11 to 40 are 30 values, and each is passed on at once so that the object
    // follows the thumb. Only the undo state is held back until the release.
    EXPECT_EQ(designer.calls.size(), 30);
    EXPECT_EQ(designer.drags, 1);
    EXPECT_EQ(designer.undoStates, 1);
    EXPECT_EQ(slider.caption(), QStringLiteral("Gradient Ratio - 40"));

    // Keyboard steps and a press that moves nothing are single changes, or none.
    QTest::keyClick(s, Qt::Key_Right);
    // The key step happens outside a drag, so the designer records its own state for it: one from
    // the drag plus one makes two.
    EXPECT_EQ(designer.undoStates, 2);
    EXPECT_EQ(designer.calls.last(), QStringLiteral("SetGradientRatio 41"));
    s->setSliderDown(true);
    s->setSliderDown(false);
    // Still one, although the thumb was pressed a second time: BeginSliderDrag is called at the
    // first change and not at the press, so an idle press leaves no trace.
    EXPECT_EQ(designer.drags, 1);
    EXPECT_EQ(designer.undoStates, 2);
}

TEST_F(EditControlsTest, APanelClosingMidDragEndsTheDrag)
{
    // The panel is the parent and deletes the slider, so the test must not.
    auto* slider = new PropertySlider(PropertySlider::FillOpacity(SharedEditControls::FillOpacityPrefix), context(),
                                      ControlGuard::AcceptChanges, panel.get());
    // The panel has to be visible first, because hiding a widget that was never shown sends its
    // children no hide event.
    panel->show();
    slider->slider()->setSliderDown(true);
    slider->slider()->setSliderPosition(3);
    EXPECT_TRUE(designer.inDrag());
    // No release follows here. Unless hiding ended the drag, the designer would stay in it and the
    // change would get no undo state.
    panel->hide();
    EXPECT_FALSE(designer.inDrag());
    EXPECT_EQ(designer.undoStates, 1);
    // Slider positions are tenths of the opacity: position 3 is 0.3.
    EXPECT_EQ(slider->caption(), QStringLiteral("Fill Opacity - 0.3"));
}

TEST_F(EditControlsTest, SliderCaptionShowsTheValueReadBack)
{
    PropertySlider slider(PropertySlider::StrokeThickness(), context(), ControlGuard::AcceptChanges);
    // Until a value has been set the caption is the bare name without a number.
    EXPECT_EQ(slider.caption(), QStringLiteral("Stroke Thickness"));
    // The designer keeps its own value (say the object clamps it): the caption tells what was stored.
    struct Clamping : FakeEditDesigner {
        // Notes the call but leaves strokeThickness as it is, so the value read back differs from
        // the one the slider sent.
        void SetStrokeThickness(double) override { calls << "clamped"; }
    } clamping;
    clamping.strokeThickness = 1.25;
    PropertySlider clamped(PropertySlider::StrokeThickness(), ControlContext(&clamping, panel.get()),
                           ControlGuard::AcceptChanges);
    QTest::keyClick(clamped.slider(), Qt::Key_Right);
    EXPECT_EQ(clamping.calls, QStringList{"clamped"});
    // The stored 1.25 is shown, not the value of the key step. It lies halfway between 1.2 and
    // 1.3, and the caption rounds it up to one decimal.
    EXPECT_EQ(clamped.caption(), QStringLiteral("Stroke Thickness - 1.3"));
}

TEST_F(EditControlsTest, FillStyleListsPerPanel)
{
    FillStrokeGroup multi(SharedEditControls::FillPanel::MultiSelection, context());
    FillStrokeGroup shape(SharedEditControls::FillPanel::Shape, context());
    multi.FillLists();
    shape.FillLists();
    EXPECT_EQ(multi.cbFillStyle->count(), 2);
    EXPECT_EQ(shape.cbFillStyle->count(), 3);
    EXPECT_EQ(shape.cbBorderStyle->count(), 8);
    EXPECT_EQ(shape.cbGradientDirection->count(), 4);
    // Lists start with nothing chosen, so that choosing the first entry later counts as a change.
    for (QComboBox* list : {multi.cbFillStyle, multi.cbFillColor, multi.cbBorderColor, multi.cbStartColor})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    // The host accepts changes at this point, so filling the lists must itself be silent;
    // otherwise opening a panel would alter the object.
    EXPECT_TRUE(designer.calls.isEmpty());
}

TEST_F(EditControlsTest, ChoosingGradientShowsItsControlsAndGreysTheFillColour)
{
    FillStrokeGroup group(SharedEditControls::FillPanel::MultiSelection, context());
    group.FillLists();
    // isVisible() is true only if the parents are shown too, so without this the checks for
    // visible gradient controls would fail.
    group.show();
    designer.selected = 2;
    // Written straight to the field and not through SetFillStyle, so no call is recorded and the
    // list below must be exactly one entry long.
    designer.fillStyle = QStringLiteral("Gradient"); // the first object's style
    group.SetGradientOptionVisiblity();
    // Several objects open with the fill colour only.
    EXPECT_TRUE(group.cbFillColor->isEnabled());
    EXPECT_FALSE(PanelPage::IsUnavailable(group.cbFillColor));
    for (QWidget* w : group.gradientControls())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

    group.cbFillStyle->setCurrentIndex(1);
    EXPECT_EQ(designer.calls, QStringList{"SetFillStyle Gradient"});
    EXPECT_FALSE(group.cbFillColor->isEnabled());
    EXPECT_TRUE(PanelPage::IsUnavailable(group.cbFillColor));
    EXPECT_TRUE(PanelPage::IsUnavailable(group.cbFillColorLabel));
    for (QWidget* w : group.gradientControls())
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

    group.cbFillStyle->setCurrentIndex(0);
    EXPECT_TRUE(group.cbFillColor->isEnabled());
    for (QWidget* w : group.gradientControls())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(EditControlsTest, EachListCallsOnlyItsOwnSetter)
{
    FillStrokeGroup group(SharedEditControls::FillPanel::Shape, context());
    group.FillLists();
    // The index is used for the start colour as well, so both colour lists must have the same
    // order; the #ffff0000 expected for each confirms it.
    const int red = group.cbBorderColor->findText(QStringLiteral("Red"));
    ASSERT_GE(red, 0);
    group.cbBorderColor->setCurrentIndex(red);
    group.cbBorderStyle->setCurrentIndex(group.cbBorderStyle->findText(QStringLiteral("Dash Dot")));
    group.cbGradientDirection->setCurrentIndex(3);
    group.cbStartColor->setCurrentIndex(red);
    // Clearing a list also changes its index. A setter called for -1 would appear as a fifth entry
    // in the list below.
    group.cbBorderColor->setCurrentIndex(-1); // cleared: ignored
    EXPECT_EQ(designer.calls, (QStringList{"SetStrokeColor #ffff0000", "SetStrokeStyle Dash Dot",
                                           "SetGradientDirection Backward Diagonal", "SetStartColor #ffff0000"}));
}

TEST_F(EditControlsTest, GuardsOfTheGroupDifferPerPanel)
{
    // While the panel is not accepting: the multi-selection panel's fill colour and stroke thickness still
    // act (they wait for the designer only), its fill style does not; the shape panel's fill colour does not.
    HostPanel filling;
    FillStrokeGroup multi(SharedEditControls::FillPanel::MultiSelection, ControlContext(&designer, &filling));
    FillStrokeGroup shape(SharedEditControls::FillPanel::Shape, ControlContext(&designer, &filling));
    multi.FillLists();
    shape.FillLists();
    multi.cbFillColor->setCurrentIndex(0);
    multi.cbFillStyle->setCurrentIndex(1);
    QTest::keyClick(multi.BorderThickness->slider(), Qt::Key_Right);
    shape.cbFillColor->setCurrentIndex(0);
    QTest::keyClick(shape.BorderThickness->slider(), Qt::Key_Right);
    // Five controls were moved and two calls arrived. This is an ASSERT because at(0) and at(1)
    // below need both entries.
    ASSERT_EQ(designer.calls.size(), 2);
    EXPECT_TRUE(designer.calls.at(0).startsWith(QStringLiteral("SetFillColor ")));
    // One key step gives 0.5, although the designer holds 2.0: the slider moves from its own
    // position and does not fetch the object's value first.
    EXPECT_EQ(designer.calls.at(1), QStringLiteral("SetStrokeThickness 0.5"));
}

} // namespace
