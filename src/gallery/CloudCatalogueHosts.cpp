#include "gallery/CloudCatalogueHosts.h"

#include "platform/ApplicationData.h"

#include "app/state/XSingleton.h"
#include "gallery/GalleryCatalogueReader.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

namespace {

// The catalogue hosts are local settings. No catalogue is published yet, so until they are set the addresses
// lie in the reserved ".invalid" domain: a fetch fails at once and nothing is asked of an unknown party.
const char* const defaultCatalogueHost = "https://catalogue.tagwright.invalid";
const char* const defaultFailoverHost = "https://catalogue-failover.tagwright.invalid";

QUrl hostSetting(const char* key, const char* fallback)
{
    const auto value = platform::ApplicationData::Current().LocalSettings().stringValue(QString::fromLatin1(key));
    const QUrl url(value.value_or(QString()));
    const bool usable = url.isValid()
                        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
                        && !url.host().isEmpty();
    return usable ? url : QUrl(QString::fromLatin1(fallback));
}
// The time-out a plain web request of the platform would have.
constexpr int defaultTimeoutMs = 100 * 1000;

struct Settings {
    QUrl catalogueHost = hostSetting("GALLERYHOST", defaultCatalogueHost);
    QUrl failoverHost = hostSetting("GALLERYFAILOVERHOST", defaultFailoverHost);
    int timeoutMs = defaultTimeoutMs;
    int totalMs = defaultTimeoutMs;
};

Settings& settings()
{
    static Settings current;
    return current;
}

quint64 hostsGeneration = 0;

struct Transfer {
    QByteArray body;
    bool tooLarge = false;
};

// Aborting from inside the reply's own signal handlers confuses its state machine; end it from the event loop.
void abortSoon(QNetworkReply* reply)
{
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

} // namespace

QUrl CloudCatalogueHosts::CatalogueHost()
{
    return settings().catalogueHost;
}
QUrl CloudCatalogueHosts::FailoverHost()
{
    return settings().failoverHost;
}

void CloudCatalogueHosts::SetHosts(const QUrl& catalogueHost, const QUrl& failoverHost)
{
    settings().catalogueHost = catalogueHost;
    settings().failoverHost = failoverHost;
    ++hostsGeneration;
}

void CloudCatalogueHosts::RestoreDefaults()
{
    settings() = Settings{};
    ++hostsGeneration;
}

quint64 CloudCatalogueHosts::HostsGeneration()
{
    return hostsGeneration;
}

int CloudCatalogueHosts::TransferTimeoutMs()
{
    return settings().timeoutMs;
}
void CloudCatalogueHosts::SetTransferTimeoutMs(int milliseconds)
{
    settings().timeoutMs = milliseconds;
}

int CloudCatalogueHosts::TotalTimeLimitMs()
{
    return settings().totalMs;
}
void CloudCatalogueHosts::SetTotalTimeLimitMs(int milliseconds)
{
    settings().totalMs = milliseconds;
}

QUrl CloudCatalogueHosts::BaseAddress(bool failover)
{
    return failover ? FailoverHost() : CatalogueHost();
}

QUrl CloudCatalogueHosts::BaseAddress()
{
    return BaseAddress(Util::XSingleton::Instance().POSTERFAILOVER);
}

QUrl CloudCatalogueHosts::CatalogueAddress(const QUrl& base, const QStringList& segments)
{
    QString path = base.path(QUrl::FullyDecoded);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString& segment : segments)
        path += QLatin1Char('/') + segment;
    path += QStringLiteral("/GalleryCloudDataX.json");
    QUrl address = base;
    address.setPath(path, QUrl::DecodedMode);
    return address;
}

QNetworkAccessManager& CloudCatalogueHosts::Network()
{
    // Owned by the application object, so it goes before the event loop's end.
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *network;
}

void CloudCatalogueHosts::Fetch(const QUrl& address, std::function<void(std::optional<QByteArray>)> done)
{
    QNetworkAccessManager& network = Network();
    const QString scheme = address.scheme();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Completes later as a transfer would, so callers never see their callback run inside their own call.
        QMetaObject::invokeMethod(
            &network, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(address);
    request.setTransferTimeout(TransferTimeoutMs());
    QNetworkReply* reply = network.get(request);
    auto transfer = std::make_shared<Transfer>();
    constexpr qint64 limit = GalleryCatalogueReader::MaximumSize;

    // The transfer time-out only sees silence: a host sending a byte now and then would hold the fetch, and
    // every caller sharing it, for ever. The whole fetch gets a limit of its own.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(TotalTimeLimitMs());

    // Refuse an oversized answer as soon as it announces itself, and never hold more than the limit.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer] {
        bool known = false;
        const qlonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > limit && !transfer->tooLarge) {
            transfer->tooLarge = true;
            abortSoon(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer] {
        if (transfer->tooLarge)
            return;
        transfer->body.append(reply->read(limit + 1 - transfer->body.size()));
        if (transfer->body.size() > limit) {
            transfer->tooLarge = true;
            transfer->body.clear();
            abortSoon(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, transfer, done = std::move(done)] {
        reply->deleteLater();
        if (!transfer->tooLarge && reply->error() == QNetworkReply::NoError) {
            transfer->body.append(reply->read(limit + 1 - transfer->body.size()));
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (transfer->body.size() <= limit && status >= 200 && status < 300) {
                done(std::move(transfer->body));
                return;
            }
        }
        done(std::nullopt);
    });
}

} // namespace Rad::Iviru::XCanvas::Data
