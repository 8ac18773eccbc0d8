#include "gallery/TilePictureRequests.h"

#include "platform/Downloader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace Rad::Iviru::XCanvas {

namespace {

constexpr int DefaultTotalTimeLimitMs = 30 * 1000;
int totalTimeLimitMs = DefaultTotalTimeLimitMs;

} // namespace

QImage TilePictureRequests::Decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(64); // megabytes: a tile picture never needs more
    return reader.read();
}

int TilePictureRequests::TotalTimeLimitMs()
{
    return totalTimeLimitMs;
}

void TilePictureRequests::SetTotalTimeLimitMs(int milliseconds)
{
    totalTimeLimitMs = milliseconds > 0 ? milliseconds : DefaultTotalTimeLimitMs;
}

TilePictureRequests::TilePictureRequests(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

TilePictureRequests::~TilePictureRequests()
{
    AbortAll();
}

void TilePictureRequests::Get(const QUrl& address, QObject* context, Done done)
{
    m_waiting.push_back(Request{address, QPointer<QObject>(context), std::move(done)});
    startWaiting();
}

void TilePictureRequests::startWaiting()
{
    while (m_running.size() < MaximumConcurrent && !m_waiting.empty()) {
        Request request = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!request.context)
            continue; // its tile is gone: nobody wants the picture any more
        start(std::move(request));
    }
}

void TilePictureRequests::start(Request request)
{
    QNetworkRequest get(request.address);
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    get.setTransferTimeout(platform::BackgroundDownloader::TransferTimeoutMs());
    QNetworkReply* reply = m_network->get(get);
    m_running.append(reply);
    // The transfer time-out sees only silence; a host sending a byte now and then is stopped by this.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(totalTimeLimitMs);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > SizeLimit || total > SizeLimit)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, request = std::move(request)]() mutable { ended(reply, std::move(request)); });
}

void TilePictureRequests::ended(QNetworkReply* reply, Request request)
{
    if (!m_running.removeOne(reply))
        return; // aborted by AbortAll, which has already let it go
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage picture;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
        && platform::BackgroundDownloader::IsAllowedAddress(reply->url()))
        picture = Decode(reply->read(SizeLimit + 1).left(SizeLimit));
    if (request.context && request.done)
        request.done(picture);
    startWaiting();
}

void TilePictureRequests::AbortAll()
{
    m_waiting.clear();
    const QList<QNetworkReply*> running = std::exchange(m_running, {});
    for (QNetworkReply* reply : running) {
        reply->abort(); // its finished signal finds it no longer running
        reply->deleteLater();
    }
    // A connection opened for a request aborted before it was sent would stay open, idle, for a while.
    m_network->clearConnectionCache();
}

} // namespace Rad::Iviru::XCanvas
