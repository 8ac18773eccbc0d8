// The help menu on the real page: the tips of each kind, the overlays and their dismissal, the launched
// addresses and the command handlers.
#include "DesignerPageFixture.h"

#include "designer/HelpMenu.h"
#include "designer/PanelHost.h"
#include "platform/MessageDialog.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

using namespace designertest;

namespace {

// Drives the help menu by item name or mouse click and reads the outcome from recorded dialogs,
// widget visibility and page fields. The tips text depends on just three flags, so it is tested
// without a page; the fixture's tests call Open() before they use the menu. Launch and
// PdfViewerInstalled are replaced by lambdas once the page is open, so a click ends in a list of
// addresses instead of an outside program. The kind flags and stored addresses live outside the
// page, so they are set before Open() and cleared again around the tests.
TEST(HelpTips, EachKindHasItsTips)
{
    // The first and third tips have a noun of their own because the two can differ: the scrapbook
    // row says "scrapbook" in tip 1 and "poster" in tip 3.
    struct Case {
        bool scrapbook, poster, thisApplication;
        const char* first;
        const char* on;
        const char* scroll;
    };
    for (const Case& c : {Case{false, false, true, "Tips (v1.0)", "label", "label"},
                          Case{false, false, false, "Tips (v3.5)", "label", "label"},
                          Case{false, true, false, "Tips (v3.0)", "poster", "poster"},
                          Case{true, false, false, "Tips (v2.0)", "scrapbook", "poster"}}) {
        // Compared as a whole string, so the space before each pair of newlines counts too.
        const QString expected =
            QString::fromLatin1(c.first) + " \n\n"
            + "1. You can create an object by selecting a Shape on the Toolbar below and then dragging your finger or "
              "mouse on the "
            + c.on
            + ". \n\n"
              "2. You can double tap or click on an object to bring up the Properties dialog. \n\n"
              "3. You can use the Two-Finger drag to scroll a "
            + c.scroll + " when using a touch device.";
        EXPECT_EQ(HelpMenu::TipsText(c.scrapbook, c.poster, c.thisApplication), expected) << c.first;
    }
}

class HelpMenuTest : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        // These flags are process-wide and outlive a test, so the label kind is set afresh here;
        // it is the kind whose tips are headed "Tips (v1.0)".
        XSingleton::Instance().SCRAPBOOKAPP = false;
        XSingleton::Instance().POSTERAPP = false;
        XSingleton::Instance().TAGWRIGHTAPP = true;
    }
    void TearDown() override
    {
        platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
        // An address stored by one test would otherwise configure the menu of the next, whose
        // expectations assume none.
        settings.remove(HelpMenu::ProductPageKey);
        settings.remove(HelpMenu::ContactFormKey);
        DesignerPageTest::TearDown();
    }
    // Looks the menu up through the current host on every call instead of keeping a pointer. The
    // host must be a DockedPanelHost: for another type the cast gives null, which is dereferenced
    // here.
    HelpMenu& Help() const { return *dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost())->Help(); }
    QWidget* Cover() const { return dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost())->CoverUpPage(); }
};

TEST_F(HelpMenuTest, TipsShowTheKindsTextWithOneOk)
{
    Open();
    // Starts as true so that the final check proves the click cleared it.
    page->displayTips = true;
    // The answer is queued first because the dialog is shown and answered within the click call
    // below.
    dialogs.answers << "OK";
    Help().NavigationMenu_Click("tipButtonCB");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.first().contains("Tips (v1.0)"));
    EXPECT_TRUE(dialogs.shown.first().contains("3. You can use the Two-Finger drag"));
    EXPECT_FALSE(page->displayTips);
}

TEST_F(HelpMenuTest, OverlaysShowOverTheCoverAndATapHidesBoth)
{
    Open();
    struct Case {
        const char* item;
        // A pointer to member lets one loop body serve both overlays; it is resolved against the
        // live menu inside the loop.
        QWidget* HelpMenu::*overlay;
    };
    for (const Case& c :
         {Case{"attributionButtonCB", &HelpMenu::AttributionPage}, Case{"TWVideoButtonCB", &HelpMenu::VideoPage}}) {
        QWidget* overlay = Help().*c.overlay;
        Help().NavigationMenu_Click(c.item);
        EXPECT_TRUE(overlay->isVisible()) << c.item;
        EXPECT_TRUE(Cover()->isVisible()) << c.item;
        // The tap goes to the overlay itself, not to the cover behind it, and must hide both. That
        // also leaves both hidden for the next row, so its visibility checks start from a known
        // state.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(60, 60));
        EXPECT_FALSE(overlay->isVisible()) << c.item;
        EXPECT_FALSE(Cover()->isVisible()) << c.item;
    }
}

TEST_F(HelpMenuTest, AddressesAreLaunchedOnlyWhenConfigured)
{
    platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
    // Just one of the two addresses is stored, so a single menu shows both the configured and the
    // unconfigured case.
    settings.setValue(HelpMenu::ProductPageKey, "https://example.org/product");
    Open();
    QList<QUrl> launched;
    Help().Launch = [&](const QUrl& url) { launched << url; };
    QStringList items;
    for (QAction* action : Help().HelpAppBarFlyout->actions())
        items << action->objectName();
    EXPECT_TRUE(items.contains("webViewButtonCB"));
    EXPECT_FALSE(items.contains("emailButtonCB")) << "no contact form configured: no item that does nothing";
    EXPECT_FALSE(Help().HelpCommandButton->icon().isNull());
    EXPECT_FALSE(Help().HelpCommandButton->toolTip().isEmpty());

    // The handler is also called for the item that is absent from the menu. One launch in total
    // shows that the handler itself ignores a missing address and does not rely on the item being
    // hidden.
    Help().NavigationMenu_Click("webViewButtonCB");
    Help().NavigationMenu_Click("emailButtonCB");
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched.first(), QUrl("https://example.org/product"));
}

TEST_F(HelpMenuTest, CommandHandlersReadTheChosenLabel)
{
    Open();
    struct Case {
        const char* label;
        const char* imageType;
        bool proceed;
    };
    // The rows share one page, so their order matters: "Cancel" follows "ClipArt" and thereby
    // shows that it empties imageType, and "OK" comes last, when proceedNew has just been checked
    // to be false.
    for (const Case& c : {Case{"File", "File", false}, Case{"ClipArt", "ClipArt", false}, Case{"Cancel", "", false},
                          Case{"OK", "", true}}) {
        const platform::UICommand command{QString::fromLatin1(c.label), {}};
        Help().CommandInvokedHandler(command);
        Help().ProceedCommandInvokedHandler(command);
        EXPECT_EQ(page->imageType, QString::fromLatin1(c.imageType)) << c.label;
        EXPECT_EQ(page->proceedNew, c.proceed) << c.label;
        // Wrapping the label in QByteArray compares the characters; two const char pointers would
        // be compared by address.
        EXPECT_EQ(HelpMenu::TipCommandInvokedHandler(command), QByteArray(c.label) == "OK");
    }
}

QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The order matters: the exit status and code mean something only once the process has
    // finished. A program that cannot start, runs past 30 seconds, crashes or returns non-zero
    // gives a null string, so callers see an empty result as failure.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(HelpMenuTest, StandardsButtonOpensThePackagedDocument)
{
    Open();
    QList<QUrl> launched;
    Help().Launch = [&](const QUrl& url) { launched << url; };
    // Fixes the answer, so the outcome does not depend on what the machine has installed.
    Help().PdfViewerInstalled = [] { return true; };
    QToolButton* button = Help().AdvantageButton;
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->toolTip().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(launched.size(), 1);
    const QString expected =
        QDir(platform::ApplicationData::Current().AssetsFolder()).filePath("Assets/StandardsCompliant.pdf");
    EXPECT_EQ(launched.first(), QUrl::fromLocalFile(expected));

    // The document is there and a PDF reader takes it: its title, and the text about quiet zones.
    ASSERT_TRUE(QFileInfo(expected).isFile()) << expected.toStdString();
    // Needs pdfinfo, and pdftotext below, on the search path; without them Output() returns an
    // empty string and the test fails.
    const QString info = Output("pdfinfo", {expected});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo refuses the document";
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Barcode standards in Tagwright"))) << info.toStdString();
    // Asks for a page count that starts with a non-zero digit: "Pages: 12" matches at its 1,
    // "Pages: 0" does not.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+[1-9]"))) << info.toStdString();
    // The "-" sends the text to standard output, the one stream Output() returns.
    const QString text = Output("pdftotext", {expected, "-"});
    for (const char* phrase : {"Quiet zones", "ITF-14", "QR Code", "modulo 103"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(phrase))) << phrase;
}

// Without a program for PDF documents a launch shows nothing at all: the user is told, and where the file is.
TEST_F(HelpMenuTest, StandardsButtonSaysSoWhenNoPdfViewerIsInstalled)
{
    Open();
    QList<QUrl> launched;
    Help().Launch = [&](const QUrl& url) { launched << url; };
    Help().PdfViewerInstalled = [] { return false; };
    QTest::mouseClick(Help().AdvantageButton, Qt::LeftButton);
    EXPECT_TRUE(launched.isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.first().startsWith("No program for PDF documents is installed"))
        << dialogs.shown.first().toStdString();
    // Only the start and end of the message are pinned, since the folder in front of "Assets"
    // depends on where the tests run.
    EXPECT_TRUE(dialogs.shown.first().endsWith("Assets/StandardsCompliant.pdf")) << dialogs.shown.first().toStdString();
}

// The Attributions page shows what a user should read, from the package's attributions file, and its Done
// button carries a check mark of our own icons.
TEST_F(HelpMenuTest, AttributionsPageShowsThePackagedAttributions)
{
    Open();
    Help().NavigationMenu_Click("attributionButtonCB");
    QStringList texts;
    for (const QLabel* label : Help().AttributionPage->findChildren<QLabel*>())
        texts << label->text();
    // The newline keeps a phrase from being matched across the end of one label and the start of
    // the next.
    const QString shown = texts.join('\n');
    for (const char* phrase : {"Qt 6", "GNU Lesser General Public License", "libzip"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(phrase))) << phrase;
    // Every outside collection the packaged pictures come from, as their folders' notes name it, is credited.
    const QRegularExpression source(QStringLiteral("Debian's `([^`]+)` package \\(the ([^,]+),"));
    int sources = 0;
    QDirIterator notes(platform::ApplicationData::Current().AssetsFolder(), {QStringLiteral("README.md")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (notes.hasNext()) {
        QFile note(notes.next());
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        // simplified() turns line breaks and runs of spaces into single spaces, so a sentence
        // wrapped in the note still fits the pattern.
        const QString text = QString::fromUtf8(note.readAll()).simplified();
        for (auto match = source.globalMatch(text); match.hasNext(); ++sources) {
            const QRegularExpressionMatch found = match.next();
            EXPECT_TRUE(shown.contains(found.captured(1))) << note.fileName().toStdString();
            EXPECT_TRUE(shown.contains(found.captured(2))) << note.fileName().toStdString();
        }
    }
    // Without this the loop would pass with nothing checked if no note matched the pattern.
    EXPECT_GT(sources, 0);
    EXPECT_FALSE(shown.contains("in this folder")) << "a note for developers";
    auto* done = Help().AttributionPage->findChild<QPushButton*>("AttributionPageDone");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), u"Done");
    const QImage icon = done->icon().pixmap(24, 24).toImage();
    const QImage check = QIcon(platform::ApplicationData::Current().AssetsFolder() + "/icons/designer/done.svg")
                             .pixmap(24, 24)
                             .toImage();
    // Two null images compare equal, so the comparison below proves something only if this one has
    // pixels. Icons have no equality of their own, hence both are rendered at 24 by 24.
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon, check);
    done->click();
    EXPECT_FALSE(Help().AttributionPage->isVisible());
}

TEST_F(HelpMenuTest, StandardsButtonBelongsToTheLabelKind)
{
    // Set before Open() so that the page comes up as the poster kind.
    XSingleton::Instance().POSTERAPP = true;
    Open();
    EXPECT_FALSE(Help().AdvantageButton->isVisible());
    // EXPECT does not stop the test, so this reset runs even when the check above fails.
    XSingleton::Instance().POSTERAPP = false;
}

} // namespace
