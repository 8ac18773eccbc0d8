// The panel of a mixed selection: it opens neutral, and each change reaches every object through one setter.
#include "panels/object/CommonPropertiesFlyout.h"

#include "FakeEditDesigner.h"
#include "app/state/XSingleton.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace ApplicationSettings;
using panelstesting::FakeEditDesigner;
using Rad::Iviru::Util::XSingleton;

namespace {

// Each test gets a loaded and visible panel over two selected objects. The panel is declared last
// so that it is destroyed before the designer and the window it points to.
class MultiSelectionPanel : public ::testing::Test {
protected:
    // The label and the designer's answers are set before Load, since the tests look at what the
    // panel shows right after it. Showing the panel lets the isVisible() checks tell shown
    // controls from hidden ones.
    void SetUp() override
    {
        auto label = std::make_shared<Rad::Iviru::Value::LabelVO>();
        label->Width = 4;
        label->Height = 3;
        XSingleton::Instance().LabelVO = label;
        window.resize(1280, 800);
        designer.selected = 2;
        designer.fillStyle = QStringLiteral("Gradient"); // the first object's, which must not show
        panel = std::make_unique<CommonPropertiesFlyout>(&designer, &window);
        panel->Load();
        panel->show();
    }
    QWidget window;
    FakeEditDesigner designer;
    std::unique_ptr<CommonPropertiesFlyout> panel;
};

TEST_F(MultiSelectionPanel, OpensWithoutSelectionsAndDashes)
{
    FillStrokeGroup& g = *panel->FlyoutContent;
    for (QComboBox* list : {g.cbFillStyle, g.cbFillColor, g.cbStartColor, g.cbEndColor, g.cbGradientDirection,
                            g.cbBorderStyle, g.cbBorderColor})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(g.cbFillStyle->count(), 2); // no picture fill here
    for (QLineEdit* box : {panel->Dimensions->XTextBox, panel->Dimensions->YTextBox,
                           static_cast<QLineEdit*>(panel->Dimensions->WidthTextBox),
                           static_cast<QLineEdit*>(panel->Dimensions->HeightTextBox)})
        EXPECT_EQ(box->text(), QStringLiteral("--"));
    // The slider shows a number where the boxes show dashes, so its neutral state is a plain 1.0
    // with the bare caption.
    EXPECT_EQ(g.BorderThickness->value(), 1.0);
    EXPECT_EQ(g.BorderThickness->caption(), QStringLiteral("Stroke Thickness"));
    EXPECT_TRUE(g.cbFillColor->isEnabled());
    // The designer reports a Gradient fill, yet these stay hidden: the first object's style must
    // not decide the layout of a mixed selection.
    for (QWidget* w : g.gradientControls())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(designer.calls.isEmpty()) << designer.calls.join(' ').toStdString();
}

// X and Y are shown, not typed: they look unlike the size boxes beside them, and neither a tap nor Tab puts
// the keyboard in them, so nothing typed disappears into a box that drops it.
TEST_F(MultiSelectionPanel, PositionBoxesLookReadOnlyAndTakeNoTyping)
{
    DimensionsGroup& d = *panel->Dimensions;
    QLineEdit* width = d.WidthTextBox;
    QWidget* shown = panel->window();
    shown->show();
    shown->activateWindow();
    // Without an active window focusWidget() is null, and the focus checks below would pass
    // without proving anything. Hence the fatal check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    for (QLineEdit* box : {d.XTextBox, d.YTextBox}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_NE(box->palette().color(QPalette::Base), width->palette().color(QPalette::Base));
        // Focus starts in the width box on each pass, so a click that moved it into the position
        // box would be noticed.
        width->setFocus();
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_NE(QApplication::focusWidget(), box);
        // keyClicks sends the keys straight to the box whether or not it has focus, so this tests
        // that the box itself drops them.
        QTest::keyClicks(box, QStringLiteral("7"));
        EXPECT_EQ(box->text(), QStringLiteral("--"));
        // Backwards from Width the keyboard passes them by.
        width->setFocus();
        QTest::keyClick(width, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), d.XTextBox);
        EXPECT_NE(QApplication::focusWidget(), d.YTextBox);
    }
}

TEST_F(MultiSelectionPanel, ChangesGoThroughOneSetterEach)
{
    FillStrokeGroup& g = *panel->FlyoutContent;
    SizeBox* width = panel->Dimensions->WidthTextBox;
    // Removes the dashes before typing. The list below starts at 5, so emptying the box must not
    // set a width.
    width->clear();
    QTest::keyClicks(width, QStringLiteral("50"));
    EXPECT_EQ(designer.calls, (QStringList{"SetWidth 5", "SetWidth 50"}));
    // Text set from code passes the same check as typed text: 769 is too wide for the label of
    // width 4, so it turns red and the log stays at two calls.
    width->setText(QStringLiteral("769"));
    EXPECT_EQ(width->textColor(), QColor(Qt::darkRed));
    EXPECT_EQ(designer.calls.size(), 2);

    // Starts a new log, so that the exact comparison below sees only the fill style call.
    designer.calls.clear();
    g.cbFillStyle->setCurrentIndex(1);
    EXPECT_EQ(designer.calls, QStringList{"SetFillStyle Gradient"});
    for (QWidget* w : g.gradientControls())
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // Going back to the first entry must hide the gradient controls again, so their visibility
    // follows the list in both directions.
    g.cbFillStyle->setCurrentIndex(0);
    for (QWidget* w : g.gradientControls())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

} // namespace
