/*
 * Drives the gallery's shared data source through its static calls, with catalogue files written
 * to a temporary assets folder, and then reads the shipped catalogues directly. The first call
 * that needs data picks the catalogue by the scrapbook flag and fills one process-wide list, from
 * which later group and item lookups answer. Because that list, the flag and the assets variable
 * outlive a test, the fixture resets them before and after. A source whose list is still empty
 * reads the file again on the next call, while one group is enough to count as loaded.
 */
#include "support/QtPrinters.h"

#include "app/state/XSingleton.h"
#include "gallery/GalleryCatalogueReader.h"
#include "gallery/GalleryDataSource.h"
#include "platform/ApplicationData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas::Data;
using Rad::Iviru::Util::XSingleton;

namespace {

// Builds the smallest catalogue with one group and one item. The ids are pasted into the JSON
// unescaped, so they must hold no quotes or backslashes.
QByteArray OneGroup(const char* groupId, const char* itemId)
{
    return QByteArray(R"({"Groups": [{"UniqueId": ")") + groupId + R"(", "Title": "T", "Items": [{"UniqueId": ")"
           + itemId + R"(", "Title": "t", "ImagePath": "Assets/A4Size.png", "LabelFileName": "NewSizeAction",
           "AltLabelFileName": "", "Description": ""}]}]})";
}

// Points the package at a folder of its own and starts every test from an unloaded source.
class GalleryDataSourceTest : public ::testing::Test {
protected:
    // The variable must point at the temporary folder before a test makes its first lookup, since
    // that lookup loads the file. The reset drops any list left by an earlier test, which would
    // otherwise answer in place of the new file.
    void SetUp() override
    {
        ASSERT_TRUE(m_assets.isValid());
        QDir(m_assets.path()).mkpath(QStringLiteral("DataModel"));
        m_previousAssets = qgetenv("TAGWRIGHT_ASSETS_DIR");
        qputenv("TAGWRIGHT_ASSETS_DIR", QFile::encodeName(m_assets.path()));
        GalleryDataSource::ResetForTests();
        XSingleton::Instance().SCRAPBOOKAPP = false;
    }

    // Resets the source again so that tests running later in this process do not see groups from
    // the deleted folder.
    void TearDown() override
    {
        qputenv("TAGWRIGHT_ASSETS_DIR", m_previousAssets);
        GalleryDataSource::ResetForTests();
        XSingleton::Instance().SCRAPBOOKAPP = false;
    }

    // Truncates, so a second call in one test replaces the catalogue instead of adding to it.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(m_assets.path() + QStringLiteral("/DataModel/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir m_assets;
    QByteArray m_previousAssets;
};

} // namespace

// Rewriting the file between calls is how the test tells a cached answer from a fresh read.
TEST_F(GalleryDataSourceTest, LoadsOnceIntoOneLiveList)
{
    Write(QStringLiteral("GalleryData.json"), OneGroup("ActionGroup", "PaperSize"));
    const auto groups = GalleryDataSource::GetGroupsAsync();
    ASSERT_EQ(groups->Count(), 1);

    // Later calls answer from the loaded list, whatever the file holds now.
    Write(QStringLiteral("GalleryData.json"), OneGroup("Other", "Other"));
    // Compares pointers, so an equal copy of the list would not do: callers must share the same
    // object.
    EXPECT_EQ(GalleryDataSource::GetGroupsAsync(), groups);
    EXPECT_EQ(GalleryDataSource::GetGroupAsync(QStringLiteral("ActionGroup")), (*groups)[0]);
    // Ids are matched by exact letter case, and an unknown id gives null rather than an error.
    EXPECT_EQ(GalleryDataSource::GetGroupAsync(QStringLiteral("actiongroup")), nullptr);
    const auto paperSize = GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize"));
    ASSERT_NE(paperSize, nullptr);
    EXPECT_EQ(paperSize->ImagePath(), QStringLiteral("Assets/A4Size.png"));

    // Callers edit the list in place and everyone sees it.
    (*groups)[0]->Items().RemoveAt(0);
    // Item lookup searches the live groups, so the tile just removed can no longer be found by its
    // id.
    EXPECT_EQ(GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize")), nullptr);
}

// Both catalogues exist with different ids, so the group that is found tells which file was read.
TEST_F(GalleryDataSourceTest, TheScrapbookKindReadsItsOwnCatalogueAndASwitchLaterDoesNotReload)
{
    Write(QStringLiteral("GalleryData.json"), OneGroup("Poster", "p"));
    Write(QStringLiteral("GalleryDataScrapBook.json"), OneGroup("Scrapbook", "s"));
    XSingleton::Instance().SCRAPBOOKAPP = true;
    EXPECT_NE(GalleryDataSource::GetGroupAsync(QStringLiteral("Scrapbook")), nullptr);
    // The flag counts at load time only. After this switch the scrapbook group is still there and
    // the poster group stays unknown.
    XSingleton::Instance().SCRAPBOOKAPP = false;
    EXPECT_NE(GalleryDataSource::GetGroupAsync(QStringLiteral("Scrapbook")), nullptr);
    EXPECT_EQ(GalleryDataSource::GetGroupAsync(QStringLiteral("Poster")), nullptr);
}

// An empty catalogue is valid and throws nothing, but it leaves nothing to keep, so the file is
// tried again on later calls.
TEST_F(GalleryDataSourceTest, AnEmptyCatalogueLeavesTheSourceUnloaded)
{
    Write(QStringLiteral("GalleryData.json"), R"({"Groups": []})");
    EXPECT_TRUE(GalleryDataSource::GetGroupsAsync()->IsEmpty());
    EXPECT_EQ(GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize")), nullptr);
    Write(QStringLiteral("GalleryData.json"), OneGroup("ActionGroup", "PaperSize"));
    // Found without a reset in between, which proves that the second file was read.
    EXPECT_NE(GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize")), nullptr);
}

TEST_F(GalleryDataSourceTest, AFailedLoadThrowsAndKeepsTheGroupsReadBeforeIt)
{
    // A missing file is reported by an exception, not by an empty list, and the source can still
    // load afterwards.
    EXPECT_THROW(GalleryDataSource::GetGroupsAsync(), GalleryCatalogueError); // no file

    // Group A is complete, while the item in group B has nothing but its id. The reader therefore
    // fails after A has already been added to the shared list.
    Write(QStringLiteral("GalleryData.json"), R"({"Groups": [)"
                                              R"({"UniqueId": "A", "Title": "a", "Items": []},)"
                                              R"({"UniqueId": "B", "Title": "b", "Items": [{"UniqueId": "x"}]}]})");
    EXPECT_THROW(GalleryDataSource::GetGroupsAsync(), GalleryCatalogueError);
    // One group was read, so the source counts as loaded and does not read the file again.
    Write(QStringLiteral("GalleryData.json"), "not JSON");
    // If the source read the file again, the text "not JSON" would make this call throw.
    const auto groups = GalleryDataSource::GetGroupsAsync();
    ASSERT_EQ(groups->Count(), 1);
    EXPECT_EQ((*groups)[0]->UniqueId(), QStringLiteral("A"));
}

// The shipped catalogues carry what the start page and the designer rely on.
TEST(PackagedGalleryCatalogueTest, ShippedCataloguesHoldTheActionTilesInPlace)
{
    // The scrapbook catalogue has no layout tile, so only the poster row checks for one.
    struct Case {
        const char* file;
        bool hasLayout;
    };
    for (const Case c : {Case{"GalleryData.json", true}, Case{"GalleryDataScrapBook.json", false}}) {
        SCOPED_TRACE(c.file);
        // Uses the real assets folder and the reader itself, leaving the shared source untouched.
        QFile file(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/DataModel/")
                   + QLatin1String(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        GalleryGroupCollection groups;
        GalleryCatalogueReader::Read(file.readAll(), groups);
        const auto actions = GalleryCatalogueReader::FindGroup(groups, QStringLiteral("ActionGroup"));
        ASSERT_NE(actions, nullptr);
        // Guards the fixed indexes 2 and 3 used below.
        ASSERT_GE(actions->Items().Count(), 4);
        const auto paperSize = GalleryCatalogueReader::FindItem(groups, QStringLiteral("PaperSize"));
        ASSERT_NE(paperSize, nullptr);
        // Place matters as well as presence, because the start page's tests reach the paper-size
        // tile by index 3 and the layout tile by index 2.
        EXPECT_EQ(actions->Items()[3], paperSize);
        EXPECT_EQ(paperSize->LabelFileName(), QStringLiteral("NewSizeAction"));
        EXPECT_EQ(paperSize->ImagePath(), QStringLiteral("Assets/LetterSize.png"));
        const auto layout = GalleryCatalogueReader::FindItem(groups, QStringLiteral("Layout"));
        if (c.hasLayout) {
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(actions->Items()[2], layout);
            EXPECT_EQ(layout->LabelFileName(), QStringLiteral("NewLayoutAction"));
            EXPECT_EQ(layout->ImagePath(), QStringLiteral("Assets/LayoutPortrait.png"));
        }
        // A tile without an action name would have nothing to hand over when it is clicked.
        for (const auto& item : actions->Items())
            EXPECT_FALSE(item->LabelFileName().isEmpty()) << item->UniqueId().toStdString();
    }
}
