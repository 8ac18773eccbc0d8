#pragma once
// Reading printed PDF files back with poppler-utils and qpdf, and sheets printed to PDF through QPrinter.

#include "printing/PrintTask.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace printingtest {

struct ToolResult {
    int exitCode = -1;
    QString output;
};

// Runs a program to its end (at most two minutes); exit code -1 when it could not start or timed out.
ToolResult RunTool(const QString& program, const QStringList& arguments);

struct PdfWord {
    int page = 0; // from 1
    QRectF box; // points, from the page's top-left corner
    QString text;
};

int PdfPageCount(const QString& pdf);
// "612 x 792" (points, as pdfinfo gives them, without the paper name).
QString PdfPageSize(const QString& pdf);
QList<PdfWord> PdfWords(const QString& pdf);
// Page `page` (from 1) rasterised at `dpi`.
QImage PdfPageImage(const QString& pdf, int page, int dpi);
// Font name and whether it is embedded, one entry per pdffonts row.
QList<std::pair<QString, bool>> PdfFonts(const QString& pdf);

// Prints the sheets to a PDF file with QPrinter, the task options applied; the outcome.
Rad::Iviru::XCanvas::PrintTaskCompletion
PrintToPdf(const QList<std::shared_ptr<Rad::Iviru::XCanvas::SheetCanvas>>& pages,
           const Rad::Iviru::XCanvas::PrintTaskOptions& options, const QString& pdf);

} // namespace printingtest
