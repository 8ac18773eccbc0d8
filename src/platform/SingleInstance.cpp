#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalSocket>

#include <unistd.h>

namespace platform {

namespace {
constexpr int kTimeoutMs = 2000;
constexpr qint64 kMaxMessageBytes = 1 << 20;
}

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_key(key)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::KeyForFolder(const QString& folder)
{
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("tagwright-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::Acquire(const QStringList& arguments)
{
    {
        QLocalSocket socket;
        socket.connectToServer(m_key);
        if (socket.waitForConnected(kTimeoutMs)) {
            QByteArray message;
            QDataStream out(&message, QIODevice::WriteOnly);
            out << arguments;
            socket.write(message);
            socket.waitForBytesWritten(kTimeoutMs);
            socket.disconnectFromServer();
            return false;
        }
    }
    // Nobody answers: a socket left by a killed instance is stale and may be replaced.
    QLocalServer::removeServer(m_key);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_key)) {
        m_server.reset();
        return true; // Run anyway: losing the hand-over is better than refusing to start.
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] {
            const QByteArray message = socket->readAll();
            if (message.size() > kMaxMessageBytes)
                return;
            QDataStream in(message);
            QStringList arguments;
            in >> arguments;
            if (in.status() == QDataStream::Ok)
                Q_EMIT ActivationRequested(arguments);
        });
    }
}

} // namespace platform
