/*
 * Checks how poster catalogues are fetched, cached and fetched again, using local servers that
 * give canned answers. The fixture points the process-wide hosts at two such servers; a test
 * routes an answer, makes a call, lets the event loop run until the callback comes, then compares
 * the collection and the number of requests. That number is what tells a cached answer from a new
 * fetch. Most tests build their own catalogue object, while the static data source classes share
 * theirs across the process, so they depend on the hosts being set anew before each test.
 */
#include "CannedHttpServer.h"
#include "support/QtPrinters.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudCatalogueHosts.h"
#include "gallery/CloudCategoryGenericGalleryDataSources.h"
#include "gallery/CloudGalleryDataSources.h"
#include "gallery/GalleryCatalogueReader.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <optional>

using namespace Rad::Iviru::XCanvas::Data;
using namespace GalleryTesting;
using Rad::Iviru::Util::XSingleton;

namespace {

// The address a catalogue built for "postercloud" asks for: its folder, then a file name that is
// the same for all folders.
const QString postersPath = QStringLiteral("/postercloud/GalleryCloudDataX.json");

// Sets just the body; tests change the status, the headers or the timing on the result where they
// need to.
CannedResponse Ok(QByteArray body)
{
    CannedResponse response;
    response.body = std::move(body);
    return response;
}

// Two local hosts stand for the catalogue host and the failover host.
class RemoteCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Besides choosing the servers, this makes the static classes fetch again, so nothing an
        // earlier test loaded can answer in this one.
        CloudCatalogueHosts::SetHosts(m_main.BaseAddress(), m_failover.BaseAddress());
        CloudCatalogueHosts::SetTransferTimeoutMs(2000);
        // The flag is process-wide too. A test that sets it would otherwise send the next one to
        // the failover host.
        XSingleton::Instance().POSTERFAILOVER = false;
    }
    void TearDown() override
    {
        // Runs before the two servers are destroyed, so the process is not left pointing at hosts
        // that no longer exist.
        CloudCatalogueHosts::RestoreDefaults();
        XSingleton::Instance().POSTERFAILOVER = false;
    }

    // The collection a call completes with; fails the test when it does not complete.
    static std::shared_ptr<GalleryGroupCollection> Groups(RemoteGalleryCatalogue& catalogue)
    {
        // The optional tells "not called yet" from "called with null". A call answered from the
        // cache has set it before the wait begins, a fetch sets it while the event loop runs.
        std::optional<std::shared_ptr<GalleryGroupCollection>> result;
        catalogue.GetXGroupsAsync(nullptr, [&](const auto& groups) { result = groups; });
        EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }

    // The same for the catalogue of one category, chosen by its name.
    static std::shared_ptr<GalleryGroupCollection> Groups(RemoteCategoryCatalogues& catalogues, const QString& name)
    {
        std::optional<std::shared_ptr<GalleryGroupCollection>> result;
        catalogues.GetYGroupsAsync(nullptr, name, [&](const auto& groups) { result = groups; });
        EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }

    CannedHttpServer m_main;
    CannedHttpServer m_failover;
};

// Gives the path a source asks for, provided the call made exactly one request. An answer from the
// cache makes none, and the text returned then matches no path, so the caller's comparison fails.
template <typename Source> QByteArray RequestedPath(CannedHttpServer& server)
{
    const int before = server.RequestCount();
    bool done = false;
    Source::GetXGroupsAsync(nullptr, [&](const auto&) { done = true; });
    EXPECT_TRUE(WaitFor([&] { return done; }));
    return server.RequestCount() == before + 1 ? server.Requests().last() : QByteArray("no single request");
}

} // namespace

TEST_F(RemoteCatalogueTest, ALoadedCatalogueIsFetchedOnceAndKeptAsOneCollection)
{
    // Two groups of three items, numbered from 0: the last item of the second group is "G1-I2".
    m_main.Route(postersPath, Ok(Catalogue(2, 3)));
    RemoteGalleryCatalogue catalogue(QStringLiteral("postercloud"));
    const auto groups = Groups(catalogue);
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->Count(), 2);
    EXPECT_EQ(m_main.Requests(), QList<QByteArray>{postersPath.toUtf8()});
    // Refers into the cached collection itself, so what is changed through it can be looked for in
    // later answers.
    GalleryDataItem& item = *(*groups)[1]->Items()[2];
    EXPECT_EQ(item.UniqueId(), QStringLiteral("G1-I2"));
    EXPECT_EQ(item.AltLabelFileName(), QStringLiteral("G1-I2-A4.pml"));
    EXPECT_TRUE(item.Subtitle().isNull());
    EXPECT_TRUE(item.DownloadOperationGUID().isNull());

    // Changes the pages make stay in the cached collection.
    item.SetTitle(QStringLiteral("100%"));
    // Compares the pointers: the second call has to give the same collection, not an equal copy,
    // or the title set above would be lost to other pages.
    EXPECT_EQ(Groups(catalogue), groups);
    EXPECT_EQ(m_main.RequestCount(), 1);

    std::optional<std::shared_ptr<GalleryDataItem>> found;
    catalogue.GetItemAsync(nullptr, QStringLiteral("G1-I2"), [&](const auto& i) { found = i; });
    ASSERT_TRUE(found.has_value()); // answered at once from the cache
    EXPECT_EQ(found->get(), &item);
    EXPECT_EQ((*found)->Title(), QStringLiteral("100%"));
    std::optional<std::shared_ptr<GalleryDataGroup>> group;
    // Differs from the id "G1" in case alone. The search must not match it, and it still calls
    // back, with null.
    catalogue.GetGroupAsync(nullptr, QStringLiteral("g1"), [&](const auto& g) { group = g; });
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(*group, nullptr);
}

TEST_F(RemoteCatalogueTest, FailuresGiveAnEmptyCollectionAndTheNextCallFetchesAgain)
{
    CannedResponse notFound;
    notFound.status = 404;
    // The body is a valid catalogue, here and in the 304 case, so the status alone has to cause
    // the refusal.
    CannedResponse serverError = Ok(Catalogue(1, 1));
    serverError.status = 500;
    CannedResponse noContent = Ok(Catalogue(1, 1));
    noContent.status = 304;
    // Just above the largest size allowed and sent without a length, so the limit has to act on
    // the bytes as they arrive.
    CannedResponse huge = Ok(QByteArray(GalleryCatalogueReader::MaximumSize + 100, ' '));
    huge.contentLength = false;
    // The opposite case: a tiny body with about 9 GB announced. The server's own length header is
    // turned off so that the false one is the only one.
    CannedResponse lyingLength = Ok("{}");
    lyingLength.contentLength = false;
    lyingLength.headers = "Content-Length: 9000000000\r\n";
    CannedResponse silent;
    silent.silent = true;
    struct Case {
        const char* name;
        CannedResponse response;
    };
    const Case cases[] = {
        {"not found", notFound},
        {"server error with a catalogue body", serverError},
        {"not modified", noContent},
        {"not JSON", Ok("<html>")},
        {"no Groups", Ok(R"({"Items": []})")},
        {"empty Groups", Ok(R"({"Groups": []})")},
        {"huge body", huge},
        {"huge announced length", lyingLength},
        {"no answer", silent},
    };
    // Shorter than the fixture's limit, as the silent host is waited for until the time-out.
    CloudCatalogueHosts::SetTransferTimeoutMs(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so the request count starts at zero.
        CannedHttpServer server;
        server.Route(postersPath, c.response);
        // One server plays both hosts, so a request to the failover host would be counted too.
        CloudCatalogueHosts::SetHosts(server.BaseAddress(), server.BaseAddress());
        RemoteGalleryCatalogue catalogue(QStringLiteral("postercloud"));
        const auto groups = Groups(catalogue);
        ASSERT_NE(groups, nullptr);
        EXPECT_TRUE(groups->IsEmpty());
        server.Route(postersPath, Ok(Catalogue(1, 1)));
        // The later call fills the very collection handed out empty before, so whoever kept that
        // one sees the groups as well. Two requests in all: the failed one and the good one.
        EXPECT_EQ(Groups(catalogue), groups);
        EXPECT_EQ(groups->Count(), 1);
        EXPECT_EQ(server.RequestCount(), 2);
    }
}

TEST_F(RemoteCatalogueTest, AHostTricklingBytesIsCutOffAtTheTotalTimeLimit)
{
    // A byte every 20 ms never trips the transfer time-out, and the catalogue would take minutes.
    CannedResponse trickle = Ok(Catalogue(20, 20));
    // The time-out set next is a minute between bytes and is never reached at this pace. The total
    // limit of 800 ms cuts the answer off after some 40 bytes.
    trickle.trickleMs = 20;
    m_main.Route(postersPath, trickle);
    CloudCatalogueHosts::SetTransferTimeoutMs(60'000);
    CloudCatalogueHosts::SetTotalTimeLimitMs(800);
    RemoteGalleryCatalogue catalogue(QStringLiteral("postercloud"));
    QElapsedTimer clock;
    clock.start();
    const auto groups = Groups(catalogue);
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->IsEmpty());
    // Shows that the call really waited for the limit and was not refused at once; the 100 ms
    // below 800 leave room for inexact timers.
    EXPECT_GE(clock.elapsed(), 700);

    // The shared fetch is over: the next call fetches again.
    m_main.Route(postersPath, Ok(Catalogue(1, 1)));
    EXPECT_EQ(Groups(catalogue)->Count(), 1);
    EXPECT_EQ(m_main.RequestCount(), 2);
}

TEST_F(RemoteCatalogueTest, UnreachableOrUnusableHostsGiveAnEmptyCollection)
{
    // Listening on port 0 gets a free port from the system. Once closed, nothing listens there and
    // a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();
    // A refused connection, two addresses that are not HTTP, and an empty one. Each has to end in
    // a callback with an empty collection, or the wait in the helper would run out.
    for (const QUrl& host :
         {refused, QUrl(QStringLiteral("file:///etc")), QUrl(QStringLiteral("ftp://127.0.0.1")), QUrl()}) {
        SCOPED_TRACE(host.toString().toStdString());
        CloudCatalogueHosts::SetHosts(host, host);
        RemoteGalleryCatalogue catalogue(QStringLiteral("postercloud"));
        const auto groups = Groups(catalogue);
        ASSERT_NE(groups, nullptr);
        EXPECT_TRUE(groups->IsEmpty());
    }
}

TEST_F(RemoteCatalogueTest, APartlyReadCatalogueCountsAsLoaded)
{
    QByteArray text = Catalogue(3, 2);
    // The second group's first item loses its A4 file name.
    const int at = text.indexOf("\"AltLabelFileName\"", text.indexOf("G1-I0"));
    // Either search gives -1 when the text is not found; replacing at that position would spoil
    // the test without a word.
    ASSERT_GT(at, 0);
    // Overwrites the quote and the first two letters, turning the key into "NotLabelFileName". The
    // length stays the same and the text stays valid JSON, so just the missing field can be the
    // cause.
    text.replace(at, 3, "\"No");
    m_main.Route(postersPath, Ok(text));
    RemoteGalleryCatalogue catalogue(QStringLiteral("postercloud"));
    const auto groups = Groups(catalogue);
    // Of three groups only the one before the damage is kept: the damaged group and the intact one
    // after it are both dropped.
    ASSERT_EQ(groups->Count(), 1);
    EXPECT_EQ((*groups)[0]->UniqueId(), QStringLiteral("G0"));
    // One group is enough to count as loaded, so this call is answered from the cache and the
    // request count stays at 1.
    EXPECT_EQ(Groups(catalogue)->Count(), 1);
    EXPECT_EQ(m_main.RequestCount(), 1);
}

TEST_F(RemoteCatalogueTest, TheFailoverFlagChoosesTheFailoverHostWithTheSamePath)
{
    const QString vintage = QStringLiteral("/vintagecloud/GalleryCloudDataX.json");
    m_failover.Route(vintage, Ok(Catalogue(1, 1)));
    XSingleton::Instance().POSTERFAILOVER = true;
    RemoteGalleryCatalogue catalogue(QStringLiteral("vintagecloud"));
    EXPECT_EQ(Groups(catalogue)->Count(), 1);
    EXPECT_EQ(m_failover.Requests(), QList<QByteArray>{vintage.toUtf8()});
    // The main host is not even tried: the flag chooses the host, it is no second attempt after a
    // failure.
    EXPECT_EQ(m_main.RequestCount(), 0);
}

TEST_F(RemoteCatalogueTest, RedirectsOnTheHostAreFollowed)
{
    CannedResponse moved;
    moved.status = 302;
    // A location without a host, so it is resolved against the server that sent it. The two
    // requests are the first address and the new one.
    moved.headers = "Location: /moved/GalleryCloudDataX.json\r\n";
    m_main.Route(postersPath, moved);
    m_main.Route(QStringLiteral("/moved/GalleryCloudDataX.json"), Ok(Catalogue(1, 2)));
    RemoteGalleryCatalogue catalogue(QStringLiteral("postercloud"));
    EXPECT_EQ(Groups(catalogue)->Count(), 1);
    EXPECT_EQ(m_main.RequestCount(), 2);
}

TEST_F(RemoteCatalogueTest, OverlappingCallsShareOneFetchAndGoneContextsAreSkipped)
{
    CannedResponse slow = Ok(Catalogue(2, 1));
    // Keeps the answer back long enough for all three calls to be made while the first fetch is
    // still running.
    slow.delayMs = 100;
    m_main.Route(postersPath, slow);
    RemoteGalleryCatalogue catalogue(QStringLiteral("postercloud"));
    int calls = 0;
    std::shared_ptr<GalleryGroupCollection> first;
    std::shared_ptr<GalleryGroupCollection> second;
    catalogue.GetXGroupsAsync(nullptr, [&](const auto& g) { first = g, ++calls; });
    catalogue.GetXGroupsAsync(nullptr, [&](const auto& g) { second = g, ++calls; });
    auto page = std::make_unique<QObject>();
    bool pageCalled = false;
    // The page is the context of this call and is destroyed before the answer comes. Its callback
    // must then be skipped, as it could refer to a page that no longer exists.
    catalogue.GetXGroupsAsync(page.get(), [&](const auto&) { pageCalled = true; });
    page.reset();
    ASSERT_TRUE(WaitFor([&] { return calls == 2; }));
    // Both callers get the same object, from the one request counted below.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(m_main.RequestCount(), 1);
    EXPECT_FALSE(pageCalled);
}

TEST_F(RemoteCatalogueTest, EachCollectionClassAsksForItsOwnFolder)
{
    // No route is set for any of these paths: what matters is the address asked for, not the
    // answer.
    EXPECT_EQ(RequestedPath<CloudPosters1GalleryDataSource>(m_main), "/postercloud/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudPhoto1GalleryDataSource>(m_main), "/photocloud/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudArtDrawings1GalleryDataSource>(m_main), "/artdrawingscloud/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudFruit1GalleryDataSource>(m_main), "/fruitcloud/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudAnimal1GalleryDataSource>(m_main), "/animalcloud/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudTexture1GalleryDataSource>(m_main), "/texturecloud/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudVintage1GalleryDataSource>(m_main), "/vintagecloud/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudMoreCategoryGalleryDataSource>(m_main), "/category/GalleryCloudDataX.json");
    EXPECT_EQ(RequestedPath<CloudMoreLandscapeCategoryGalleryDataSource>(m_main), "/lcategory/GalleryCloudDataX.json");
    // Nothing was served, so each stays empty and the next visit fetches again.
    EXPECT_TRUE(CloudVintage1GalleryDataSource::Groups()->IsEmpty());
    // An empty result is not kept, so there is one more request. Had it been cached, the helper
    // would return its "no single request" text.
    EXPECT_EQ(RequestedPath<CloudVintage1GalleryDataSource>(m_main), "/vintagecloud/GalleryCloudDataX.json");
}

// The process-wide catalogues belong to the hosts they were read from: once the hosts are set anew, each
// class and category asks the new host, and a fetch that was running still answers its own callers.
TEST_F(RemoteCatalogueTest, CataloguesReadFromOneHostAreNotKeptForTheNext)
{
    const QString trees = QStringLiteral("/lcategory/Trees/GalleryCloudDataX.json");
    m_main.Route(postersPath, Ok(Catalogue(1, 1)));
    m_main.Route(trees, Ok(Catalogue(1, 1)));
    // Waits for a collection that is not null, which an answer from the cache provides before the
    // wait starts.
    const auto landscapeTrees = [&] {
        std::shared_ptr<GalleryGroupCollection> groups;
        CloudLandscapeCategoryGenericGalleryDataSource::GetYGroupsAsync(nullptr, QStringLiteral("Trees"),
                                                                        [&](const auto& g) { groups = g; });
        EXPECT_TRUE(WaitFor([&] { return groups != nullptr; }));
        return groups;
    };
    const auto posters = [&] {
        std::shared_ptr<GalleryGroupCollection> groups;
        CloudPosters1GalleryDataSource::GetXGroupsAsync(nullptr, [&](const auto& g) { groups = g; });
        EXPECT_TRUE(WaitFor([&] { return groups != nullptr; }));
        return groups;
    };
    ASSERT_EQ(posters()->Count(), 1);
    ASSERT_EQ(landscapeTrees()->Count(), 1);
    // Answered from the cache: the two requests are the first fetch of the posters and that of the
    // trees.
    EXPECT_EQ(posters()->Count(), 1);
    EXPECT_EQ(m_main.RequestCount(), 2);

    CannedHttpServer other;
    // Other group counts than on the first host, so each count shows which host the collection
    // came from.
    other.Route(postersPath, Ok(Catalogue(3, 1)));
    other.Route(trees, Ok(Catalogue(2, 1)));
    CloudCatalogueHosts::SetHosts(other.BaseAddress(), other.BaseAddress());
    EXPECT_EQ(posters()->Count(), 3);
    EXPECT_EQ(landscapeTrees()->Count(), 2);
    EXPECT_EQ(other.RequestCount(), 2);
    // The old host gets no further request after the switch.
    EXPECT_EQ(m_main.RequestCount(), 2);

    // Hosts set anew while a fetch runs: its callers get what the old host served, later ones the new host's.
    CannedResponse slow = Ok(Catalogue(4, 1));
    slow.delayMs = 200;
    CannedHttpServer slowHost;
    slowHost.Route(QStringLiteral("/vintagecloud/GalleryCloudDataX.json"), slow);
    m_main.Route(QStringLiteral("/vintagecloud/GalleryCloudDataX.json"), Ok(Catalogue(5, 1)));
    CloudCatalogueHosts::SetHosts(slowHost.BaseAddress(), slowHost.BaseAddress());
    std::shared_ptr<GalleryGroupCollection> early;
    CloudVintage1GalleryDataSource::GetXGroupsAsync(nullptr, [&](const auto& g) { early = g; });
    // Set while the slow host is still holding its answer back for 200 ms, so the early fetch is
    // caught in the middle.
    CloudCatalogueHosts::SetHosts(m_main.BaseAddress(), m_failover.BaseAddress());
    std::shared_ptr<GalleryGroupCollection> late;
    CloudVintage1GalleryDataSource::GetXGroupsAsync(nullptr, [&](const auto& g) { late = g; });
    ASSERT_TRUE(WaitFor([&] { return early && late; }));
    EXPECT_EQ(early->Count(), 4);
    EXPECT_EQ(late->Count(), 5);
    // The shared collection is the one from the current host. The early answer goes to its own
    // caller and does not take that place.
    EXPECT_EQ(CloudVintage1GalleryDataSource::Groups(), late);
}

TEST_F(RemoteCatalogueTest, CategoriesAreFetchedOncePerNameWithCase)
{
    m_main.Route(QStringLiteral("/category/Animals/GalleryCloudDataX.json"), Ok(Catalogue(1, 1)));
    // Same letters in another case, with another group count: names that were folded together
    // would give the wrong number.
    m_main.Route(QStringLiteral("/category/animals/GalleryCloudDataX.json"), Ok(Catalogue(2, 1)));
    m_main.Route(QStringLiteral("/lcategory/Animals/GalleryCloudDataX.json"), Ok(Catalogue(3, 1)));
    RemoteCategoryCatalogues portrait(QStringLiteral("category"));
    RemoteCategoryCatalogues landscape(QStringLiteral("lcategory"));
    const auto animals = Groups(portrait, QStringLiteral("Animals"));
    EXPECT_EQ(animals->Count(), 1);
    EXPECT_EQ(Groups(portrait, QStringLiteral("animals"))->Count(), 2);
    EXPECT_EQ(Groups(landscape, QStringLiteral("Animals"))->Count(), 3);
    // A second visit gives the same collection, so the list of requests below has three entries
    // for four calls.
    EXPECT_EQ(Groups(portrait, QStringLiteral("Animals")), animals);
    EXPECT_EQ(m_main.Requests(),
              (QList<QByteArray>{"/category/Animals/GalleryCloudDataX.json", "/category/animals/GalleryCloudDataX.json",
                                 "/lcategory/Animals/GalleryCloudDataX.json"}));
    // "Animals" and "animals" are two entries; the landscape catalogues keep their own.
    EXPECT_EQ(portrait.Dictionaries().size(), 2);
    EXPECT_EQ(portrait.prepareRequestLink(QStringLiteral("Animals")).toString(),
              m_main.BaseAddress().toString() + QStringLiteral("/category/Animals/GalleryCloudDataX.json"));
    // Both links can be asked for whatever the failover flag says; they differ in the host alone.
    EXPECT_EQ(portrait.prepareFailoverLink(QStringLiteral("Animals")).toString(),
              m_failover.BaseAddress().toString() + QStringLiteral("/category/Animals/GalleryCloudDataX.json"));
}

TEST_F(RemoteCatalogueTest, AFailedCategoryIsRegisteredEmptyAndFilledByALaterCall)
{
    RemoteCategoryCatalogues portrait(QStringLiteral("category"));
    const auto groups = Groups(portrait, QStringLiteral("Birds"));
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->IsEmpty());
    // The empty collection is registered under the name even though the fetch failed, so the later
    // call can fill the same object.
    EXPECT_EQ(portrait.Dictionaries().value(QStringLiteral("Birds")), groups);

    m_main.Route(QStringLiteral("/category/Birds/GalleryCloudDataX.json"), Ok(Catalogue(1, 4)));
    EXPECT_EQ(Groups(portrait, QStringLiteral("Birds")), groups);
    EXPECT_EQ(groups->Count(), 1);
    // One failed and one good request. The category fetched next goes to the failover host and
    // leaves this number at 2.
    EXPECT_EQ(m_main.RequestCount(), 2);

    XSingleton::Instance().POSTERFAILOVER = true;
    m_failover.Route(QStringLiteral("/category/Fish/GalleryCloudDataX.json"), Ok(Catalogue(1, 1)));
    EXPECT_EQ(Groups(portrait, QStringLiteral("Fish"))->Count(), 1);
    EXPECT_EQ(m_failover.RequestCount(), 1);
    EXPECT_EQ(m_main.RequestCount(), 2);
}

TEST_F(RemoteCatalogueTest, ACategoryNameStaysOneSegmentOfItsAddress)
{
    RemoteCategoryCatalogues portrait(QStringLiteral("category"));
    // Names that are empty, lead to another folder, or hold a separator or a line break. Each
    // gives an empty link and an empty collection without any request.
    for (const QString& name :
         {QStringLiteral(""), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../postercloud"),
          QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a\nb")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(portrait.prepareRequestLink(name).isEmpty());
        EXPECT_TRUE(Groups(portrait, name)->IsEmpty());
    }
    EXPECT_EQ(m_main.RequestCount(), 0);

    // Characters that mean something in addresses are sent encoded, inside the category's folder.
    for (const QString& name : {QStringLiteral("Old Cars?x=1#y"), QStringLiteral("..%2F..%2Fpostercloud")}) {
        // The collection is of no interest, as nothing is served under these names; the path the
        // server saw is.
        Groups(portrait, name);
        const QByteArray path = m_main.Requests().last();
        EXPECT_TRUE(path.startsWith("/category/")) << path.constData();
        EXPECT_TRUE(path.endsWith("/GalleryCloudDataX.json")) << path.constData();
        // The slashes before "category", before the name and before the file name. One more would
        // mean that an encoded slash in the name had become a real one.
        EXPECT_EQ(path.count('/'), 3) << path.constData();
        EXPECT_FALSE(path.contains('?') || path.contains('#')) << path.constData();
    }
    // A null name is refused with an exception, unlike the empty but not null name in the first
    // list, which gives an empty collection.
    EXPECT_THROW(portrait.GetYGroupsAsync(nullptr, QString(), [](const auto&) {}), std::invalid_argument);
}

TEST_F(RemoteCatalogueTest, TheGenericCategoryClassesUseTheirOwnListFolders)
{
    EXPECT_EQ(CloudCategoryGenericGalleryDataSource::prepareRequestLink(QStringLiteral("Animals")).path(),
              QStringLiteral("/category/Animals/GalleryCloudDataX.json"));
    // The link is made from the failover host although the flag is off, with the landscape folder
    // in place of "category".
    EXPECT_EQ(CloudLandscapeCategoryGenericGalleryDataSource::prepareFailoverLink(QStringLiteral("Animals")).toString(),
              m_failover.BaseAddress().toString() + QStringLiteral("/lcategory/Animals/GalleryCloudDataX.json"));
    m_main.Route(QStringLiteral("/lcategory/Trees/GalleryCloudDataX.json"), Ok(Catalogue(1, 1)));
    std::shared_ptr<GalleryGroupCollection> groups;
    CloudLandscapeCategoryGenericGalleryDataSource::GetYGroupsAsync(nullptr, QStringLiteral("Trees"),
                                                                    [&](const auto& g) { groups = g; });
    ASSERT_TRUE(WaitFor([&] { return groups != nullptr; }));
    EXPECT_EQ(groups->Count(), 1);
    // The static class registers the same object it hands to the callback, so a page can find it
    // later by the category's name.
    EXPECT_EQ(CloudLandscapeCategoryGenericGalleryDataSource::Dictionaries().value(QStringLiteral("Trees")), groups);
}
