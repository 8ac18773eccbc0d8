// Writes the packaged standards document: a Markdown text laid out on A4 pages with QPdfWriter.
// Usage: make_standards_pdf IN.md OUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

// Returns 0 on success, 1 when reading or writing fails and 2 for a wrong number of arguments.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_standards_pdf IN.md OUT.pdf\n");
        return 2;
    }
    // Must come before the application object, which picks its platform plugin when it is built.
    // The offscreen plugin lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Not used by name, but laying out text needs the font system that this object sets up.
    QGuiApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_standards_pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } td, th { padding: 3px; }"));
    document.setMarkdown(QString::fromUtf8(in.readAll()));
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Barcode standards in Tagwright"));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Barcode standards in Tagwright"));
    pdf.setCreator(QStringLiteral("Tagwright"));
    pdf.setResolution(300);
    // Margins of 20 mm leave 170 x 257 mm of the 210 x 297 mm page.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                  QPageLayout::Millimeter));
    document.print(&pdf);
    // Printing returns no status, so the size of the file is checked instead; a missing file also
    // counts as 0 bytes.
    if (QFile(QString::fromLocal8Bit(argv[2])).size() <= 0) {
        std::fprintf(stderr, "make_standards_pdf: nothing written to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
