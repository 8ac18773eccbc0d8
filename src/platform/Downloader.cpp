#include "platform/Downloader.h"

#include "platform/ApplicationData.h"
#include "platform/SettingsContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>

namespace platform {

namespace {

constexpr qint64 DefaultSizeLimit = 256LL * 1024 * 1024;
constexpr int DefaultTransferTimeoutMs = 30000;
constexpr int MaximumRedirects = 5;

QList<std::shared_ptr<DownloadOperation>>& currentDownloads()
{
    static QList<std::shared_ptr<DownloadOperation>> downloads;
    return downloads;
}

qint64 positiveSetting(const char* key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = ApplicationData::Current().LocalSettings().value(QString::fromLatin1(key)).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

QString BackgroundTransferStatusName(BackgroundTransferStatus status)
{
    switch (status) {
    case BackgroundTransferStatus::Idle: return QStringLiteral("Idle");
    case BackgroundTransferStatus::Running: return QStringLiteral("Running");
    case BackgroundTransferStatus::PausedByApplication: return QStringLiteral("PausedByApplication");
    case BackgroundTransferStatus::PausedCostedNetwork: return QStringLiteral("PausedCostedNetwork");
    case BackgroundTransferStatus::PausedNoNetwork: return QStringLiteral("PausedNoNetwork");
    case BackgroundTransferStatus::Completed: return QStringLiteral("Completed");
    case BackgroundTransferStatus::Canceled: return QStringLiteral("Canceled");
    case BackgroundTransferStatus::Error: return QStringLiteral("Error");
    case BackgroundTransferStatus::PausedSystemPolicy: return QStringLiteral("PausedSystemPolicy");
    }
    return QString::number(int(status));
}

void CancellationSource::Cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT Cancelled();
}

// ---- Downloader ----

bool BackgroundDownloader::IsAllowedAddress(const QUrl& uri)
{
    if (!uri.isValid() || uri.host().isEmpty())
        return false;
    if (uri.scheme() == QLatin1String("https"))
        return true;
    if (uri.scheme() != QLatin1String("http"))
        return false;
    // Plain HTTP only to this machine itself, where nobody on the way can read or change it.
    const QString host = uri.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

qint64 BackgroundDownloader::SizeLimit()
{
    return positiveSetting("DOWNLOADSIZELIMIT", DefaultSizeLimit);
}

int BackgroundDownloader::TransferTimeoutMs()
{
    return int(std::min<qint64>(positiveSetting("DOWNLOADTIMEOUTMS", DefaultTransferTimeoutMs), INT32_MAX));
}

QNetworkAccessManager& BackgroundDownloader::Network()
{
    // Owned by the application object, so it goes before Qt's own teardown.
    static QNetworkAccessManager* network = new QNetworkAccessManager(QCoreApplication::instance());
    return *network;
}

std::shared_ptr<DownloadOperation> BackgroundDownloader::CreateDownload(const QUrl& uri, const QString& targetPath)
{
    if (!IsAllowedAddress(uri) || targetPath.isEmpty())
        return nullptr;
    return std::shared_ptr<DownloadOperation>(new DownloadOperation(uri, targetPath));
}

QList<std::shared_ptr<DownloadOperation>> BackgroundDownloader::GetCurrentDownloadsAsync()
{
    return currentDownloads();
}

void BackgroundDownloader::track(const std::shared_ptr<DownloadOperation>& operation)
{
    currentDownloads().append(operation);
}

void BackgroundDownloader::untrack(const DownloadOperation* operation)
{
    currentDownloads().removeIf([operation](const auto& tracked) { return tracked.get() == operation; });
}

// ---- One download ----

DownloadOperation::DownloadOperation(QUrl uri, QString target)
    : m_guid(QUuid::createUuid()), m_uri(std::move(uri)), m_target(std::move(target))
{
}

DownloadOperation::~DownloadOperation()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void DownloadOperation::StartAsync(CancellationSource* cancellation)
{
    if (m_reply || m_finished)
        return;
    BackgroundDownloader::track(shared_from_this());
    m_progress.Status = BackgroundTransferStatus::Running;
    if (cancellation) {
        if (cancellation->IsCancellationRequested()) {
            finish(BackgroundTransferStatus::Canceled);
            return;
        }
        connect(cancellation, &CancellationSource::Cancelled, this, &DownloadOperation::Cancel);
    }
    // The body goes into a private part file beside the target, which it replaces only when it is whole.
    const QFileInfo target(m_target);
    if (!QDir().mkpath(target.absolutePath())) {
        finish(BackgroundTransferStatus::Error,
               QStringLiteral("the folder %1 cannot be made").arg(target.absolutePath()));
        return;
    }
    auto part = std::make_unique<QTemporaryFile>(
        QDir(target.absolutePath()).filePath(QStringLiteral(".%1-XXXXXX.part").arg(target.fileName())));
    if (!part->open()) {
        finish(BackgroundTransferStatus::Error, part->errorString());
        return;
    }
    m_part = std::move(part);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(BackgroundDownloader::ProgressIntervalMs);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_progressPending)
            reportProgress(true);
        else
            m_progressTimer->stop();
    });

    QNetworkRequest request(m_uri);
    request.setTransferTimeout(BackgroundDownloader::TransferTimeoutMs());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaximumRedirects);
    m_reply = BackgroundDownloader::Network().get(request);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
        if (BackgroundDownloader::IsAllowedAddress(to))
            Q_EMIT m_reply->redirectAllowed();
        else
            finish(BackgroundTransferStatus::Error, QStringLiteral("redirected to a refused address"));
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > 0) {
            if (length.toLongLong() > BackgroundDownloader::SizeLimit()) {
                finish(BackgroundTransferStatus::Error, QStringLiteral("the file is larger than the size limit"));
                return;
            }
            m_progress.TotalBytesToReceive = quint64(length.toLongLong());
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadOperation::readSome);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        if (m_finished)
            return;
        readSome();
        if (m_finished)
            return;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_reply->error() != QNetworkReply::NoError) {
            finish(BackgroundTransferStatus::Error, m_reply->errorString());
            return;
        }
        if (status < 200 || status > 299) {
            finish(BackgroundTransferStatus::Error, QStringLiteral("the host answered %1").arg(status));
            return;
        }
        if (m_progress.TotalBytesToReceive != 0 && m_progress.BytesReceived != m_progress.TotalBytesToReceive) {
            finish(BackgroundTransferStatus::Error, QStringLiteral("the body ended early"));
            return;
        }
        m_progress.TotalBytesToReceive = m_progress.BytesReceived;
        auto* part = static_cast<QTemporaryFile*>(m_part.get());
        if (!part->flush()) {
            finish(BackgroundTransferStatus::Error, part->errorString());
            return;
        }
        part->close();
        // rename(2) replaces the target in one step: it is either the old file or the whole new one.
        if (std::rename(QFile::encodeName(part->fileName()).constData(), QFile::encodeName(m_target).constData())
            != 0) {
            finish(BackgroundTransferStatus::Error, QStringLiteral("the file cannot be stored as %1").arg(m_target));
            return;
        }
        part->setAutoRemove(false);
        finish(BackgroundTransferStatus::Completed);
    });
}

void DownloadOperation::readSome()
{
    if (m_finished || !m_reply || !m_part)
        return;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return;
    if (qint64(m_progress.BytesReceived) + data.size() > BackgroundDownloader::SizeLimit()) {
        finish(BackgroundTransferStatus::Error, QStringLiteral("the file is larger than the size limit"));
        return;
    }
    if (m_part->write(data) != data.size()) {
        finish(BackgroundTransferStatus::Error, m_part->errorString());
        return;
    }
    m_progress.BytesReceived += quint64(data.size());
    reportProgress(false);
}

void DownloadOperation::reportProgress(bool now)
{
    // The first report goes out at once; later ones at most once per interval, the last at the end.
    if (!now && m_progressTimer && m_progressTimer->isActive()) {
        m_progressPending = true;
        return;
    }
    m_progressPending = false;
    if (m_progressTimer && !m_finished)
        m_progressTimer->start();
    Q_EMIT ProgressChanged();
}

void DownloadOperation::Cancel()
{
    if (!m_finished && m_progress.Status == BackgroundTransferStatus::Running)
        finish(BackgroundTransferStatus::Canceled);
}

void DownloadOperation::finish(BackgroundTransferStatus status, const QString& error)
{
    if (m_finished)
        return;
    const std::shared_ptr<DownloadOperation> keep = shared_from_this(); // untracking may drop the last owner
    m_finished = true;
    m_progress.Status = status;
    m_error = error;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_part.reset(); // a part file not stored is removed
    if (m_progressTimer)
        m_progressTimer->stop();
    BackgroundDownloader::untrack(this);
    Q_EMIT ProgressChanged();
    Q_EMIT Finished();
}

} // namespace platform
