// The export of the packaged gallery pictures from the start page's export button (and from a cloud page):
// a new, uniquely named folder per run, the poster flow without exactly "IMG_0834.JPG", the scrapbook flow flat
// and in name order, the first failing copy ending the run with the copies before it kept, the picked folder
// remembered, and the pictures the program ships exporting cleanly.
#include "support/FakeDialogs.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudGalleryPage.h"
#include "gallery/GalleryDataSource.h"
#include "gallery/GalleryExport.h"
#include "gallery/GalleryPage.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas;
namespace Export = Data::GalleryExport;
using Rad::Iviru::Util::XSingleton;

namespace {

// Runs the real start page in a frame, with faked pickers and message boxes. The pictures come
// from a package folder the test fills, and the copies go to a "Pictures" folder beside it, both
// inside one temporary directory.
class GalleryExportTest : public ::testing::Test {
protected:
    // The order counts: the page is opened while the assets folder is still the shipped one,
    // because the test package holds pictures but no catalogue. Only then is the assets variable
    // turned to the package, so that the export reads from there.
    void SetUp() override
    {
        XSingleton& state = XSingleton::Instance();
        state.POSTERAPP = true;
        state.SCRAPBOOKAPP = false;
        Data::GalleryDataSource::ResetForTests();
        // Storing an invalid QVariant clears the token, so a folder remembered by an earlier test
        // cannot satisfy the checks.
        settings().setValue(Export::PickedFolderToken, QVariant());
        // Both targets lead to an empty probe page, so no real designer is opened.
        CloudGalleryPage::SetTargets({probe, probe});
        ASSERT_TRUE(work.isValid());
        package = work.filePath(QStringLiteral("package"));
        picked = work.filePath(QStringLiteral("Pictures"));
        ASSERT_TRUE(QDir().mkpath(picked));
        ASSERT_TRUE(frame.Navigate(platform::PageType::Of<GalleryPage>(QString::fromLatin1(GalleryPage::TypeName))));
        page = qobject_cast<GalleryPage*>(frame.Content());
        ASSERT_TRUE(page);
        qputenv("TAGWRIGHT_ASSETS_DIR", package.toUtf8());
    }
    // The variable and the two flags are process-wide and would otherwise leak into other tests.
    void TearDown() override
    {
        qunsetenv("TAGWRIGHT_ASSETS_DIR");
        XSingleton::Instance().POSTERAPP = false;
        XSingleton::Instance().SCRAPBOOKAPP = false;
    }

    static platform::SettingsContainer& settings() { return platform::ApplicationData::Current().LocalSettings(); }

    // A package file whose content is its own path.
    void Put(const QString& relative)
    {
        const QString path = package + QLatin1Char('/') + relative;
        // Creates the parent folders too, so a test can name a nested file directly.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(relative.toUtf8());
    }
    // Lists folders and hidden entries as well, so leftovers or wrongly copied subfolders show up
    // in a comparison. The sort is by name with capitals first, which puts "IMG_0834.JPG.png"
    // before "a.png".
    static QStringList Listed(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // A file that cannot be opened gives a marker text instead of empty bytes, so a missing copy
    // is not mistaken for an empty one.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Goes through the button as a user would. The export has finished when click() returns, since
    // the tests check its results on the next line.
    void ClickExport() { page->findChild<QPushButton*>(QStringLiteral("ExportButton"))->click(); }
    // The bar must be enabled again after a run, whether it succeeded or failed.
    bool AppBarEnabled() const { return page->findChild<QWidget*>(QStringLiteral("TopAppBar"))->isEnabled(); }
    QString Success() const { return QStringLiteral("Export completed successfully in Pictures folder."); }

    QTemporaryDir work;
    QString package, picked;
    platform::Frame frame;
    // A bare page that stands in for the navigation targets.
    platform::PageType probe{QStringLiteral("Probe.Page"), [] { return new platform::Page(); }};
    // Borrowed from the frame, which shows it as its content.
    GalleryPage* page = nullptr;
    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs dialogs;
};

TEST_F(GalleryExportTest, PostersTwiceGiveANewFolderEachAndSkipExactlyTheNamedFile)
{
    // Three names lie close to the excluded one: other letter case, a longer name that begins with
    // it, and a file in a subfolder. The last entry belongs to the scrapbook flow and must not
    // appear either.
    for (const char* name :
         {"Assets/Images/a.png", "Assets/Images/IMG_0834.JPG", "Assets/Images/img_0834.jpg",
          "Assets/Images/IMG_0834.JPG.png", "Assets/Images/sub/not-copied.png", "Assets/sbImages/scrapbook-only.png"})
        Put(QLatin1String(name));
    // A folder of the name already there is left alone.
    ASSERT_TRUE(QDir().mkpath(picked + QStringLiteral("/PosterImages (2)")));
    // The file inside the existing folder shows later that nothing was added to it or taken from
    // it.
    QFile(picked + QStringLiteral("/PosterImages (2)/mine.txt")).open(QIODevice::WriteOnly);

    // One answer is used up per click, so two exports need two.
    pickers.folderAnswers = {picked, picked};
    ClickExport();
    ClickExport();
    // The first run gets the plain name. The second finds both that name and "(2)" in use and
    // moves on to "(3)".
    EXPECT_EQ(Listed(picked), (QStringList{QStringLiteral("PosterImages"), QStringLiteral("PosterImages (2)"),
                                           QStringLiteral("PosterImages (3)")}));
    // Only the exact "IMG_0834.JPG" is left out. The subfolder's picture is missing because the
    // poster flow does not descend.
    const QStringList expected{QStringLiteral("IMG_0834.JPG.png"), QStringLiteral("a.png"),
                               QStringLiteral("img_0834.jpg")};
    EXPECT_EQ(Listed(picked + QStringLiteral("/PosterImages")), expected);
    EXPECT_EQ(Listed(picked + QStringLiteral("/PosterImages (3)")), expected);
    EXPECT_EQ(Listed(picked + QStringLiteral("/PosterImages (2)")), QStringList{QStringLiteral("mine.txt")});
    // Put writes a file's own path into it, so the content names the source of the copy.
    EXPECT_EQ(Bytes(picked + QStringLiteral("/PosterImages (3)/img_0834.jpg")), "Assets/Images/img_0834.jpg");
    EXPECT_EQ(dialogs.shown, (QStringList{Success(), Success()}));
    EXPECT_EQ(dialogs.titles, (QStringList{QStringLiteral("Success"), QStringLiteral("Success")}));
    EXPECT_EQ(dialogs.commands.value(0), QStringList{QStringLiteral("OK")});
    // The picked folder is remembered, and the next pick starts there.
    EXPECT_EQ(settings().stringValue(Export::PickedFolderToken).value_or(QString()), picked);
    // This is the start location of the second pick, and it equals the folder chosen in the first.
    EXPECT_EQ(pickers.lastStartLocation, picked);
    // The cover that blocks the page during a run must be gone once the run is over.
    EXPECT_FALSE(page->ShowsCoverUpPage());
    EXPECT_TRUE(AppBarEnabled());
}

TEST_F(GalleryExportTest, ScrapbookCopiesItsPicturesThenTheClipArtTreeFlatInNameOrder)
{
    XSingleton::Instance().SCRAPBOOKAPP = true;
    // "nested/skipped.png" shows that the scrapbook pictures are read from one level only, while
    // the clip art is read at any depth. The poster picture is there to be ignored.
    for (const char* name :
         {"Assets/sbImages/page.png", "Assets/sbImages/nested/skipped.png", "Assets/Images/IMG_0834.JPG",
          "sbClipArt/b/zeta.png", "sbClipArt/a/alpha.png", "sbClipArt/deep/er/mid.png", "sbClipArt/top.png"})
        Put(QLatin1String(name));
    pickers.folderAnswers = {picked};
    ClickExport();
    EXPECT_EQ(dialogs.shown, QStringList{Success()});
    const QString made = picked + QStringLiteral("/ScrapbookImages");
    // Five files from two source trees land side by side, with no subfolders kept.
    EXPECT_EQ(Listed(made),
              (QStringList{QStringLiteral("alpha.png"), QStringLiteral("mid.png"), QStringLiteral("page.png"),
                           QStringLiteral("top.png"), QStringLiteral("zeta.png")}));
    // The content shows that this file came from two levels down.
    EXPECT_EQ(Bytes(made + QStringLiteral("/mid.png")), "sbClipArt/deep/er/mid.png");
}

// An existing file of the same name is never overwritten: the copy fails, and the error ends the
// run without undoing earlier copies.
TEST_F(GalleryExportTest, ANameClashEndsWithTheErrorAndKeepsTheCopiesMadeSoFar)
{
    XSingleton::Instance().SCRAPBOOKAPP = true;
    struct Case {
        QStringList files;
        QStringList kept; // in the new folder when the error comes
    };
    // In the first row the clip art sorts as alpha, alpha, zeta, so the clash comes before zeta
    // and leaves "alpha.png" and "page.png". In the second, "aa.png" is copied, then "page.png"
    // clashes with the scrapbook picture already there, and "zz.png" is never reached.
    const Case cases[] = {
        // The clip art goes by name, not by folder: the second "alpha.png" fails before "b/zeta.png" is reached.
        {{"Assets/sbImages/page.png", "sbClipArt/a/alpha.png", "sbClipArt/b/zeta.png", "sbClipArt/c/alpha.png"},
         {"alpha.png", "page.png"}},
        // A scrapbook picture and a clip-art file of one name.
        {{"Assets/sbImages/page.png", "Assets/sbImages/leaf.png", "sbClipArt/x/aa.png", "sbClipArt/y/page.png",
          "sbClipArt/z/zz.png"},
         {"aa.png", "leaf.png", "page.png"}},
        // No clip-art folder at all, after the pictures were copied.
        {{"Assets/sbImages/page.png"}, {"page.png"}},
    };
    // Counts the runs, because the folders of earlier runs stay and push the next one to a higher
    // number.
    int run = 0;
    for (const Case& c : cases) {
        // Clears the previous row's files, which would otherwise cause clashes of their own.
        QDir(package).removeRecursively();
        for (const QString& file : c.files)
            Put(file);
        dialogs.shown.clear();
        pickers.folderAnswers = {picked};
        ClickExport();
        // Run 0 makes "ScrapbookImages", run 1 "ScrapbookImages (2)" and run 2 "ScrapbookImages
        // (3)", so a failed run keeps its folder name occupied.
        const QString made =
            picked
            + (run == 0 ? QStringLiteral("/ScrapbookImages") : QStringLiteral("/ScrapbookImages (%1)").arg(run + 1));
        EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("An unknown error has occured during Export.")}) << run;
        EXPECT_EQ(dialogs.titles.last(), QStringLiteral("Error"));
        EXPECT_EQ(Listed(made), c.kept) << run;
        EXPECT_FALSE(page->ShowsCoverUpPage());
        EXPECT_TRUE(AppBarEnabled());
        // The picked folder is remembered even when the copying fails afterwards.
        EXPECT_EQ(settings().stringValue(Export::PickedFolderToken).value_or(QString()), picked);
        ++run;
    }
}

TEST_F(GalleryExportTest, ACancelledPickDoesNothingAndAMissingPackageFolderIsAnError)
{
    Put(QStringLiteral("Assets/Images/a.png"));
    // An empty path is how the fake picker reports a cancel.
    pickers.folderAnswers = {QString()};
    ClickExport();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(Listed(picked).isEmpty());
    // A cancel must not store anything, not even an empty path.
    EXPECT_FALSE(settings().stringValue(Export::PickedFolderToken).has_value());
    EXPECT_FALSE(page->ShowsCoverUpPage());

    QDir(package).removeRecursively();
    pickers.folderAnswers = {picked};
    ClickExport();
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("An unknown error has occured during Export.")});
    // The new folder is made before the sources are read, so it remains, empty, when the package
    // folder is missing.
    EXPECT_EQ(Listed(picked), QStringList{QStringLiteral("PosterImages")});
    EXPECT_FALSE(page->ShowsCoverUpPage());
    EXPECT_TRUE(AppBarEnabled());
}

// A name with a line break is not skipped but treated as a failure. In name order it falls between
// the other two, so "a.png" is kept and "z.png" is never copied.
TEST_F(GalleryExportTest, APackageFileWhoseNameIsNoPlainNameEndsTheRun)
{
    Put(QStringLiteral("Assets/Images/a.png"));
    Put(QStringLiteral("Assets/Images/line\nbreak.png"));
    Put(QStringLiteral("Assets/Images/z.png"));
    pickers.folderAnswers = {picked};
    ClickExport();
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("An unknown error has occured during Export.")});
    EXPECT_EQ(Listed(picked + QStringLiteral("/PosterImages")), QStringList{QStringLiteral("a.png")});
}

TEST_F(GalleryExportTest, ACloudPageExportsThePosterPicturesInEitherKind)
{
    // The scrapbook flag is on, and yet the cloud page must take the poster pictures. Both sources
    // exist, so a wrong choice would succeed and show up as the other folder.
    XSingleton::Instance().SCRAPBOOKAPP = true;
    XSingleton::Instance().GalleryAction = QStringLiteral("NoCatalogue");
    Put(QStringLiteral("Assets/Images/poster.png"));
    Put(QStringLiteral("Assets/sbImages/page.png"));
    ASSERT_TRUE(frame.Navigate(CloudGalleryPage::TypeOf(Data::CloudPageKind::Collection)));
    auto* cloud = qobject_cast<CloudGalleryPage*>(frame.Content());
    ASSERT_TRUE(cloud);
    pickers.folderAnswers = {picked};
    // Called directly rather than through a button, and finished on return like the start page's
    // export.
    cloud->ProcessExport();
    EXPECT_EQ(Listed(picked + QStringLiteral("/PosterImages")), QStringList{QStringLiteral("poster.png")});
    EXPECT_FALSE(QFileInfo::exists(picked + QStringLiteral("/ScrapbookImages")));
    EXPECT_EQ(dialogs.shown, QStringList{Success()});
    EXPECT_FALSE(cloud->ShowsCoverUpPage());
}

TEST_F(GalleryExportTest, TheShippedPicturesExportWholeInBothKinds)
{
    // Undoes the fixture's redirection, so the page exports the pictures that ship with the
    // program.
    qunsetenv("TAGWRIGHT_ASSETS_DIR");
    const QString assets = platform::ApplicationData::Current().AssetsFolder();
    struct Case {
        bool scrapbook;
        QStringList sources;
    };
    // The list is not filtered, so the comparison below also requires that no "IMG_0834.JPG" is
    // shipped.
    QStringList posters = QDir(assets + QStringLiteral("/Assets/Images")).entryList(QDir::Files);
    QStringList scrapbook = QDir(assets + QStringLiteral("/Assets/sbImages")).entryList(QDir::Files);
    QDirIterator clipArt(assets + QStringLiteral("/sbClipArt"), QDir::Files, QDirIterator::Subdirectories);
    while (clipArt.hasNext())
        scrapbook << QFileInfo(clipArt.next()).fileName();
    // Lower limits, so that an empty or misplaced source folder cannot pass by comparing nothing
    // with nothing.
    ASSERT_GE(posters.size(), 6);
    ASSERT_GE(scrapbook.size(), 20);
    // Sorted by letter code, to match the order in which Listed returns the copies.
    posters.sort();
    scrapbook.sort();
    for (const Case& c : {Case{false, posters}, Case{true, scrapbook}}) {
        XSingleton::Instance().SCRAPBOOKAPP = c.scrapbook;
        pickers.folderAnswers = {picked};
        ClickExport();
        const QString made =
            picked + (c.scrapbook ? QStringLiteral("/ScrapbookImages") : QStringLiteral("/PosterImages"));
        // Equal lists also prove that no two shipped files share a name, since a clash would have
        // ended the run early.
        EXPECT_EQ(Listed(made), c.sources) << c.scrapbook;
        // Every exported file is a picture that decodes, but for the clip art's note of origin and licence.
        for (const QString& name : Listed(made)) {
            if (name == QLatin1String("README.md"))
                continue;
            QImageReader reader(made + QLatin1Char('/') + name);
            // Decodes the whole picture instead of trusting its ending, so a damaged file is
            // noticed.
            EXPECT_FALSE(reader.read().isNull()) << qPrintable(name);
        }
    }
    EXPECT_EQ(dialogs.shown, (QStringList{Success(), Success()}));
}

} // namespace
