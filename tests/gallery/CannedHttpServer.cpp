/*
 * Answers HTTP requests on a loopback port from a table of prepared responses, and builds the
 * catalogue and redirect texts that go with them. A new connection goes to Serve, which gathers
 * bytes until the header block is complete, notes the path, looks up the response and sends it cut
 * short, byte by byte or whole after a delay, or stays quiet. Sockets and timers run on the Qt
 * event loop, so a test must keep processing events, as ProcessEventsUntil does, or no answer
 * moves.
 */
#include "CannedHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <functional>

namespace GalleryTesting {

CannedHttpServer::CannedHttpServer() : m_server(std::make_unique<QTcpServer>())
{
    // Port 0 lets the system pick a free port, which is why BaseAddress asks the server for the
    // number.
    m_server->listen(QHostAddress::LocalHost, 0);
    QObject::connect(m_server.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            Serve(socket);
    });
}

QUrl CannedHttpServer::BaseAddress() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()));
}

namespace {

CannedResponse NotFound()
{
    CannedResponse response;
    response.status = 404;
    response.body = "missing";
    return response;
}

} // namespace

CannedResponse Redirect(const QByteArray& location, int status)
{
    CannedResponse response;
    response.status = status;
    response.headers = "Location: " + location + "\r\n";
    response.body = "<html>moved, this page says its own length</html>";
    return response;
}

int CannedHttpServer::OpenConnections() const
{
    int open = 0;
    for (const QPointer<QTcpSocket>& socket : m_sockets) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

void CannedHttpServer::Serve(QTcpSocket* socket)
{
    // A QPointer turns null once deleteLater has destroyed its socket, so this keeps the list from
    // growing with every past connection.
    m_sockets.removeIf([](const QPointer<QTcpSocket>& gone) { return gone.isNull(); });
    m_sockets.append(socket);
    auto request = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        // A request may arrive in pieces; the blank line marks the end of its headers.
        if (!request->contains("\r\n\r\n"))
            return;
        // In "GET /a.png HTTP/1.1" the second part between spaces is the path.
        const QByteArray path = request->split(' ').value(1);
        request->clear();
        m_requests.append(path);
        // Matched as sent, so a name with a space must be routed with %20.
        const CannedResponse response = m_routes.value(QString::fromUtf8(path), NotFound());
        if (response.silent)
            return;
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\nConnection: close\r\n";
        // With this off, a response can put a Content-Length of its own in headers, even one that
        // disagrees with the body.
        if (response.contentLength)
            answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        answer += response.headers + "\r\n" + response.body;
        // The count includes the status line and headers, and this branch returns before trickleMs
        // or delayMs are looked at.
        if (response.dropAfterBytes >= 0) {
            socket->write(answer.left(response.dropAfterBytes));
            socket->flush();
            // abort() throws away unsent data, so the pause gives the flushed bytes time to leave
            // first.
            QTimer::singleShot(50, socket, [socket] { socket->abort(); });
            return;
        }
        if (response.trickleMs > 0) {
            auto* drip = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            if (!response.trickleHeaders) {
                *sent = answer.size() - response.body.size();
                socket->write(answer.left(*sent));
            }
            QObject::connect(drip, &QTimer::timeout, socket, [socket, answer, drip, sent] {
                socket->write(answer.mid((*sent)++, 1));
                if (*sent == answer.size()) {
                    drip->stop();
                    socket->disconnectFromHost();
                }
            });
            drip->start(response.trickleMs);
            return;
        }
        // disconnectFromHost closes after the pending bytes are written, so the answer goes out
        // whole.
        QTimer::singleShot(response.delayMs, socket, [socket, answer] {
            socket->write(answer);
            socket->disconnectFromHost();
        });
    });
}

bool ProcessEventsUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The condition is tested before the clock, so one that already holds succeeds without
        // running any events.
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QByteArray Catalogue(int groups, int items)
{
    QJsonArray groupArray;
    for (int g = 0; g < groups; ++g) {
        QJsonArray itemArray;
        for (int i = 0; i < items; ++i) {
            const QString id = QStringLiteral("G%1-I%2").arg(g).arg(i);
            itemArray.append(QJsonObject{{QStringLiteral("UniqueId"), id},
                                         {QStringLiteral("Title"), QStringLiteral("Title ") + id},
                                         {QStringLiteral("ImagePath"), id + QStringLiteral(".png")},
                                         {QStringLiteral("LabelFileName"), id + QStringLiteral(".pml")},
                                         {QStringLiteral("AltLabelFileName"), id + QStringLiteral("-A4.pml")},
                                         {QStringLiteral("Description"), QStringLiteral("by ") + id}});
        }
        groupArray.append(QJsonObject{{QStringLiteral("UniqueId"), QStringLiteral("G%1").arg(g)},
                                      {QStringLiteral("Title"), QStringLiteral("Group %1").arg(g)},
                                      {QStringLiteral("Items"), itemArray}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("Groups"), groupArray}}).toJson();
}

} // namespace GalleryTesting
