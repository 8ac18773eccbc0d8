// A 100 MB poster downloaded by a cloud gallery page from a local host: the time it takes, how far the
// process's peak memory grows (flat: the body streams to disk) and how many title updates the tile gets
// (coalesced, not one per network read).
#include "BenchApplication.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudCatalogueHosts.h"
#include "gallery/CloudGalleryPage.h"
#include "gallery/GalleryTile.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

using namespace Rad::Iviru::XCanvas;

constexpr qint64 PosterBytes = 100LL * 1024 * 1024;

// Returns the kernel's high-water mark of the resident size, VmHWM, converted from kB: 204800 kB
// gives 200. An unreadable file or a missing line gives 0.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto match =
        QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

// "big.pml" is also the end of the stored path that the benchmark checks, so the two change
// together.
const QByteArray Catalogue = R"({"Groups": [{"UniqueId": "G", "Title": "Bench", "Items": [
    {"UniqueId": "I", "Title": "Big", "ImagePath": "", "LabelFileName": "big.pml", "AltLabelFileName": "big4.pml",
     "Description": ""}]}]})";

// Answers the catalogue at once and the poster as a stream of generated chunks, never holding the body.
class PosterHost : public QTcpServer {
public:
    PosterHost()
    {
        // With no port given, Qt picks a free one, which Base() reads back; Base() is therefore
        // useful only after this call.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is drained until
            // it returns null.
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
    }
    QUrl Base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }

private:
    static void serve(QTcpSocket* socket)
    {
        // deleteLater() rather than delete, because the signal is emitted from inside the socket's
        // own code.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const QByteArray request = socket->readAll();
            // "GET /a HTTP/1.1" splits into three parts and part 1 is the path. Any path other
            // than the catalogue's gets the poster.
            const QByteArray path = request.split(' ').value(1);
            if (path.endsWith("GalleryCloudDataX.json")) {
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(Catalogue.size()) + "\r\n\r\n" + Catalogue);
                // Closes only after the pending bytes are written, so the answer still goes out
                // whole.
                socket->disconnectFromHost();
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(PosterBytes)
                          + "\r\n\r\n");
            // The count is shared because pump is copied into the connection below; both copies
            // must advance the same total.
            auto sent = std::make_shared<qint64>(0);
            const QByteArray chunk(256 * 1024, 'p');
            auto pump = [socket, sent, chunk] {
                // Tops the socket's buffer up to about 1 MiB and then stops until bytesWritten
                // calls again. One chunk may pass the limit, so under 1.25 MiB waits at a time.
                while (*sent < PosterBytes && socket->bytesToWrite() < 1024 * 1024) {
                    const qint64 size = std::min<qint64>(chunk.size(), PosterBytes - *sent);
                    socket->write(chunk.constData(), size);
                    *sent += size;
                }
                if (*sent == PosterBytes && socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            pump();
        });
    }
};

void BM_PosterDownload100MB(benchmark::State& state)
{
    benchsupport::ensureApplication();
    // The host lives in this thread, so the processEvents() loops below drive it too, and the
    // measured time includes generating and sending the body.
    PosterHost host;
    Rad::Iviru::Util::XSingleton& app = Rad::Iviru::Util::XSingleton::Instance();
    // The state and the hosts are set before Navigate(), so they are in place when the page opens.
    app.POSTERAPP = true;
    app.GalleryAction = QStringLiteral("GenericCloudAction");
    app.GalleryActionSubCategory = QStringLiteral("Bench");
    Data::CloudCatalogueHosts::SetHosts(host.Base(), host.Base());
    platform::Frame frame;
    frame.Navigate(CloudGalleryPage::TypeOf(Data::CloudPageKind::Generic));
    auto* page = qobject_cast<CloudGalleryPage*>(frame.Content());
    while (page->IsLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (page->CloudGroups().isEmpty()) {
        state.SkipWithError("the catalogue did not load");
        return;
    }
    const std::shared_ptr<Data::GalleryDataItem> tile = page->CloudGroups().front()->Items().at(0);
    const QString stored = platform::ApplicationData::Current().LocalFolder() + QStringLiteral("/Bench/big.pml");
    int updates = 0;
    // The property's name is ignored: a change of any property of the tile counts.
    const auto handler = tile->AddPropertyChanged([&updates](Common::BindableBase&, const QString&) { ++updates; });
    bool ended = false;
    QObject::connect(page, &CloudGalleryPage::DownloadEnded, page, [&ended] { ended = true; });
    // Writing 5 resets VmHWM to the current resident size. The temporary stream is flushed and
    // closed at the end of this statement, before the baseline is read.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = peakMiB();
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A file left by the previous run would pass the size check below without a new download.
        QFile::remove(stored);
        tile->SetTitle(QStringLiteral("--"));
        ended = false;
        state.ResumeTiming();
        page->TileOf(tile.get())->click();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ++runs;
        // The title alone could reach 100% without a complete file, so the size on disk is checked
        // as well.
        if (tile->Title() != QLatin1String("100%") || QFileInfo(stored).size() != PosterBytes) {
            state.SkipWithError("the poster was not stored whole");
            break;
        }
    }
    tile->RemovePropertyChanged(handler);
    state.counters["peak_growth_MiB"] = peakMiB() - before;
    // Two of each run's updates are the reset to "--" and the tap's "0%".
    state.counters["title_updates_per_download"] = runs ? double(updates) / runs - 2 : 0;
    state.SetBytesProcessed(state.iterations() * PosterBytes);
    app.POSTERAPP = false;
}
BENCHMARK(BM_PosterDownload100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
