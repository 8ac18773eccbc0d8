// Document files: saving and opening labels of 500 and 5,000 objects (time should grow linearly: ten times
// the objects within eleven times the time), and a document holding a 10 MB picture and a 1 MB workbook.
#include "app/document/DocumentFiles.h"
#include "app/document/DocumentModel.h"
#include "app/document/DocumentWriter.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "spreadsheet/ExcelSDK.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>

namespace {

using namespace Rad::Iviru;
using namespace Rad::Iviru::XCanvas;

// A document host with no page behind it. The callbacks do nothing and both fit zooms answer 1, so
// the benchmarks time the document code and no page rebuild or undo snapshot.
class BenchHost : public DocumentHost {
public:
    DesignerInternals GetInternals() const override { return {}; }
    void SetInternals(const DesignerInternals&) override {}
    void ClearAllSelection() override {}
    void ClearUndoRedo() override {}
    double ComputeFitWidthZommFactor() override { return 1; }
    double ComputeFitHeightZommFactor() override { return 1; }
    void RebuildPageAfterOpen() override {}
    void SaveStateForUndo() override {}
};

// The directory is created on the first call and shared by every benchmark and by main. As a
// function-local static it lives until the process exits, when QTemporaryDir removes it with the
// files inside.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Document state lives in process-wide singletons, so whatever one benchmark loads is still there
// for the next. Each benchmark therefore starts here, directly or through prepareLargeDocument,
// and fills in objects afterwards, because the shape list is replaced by a new one.
void resetState()
{
    Util::XSingleton& app = Util::XSingleton::Instance();
    // A fixed locale keeps the run independent of the machine's regional settings.
    app.provider = QLocale(QStringLiteral("en-US"));
    app.systemprovider = app.provider;
    app.PageVO = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    app.PageVO->Width = 8.5;
    app.PageVO->Height = 11;
    app.PageVO->Rows = 10;
    app.PageVO->Columns = 3;
    app.LabelVO = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    app.LabelVO->Width = 2.625;
    app.LabelVO->Height = 1;
    ResetWorkbookState();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    canvas.XShapeList = std::make_shared<XShapeCollection>();
    canvas.LabelBackground = std::make_shared<XBackground>();
}

// Texts, barcodes, rectangles, ellipses and lines in turn, each with its own values.
void fillObjects(int count)
{
    // Binds to the list that is current now. A resetState after this call would leave the
    // singleton with a different, empty list.
    XShapeCollection& shapes = *XCanvasSingleton::Instance().XShapeList;
    shapes.clear();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<XShape> shape;
        // The five kinds rotate evenly: 500 objects give 100 of each.
        switch (i % 5) {
        case 0: shape = std::make_shared<XText>(); break;
        case 1: shape = std::make_shared<XBarcode>(); break;
        case 2: shape = std::make_shared<XRectangle>(); break;
        case 3: shape = std::make_shared<XEllipse>(); break;
        default: shape = std::make_shared<XLine>(); break;
        }
        shape->x = i * 0.37;
        shape->y = i * 1.25;
        shape->width = 40 + i % 17;
        shape->height = 10.5 + i % 13;
        // Z-indexes run against list order: with 500 objects the first gets 10000 and the last 20.
        // They are distinct and never 0.
        shape->zIndex = (count - i) * 20;
        shape->TextValue = QStringLiteral("Object %1 with some text").arg(i);
        shapes.append(std::move(shape));
    }
}

QString path(const char* name)
{
    return folder().filePath(QString::fromLatin1(name));
}

void BM_SaveObjects(benchmark::State& state)
{
    resetState();
    fillObjects(int(state.range(0)));
    BenchHost host;
    const platform::StorageFile file(path("objects.labelxml"));
    // The two calls report in opposite ways: a true result from SaveLabelXMLFile is treated as
    // failure here, while OpenLabelXML below returns false when it fails.
    for (auto _ : state) {
        if (DocumentFiles::SaveLabelXMLFile(file, host))
            state.SkipWithError("save failed");
    }
    // Gives the library the object count as N, which the Complexity(oN) fit on the registration
    // needs to relate the times at 500 and 5000.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveObjects)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_OpenObjects(benchmark::State& state)
{
    resetState();
    fillObjects(int(state.range(0)));
    BenchHost host;
    const platform::StorageFile file(path("objects.labelxml"));
    // Written outside the timed loop, so this benchmark also works when a filter leaves
    // BM_SaveObjects out. Both use the same file name, and the content depends only on the count.
    DocumentFiles::SaveLabelXMLFile(file, host);
    const auto options = DocumentFiles::DefaultReadOptions();
    for (auto _ : state) {
        if (!DocumentFiles::OpenLabelXML(file, host, options))
            state.SkipWithError("open failed");
    }
    // Checks the list left by the last open. An exact match also shows that repeated opens replace
    // the objects: appending would give more than the count.
    if (XCanvasSingleton::Instance().XShapeList->size() != state.range(0))
        state.SkipWithError("objects lost");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenObjects)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// About 10 MB of PNG: noise does not compress.
QByteArray largePicture()
{
    // 1600 x 1600 pixels at 4 bytes each are 10,240,000 bytes before encoding.
    QImage noise(1600, 1600, QImage::Format_ARGB32);
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, and the fixed seed yields the same picture on
            // every run. All four channels, alpha included, are noise.
            seed = seed * 1664525u + 1013904223u;
            line[x] = seed;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, Qt takes quality 0 as the strongest compression, not as none. The size holds only
    // because the pixels are noise.
    noise.save(&buffer, "PNG", 0);
    return bytes;
}

// A workbook of one sheet whose inline strings make about 1 MB of zip.
QByteArray largeWorkbook()
{
    QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    quint32 seed = 11;
    // The limit is 3 MiB of uncompressed XML, tested before each row, so the last row may run
    // slightly past it.
    for (int row = 1; sheet.size() < (3 << 20); ++row) {
        sheet += "<row r=\"" + QByteArray::number(row) + "\">";
        for (int column = 0; column < 10; ++column) {
            seed = seed * 1664525u + 1013904223u;
            // Cell references run from A to J, as in A1 to J1. Adding to 'A' works for
            // single-letter columns only, so more than 26 would need another scheme.
            sheet += "<c r=\"" + QByteArray(1, char('A' + column)) + QByteArray::number(row)
                     + "\" t=\"inlineStr\"><is><t>" + QByteArray::number(seed, 36) + "</t></is></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // The sheet name must stay the same as the one prepareLargeDocument selects.
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QString zipPath = path("large.xlsx");
    int error = 0;
    zip_t* archive = zip_open(zipPath.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    const std::pair<const char*, const QByteArray*> parts[] = {{"xl/workbook.xml", &workbook},
                                                               {"xl/worksheets/sheet1.xml", &sheet}};
    for (const auto& [name, bytes] : parts) {
        // The final 0 tells libzip not to free the buffer. It does not copy the bytes either and
        // reads them in zip_close, so both arrays must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes->constData(), zip_uint64_t(bytes->size()), 0);
        zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    QFile file(zipPath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void prepareLargeDocument()
{
    // Built once and reused, since both large benchmarks call this function and may do so several
    // times while the library settles the iteration count.
    static const QByteArray picture = largePicture();
    static const QByteArray workbook = largeWorkbook();
    resetState();
    fillObjects(20);
    auto image = std::make_shared<XImage>();
    auto stream = std::make_shared<QBuffer>();
    stream->setData(picture);
    stream->open(QIODevice::ReadOnly);
    // The image is handed over twice: decoded pixels, and a readable stream of the original PNG
    // bytes.
    image->SetImage(std::make_shared<QImage>(QImage::fromData(picture)), stream);
    XCanvasSingleton::Instance().XShapeList->append(image);
    ApplicationSettings::ExcelSDK::base64str = QString::fromLatin1(workbook.toBase64());
    Util::XSingleton::Instance().ExcelFileOne->SelectedWorkSheetName = QStringLiteral("Data");
    Value::ExcelFileVO::AddWorkSheet(QStringLiteral("Data"));
}

void BM_SaveLargePictureAndWorkbook(benchmark::State& state)
{
    prepareLargeDocument();
    BenchHost host;
    const platform::StorageFile file(path("large.labelxml"));
    for (auto _ : state) {
        if (DocumentFiles::SaveLabelXMLFile(file, host))
            state.SkipWithError("save failed");
    }
    // File size after the last save, to read beside the time.
    state.counters["bytes"] = double(QFileInfo(file.Path()).size());
}
BENCHMARK(BM_SaveLargePictureAndWorkbook)->Unit(benchmark::kMillisecond);

void BM_OpenLargePictureAndWorkbook(benchmark::State& state)
{
    prepareLargeDocument();
    BenchHost host;
    const platform::StorageFile file(path("large.labelxml"));
    DocumentFiles::SaveLabelXMLFile(file, host);
    const auto options = DocumentFiles::DefaultReadOptions();
    for (auto _ : state) {
        if (!DocumentFiles::OpenLabelXML(file, host, options))
            state.SkipWithError("open failed");
    }
    const auto& shapes = *XCanvasSingleton::Instance().XShapeList;
    // 21 is the 20 filled objects plus the picture, which was appended last and so must come back
    // last. The size test comes first, so back() is never called on an empty list.
    if (shapes.size() != 21 || !std::dynamic_pointer_cast<XImage>(shapes.back())->bitmapImage
        || Value::ExcelFileVO::ValueList()[0][0].isEmpty())
        state.SkipWithError("picture or workbook lost");
}
BENCHMARK(BM_OpenLargePictureAndWorkbook)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to come
    // before it. No display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A directory set by the caller is kept; otherwise data goes to the temporary folder.
    if (qEnvironmentVariableIsEmpty("TAGWRIGHT_DATA_DIR"))
        qputenv("TAGWRIGHT_DATA_DIR", folder().path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
