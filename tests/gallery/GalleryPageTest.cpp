// The gallery start page of the poster kind: the paper-size and layout tiles follow the stored settings on
// every load and toggle them, and each tile hands its action to the designer or leads to a cloud page.
#include "support/FakeDialogs.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudGalleryPage.h"
#include "gallery/GalleryDataSource.h"
#include "gallery/GalleryPage.h"
#include "gallery/GalleryTile.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "support/Artefacts.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas;
using Data::CloudPageKind;
using Data::GalleryDataItem;
using Data::GalleryDataSource;
using Rad::Iviru::Util::XSingleton;

namespace {

// Each test opens the page against the shipped catalogue, with a bare page in place of the
// designer. Actions travel through the XSingleton fields and the settings, so the checks read
// those and the frame's current content.
class GalleryPageTest : public ::testing::Test {
protected:
    // Settings, singleton fields and the loaded catalogue all survive from one test to the next.
    // Clearing both paper settings makes every test begin as a first start.
    void SetUp() override
    {
        XSingleton& state = XSingleton::Instance();
        state.POSTERAPP = true;
        state.SCRAPBOOKAPP = false;
        state.FromWYSIWYG = false;
        state.GalleryAction.clear();
        state.GalleryLabelFileName.clear();
        state.GalleryLayout = QStringLiteral("Portrait");
        GalleryDataSource::ResetForTests();
        settings().setValue(QStringLiteral("PAPERSIZE"), QVariant());
        settings().setValue(QStringLiteral("PAPERLAYOUT"), QVariant());
        // The first target is the designer probe. No test here goes to the second, which stays
        // empty.
        CloudGalleryPage::SetTargets({designer, {}});
        frame.resize(1100, 800);
    }
    void TearDown() override
    {
        XSingleton::Instance().POSTERAPP = false;
        XSingleton::Instance().FromWYSIWYG = false;
    }

    static platform::SettingsContainer& settings() { return platform::ApplicationData::Current().LocalSettings(); }
    // Gives a readable marker for a missing setting, so a failed comparison shows that nothing was
    // stored.
    static QString Setting(const char* key)
    {
        return settings().stringValue(QLatin1String(key)).value_or(QStringLiteral("(none)"));
    }

    // Navigates to a new page and then runs its load handler by hand, because that handler applies
    // the stored paper size and layout to the tiles. Calling it again stands for a later visit.
    GalleryPage* Open()
    {
        EXPECT_TRUE(frame.Navigate(platform::PageType::Of<GalleryPage>(QString::fromLatin1(GalleryPage::TypeName))));
        auto* page = qobject_cast<GalleryPage*>(frame.Content());
        page->pageRoot_Loaded();
        return page;
    }

    // Looks the tile up afresh in the shared list. A pointer kept from before a load or click
    // could be out of date, as the page may put another tile in that place. Index 2 is the layout
    // tile and index 3 the paper size.
    static std::shared_ptr<GalleryDataItem> ActionTile(int index)
    {
        return GalleryDataSource::GetGroupAsync(QStringLiteral("ActionGroup"))->Items().at(index);
    }

    platform::Frame frame;
    // Makes plain Page objects, which the tests recognise by their exact class.
    platform::PageType designer{QStringLiteral("Probe.LabelPage"), [] { return new platform::Page(); }};
};

// With nothing stored, loading writes the defaults itself, so later starts find both settings.
TEST_F(GalleryPageTest, AFirstStartStoresLetterAndPortraitAndKeepsTheCatalogueTiles)
{
    GalleryPage* page = Open();
    EXPECT_EQ(Setting("PAPERSIZE"), QStringLiteral("Letter"));
    EXPECT_EQ(Setting("PAPERLAYOUT"), QStringLiteral("Portrait"));
    EXPECT_EQ(ActionTile(3)->Title(), QStringLiteral("Paper Size")) << "the catalogue's own tile";
    // In portrait the page shows the complete catalogue, not a selection from it.
    EXPECT_EQ(page->Groups().size(), GalleryDataSource::GetGroupsAsync()->Count());
    ASSERT_TRUE(page->TileOf(QStringLiteral("CreateNew")));
    EXPECT_EQ(page->TileOf(QStringLiteral("CreateNew"))->text(), QStringLiteral("New Poster"));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("backButton"))->isEnabled()) << "nothing to go back to";
}

TEST_F(GalleryPageTest, TheStoredPaperSizeChoosesThePictureAndStaysAsStored)
{
    struct Case {
        const char* stored;
        const char* picture;
    };
    // Only the exact text "Letter" gives the Letter picture. The lower-case "letter" falls to A4,
    // and the setting is not corrected.
    for (const Case& c : {Case{"Letter", "Assets/LetterSize.png"}, Case{"A4", "Assets/A4Size.png"},
                          Case{"letter", "Assets/A4Size.png"}}) {
        settings().setValue(QStringLiteral("PAPERSIZE"), QString::fromLatin1(c.stored));
        Open();
        EXPECT_EQ(ActionTile(3)->UniqueId(), QStringLiteral("PaperSize"));
        EXPECT_EQ(ActionTile(3)->ImagePath(), QLatin1String(c.picture)) << c.stored;
        EXPECT_EQ(Setting("PAPERSIZE"), QLatin1String(c.stored));
        // The lookup by id must return the very object at index 3, so the tile on show is the one
        // in the shared list and not a copy held by the page.
        EXPECT_EQ(GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize")), ActionTile(3));
    }
}

TEST_F(GalleryPageTest, ThePaperSizeTileTogglesTheSetting)
{
    GalleryPage* page = Open();
    QStringList stored;
    // A first start stores Letter, so the first click gives A4 and the second returns to Letter.
    // The tile is looked up again for each click.
    for (int click = 0; click < 2; ++click) {
        page->TileOf(QStringLiteral("PaperSize"))->click();
        stored << Setting("PAPERSIZE");
    }
    EXPECT_EQ(stored, (QStringList{QStringLiteral("A4"), QStringLiteral("Letter")}));
    EXPECT_EQ(ActionTile(3)->ImagePath(), QStringLiteral("Assets/LetterSize.png"));
    // Still four tiles: switching must exchange the tile in place and not add another.
    EXPECT_EQ(GalleryDataSource::GetGroupAsync(QStringLiteral("ActionGroup"))->Items().Count(), 4);
}

// In landscape the page shows two groups, the actions and one cloud group with a single tile, and
// it copies the layout into the singleton for later pages.
TEST_F(GalleryPageTest, LandscapeShowsTheActionsAndTheLandscapeCloudGroup)
{
    settings().setValue(QStringLiteral("PAPERLAYOUT"), QStringLiteral("Landscape"));
    GalleryPage* page = Open();
    ASSERT_EQ(page->Groups().size(), 2);
    EXPECT_EQ(page->Groups()[0]->UniqueId(), QStringLiteral("ActionGroup"));
    EXPECT_EQ(page->Groups()[1]->Title(), QStringLiteral("Cloud Gallery"));
    ASSERT_EQ(page->Groups()[1]->Items().Count(), 1);
    EXPECT_EQ(XSingleton::Instance().GalleryLayout, QStringLiteral("Landscape"));
    // The picture follows the setting that was stored before the page opened.
    EXPECT_EQ(ActionTile(2)->ImagePath(), QStringLiteral("Assets/LayoutLandscape.png"));

    // The tile both records its action and selects the landscape form of the category page.
    page->TileOf(QStringLiteral("MoreCloudLandscapeGroup-Item-1"))->click();
    auto* cloud = qobject_cast<CloudGalleryPage*>(frame.Content());
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->Kind(), CloudPageKind::LandscapeCategory);
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QStringLiteral("LoadMoreLandscapeCloudGroupAction"));

    // The layout tile switches back to the whole catalogue.
    page = Open();
    // One click takes effect on the open page: the setting, the singleton and the groups change
    // without another load.
    page->TileOf(QStringLiteral("Layout"))->click();
    EXPECT_EQ(Setting("PAPERLAYOUT"), QStringLiteral("Portrait"));
    EXPECT_EQ(page->Groups().size(), GalleryDataSource::GetGroupsAsync()->Count());
    EXPECT_EQ(XSingleton::Instance().GalleryLayout, QStringLiteral("Portrait"));
}

TEST_F(GalleryPageTest, EachTileHandsItsActionOver)
{
    // A packaged document tile alongside the shipped ones.
    auto document =
        std::make_shared<GalleryDataItem>(QStringLiteral("Doc"), QStringLiteral("Doc"), QString(),
                                          QStringLiteral("letter.pml"), QStringLiteral("a4.pml"), QString());
    // Added to the shared list before any page is opened, so the pages opened in the loop show it
    // too. It is the one tile here with two document names.
    GalleryDataSource::GetGroupsAsync()->at(0)->Items().Add(document);
    struct Case {
        const char* tile;
        bool a4;
        const char* action;
        const char* fileName;
        std::optional<CloudPageKind> cloud; // else the designer
    };
    // The document rows use the same tile twice: Letter hands over "letter.pml" and A4 hands over
    // "a4.pml". Cloud and new-poster tiles leave the file name empty.
    const Case cases[] = {
        {"CreateNew", false, "CreateNewAction", "", std::nullopt},
        {"CloudGroup-Item-1", false, "Posters1CloudAction", "", CloudPageKind::Collection},
        {"CloudGroup-Item-7", false, "Vintage1CloudAction", "", CloudPageKind::Collection},
        {"MoreCloudGroup-Item-1", false, "LoadMoreCloudGroupAction", "", CloudPageKind::Category},
        {"Doc", false, "OpenAction", "letter.pml", std::nullopt},
        {"Doc", true, "OpenAction", "a4.pml", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        // Must be set before Open, since loading the page applies the stored size.
        settings().setValue(QStringLiteral("PAPERSIZE"), c.a4 ? QStringLiteral("A4") : QStringLiteral("Letter"));
        // Cleared for each row, so a name left by an earlier row cannot pass for this row's
        // result.
        XSingleton::Instance().GalleryLabelFileName.clear();
        GalleryPage* page = Open();
        ASSERT_TRUE(page->TileOf(QLatin1String(c.tile)));
        page->TileOf(QLatin1String(c.tile))->click();
        EXPECT_EQ(XSingleton::Instance().GalleryAction, QLatin1String(c.action));
        EXPECT_EQ(XSingleton::Instance().GalleryLabelFileName, QLatin1String(c.fileName));
        auto* cloud = qobject_cast<CloudGalleryPage*>(frame.Content());
        if (c.cloud) {
            ASSERT_TRUE(cloud);
            EXPECT_EQ(cloud->Kind(), *c.cloud);
        } else {
            // Compares the exact class, because a cast to Page would also accept a cloud page.
            EXPECT_EQ(frame.Content()->metaObject(), &platform::Page::staticMetaObject);
        }
    }
}

TEST_F(GalleryPageTest, BrowseHandsThePickedPosterOverAndACancelChangesNothing)
{
    testsupport::FakePickers pickers;
    const QString picked = platform::ApplicationData::Current().LocalFolder() + QStringLiteral("/mine.pml");
    // The picked file has to exist but may be empty, as the probe designer does not read it.
    QFile(picked).open(QIODevice::WriteOnly);
    // The first click gets an empty answer, which is a cancel, and the second gets the file.
    pickers.openAnswers = {QString(), picked};
    GalleryPage* page = Open();
    page->TileOf(QStringLiteral("Browse"))->click();
    // After the cancel the same page is still shown and no action is recorded, so nothing half
    // done reaches the designer.
    EXPECT_EQ(frame.Content(), page);
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QString());
    page->TileOf(QStringLiteral("Browse"))->click();
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QStringLiteral("BrowseAction"));
    EXPECT_EQ(XSingleton::Instance().GalleryLabelFile.Path(), picked);
    EXPECT_EQ(pickers.lastOpenFilter, QStringList{QStringLiteral(".pml")});
    // After a real pick the frame has moved on to the designer.
    EXPECT_NE(frame.Content(), page);
}

TEST_F(GalleryPageTest, BackGoesToANewDesignerWhenOpenedFromNew)
{
    // Set before the page opens. With this flag the back button is enabled although the frame has
    // no earlier page, unlike on a first start.
    XSingleton::Instance().FromWYSIWYG = true;
    GalleryPage* page = Open();
    auto* back = page->findChild<QPushButton*>(QStringLiteral("backButton"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEnabled());
    back->click();
    // Back leads forward to a new designer here, since there is no history to return to.
    EXPECT_EQ(frame.Content()->metaObject(), &platform::Page::staticMetaObject);
}

TEST_F(GalleryPageTest, TheCreditsOverlayOpensAndATapClosesIt)
{
    GalleryPage* page = Open();
    page->findChild<QPushButton*>(QStringLiteral("AttributionButton"))->click();
    EXPECT_TRUE(page->ShowsAttribution());
    // Calls the tap handler itself, so no mouse event has to be placed on the overlay.
    page->AttributionUntap();
    EXPECT_FALSE(page->ShowsAttribution());
}

TEST_F(GalleryPageTest, ScreenshotOfTheStartPageUnderThePosterKind)
{
    GalleryPage* page = Open();
    // The page is shown so that it gets its real layout, and the short wait lets pending layout
    // and paint events run before the picture is taken.
    frame.show();
    QTest::qWait(50);
    const QImage shot = page->grab().toImage();
    const QString artefacts = testsupport::ArtefactsFolder();
    // The picture is also saved as an artefact, so the look of the page can be judged by eye.
    EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/gallery-start-page.png")));
    // Every tile of both groups is on the page, large enough to tap, and painted (not the page's background).
    const QColor background = shot.pixelColor(page->width() - 4, page->height() - 4);
    // A sample of both groups: the four action tiles and the first tile of each cloud group.
    for (const char* id :
         {"CreateNew", "Browse", "Layout", "PaperSize", "CloudGroup-Item-1", "MoreCloudGroup-Item-1"}) {
        GalleryTile* tile = page->TileOf(QLatin1String(id));
        ASSERT_TRUE(tile) << id;
        // The tile's position is mapped into the page, because its own coordinates are relative to
        // its parent and would not match the picture.
        const QRect where(tile->mapTo(page, QPoint(0, 0)), tile->size());
        EXPECT_TRUE(page->rect().contains(where)) << id;
        EXPECT_GE(where.height(), 44) << id;
        bool painted = false;
        // Looks at every second pixel in both directions and stops at the first one that differs
        // from the background, which is enough to show that the tile was drawn.
        for (int y = where.top(); y < where.bottom() && !painted; y += 2) {
            for (int x = where.left(); x < where.right() && !painted; x += 2)
                painted = shot.pixelColor(x, y) != background;
        }
        EXPECT_TRUE(painted) << id;
    }
}

} // namespace
