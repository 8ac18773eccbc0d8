#pragma once
// A local HTTP server for the gallery tests: answers each request path with a canned response (status,
// headers, body, a delay, or no answer at all) and records the paths it was asked for.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>

class QTcpSocket;

namespace GalleryTesting {

struct CannedResponse {
    int status = 200;
    QByteArray body;
    QByteArray headers; // extra header lines, each ending in "\r\n"
    bool contentLength = true; // without it the body ends with the connection
    int delayMs = 0;
    bool silent = false; // reads the request and never answers
    int trickleMs = 0; // when set, sends the answer one byte at a time, this far apart
    bool trickleHeaders = true; // false: the headers go at once, only the body trickles
    int dropAfterBytes = -1; // when set, breaks the connection once this much of the answer has gone
};

// A redirect to `location`, saying a length of its own (as a short "moved" page does).
CannedResponse Redirect(const QByteArray& location, int status = 302);

class CannedHttpServer : public QObject {
public:
    CannedHttpServer();

    QUrl BaseAddress() const;
    void Route(const QString& path, CannedResponse response) { m_routes.insert(path, std::move(response)); }
    // Paths as they arrived, percent-encoding kept.
    const QList<QByteArray>& Requests() const { return m_requests; }
    int RequestCount() const { return static_cast<int>(m_requests.size()); }
    // Connections a client still holds open.
    int OpenConnections() const;

private:
    void Serve(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, CannedResponse> m_routes;
    QList<QByteArray> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
};

// Runs the event loop until `done` holds or `ms` pass; returns whether it held.
template <typename Predicate> bool WaitFor(Predicate done, int ms = 5000);

bool ProcessEventsUntil(const std::function<bool()>& done, int ms);

template <typename Predicate> bool WaitFor(Predicate done, int ms)
{
    return ProcessEventsUntil(std::function<bool()>(done), ms);
}

// A catalogue text of `groups` groups with `items` items each; ids "G<g>" and "G<g>-I<i>".
QByteArray Catalogue(int groups, int items);

} // namespace GalleryTesting
