// The cloud pages against a catalogue host that misbehaves in every way the test server can: a slow drip,
// redirect chains whose lengths are wrong, bodies declared at 2 GB, connections dropped half-way, silence, and
// markup or reserved and traversal names in the catalogue's texts. Each row ends within its time limit and says
// why; no file lands outside the page's folder and the private download folder; and once the page is left no
// request of it is still running, on our side or on the server's.
#include "CloudPageFixture.h"
#include "support/FakeDialogs.h"

#include "gallery/PosterCommands.h"
#include "gallery/TilePictureRequests.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas;
using namespace GalleryTesting;

namespace {

class MisbehavingHostTest : public CloudGalleryPageTest {
protected:
    void SetUp() override
    {
        CloudGalleryPageTest::SetUp();
        settings().setValue(QStringLiteral("DOWNLOADTIMEOUTMS"), 1000);
        settings().setValue(QStringLiteral("DOWNLOADSIZELIMIT"), 100000);
        TilePictureRequests::SetTotalTimeLimitMs(1500);
    }
    void TearDown() override
    {
        settings().setValue(QStringLiteral("DOWNLOADTOTALLIMITMS"), QVariant());
        TilePictureRequests::SetTotalTimeLimitMs(0);
        CloudGalleryPageTest::TearDown();
    }

    // Leaves the page and checks that nothing of it still runs: downloads, tile pictures, connections.
    void LeaveAndExpectNothingLive(CloudGalleryPage* page, const char* row)
    {
        frame.Navigate(platform::PageType{QStringLiteral("Probe.Elsewhere"), [] { return new platform::Page(); }});
        EXPECT_TRUE(platform::BackgroundDownloader::GetCurrentDownloadsAsync().isEmpty()) << row;
        EXPECT_EQ(page->PictureRequests().Live(), 0) << row;
        EXPECT_TRUE(WaitFor([this] { return server.OpenConnections() == 0; }, 5000))
            << row << ": " << server.OpenConnections() << " connections still open on the server";
    }

    // The files of the local folder outside the private download folder.
    static QStringList FilesOutsideDownloads()
    {
        const QString downloads = QDir(Local()).relativeFilePath(CloudGalleryPage::DownloadFolder()) + QLatin1Char('/');
        QStringList files = FilesUnder(Local());
        files.removeIf([&](const QString& file) { return file.startsWith(downloads); });
        return files;
    }

    static QStringList PartFiles()
    {
        return QDir(CloudGalleryPage::DownloadFolder()).entryList(QDir::Files | QDir::Hidden).filter(".part");
    }
};

QByteArray Bytes(int size)
{
    QByteArray body(size, '\0');
    for (int i = 0; i < size; ++i)
        body[i] = char((i * 131) & 0xFF);
    return body;
}

// The answers of a host that misbehaves, each about the given body.
struct Misbehaviours {
    CannedResponse drip, huge, dropped, silent;
};

Misbehaviours Misbehaving(const QByteArray& body)
{
    Misbehaviours host;
    host.drip = Ok(body, 60);
    host.drip.trickleHeaders = false; // bytes keep coming: only the total limit can end it
    host.huge = Ok(body.left(200));
    host.huge.contentLength = false;
    host.huge.headers = "Content-Length: 2147483648\r\n";
    host.dropped = Ok(body);
    host.dropped.dropAfterBytes = 120;
    host.silent.silent = true;
    return host;
}

// The highest percentage among the titles a tile showed.
int HighestPercent(const QStringList& titles)
{
    int highest = -1;
    for (const QString& title : titles) {
        if (title.endsWith(QLatin1Char('%')))
            highest = std::max(highest, title.chopped(1).toInt());
    }
    return highest;
}

TEST_F(MisbehavingHostTest, EveryPosterDownloadEndsInTimeAndSaysWhy)
{
    struct Row {
        const char* name;
        QList<std::pair<const char*, CannedResponse>> routes; // the first is the poster's own address
        bool stored;
        const char* problem; // what the tile says of the failure
        int totalLimitMs = 30000; // how long the download may take
    };
    const QByteArray poster = Bytes(300);
    CannedResponse unsaid = Ok(poster, 1);
    unsaid.contentLength = false;
    CannedResponse said = Ok(poster, 1);
    const auto [drip, huge, dropped, silent] = Misbehaving(Bytes(5000));
    CannedResponse shortOfItsWord = Ok(Bytes(100));
    shortOfItsWord.contentLength = false;
    shortOfItsWord.headers = "Content-Length: 500\r\n";
    const Row rows[] = {
        {"redirect chain to a body of unknown length",
         {{"p.pml", Redirect("/hop/2")}, {"/hop/2", Redirect("/hop/3", 301)}, {"/hop/3", unsaid}},
         true,
         ""},
        {"redirect to a body of another length", {{"p.pml", Redirect("/other")}, {"/other", said}}, true, ""},
        {"slow drip", {{"p.pml", drip}}, false, "took longer than 3 seconds", 3000},
        {"2 GB declared", {{"p.pml", huge}}, false, "larger than the size limit"},
        {"redirect to a 2 GB body",
         {{"p.pml", Redirect("/huge")}, {"/huge", huge}},
         false,
         "larger than the size limit"},
        {"redirect to a body shorter than it says",
         {{"p.pml", Redirect("/short")}, {"/short", shortOfItsWord}},
         false,
         "closed the connection early|ended after 100 of 500 bytes"},
        {"dropped connection", {{"p.pml", dropped}}, false, "closed the connection early"},
        {"silent host", {{"p.pml", silent}}, false, "sent nothing for 1 second"},
        {"redirect loop",
         {{"p.pml", Redirect("/loop")}, {"/loop", Redirect("/loop")}},
         false,
         "redirected too many times"},
        {"redirect away from this machine",
         {{"p.pml", Redirect("http://example.invalid/p.pml")}},
         false,
         "redirected to a refused address"},
        {"error answer", {{"p.pml", FailingResponses()[0].second}}, false, "the host answered 404"},
    };
    int index = 0;
    for (const Row& row : rows) {
        const QString category = QStringLiteral("Row%1").arg(index++);
        for (const auto& [path, response] : row.routes) {
            const QString where = QLatin1String(path) == QLatin1String("p.pml")
                                      ? QStringLiteral("/category/") + category + QStringLiteral("/p.pml")
                                      : QLatin1String(path);
            server.Route(where, response);
        }
        settings().setValue(QStringLiteral("DOWNLOADTOTALLIMITMS"), row.totalLimitMs);
        const QStringList before = FilesOutsideDownloads();
        CloudGalleryPage* page = OpenCategory(category, {{QStringLiteral("p.pml"), QStringLiteral("p4.pml")}});
        ASSERT_TRUE(page) << row.name;
        QElapsedTimer clock;
        clock.start();
        const QStringList titles = DownloadThrough(page, Tile(page, 0));
        EXPECT_LT(clock.elapsed(), row.totalLimitMs + 5000) << row.name << ": the download outlived its limit";
        EXPECT_LE(HighestPercent(titles), 100) << row.name << ": " << qPrintable(titles.join(QLatin1Char(' ')));
        const QString problem = page->TileOf(Tile(page, 0).get())->Problem();
        QStringList after = FilesOutsideDownloads();
        if (row.stored) {
            EXPECT_EQ(Tile(page, 0)->Title(), QStringLiteral("100%")) << row.name;
            EXPECT_TRUE(problem.isEmpty()) << row.name << ": " << qPrintable(problem);
            QFile stored(Local() + QLatin1Char('/') + category + QStringLiteral("/p.pml"));
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << row.name;
            EXPECT_EQ(Sha256(stored.readAll()), Sha256(poster)) << row.name;
            after.removeAll(category + QStringLiteral("/p.pml"));
        } else {
            EXPECT_EQ(Tile(page, 0)->Title(), QStringLiteral("Failed")) << row.name;
            EXPECT_TRUE(problem.contains(QRegularExpression(QLatin1String(row.problem))))
                << row.name << ": " << qPrintable(problem);
        }
        // Nothing but the stored poster: no part file, no file beside the folders, none elsewhere.
        EXPECT_EQ(after, before) << row.name;
        EXPECT_TRUE(PartFiles().isEmpty()) << row.name;
        LeaveAndExpectNothingLive(page, row.name);
    }
}

TEST_F(MisbehavingHostTest, TilePicturesThatNeverComeEndInTimeAndLeavingEndsTheRest)
{
    const auto [drip, huge, dropped, silent] = Misbehaving(Bytes(5000));
    const QString base = server.BaseAddress().toString(QUrl::StripTrailingSlash);
    QList<Poster> posters;
    const QList<std::pair<const char*, CannedResponse>> pictures{
        {"drip", drip}, {"huge", huge}, {"dropped", dropped}, {"silent", silent}};
    for (const auto& [name, response] : pictures) {
        server.Route(QStringLiteral("/pictures/%1.png").arg(QLatin1String(name)), response);
        posters.append({QStringLiteral("%1.pml").arg(QLatin1String(name)), QStringLiteral("a4.pml"),
                        base + QStringLiteral("/pictures/%1.png").arg(QLatin1String(name))});
    }
    CloudGalleryPage* page = OpenCategory(QStringLiteral("Pictures"), posters);
    ASSERT_TRUE(page);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitFor([page] { return page->PictureRequests().Live() == 0; }, 8000))
        << page->PictureRequests().Live() << " picture requests outlived their limit";
    EXPECT_LT(clock.elapsed(), 8000);
    for (int i = 0; i < posters.size(); ++i)
        EXPECT_FALSE(page->TileOf(Tile(page, i).get())->HasPicture()) << i;
    EXPECT_TRUE(WaitFor([this] { return server.OpenConnections() == 0; }, 5000));

    // A page left while its pictures still hang ends them all at once.
    CloudGalleryPage* again = OpenCategory(QStringLiteral("Pictures"), posters);
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitFor([this] { return server.OpenConnections() > 0; }));
    LeaveAndExpectNothingLive(again, "left while pictures hang");
}

TEST_F(MisbehavingHostTest, AskedForDownloadsGoAheadOfAPageFullOfHangingPictures)
{
    const CannedResponse silent = Misbehaving({}).silent;
    const QString base = server.BaseAddress().toString(QUrl::StripTrailingSlash);
    QList<Poster> posters;
    for (int i = 0; i < 30; ++i) {
        server.Route(QStringLiteral("/pictures/%1.png").arg(i), silent);
        posters.append({QStringLiteral("p%1.pml").arg(i), QStringLiteral("p%1-A4.pml").arg(i),
                        base + QStringLiteral("/pictures/%1.png").arg(i)});
    }
    const QByteArray body = Bytes(2000);
    server.Route(QStringLiteral("/category/Crowded/p7.pml"), Ok(body));
    // They hang for the whole test.
    TilePictureRequests::SetTotalTimeLimitMs(60000);
    settings().setValue(QStringLiteral("DOWNLOADTIMEOUTMS"), 60000);
    CloudGalleryPage* page = OpenCategory(QStringLiteral("Crowded"), posters);
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitFor([this] { return server.OpenConnections() == TilePictureRequests::MaximumConcurrent; }));
    EXPECT_EQ(page->PictureRequests().Running(), TilePictureRequests::MaximumConcurrent);
    EXPECT_EQ(page->PictureRequests().Live(), 30);

    // Browsing on: each page asks for its own pictures and ends those of the one before.
    for (int visit = 0; visit < 3; ++visit) {
        page = OpenCategory(QStringLiteral("Crowded"), posters);
        ASSERT_TRUE(page);
        EXPECT_TRUE(WaitFor([this] { return server.OpenConnections() <= TilePictureRequests::MaximumConcurrent; }))
            << visit << ": " << server.OpenConnections();
    }
    // The pictures hang for a minute; the download is done long before, while they all still wait.
    DownloadThrough(page, Tile(page, 7));
    EXPECT_EQ(Tile(page, 7)->Title(), QStringLiteral("100%"));
    EXPECT_EQ(page->PictureRequests().Live(), 30) << "the download waited behind the pictures";
    LeaveAndExpectNothingLive(page, "crowded");
}

TEST_F(MisbehavingHostTest, CataloguesThatMisbehaveShowTheErrorStateInTime)
{
    Data::CloudCatalogueHosts::SetTotalTimeLimitMs(1500);
    Data::CloudCatalogueHosts::SetTransferTimeoutMs(1000);
    const auto [drip, huge, dropped, silent] =
        Misbehaving(CatalogueOf({{QStringLiteral("a.pml"), QStringLiteral("b.pml")}}));
    const QList<std::pair<const char*, CannedResponse>> rows{
        {"Drip", drip}, {"Huge", huge}, {"Dropped", dropped}, {"Silent", silent}, {"Loop", Redirect("/loop")}};
    server.Route(QStringLiteral("/loop"), Redirect("/loop"));
    for (const auto& [name, response] : rows) {
        const QString category = QLatin1String(name);
        server.Route(QStringLiteral("/category/") + category + QStringLiteral("/GalleryCloudDataX.json"), response);
        XSingleton::Instance().GalleryAction = QStringLiteral("GenericCloudAction");
        XSingleton::Instance().GalleryActionSubCategory = category;
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(frame.Navigate(CloudGalleryPage::TypeOf(CloudPageKind::Generic)));
        auto* page = qobject_cast<CloudGalleryPage*>(frame.Content());
        ASSERT_TRUE(page);
        EXPECT_TRUE(WaitFor([page] { return !page->IsLoading(); }, 8000)) << name;
        EXPECT_LT(clock.elapsed(), 8000) << name;
        EXPECT_TRUE(page->ShowsError()) << name;
        EXPECT_TRUE(page->CloudGroups().isEmpty()) << name;
        LeaveAndExpectNothingLive(page, name);
    }
}

TEST_F(MisbehavingHostTest, ReservedAndTraversalCategoryNamesOpenNoFolderAndFetchNothing)
{
    const QStringList names{QStringLiteral("ImportedFonts"),
                            QStringLiteral("importedfonts"),
                            QStringLiteral("QRCache"),
                            QStringLiteral(".temp"),
                            QStringLiteral(".hidden"),
                            QStringLiteral("Posters1Cloud"),
                            QStringLiteral("MoreCloudCategory"),
                            QStringLiteral("Lumicrate"),
                            QStringLiteral("settings.ini"),
                            QStringLiteral("CurrentPoster.pml"),
                            QStringLiteral(".."),
                            QStringLiteral("../ImportedFonts"),
                            QStringLiteral("a/b"),
                            QStringLiteral("a\\b")};
    // Fonts the program imported before, which a download must never join and Clear Download never touch.
    QDir().mkpath(Local() + QStringLiteral("/ImportedFonts"));
    QFile font(Local() + QStringLiteral("/ImportedFonts/p.pml"));
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    font.write("an imported font");
    font.close();
    const QStringList before = FilesUnder(Local());
    const QStringList foldersBefore = Folders();
    for (const QString& name : names) {
        // Served as if the category were real: the page must not even ask.
        server.Route(QStringLiteral("/category/") + name + QStringLiteral("/GalleryCloudDataX.json"),
                     Ok(CatalogueOf({{QStringLiteral("p.pml"), QStringLiteral("p.pml")}})));
        const int requests = server.RequestCount();
        CloudGalleryPage* page = Open(CloudPageKind::Generic, QStringLiteral("GenericCloudAction"), name);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->ShowsError()) << qPrintable(name);
        EXPECT_EQ(server.RequestCount(), requests) << qPrintable(name);
        // The commands of a tile on such a page find no folder either.
        auto tile =
            std::make_shared<Data::GalleryDataItem>(QStringLiteral("T"), QStringLiteral("100%"), QString(),
                                                    QStringLiteral("p.pml"), QStringLiteral("p.pml"), QString());
        page->ClearDownloadCommand(tile);
        page->DownloadCommand(tile);
        EXPECT_TRUE(platform::BackgroundDownloader::GetCurrentDownloadsAsync().isEmpty()) << qPrintable(name);
        LeaveAndExpectNothingLive(page, qPrintable(name));
    }
    EXPECT_EQ(FilesUnder(Local()), before);
    EXPECT_EQ(Folders(), foldersBefore);
    EXPECT_TRUE(QFileInfo::exists(Local() + QStringLiteral("/ImportedFonts/p.pml")));
    // Names that only resemble the program's own stay usable.
    for (const char* name : {"Animals", "Fonts imported", "QR Cache"})
        EXPECT_TRUE(Data::CloudPageTable::IsCategoryName(QLatin1String(name))) << name;
}

TEST_F(MisbehavingHostTest, MarkupAndScriptsInTheCatalogueAreShownAsTheTextTheyAre)
{
    const QString script = QStringLiteral("<script>alert('x')</script><b>Bold</b>");
    const QString link = QStringLiteral("<a href=\"https://example.invalid/\">the Open Clip Art Library</a>");
    CloudGalleryPage* page =
        OpenCategory(QStringLiteral("Markup"), {{QStringLiteral("m.pml"), QStringLiteral("m4.pml")}});
    ASSERT_TRUE(page);
    const auto tile = Tile(page, 0);
    tile->SetTitle(script);
    tile->SetDescription(link);
    GalleryTile* widget = page->TileOf(tile.get());
    EXPECT_EQ(widget->text(), script);

    // The credit through the real message box: its text is the catalogue's text, with no markup read and no
    // live link.
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    bool labelPlain = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown = box->text();
        format = box->textFormat();
        // Plain text makes no anchors: nothing on the label can be followed.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text())
                labelPlain = label->textFormat() == Qt::PlainText;
        }
        box->buttons().value(0)->click();
    });
    poll.start(10);
    page->AboutCommand(tile);
    EXPECT_EQ(shown, Data::PosterCommands::CreditText(link));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(labelPlain);
}

} // namespace
