// The crop page on a 12-megapixel photo: fitting it into the picture area (a decode at the shown size, never
// a full decode) and one preview redraw after a gesture, with the peak memory each needs.
#include "BenchApplication.h"
#include "camera/CropPage.h"
#include "platform/Frame.h"
#include "platform/Pickers.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <fstream>

namespace {

using Rad::Iviru::XCanvas::CropPage;

// Reads the process's peak resident memory, which both benchmarks take before and after their
// loops to report the growth. Each loop drives a crop page in a shown frame, with the photo handed
// over through a picker that answers by itself. The kernel gives kB, so 524288 becomes 512 MiB; an
// unreadable file or a missing field gives 0.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto match =
        QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

class OnePicture : public platform::PickerPresenter {
public:
    explicit OnePicture(QString path) : m_path(std::move(path)) {}
    platform::StorageFile PickOpen(const platform::FileOpenPicker&) override { return platform::StorageFile(m_path); }
    platform::StorageFile PickSave(const platform::FileSavePicker&) override { return {}; }
    QString PickFolder(const platform::FolderPicker&) override { return {}; }

private:
    QString m_path;
};

const QString& bigPhoto()
{
    // Declared before path, so the folder exists when the photo is written into it. Both are
    // static: the photo is made once and serves both benchmarks.
    static QTemporaryDir folder;
    static const QString path = [] {
        QImage photo(8000, 6000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        const QString file = folder.filePath(QStringLiteral("photo.jpg"));
        photo.save(file, "JPEG", 85);
        return file;
    }();
    return path;
}

// A base class is constructed before the members of the derived one, so the application exists by
// the time Page constructs its frame, which a plain call in Page's constructor body would be too
// late for.
struct ApplicationFirst {
    ApplicationFirst() { benchsupport::ensureApplication(); }
};

struct Page : ApplicationFirst {
    Page()
    {
        frame.resize(1280, 800);
        frame.show();
        frame.Navigate(platform::PageType::Of<CropPage>(QString::fromLatin1(CropPage::TypeName)));
        page = dynamic_cast<CropPage*>(frame.Content());
        QCoreApplication::processEvents();
    }
    platform::Frame frame;
    CropPage* page = nullptr;
};

void BM_CropPageFit(benchmark::State& state)
{
    const QString photo = bigPhoto();
    Page shown;
    OnePicture picker(photo);
    platform::PickerPresenter::Set(&picker);
    // Resets the peak to the current resident size. Otherwise the mark left by drawing the photo,
    // 8000 x 6000 x 4 bytes or about 183 MiB, could hide what the loop needs.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = peakMiB();
    for (auto _ : state)
        shown.page->openImageButton_Click();
    state.counters["peak_growth_MiB"] = peakMiB() - before;
    // The picker is a local object, so it is withdrawn before it goes out of scope.
    platform::PickerPresenter::Set(nullptr);
}
BENCHMARK(BM_CropPageFit)->Unit(benchmark::kMillisecond);

void BM_CropPagePreview(benchmark::State& state)
{
    Page shown;
    OnePicture picker(bigPhoto());
    platform::PickerPresenter::Set(&picker);
    shown.page->openImageButton_Click();
    platform::PickerPresenter::Set(nullptr);
    const QRectF whole = shown.page->Region().SelectedRect();
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = peakMiB();
    int step = 0;
    for (auto _ : state) {
        // A quarter of the picture, a little further on each time, as after a drag.
        const double left = (step++ % 10) * whole.width() / 40;
        // With a width of 800, left runs 0, 20 up to 180 and then starts over; the right edge
        // reaches at most 580, inside the picture.
        shown.page->Region().ResetCorner(left, 0, left + whole.width() / 2, whole.height() / 2);
        shown.page->UpdatePreviewImage();
        // Waits for the pool first and delivers events second, so that results queued by pool work
        // are handled within the same iteration.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    state.counters["peak_growth_MiB"] = peakMiB() - before;
}
BENCHMARK(BM_CropPagePreview)->Unit(benchmark::kMillisecond);

} // namespace
