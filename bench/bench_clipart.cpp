// Listing a clip-art category in the clip-art panel until every thumbnail is shown: the largest category of
// both libraries, decoded off the interface thread and handed over in batches. Goal: under 200 ms.
#include "BenchApplication.h"

#include "panels/object/ClipArtLibrary.h"
#include "platform/ApplicationData.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

namespace Library = ApplicationSettings::ClipArtLibrary;

QStringList LargestCategory()
{
    QStringList largest;
    for (const bool scrapbook : {false, true}) {
        const QString root = Library::Root(platform::ApplicationData::Current().AssetsFolder(), scrapbook);
        for (const Library::Category& category : Library::Categories(scrapbook)) {
            const QStringList files = Library::ListFiles(QDir(root).filePath(category.folder));
            if (files.size() > largest.size())
                largest = files;
        }
    }
    return largest;
}

void BM_ListLargestClipArtCategory(benchmark::State& state)
{
    benchsupport::ensureApplication();
    const QStringList files = LargestCategory();
    Library::ThumbnailLoader loader;
    int shown = 0;
    QObject::connect(&loader, &Library::ThumbnailLoader::ThumbnailReady,
                     [&](const QString&, const QImage& image) { shown += image.isNull() ? 0 : 1; });
    for (auto _ : state) {
        shown = 0;
        QEventLoop loop;
        const auto done = QObject::connect(&loader, &Library::ThumbnailLoader::Finished, &loop, &QEventLoop::quit);
        // The listing as the panel starts it: files of the folder, then the thumbnails.
        loader.Start(Library::ListFiles(QFileInfo(files.value(0)).path()));
        loop.exec();
        QObject::disconnect(done);
    }
    state.counters["thumbnails"] = shown;
}
BENCHMARK(BM_ListLargestClipArtCategory)->Unit(benchmark::kMillisecond);

} // namespace
