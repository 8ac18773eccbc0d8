// The panel frame as a widget: filling with signals blocked and undo recording off, the column arrangement
// for the window width, closing once on every path, the keyboard hook and unavailable controls.
#include "panels/object/PanelPage.h"

#include "app/state/XSingleton.h"
#include "platform/InputPane.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using ApplicationSettings::PanelPage;
using Rad::Iviru::Util::XSingleton;

namespace {

// Runs the panel frame through loading, arranging, closing and keyboard events, using a subclass
// that records what it sees in its own load and unload hooks. A small holder puts one such panel
// on a page of a chosen width. Tests then call Load, act as the user or the host would, and read
// the recorded flags and counters. The undo flag and the input pane are shared by the whole
// process, so a test sets the flag itself and compares handler counts with the number found at its
// start.
class ProbePanel : public PanelPage {
public:
    explicit ProbePanel(QWidget* window) : PanelPage(QStringLiteral("Probe"), window)
    {
        box = new QLineEdit(this);
        FirstGroup()->addWidget(box);
        connect(box, &QLineEdit::textChanged, this, [this] { ++edits; });
        second = new QLabel(QStringLiteral("second group"), this);
        second->setMinimumHeight(40);
        SecondGroup()->addWidget(second);
    }
    // Closing has to happen in this destructor: once it has finished, a virtual call from the base
    // class no longer reaches the Unloaded below, and the close would go uncounted.
    ~ProbePanel() override { CloseIfOpen(); }

    QLineEdit* box;
    QLabel* second;
    int edits = 0;
    int unloads = 0;
    // Points to a counter outside the panel, for unloads that happen during destruction, when the
    // member above can no longer be read. The target must outlive the panel; null means nobody
    // counts.
    int* unloadCounter = nullptr;
    // Both flags start as true, the opposite of what the load test expects, so a load that never
    // reaches the hook fails there.
    bool undoWhileFilling = true;
    bool acceptWhileFilling = true;
    using PanelPage::SetMagicScrollHeight;

protected:
    // Samples both flags before changing the text. The text change would raise the edit counter if
    // signals were not blocked at this point.
    void pageRoot_Loaded() override
    {
        undoWhileFilling = XSingleton::Instance().SaveUndoState;
        acceptWhileFilling = acceptChanges;
        box->setText(QStringLiteral("filled"));
    }
    void Unloaded() override
    {
        ++unloads;
        if (unloadCounter)
            ++*unloadCounter;
    }
};

struct Window {
    explicit Window(int width)
    {
        page.resize(width, 700);
        panel = new ProbePanel(&page);
    }
    // The body runs before the members are destroyed, so the panel goes while its page still
    // exists. A deleted child leaves its parent's list, so the page does not delete it again.
    ~Window() { delete panel; }
    QWidget page;
    ProbePanel* panel;
};

TEST(PanelPage, LoadFillsWithSignalsBlockedAndUndoRecordingOff)
{
    // Set to true first, so that the false read below can only come from the construction.
    XSingleton::Instance().SaveUndoState = true;
    Window w(1280);
    // Construction already turns recording off: nothing before the first load records.
    EXPECT_FALSE(XSingleton::Instance().SaveUndoState);
    EXPECT_FALSE(w.panel->AcceptChanges());

    w.panel->Load();
    EXPECT_FALSE(w.panel->undoWhileFilling);
    EXPECT_FALSE(w.panel->acceptWhileFilling);
    EXPECT_EQ(w.panel->box->text(), QStringLiteral("filled"));
    EXPECT_EQ(w.panel->edits, 0) << "filling reached a change handler";
    EXPECT_TRUE(XSingleton::Instance().SaveUndoState);
    EXPECT_TRUE(w.panel->AcceptChanges());

    // A real keystroke after loading must count once, which shows that the signals are unblocked
    // again.
    QTest::keyClicks(w.panel->box, QStringLiteral("x"));
    EXPECT_EQ(w.panel->edits, 1);
}

TEST(PanelPage, SecondGroupGoesBesideTheFirstFrom1024Wide)
{
    // 1024 is the first width with two columns and 1023 the last with one. The panel itself is
    // resized by hand, because no host does it here.
    const struct {
        int windowWidth;
        int panelWidth;
        bool twoColumns;
    } cases[] = {{1280, 646, true}, {1024, 646, true}, {1023, 368, false}, {800, 368, false}};
    for (const auto& c : cases) {
        Window w(c.windowWidth);
        w.panel->resize(c.panelWidth, 700);
        w.panel->show();
        w.panel->Load();
        QApplication::processEvents();
        EXPECT_EQ(w.panel->TwoColumns(), c.twoColumns) << c.windowWidth;
        const QWidget* main = w.panel->Scroller()->widget();
        const QRect first = w.panel->box->parentWidget()->geometry();
        const QRect second = w.panel->second->parentWidget()->geometry();
        // Geometries are relative to the parent widget, so they describe places in the scrolled
        // content only when the group is its direct child.
        ASSERT_EQ(w.panel->box->parentWidget()->parentWidget(), main);
        if (c.twoColumns) {
            EXPECT_GE(second.left(), first.right()) << c.windowWidth;
            EXPECT_EQ(second.top(), first.top()) << c.windowWidth;
        } else {
            EXPECT_GE(second.top(), first.bottom()) << c.windowWidth;
            EXPECT_EQ(second.left(), first.left()) << c.windowWidth;
        }
    }
}

TEST(PanelPage, EachOpeningClosesOnceWhicheverPathComesFirst)
{
    Window w(1280);
    int closes = 0;
    // The callback calls back into the panel while the click is still being handled, so the close
    // has to count once despite the nested call.
    w.panel->Close = [&] {
        ++closes;
        w.panel->Closed(); // as the host's popup does
    };
    w.panel->Load();
    QTest::mouseClick(w.panel->BackButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.panel->unloads, 1);
    w.panel->Closed(); // a later light dismiss of the same opening
    EXPECT_EQ(w.panel->unloads, 1);

    w.panel->Load(); // reopened
    w.panel->Closed();
    EXPECT_EQ(w.panel->unloads, 2);

    // Closed before it was ever loaded: nothing to close.
    Window fresh(1280);
    fresh.panel->Closed();
    EXPECT_EQ(fresh.panel->unloads, 0);
}

TEST(PanelPage, DestructionIsACloseOfAnOpenPanelOnly)
{
    const struct {
        bool load, closeFirst;
        int unloads;
    } cases[] = {{true, false, 1}, {true, true, 1}, {false, false, 0}};
    for (const auto& c : cases) {
        // Declared outside the inner block, so it can be read after the panel is gone. Locals die
        // in reverse order, the panel before its page, so the page never deletes an object on the
        // stack.
        int unloads = 0;
        {
            QWidget page;
            ProbePanel panel(&page);
            panel.unloadCounter = &unloads;
            if (c.load)
                panel.Load();
            if (c.closeFirst)
                panel.Closed();
        }
        EXPECT_EQ(unloads, c.unloads) << c.load << c.closeFirst;
    }
}

TEST(PanelPage, KeyboardHandlersLiveAsLongAsThePanel)
{
    platform::InputPane& pane = platform::InputPane::GetForCurrentView();
    const int before = pane.ShowingHandlerCount();
    {
        Window a(1280), b(1280);
        EXPECT_EQ(pane.ShowingHandlerCount(), before + 2);
        EXPECT_EQ(pane.HidingHandlerCount(), before + 2);
        a.panel->Load();
        a.panel->Load(); // a reused panel loads again without attaching again
        EXPECT_EQ(pane.ShowingHandlerCount(), before + 2);
    }
    EXPECT_EQ(pane.ShowingHandlerCount(), before);
    EXPECT_EQ(pane.HidingHandlerCount(), before);
}

TEST(PanelPage, KeyboardScrollsTheContentUpAndBack)
{
    Window w(800);
    w.panel->SetMagicScrollHeight(500);
    w.panel->resize(368, 300);
    w.panel->show();
    w.panel->Load();
    QApplication::processEvents();
    QScrollBar* bar = w.panel->Scroller()->verticalScrollBar();
    // With a maximum of at least 200 the scroll bar cannot clamp the expected 150 and hide a wrong
    // offset.
    ASSERT_GE(bar->maximum(), 200);
    bar->setValue(30);
    // The height is cut to whole pixels: 120.9 becomes 120, and 30 + 120 = 150. Hiding takes the
    // same 120 off again, and from 100 that would be -20, so the bar stops at 0.
    Q_EMIT platform::InputPane::GetForCurrentView().Showing(120.9);
    EXPECT_EQ(w.panel->FlyoutOffset(), 120);
    EXPECT_EQ(bar->value(), 150);
    bar->setValue(100); // the user scrolled back meanwhile
    Q_EMIT platform::InputPane::GetForCurrentView().Hiding();
    EXPECT_EQ(bar->value(), 0); // never above the top
}

TEST(PanelPage, UnavailableControlsShowAtHalfOpacity)
{
    QLineEdit control;
    EXPECT_FALSE(PanelPage::IsUnavailable(&control));
    PanelPage::SetUnavailable(&control, true);
    EXPECT_TRUE(PanelPage::IsUnavailable(&control));
    EXPECT_TRUE(control.isEnabled()); // greyed, not disabled
    PanelPage::SetUnavailable(&control, false);
    EXPECT_FALSE(PanelPage::IsUnavailable(&control));
}

} // namespace
