// Downloads against a loopback HTTP server of the test's own, which logs every request: a whole body becomes
// the target with the bytes the server sent; an error status, a short body, a host that never answers and a
// body over the size limit each end in Error with nothing stored (an older target stays as it was);
// cancellation stops a running download; addresses other than HTTPS or loopback HTTP are refused.
#include "platform/Downloader.h"
#include "platform/ApplicationData.h"
#include "platform/SettingsContainer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::BackgroundDownloader;
using platform::BackgroundTransferStatus;

// What the server does with a request for a path.
struct Answer {
    // The tests fill these members by position: Answer{200, {}, -1, true} is a silent answer. A
    // new member belongs at the end, or those lists would change their meaning.
    int status = 200;
    QByteArray body;
    qint64 announcedLength = -1; // -1: the body's length, -2: no length said; another value lies about it
    bool silent = false; // accept and never answer
    int chunks = 1; // the body in this many writes, a little apart
};

// Lives on the test's own thread and answers only while that thread runs its event loop, which the
// tests do through QSignalSpy::wait and QTest::qWait. A blocking wait in a test would keep every
// request unanswered.
class LoopbackServer : public QObject {
public:
    LoopbackServer()
    {
        // Without a port given the system picks a free one, and Url() reads it back, so parallel
        // runs do not collide.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Several connections may be waiting by the time the slot runs, so the queue is
            // emptied. The sockets are children of m_server and go with it.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_sockets.append(socket);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }
    QUrl Url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    QMap<QString, Answer> answers;
    QStringList log;

private:
    void serve(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        // Only the request line matters: "GET /a HTTP/1.1" split at the blanks has "/a" at index
        // 1. With no blank in the request, value(1) gives an empty path instead of failing.
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        log.append(path);
        // A path without an entry gets a 404, which is how the tests ask for "/missing" without
        // setting it up. The answer is copied because the waits below run the event loop, where
        // another request may be served meanwhile.
        const Answer answer = answers.value(path, Answer{404, "missing"});
        // The connection stays open, so the downloader sees neither data nor a close, and only its
        // time limit or a cancellation can end the download.
        if (answer.silent)
            return;
        // With -2 this falls back to the body's length, but the header is then left out, so the
        // number goes unused. With 400 announced for a body of 100 the client is left 300 bytes
        // short when the connection closes.
        const qint64 length = answer.announcedLength >= 0 ? answer.announcedLength : answer.body.size();
        const QByteArray lengthHeader =
            answer.announcedLength == -2 ? QByteArray() : "Content-Length: " + QByteArray::number(length) + "\r\n";
        socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(answer.status) + " X\r\n" + lengthHeader
                      + "Connection: close\r\n\r\n");
        // 300000 bytes in 30 chunks makes steps of 10000. The lower bound of 1 keeps the loop
        // moving when there are more chunks than bytes, where the division gives 0.
        const qsizetype step = std::max<qsizetype>(1, answer.body.size() / answer.chunks);
        for (qsizetype at = 0; at < answer.body.size(); at += step) {
            socket->write(answer.body.mid(at, step));
            socket->flush();
            // Runs the event loop between writes, so that the body arrives in pieces instead of
            // all at once.
            QTest::qWait(5);
        }
        // Sends what is still buffered before closing. For a body without an announced length this
        // close is what marks its end.
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
    QList<QTcpSocket*> m_sockets;
};

QByteArray sha256(const QByteArray& bytes)
{
    // Comparing hashes keeps a failure message at 64 characters a side instead of the whole body.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Runs one download to its end; its status, and how many progress reports came.
std::pair<BackgroundTransferStatus, int> run(const QUrl& url, const QString& target, int timeoutMs = 10000)
{
    // A refused address gives no download, reported as Idle with no progress so that it cannot
    // pass for Completed or Error.
    const auto download = BackgroundDownloader::CreateDownload(url, target);
    if (!download)
        return {BackgroundTransferStatus::Idle, 0};
    // Both spies are connected before the start, so that no signal is missed.
    QSignalSpy finished(download.get(), &platform::DownloadOperation::Finished);
    QSignalSpy progress(download.get(), &platform::DownloadOperation::ProgressChanged);
    download->StartAsync(nullptr);
    // If the time runs out first, the status returned is whatever the download has at that moment,
    // and the caller's comparison shows it.
    finished.wait(timeoutMs);
    return {download->Progress().Status, int(progress.count())};
}

class DownloaderTest : public ::testing::Test {
protected:
    // The settings belong to the whole process, so the limits one test sets are cleared here, also
    // after a failed assertion; otherwise later tests would run under them.
    void TearDown() override
    {
        settings().setValue(QStringLiteral("DOWNLOADSIZELIMIT"), QVariant());
        settings().setValue(QStringLiteral("DOWNLOADTIMEOUTMS"), QVariant());
    }
    static platform::SettingsContainer& settings() { return platform::ApplicationData::Current().LocalSettings(); }
    // Hidden files are listed too, so a leftover part file shows even if its name starts with a
    // dot.
    QStringList filesIn() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    LoopbackServer server;
    QTemporaryDir folder;
};

TEST_F(DownloaderTest, AWholeBodyBecomesTheTargetWithTheBytesSent)
{
    QByteArray poster(300000, '\0');
    for (int i = 0; i < poster.size(); ++i)
        poster[i] = char((i * 7919) & 0xFF);
    server.answers[QStringLiteral("/postercloud/A4.pml")] = Answer{200, poster, -1, false, 30};
    const QString target = folder.filePath(QStringLiteral("A4.pml"));
    const auto [status, reports] = run(server.Url(QStringLiteral("/postercloud/A4.pml")), target);
    EXPECT_EQ(status, BackgroundTransferStatus::Completed);
    QFile stored(target);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(sha256(stored.readAll()), sha256(poster));
    EXPECT_EQ(filesIn(), QStringList{"A4.pml"}) << "no part file is left";
    EXPECT_EQ(server.log, QStringList{"/postercloud/A4.pml"});
    // At least two reports are wanted, so progress has to be told along the way and not just once.
    EXPECT_GE(reports, 2);
    EXPECT_LT(reports, 30) << "reports are coalesced, not one per network read";
}

TEST_F(DownloaderTest, FailuresStoreNothingAndKeepAnOlderFile)
{
    // Bytes: the bodies of 5000 are over it, those of 100 and 500 under it.
    settings().setValue(QStringLiteral("DOWNLOADSIZELIMIT"), 1000);
    // Must stay well below the 10 seconds run() waits, or "/silent" would still be running when
    // its status is read.
    settings().setValue(QStringLiteral("DOWNLOADTIMEOUTMS"), 500);
    server.answers[QStringLiteral("/short")] = Answer{200, QByteArray(100, 'x'), 400};
    server.answers[QStringLiteral("/silent")] = Answer{200, {}, -1, true};
    server.answers[QStringLiteral("/big")] = Answer{200, QByteArray(5000, 'x')};
    // No length is announced, so the excess shows only while the body comes in: five writes of
    // 1000, of which the second passes the limit. "/big" says 5000 in its header.
    server.answers[QStringLiteral("/unsaid")] = Answer{200, QByteArray(5000, 'x'), -2, false, 5};
    server.answers[QStringLiteral("/error")] = Answer{500, "broken"};
    const QString target = folder.filePath(QStringLiteral("kept.pml"));
    QFile older(target);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("the poster stored before");
    // Closed before the first download, so the text is on disk and no handle is open on the
    // target.
    older.close();
    // All six failures aim at the same target in turn, so each must leave both the old contents
    // and the folder as they were.
    for (const char* path : {"/missing", "/error", "/short", "/silent", "/big", "/unsaid"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(run(server.Url(QString::fromLatin1(path)), target).first, BackgroundTransferStatus::Error);
        QFile stored(target);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), QByteArray("the poster stored before"));
        EXPECT_EQ(filesIn(), QStringList{"kept.pml"});
    }
    EXPECT_TRUE(BackgroundDownloader::GetCurrentDownloadsAsync().isEmpty());
    // Without a length said, a body under the limit is whole when the host closes.
    server.answers[QStringLiteral("/unsaid-small")] = Answer{200, QByteArray(500, 'y'), -2, false, 5};
    EXPECT_EQ(run(server.Url(QStringLiteral("/unsaid-small")), target).first, BackgroundTransferStatus::Completed);
    QFile stored(target);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // This success does replace the older file, which shows that the failures above kept it by
    // choice and not because the target could not be written.
    EXPECT_EQ(stored.readAll(), QByteArray(500, 'y'));
}

TEST_F(DownloaderTest, CancellationStopsEveryDownloadOfItsSource)
{
    // Silent answers keep both downloads running until the cancellation comes.
    server.answers[QStringLiteral("/a")] = Answer{200, {}, -1, true};
    server.answers[QStringLiteral("/b")] = Answer{200, {}, -1, true};
    // Declared before the downloads, which are handed its address, so it is destroyed after them.
    platform::CancellationSource cts;
    const auto a = BackgroundDownloader::CreateDownload(server.Url(QStringLiteral("/a")), folder.filePath("a"));
    const auto b = BackgroundDownloader::CreateDownload(server.Url(QStringLiteral("/b")), folder.filePath("b"));
    a->StartAsync(&cts);
    b->StartAsync(&cts);
    // Both are listed as soon as StartAsync returns, before the event loop has run.
    EXPECT_EQ(BackgroundDownloader::GetCurrentDownloadsAsync().size(), 2);
    QTest::qWait(50);
    cts.Cancel();
    // Checked right after Cancel() with no event loop in between, so the status, the list of
    // current downloads and the folder must all be settled when Cancel() returns.
    EXPECT_EQ(a->Progress().Status, BackgroundTransferStatus::Canceled);
    EXPECT_EQ(b->Progress().Status, BackgroundTransferStatus::Canceled);
    EXPECT_TRUE(BackgroundDownloader::GetCurrentDownloadsAsync().isEmpty());
    EXPECT_TRUE(filesIn().isEmpty());
}

TEST(DownloaderAddresses, OnlyHttpsOrLoopbackHttp)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    // Loopback counts by IPv4 address, by name and by IPv6 address, with or without a port. Being
    // loopback does not help another scheme, as the ftp case shows, and https without a host is
    // refused.
    for (const Case& c : {Case{"https://posters.example.org/a.pml", true}, Case{"http://127.0.0.1:8000/a", true},
                          Case{"http://localhost/a", true}, Case{"http://[::1]:80/a", true},
                          Case{"http://posters.example.org/a.pml", false}, Case{"ftp://127.0.0.1/a", false},
                          Case{"file:///etc/passwd", false}, Case{"https:///nohost", false}}) {
        EXPECT_EQ(BackgroundDownloader::IsAllowedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
        // CreateDownload has to agree with the check, by returning null for the refused ones. The
        // allowed ones are created but never started, so nothing goes out to the network.
        EXPECT_EQ(BackgroundDownloader::CreateDownload(QUrl(QString::fromLatin1(c.url)), QStringLiteral("/tmp/x"))
                      != nullptr,
                  c.allowed)
            << c.url;
    }
}

} // namespace
