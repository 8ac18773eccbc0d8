/*
 * Turns a category index into a folder, a folder into picture paths, and those paths into
 * thumbnails at most 60 pixels on a side. The loader runs DecodeThumbnail on a pool thread, which
 * queues each result in a shared State. A timer on the loader's own thread empties that queue and
 * emits the results, so signal handlers never run on the worker. Cancelling drops the loader's
 * hold on the State, and that cuts off an old listing even while its worker is still decoding.
 */
#include "panels/object/ClipArtLibrary.h"

#include "designer/ClipArtFiles.h"
#include "designer/PictureFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace ApplicationSettings::ClipArtLibrary {

const QList<Category>& Categories(bool scrapbook)
{
    static const QList<Category> general = {
        {QStringLiteral("Animals"), QStringLiteral("animals")},
        {QStringLiteral("Black and White"), QStringLiteral("blackwhite")},
        {QStringLiteral("Computers"), QStringLiteral("computers")},
        {QStringLiteral("Equipments"), QStringLiteral("equipments")},
        {QStringLiteral("Liquid"), QStringLiteral("liquid")},
        {QStringLiteral("Objects"), QStringLiteral("objects")},
        {QStringLiteral("Plants"), QStringLiteral("plants")},
        {QStringLiteral("Signs"), QStringLiteral("signs")},
        {QStringLiteral("Simple Objects"), QStringLiteral("simpleobjects")},
        {QStringLiteral("Symbols"), QStringLiteral("symbols")},
        {QStringLiteral("Transport"), QStringLiteral("transport")},
    };
    static const QList<Category> scrapbookCategories = {
        {QStringLiteral("Accessories"), QStringLiteral("accessories")},
        {QStringLiteral("Cute"), QStringLiteral("cute")},
        {QStringLiteral("Embellishments"), QStringLiteral("embellishments")},
        {QStringLiteral("Frames"), QStringLiteral("frames")},
        {QStringLiteral("Miscellaneous"), QStringLiteral("misc")},
        {QStringLiteral("Number Art"), QStringLiteral("numberart")},
        {QStringLiteral("Photostock"), QStringLiteral("photostock")},
        {QStringLiteral("Plants"), QStringLiteral("plants")},
    };
    return scrapbook ? scrapbookCategories : general;
}

int DefaultIndex(bool scrapbook)
{
    return scrapbook ? 2 : 5;
}

// The range check also covers -1, which a combo box reports when it is cleared. With the scrapbook
// table of 8 entries, index 9 becomes 2 and gives "embellishments".
QString FolderFor(int index, bool scrapbook)
{
    const QList<Category>& categories = Categories(scrapbook);
    if (index < 0 || index >= categories.size())
        index = DefaultIndex(scrapbook);
    return categories.at(index).folder;
}

QString Root(const QString& assetsFolder, bool scrapbook)
{
    return Rad::Iviru::XCanvas::ClipArtFiles::Root(assetsFolder, scrapbook);
}

QStringList ListFiles(const QString& categoryFolder)
{
    static const QStringList pictures = {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                         QStringLiteral("*.bmp"), QStringLiteral("*.tif"), QStringLiteral("*.tiff")};
    const QDir folder(categoryFolder);
    QStringList paths;
    // QDir matches name filters without regard to case unless told otherwise, so "CAT.PNG" is
    // listed too. A folder that does not exist gives an empty list.
    const QFileInfoList entries =
        folder.entryInfoList(pictures, QDir::Files | QDir::NoSymLinks | QDir::Readable, QDir::Name);
    for (const QFileInfo& entry : entries)
        paths.append(entry.filePath());
    return paths;
}

// Small pictures are enlarged as well as large ones reduced: 30 x 20 in a box of 60 gives 60 x 40.
QSize FitInside(const QSize& source, int box)
{
    if (source.isEmpty() || box <= 0)
        return {};
    // Rounded, not truncated, so that the short side is as near the picture's shape as a pixel allows.
    const auto shortSide = [box](qint64 shorter, qint64 longer) {
        // Adding half the divisor before dividing rounds to nearest. For 100 x 33 in 60 this is
        // (3960 + 100) / 200 = 20, where truncating 19.8 would give 19. A 1000 x 2 strip works out
        // at 0 and is raised to 1, since a zero side would make the size empty.
        return int(std::max<qint64>(1, (2 * shorter * box + longer) / (2 * longer)));
    };
    if (source.width() >= source.height())
        return {box, shortSide(source.height(), source.width())};
    return {shortSide(source.width(), source.height()), box};
}

QImage DecodeThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(Rad::Iviru::XCanvas::PictureAllocationLimitMB);
    const QSize target = FitInside(reader.size(), ThumbnailSize);
    // Asking for the scaled size before reading lets formats that support it decode straight to
    // the small size. An unknown size makes the target invalid, and the picture is then read whole
    // and scaled below.
    if (target.isValid())
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A reader that could not tell the size first, or would not scale, still yields the fitted size.
    const QSize fitted = FitInside(image.size(), ThumbnailSize);
    if (image.size() != fitted)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage ThumbnailCell(const QImage& thumbnail)
{
    QImage cell(ThumbnailSize, ThumbnailSize, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    if (thumbnail.isNull())
        return cell;
    QPainter painter(&cell);
    // A thumbnail larger than the cell is cropped to its top left part, not shrunk. One of 60 x 20
    // is drawn at y = (60 - 20) / 2 = 20.
    const QSize size = thumbnail.size().boundedTo(cell.size());
    painter.drawImage(QPoint((ThumbnailSize - size.width()) / 2, (ThumbnailSize - size.height()) / 2), thumbnail,
                      QRect(QPoint(0, 0), size));
    return cell;
}

// The mutex guards the queue and the done flag, which both threads use. The cancelled flag is
// atomic so that the worker can test it between files without locking.
struct ThumbnailLoader::State {
    std::mutex mutex;
    std::deque<std::pair<QString, QImage>> ready;
    bool done = false;
    std::atomic<bool> cancelled{false};
};

ThumbnailLoader::ThumbnailLoader(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    // Small batches at the screen's pace: each tick shows what the worker has decoded since the last.
    m_timer->setInterval(15);
    connect(m_timer, &QTimer::timeout, this, &ThumbnailLoader::deliver);
}

ThumbnailLoader::~ThumbnailLoader()
{
    Cancel();
}

// Does not wait for the worker, which finishes its current file and then stops. Finished is not
// emitted for a cancelled listing, so callers must undo for themselves whatever they tied to it.
void ThumbnailLoader::Cancel()
{
    if (m_state)
        m_state->cancelled = true;
    m_state.reset();
    m_timer->stop();
}

void ThumbnailLoader::Start(const QStringList& paths)
{
    Cancel();
    auto state = std::make_shared<State>();
    m_state = state;
    // The worker shares only the state: a loader that goes away leaves it nothing to reach.
    QThreadPool::globalInstance()->start([state, paths] {
        for (const QString& path : paths) {
            if (state->cancelled)
                break;
            // Decoding stays outside the lock, so deliver never waits for a file to be read.
            QImage thumbnail = DecodeThumbnail(path);
            const std::lock_guard lock(state->mutex);
            state->ready.emplace_back(path, std::move(thumbnail));
        }
        const std::lock_guard lock(state->mutex);
        state->done = true;
    });
    m_timer->start();
}

void ThumbnailLoader::deliver()
{
    const std::shared_ptr<State> state = m_state;
    if (!state)
        return;
    std::deque<std::pair<QString, QImage>> batch;
    bool done = false;
    {
        const std::lock_guard lock(state->mutex);
        batch.swap(state->ready);
        // Read under the same lock as the swap: once it is true, this batch holds the last
        // thumbnails, so Finished cannot overtake one.
        done = state->done;
    }
    for (const auto& [path, thumbnail] : batch) {
        Q_EMIT ThumbnailReady(path, thumbnail);
        if (m_state != state) // a handler started another listing
            return;
    }
    if (done) {
        // The state and timer are cleared before the signal, so a handler sees Running as false
        // and may call Start without its new timer being stopped here.
        m_state.reset();
        m_timer->stop();
        Q_EMIT Finished();
    }
}

} // namespace ApplicationSettings::ClipArtLibrary
