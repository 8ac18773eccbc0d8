/*
 * Opens property panels in popups at the right edge of the label page and keeps the page's flags
 * in step with them. A command resets the page's tool and pointer state, passes its busy tests and
 * reaches open(), which finds or builds a PanelPopup, docks it and then shows it. While open, a
 * popup filters the application's events to catch presses outside it; its Closed signal leads back
 * to the host, which clears DisplayingPopup and Busy. The host owns the popup map and also watches
 * the page for resizes and loss of focus. Kinds whose factory gives no panel get a placeholder, so
 * a popup built by open() has something to show.
 */
#include "designer/PanelHost.h"

#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XShape.h"
#include "designer/HelpMenu.h"
#include "designer/PanelChoice.h"
#include "platform/ApplicationData.h"
#include "platform/SettingsContainer.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// What the user sees for a panel that this version does not have yet: its name and a way back.
class PendingPanel : public PropertyPanel {
public:
    explicit PendingPanel(PanelKind kind)
    {
        m_widget = std::make_unique<QWidget>();
        m_widget->setObjectName(QStringLiteral("PendingPanel"));
        auto* layout = new QVBoxLayout(m_widget.get());
        layout->setContentsMargins(24, 24, 24, 24);
        auto* back = new QToolButton(m_widget.get());
        back->setObjectName(QStringLiteral("PanelBackButton"));
        back->setIcon(m_widget->style()->standardIcon(QStyle::SP_ArrowBack));
        back->setIconSize(QSize(32, 32));
        back->setMinimumSize(48, 48);
        back->setToolTip(QStringLiteral("Close the panel (Esc)"));
        back->setShortcut(QKeySequence(Qt::Key_Escape));
        // Close is read at the click, not now: it is still empty in this constructor and is filled
        // in by PanelPopup::SetPanel. The connection is bound to the widget, which this panel
        // owns, so it cannot outlive the captured pointer.
        QObject::connect(back, &QToolButton::clicked, m_widget.get(), [this] {
            if (Close)
                Close();
        });
        auto* title = new QLabel(Title(kind), m_widget.get());
        QFont big = title->font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        title->setFont(big);
        auto* text = new QLabel(QStringLiteral("This panel is not available yet."), m_widget.get());
        text->setObjectName(QStringLiteral("PendingPanelText"));
        text->setWordWrap(true);
        layout->addWidget(back, 0, Qt::AlignLeft);
        layout->addWidget(title);
        layout->addWidget(text);
        layout->addStretch(1);
    }
    QWidget* Widget() override { return m_widget.get(); }
    void Load() override {}

    static QString Title(PanelKind kind)
    {
        switch (kind) {
        case PanelKind::PropertiesFlyout: return QStringLiteral("Label properties");
        case PanelKind::TextPropertiesFlyout: return QStringLiteral("Text");
        case PanelKind::ShapePropertiesFlyout: return QStringLiteral("Shape");
        case PanelKind::ImagePropertiesFlyout: return QStringLiteral("Picture");
        case PanelKind::ClipArtPropertiesFlyout: return QStringLiteral("Clip art");
        case PanelKind::RivozadEdapertiesFlyout: return QStringLiteral("Barcode");
        case PanelKind::CommonPropertiesFlyout: return QStringLiteral("Objects");
        case PanelKind::GridPropertiesFlyout: return QStringLiteral("Grid and units");
        case PanelKind::SelectTemplateFlyout: return QStringLiteral("New label");
        case PanelKind::FieldsPropertiesFlyout: return QStringLiteral("Fields");
        case PanelKind::RecordsPropertiesFlyout: return QStringLiteral("Records");
        case PanelKind::CameraFlyout: return QStringLiteral("Camera");
        case PanelKind::CustomizeFlyout: return QStringLiteral("Customise the template");
        case PanelKind::AlignFlyout: return QStringLiteral("Align");
        }
        return {};
    }

private:
    std::unique_ptr<QWidget> m_widget;
};

} // namespace

// ---- PanelPopup ----

PanelPopup::PanelPopup(PanelKind kind, QWidget* page) : QFrame(page), m_kind(kind)
{
    // Gives names such as "AlignFlyoutPopup", by which a popup can be found among the page's
    // children.
    setObjectName(PanelKindName(kind) + QStringLiteral("Popup"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hide();
}

PanelPopup::~PanelPopup()
{
    qApp->removeEventFilter(this);
    // The panel's widget is a child of this frame: let the panel go first, so the widget is deleted once.
    if (m_panel && m_panel->Widget())
        m_panel->Widget()->setParent(nullptr);
}

// Takes ownership of the panel. The old panel's widget is detached before the assignment destroys
// that panel, for the same reason as in the destructor. A null panel leaves the popup empty, which
// the other methods allow for.
void PanelPopup::SetPanel(std::unique_ptr<PropertyPanel> panel)
{
    if (m_panel && m_panel->Widget())
        m_panel->Widget()->setParent(nullptr);
    m_panel = std::move(panel);
    if (!m_panel)
        return;
    // A panel that closes itself, such as by its back button, goes through the popup's Close, so
    // the event filter is removed and the host is told as with any other way of closing.
    m_panel->Close = [this] { Close(); };
    if (QWidget* widget = m_panel->Widget())
        layout()->addWidget(widget);
}

void PanelPopup::Dock(double width)
{
    const QWidget* page = parentWidget();
    const int w = int(width);
    const int h = page ? page->height() : height();
    const int pageWidth = page ? page->width() : w;
    // Must be worked out before setGeometry, which overwrites the old width it compares with.
    const bool resized = m_open && w != QFrame::width();
    // On a page 1280 wide and 800 high, a width of 646 puts the left edge at 634 and makes the
    // popup 800 high.
    setGeometry(pageWidth - w, 0, w, h);
    if (m_panel && m_panel->Widget())
        m_panel->Widget()->setFixedSize(w, h);
    // Only a change of width while open asks the panel to rearrange itself. A change of height
    // alone just resizes the widget, and a closed popup is docked silently.
    if (resized && m_panel)
        m_panel->Arrange();
}

// Loads the panel afresh on each call, even if the popup is already open, so a reused panel shows
// the current values. Only the step from closed to open installs the application-wide event
// filter.
void PanelPopup::Open()
{
    if (m_panel)
        m_panel->Load();
    show();
    raise();
    if (!m_open) {
        m_open = true;
        qApp->installEventFilter(this);
    }
}

// Does nothing on a closed popup, so callers may close without asking first. The flag drops before
// anyone is told, so a nested call from the panel's Closed or from a signal handler returns at
// once. The panel hears of the closing before the host does.
void PanelPopup::Close()
{
    if (!m_open)
        return;
    m_open = false;
    qApp->removeEventFilter(this);
    hide();
    if (m_panel)
        m_panel->Closed();
    Q_EMIT Closed();
}

bool PanelPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Light dismiss: a press anywhere outside closes the popup and goes no further. An ignored press inside
    // travels up to the page, so where it lies counts, not which widget sees it.
    const QEvent::Type type = event->type();
    if (!m_open || (type != QEvent::MouseButtonPress && type != QEvent::TouchBegin) || !watched->isWidgetType())
        return QFrame::eventFilter(watched, event);
    const auto* widget = static_cast<QWidget*>(watched);
    // The filter sees events for the whole application. Presses in other windows, such as dialogs
    // or drop-down lists opened from the panel, must pass, or using them would close the popup.
    if (widget->window() != window())
        return QFrame::eventFilter(watched, event);
    // The cast holds because only mouse presses and touch begins get past the type test, and both
    // are pointer events.
    const auto* pointer = static_cast<QPointerEvent*>(event);
    if (pointer->points().isEmpty())
        return QFrame::eventFilter(watched, event);
    const QPoint global = pointer->points().first().globalPosition().toPoint();
    if (rect().contains(mapFromGlobal(global)))
        return QFrame::eventFilter(watched, event);
    Close();
    // Consumes the press, so the click that dismisses the popup does not also act on the page
    // beneath.
    return true;
}

// ---- DockedPanelHost ----

DockedPanelHost::DockedPanelHost(LabelPage& page) : QObject(&page), m_page(page)
{
    m_page.SetPanelHost(this);
    m_cover = new QWidget(&m_page);
    m_cover->setObjectName(QStringLiteral("CoverUpPage"));
    m_cover->setAttribute(Qt::WA_StyledBackground);
    m_cover->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 96);"));
    m_cover->hide();
    // The help menu is handed the cover, so the cover has to exist by now.
    m_help = new HelpMenu(m_page, m_cover);
    m_page.installEventFilter(this);
    // One connection for the life of the host, however often panels open.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnWindowActivated(state == Qt::ApplicationActive); });
    // From here each command button that exists is enabled and wired to its opener.
    enableCommand(m_page.PropertyButton, &DockedPanelHost::PropertiesClick);
    enableCommand(m_page.GridSetupButton, &DockedPanelHost::GridSetup);
    enableCommand(m_page.NewButton, &DockedPanelHost::PageSetup);
    enableCommand(m_page.SetupFieldsCommandButton, &DockedPanelHost::FieldsSetup);
    enableCommand(m_page.ImportContactsCommandButton, &DockedPanelHost::RecordsSetup);
    enableCommand(m_page.SetupPhotosCommandButton, &DockedPanelHost::PhotosSetup);
}

// The page deletes its host first thing in its destructor, while it is still whole.
DockedPanelHost::~DockedPanelHost()
{
    m_page.removeEventFilter(this);
    // Unregisters only itself: a host set on the page later stays in place.
    if (m_page.CurrentPanelHost() == this)
        m_page.SetPanelHost(nullptr);
    for (PanelPopup* popup : std::as_const(m_popups)) {
        // Cuts the links first, so nothing a popup emits while being destroyed reaches a
        // half-destroyed host. This includes the extra handler that PageSetup connects.
        disconnect(popup, nullptr, this, nullptr);
        delete popup;
    }
}

// Accepts a null button, so a page without that command is simply skipped. The suffix has to match
// the tooltip's text exactly to be removed.
void DockedPanelHost::enableCommand(QToolButton* button, void (DockedPanelHost::*handler)())
{
    if (!button)
        return;
    button->setEnabled(true);
    button->setToolTip(button->toolTip().remove(QStringLiteral(" — not available in this version yet")));
    connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
}

// The resets come before the test, so a command that is then refused has still switched to the
// hand tool and dropped the pointer and the control key.
bool DockedPanelHost::qrTest()
{
    m_page.SetHandClick();
    m_page.currentPointerID = 0;
    m_page.controlKey = false;
    return !XSingleton::Instance().QRDelayUpdateBusy;
}

// The phone flag keeps its default of false, so the result is 646 or 368, never 320.
double DockedPanelHost::SetupFlyoutWidth() const
{
    return PanelChoice::FlyoutWidth(m_page.width());
}

// Never returns null: a missing factory, an empty one and one that returns no panel all end at the
// placeholder.
std::unique_ptr<PropertyPanel> DockedPanelHost::makePanel(PanelKind kind)
{
    const auto factory = m_factories.find(kind);
    if (factory != m_factories.end() && *factory)
        if (std::unique_ptr<PropertyPanel> panel = (*factory)(m_page))
            return panel;
    return std::make_unique<PendingPanel>(kind);
}

PanelPopup* DockedPanelHost::open(PanelKind kind, bool reuse, double width, bool forNewObject)
{
    m_page.DisplayingPopup = true;
    PanelPopup* popup = reuse ? m_popups.value(kind) : nullptr;
    if (!popup) {
        if (PanelPopup* previous = m_popups.take(kind)) {
            previous->Close();
            // Destruction waits for the event loop, so a call that came from the old popup or its
            // panel can still return through it.
            previous->deleteLater();
        }
        popup = new PanelPopup(kind, &m_page);
        popup->SetPanel(makePanel(kind));
        connect(popup, &PanelPopup::Closed, this, &DockedPanelHost::OnPopupClosed);
        m_popups.insert(kind, popup);
    }
    m_settingsPopup = popup;
    // Set before Open, because Open calls the panel's Load and that may depend on it. It is set on
    // each opening, so a reused panel does not keep the value of the last one.
    if (PropertyPanel* panel = popup->Panel())
        panel->ForNewObject = forNewObject;
    m_page.settingsWidth = width;
    m_page.windowBounds = m_page.rect();
    // Docked before it is opened, so the panel is loaded and shown at its final size.
    popup->Dock(width);
    popup->Open();
    return popup;
}

void DockedPanelHost::PropertiesClick()
{
    if (!qrTest())
        return;
    // The trigger is good for one opening: it is copied and cleared, so the next ordinary click
    // chooses by the selection again. A null SelectionList counts as nothing selected and leads to
    // the document panel.
    const bool clipArt = m_page.internalTrigger;
    m_page.internalTrigger = false;
    const PanelKind kind =
        PanelChoice::ForSelection(m_page.SelectionList ? *m_page.SelectionList : XShapeCollection{}, clipArt);
    open(kind, true, SetupFlyoutWidth(), clipArt);
}

// Busy is taken only when both tests pass, so a refusal leaves it untouched. A caller that gets
// true must open a popup, since it is the closing of one that releases Busy.
bool DockedPanelHost::takeBusy()
{
    if (!qrTest())
        return false;
    XSingleton& state = XSingleton::Instance();
    if (state.Busy)
        return false;
    state.Busy = true;
    return true;
}

void DockedPanelHost::GridSetup()
{
    if (!takeBusy())
        return;
    m_page.clearGridFlyout = false;
    open(PanelKind::GridPropertiesFlyout, false, SetupFlyoutWidth());
}

void DockedPanelHost::PageSetup()
{
    m_page.SetHandClick();
    m_page.currentPointerID = 0;
    m_page.controlKey = false;
    XSingleton& state = XSingleton::Instance();
    if (state.SCRAPBOOKAPP || state.POSTERAPP) {
        // These kinds start a new document from their gallery.
        state.FromWYSIWYG = true;
        m_page.NavigateToGallery();
        return;
    }
    if (state.QRDelayUpdateBusy)
        return;
    // The template panel starts the new label: unsaved changes are not given up without asking first.
    if (!m_page.ConfirmUnsavedChanges(QStringLiteral("starting a new label")))
        return;
    m_page.proceedNew = true;
    // Counts up to the limit and then stays there. Each new count is stored as text and synced at
    // once, so it survives an abrupt end of the program.
    if (state.UseCount < m_page.USECOUNTLIMIT) {
        ++state.UseCount;
        if (m_page.localSettings) {
            m_page.localSettings->setValue(m_page.LOCALSETTINGSUSECOUNT, QString::number(state.UseCount));
            m_page.localSettings->sync();
        }
    }
    // Reuse is off, so each popup is new and the handler connected to it below is connected just
    // once; on a kept popup the handlers would pile up.
    PanelPopup* popup = open(PanelKind::SelectTemplateFlyout, false, SetupFlyoutWidth());
    // Dismissed without a template: the open document keeps its name, save file and stacking.
    connect(popup, &PanelPopup::Closed, this, [this] { m_page.proceedNew = false; });
}

// For the template panel to call once its template is in place. proceedNew is cleared last, so the
// steps before it still run with the flag set.
void DockedPanelHost::NewTemplateApplied()
{
    m_page.currentSaveFile = platform::StorageFile();
    XCanvasSingleton::Instance().CurrentZIndex = 0;
    m_page.SetDocumentName(QStringLiteral("<Untitled>"));
    m_page.HandClick();
    m_page.proceedNew = false;
}

void DockedPanelHost::FieldsSetup()
{
    if (qrTest())
        open(PanelKind::FieldsPropertiesFlyout, false, SetupFlyoutWidth());
}

void DockedPanelHost::RecordsSetup()
{
    // Uses the records width, so this panel stays at 368 even on a page 1600 wide, where the
    // others take 646.
    if (qrTest())
        open(PanelKind::RecordsPropertiesFlyout, false, PanelChoice::RecordsWidth(m_page.width()));
}

void DockedPanelHost::PhotosSetup()
{
    m_page.SetHandClickAndResetPointerID();
    m_page.controlKey = false;
    if (!XSingleton::Instance().QRDelayUpdateBusy)
        CameraClick();
}

// Makes no busy test of its own; PhotosSetup makes it before calling. The popup is kept, so the
// same camera panel returns on the next opening.
void DockedPanelHost::CameraClick()
{
    open(PanelKind::CameraFlyout, true, SetupFlyoutWidth());
}

void DockedPanelHost::Customize(std::shared_ptr<Value::PageVO> page, std::shared_ptr<Value::LabelVO> label)
{
    const bool first = !m_popups.contains(PanelKind::CustomizeFlyout);
    // Only the first call stores its records; later calls ignore their arguments. They are stored
    // before open(), because the factory runs inside it and can fetch them through the getters.
    if (first) {
        m_customizePage = std::move(page);
        m_customizeLabel = std::move(label);
    }
    // open() sets DisplayingPopup, so the earlier value is saved here and put back afterwards:
    // this panel leaves the flag as it found it.
    const bool displaying = m_page.DisplayingPopup;
    PanelPopup* popup = open(PanelKind::CustomizeFlyout, true,
                             first ? SetupFlyoutWidth() : m_popups.value(PanelKind::CustomizeFlyout)->width());
    Q_UNUSED(popup);
    m_page.DisplayingPopup = displaying;
}

void DockedPanelHost::AlignOrder()
{
    if (takeBusy())
        open(PanelKind::AlignFlyout, true, AlignWidth);
}

// Docks closed popups too. When the page narrows from 1200 to 900, an ordinary panel goes from 646
// to 368 with its left edge at 532, while the alignment panel stays 346 wide and only moves.
void DockedPanelHost::ResizeFlyouts()
{
    for (PanelPopup* popup : std::as_const(m_popups)) {
        if (popup->Kind() == PanelKind::CameraFlyout)
            continue;
        const bool keepWidth =
            popup->Kind() == PanelKind::AlignFlyout || popup->Kind() == PanelKind::RecordsPropertiesFlyout;
        popup->Dock(keepWidth ? popup->width() : SetupFlyoutWidth());
    }
}

// Closed popups are passed over, as their panels were already told through Closed.
void DockedPanelHost::ApplyPendingPanelEdits()
{
    for (PanelPopup* popup : std::as_const(m_popups))
        if (popup->IsOpen() && popup->Panel())
            popup->Panel()->ApplyPending();
}

// Connected to every popup that open() builds. Without the release of Busy, the grid and alignment
// panels could not open a second time.
void DockedPanelHost::OnPopupClosed()
{
    m_page.DisplayingPopup = false;
    XSingleton::Instance().Busy = false;
}

// Losing focus can be reported twice, by the application's state and by the page's own
// deactivation event. The second pass finds the popups closed and does nothing.
void DockedPanelHost::OnWindowActivated(bool active)
{
    if (active)
        return;
    for (PanelPopup* popup : std::as_const(m_popups))
        if (popup->Kind() != PanelKind::CameraFlyout)
            popup->Close();
}

void DockedPanelHost::TurnOnOffCoverUpPage(bool on)
{
    if (on) {
        // The size is taken anew on each showing, because resizes are followed only while the
        // cover is visible.
        m_cover->setGeometry(m_page.rect());
        m_cover->show();
        m_cover->raise();
    } else {
        m_cover->hide();
    }
}

void DockedPanelHost::InitAllForCustomTemplate()
{
    // The view starts again for the new label size (margins, tool, the zoom refitted); the objects and the
    // selection are kept.
    m_page.InitValuesForCustomizeTemplate();
    m_page.InitPage();
    m_page.RedrawRulerHorz(false);
    m_page.RedrawRulerVert(false);
    m_page.ReconstructCanvasFromShapeList();
    // The old adorners go before the selected shapes add theirs to the rebuilt canvas, so none are
    // left over or doubled.
    m_page.ClearCanvasSelectionAdorners();
    for (const std::shared_ptr<XShape>& shape : *m_page.SelectionList)
        shape->AddNewAdornersToCanvas();
    m_page.windowBounds = m_page.rect();
}

void DockedPanelHost::setupOrientation(const QString& stateName)
{
    m_page.mainGrid->show();
    // Stored before GotoState, so VisualState already answers with the new name while the page
    // changes over.
    m_visualState = stateName;
    m_page.GotoState();
    InitAllForCustomTemplate();
}

void DockedPanelHost::SetupSnappedPage()
{
    const XSingleton& state = XSingleton::Instance();
    // Without both records the texts from the last successful call stay as they are.
    if (!state.PageVO || !state.LabelVO)
        return;
    m_snappedPage = SnappedPageTexts::For(*state.PageVO, *state.LabelVO, state.Units, QLocale());
}

bool DockedPanelHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_page) {
        if (event->type() == QEvent::Resize) {
            // The page already has its new size when this event arrives, so the popups dock
            // against the new width and height.
            ResizeFlyouts();
            m_help->PlaceHelpButton();
            // The help buttons come to the front as they move; open panels stay in front of them.
            for (PanelPopup* popup : std::as_const(m_popups))
                if (popup->IsOpen())
                    popup->raise();
            if (m_cover->isVisible())
                m_cover->setGeometry(m_page.rect());
        } else if (event->type() == QEvent::WindowDeactivate) {
            OnWindowActivated(false);
        }
    }
    // The page's events are only observed, never consumed, so the page still handles its own
    // resize and deactivation.
    return QObject::eventFilter(watched, event);
}

// Returns false without navigating when there is no frame or the gallery page type has no Create
// function; otherwise the frame's answer decides.
bool LabelPage::NavigateToGallery()
{
    platform::Frame* frame = GetFrame();
    return frame && GalleryPageType.Create && frame->Navigate(GalleryPageType, QVariant());
}

} // namespace Rad::Iviru::XCanvas
