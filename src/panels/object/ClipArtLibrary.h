#pragma once
// The packaged clip-art library as the clip-art panel browses it: the category tables of the two libraries,
// the files of one category, thumbnails fitted inside 60 x 60, and a loader that decodes a category's
// thumbnails off the interface thread and hands them over one by one, in listing order.

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace ApplicationSettings::ClipArtLibrary {

struct Category {
    QString name; // shown in the list
    QString folder; // inside the library root
};

// Label and poster kinds: eleven categories in "clipart"; scrapbooks: eight in "sbClipArt".
const QList<Category>& Categories(bool scrapbook);
// "Objects" (5) or "Embellishments" (2).
int DefaultIndex(bool scrapbook);
// The folder of the category at `index`; any other index gives the default category's folder.
QString FolderFor(int index, bool scrapbook);
// The library root inside the assets folder.
QString Root(const QString& assetsFolder, bool scrapbook);

// The picture files of a category folder, by name. Only regular files (no links) with a picture extension.
QStringList ListFiles(const QString& categoryFolder);

constexpr int ThumbnailSize = 60;
// The largest size of the shape of `source` that fits inside box x box (each side at least 1); invalid for an
// empty source.
QSize FitInside(const QSize& source, int box);
// The file decoded at its own shape, fitted inside ThumbnailSize x ThumbnailSize, within the picture
// allocation limit; null when it does not decode.
QImage DecodeThumbnail(const QString& path);
// The picture a cell shows: ThumbnailSize x ThumbnailSize, transparent, the thumbnail centred on it, so that
// every cell of the grid has the same box whatever the shape of its picture.
QImage ThumbnailCell(const QImage& thumbnail);

// Decodes the thumbnails of one listing on a worker thread and delivers them on the thread that owns the
// loader. A new Start or the loader's end drops what an earlier listing has not delivered yet.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailLoader(QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    void Start(const QStringList& paths);
    void Cancel();
    bool Running() const { return m_state != nullptr; }

Q_SIGNALS:
    // A file that does not decode arrives with a null thumbnail.
    void ThumbnailReady(const QString& path, const QImage& thumbnail);
    void Finished();

private:
    struct State;
    void deliver();

    std::shared_ptr<State> m_state;
    QTimer* m_timer;
};

} // namespace ApplicationSettings::ClipArtLibrary
