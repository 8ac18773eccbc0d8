// Exporting 10 and 50 labels of 4 × 6 inches as 300-dpi PNG pictures (1200 × 1800 pixels each): a counter text,
// a counter Code 128 and a fixed text per label. Time per label and the peak memory of the export, which stays
// the same whatever the number of labels; the first and last picture are read back with zbarimg, and a
// run whose barcodes do not read records no time.

#include "BenchMemory.h"
#include "BenchNumberBoxes.h"
#include "app/state/BarcodeFontRegistration.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XBarcode.h"
#include "canvas/XText.h"
#include "printing/LabelImageExport.h"
#include "printing/LabelSheets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Rad::Iviru::XCanvas;
using Rad::Iviru::Util::XSingleton;

namespace {

using Boxes = benchsupport::NumberBoxValues;

std::shared_ptr<XShapeCollection> design()
{
    auto shapes = std::make_shared<XShapeCollection>();
    auto counter = std::make_shared<XText>();
    counter->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01"));
    counter->FontName = QStringLiteral("DejaVu Sans");
    counter->FontSize = 36;
    counter->x = 24;
    counter->y = 24;
    counter->width = 300;
    counter->height = 60;
    shapes->append(counter);
    auto barcode = std::make_shared<XBarcode>();
    barcode->fillColor = QColor(Qt::white);
    barcode->BarcodeFontSize = 28;
    barcode->x = 24;
    barcode->y = 120;
    barcode->width = 336;
    barcode->height = 160;
    barcode->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
    barcode->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01")));
    shapes->append(barcode);
    auto fixed = std::make_shared<XText>();
    fixed->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Enter from Keyboard"));
    fixed->TextValue = QStringLiteral("Shipping label");
    fixed->FontName = QStringLiteral("DejaVu Sans");
    fixed->FontSize = 24;
    fixed->x = 24;
    fixed->y = 320;
    fixed->width = 336;
    fixed->height = 48;
    shapes->append(fixed);
    return shapes;
}

bool reads(const QString& file, int value)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    zbar.waitForFinished(60000);
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed()
           == QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0'));
}

void exportLabels(benchmark::State& s)
{
    const int labels = int(s.range(0));
    XSingleton& state = XSingleton::Instance();
    state.FieldInit();
    state.CounterInit();
    auto page = std::make_shared<Rad::Iviru::Value::PageVO>(QStringLiteral("IN"));
    page->Width = 4;
    page->Height = 6;
    page->Rows = 1;
    page->Columns = 1;
    state.PageVO = page;
    auto label = std::make_shared<Rad::Iviru::Value::LabelVO>(QStringLiteral("IN"));
    label->Width = 4;
    label->Height = 6;
    label->Layout = QStringLiteral("Portrait");
    state.LabelVO = label;
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();

    Boxes boxes;
    LabelSheets sheets;
    sheets.ShapeList = design();
    sheets.Boxes = &boxes;
    sheets.CopyTextChanged(QString::number(labels));
    double growth = 0;
    double peak = 0;
    for (auto _ : s) {
        QTemporaryDir folder;
        LabelImageExport exporter(sheets, state);
        benchsupport::ResetPeakMemory();
        const double before = benchsupport::ResidentMiB();
        QElapsedTimer timer;
        timer.start();
        const bool written = exporter.Run(folder.path());
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        growth = std::max(growth, benchsupport::PeakMemoryMiB() - before);
        peak = std::max(peak, benchsupport::PeakMemoryMiB());
        if (!written || exporter.storageItems.size() != labels || !reads(exporter.storageItems.front(), 1)
            || !reads(exporter.storageItems.back(), labels)) {
            s.SkipWithError("the exported labels do not read back");
            return;
        }
        s.SetIterationTime(seconds);
        s.counters["ms_per_label"] = seconds * 1000 / labels;
    }
    // The growth over what the process held before; the peak is the same for 10 and 50 labels when memory
    // is flat in the number of labels (a run after another reuses its memory, so its growth is small).
    s.counters["peak_growth_MiB"] = growth;
    s.counters["peak_MiB"] = peak;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("TAGWRIGHT_DATA_DIR", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    benchmark::RegisterBenchmark("export_labels_4x6in_300dpi", exportLabels)
        ->Arg(10)
        ->Arg(50)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
