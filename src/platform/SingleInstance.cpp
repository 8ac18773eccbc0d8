#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace platform {

namespace {
constexpr int kTimeoutMs = 2000;
// How long a launch waits for a starting primary instance to begin listening.
constexpr int kPrimaryStartMs = 5000;
constexpr qint64 kMaxMessageBytes = 1 << 20;
} // namespace

SingleInstance::SingleInstance(const QString& key, const QString& lockFile, QObject* parent)
    : QObject(parent), m_key(key), m_lock(lockFile)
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
    // The lock decides who is primary, so two launches at the same moment cannot both take the socket.
    const QDeadlineTimer deadline(kPrimaryStartMs);
    for (;;) {
        const ProcessLock::State state = m_lock.TryLock();
        if (state == ProcessLock::State::Held) {
            listen();
            return true;
        }
        if (state == ProcessLock::State::Unavailable) {
            // The lock file cannot be made (unwritable folder): the socket alone decides.
            if (handOver(arguments))
                return false;
            listen();
            return true;
        }
        // Another instance holds the lock; it may still be starting and not listen yet.
        if (handOver(arguments))
            return false;
        if (deadline.hasExpired())
            return true; // It never answers: running without the hand-over is better than refusing to start.
        QThread::msleep(20);
    }
}

bool SingleInstance::handOver(const QStringList& arguments) const
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments;
    socket.write(message);
    socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    // Only the lock holder gets here, so a socket that is already there was left by a run that was killed.
    QLocalServer::removeServer(m_key);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_key))
        return false; // Run anyway: losing the hand-over is better than refusing to start.
    m_server = std::move(server);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

std::optional<QStringList> SingleInstance::DecodeMessage(const QByteArray& message)
{
    if (message.size() > kMaxMessageBytes)
        return std::nullopt;
    // Read as the sender wrote it (a count, then each text), but with the count checked against the bytes
    // there are: a stream of a list trusts its count, and a hostile one would loop or reserve for billions.
    QDataStream in(message);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > quint32(message.size() / 4))
        return std::nullopt;
    QStringList arguments;
    for (quint32 i = 0; i < count; ++i) {
        QString argument;
        in >> argument;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        arguments.append(argument);
    }
    if (!in.atEnd())
        return std::nullopt;
    return arguments;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] {
            if (const std::optional<QStringList> arguments = DecodeMessage(socket->readAll()))
                Q_EMIT ActivationRequested(*arguments);
        });
    }
}

} // namespace platform
