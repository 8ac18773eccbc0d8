#pragma once
// Background downloads of files over HTTP(S): each download streams into a private part file beside its
// target and becomes the target only when the whole body has arrived with a success status, so a failed,
// short, over-size or cancelled download writes nothing into it. Progress is reported on the thread that
// started the download, coalesced so that a fast transfer does not flood its listeners. All downloads of the
// process are listed until they end.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace platform {

enum class BackgroundTransferStatus {
    Idle,
    Running,
    PausedByApplication,
    PausedCostedNetwork,
    PausedNoNetwork,
    Completed,
    Canceled,
    Error,
    PausedSystemPolicy
};

// The status's name as listeners show it ("Canceled", "Error", ...).
QString BackgroundTransferStatusName(BackgroundTransferStatus status);

struct BackgroundDownloadProgress {
    quint64 BytesReceived = 0;
    // 0 while the host has not said how much will come.
    quint64 TotalBytesToReceive = 0;
    BackgroundTransferStatus Status = BackgroundTransferStatus::Idle;
};

// Cancels every download it was given at once; a cancelled source stays cancelled.
class CancellationSource : public QObject {
    Q_OBJECT
public:
    void Cancel();
    bool IsCancellationRequested() const { return m_cancelled; }
Q_SIGNALS:
    void Cancelled();

private:
    bool m_cancelled = false;
};

class DownloadOperation : public QObject, public std::enable_shared_from_this<DownloadOperation> {
    Q_OBJECT
public:
    ~DownloadOperation() override;

    QUuid Guid() const { return m_guid; }
    QUrl RequestedUri() const { return m_uri; }
    QString ResultFile() const { return m_target; }
    BackgroundDownloadProgress Progress() const { return m_progress; }
    // Why the download failed, in words a message can show; empty otherwise.
    QString ErrorString() const { return m_error; }

    // Starts the transfer; `cancellation` (may be null) stops it. Finished comes exactly once.
    void StartAsync(CancellationSource* cancellation);
    void Cancel();

Q_SIGNALS:
    void ProgressChanged();
    // The download ended: Completed (the target holds the file), Error or Canceled (the target untouched).
    void Finished();

private:
    friend class BackgroundDownloader;
    DownloadOperation(QUrl uri, QString target);
    void readSome();
    void request(const QUrl& address);
    void followRedirect();
    void takeLength();
    bool answersWithRedirect() const;
    void replyFinished();
    void finish(BackgroundTransferStatus status, const QString& error = {});
    void reportProgress(bool now);

    QUuid m_guid;
    QUrl m_uri;
    QString m_target;
    BackgroundDownloadProgress m_progress;
    QString m_error;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_part;
    QTimer* m_progressTimer = nullptr;
    QTimer* m_deadline = nullptr;
    bool m_progressPending = false;
    int m_redirects = 0;
    bool m_finished = false;
};

class BackgroundDownloader {
public:
    // A download of `uri` into the file `targetPath`. Refused (null) when the address is neither HTTPS nor
    // HTTP to this machine itself.
    static std::shared_ptr<DownloadOperation> CreateDownload(const QUrl& uri, const QString& targetPath);
    // The downloads of this process that have not finished yet, oldest first.
    static QList<std::shared_ptr<DownloadOperation>> GetCurrentDownloadsAsync();

    // Whether an address may be fetched at all: HTTPS, or plain HTTP to a loopback host.
    static bool IsAllowedAddress(const QUrl& uri);

    // Settings "DOWNLOADSIZELIMIT" (bytes), "DOWNLOADTIMEOUTMS" (no data for this long ends a download) and
    // "DOWNLOADTOTALLIMITMS" (a download still running this long after its start ends, however much arrives).
    static qint64 SizeLimit();
    static int TransferTimeoutMs();
    static int TotalTimeLimitMs();
    // Progress reports of one download come at most this often, and once more at its end.
    static constexpr int ProgressIntervalMs = 100;

    static QNetworkAccessManager& Network();

private:
    friend class DownloadOperation;
    static void track(const std::shared_ptr<DownloadOperation>& operation);
    static void untrack(const DownloadOperation* operation);
};

} // namespace platform
