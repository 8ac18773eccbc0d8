/*
 * Builds workbooks in memory: small functions write the XML parts as text, and makeZip packs named
 * parts into an archive through libzip. simpleWorkbook ties them together, numbering the sheets so
 * that ids, names and part paths agree. patchDeclaredSize works afterwards on the finished bytes,
 * to make an archive whose headers disagree with its data. Failures of the checked steps surface
 * as std::runtime_error.
 */
#include "spreadsheet/WorkbookBuilder.h"

#include <zip.h>

#include <stdexcept>

namespace SpreadsheetTesting {

namespace {

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// Overwrites four bytes in place, lowest first: 1000 (0x3E8) becomes E8 03 00 00. The array keeps
// its length, so offsets stored elsewhere in the zip stay right.
void putLittleEndian32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Starts from the highest byte and shifts it up, so 08 00 with width 2 gives 8. The cast to quint8
// keeps bytes above 0x7F from being sign-extended into the upper bits. The width may be at most 4.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// Double quotes are escaped as well as <, > and &, which sheet names need because they stand
// inside an attribute.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray makeZip(const ZipEntries& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    check(target != nullptr, "zip target");
    // zip_close gives up the archive's reference to the target. The extra one taken here keeps the
    // buffer alive so that the finished bytes can be read back; zip_source_free releases it at the
    // end.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    check(archive != nullptr, "zip open");
    for (const auto& [name, data] : entries) {
        // The buffer is not copied: libzip reads it only during zip_close, so the entries must
        // outlive that call. The final 0 leaves ownership with the QByteArray.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        check(source != nullptr, "zip source");
        // A name that is already in the archive makes this fail, so duplicate entries throw.
        check(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) >= 0, "zip add");
    }
    // The compressing and writing happen here, not when the entries are added.
    check(zip_close(archive) == 0, "zip close");

    check(zip_source_open(target) == 0, "zip reopen");
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    check(zip_source_read(target, bytes.data(), zip_uint64_t(size)) == size, "zip read");
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// sheetId counts from 1 in list order, whatever the relationship ids are. Ids go in unescaped and
// so must be plain, such as "rId1".
QByteArray workbookXml(const QList<std::pair<QString, QString>>& sheets)
{
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
    int number = 0;
    for (const auto& [id, name] : sheets)
        xml +=
            QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"%3\"/>").arg(escaped(name)).arg(++number).arg(id);
    xml += QStringLiteral("</sheets></workbook>");
    return xml.toUtf8();
}

QByteArray sharedStringsXml(const QStringList& strings)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    // Cells refer to a string by its position in this list, from 0. The preserve attribute marks
    // leading and trailing blanks as part of the text.
    for (const QString& text : strings)
        xml += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escaped(text));
    xml += QStringLiteral("</sst>");
    return xml.toUtf8();
}

// The rows are inserted as raw markup, so a test can pass any XML, and must escape cell texts
// itself. The declared dimension stays "A1" however many cells follow.
QByteArray worksheetXml(const QString& rows)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<dimension ref=\"A1\"/><sheetData>")
            + rows + QStringLiteral("</sheetData></worksheet>"))
        .toUtf8();
}

QByteArray simpleWorkbook(const QStringList& sheetRows, const QStringList& shared)
{
    QList<std::pair<QString, QString>> sheets;
    ZipEntries entries;
    for (int n = 1; n <= sheetRows.size(); ++n) {
        sheets.append({QStringLiteral("rId%1").arg(n), QStringLiteral("Sheet%1").arg(n)});
        entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n), worksheetXml(sheetRows[n - 1])});
    }
    entries.prepend({QStringLiteral("xl/workbook.xml"), workbookXml(sheets)});
    // Without shared strings the part is left out altogether rather than written empty.
    if (!shared.isEmpty())
        entries.append({QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml(shared)});
    return makeZip(entries);
}

void patchDeclaredSize(QByteArray& zip, const QString& name, quint32 uncompressedSize)
{
    const QByteArray wanted = name.toUtf8();
    bool found = false;
    // Local headers: signature, size at 22, name length at 26, name at 30.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        const auto nameLength = qsizetype(littleEndian(zip, at + 26, 2));
        // The signature bytes may also turn up inside compressed data, so a match counts only if
        // the entry's name follows at the right place.
        if (zip.mid(at + 30, nameLength) == wanted) {
            putLittleEndian32(zip, at + 22, uncompressedSize);
            found = true;
        }
    }
    // Directory records: signature, size at 24, name length at 28, name at 46.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const auto nameLength = qsizetype(littleEndian(zip, at + 28, 2));
        if (zip.mid(at + 46, nameLength) == wanted)
            putLittleEndian32(zip, at + 24, uncompressedSize);
    }
    check(found, "no such entry to patch");
}

} // namespace SpreadsheetTesting
