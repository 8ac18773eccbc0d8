/*
 * Sets up a frame showing cloud gallery pages that fetch from a server within the test process. A
 * test describes its posters, CatalogueOf turns them into catalogue JSON, and OpenCategory routes
 * that text and navigates to the page through Open. The action and category reach the page through
 * the shared XSingleton state, so they are set before each navigation. DownloadThrough then taps a
 * tile and follows it to the end. Settings, hosts and folders are shared by the whole process,
 * which is why SetUp and TearDown put them into a known state around each test.
 */
#pragma once
// The cloud gallery pages in a frame against a local catalogue host: catalogues of posters, canned answers and
// what the page folders hold.
#include "CannedHttpServer.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudCatalogueHosts.h"
#include "gallery/CloudGalleryPage.h"
#include "gallery/GalleryDataSource.h"
#include "gallery/GalleryTile.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace GalleryTesting {

namespace Data = Rad::Iviru::XCanvas::Data;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::CloudGalleryPage;
using Rad::Iviru::XCanvas::Data::CloudPageKind;
using Rad::Iviru::XCanvas::Data::GalleryDataItem;

// The letter name goes into the catalogue as LabelFileName and the a4 name as AltLabelFileName.
struct Poster {
    QString letter;
    QString a4;
    QString picture = QStringLiteral("Assets/none.png");
};

// A catalogue of one group holding a tile per poster.
inline QByteArray CatalogueOf(const QList<Poster>& posters)
{
    QJsonArray items;
    int index = 0;
    for (const Poster& poster : posters) {
        const QString id = QStringLiteral("P%1").arg(index++);
        // The markup in title and description lets a test tell text shown literally from text that
        // was interpreted.
        items.append(QJsonObject{{QStringLiteral("UniqueId"), id},
                                 {QStringLiteral("Title"), QStringLiteral("<b>") + id + QStringLiteral("</b>")},
                                 {QStringLiteral("ImagePath"), poster.picture},
                                 {QStringLiteral("LabelFileName"), poster.letter},
                                 {QStringLiteral("AltLabelFileName"), poster.a4},
                                 {QStringLiteral("Description"), QStringLiteral("<i>by</i> ") + id}});
    }
    QJsonArray groups{QJsonObject{{QStringLiteral("UniqueId"), QStringLiteral("G0")},
                                  {QStringLiteral("Title"), QStringLiteral("<h1>Group</h1>")},
                                  {QStringLiteral("Items"), items}}};
    return QJsonDocument(QJsonObject{{QStringLiteral("Groups"), groups}}).toJson();
}

// With trickleMs set, the status line and headers trickle as well, since trickleHeaders keeps its
// default.
inline CannedResponse Ok(QByteArray body, int trickleMs = 0)
{
    CannedResponse response;
    response.body = std::move(body);
    response.trickleMs = trickleMs;
    return response;
}

// Answers that fail a download: an error status, a body shorter than announced, a host that goes silent (with
// the transfer timeout set short).
inline QList<std::pair<const char*, CannedResponse>> FailingResponses()
{
    CannedResponse missing;
    missing.status = 404;
    missing.body = "not here";
    CannedResponse truncated;
    // The server's own Content-Length is switched off so that the false one stands alone: 500
    // bytes announced, 100 sent, then the connection closes.
    truncated.contentLength = false;
    truncated.headers = "Content-Length: 500\r\n";
    truncated.body = QByteArray(100, 'x');
    CannedResponse silent;
    silent.silent = true;
    return {{"Missing", missing}, {"Truncated", truncated}, {"Silent", silent}};
}

// The bytes take any value from 0 to 255, including zeros and line ends, so a transfer that
// treated the body as text would alter it.
inline QByteArray RandomBody(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (char& c : body)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return body;
}

// Comparing hashes keeps a failure message to 64 characters where whole binary bodies would fill
// the output.
inline QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Every file under a folder, relative to it.
inline QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The settings file in the folder's top level is not something a page stored, so it is kept
    // out of the listings.
    files.removeAll(QStringLiteral("settings.ini"));
    // QDirIterator promises no order, and tests compare these lists as a whole.
    files.sort();
    return files;
}

// Members are destroyed in reverse order, so the frame and the page in it go before the server
// they talk to.
class CloudGalleryPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XSingleton& state = XSingleton::Instance();
        state.POSTERAPP = true;
        state.SCRAPBOOKAPP = false;
        state.GalleryAction.clear();
        state.GalleryActionSubCategory.clear();
        state.GalleryLabelFileName.clear();
        // Both hosts lead to the same server, so a request to the failover meets the same routes
        // and is counted too.
        Data::CloudCatalogueHosts::SetHosts(server.BaseAddress(), server.BaseAddress());
        // Comes before SetPaper, which changes an item of this same data source.
        Data::GalleryDataSource::ResetForTests();
        SetPaper(false);
        CloudGalleryPage::SetTargets({designer, start});
        frame.resize(1100, 800);
        // TearDown deletes the folders that are not on this list, so it must be taken before a
        // test opens a page.
        m_foldersBefore = Folders();
    }
    void TearDown() override
    {
        // What a test stored or downloaded goes with it: another test may use the same category names.
        for (const QString& folder : Folders()) {
            if (!m_foldersBefore.contains(folder))
                QDir(Local() + QLatin1Char('/') + folder).removeRecursively();
        }
        // Single tests lower these limits, and the settings outlive the fixture.
        settings().setValue(QStringLiteral("DOWNLOADSIZELIMIT"), QVariant());
        settings().setValue(QStringLiteral("DOWNLOADTIMEOUTMS"), QVariant());
        Data::CloudCatalogueHosts::RestoreDefaults();
        XSingleton::Instance().POSTERAPP = false;
    }

    static QStringList Folders() { return QDir(Local()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }
    static platform::SettingsContainer& settings() { return platform::ApplicationData::Current().LocalSettings(); }
    static QString Local() { return platform::ApplicationData::Current().LocalFolder(); }

    // The paper size is carried by the image path of the PaperSize item, so swapping that picture
    // is what changes the size.
    static void SetPaper(bool a4)
    {
        Data::GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize"))
            ->SetImagePath(a4 ? QStringLiteral("Assets/A4Size.png") : QStringLiteral("Assets/LetterSize.png"));
    }

    // Opens the generic page of a category served with these posters; the page has loaded when this returns.
    CloudGalleryPage* OpenCategory(const QString& category, const QList<Poster>& posters)
    {
        // For "Flowers" the route is /category/Flowers/GalleryCloudDataX.json. Opening the same
        // category again replaces the earlier catalogue.
        server.Route(QStringLiteral("/category/") + category + QStringLiteral("/GalleryCloudDataX.json"),
                     Ok(CatalogueOf(posters)));
        return Open(CloudPageKind::Generic, QStringLiteral("GenericCloudAction"), category);
    }

    // Failed expectations here are recorded but do not stop the test, and the result is null if
    // the frame shows another kind of page, so callers assert on it.
    CloudGalleryPage* Open(CloudPageKind kind, const QString& action, const QString& category = {})
    {
        XSingleton::Instance().GalleryAction = action;
        XSingleton::Instance().GalleryActionSubCategory = category;
        EXPECT_TRUE(frame.Navigate(CloudGalleryPage::TypeOf(kind)));
        auto* page = qobject_cast<CloudGalleryPage*>(frame.Content());
        EXPECT_TRUE(page);
        if (page) {
            EXPECT_TRUE(WaitFor([page] { return !page->IsLoading(); }));
        }
        return page;
    }

    // Looks in the first group, as CatalogueOf makes just one; the page must have loaded and the
    // index must be in range.
    static std::shared_ptr<GalleryDataItem> Tile(CloudGalleryPage* page, int index)
    {
        return page->CloudGroups().value(0)->Items().at(index);
    }

    // Taps the tile and waits for its download to end; returns the titles it showed from the tap on.
    static QStringList DownloadThrough(CloudGalleryPage* page, const std::shared_ptr<GalleryDataItem>& tile)
    {
        QStringList titles;
        // Added before the tap so that the "0%" set during the click is recorded too. The handler
        // refers to local variables and therefore has to be removed before this method returns.
        const auto handler = tile->AddPropertyChanged(
            [&](Rad::Iviru::XCanvas::Common::BindableBase&, const QString&) { titles << tile->Title(); });
        bool ended = false;
        const auto connection = QObject::connect(page, &CloudGalleryPage::DownloadEnded, [&] { ended = true; });
        page->TileOf(tile.get())->click();
        // An expectation and not an assertion, so the clean-up below still runs after a timeout.
        EXPECT_TRUE(WaitFor([&] { return ended; }, 15000)) << "the download never ended";
        QObject::disconnect(connection);
        tile->RemovePropertyChanged(handler);
        return titles;
    }

    // Names of the folders that were in the local folder before the test.
    QStringList m_foldersBefore;
    CannedHttpServer server;
    platform::Frame frame;
    // Two blank pages stand in for the places a poster is opened in; tests recognise them by their
    // plain Page type.
    platform::PageType designer{QStringLiteral("Probe.LabelPage"), [] { return new platform::Page(); }};
    platform::PageType start{QStringLiteral("Probe.GalleryPage"), [] { return new platform::Page(); }};
};

} // namespace GalleryTesting
