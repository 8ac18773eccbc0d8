#pragma once
// One running designer per user and data folder. The first instance holds a lock on a file (released by the
// kernel when it dies, even unreaped) and listens on a local socket; a later launch finds the lock taken, hands
// its arguments to the holder and exits.

#include "platform/ProcessLock.h"

#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the socket, normally derived from the local application folder; `lockFile` is the lock that
    // decides which process is the primary one (a file in that folder).
    SingleInstance(const QString& key, const QString& lockFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the primary instance, or, when one already runs, hands `arguments` to it and returns false.
    bool Acquire(const QStringList& arguments);

    bool IsPrimary() const { return m_server != nullptr; }

    static QString KeyForFolder(const QString& folder);

    // The arguments a later launch sent, or none for a message that is not one (too long, cut short, or
    // anything but a list of texts).
    static std::optional<QStringList> DecodeMessage(const QByteArray& message);

Q_SIGNALS:
    // A later launch asked the primary instance to activate, with its command-line arguments.
    void ActivationRequested(const QStringList& arguments);

private:
    bool handOver(const QStringList& arguments) const;
    bool listen();
    void onNewConnection();

    QString m_key;
    ProcessLock m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace platform
