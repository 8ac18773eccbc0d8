#pragma once
// The designer's help menu and its side commands: the tips message, the maker's pages launched with the
// desktop's browser, the help and attribution overlays, the packaged standards document, and the small
// handlers that read which command of a message the user chose.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QMenu;
class QToolButton;
class QWidget;

namespace platform {
struct UICommand;
}

namespace Rad::Iviru::XCanvas {

class LabelPage;

class HelpMenu : public QObject {
    Q_OBJECT
public:
    // Local settings that hold the maker's addresses; an item whose address is not configured is hidden.
    static constexpr auto ProductPageKey = "HELPPRODUCTPAGE";
    static constexpr auto ContactFormKey = "HELPCONTACTFORM";
    // The packaged document about barcode standards, under the assets folder.
    static constexpr auto StandardsDocument = "Assets/StandardsCompliant.pdf";

    // Builds the help button and its menu beside the page's command bar, and the overlays over the page;
    // `cover` is the page's cover grid (shown under an overlay).
    HelpMenu(LabelPage& page, QWidget* cover);

    // The tips of the document kind: four paragraphs, each but the last followed by " " and two line feeds.
    static QString TipsText(bool scrapbook, bool poster, bool thisApplication);

    void NavigationMenu_Click(const QString& elementName);
    void Navigation_Click() {}
    void FontAdvantage_Click();
    static bool TipCommandInvokedHandler(const platform::UICommand& command);
    void AttributionUntap();
    void VideoUntap();
    void CommandInvokedHandler(const platform::UICommand& command);
    void ProceedCommandInvokedHandler(const platform::UICommand& command);

    // Keeps the help and standards buttons at the page's top right corner; called on every page resize.
    void PlaceHelpButton();

    // Opens an address or a file with the desktop's default program; tests replace it.
    std::function<void(const QUrl&)> Launch;
    // Whether the desktop has a program for PDF documents; tests replace it.
    std::function<bool()> PdfViewerInstalled;
    // The attributions the Attributions page shows: the package's attributions file.
    static QString AttributionText();

    QToolButton* HelpCommandButton = nullptr;
    // Opens the standards document; shown in the label kind.
    QToolButton* AdvantageButton = nullptr;
    QMenu* HelpAppBarFlyout = nullptr;
    QWidget* VideoPage = nullptr;
    QWidget* AttributionPage = nullptr;

private:
    QString setting(const char* key) const;
    QWidget* overlay(const QString& name, const QString& title, const QString& text, void (HelpMenu::*untap)());

    LabelPage& m_page;
    QWidget* m_cover;
};

} // namespace Rad::Iviru::XCanvas
