#pragma once
// The tile pictures one gallery page fetches over the network. They go through a network access manager of
// their own, so that poster downloads the user asked for never queue behind them, at most a few at a time;
// each request ends after a total time limit however slowly its host drips, and the page ends them all when
// it is left.

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace Rad::Iviru::XCanvas {

class TilePictureRequests : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QImage&)>;

    explicit TilePictureRequests(QObject* parent = nullptr);
    ~TilePictureRequests() override;

    // Fetches the picture at `address` (an allowed address, as the downloads allow) after those asked for
    // before it. `done` runs on this thread with the picture, or a null one when the request failed, was
    // refused or ran out of time; it never runs after `context` died or after AbortAll.
    void Get(const QUrl& address, QObject* context, Done done);
    // Ends every running and waiting request at once.
    void AbortAll();

    // Requests running and waiting.
    int Live() const { return static_cast<int>(m_running.size() + m_waiting.size()); }
    int Running() const { return static_cast<int>(m_running.size()); }

    // A tile picture's bytes, decoded within a memory bound; null when they are no picture.
    static QImage Decode(const QByteArray& bytes);

    static constexpr int MaximumConcurrent = 4;
    static constexpr qint64 SizeLimit = 4 * 1024 * 1024;
    // How long one request may run, from its start to its end; tests shorten it.
    static int TotalTimeLimitMs();
    static void SetTotalTimeLimitMs(int milliseconds);

private:
    struct Request {
        QUrl address;
        QPointer<QObject> context;
        Done done;
    };
    void startWaiting();
    void start(Request request);
    void ended(QNetworkReply* reply, Request request);

    QNetworkAccessManager* m_network = nullptr;
    QList<QNetworkReply*> m_running;
    std::deque<Request> m_waiting;
};

} // namespace Rad::Iviru::XCanvas
