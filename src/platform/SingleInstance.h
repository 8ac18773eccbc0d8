#pragma once
// One running designer per user and data folder. The first instance listens on a local socket; a later
// launch hands its arguments to it and exits.

#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <memory>

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the instance slot, normally derived from the local application folder.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the primary instance, or, when one already runs, hands `arguments` to it and returns false.
    bool Acquire(const QStringList& arguments);

    bool IsPrimary() const { return m_server != nullptr; }

    static QString KeyForFolder(const QString& folder);

Q_SIGNALS:
    // A later launch asked the primary instance to activate, with its command-line arguments.
    void ActivationRequested(const QStringList& arguments);

private:
    void onNewConnection();

    QString m_key;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace platform
