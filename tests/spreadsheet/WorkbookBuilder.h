#pragma once
// Hand-made zip archives and workbook parts for the reader's rule tests. Real workbooks written by
// spreadsheet programs are the fixtures under tests/data/spreadsheet; these cover what no program writes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace SpreadsheetTesting {

using ZipEntries = QList<std::pair<QString, QByteArray>>;

// A deflated zip archive of the entries, in order.
QByteArray makeZip(const ZipEntries& entries);

// The base64 text the reader opens, as documents store it.
inline QString base64Of(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// "xl/workbook.xml" listing (relationship id, name) sheets.
QByteArray workbookXml(const QList<std::pair<QString, QString>>& sheets);
// "xl/sharedStrings.xml" of plain string items.
QByteArray sharedStringsXml(const QStringList& strings);
// A worksheet part whose sheetData holds the given row elements.
QByteArray worksheetXml(const QString& rows);

// A workbook of sheets "rId1".."rIdN" named "Sheet1".."SheetN", sheet n in "xl/worksheets/sheet<n>.xml",
// with the shared strings; no relationships part, so parts follow from the ids.
QByteArray simpleWorkbook(const QStringList& sheetRows, const QStringList& shared = {});

// Sets the sizes that the zip's headers declare for the named entry, leaving its data alone.
void patchDeclaredSize(QByteArray& zip, const QString& name, quint32 uncompressedSize);

} // namespace SpreadsheetTesting
