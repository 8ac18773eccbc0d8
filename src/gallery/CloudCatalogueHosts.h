#pragma once
// Where the remote gallery catalogues come from: the catalogue host and the failover host (base addresses of
// scheme and host), chosen per request by the application state's failover flag, and how a catalogue is
// fetched from them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace Rad::Iviru::XCanvas::Data {

class CloudCatalogueHosts {
public:
    static QUrl CatalogueHost();
    static QUrl FailoverHost();
    // Both hosts at once; tests point them at local servers.
    static void SetHosts(const QUrl& catalogueHost, const QUrl& failoverHost);
    // Restores the built-in hosts and time limits.
    static void RestoreDefaults();
    // Counts the times the hosts were set (either call above): a catalogue read under one count came from
    // those hosts and is not kept under another.
    static quint64 HostsGeneration();

    // A transfer that receives nothing for this long is abandoned.
    static int TransferTimeoutMs();
    static void SetTransferTimeoutMs(int milliseconds);
    // A fetch that has not ended this long after it began is abandoned, however much still arrives.
    static int TotalTimeLimitMs();
    static void SetTotalTimeLimitMs(int milliseconds);

    // The failover host when XSingleton.POSTERFAILOVER is set at this moment, else the catalogue host.
    static QUrl BaseAddress(bool failover);
    static QUrl BaseAddress();

    // `base` followed by the given path segments and "GalleryCloudDataX.json". Each segment is one path
    // segment whatever it holds: characters with a meaning in addresses are percent-encoded.
    static QUrl CatalogueAddress(const QUrl& base, const QStringList& segments);

    // GET `address` and call `done` on this thread with the body, or with nothing when the address is not
    // HTTP(S), the transfer fails, times out or passes the total time limit, the final status is not a success, or the
    // body would exceed the catalogue size limit. Redirects are followed as long as they do not leave HTTPS.
    static void Fetch(const QUrl& address, std::function<void(std::optional<QByteArray>)> done);

private:
    static QNetworkAccessManager& Network();
};

} // namespace Rad::Iviru::XCanvas::Data
