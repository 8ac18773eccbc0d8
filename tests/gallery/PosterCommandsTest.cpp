// The context menu of the poster tiles: its items by the tile's state, the guard that keeps a second gesture
// from opening a second menu, the credit, Clear Download and Re-Download on the page's own folder for each page
// and action, a re-download that replaces the stored poster only once the new one is whole, and two tiles of
// one picture each acting on their own file.
#include "CloudPageFixture.h"
#include "support/FakeDialogs.h"

#include "gallery/PosterCommands.h"
#include "support/Artefacts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas;
using namespace GalleryTesting;
namespace Commands = Data::PosterCommands;

namespace {

// Helpers on top of the page fixture: they put files into the local folder and send gestures to
// tiles. A poster is stored before its page opens, since the tests expect the tile to start at
// "100%" then. Tapping needs a fake for the menus in place first, unless the real menu is wanted,
// because the menu is opened within the tap itself.
class PosterCommandsTest : public CloudGalleryPageTest {
protected:
    // Writes a stored poster into a folder of the local folder.
    static void Store(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        // An empty folder name puts the file straight into the local folder. A fatal assertion in
        // a helper leaves just the helper; the test that called it goes on.
        ASSERT_TRUE(QDir().mkpath(Local() + QLatin1Char('/') + folder));
        // The file is flushed and closed when this object goes out of scope, so the bytes are on
        // disk once the helper has returned.
        QFile file(Local() + QLatin1Char('/') + folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives the text "(missing)" and not an empty array, so a
    // comparison tells a deleted poster from one that was cut to nothing.
    static QByteArray Stored(const QString& folder, const QString& name)
    {
        QFile file(Local() + QLatin1Char('/') + folder + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // A right tap on the tile's widget, as the mouse or the context-menu key raises it.
    static void RightTap(CloudGalleryPage* page, const std::shared_ptr<GalleryDataItem>& tile)
    {
        GalleryTile* widget = page->TileOf(tile.get());
        ASSERT_TRUE(widget);
        // The event carries the same point twice, in the widget's and in screen coordinates.
        // sendEvent delivers it at once, so the menu has been answered or dismissed by the time
        // the helper returns. Tests that check where a menu opened rely on this (20, 30).
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 30), widget->mapToGlobal(QPoint(20, 30)));
        QCoreApplication::sendEvent(widget, &event);
    }

    // Right-taps the tile and picks `item` from its menu.
    static void Pick(CloudGalleryPage* page, const std::shared_ptr<GalleryDataItem>& tile, const QString& item)
    {
        // The fake has to exist before the tap and lives for this one pick. The count at the end
        // catches both a tap that opened nothing and one that opened two menus.
        testsupport::FakePopupMenus menus;
        menus.answers = {item};
        RightTap(page, tile);
        EXPECT_EQ(menus.shown.size(), 1);
    }

    // Picks `item` from the tile's menu and waits for the download it starts; the titles it showed from then on.
    QStringList PickAndWait(CloudGalleryPage* page, const std::shared_ptr<GalleryDataItem>& tile, const QString& item)
    {
        testsupport::FakePopupMenus menus;
        menus.answers = {item};
        QStringList titles;
        // Notes the title at any property change of the tile, not just at a change of the title,
        // so the same text may stand in the list several times in a row. Callers therefore look at
        // the first, the last or a contained title and not at the whole list.
        const auto handler = tile->AddPropertyChanged(
            [&](Rad::Iviru::XCanvas::Common::BindableBase&, const QString&) { titles << tile->Title(); });
        bool ended = false;
        // Connected before the tap, because a download may start, and even end, before the tap
        // returns.
        const auto connection = QObject::connect(page, &CloudGalleryPage::DownloadEnded, [&] { ended = true; });
        RightTap(page, tile);
        // Not a fatal check: after a time-out the two observers below must still be removed.
        EXPECT_TRUE(WaitFor([&] { return ended; }, 15000)) << "the download never ended";
        // Both observers write to locals of this function, while the page and the tile live on.
        // Left connected, a later change would write to variables that are gone.
        QObject::disconnect(connection);
        tile->RemovePropertyChanged(handler);
        return titles;
    }
};

// Needs no page, since the items follow from two strings alone. "--" and "Failed" offer a
// download, "100%" offers the two commands for a stored poster, and any other state in the table
// offers neither. The credit comes last, whenever there is a description.
TEST(PosterMenuItems, FollowTheTileStateThenTheCredit)
{
    struct Case {
        const char* title;
        const char* description;
        QStringList items;
    };
    // Short aliases for the table rows; each row lists its items in the order the menu must show
    // them.
    const QString D = Commands::Download, R = Commands::ReDownload, C = Commands::ClearDownload, A = Commands::About;
    const Case cases[] = {
        {"--", "the Open Clip Art Library", {D, A}},
        {"--", "", {D}},
        {"Failed", "", {D}},
        {"100%", "", {R, C}},
        {"100%", "x", {R, C, A}},
        {"37%", "", {}},
        {"0%", "x", {A}},
        {"Paused", "", {}},
        {"\u2026", "", {}},
        {"", "x", {A}}, // a category page's tile that is not stored
        {"", "", {}},
        {"failed", "", {}}, // states are compared with case
    };
    // The titles are decoded as UTF-8 because of the row with the ellipsis, which takes more than
    // one byte in the literal.
    for (const Case& c : cases)
        EXPECT_EQ(Commands::MenuItems(QString::fromUtf8(c.title), QString::fromUtf8(c.description)), c.items)
            << c.title << " / " << c.description;
}

TEST_F(PosterCommandsTest, ARightTapShowsTheTilesItemsWhereItHappened)
{
    // Just the second poster is stored, so the first tile starts at "--" and the second at "100%",
    // which gives two different menus on one page.
    Store(QStringLiteral("Menu"), QStringLiteral("kept.pml"), "stored");
    CloudGalleryPage* page = OpenCategory(QStringLiteral("Menu"), {{QStringLiteral("new.pml"), QStringLiteral("n4")},
                                                                   {QStringLiteral("kept.pml"), QStringLiteral("k4")}});
    ASSERT_TRUE(page);
    // Without a description the second tile loses the credit item; the first keeps the description
    // it was opened with.
    Tile(page, 1)->SetDescription(QString());
    // No answers are set, so both menus close without a choice.
    testsupport::FakePopupMenus menus;
    RightTap(page, Tile(page, 0));
    RightTap(page, Tile(page, 1));
    ASSERT_EQ(menus.shown.size(), 2);
    EXPECT_EQ(menus.shown[0], (QStringList{Commands::Download, Commands::About}));
    EXPECT_EQ(menus.shown[1], (QStringList{Commands::ReDownload, Commands::ClearDownload}));
    // The menu opens at the gesture, in the coordinates of the tile grid.
    QWidget* grid = page->findChild<QWidget*>(QStringLiteral("GalleryGrid"));
    ASSERT_TRUE(grid);
    // The expected point is the tap's (20, 30) moved by the tile's place in the grid. With the
    // second tile, a point left in tile coordinates shows up as a mismatch.
    EXPECT_EQ(menus.points[1], page->TileOf(Tile(page, 1).get())->mapTo(grid, QPoint(20, 30)));
    EXPECT_FALSE(page->MenuGuard());
    EXPECT_EQ(Tile(page, 0)->Title(), QStringLiteral("--")) << "a dismissed menu runs nothing";
}

TEST_F(PosterCommandsTest, TheGuardBlocksASecondMenuUntilTheFirstHasClosed)
{
    CloudGalleryPage* page = OpenCategory(QStringLiteral("Guard"), {{QStringLiteral("a.pml"), QStringLiteral("a4")},
                                                                    {QStringLiteral("b.pml"), QStringLiteral("b4")}});
    ASSERT_TRUE(page);
    testsupport::FakePopupMenus menus;
    bool guardedWhileShown = false;
    // Runs while the first menu is open, inside the holding call below. The page is therefore
    // still busy with its first gesture when the three further ones arrive, each by another route.
    menus.whileShown = [&] {
        guardedWhileShown = page->MenuGuard();
        // The end of the hold, the right tap a touch hold raises on release, and a gesture on another tile.
        page->itemGridView_Holding(Tile(page, 0), QPoint(5, 5));
        RightTap(page, Tile(page, 0));
        page->Image_RightTapped(Tile(page, 1), QPoint(5, 5));
    };
    // Returns when the menu has closed, so the guard can be checked as released right after it.
    page->itemGridView_Holding(Tile(page, 0), QPoint(5, 5));
    EXPECT_EQ(menus.shown.size(), 1) << "no second menu while the first is shown";
    EXPECT_TRUE(guardedWhileShown);
    EXPECT_FALSE(page->MenuGuard());

    // Closed with a choice or without, the next gesture opens a new menu.
    menus.whileShown = nullptr;
    // One answer for two taps: one menu ends with the credit, the other without a choice. With the
    // hold from before that makes 1 + 2 = 3 menus, but a single dialog. The hook was removed first
    // so that the nested gestures do not run again.
    menus.answers = {Commands::About};
    testsupport::FakeMessageDialogs dialogs;
    RightTap(page, Tile(page, 1));
    RightTap(page, Tile(page, 1));
    EXPECT_EQ(menus.shown.size(), 3);
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_FALSE(page->MenuGuard());
}

TEST_F(PosterCommandsTest, ATouchHoldOpensOneMenuAndItsReleaseIsNoTap)
{
    CloudGalleryPage* page = OpenCategory(QStringLiteral("Hold"), {{QStringLiteral("h.pml"), QStringLiteral("h4")}});
    ASSERT_TRUE(page);
    // Touch events reach a widget through its window, so the frame has to be shown first.
    frame.show();
    const auto tile = Tile(page, 0);
    GalleryTile* widget = page->TileOf(tile.get());
    QPointingDevice* touch = QTest::createTouchDevice();
    testsupport::FakePopupMenus menus;
    // Counted after the page has opened, so that requests made by opening it do not blur the
    // comparison.
    const int requests = server.RequestCount();
    // The event is sent when the temporary sequence object dies at the end of the statement. Press
    // and release are thus two separate events, with the wait for the menu between them.
    QTest::touchEvent(widget, touch).press(0, QPoint(40, 40));
    ASSERT_TRUE(WaitFor([&] { return !menus.shown.isEmpty(); }, 3000)) << "holding opened no menu";
    QTest::touchEvent(widget, touch).release(0, QPoint(40, 40));
    // Lets the event loop run on, so that a late second menu or a tap made from the release would
    // turn up before the checks.
    QTest::qWait(100);
    EXPECT_EQ(menus.shown.size(), 1) << "the end of the hold opens no second menu";
    EXPECT_EQ(menus.shown[0], (QStringList{Commands::Download, Commands::About}));
    EXPECT_EQ(tile->Title(), QStringLiteral("--")) << "the release of a hold is no tap";
    EXPECT_EQ(server.RequestCount(), requests);

    // A plain tap afterwards still downloads.
    QTest::touchEvent(widget, touch).press(0, QPoint(40, 40));
    // Follows the press without a wait, so it counts as a tap and not as a hold. No poster is
    // routed on the server here, so the check asks just for a title other than "--", not for a
    // finished download.
    QTest::touchEvent(widget, touch).release(0, QPoint(40, 40));
    EXPECT_TRUE(WaitFor([&] { return tile->Title() != QLatin1String("--"); }, 2000));
    EXPECT_EQ(menus.shown.size(), 1);
}

TEST_F(PosterCommandsTest, AboutShowsTheCreditAndChangesNothing)
{
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("About"), {{QStringLiteral("a.pml"), QStringLiteral("a4.pml")}});
    ASSERT_TRUE(page);
    const auto tile = Tile(page, 0);
    // The description holds the name without an article; the sentence of the dialog supplies
    // "Courtesy of the" before it.
    tile->SetDescription(QStringLiteral("Open Clip Art Library"));
    testsupport::FakeMessageDialogs dialogs;
    // Together with the title below, this shows that reading the credit neither contacts the
    // server nor alters the tile's state.
    const int requests = server.RequestCount();
    Pick(page, tile, Commands::About);
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Courtesy of the Open Clip Art Library. The image used in this "
                                                        "poster is available in Public Domain.")});
    EXPECT_EQ(dialogs.titles, QStringList{QStringLiteral("Credit")});
    EXPECT_EQ(dialogs.commands, QList<QStringList>{QStringList{QStringLiteral("OK")}});
    EXPECT_EQ(tile->Title(), QStringLiteral("--"));
    EXPECT_EQ(server.RequestCount(), requests);
}

TEST_F(PosterCommandsTest, ClearDeletesThePaperSizeFileOfThePagesFolderForEveryRow)
{
    struct Row {
        CloudPageKind kind;
        const char* action;
        const char* category;
        const char* folder;
    };
    // The collection rows use the action's name without its ending: "Posters1CloudAction" clears
    // in "Posters1Cloud". Both lists of categories share "MoreCloudCategory". The generic pages
    // use the category's name, or "TempCategory" when that is empty. With both paper sizes the 13
    // rows make 26 runs.
    const Row rows[] = {
        {CloudPageKind::Collection, "Posters1CloudAction", "", "Posters1Cloud"},
        {CloudPageKind::Collection, "Photo1CloudAction", "", "Photo1Cloud"},
        {CloudPageKind::Collection, "ArtDrawings1CloudAction", "", "ArtDrawings1Cloud"},
        {CloudPageKind::Collection, "Fruit1CloudAction", "", "Fruit1Cloud"},
        {CloudPageKind::Collection, "Animal1CloudAction", "", "Animal1Cloud"},
        {CloudPageKind::Collection, "Texture1CloudAction", "", "Texture1Cloud"},
        {CloudPageKind::Collection, "Vintage1CloudAction", "", "Vintage1Cloud"},
        {CloudPageKind::Category, "LoadMoreCloudGroupAction", "", "MoreCloudCategory"},
        {CloudPageKind::LandscapeCategory, "LoadMoreLandscapeCloudGroupAction", "", "MoreCloudCategory"},
        {CloudPageKind::Generic, "GenericCloudAction", "Birds", "Birds"},
        {CloudPageKind::Generic, "GenericCloudAction", "", "TempCategory"},
        {CloudPageKind::LandscapeGeneric, "GenericCloudAction", "Hills", "Hills"},
        {CloudPageKind::LandscapeGeneric, "GenericCloudAction", "", "TempCategory"},
    };
    for (const Row& row : rows) {
        for (const bool a4 : {false, true}) {
            SetPaper(a4);
            const QString folder = QLatin1String(row.folder);
            // Both sizes are stored, so deleting the wrong one, or both, shows in the list of what
            // is left.
            Store(folder, QStringLiteral("poster.pml"), "letter");
            Store(folder, QStringLiteral("poster A4.pml"), "a4");
            CloudGalleryPage* page = Open(row.kind, QLatin1String(row.action), QLatin1String(row.category));
            ASSERT_TRUE(page);
            // Built by hand and not taken from the page's grid: the command gets the file names
            // from the item it is given and the folder from the page and its action.
            auto tile = std::make_shared<GalleryDataItem>(QStringLiteral("T"), QStringLiteral("100%"), QString(),
                                                          QStringLiteral("poster.pml"), QStringLiteral("poster A4.pml"),
                                                          QString());
            page->ClearDownloadCommand(tile);
            const QString context = QStringLiteral("%1 %2").arg(folder, a4 ? "A4" : "Letter");
            // What remains is the other size: with A4 chosen, "poster A4.pml" is gone and
            // "poster.pml" is still there.
            EXPECT_EQ(FilesUnder(Local() + QLatin1Char('/') + folder),
                      QStringList{a4 ? QStringLiteral("poster.pml") : QStringLiteral("poster A4.pml")})
                << qPrintable(context);
            // The title of a poster that is not stored depends on the kind of page, so it is asked
            // of the table and not written as "--".
            EXPECT_EQ(tile->Title(), Data::CloudPageTable::NotStoredTitle(row.kind)) << qPrintable(context);
            // Each run starts with an empty folder, although "MoreCloudCategory" and
            // "TempCategory" each serve two rows.
            QDir(Local() + QLatin1Char('/') + folder).removeRecursively();
        }
    }
}

TEST_F(PosterCommandsTest, ClearThroughTheMenuShowsTheDashesAndAFailedStepKeepsThePageUsable)
{
    Store(QStringLiteral("Clear"), QStringLiteral("c.pml"), "stored");
    // Lies one level above the page's folder, which is exactly where "../victim.pml" would lead
    // from "Clear".
    Store(QString(), QStringLiteral("victim.pml"), "not ours");
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Clear"), {{QStringLiteral("c.pml"), QStringLiteral("c4")},
                                               {QStringLiteral("gone.pml"), QStringLiteral("g4")}});
    ASSERT_TRUE(page);
    const auto tile = Tile(page, 0);
    ASSERT_EQ(tile->Title(), QStringLiteral("100%"));
    Pick(page, tile, Commands::ClearDownload);
    EXPECT_EQ(tile->Title(), QStringLiteral("--"));
    // The widget must follow the item: the new state is what the user reads on the tile.
    EXPECT_EQ(page->TileOf(tile.get())->text(), QStringLiteral("--"));
    EXPECT_EQ(FilesUnder(Local() + QStringLiteral("/Clear")), QStringList());

    // A poster already gone is cleared all the same.
    const auto gone = Tile(page, 1);
    // Set by hand, because this poster was never stored. The command then finds no file to delete
    // and must still reach the "not stored" state.
    gone->SetTitle(QStringLiteral("100%"));
    page->ClearDownloadCommand(gone);
    EXPECT_EQ(gone->Title(), QStringLiteral("--"));

    // A name that is no single file name, or an action without a folder, deletes nothing and keeps the tile.
    for (const char* name : {"../victim.pml", "..", "a/b.pml"}) {
        // The name fills both file name fields, so the outcome does not hang on the paper size in
        // use.
        auto hostile = std::make_shared<GalleryDataItem>(QStringLiteral("H"), QStringLiteral("100%"), QString(),
                                                         QLatin1String(name), QLatin1String(name), QString());
        page->ClearDownloadCommand(hostile);
        page->ReDownloadCommand(hostile);
        EXPECT_EQ(hostile->Title(), QStringLiteral("100%")) << name;
    }
    EXPECT_EQ(Stored(QString(), QStringLiteral("victim.pml")), QByteArray("not ours"));
    // Changed while the page is open: the command looks the folder up when it runs. With no folder
    // for the action it must leave the title alone, since "--" would claim a deletion that never
    // took place.
    XSingleton::Instance().GalleryAction = QStringLiteral("NoSuchAction");
    auto orphan = std::make_shared<GalleryDataItem>(QStringLiteral("O"), QStringLiteral("100%"), QString(),
                                                    QStringLiteral("o.pml"), QStringLiteral("o4.pml"), QString());
    page->ClearDownloadCommand(orphan);
    EXPECT_EQ(orphan->Title(), QStringLiteral("100%"));
    EXPECT_FALSE(page->MenuGuard());
}

TEST_F(PosterCommandsTest, ReDownloadGoesFromStoredToAPercentageAndReplacesThePosterWhenWhole)
{
    const QByteArray fresh = RandomBody(150);
    server.Route(QStringLiteral("/category/Again/a.pml"), Ok(fresh, 3));
    Store(QStringLiteral("Again"), QStringLiteral("a.pml"), "the old poster");
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Again"), {{QStringLiteral("a.pml"), QStringLiteral("a4.pml")}});
    ASSERT_TRUE(page);
    const auto tile = Tile(page, 0);
    ASSERT_EQ(tile->Title(), QStringLiteral("100%"));
    // Filled once, at the first change that takes the title away from "100%". Had the old file
    // been deleted early, this would hold "(missing)", which is not empty and so would not be
    // overwritten by a later reading.
    QByteArray storedWhileRunning;
    const auto watch = tile->AddPropertyChanged([&](Rad::Iviru::XCanvas::Common::BindableBase&, const QString&) {
        if (storedWhileRunning.isEmpty() && tile->Title() != QLatin1String("100%"))
            storedWhileRunning = Stored(QStringLiteral("Again"), QStringLiteral("a.pml"));
    });
    // The watcher above is registered before this call, as the first title of the download can
    // appear within the tap.
    const QStringList titles = PickAndWait(page, tile, Commands::ReDownload);
    tile->RemovePropertyChanged(watch);
    // Fatal, because front() and back() must not be called on an empty list.
    ASSERT_GE(titles.size(), 2) << qPrintable(titles.join(QLatin1Char(' ')));
    EXPECT_EQ(titles.front(), QStringLiteral("0%")) << "no \"--\" between stored and the new download";
    EXPECT_FALSE(titles.contains(QStringLiteral("--")));
    EXPECT_EQ(titles.back(), QStringLiteral("100%"));
    EXPECT_EQ(storedWhileRunning, QByteArray("the old poster")) << "the stored poster stays while it downloads";
    EXPECT_EQ(Sha256(Stored(QStringLiteral("Again"), QStringLiteral("a.pml"))), Sha256(fresh));
    // The poster is the sole file left, so nothing of the download's own remains beside it.
    EXPECT_EQ(FilesUnder(Local() + QStringLiteral("/Again")), QStringList{QStringLiteral("a.pml")});
}

TEST_F(PosterCommandsTest, AFailedReDownloadKeepsTheOldPosterAndSaysWhy)
{
    // Set before the pages open; it keeps the case of a host that never sends anything down to a
    // fraction of a second.
    settings().setValue(QStringLiteral("DOWNLOADTIMEOUTMS"), 400);
    const auto cases = FailingResponses();
    // Matched by position with the failing responses: a response added or moved there needs its
    // reason at the same place here.
    const QStringList reasons{QStringLiteral("the host answered 404"), QStringLiteral("closed the connection early"),
                              QStringLiteral("the host sent nothing for")};
    for (int i = 0; i < cases.size(); ++i) {
        const auto& [name, response] = cases[i];
        // The case's name doubles as its category, so each case has its own address and its own
        // folder, and files of one cannot pass for those of another.
        const QString category = QLatin1String(name);
        server.Route(QStringLiteral("/category/") + category + QStringLiteral("/p.pml"), response);
        Store(category, QStringLiteral("p.pml"), "the old poster");
        CloudGalleryPage* page = OpenCategory(category, {{QStringLiteral("p.pml"), QStringLiteral("p4.pml")}});
        ASSERT_TRUE(page);
        // In place before the download starts, because the failure may be reported while the
        // helper is still waiting.
        testsupport::FakeMessageDialogs dialogs;
        const QStringList titles = PickAndWait(page, Tile(page, 0), Commands::ReDownload);
        // value(0) gives an empty string when no title was seen, so the case fails with a message
        // where front() would not be allowed.
        EXPECT_EQ(titles.value(0), QStringLiteral("0%")) << name;
        EXPECT_EQ(Stored(category, QStringLiteral("p.pml")), QByteArray("the old poster")) << name;
        EXPECT_EQ(FilesUnder(Local() + QLatin1Char('/') + category), QStringList{QStringLiteral("p.pml")}) << name;
        EXPECT_EQ(Tile(page, 0)->Title(), QStringLiteral("100%")) << name << ": the kept poster still opens";
        // The failure is said, with its reason, not left at "100%" in silence.
        ASSERT_TRUE(WaitFor([&] { return !dialogs.shown.isEmpty(); })) << name;
        EXPECT_EQ(dialogs.titles, QStringList{QString::fromLatin1(CloudGalleryPage::ReDownloadFailedTitle)}) << name;
        EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("The poster \"p.pml\" could not be downloaded again: ")))
            << qPrintable(dialogs.shown[0]);
        EXPECT_TRUE(dialogs.shown[0].contains(reasons[i])) << qPrintable(dialogs.shown[0]);
        EXPECT_TRUE(dialogs.shown[0].endsWith(QStringLiteral("The poster stored before is kept.")));
        // The reason is kept on the tile as well, and so outlasts the dialog.
        EXPECT_TRUE(page->TileOf(Tile(page, 0).get())->Problem().contains(reasons[i])) << name;
    }
}

TEST_F(PosterCommandsTest, TwoTilesSharingAPictureEachActOnTheirOwnFile)
{
    // Both tiles carry the same picture, so a command that found its poster by the picture could
    // not tell them apart.
    const QString picture = QStringLiteral("Assets/shared.png");
    Store(QStringLiteral("Twins"), QStringLiteral("first.pml"), "first");
    Store(QStringLiteral("Twins"), QStringLiteral("second.pml"), "second");
    const QByteArray body = RandomBody(90);
    server.Route(QStringLiteral("/category/Twins/first.pml"), Ok(body));
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Twins"), {{QStringLiteral("first.pml"), QStringLiteral("f4.pml"), picture},
                                               {QStringLiteral("second.pml"), QStringLiteral("s4.pml"), picture}});
    ASSERT_TRUE(page);
    const auto first = Tile(page, 0), second = Tile(page, 1);
    Pick(page, first, Commands::ClearDownload);
    EXPECT_EQ(first->Title(), QStringLiteral("--"));
    EXPECT_EQ(second->Title(), QStringLiteral("100%"));
    EXPECT_EQ(FilesUnder(Local() + QStringLiteral("/Twins")), QStringList{QStringLiteral("second.pml")});

    // Download from the menu brings the first one back; the second stays as it was.
    PickAndWait(page, first, Commands::Download);
    EXPECT_EQ(first->Title(), QStringLiteral("100%"));
    EXPECT_EQ(Sha256(Stored(QStringLiteral("Twins"), QStringLiteral("first.pml"))), Sha256(body));
    EXPECT_EQ(Stored(QStringLiteral("Twins"), QStringLiteral("second.pml")), QByteArray("second"));

    // The same from the other side. A search by picture that stops at the first match would pass
    // the steps above and delete the wrong file here.
    Pick(page, second, Commands::ClearDownload);
    EXPECT_EQ(second->Title(), QStringLiteral("--"));
    EXPECT_EQ(first->Title(), QStringLiteral("100%"));
    EXPECT_EQ(FilesUnder(Local() + QStringLiteral("/Twins")), QStringList{QStringLiteral("first.pml")});
}

TEST_F(PosterCommandsTest, ScreenshotOfThePosterMenu)
{
    Store(QStringLiteral("MenuShot"), QStringLiteral("stored.pml"), "stored");
    // Tiles showing pictures of the package.
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("MenuShot"), {{QStringLiteral("stored.pml"), QStringLiteral("s4.pml"),
                                                   QStringLiteral("Assets/Images/lighthouse_matthew_gates_.png")},
                                                  {QStringLiteral("new.pml"), QStringLiteral("n4.pml"),
                                                   QStringLiteral("Assets/Images/eiffel_tower_michael_ja_r.png")}});
    ASSERT_TRUE(page);
    frame.show();
    // Pictures arrive after the page has opened; without the wait the screenshot could show an
    // empty tile.
    EXPECT_TRUE(WaitFor([page] { return page->TileOf(Tile(page, 1).get())->HasPicture(); }));
    QTest::qWait(50);
    GalleryTile* widget = page->TileOf(Tile(page, 0).get());
    // Filled by the timer's callback and checked after the tap. The timer has to be started first,
    // because the tap does not return while the real menu is open.
    QStringList items;
    QImage shot;
    QRect menuRect;
    // The real menu runs its own loop until it closes; look at it and close it from inside that loop.
    QTimer::singleShot(200, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            items << action->text();
        // A popup is a window of its own and is missing from a grab of the page, so it is painted
        // on afterwards at its place, mapped through screen coordinates.
        shot = page->grab().toImage();
        menuRect = QRect(page->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->size());
        QPainter painter(&shot);
        painter.drawPixmap(menuRect.topLeft(), menu->grab());
        // The painter must let go of the image before others use it.
        painter.end();
        // Ends the menu's loop without a choice, which lets the tap below return.
        menu->close();
    });
    RightTap(page, Tile(page, 0));
    EXPECT_EQ(items, (QStringList{Commands::ReDownload, Commands::ClearDownload, Commands::About}));
    EXPECT_FALSE(page->MenuGuard());
    EXPECT_EQ(Tile(page, 0)->Title(), QStringLiteral("100%")) << "a dismissed menu changes nothing";
    // Stays null when the callback found no open menu.
    ASSERT_FALSE(shot.isNull());
    const QString artefacts = testsupport::ArtefactsFolder();
    EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/poster-context-menu.png")));
    // The menu lies on the page where the right tap was, with rows a finger can hit.
    EXPECT_TRUE(page->rect().contains(menuRect));
    // Tests a point one pixel inside the tap, as the menu's corner lies at the tap itself.
    EXPECT_TRUE(menuRect.contains(widget->mapTo(page, QPoint(20, 30)) + QPoint(1, 1)));
    // Three items of at least 40 pixels each, so 120 in all.
    EXPECT_GE(menuRect.height(), 3 * 40);
}

} // namespace
