/*
 * Runs command-line PDF tools as child processes and turns what they write into Qt values, and
 * also prints sheets to a PDF for them to read. The readers go through RunTool and don't look at
 * its exit code, so a tool that fails without output shows up as an empty string or list, a zero
 * count or a null image.
 */
#include "PdfTools.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace printingtest {

ToolResult RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Keeps error output out of the text that the readers parse.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // Both early exits return the default result; on a timeout the QProcess destructor kills the
    // child that is still running.
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000))
        return {};
    ToolResult result;
    // A crashed program also gives -1, but what it wrote before the crash is still returned.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

namespace {

QString infoField(const QString& pdf, const QString& field)
{
    const ToolResult info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.output.split(QLatin1Char('\n'))) {
        // The colon is part of the match, so a field can't match a longer name that begins with
        // it; "Pages:   3" gives "3".
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

} // namespace

int PdfPageCount(const QString& pdf)
{
    return infoField(pdf, QStringLiteral("Pages")).toInt();
}

QString PdfPageSize(const QString& pdf)
{
    QString size = infoField(pdf, QStringLiteral("Page size"));
    // "612 x 792 pts (letter)" is cut to "612 x 792"; without " pts" the index is -1 and left()
    // keeps the whole string.
    return size.left(size.indexOf(QStringLiteral(" pts"))).trimmed();
}

QList<PdfWord> PdfWords(const QString& pdf)
{
    const ToolResult html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<PdfWord> words;
    QXmlStreamReader xml(html.output);
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // Pages are numbered by counting their start tags, so a page without words still
            // advances the number.
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const double x0 = a.value(QLatin1String("xMin")).toDouble();
            const double y0 = a.value(QLatin1String("yMin")).toDouble();
            const double x1 = a.value(QLatin1String("xMax")).toDouble();
            const double y1 = a.value(QLatin1String("yMax")).toDouble();
            // readElementText moves the reader to the closing tag, so the attributes are taken
            // before it.
            words.append({page, QRectF(QPointF(x0, y0), QPointF(x1, y1)), xml.readElementText()});
        }
    }
    return words;
}

QImage PdfPageImage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    // With -singlefile the picture is named prefix.png, without a page number. It is loaded before
    // the temporary folder is removed on return.
    return QImage(prefix + QStringLiteral(".png"));
}

QList<std::pair<QString, bool>> PdfFonts(const QString& pdf)
{
    const ToolResult listing = RunTool(QStringLiteral("pdffonts"), {pdf});
    QList<std::pair<QString, bool>> fonts;
    const QStringList lines = listing.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two heading lines; then name ... emb sub uni object ID.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (cells.size() < 6)
            continue;
        // Counted from the right, because the type column may contain spaces: "Arial CID TrueType
        // Identity-H yes yes yes 12 0" has 9 cells, and cell 4 is emb.
        fonts.append({cells.first(), cells.at(cells.size() - 5) == QLatin1String("yes")});
    }
    return fonts;
}

Rad::Iviru::XCanvas::PrintTaskCompletion
PrintToPdf(const QList<std::shared_ptr<Rad::Iviru::XCanvas::SheetCanvas>>& pages,
           const Rad::Iviru::XCanvas::PrintTaskOptions& options, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    // Format and file are set before painting starts, since QPrinter refuses to change them during
    // a job.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    options.ApplyTo(printer);
    Rad::Iviru::XCanvas::LabelPrintTask task;
    return task.PrintOn(printer, pages);
}

} // namespace printingtest
