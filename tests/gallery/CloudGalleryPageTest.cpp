// The cloud gallery pages against a local catalogue host: stored posters are marked by their exact name under
// the paper size in force, a tap downloads a poster through percentage titles into the page folder, every
// failure ends "Failed" with nothing stored, leaving mid-download asks and then cancels, and hostile names
// from a catalogue touch no file.
#include "CloudPageFixture.h"
#include "support/FakeDialogs.h"
#include "support/QtPrinters.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudCatalogueHosts.h"
#include "gallery/CloudGalleryPage.h"
#include "gallery/GalleryDataSource.h"
#include "gallery/GalleryTile.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "support/Artefacts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas;
using namespace GalleryTesting;
using Data::CloudPageKind;
using Data::GalleryDataItem;
using Rad::Iviru::Util::XSingleton;

namespace {

// A title of "100%" stands for a file found in the category's folder and "--" for one that is not
// there, so no download is needed to test the marks.
TEST_F(CloudGalleryPageTest, StoredPostersAreMarkedByTheirExactNameUnderThePaperSize)
{
    QDir().mkpath(Local() + QStringLiteral("/Marks"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. The
    // mark depends on the name being there, not on the content.
    for (const char* name : {"stored.pml", "stored-A4.pml", "case.pml"})
        QFile(Local() + QStringLiteral("/Marks/") + QLatin1String(name)).open(QIODevice::WriteOnly);
    // The first poster has both of its names stored. "Case.pml" differs from the stored "case.pml"
    // in its capital letter alone, so it must stay unmarked even where the file system ignores
    // case. The last has just its A4 name stored and so changes from "--" to "100%" with the paper
    // size.
    const QList<Poster> posters{{QStringLiteral("stored.pml"), QStringLiteral("stored-A4.pml")},
                                {QStringLiteral("Case.pml"), QStringLiteral("case-A4.pml")},
                                {QStringLiteral("missing.pml"), QStringLiteral("missing-A4.pml")},
                                {QStringLiteral("only-letter.pml"), QStringLiteral("case.pml")}};
    struct Case {
        bool a4;
        QStringList titles;
    };
    for (const Case& c : {Case{false, {"100%", "--", "--", "--"}}, Case{true, {"100%", "--", "--", "100%"}}}) {
        // The size is set before the page opens, so the titles are those of a page loaded under
        // it.
        SetPaper(c.a4);
        CloudGalleryPage* page = OpenCategory(QStringLiteral("Marks"), posters);
        ASSERT_TRUE(page);
        ASSERT_FALSE(page->ShowsError());
        QStringList titles;
        for (int i = 0; i < posters.size(); ++i)
            titles << Tile(page, i)->Title();
        EXPECT_EQ(titles, c.titles) << (c.a4 ? "A4" : "Letter");
        // The loop read the titles from the data items; this reads the text of the tile widget
        // itself.
        EXPECT_EQ(page->TileOf(Tile(page, 0).get())->text(), QStringLiteral("100%"));
    }
}

// CatalogueOf wraps the group title, tile titles and descriptions in markup, so text that was
// interpreted somewhere would lose its tags and no longer match.
TEST_F(CloudGalleryPageTest, RemoteTextsAreShownAsPlainText)
{
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Plain"), {{QStringLiteral("a.pml"), QStringLiteral("b.pml")}});
    ASSERT_TRUE(page);
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    // The header is found by its raw text, tags included.
    const auto header = std::find_if(labels.begin(), labels.end(),
                                     [](QLabel* label) { return label->text() == QLatin1String("<h1>Group</h1>"); });
    ASSERT_NE(header, labels.end());
    EXPECT_EQ((*header)->textFormat(), Qt::PlainText);
    // Other labels on the page may keep Qt's automatic format, but none may be set to rich text
    // outright.
    for (QLabel* label : labels)
        EXPECT_NE(label->textFormat(), Qt::RichText);
    // However the tooltip is read, it says the catalogue's text literally.
    QTextDocument tooltip;
    // Rendering the tooltip as HTML turns escaped text back into "<i>by</i> P0". Had the
    // description gone in unescaped, the tags would be taken as formatting and "by P0" would be
    // left.
    tooltip.setHtml(page->TileOf(Tile(page, 0).get())->toolTip());
    EXPECT_EQ(tooltip.toPlainText(), QStringLiteral("<i>by</i> P0"));
}

TEST_F(CloudGalleryPageTest, ATapDownloadsThroughPercentagesToAStoredCopyAndTheNextTapOpensIt)
{
    // At one byte every 3 ms the 120 bytes of the body alone take about a third of a second, which
    // leaves room for percentages between the first and the last.
    const QByteArray body = RandomBody(120);
    server.Route(QStringLiteral("/category/Flowers/rose.pml"), Ok(body, 3));
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Flowers"), {{QStringLiteral("rose.pml"), QStringLiteral("rose-A4.pml")}});
    ASSERT_TRUE(page);
    const auto tile = Tile(page, 0);
    ASSERT_EQ(tile->Title(), QStringLiteral("--"));
    const QStringList titles = DownloadThrough(page, tile);
    // Three titles are the least that can show a start, a step in between and an end.
    ASSERT_GE(titles.size(), 3) << qPrintable(titles.join(QLatin1Char(' ')));
    EXPECT_EQ(titles.front(), QStringLiteral("0%"));
    EXPECT_EQ(titles.back(), QStringLiteral("100%"));
    // Starting at -1 lets "0%" pass the first comparison. Equal neighbours are allowed, since the
    // handler records the title on each property change of the tile, but a percentage may not
    // fall.
    int last = -1;
    for (const QString& title : titles) {
        ASSERT_TRUE(title.endsWith(QLatin1Char('%'))) << qPrintable(title);
        const int percent = title.chopped(1).toInt();
        EXPECT_GE(percent, last);
        last = percent;
    }
    QFile stored(Local() + QStringLiteral("/Flowers/rose.pml"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Equal hashes show that the bytes were stored unchanged and complete.
    EXPECT_EQ(Sha256(stored.readAll()), Sha256(body));
    EXPECT_TRUE(server.Requests().contains("/category/Flowers/rose.pml"));

    // A tap on a stored poster while nothing downloads opens it at once.
    testsupport::FakeMessageDialogs dialogs;
    // The same tap that started the download now finds "100%" and opens the poster, with no
    // question asked.
    page->TileOf(tile.get())->click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // The designer and start targets of the fixture are plain platform::Page objects, so an exact
    // match of the meta object shows that the frame has left the gallery page. The two lines below
    // tell which poster was handed over and by which action.
    EXPECT_EQ(frame.Content()->metaObject(), &platform::Page::staticMetaObject);
    EXPECT_EQ(XSingleton::Instance().GalleryLabelFileName, QStringLiteral("rose.pml"));
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QStringLiteral("GenericCloudAction"));
}

TEST_F(CloudGalleryPageTest, ThePaperSizeChoosesTheAddressAndTheFile)
{
    // The request is the path as it goes over the wire, and stored is the file it must become on
    // disk.
    struct Case {
        bool a4;
        const char* category;
        const char* request;
        const char* stored;
    };
    // The A4 name has a space, which the server records as %20 while the file keeps it as a space.
    // The Letter name has none, so the two forms agree there.
    const Case cases[] = {{false, "SizeL", "/category/SizeL/tree.pml", "SizeL/tree.pml"},
                          {true, "SizeA", "/category/SizeA/tree%20A4.pml", "SizeA/tree A4.pml"}};
    for (const Case& c : cases) {
        SetPaper(c.a4);
        // A category for each case keeps the folder listing below down to that case's one poster.
        const QString category = QLatin1String(c.category);
        server.Route(QLatin1String(c.request), Ok("poster " + QByteArray(c.category)));
        CloudGalleryPage* page = OpenCategory(category, {{QStringLiteral("tree.pml"), QStringLiteral("tree A4.pml")}});
        ASSERT_TRUE(page);
        DownloadThrough(page, Tile(page, 0));
        EXPECT_EQ(Tile(page, 0)->Title(), QStringLiteral("100%")) << c.category;
        // section() drops the category, so "SizeA/tree A4.pml" is compared as "tree A4.pml". An
        // exact list also shows that the file for the other paper size was not stored.
        EXPECT_EQ(FilesUnder(Local() + QLatin1Char('/') + category),
                  QStringList{QString::fromUtf8(c.stored).section(QLatin1Char('/'), 1)})
            << c.category;
        EXPECT_TRUE(server.Requests().contains(c.request)) << c.request;
    }
}

// Runs each failing answer through a full tap and wait, then looks in both places where a file
// could be left: the category's folder and the shared download folder.
TEST_F(CloudGalleryPageTest, EveryFailedDownloadEndsFailedWithNothingStored)
{
    // The 5000 bytes of the Oversize answer exceed this limit, while the 500 announced by
    // Truncated stay below it, so that case fails by its missing bytes and not by its size.
    settings().setValue(QStringLiteral("DOWNLOADSIZELIMIT"), 1000);
    // The Silent case ends by this timeout alone, so it has to be far shorter than the 15 seconds
    // DownloadThrough waits.
    settings().setValue(QStringLiteral("DOWNLOADTIMEOUTMS"), 400);
    auto cases = FailingResponses();
    cases.append({"Oversize", Ok(QByteArray(5000, 'y'))});
    for (const auto& [name, response] : cases) {
        // The name of the case doubles as its category, which gives each failure a folder and a
        // route of its own.
        const QString category = QLatin1String(name);
        server.Route(QStringLiteral("/category/") + category + QStringLiteral("/p.pml"), response);
        CloudGalleryPage* page = OpenCategory(category, {{QStringLiteral("p.pml"), QStringLiteral("p-A4.pml")}});
        ASSERT_TRUE(page);
        DownloadThrough(page, Tile(page, 0));
        EXPECT_EQ(Tile(page, 0)->Title(), QStringLiteral("Failed")) << name;
        // FilesUnder lists hidden files as well, so a partial file under a hidden name would show
        // up here.
        EXPECT_EQ(FilesUnder(Local() + QLatin1Char('/') + category), QStringList()) << name;
        EXPECT_FALSE(QFileInfo::exists(CloudGalleryPage::DownloadFolder() + QStringLiteral("/p.pml"))) << name;
    }
}

TEST_F(CloudGalleryPageTest, AnUnannouncedSizeShowsTheIndeterminateMarkUntilStored)
{
    CannedResponse unsaid = Ok(RandomBody(80), 4);
    // Without a Content-Length the client learns the size when the connection closes, so no
    // percentage can be worked out on the way.
    unsaid.contentLength = false;
    server.Route(QStringLiteral("/category/Unsaid/u.pml"), unsaid);
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Unsaid"), {{QStringLiteral("u.pml"), QStringLiteral("u4.pml")}});
    ASSERT_TRUE(page);
    const auto tile = Tile(page, 0);
    bool ended = false;
    // Connected before the tap, so that the end of the download cannot be missed.
    QObject::connect(page, &CloudGalleryPage::DownloadEnded, [&] { ended = true; });
    page->TileOf(tile.get())->click();
    ASSERT_TRUE(WaitFor([&] { return tile->Title() == Data::CloudPageTable::IndeterminateTitle; }));
    page->TileOf(tile.get())->click(); // ignored while the size is unknown
    // One request for the catalogue and one for the poster; a second download would add a third.
    EXPECT_EQ(server.RequestCount(), 2);
    ASSERT_TRUE(WaitFor([&] { return ended; }, 15000));
    EXPECT_EQ(tile->Title(), QStringLiteral("100%"));
    EXPECT_EQ(FilesUnder(Local() + QStringLiteral("/Unsaid")), QStringList{QStringLiteral("u.pml")});
}

// Takes the back button twice during one slow download, staying the first time and leaving the
// second, and checks that the page, the dialogs, the downloads and the files agree after each.
TEST_F(CloudGalleryPageTest, LeavingMidDownloadAsksThenCancelsAndStoresNothing)
{
    // 400 bytes at 8 ms each last more than three seconds, so both presses of the back button fall
    // within the download.
    server.Route(QStringLiteral("/category/Slow/s.pml"), Ok(RandomBody(400), 8));
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Slow"), {{QStringLiteral("s.pml"), QStringLiteral("s4.pml")}});
    ASSERT_TRUE(page);
    const auto tile = Tile(page, 0);
    bool ended = false;
    QObject::connect(page, &CloudGalleryPage::DownloadEnded, [&] { ended = true; });
    page->TileOf(tile.get())->click();
    // The tap sets "0%" at once, so a different title means that the download has moved on from
    // its start.
    ASSERT_TRUE(WaitFor([&] { return tile->Title() != QLatin1String("0%"); }));

    testsupport::FakeMessageDialogs dialogs;
    // The answers are used up in order: the first press stays, the second leaves.
    dialogs.answers = {QString::fromLatin1(CloudGalleryPage::StayLabel),
                       QString::fromLatin1(CloudGalleryPage::LeaveLabel)};
    page->findChild<QPushButton*>(QStringLiteral("backButton"))->click();
    EXPECT_EQ(dialogs.shown, QStringList{QString::fromLatin1(CloudGalleryPage::WarningContent)});
    EXPECT_EQ(frame.Content(), page) << "staying keeps the page";
    EXPECT_FALSE(ended) << "staying keeps the download";

    page->findChild<QPushButton*>(QStringLiteral("backButton"))->click();
    EXPECT_EQ(dialogs.shown.size(), 2);
    // From here on the old page is compared by address and not used otherwise. The tile is held by
    // its own shared pointer, so its title can still be read further down.
    ASSERT_NE(frame.Content(), page);
    auto* category = qobject_cast<CloudGalleryPage*>(frame.Content());
    ASSERT_TRUE(category);
    EXPECT_EQ(category->Kind(), CloudPageKind::Category);
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QStringLiteral("LoadMoreCloudGroupAction"));
    // The cancelled transfer may need turns of the event loop to wind up, so the folders are
    // checked after the list of current downloads is empty.
    ASSERT_TRUE(WaitFor([] { return platform::BackgroundDownloader::GetCurrentDownloadsAsync().isEmpty(); }));
    EXPECT_TRUE(tile->Title().endsWith(QLatin1Char('%'))) << "a cancelled download keeps its last percentage";
    EXPECT_EQ(FilesUnder(Local() + QStringLiteral("/Slow")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(CloudGalleryPage::DownloadFolder() + QStringLiteral("/s.pml")));
}

// The names come from the catalogue but would end up in local paths, so each one must be turned
// down at the tap, before a request or a file exists.
TEST_F(CloudGalleryPageTest, HostileNamesFromTheCatalogueTouchNoFile)
{
    // The list covers climbing out of the folder, an absolute path, a bare parent folder,
    // separators of both kinds, an embedded null character, blanks alone and a line break.
    const QStringList hostile{QStringLiteral("../escape.pml"),
                              QStringLiteral("/tmp/absolute.pml"),
                              QStringLiteral(".."),
                              QStringLiteral("a/b.pml"),
                              QStringLiteral("a\\b.pml"),
                              QStringLiteral("nul") + QChar(0) + QStringLiteral(".pml"),
                              QStringLiteral("   "),
                              QStringLiteral("line\nbreak.pml")};
    QList<Poster> posters;
    // The same name is used for Letter and A4, so the paper size does not matter here.
    for (const QString& name : hostile)
        posters.append({name, name});
    CloudGalleryPage* page = OpenCategory(QStringLiteral("Hostile"), posters);
    ASSERT_TRUE(page);
    // Both baselines are taken after the page has loaded, because loading it makes a request of
    // its own.
    const QStringList before = FilesUnder(Local());
    const int requests = server.RequestCount();
    for (int i = 0; i < hostile.size(); ++i) {
        page->TileOf(Tile(page, i).get())->click();
        // Read directly after the tap without waiting; a refused tile stays at the starting title
        // and does not turn to "Failed".
        EXPECT_EQ(Tile(page, i)->Title(), QStringLiteral("0%")) << "refused before anything starts: " << i;
    }
    // Gives work queued by the taps a chance to run before the counts are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.RequestCount(), requests);
    EXPECT_EQ(FilesUnder(Local()), before);
    EXPECT_TRUE(platform::BackgroundDownloader::GetCurrentDownloadsAsync().isEmpty());

    // A hostile category name opens no folder and fetches nothing: the page shows its error.
    for (const char* category : {"..", "../../etc", "a/b"}) {
        // Open is used without a route, since a category such as "../../etc" must be refused
        // before the server is asked. The request count below is still the one from before the
        // taps.
        CloudGalleryPage* refused =
            Open(CloudPageKind::Generic, QStringLiteral("GenericCloudAction"), QLatin1String(category));
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->ShowsError()) << category;
    }
    EXPECT_EQ(server.RequestCount(), requests);
    EXPECT_EQ(FilesUnder(Local()), before);
}

// Covers three ways to end up without tiles: a catalogue that is missing, one that is well formed
// but has no groups, and a page that was given no category.
TEST_F(CloudGalleryPageTest, AMissingOrEmptyCatalogueShowsTheErrorState)
{
    // "Absent" gets no route and so receives the server's 404, while "Empty" receives valid JSON
    // with nothing in it.
    server.Route(QStringLiteral("/category/Empty/GalleryCloudDataX.json"), Ok(R"({"Groups": []})"));
    for (const char* category : {"Absent", "Empty"}) {
        CloudGalleryPage* page =
            Open(CloudPageKind::Generic, QStringLiteral("GenericCloudAction"), QLatin1String(category));
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->IsLoading());
        EXPECT_TRUE(page->ShowsError()) << category;
        EXPECT_TRUE(page->CloudGroups().isEmpty());
    }
    // A generic page without a category makes its temporary folder and fetches nothing.
    const int requests = server.RequestCount();
    // Leaving out the third argument makes the category an empty string.
    CloudGalleryPage* page = Open(CloudPageKind::Generic, QStringLiteral("GenericCloudAction"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->ShowsError());
    EXPECT_TRUE(QFileInfo(Local() + QStringLiteral("/TempCategory")).isDir());
    EXPECT_EQ(server.RequestCount(), requests);
}

TEST_F(CloudGalleryPageTest, CategoryTapsLeadToTheCategoryOrOpenAPackagedPoster)
{
    // The first item does not name a file: its LabelFileName holds the action GenericCloudAction
    // and its AltLabelFileName the category to open, "Birds". The second has ordinary file names
    // in both fields and is opened as a packaged poster.
    QJsonArray items{QJsonObject{{QStringLiteral("UniqueId"), QStringLiteral("C")},
                                 {QStringLiteral("Title"), QStringLiteral("Birds")},
                                 {QStringLiteral("ImagePath"), QString()},
                                 {QStringLiteral("LabelFileName"), QStringLiteral("GenericCloudAction")},
                                 {QStringLiteral("AltLabelFileName"), QStringLiteral("Birds")},
                                 {QStringLiteral("Description"), QString()}},
                     QJsonObject{{QStringLiteral("UniqueId"), QStringLiteral("P")},
                                 {QStringLiteral("Title"), QStringLiteral("Packaged")},
                                 {QStringLiteral("ImagePath"), QString()},
                                 {QStringLiteral("LabelFileName"), QStringLiteral("packaged.pml")},
                                 {QStringLiteral("AltLabelFileName"), QStringLiteral("packaged-A4.pml")},
                                 {QStringLiteral("Description"), QString()}}};
    const QByteArray catalogue =
        QJsonDocument(QJsonObject{{QStringLiteral("Groups"),
                                   QJsonArray{QJsonObject{{QStringLiteral("UniqueId"), QStringLiteral("G")},
                                                          {QStringLiteral("Title"), QStringLiteral("More")},
                                                          {QStringLiteral("Items"), items}}}}})
            .toJson();
    // The category page reads its catalogue directly under /category/, whereas a generic page
    // reads the one in its category's folder.
    server.Route(QStringLiteral("/category/GalleryCloudDataX.json"), Ok(catalogue));
    server.Route(QStringLiteral("/category/Birds/GalleryCloudDataX.json"),
                 Ok(CatalogueOf({{QStringLiteral("owl.pml"), QStringLiteral("owl4.pml")}})));
    CloudGalleryPage* page = Open(CloudPageKind::Category, QStringLiteral("LoadMoreCloudGroupAction"));
    ASSERT_TRUE(page);
    EXPECT_EQ(Tile(page, 0)->Title(), QString()) << "category pages show no download state";
    page->TileOf(Tile(page, 0).get())->click();
    auto* generic = qobject_cast<CloudGalleryPage*>(frame.Content());
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->Kind(), CloudPageKind::Generic);
    EXPECT_EQ(XSingleton::Instance().GalleryActionSubCategory, QStringLiteral("Birds"));
    // The tap made this page, not Open, so the wait for loading has to be done here.
    ASSERT_TRUE(WaitFor([generic] { return !generic->IsLoading(); }));
    EXPECT_EQ(Tile(generic, 0)->LabelFileName(), QStringLiteral("owl.pml"));

    page = Open(CloudPageKind::Category, QStringLiteral("LoadMoreCloudGroupAction"));
    ASSERT_TRUE(page);
    // Changed after the page has loaded, so the A4 name expected below shows that the paper size
    // is read at the time of the tap.
    SetPaper(true);
    page->TileOf(Tile(page, 1).get())->click();
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QStringLiteral("OpenAction"));
    EXPECT_EQ(XSingleton::Instance().GalleryLabelFileName, QStringLiteral("packaged-A4.pml"));
    EXPECT_EQ(frame.Content()->metaObject(), &platform::Page::staticMetaObject);
}

// Encodes a square of a single colour in memory, so that a picture can be served without a file on
// disk and recognised later by its colour.
QByteArray Png(int side, QColor colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(CloudGalleryPageTest, TilePicturesComeOnlyOverAllowedAddressesWithinTheLimit)
{
    server.Route(QStringLiteral("/pictures/small.png"), Ok(Png(40, Qt::darkGreen)));
    // A thousand bytes above the size allowed for one picture.
    CannedResponse huge = Ok(QByteArray(TilePictures::SizeLimit + 1000, 'p'));
    server.Route(QStringLiteral("/pictures/huge.png"), huge);
    const QString base = server.BaseAddress().toString(QUrl::StripTrailingSlash);
    // Keeps the scheme, port and path of the test server and changes just the host, so the address
    // differs from the permitted one in that respect alone.
    QUrl elsewhere = server.BaseAddress();
    elsewhere.setHost(QStringLiteral("example.invalid"));
    struct Case {
        QString picture;
        bool shown;
    };
    // The first row is the one picture that may appear. The others are too large, on another host
    // over plain http, a local file, an ftp address, and a packaged path that climbs out of its
    // folder.
    const Case cases[] = {
        {base + QStringLiteral("/pictures/small.png"), true},
        {base + QStringLiteral("/pictures/huge.png"), false},
        {elsewhere.toString(QUrl::StripTrailingSlash) + QStringLiteral("/pictures/small.png"),
         false}, // plain http away
        {QStringLiteral("file:///etc/hostname"), false},
        {QStringLiteral("ftp://127.0.0.1/small.png"), false},
        {QStringLiteral("Assets/../../../etc/hostname"), false},
    };
    // Posters are added in the order of the cases, so index i means the same row in both lists.
    QList<Poster> posters;
    for (const Case& c : cases)
        posters.append({QStringLiteral("x.pml"), QStringLiteral("y.pml"), c.picture});
    CloudGalleryPage* page = OpenCategory(QStringLiteral("Pictures"), posters);
    ASSERT_TRUE(page);
    // Waiting for the permitted picture first shows that fetching works at all; without that, the
    // missing pictures below would prove nothing.
    ASSERT_TRUE(WaitFor([page] { return page->TileOf(Tile(page, 0).get())->HasPicture(); }));
    QTest::qWait(300); // time for any other picture to arrive, were it wrongly allowed
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(page->TileOf(Tile(page, i).get())->HasPicture(), cases[i].shown) << qPrintable(cases[i].picture);
    EXPECT_FALSE(server.Requests().contains("/small.png"));
}

TEST_F(CloudGalleryPageTest, ScreenshotOfACloudPageUnderThePosterKind)
{
    // The red and blue parts of this colour, 70 and 200, are what the pixel check at the end
    // relies on.
    server.Route(QStringLiteral("/pictures/tile.png"), Ok(Png(120, QColor(70, 110, 200))));
    const QString picture =
        server.BaseAddress().toString(QUrl::StripTrailingSlash) + QStringLiteral("/pictures/tile.png");
    QDir().mkpath(Local() + QStringLiteral("/Shot"));
    // An empty file is enough for the first tile to count as stored, so the screenshot shows both
    // kinds of mark.
    QFile(Local() + QStringLiteral("/Shot/stored.pml")).open(QIODevice::WriteOnly);
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Shot"), {{QStringLiteral("stored.pml"), QStringLiteral("s4.pml"), picture},
                                              {QStringLiteral("new.pml"), QStringLiteral("n4.pml"), picture},
                                              {QStringLiteral("other.pml"), QStringLiteral("o4.pml"), picture}});
    ASSERT_TRUE(page);
    // The frame has to be shown for the page and its tiles to get their final layout before
    // positions are read.
    frame.show();
    ASSERT_TRUE(WaitFor([page] {
        for (int i = 0; i < 3; ++i) {
            if (!page->TileOf(Tile(page, i).get())->HasPicture())
                return false;
        }
        return true;
    }));
    // Leaves time for pending layout and painting once the last picture has arrived.
    QTest::qWait(50);
    const QImage shot = page->grab().toImage();
    const QString artefacts = testsupport::ArtefactsFolder();
    EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/cloud-gallery-page.png")));
    // Every tile lies wholly on the page, its picture drawn where the tile is.
    for (int i = 0; i < 3; ++i) {
        GalleryTile* tile = page->TileOf(Tile(page, i).get());
        // A tile's own coordinates start at its corner, so they are mapped to the page to compare
        // with the page's rectangle and the screenshot.
        const QRect where(tile->mapTo(page, QPoint(0, 0)), tile->size());
        EXPECT_TRUE(page->rect().contains(where)) << i;
        const QColor centre = shot.pixelColor(where.center() - QPoint(0, 12));
        // The served picture has blue ahead of red by 130, well over the 60 asked for. A white or
        // grey background has equal parts and a lead of 0, so it cannot pass for the picture.
        EXPECT_GT(centre.blue(), centre.red() + 60) << i;
    }
}

} // namespace
