// Printing label sheets to PDF: 1,000 labels on a Letter sheet of 30 (a counter text, a counter Code 128, a QR
// code and a fixed text), and the largest job the boxes allow (50 sheets of the densest built-in template,
// 270 labels each). Time per label and the peak memory of each job; every barcode of the first and last
// page is read back with zbarimg. Memory: the peak resident size and its growth over the whole job (the
// preview's sheets and the print), and the growth over the print alone. Beside it the same 1,000
// labels merged from a CSV file by the peer label program's batch printer (glabels-3-batch), and the ratio of the two
// times.

#include "BenchMemory.h"
#include "BenchNumberBoxes.h"
#include "app/state/BarcodeFontRegistration.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XBarcode.h"
#include "canvas/XText.h"
#include "printing/LabelSheets.h"
#include "printing/PrintTask.h"
#include "printing/SheetGeometry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

using namespace Rad::Iviru::XCanvas;
using Rad::Iviru::Util::XSingleton;

namespace {

// Created on first use and shared by all jobs; the folder and what is left in it are removed when
// the program exits.
QTemporaryDir& workFolder()
{
    static QTemporaryDir folder;
    return folder;
}

using benchsupport::PeakMemoryMiB;
using benchsupport::ResetPeakMemory;
using benchsupport::ResidentMiB;

using Boxes = benchsupport::NumberBoxValues;

// Lengths are in inches. The constants below fill the fields by position, so the order of the
// fields matters.
struct Template {
    double pageW, pageH, top, left;
    int rows, cols;
    double labelW, labelH, hgap, vgap;
    QString name;
};

// Across: 0.1875 + 3 x 2.625 + 2 x 0.125 = 8.3125, which leaves the same 0.1875 margin on the
// right of the 8.5 inch page.
const Template avery5160{8.5, 11, 0.5, 0.1875, 10, 3, 2.625, 1, 0.125, 0, QStringLiteral("5160 Laser Address")};
// An A4 sheet of 27 x 10 = 270 labels. Across: 0.184 + 10 x 0.7 + 9 x 0.1 = 8.084, which leaves
// 0.184 on the right.
const Template densest{8.268, 11.693, 0.529, 0.184, 27, 10, 0.7, 0.394, 0.1, 0, QStringLiteral("4730 Ink Jet & Laser")};

// Replaces the page and label in the shared state. symbolsOn() later cuts the printed page by
// these same values, so a PDF must be checked while its own template is still set.
void useTemplate(const Template& t)
{
    XSingleton& state = XSingleton::Instance();
    state.PageVO = std::make_shared<Rad::Iviru::Value::PageVO>(QStringLiteral("IN"));
    state.PageVO->Width = t.pageW;
    state.PageVO->Height = t.pageH;
    state.PageVO->TopMargin = t.top;
    state.PageVO->LeftMargin = t.left;
    state.PageVO->Rows = t.rows;
    state.PageVO->Columns = t.cols;
    state.PageVO->ProductName = t.name;
    state.LabelVO = std::make_shared<Rad::Iviru::Value::LabelVO>(QStringLiteral("IN"));
    state.LabelVO->Width = t.labelW;
    state.LabelVO->Height = t.labelH;
    state.LabelVO->HorizontalSpace = t.hgap;
    state.LabelVO->VerticalSpace = t.vgap;
    state.LabelVO->Layout = QStringLiteral("Portrait");
    state.CounterInit();
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
}

std::shared_ptr<XText> text(const QString& textType, const QString& value, double x, double y, double w, double h,
                            double size)
{
    auto t = std::make_shared<XText>();
    t->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(textType);
    t->TextValue = value;
    t->FontName = QStringLiteral("DejaVu Sans");
    t->FontSize = size;
    t->Align = QStringLiteral("Left");
    t->x = x;
    t->y = y;
    t->width = w;
    t->height = h;
    return t;
}

std::shared_ptr<XBarcode> barcode(const QString& name, const QString& textType, double x, double y, double w, double h,
                                  double fontSize)
{
    auto b = std::make_shared<XBarcode>();
    b->fillColor = QColor(Qt::white);
    b->BarcodeFontSize = fontSize;
    // For a 70 wide box a module is 2.8, so 21 modules take 58.8 and two modules of margin remain
    // on each side.
    b->PointSize = w / 25; // QR modules: 21 of them and a margin fill the box
    b->x = x;
    b->y = y;
    b->width = w;
    b->height = h;
    b->ReplaceBarcodeName(name);
    // Only the keyboard type takes a literal text; another type, such as the counter, is passed on
    // as a type. The literal must stay equal to the one that firstAndLastPagesDecode() looks for.
    if (textType == QLatin1String("Enter from Keyboard"))
        b->ReplaceText(QStringLiteral("Fixed QR data"));
    else
        b->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(textType));
    // The default Code 39 it started as grew the box; the box asked for holds this symbol.
    b->width = w;
    // Width and height are set again only after the name and text have been replaced, and before
    // GetNewElement().
    b->height = h;
    b->GetNewElement();
    return b;
}

// The four objects, scaled to the label (designed for a 252 x 96 label).
std::shared_ptr<XShapeCollection> design(double scale)
{
    // Coordinates are in 1/96 inch: a 2.625 x 1 inch label is 252 x 96. At scale 1 the texts span
    // 6 to 96 across, the Code 128 96 to 176 and the QR code 178 to 248, so nothing overlaps.
    auto shapes = std::make_shared<XShapeCollection>();
    const QString counter = QStringLiteral("Counter : C01");
    shapes->append(text(counter, {}, 6 * scale, 8 * scale, 90 * scale, 22 * scale, 14 * scale));
    shapes->append(text(QStringLiteral("Enter from Keyboard"), QStringLiteral("Fixed text"), 6 * scale, 60 * scale,
                        90 * scale, 22 * scale, 11 * scale));
    // Uses the same counter type as the first text.
    shapes->append(
        barcode(QStringLiteral("Code 128 Auto"), counter, 96 * scale, 6 * scale, 80 * scale, 84 * scale, 12 * scale));
    shapes->append(barcode(QStringLiteral("QR Code"), QStringLiteral("Enter from Keyboard"), 178 * scale, 13 * scale,
                           70 * scale, 70 * scale, 0));
    XCanvasSingleton::Instance().QRCounter = 0;
    for (const auto& shape : *shapes)
        shape->GenerateCache();
    return shapes;
}

// True only when the print task reports the job as submitted. The callback holds a reference to
// the sheets, so they must outlive PrintOn().
bool printPdf(LabelSheets& sheets, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintTaskOptions::For(XSingleton::Instance()).ApplyTo(printer);
    LabelPrintTask task;
    // As the preview page prints: each sheet built, painted and released in turn.
    const PrintSheets toPrint{sheets.counts.numPages,
                              [&sheets](const PrintSheets::Paint& paint) { return sheets.EachPrintSheet(paint); }};
    return task.PrintOn(printer, toPrint) == PrintTaskCompletion::Submitted;
}

// Blocks until the program ends, for at most ten minutes, and returns its standard output. The
// exit code becomes -1 after a crash. Callers that don't ask for it judge by the output alone.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(600000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives 0 when pdfinfo prints no page count, which then fails the comparison with the expected
// number of pages.
int pageCount(const QString& pdf)
{
    const auto match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The symbols zbarimg reads on one page at 300 dpi, label by label (zbar misses some of many QR codes in one
// picture): "CODE-128:00001", "QR-Code:...".
QStringList symbolsOn(const QString& pdf, int page)
{
    const QString prefix = workFolder().filePath(QStringLiteral("page"));
    // The first and last page are the same, and -singlefile keeps the page number out of the file
    // name, so the picture is exactly the prefix plus ".png".
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
         QString::number(page), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    const QImage picture(prefix + QStringLiteral(".png"));
    QFile::remove(prefix + QStringLiteral(".png"));
    const XSingleton& state = XSingleton::Instance();
    // The crops follow the template currently in the shared state, not anything read from the PDF.
    const SheetGeometry g = SheetGeometry::From(*state.PageVO, *state.LabelVO);
    // From 1/96 inch to pixels at 300 dpi: 3.125, so a 252 x 96 label becomes about 788 x 300
    // pixels.
    const double k = 300.0 / 96.0;
    QStringList crops;
    for (int position = 0; position < g.PerPage(); ++position) {
        const QString crop = workFolder().filePath(QStringLiteral("label%1.png").arg(position));
        // If the page was not rendered, the picture is null and no crop is saved. The result then
        // holds no symbols and the caller's counts fail.
        if (picture.copy(QRectF(g.Origin(position) * k, g.LabelSize() * k).toRect()).save(crop))
            crops.append(crop);
    }
    // One process reads all the crops. The output has a line for each symbol, and the empty part
    // after the last newline is dropped.
    const QStringList found = run(QStringLiteral("zbarimg"), QStringList{QStringLiteral("-q")} + crops)
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& crop : crops)
        QFile::remove(crop);
    return found;
}

// Every label of the first and last page decodes: one Code 128 with its counter value and one QR code each.
bool firstAndLastPagesDecode(const QString& pdf, int labels, int perPage, benchmark::State& state)
{
    const int pages = pageCount(pdf);
    state.counters["pages"] = pages;
    // Rounds up: 1,000 labels at 30 a page give 1029 / 30 = 34 pages.
    if (pages != (labels + perPage - 1) / perPage)
        return false;
    // Here 1000 - 33 x 30 = 10 labels are on the last page.
    const int lastOnLast = labels - (pages - 1) * perPage;
    // For 1,000 labels this checks page 1 for the values 1 to 30 and page 34 for 991 to 1000. The
    // minimum covers a job that does not fill its first page.
    for (const auto& [page, count, firstValue] :
         {std::tuple{1, std::min(perPage, labels), 1}, std::tuple{pages, lastOnLast, (pages - 1) * perPage + 1}}) {
        const QStringList symbols = symbolsOn(pdf, page);
        // A set, so that a counter value printed twice counts once and leaves the size short.
        QSet<QString> codes;
        int qr = 0;
        for (const QString& s : symbols) {
            // 9 is the length of "CODE-128:", so only the value is kept.
            if (s.startsWith(QLatin1String("CODE-128:")))
                codes.insert(s.mid(9));
            else if (s == QLatin1String("QR-Code:Fixed QR data"))
                ++qr;
        }
        // With exactly as many distinct codes as labels, finding each expected value below also
        // proves that there are no others.
        if (qr != count || codes.size() != count) {
            return false;
        }
        for (int v = firstValue; v < firstValue + count; ++v) {
            // Counter values are padded to five digits: 991 is looked up as "00991".
            if (!codes.contains(QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'))))
                return false;
        }
    }
    return true;
}

// Mean seconds of each finished job by key. runOurs() and runPeer() write here as their last step,
// so a job that failed leaves no entry for ratio() to use.
std::map<std::string, double>& seconds()
{
    static std::map<std::string, double> s;
    return s;
}

// With fullSheets the job is set by 50 copies and the labels argument is not used; otherwise
// labels sets the size. The scale fits the 252 x 96 design to the template's label.
void runOurs(benchmark::State& state, const Template& t, double scale, bool fullSheets, int labels, bool verify,
             const std::string& key)
{
    useTemplate(t);
    LabelSheets sheets;
    Boxes boxes;
    sheets.Boxes = &boxes;
    // Named after the key, so jobs don't overwrite each other's PDF; iterations of one job do.
    const QString pdf = workFolder().filePath(QString::fromStdString(key) + QStringLiteral(".pdf"));
    double peak = 0;
    double growth = 0;
    double printGrowth = 0;
    double total = 0;
    for (auto _ : state) {
        // The design is built anew before the timer starts, so its cost is not in the result.
        sheets.ShapeList = design(scale);
        // The reset comes before the baseline, so the peak read later belongs to this iteration
        // and not to an earlier one.
        ResetPeakMemory();
        const double before = ResidentMiB();
        QElapsedTimer timer;
        timer.start();
        // From here the clock covers both building the preview and printing it.
        if (fullSheets) {
            boxes.copies = QStringLiteral("50");
            sheets.CopyTextChanged(boxes.copies);
        } else {
            boxes.labels = QString::number(labels);
            sheets.NumLabelTextChanged(boxes.labels);
        }
        // The print alone, from the built preview as the page prints it: its sheets come and go one at a time.
        const double jobPeak = PeakMemoryMiB();
        // The preview's peak is saved just above because this reset discards it. The peak of the
        // whole job is later the larger of the two readings.
        ResetPeakMemory();
        const double beforePrint = ResidentMiB();
        if (!printPdf(sheets, pdf)) {
            state.SkipWithError("printing to PDF failed");
            return;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        // The job is registered with manual time, so this value, not the loop's own duration, is
        // what gets reported.
        state.SetIterationTime(elapsed);
        total += elapsed;
        printGrowth = std::max(printGrowth, PeakMemoryMiB() - beforePrint);
        peak = std::max({peak, jobPeak, PeakMemoryMiB()});
        // With 100 MiB before the job, a preview peak of 180 and a print peak of 160, the growth
        // is 80. The largest iteration is kept.
        growth = std::max(growth, std::max(jobPeak, PeakMemoryMiB()) - before);
    }
    // Taken from the sheets, since with full sheets the number follows from the copies and the
    // template.
    const int printed = sheets.counts.numLabels;
    state.counters["labels"] = printed;
    // 6 s over 3 iterations of 1,000 labels give 2 ms per label.
    state.counters["ms_per_label"] = total / double(state.iterations()) / printed * 1000.0;
    state.counters["peak_MiB"] = peak;
    state.counters["peak_growth_MiB"] = growth;
    state.counters["print_peak_growth_MiB"] = printGrowth;
    // Checks the PDF of the last iteration, outside the measured time.
    if (verify && !firstAndLastPagesDecode(pdf, printed, t.rows * t.cols, state)) {
        state.SkipWithError("a barcode of the first or last page did not decode");
        return;
    }
    seconds()[key] = total / double(state.iterations());
}

// The same 1,000 labels as a CSV merge in the peer's document format (every object needs its affine matrix, or
// the peer draws it through a singular one, which leaves the page empty).
bool writePeerDocument(const QString& document, const QString& csv, int labels)
{
    QFile data(csv);
    if (!data.open(QIODevice::WriteOnly))
        return false;
    // The first line names the column. The merge type takes its keys from it, and both the text's
    // ${counter} and the barcode's field refer to that name.
    data.write("counter\n");
    // Five padded digits, as in our own job, so that the same check reads both PDFs.
    for (int n = 1; n <= labels; ++n)
        data.write(QStringLiteral("%1\n").arg(n, 5, 10, QLatin1Char('0')).toLatin1());
    data.close();
    QFile doc(document);
    if (!doc.open(QIODevice::WriteOnly))
        return false;
    // Positions and sizes are those of design() at scale 1, times 0.75 to turn 1/96 inch into
    // points: x 96 becomes 72pt, font size 14 becomes 10.5. The step dx is the label width plus
    // the gap, 2.625 + 0.125. %1 takes the path of the CSV file.
    doc.write(QStringLiteral(
                  R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="5160" size="US-Letter" description="Address Labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.1875in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="4.5pt" y="6pt" w="67.5pt" h="16.5pt" justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="DejaVu Sans" font_size="10.5" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1">${counter}</Span>
    </Object-text>
    <Object-text a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="4.5pt" y="45pt" w="67.5pt" h="16.5pt" justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="DejaVu Sans" font_size="8.25" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1">Fixed text</Span>
    </Object-text>
    <Object-barcode a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="72pt" y="4.5pt" w="60pt" h="63pt" backend="gnu-barcode" style="Code128" text="False" checksum="True" color="0x000000ff" field="counter"/>
    <Object-barcode a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="133.5pt" y="9.75pt" w="52.5pt" h="52.5pt" backend="libqrencode" style="IEC18004" text="False" checksum="True" color="0x000000ff" data="Fixed QR data"/>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="%1"/>
</Glabels-document>
)")
                  .arg(csv)
                  .toUtf8());
    return true;
}

// Does not call useTemplate(): the check at the end cuts the pages by the template that our 1,000
// label job left in the shared state.
void runPeer(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch")).isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed (Debian glabels)");
        return;
    }
    const QString document = workFolder().filePath(QStringLiteral("peer.glabels"));
    const QString csv = workFolder().filePath(QStringLiteral("peer.csv"));
    const QString pdf = workFolder().filePath(QStringLiteral("peer.pdf"));
    if (!writePeerDocument(document, csv, 1000)) {
        state.SkipWithError("cannot write the peer's document");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        // The time covers the whole process, from its start through reading the CSV to its exit.
        QElapsedTimer timer;
        timer.start();
        int exitCode = -1;
        run(QStringLiteral("glabels-3-batch"), {QStringLiteral("-o"), pdf, document}, &exitCode);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        total += elapsed;
        // The time of a failed run never reaches seconds(), because the job returns here.
        if (exitCode != 0) {
            state.SkipWithError("glabels-3-batch failed");
            return;
        }
    }
    state.counters["ms_per_label"] = total / double(state.iterations()) / 1000 * 1000.0;
    // A time only counts when the peer really printed the labels.
    if (!firstAndLastPagesDecode(pdf, 1000, 30, state)) {
        state.SkipWithError("the peer's PDF does not hold the 1,000 decodable labels; no ratio");
        return;
    }
    seconds()["peer"] = total / double(state.iterations());
}

// Measures nothing itself: it divides the two stored means, so 0.5 s against 2 s gives 0.25, and a
// value below 1 means ours is faster.
void ratio(benchmark::State& state)
{
    // The library expects each benchmark to run its loop, even an empty one.
    for (auto _ : state) {}
    const auto ours = seconds().find("ours1000");
    const auto peer = seconds().find("peer");
    if (ours == seconds().end() || peer == seconds().end()) {
        state.SkipWithError("both jobs must have run and decoded");
        return;
    }
    state.counters["ours_over_peer"] = ours->second / peer->second;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application is constructed, so this must come first. A
    // value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir data;
    qputenv("TAGWRIGHT_DATA_DIR", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());

    benchmark::RegisterBenchmark("avery5160_1000labels/ours",
                                 [](benchmark::State& s) { runOurs(s, avery5160, 1.0, false, 1000, true, "ours1000"); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // Registered after our job, whose template it needs for the check.
    benchmark::RegisterBenchmark("avery5160_1000labels/peer", runPeer)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // Benchmarks run in the order of registration, so both times exist by now, unless a filter
    // left one out or a job failed.
    benchmark::RegisterBenchmark("avery5160_1000labels/ratio", ratio)->Iterations(1);
    // The scale 0.26 makes the design 65.5 x 25 units, within the label's 67.2 x 37.8. Decoding is
    // not checked for this job.
    benchmark::RegisterBenchmark("densest_50sheets/ours",
                                 [](benchmark::State& s) { runOurs(s, densest, 0.26, true, 0, false, "densest"); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    // Initialize() has already removed the options it knows, so whatever remains is a mistake and
    // ends the program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
