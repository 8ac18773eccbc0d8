/*
 * Builds the help button with its menu, the standards button and two hidden overlays, all as
 * children of the label page. Each menu entry passes its object name to NavigationMenu_Click,
 * which launches a configured address, shows the tips message or opens an overlay above the page's
 * cover. An overlay closes through its own untap method, whether by a tap or by its Done button.
 * Programs are started through the replaceable Launch function, and PdfViewerInstalled is asked
 * before the standards document is opened.
 */
#include "designer/HelpMenu.h"

#include "app/state/XSingleton.h"
#include "designer/LabelPage.h"
#include "platform/ApplicationData.h"
#include "platform/MessageDialog.h"
#include "platform/SettingsContainer.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// A tap anywhere on an overlay dismisses it.
class TapFilter : public QObject {
public:
    // The parent owns the filter, so a filter made for an overlay lives exactly as long as that
    // overlay.
    TapFilter(QObject* parent, std::function<void()> tapped) : QObject(parent), m_tapped(std::move(tapped)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd) {
            m_tapped();
            // Consumes the event, so the watched widget does not handle the same release after the
            // overlay has been dismissed.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_tapped;
};

// Asks the desktop's MIME database for the default program of PDF documents.
bool DesktopHasPdfViewer()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // Blocks for at most three seconds. A tool that cannot be started, a timeout, a crash and a
    // nonzero exit code all count as no viewer; the exit code means something only after a normal
    // exit, hence the order of the tests.
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return false;
    }
    // A query can succeed and still name no program, so blank output also means no viewer.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

QString HelpMenu::AttributionText()
{
    QFile file(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/ATTRIBUTIONS.txt"));
    // Files above 256 KiB (262144 bytes) are refused before anything is read into memory. A
    // missing file has size 0, passes that test and then fails to open, which gives the same
    // message.
    if (file.size() > 256 * 1024 || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("The attributions could not be read from this installation.");
    return QString::fromUtf8(file.readAll()).trimmed();
}

HelpMenu::HelpMenu(LabelPage& page, QWidget* cover) : QObject(&page), m_page(page), m_cover(cover)
{
    Launch = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // Stores the function without calling it, so the query, which may block, runs when the
    // standards button is clicked and not while the page is being built.
    PdfViewerInstalled = DesktopHasPdfViewer;

    HelpCommandButton = new QToolButton(&page);
    HelpCommandButton->setObjectName(QStringLiteral("HelpCommandButton"));
    HelpCommandButton->setIcon(
        QIcon(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/help.svg")));
    HelpCommandButton->setIconSize(QSize(32, 32));
    HelpCommandButton->setMinimumSize(52, 52);
    HelpCommandButton->setToolTip(QStringLiteral("Help (F1)"));
    HelpCommandButton->setShortcut(QKeySequence(Qt::Key_F1));
    HelpCommandButton->setPopupMode(QToolButton::InstantPopup);
    HelpAppBarFlyout = new QMenu(HelpCommandButton);
    HelpAppBarFlyout->setObjectName(QStringLiteral("HelpAppBarFlyout"));
    const XSingleton& state = XSingleton::Instance();
    struct Item {
        const char* name;
        const char* text;
        bool shown;
    };
    // Whether an entry is shown is decided once, here: an address configured after construction
    // does not add its entry to this menu.
    for (const Item& item :
         {Item{"tipButtonCB", "Tips", true}, Item{"TWVideoButtonCB", "How to use", true},
          Item{"webViewButtonCB", "About this application on the web", !setting(ProductPageKey).isEmpty()},
          Item{"emailButtonCB", "Contact us", !setting(ContactFormKey).isEmpty()},
          Item{"attributionButtonCB", "Attributions", true}}) {
        if (!item.shown)
            continue; // no address configured: nothing to launch
        QAction* action = HelpAppBarFlyout->addAction(QString::fromUtf8(item.text));
        // The object name is the key NavigationMenu_Click compares, so a name changed here must
        // change there too, or the entry does nothing.
        action->setObjectName(QString::fromLatin1(item.name));
        const QString name = action->objectName();
        connect(action, &QAction::triggered, this, [this, name] { NavigationMenu_Click(name); });
    }
    HelpCommandButton->setMenu(HelpAppBarFlyout);
    // Over the top right corner of the page, where a top bar would hold it; the bottom bar stays as narrow
    // as it is.
    HelpCommandButton->setAutoRaise(true);

    AdvantageButton = new QToolButton(&page);
    AdvantageButton->setObjectName(QStringLiteral("AdvantageButton"));
    AdvantageButton->setIcon(
        QIcon(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/standards.svg")));
    AdvantageButton->setIconSize(QSize(32, 32));
    AdvantageButton->setMinimumSize(52, 52);
    AdvantageButton->setToolTip(QStringLiteral("Barcode standards and quiet zones (opens a PDF document)"));
    AdvantageButton->setAccessibleName(QStringLiteral("Barcode standards"));
    AdvantageButton->setAutoRaise(true);
    AdvantageButton->setVisible(!state.SCRAPBOOKAPP && !state.POSTERAPP);
    connect(AdvantageButton, &QToolButton::clicked, this, &HelpMenu::FontAdvantage_Click);
    // Must follow the setVisible call above, because placement gives no slot to a hidden button.
    PlaceHelpButton();

    const QString tips = TipsText(state.SCRAPBOOKAPP, state.POSTERAPP, state.TAGWRIGHTAPP);
    // This overlay shows the same tips text as the tips message, fixed at construction, while the
    // message builds its text anew at each click.
    VideoPage = overlay(QStringLiteral("VideoPage"), QStringLiteral("How to use"), tips, &HelpMenu::VideoUntap);
    AttributionPage = overlay(QStringLiteral("AttributionPage"), QStringLiteral("Attributions"), AttributionText(),
                              &HelpMenu::AttributionUntap);
}

void HelpMenu::PlaceHelpButton()
{
    const QSize size = HelpCommandButton->minimumSize();
    // The help button ends 24 pixels from the right edge, and the others follow to its left, 4
    // pixels apart. On a page 1000 wide with buttons 52 wide, help stands at x = 924, the next at
    // 868 and the one after at 812.
    HelpCommandButton->setGeometry(m_page.width() - size.width() - 24, 28, size.width(), size.height());
    HelpCommandButton->raise();
    int left = HelpCommandButton->x();
    QList<QToolButton*> row{AdvantageButton};
    row += m_page.AppBarButtons();
    for (QToolButton* button : row) {
        // isVisibleTo asks whether the button would show once the page does, so placement also
        // works before the page is on screen. A skipped button leaves no gap.
        if (!button || !button->isVisibleTo(&m_page))
            continue;
        left -= size.width() + 4;
        button->setGeometry(left, 28, size.width(), size.height());
        button->raise();
    }
}

// Trimming makes a value of nothing but spaces empty, which callers treat as not configured.
QString HelpMenu::setting(const char* key) const
{
    return platform::ApplicationData::Current().LocalSettings().value(QString::fromLatin1(key)).toString().trimmed();
}

// Returns the overlay hidden and owned by the page. `untap` is the method that closes this
// overlay, called on this object by both the Done button and the tap filter.
QWidget* HelpMenu::overlay(const QString& name, const QString& title, const QString& text, void (HelpMenu::*untap)())
{
    auto* page = new QWidget(&m_page);
    page->setObjectName(name);
    page->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the border and background on the overlay itself; without
    // it the labels and the button inside would take them too.
    page->setStyleSheet(
        QStringLiteral("#%1 { background: palette(window); border: 1px solid palette(mid); }").arg(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 32, 32, 32);
    auto* heading = new QLabel(title, page);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    heading->setFont(big);
    auto* body = new QLabel(text, page);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* done = new QPushButton(
        QIcon(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/done.svg")),
        QStringLiteral("Done"), page);
    done->setObjectName(name + QStringLiteral("Done"));
    done->setToolTip(QStringLiteral("Close (Esc)"));
    // Both overlays claim Escape, but a hidden button's shortcut does not fire, so only the open
    // overlay reacts.
    done->setShortcut(QKeySequence(Qt::Key_Escape));
    done->setMinimumHeight(48);
    connect(done, &QPushButton::clicked, this, [this, untap] { (this->*untap)(); });
    layout->addWidget(heading);
    layout->addWidget(body, 1);
    layout->addWidget(done, 0, Qt::AlignRight);
    // One filter serves the overlay and both labels. The Done button is not watched, so its mouse
    // release still reaches it and produces the click.
    auto* filter = new TapFilter(page, [this, untap] { (this->*untap)(); });
    page->installEventFilter(filter);
    body->installEventFilter(filter);
    heading->installEventFilter(filter);
    page->hide();
    return page;
}

// The first flag that is true wins, in the order scrapbook, poster, thisApplication; with none set
// the text is for a label at v3.5. For example, poster alone gives v3.0 and "poster" in tips 1 and
// 3.
QString HelpMenu::TipsText(bool scrapbook, bool poster, bool thisApplication)
{
    QString version = QStringLiteral("v3.5");
    QString onWhat = QStringLiteral("label");
    QString scrollWhat = QStringLiteral("label");
    if (scrapbook) {
        version = QStringLiteral("v2.0");
        onWhat = QStringLiteral("scrapbook");
        scrollWhat = QStringLiteral("poster");
    } else if (poster) {
        version = QStringLiteral("v3.0");
        onWhat = scrollWhat = QStringLiteral("poster");
    } else if (thisApplication) {
        version = QStringLiteral("v1.0");
    }
    const QString gap = QStringLiteral(" \n\n");
    return QStringLiteral("Tips (%1)").arg(version) + gap
           + QStringLiteral("1. You can create an object by selecting a Shape on the Toolbar below and then dragging "
                            "your finger or mouse on the %1.")
                 .arg(onWhat)
           + gap + QStringLiteral("2. You can double tap or click on an object to bring up the Properties dialog.")
           + gap
           + QStringLiteral("3. You can use the Two-Finger drag to scroll a %1 when using a touch device.")
                 .arg(scrollWhat);
}

void HelpMenu::NavigationMenu_Click(const QString& elementName)
{
    const XSingleton& state = XSingleton::Instance();
    // The cover is raised first and the overlay after it, so the overlay ends on top. It is inset
    // by 48 pixels on every side: a page of 1000 by 700 gives an overlay of 904 by 604.
    const auto showOverlay = [this](QWidget* overlayPage) {
        m_cover->setGeometry(m_page.rect());
        m_cover->show();
        m_cover->raise();
        overlayPage->setGeometry(m_page.rect().adjusted(48, 48, -48, -48));
        overlayPage->show();
        overlayPage->raise();
    };
    if (elementName == u"webViewButtonCB") {
        HelpAppBarFlyout->hide();
        // Read again at the click, so a changed address is used and one emptied since the menu was
        // built launches nothing.
        const QString address = setting(ProductPageKey);
        if (!address.isEmpty())
            Launch(QUrl(address));
    } else if (elementName == u"tipButtonCB") {
        HelpAppBarFlyout->hide();
        platform::MessageDialog dialog(TipsText(state.SCRAPBOOKAPP, state.POSTERAPP, state.TAGWRIGHTAPP));
        dialog.Commands = {{QStringLiteral("OK"), 0}};
        TipCommandInvokedHandler(dialog.ShowAsync());
        // The page shows its tips on loading while this flag is set; having been read here, they
        // need not appear again.
        m_page.displayTips = false;
    } else if (elementName == u"emailButtonCB") {
        HelpAppBarFlyout->hide();
        const QString address = setting(ContactFormKey);
        if (!address.isEmpty())
            Launch(QUrl(address));
    } else if (elementName == u"GalleryButtonCB") {
        m_page.NavigateToGallery();
    } else if (elementName == u"TWVideoButtonCB") {
        HelpAppBarFlyout->hide();
        showOverlay(VideoPage);
    } else if (elementName == u"attributionButtonCB") {
        showOverlay(AttributionPage);
    }
}

void HelpMenu::FontAdvantage_Click()
{
    const QString path =
        QDir(platform::ApplicationData::Current().AssetsFolder()).filePath(QString::fromLatin1(StandardsDocument));
    // Launching without a program for the document shows nothing at all: the user is told instead.
    QString problem;
    // The file is checked first, so a missing document is reported without running the viewer
    // query. An empty PdfViewerInstalled skips the query, since calling an empty std::function
    // throws. Both messages carry %1 for the path, filled in below.
    if (!QFile::exists(path))
        problem = QStringLiteral("The barcode standards document is missing from this installation (%1).");
    else if (PdfViewerInstalled && !PdfViewerInstalled())
        problem = QStringLiteral("No program for PDF documents is installed, so the barcode standards document "
                                 "cannot be shown. Install a PDF viewer, or open the document yourself: %1");
    if (problem.isEmpty()) {
        Launch(QUrl::fromLocalFile(path));
        return;
    }
    platform::MessageDialog message(problem.arg(QDir::toNativeSeparators(path)), QStringLiteral("Barcode standards"));
    message.Commands.append(platform::UICommand{QStringLiteral("OK"), {}});
    // The page's Ctrl+P shortcut does nothing while this flag is set, so it must be cleared again
    // once the message returns.
    m_page.DisplayingPopup = true;
    message.ShowAsync();
    m_page.DisplayingPopup = false;
}

bool HelpMenu::TipCommandInvokedHandler(const platform::UICommand& command)
{
    return command.Label == u"OK";
}

// Hides the shared cover along with the overlay; hiding widgets that are already hidden has no
// effect, so a repeated call does no harm.
void HelpMenu::AttributionUntap()
{
    m_cover->hide();
    AttributionPage->hide();
}

void HelpMenu::VideoUntap()
{
    m_cover->hide();
    VideoPage->hide();
}

// Matches the command's label exactly, including case; any other label clears the page's image
// type.
void HelpMenu::CommandInvokedHandler(const platform::UICommand& command)
{
    if (command.Label == u"File")
        m_page.imageType = QStringLiteral("File");
    else if (command.Label == u"ClipArt")
        m_page.imageType = QStringLiteral("ClipArt");
    else
        m_page.imageType = QStringLiteral("");
}

void HelpMenu::ProceedCommandInvokedHandler(const platform::UICommand& command)
{
    // Assigned on every call, so any answer but "OK" also withdraws an earlier consent.
    m_page.proceedNew = command.Label == u"OK";
}

} // namespace Rad::Iviru::XCanvas
