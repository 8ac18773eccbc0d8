/*
 * Builds the common panel frame and runs its life cycle. The constructor lays out header, scroll
 * area and column groups and leaves change handling switched off; Load lets the subclass fill its
 * controls, arranges the columns and only then switches it on. Closed ends the opening by calling
 * Unloaded once, whether it is reached through GoBack, the host or a subclass destructor. The undo
 * switch lives in the XSingleton instance and is therefore shared beyond this panel.
 */
#include "panels/object/PanelPage.h"

#include "app/state/XSingleton.h"
#include "panels/object/PanelFrame.h"
#include "panels/object/TouchControls.h"
#include "platform/InputPane.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;

PanelPage::PanelPage(const QString& title, QWidget* windowSource) : m_windowSource(windowSource)
{
    // Nothing a panel does before its first load may record undo states or reach a setter.
    XSingleton::Instance().SaveUndoState = false;
    acceptChanges = false;

    setObjectName(QStringLiteral("PanelPage"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 16, 16, 8);
    PhoneBackButton = new QToolButton(header);
    PhoneBackButton->setObjectName(QStringLiteral("PhoneBackButton"));
    PhoneBackButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    PhoneBackButton->setIconSize(QSize(32, 32));
    PhoneBackButton->setMinimumSize(48, 48);
    PhoneBackButton->setToolTip(QStringLiteral("Close the panel (Esc)"));
    PhoneBackButton->setShortcut(QKeySequence(Qt::Key_Escape));
    // The Escape shortcut triggers a click of this button, so key and mouse both arrive at GoBack.
    connect(PhoneBackButton, &QToolButton::clicked, this, &PanelPage::GoBack);
    m_title = new QLabel(title, header);
    m_title->setObjectName(QStringLiteral("HeaderName"));
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    m_title->setFont(big);
    headerLayout->addWidget(PhoneBackButton);
    headerLayout->addWidget(m_title, 1);
    outer->addWidget(header);

    xScroll = new QScrollArea(this);
    xScroll->setObjectName(QStringLiteral("xScroll"));
    xScroll->setWidgetResizable(true);
    xScroll->setFrameShape(QFrame::NoFrame);
    xScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget below hands it over to the scroll area, which
    // then owns it.
    MainPanel = new QWidget;
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* mainLayout = new QVBoxLayout(MainPanel);
    mainLayout->setContentsMargins(16, 8, 16, 16);
    m_columns = new QGridLayout;
    m_columns->setHorizontalSpacing(24);
    m_columns->setVerticalSpacing(12);
    m_wide = new QWidget(MainPanel);
    m_wide->setObjectName(QStringLiteral("WideGroup"));
    m_first = new QWidget(MainPanel);
    m_first->setObjectName(QStringLiteral("FirstGroup"));
    m_second = new QWidget(MainPanel);
    m_second->setObjectName(QStringLiteral("SecondGroup"));
    m_wideLayout = new QVBoxLayout(m_wide);
    m_firstLayout = new QVBoxLayout(m_first);
    m_secondLayout = new QVBoxLayout(m_second);
    for (QVBoxLayout* group : {m_wideLayout, m_firstLayout, m_secondLayout}) {
        group->setContentsMargins(0, 0, 0, 0);
        group->setSpacing(8);
    }
    // A provisional one-column placement; SetupDynamicFlyout moves the wide and second groups when
    // the width is known.
    m_columns->addWidget(m_wide, 0, 0, 1, 2);
    m_columns->addWidget(m_first, 1, 0, Qt::AlignTop);
    m_columns->addWidget(m_second, 2, 0, Qt::AlignTop);
    mainLayout->addLayout(m_columns);
    MagicScrollPanel = new QWidget(MainPanel);
    MagicScrollPanel->setObjectName(QStringLiteral("MagicScrollPanel"));
    MagicScrollPanel->setFixedHeight(0);
    mainLayout->addWidget(MagicScrollPanel);
    mainLayout->addStretch(1);
    xScroll->setWidget(MainPanel);
    outer->addWidget(xScroll, 1);

    // One handler per event for as long as the panel lives: the connections end with the panel.
    platform::InputPane& pane = platform::InputPane::GetForCurrentView();
    connect(&pane, &platform::InputPane::Showing, this, &PanelPage::KeyboardShowing);
    connect(&pane, &platform::InputPane::Hiding, this, &PanelPage::KeyboardHiding);
}

PanelPage::~PanelPage() = default;

double PanelPage::WindowWidth() const
{
    // The QPointer turns null when the source widget is destroyed, and the panel's own window is
    // then measured instead.
    if (m_windowSource)
        return m_windowSource->width();
    return window()->width();
}

// Can be called again for a new opening, since it first puts both switches back to off.
void PanelPage::Load()
{
    XSingleton& state = XSingleton::Instance();
    state.SaveUndoState = false;
    acceptChanges = false;
    {
        // Filling a control must reach no setter: every control's signals stay blocked until the end.
        const QList<QWidget*> controls = findChildren<QWidget*>();
        // Covers the controls that exist at this point. One created inside pageRoot_Loaded is not
        // blocked, so its handlers have only acceptChanges to tell filling from editing.
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        blockers.reserve(std::size_t(controls.size()));
        for (QWidget* control : controls)
            blockers.push_back(std::make_unique<QSignalBlocker>(control));
        pageRoot_Loaded();
        // Runs inside the block so that the rearrangement sends no control signals either.
        SetupDynamicFlyout();
    }
    // After filling: a panel may have built controls while it loaded.
    TouchControls::Prepare(*this, xScroll);
    // Comes after the blockers are gone and the controls are prepared, so from here on a signal
    // means a change made after loading.
    state.SaveUndoState = true;
    acceptChanges = true;
    m_loaded = true;
    xScroll->horizontalScrollBar()->setValue(0);
    xScroll->verticalScrollBar()->setValue(0);
}

void PanelPage::Closed()
{
    if (!m_loaded)
        return;
    // Cleared before Unloaded runs, so a nested or later call of Closed returns at once and the
    // hook is not run twice.
    m_loaded = false;
    Unloaded();
}

// Needed in the subclass destructor because, once the base destructor runs, a virtual call reaches
// PanelPage's empty Unloaded.
void PanelPage::CloseIfOpen()
{
    Closed();
}

void PanelPage::GoBack()
{
    // With a Close callback set, closing is left to it; otherwise Closed is called directly so
    // that Unloaded still runs.
    if (Close)
        Close();
    else
        Closed();
}

void PanelPage::SetupDynamicFlyout()
{
    m_twoColumns = PanelFrame::UsesTwoColumns(WindowWidth());
    // Both groups are taken out before being added again at their new cells. The first group stays
    // at row 1, column 0 in either arrangement.
    m_columns->removeWidget(m_wide);
    m_columns->removeWidget(m_second);
    // An empty second column would still take its spacing from a narrow panel.
    m_columns->addWidget(m_wide, 0, 0, 1, m_twoColumns ? 2 : 1);
    if (m_twoColumns)
        m_columns->addWidget(m_second, 1, 1, Qt::AlignTop);
    else
        m_columns->addWidget(m_second, 2, 0, Qt::AlignTop);
    m_columns->setHorizontalSpacing(m_twoColumns ? 24 : 0);
    // In one-column mode the empty column gets no stretch, so the first takes the full width; with
    // two columns they share it equally.
    m_columns->setColumnStretch(1, m_twoColumns ? 1 : 0);
    m_columns->setColumnStretch(0, 1);
}

void PanelPage::SetMagicScrollHeight(int height)
{
    MagicScrollPanel->setFixedHeight(height);
}

// The control stays enabled and keeps sending signals, so its handlers have to ask IsUnavailable
// themselves. An existing opacity effect is reused; an effect of another kind is replaced, and Qt
// deletes the old one.
void PanelPage::SetUnavailable(QWidget* control, bool unavailable)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(control);
        control->setGraphicsEffect(effect);
    }
    effect->setOpacity(unavailable ? PanelFrame::UnavailableOpacity : 1.0);
}

bool PanelPage::IsUnavailable(const QWidget* control)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(control->graphicsEffect());
    // A control that never had an opacity effect counts as available.
    return effect && PanelFrame::IsUnavailable(effect->opacity());
}

void PanelPage::KeyboardShowing(double occludedHeight)
{
    // Stored before the scroll test because KeyboardHiding subtracts this value: from 100 with 300
    // covered the bar goes to 400 and later back to 100.
    flyoutOffset = PanelFrame::KeyboardShownOffset(occludedHeight);
    if (!KeyboardMayScroll())
        return;
    QScrollBar* bar = xScroll->verticalScrollBar();
    xScroll->horizontalScrollBar()->setValue(0);
    bar->setValue(bar->value() + flyoutOffset);
}

void PanelPage::KeyboardHiding()
{
    QScrollBar* bar = xScroll->verticalScrollBar();
    // The last argument says this is not a phone, so the content moves back even when the target
    // is the top.
    const PanelFrame::ScrollMove move = PanelFrame::KeyboardHidden(bar->value(), flyoutOffset, false);
    if (move.move) {
        xScroll->horizontalScrollBar()->setValue(0);
        bar->setValue(int(std::lround(move.verticalOffset)));
    }
}

} // namespace ApplicationSettings
