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
// Long enough for a poster at the size limit over a slow line.
constexpr int DefaultTotalTimeLimitMs = 20 * 60 * 1000;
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

QString seconds(int milliseconds)
{
    const QString amount = QString::number(milliseconds / 1000.0, 'g', 3);
    return milliseconds == 1000 ? QStringLiteral("1 second") : amount + QStringLiteral(" seconds");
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

int BackgroundDownloader::TotalTimeLimitMs()
{
    return int(std::min<qint64>(positiveSetting("DOWNLOADTOTALLIMITMS", DefaultTotalTimeLimitMs), INT32_MAX));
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

    // The transfer time-out only sees silence; a host dripping a byte now and then is ended by the deadline.
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        finish(
            BackgroundTransferStatus::Error,
            QStringLiteral("the download took longer than %1").arg(seconds(BackgroundDownloader::TotalTimeLimitMs())));
    });
    m_deadline->start(BackgroundDownloader::TotalTimeLimitMs());

    request(m_uri);
}

void DownloadOperation::request(const QUrl& address)
{
    QNetworkRequest get(address);
    get.setTransferTimeout(BackgroundDownloader::TransferTimeoutMs());
    // Redirects are followed here, one request per hop: each hop is checked, and what one answer said of its
    // length or sent as its body never counts for the next.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = BackgroundDownloader::Network().get(get);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &DownloadOperation::takeLength);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadOperation::readSome);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadOperation::replyFinished);
}

void DownloadOperation::followRedirect()
{
    const QUrl to = m_reply->url().resolved(QUrl::fromEncoded(m_reply->rawHeader("Location")));
    // No hop may be less safe than the address asked for: an HTTPS host cannot send us to plain HTTP.
    const bool lessSafe = m_uri.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
    if (!BackgroundDownloader::IsAllowedAddress(to) || lessSafe) {
        finish(BackgroundTransferStatus::Error, QStringLiteral("redirected to a refused address"));
        return;
    }
    if (++m_redirects > MaximumRedirects) {
        finish(BackgroundTransferStatus::Error, QStringLiteral("the host redirected too many times"));
        return;
    }
    m_progress.TotalBytesToReceive = 0;
    m_progress.BytesReceived = 0;
    if (!m_part->seek(0) || !m_part->resize(0)) {
        finish(BackgroundTransferStatus::Error, m_part->errorString());
        return;
    }
    m_reply->disconnect(this);
    m_reply->deleteLater();
    request(to);
}

void DownloadOperation::takeLength()
{
    if (m_finished || !m_reply)
        return;
    if (answersWithRedirect())
        return; // its body is not the file
    // The length of the answer being read, whatever an earlier one said; unknown when it says none.
    bool known = false;
    const qlonglong length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > BackgroundDownloader::SizeLimit()) {
        finish(BackgroundTransferStatus::Error, QStringLiteral("the file is larger than the size limit"));
        return;
    }
    m_progress.TotalBytesToReceive = known && length > 0 ? quint64(length) : 0;
}

bool DownloadOperation::answersWithRedirect() const
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && m_reply->hasRawHeader("Location");
}

void DownloadOperation::replyFinished()
{
    if (m_finished)
        return;
    readSome();
    if (m_finished)
        return;
    if (answersWithRedirect()) {
        followRedirect();
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (m_reply->error()) {
    case QNetworkReply::NoError: break;
    case QNetworkReply::OperationCanceledError:
        // Only the transfer time-out aborts a reply this object still listens to.
        finish(BackgroundTransferStatus::Error,
               QStringLiteral("the host sent nothing for %1").arg(seconds(BackgroundDownloader::TransferTimeoutMs())));
        return;
    case QNetworkReply::RemoteHostClosedError:
        finish(BackgroundTransferStatus::Error, QStringLiteral("the host closed the connection early"));
        return;
    default:
        if (status >= 300) // an error answer: its status says more than the reply's wording
            break;
        finish(BackgroundTransferStatus::Error, m_reply->errorString());
        return;
    }
    if (status < 200 || status > 299) {
        finish(BackgroundTransferStatus::Error, QStringLiteral("the host answered %1").arg(status));
        return;
    }
    if (m_progress.TotalBytesToReceive != 0 && m_progress.BytesReceived != m_progress.TotalBytesToReceive) {
        finish(BackgroundTransferStatus::Error, QStringLiteral("the file ended after %1 of %2 bytes")
                                                    .arg(m_progress.BytesReceived)
                                                    .arg(m_progress.TotalBytesToReceive));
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
    if (std::rename(QFile::encodeName(part->fileName()).constData(), QFile::encodeName(m_target).constData()) != 0) {
        finish(BackgroundTransferStatus::Error, QStringLiteral("the file cannot be stored as %1").arg(m_target));
        return;
    }
    part->setAutoRemove(false);
    finish(BackgroundTransferStatus::Completed);
}

void DownloadOperation::readSome()
{
    if (m_finished || !m_reply || !m_part || !m_reply->isReadable())
        return;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty() || answersWithRedirect())
        return; // a redirecting answer's own page is read and dropped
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
        // Often called from the reply's own signals, which an abort inside them confuses: it goes from the
        // event loop, before the reply itself.
        m_reply->disconnect(this);
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_part.reset(); // a part file not stored is removed
    if (m_progressTimer)
        m_progressTimer->stop();
    if (m_deadline)
        m_deadline->stop();
    BackgroundDownloader::untrack(this);
    Q_EMIT ProgressChanged();
    Q_EMIT Finished();
}

} // namespace platform
