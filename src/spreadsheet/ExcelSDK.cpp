/*
 * Opens an .xlsx package from memory and reads its sheet names, shared strings and the first rows
 * of a chosen worksheet for lookup by data row and column. DoExcelReading opens the archive and
 * loads names and strings. DoWorksheetReading then passes over one worksheet part through
 * worksheetScan and takes size, headers and cells from that single result in m_stream. The strings
 * must be loaded first, since the scan checks indices against them. An archive that cannot be
 * opened shows in unableToOpenFile; trouble in the workbook, string or worksheet parts raises
 * WorkbookReadError.
 */
#include "spreadsheet/ExcelSDK.h"

#include "app/state/XSingleton.h"
#include "platform/RegularFile.h"
#include "spreadsheet/XmlPartReader.h"

#include <QFile>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace ApplicationSettings {

// The one pass over a worksheet part: its size, its first row's header cells, and the cells that can be
// looked up, with the failures found on the way and where in the part they were.
struct WorksheetScan {
    // A problem is noted with the cell's place instead of thrown at once, because ReadDataStrings
    // decides later whether that cell counts: one met after the table was full does not.
    struct Failure {
        quint64 ordinal = 0; // of the cell, in the order cells are read
        bool firstRow = false;
        QString message;
    };
    struct HeaderCell {
        int column = 0; // 0..25
        CellTable::Value value;
    };

    bool hasSheetData = false;
    bool hasRows = false;
    std::optional<std::pair<int, qint64>> dimension; // last column and row of the dimension element
    bool stoppedEarly = false; // the rows after the stored ones were left unread, the dimension telling their size
    // The largest end column named by the rows' spans; without a value no row had spans, and
    // lastCellColumn gives the width.
    std::optional<int> lastSpannedColumn;
    int lastCellColumn = 0;
    // Stays -1 while no cell has given a row number.
    qint64 lastRow = -1;
    qint64 firstRowNumber = 1;
    QList<HeaderCell> headerCells;
    CellTable table;
    // Tells ReadDataStrings which cell filled the table; a cell turned down as a duplicate has no
    // entry.
    std::vector<quint64> storedOrdinals; // of the cells in the table, in order
    quint64 cellsRead = 0;
    std::optional<Failure> valueFailure; // the first shared-string index outside the table
    std::optional<Failure> duplicate; // the first cell whose reference was seen before
};

namespace {

const QString workbookPartName = QStringLiteral("xl/workbook.xml");
const QString defaultSharedStringsPartName = QStringLiteral("xl/sharedStrings.xml");
const QString workbookRelationshipsPartName = QStringLiteral("xl/_rels/workbook.xml.rels");

[[noreturn]] void fail(const QString& what)
{
    throw WorkbookReadError(what.toStdString());
}

QString shown(std::string_view text)
{
    // Cut to 64 bytes, so that a damaged value cannot swell an error message.
    return textOf(text.substr(0, 64));
}

void requireWellFormed(XmlPartReader& xml, const QString& part)
{
    // Called after a reading loop, this turns a part that broke off halfway into a failure instead
    // of a short but plausible result.
    if (!xml.finish())
        fail(part + QStringLiteral(" is not well-formed XML: ") + xml.errorString());
}

void enterRoot(XmlPartReader& xml, const QString& part)
{
    if (!xml.enterRoot())
        fail(part + QStringLiteral(" has no root element: ") + xml.errorString());
}

// The text of a string item (a shared string or an inline string): its plain text, or all its runs joined;
// phonetic guides are not part of the text. False when the item has no child elements.
bool readStringItem(XmlPartReader& xml, std::string& text)
{
    bool hasChild = false;
    while (xml.nextChild()) {
        hasChild = true;
        if (xml.isElement(XmlNs::Main, "t")) {
            xml.readText(text, MaxRawTextBytes);
        } else if (xml.isElement(XmlNs::Main, "r")) {
            // Texts are appended, so the runs "Hel" and "lo" come out as "Hello".
            while (xml.nextChild()) {
                if (xml.isElement(XmlNs::Main, "t"))
                    xml.readText(text, MaxRawTextBytes);
                else
                    xml.skipElement();
            }
        } else {
            xml.skipElement();
        }
    }
    finishStringItem(text);
    return hasChild;
}

// A relationship target as a part name of the archive, or the empty text when it leaves the package.
QString partNameOfTarget(const QString& target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    // Targets are relative to the xl folder unless they begin with a slash:
    // "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", "/xl/a.xml" becomes "xl/a.xml"
    // and "../a.xml" becomes "a.xml".
    const QString path = decoded.startsWith(u'/') ? decoded.mid(1) : QStringLiteral("xl/") + decoded;
    QStringList segments;
    for (const QString& segment : path.split(u'/')) {
        if (segment.isEmpty() || segment == u".")
            continue;
        if (segment == u"..") {
            if (segments.isEmpty())
                return QString();
            segments.removeLast();
        } else {
            segments.append(segment);
        }
    }
    return segments.join(u'/');
}

bool isSheetRelationship(const std::optional<QString>& type)
{
    // A relationship without a type is let through, so that its sheet can still be found.
    if (!type)
        return true;
    // Only the ending is compared, because strict and transitional workbooks put different
    // addresses in front of it.
    for (const char* kind : {"/worksheet", "/chartsheet", "/dialogsheet", "/xlMacrosheet", "/xlIntlMacrosheet"}) {
        if (type->endsWith(QLatin1String(kind)))
            return true;
    }
    return false;
}

bool shortRowScan()
{
    // The choice hangs on the application's current workbook file, not on a member of ExcelSDK;
    // worksheetScan picks its row limit by it.
    const auto& file = Rad::Iviru::Util::XSingleton::Instance().ExcelFileOne;
    return file && file->FileName.startsWith(QStringLiteral("_O_P_"));
}

std::optional<QByteArray> readWholeFile(const platform::StorageFile& file)
{
    if (file.isNull())
        return std::nullopt;
    std::optional<QByteArray> bytes = platform::ReadRegularFile(file.Path(), ExcelSDK::MaxWorkbookFileBytes);
    // An empty file counts as unreadable too, so callers have a single failure to handle.
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<QString> attributeText(XmlPartReader& xml, XmlNs ns, std::string_view name)
{
    if (const auto value = xml.attribute(ns, name))
        return textOf(*value);
    return std::nullopt;
}

// What a file that opens as no workbook is, when it is a kind people mistake for one.
QString describeUnreadable(const QByteArray& bytes)
{
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // Password-protected workbooks are compound files too, with an "EncryptionInfo" stream.
        static const QByteArray encryption = QByteArray::fromRawData("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
        // The name is looked for as two-byte characters, 14 letters in 28 bytes. The length is
        // given explicitly because a plain C string would end at the first null.
        if (bytes.contains(encryption))
            return QStringLiteral("This workbook is protected by a password. Open it in a spreadsheet program and "
                                  "save it without a password as an .xlsx workbook.");
        return QStringLiteral("This file is a legacy Excel workbook (.xls). Open it in a spreadsheet program and "
                              "save it as an .xlsx workbook.");
    }
    return QString();
}

QString describeOtherPackage(const ZipArchive& archive)
{
    if (const auto index = archive.locate(QStringLiteral("mimetype"))) {
        // A read that gives nothing leaves the type empty, and the check for the binary workbook
        // below still runs.
        const QByteArray type = archive.read(*index, 256).value_or(QByteArray());
        if (type.startsWith("application/vnd.oasis.opendocument.spreadsheet"))
            return QStringLiteral("This file is an OpenDocument spreadsheet (.ods). Open it in a spreadsheet program "
                                  "and save it as an .xlsx workbook.");
        // Must follow the spreadsheet test, since a spreadsheet's type begins with the same words
        // and would get the wrong message here.
        if (type.startsWith("application/vnd.oasis.opendocument"))
            return QStringLiteral("This file is an OpenDocument file, not a workbook. Save the data as an .xlsx "
                                  "workbook.");
    }
    // An archive that also has the XML workbook part is read as an ordinary workbook.
    if (archive.locate(QStringLiteral("xl/workbook.bin")) && !archive.locate(workbookPartName))
        return QStringLiteral("This file is a binary Excel workbook (.xlsb). Open it in a spreadsheet program and "
                              "save it as an .xlsx workbook.");
    return QString();
}

// Column (from 1) and row of a reference "AB12". The column is 0 when the reference names no column of a
// worksheet; the row follows GetRowNumber.
struct Reference {
    int column = 0;
    qint64 row = -1;
};

Reference parseReference(std::string_view text)
{
    Reference reference;
    size_t at = 0;
    int column = 0;
    // Takes up to four letters so that one too many can be noticed: "AB12" gives 1 * 26 + 2 = 28,
    // while "ABCD1" ends with at = 4 and names no column.
    while (at < text.size() && at < 4) {
        const char c = text[at];
        if (c >= 'a' && c <= 'z')
            column = column * 26 + (c - 'a' + 1);
        else if (c >= 'A' && c <= 'Z')
            column = column * 26 + (c - 'A' + 1);
        else
            break;
        ++at;
    }
    const std::string_view digits = text.substr(at);
    // Seven digits are enough for the last worksheet row, 1048576, and cannot overflow.
    const bool plainDigits = !digits.empty() && digits.size() <= 7
                             && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (at > 0 && at <= 3 && column <= ExcelSDK::MaxColumns && plainDigits)
        reference.column = column;
    if (plainDigits) {
        qint64 row = 0;
        for (const char c : digits)
            row = row * 10 + (c - '0');
        reference.row = row;
    } else {
        // A reference of another form can still have a row: "A$5" gets column 0 but row 5, as
        // GetRowNumber gathers digits wherever they stand.
        reference.row = ExcelSDK::GetRowNumber(textOf(text));
    }
    return reference;
}

QString columnLetters(int column)
{
    QString letters;
    // Letters have no zero digit, hence the minus one: 28 gives B, then 27 / 26 = 1 gives A,
    // together "AB"; 26 gives Z and ends.
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

enum class CellType { Shared, Inline, Other };

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A row past the stored ones, from its content as written, in one pass over its markup: only its cells'
// places count, and the shared-string indices of its cells while they are still checked. Far cheaper than
// reading every element.
void scanRowContent(std::string_view content, std::string_view prefix, qint64 rowNumber, bool checkValues,
                    qsizetype sharedCount, WorksheetScan& scan);

// The same, reading only the row's last cell where that tells all: cells follow each other by column, all in
// the row, so the last one has the largest column; it must name its place, and no cell may need a check.
void scanRowQuickly(std::string_view content, std::string_view prefix, qint64 rowNumber, bool checkValues,
                    qsizetype sharedCount, WorksheetScan& scan)
{
    if (content.empty())
        return;
    // A shared-string cell may stand anywhere in the row, so while indices are checked one such
    // attribute sends the whole row through the full scan.
    if (checkValues && memmem(content.data(), content.size(), "t=\"s\"", 5)) {
        scanRowContent(content, prefix, rowNumber, checkValues, sharedCount, scan);
        return;
    }
    const std::string cellTag = "<" + std::string(prefix) + "c";
    // Looks from the end for the last cell tag, stepping further back past tags that only begin
    // alike; a hit at 0 has nothing before it and ends the search.
    for (size_t at = content.rfind(cellTag); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : content.rfind(cellTag, at - 1)) {
        const std::string_view tag = content.substr(at + cellTag.size());
        // The name must end here, or a longer element name beginning with c would pass for a cell.
        if (tag.empty() || (!isBlank(tag[0]) && tag[0] != '>' && tag[0] != '/'))
            continue;
        const std::string_view attributes = tag.substr(0, tag.find('>'));
        const size_t r = attributes.find("r=\"");
        // Without a reference the cell's column depends on the cells before it, which only the
        // full scan counts. The blank in front rules out an attribute whose name merely ends in r.
        // Index r is at least 1, because the tag's first character was found to be a blank, ">" or
        // "/".
        if (r == std::string_view::npos || !isBlank(attributes[r - 1])) {
            scanRowContent(content, prefix, rowNumber, checkValues, sharedCount, scan);
            return;
        }
        const size_t valueEnd = attributes.find('"', r + 3);
        const Reference reference = parseReference(attributes.substr(r + 3, valueEnd - r - 3));
        scan.lastRow = std::max(scan.lastRow, reference.row);
        scan.lastCellColumn = std::max(scan.lastCellColumn, reference.column);
        return;
    }
}

void scanRowContent(std::string_view content, std::string_view prefix, qint64 rowNumber, bool checkValues,
                    qsizetype sharedCount, WorksheetScan& scan)
{
    const char* p = content.data();
    const char* const end = p + content.size();
    const size_t prefixLength = prefix.size();
    int previousColumn = 0;
    bool sharedValuePending = false; // a shared-string cell whose v element is still to come
    while (p < end) {
        // Tags lie a few bytes apart here, closer than a library search pays off for.
        while (p < end && *p != '<')
            ++p;
        if (p == end)
            break;
        ++p;
        // Besides the prefix two more characters must be left, since name[0] and name[1] are read
        // below.
        if (size_t(end - p) < prefixLength + 2
            || (prefixLength > 0 && std::memcmp(p, prefix.data(), prefixLength) != 0))
            continue;
        const char* name = p + prefixLength;
        if (name[0] == 'v' && name[1] == '>' && sharedValuePending) {
            sharedValuePending = false;
            const char* valueEnd = static_cast<const char*>(std::memchr(name + 2, '<', size_t(end - name - 2)));
            const std::string_view value(name + 2, size_t((valueEnd ? valueEnd : end) - name - 2));
            qint64 index = -1;
            // The whole value has to be a number: "12x" stops before the end and an empty value
            // gives an error, and both are treated like an index out of range.
            const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), index);
            // Only the first failure is kept. Cells get no ordinal here, so it carries the current
            // count, which is higher than the ordinal of any cell numbered before. If the table
            // was full by then, ReadDataStrings passes over it.
            if ((error != std::errc() || last != value.data() + value.size() || index < 0 || index >= sharedCount)
                && !scan.valueFailure)
                scan.valueFailure = WorksheetScan::Failure{
                    scan.cellsRead, false,
                    QStringLiteral("Shared string index \"%1\" is outside the table").arg(shown(value))};
            continue;
        }
        if (name[0] != 'c' || (!isBlank(name[1]) && name[1] != '>' && name[1] != '/'))
            continue;

        // A cell's start tag: its r and t attributes.
        std::optional<std::string_view> r;
        bool shared = false;
        bool selfClosing = false;
        const char* q = name + 1;
        while (q < end && *q != '>') {
            if (isBlank(*q)) {
                ++q;
                continue;
            }
            if (*q == '/') {
                selfClosing = true;
                ++q;
                continue;
            }
            const char* attributeName = q;
            while (q < end && *q != '=' && *q != '>' && !isBlank(*q))
                ++q;
            const std::string_view attribute(attributeName, size_t(q - attributeName));
            if (q + 1 >= end || *q != '=' || (q[1] != '"' && q[1] != '\''))
                break;
            const char quote = q[1];
            const char* valueStart = q + 2;
            // Values are jumped over whole, so a ">" inside quotes does not end the tag.
            const char* valueEnd = static_cast<const char*>(std::memchr(valueStart, quote, size_t(end - valueStart)));
            if (!valueEnd)
                break;
            const std::string_view value(valueStart, size_t(valueEnd - valueStart));
            if (attribute == "r")
                r = value;
            else if (attribute == "t")
                shared = value == "s";
            q = valueEnd + 1;
        }
        Reference reference;
        if (r) {
            reference = parseReference(*r);
        } else {
            // The same rule as in scanRows, so that both ways of reading a row arrive at the same
            // column.
            reference.column = std::min(previousColumn + 1, ExcelSDK::MaxColumns);
            reference.row = rowNumber;
        }
        if (reference.column > 0)
            previousColumn = reference.column;
        scan.lastRow = std::max(scan.lastRow, reference.row);
        scan.lastCellColumn = std::max(scan.lastCellColumn, reference.column);
        // A self-closing cell has no v element to wait for.
        sharedValuePending = checkValues && shared && !selfClosing;
        // Goes on behind the start tag, so the cell's v element is the next thing the outer loop
        // can meet.
        p = q;
    }
}

// Reads the rows of sheetData: everything for the size, the values of what is stored or checked.
void scanRows(XmlPartReader& xml, WorksheetScan& scan, qsizetype sharedCount, int rowLimit)
{
    std::string value;
    std::string inlineText;
    qint64 previousRow = 0;
    int rowIndex = 0;
    while (xml.nextChild()) {
        scan.hasRows = true;
        // A row without a number follows the one before: after row 5 comes 6, and a first row
        // without a number is 1.
        qint64 rowNumber = previousRow + 1;
        if (const auto r = xml.attribute(XmlNs::None, "r")) {
            int number = 0;
            const auto [end, error] = std::from_chars(r->data(), r->data() + r->size(), number);
            // Turns down text after the digits, numbers too large for an int, and 0. Guessing a
            // place instead could put cells in the wrong row.
            if (error != std::errc() || end != r->data() + r->size() || number < 1)
                fail(QStringLiteral("The row number \"%1\" is not a row number").arg(shown(*r)));
            rowNumber = number;
        }
        previousRow = rowNumber;
        const bool firstRow = rowIndex == 0;
        if (firstRow)
            scan.firstRowNumber = rowNumber;
        if (const auto spans = xml.attribute(XmlNs::None, "spans")) {
            const size_t colon = spans->find(':');
            if (colon == std::string_view::npos)
                fail(QStringLiteral("A row's spans \"%1\" has no \":\"").arg(shown(*spans)));
            int last = 0;
            // Only the end of the span matters: "1:12" gives 12. A tail that is not one plain
            // number is taken as 0 rather than as an error.
            const std::string_view tail = spans->substr(colon + 1);
            const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), last);
            if (error != std::errc() || end != tail.data() + tail.size())
                last = 0;
            scan.lastSpannedColumn = std::max(scan.lastSpannedColumn.value_or(last), last);
        }
        // rowIndex counts the rows present, not their numbers, so values are read for the first
        // rowLimit + 2 rows. Later rows only add to the size.
        const bool readValues = rowIndex <= rowLimit + 1;

        // The first row takes the full reading below whatever its number, because a bad index in
        // it has to be marked firstRow for ReadHeaderStrings, and scanRowContent marks its
        // failures as not in the first row.
        if (!firstRow && rowNumber > ExcelSDK::MaxStoredRow) {
            // Every stored row has been read. A dimension element that covers all seen so far tells the rest.
            if (const auto& dimension = scan.dimension;
                dimension && dimension->second >= rowNumber && dimension->second >= scan.lastRow
                && dimension->first >= scan.lastCellColumn && dimension->first >= scan.lastSpannedColumn.value_or(0)) {
                // The dimension stands in for the unread rows: at row 502, one that ends at C5000
                // makes the last row 5000 and the last column 3.
                scan.lastRow = dimension->second;
                scan.lastCellColumn = dimension->first;
                // Left without a value when no row had spans, so that the size still comes from
                // lastCellColumn.
                if (scan.lastSpannedColumn)
                    scan.lastSpannedColumn = dimension->first;
                scan.stoppedEarly = true;
                return;
            }
            const std::string_view rowName = xml.qualifiedName();
            // The tag ends in the three letters "row", and what stands before them is the
            // namespace prefix with its colon: "x:row" gives "x:", from which the cell tag "x:c"
            // is built. It is copied before the reader moves on, as rowName is only a view.
            const std::string prefix(rowName.substr(0, rowName.size() >= 3 ? rowName.size() - 3 : 0));
            std::string_view content;
            // If the content cannot be had in one piece, the row falls through to the reading by
            // elements below.
            if (rowName.size() >= 3 && xml.skipToEndTag(content)) {
                scanRowQuickly(content, prefix, rowNumber, readValues, sharedCount, scan);
                ++rowIndex;
                continue;
            }
        }

        int previousColumn = 0;
        while (xml.nextChild()) {
            Reference reference;
            int headerColumn = -1;
            if (const auto r = xml.attribute(XmlNs::None, "r")) {
                reference = parseReference(*r);
                // Two characters at most means one letter and one digit, so A1 to Z9 can name a
                // header: "C1" gives column 2, while "AA1" and "A10" give none.
                if (firstRow && r->size() <= 2)
                    headerColumn = ExcelSDK::LocateColumnNumber(textOf(*r));
            } else {
                // Streaming writers leave references out: the cell follows the one before it.
                reference.column = std::min(previousColumn + 1, ExcelSDK::MaxColumns);
                reference.row = rowNumber;
                // The same range as a two-character reference covers: columns up to Z and row
                // numbers of one digit.
                if (firstRow && reference.column <= 26 && rowNumber <= 9)
                    headerColumn = reference.column - 1;
            }
            if (reference.column > 0)
                previousColumn = reference.column;
            scan.lastRow = std::max(scan.lastRow, reference.row);
            scan.lastCellColumn = std::max(scan.lastCellColumn, reference.column);
            // Past the row limit a cell counts only for the size, already taken above, and gets no
            // ordinal.
            if (!readValues) {
                xml.skipElement();
                continue;
            }

            CellType type = CellType::Other;
            if (const auto t = xml.attribute(XmlNs::None, "t"))
                type = *t == "s" ? CellType::Shared : *t == "inlineStr" ? CellType::Inline : CellType::Other;
            // Ordinals follow the order in the part, not the cells' places, so that
            // ReadDataStrings can tell which cells came before the table was full.
            const quint64 ordinal = scan.cellsRead++;
            const bool stored = CellTable::holds(reference.row, reference.column - 1);
            // A shared-string cell is read on even when it is neither stored nor a header, because
            // its index still has to be checked.
            if (!stored && headerColumn < 0 && type != CellType::Shared) {
                xml.skipElement();
                continue;
            }

            value.clear();
            inlineText.clear();
            bool hasValue = false;
            bool hasInline = false;
            while (xml.nextChild()) {
                // The first v and the first inline string count; repeated ones are skipped.
                if (!hasValue && xml.isElement(XmlNs::Main, "v")) {
                    hasValue = true;
                    xml.readText(value, MaxRawTextBytes);
                } else if (!hasInline && xml.isElement(XmlNs::Main, "is")) {
                    hasInline = true;
                    readStringItem(xml, inlineText);
                } else {
                    xml.skipElement();
                }
            }

            CellTable::Value cell;
            const std::string* text = nullptr;
            if (type == CellType::Shared) {
                if (hasValue) {
                    qint64 index = -1;
                    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
                    // A missing, partial or negative number and one past the table are noted once,
                    // for the first cell concerned, and reading goes on.
                    if (error != std::errc() || end != value.data() + value.size() || index < 0
                        || index >= sharedCount) {
                        if (!scan.valueFailure)
                            scan.valueFailure = WorksheetScan::Failure{
                                ordinal, firstRow,
                                QStringLiteral("Shared string index \"%1\" is outside the table").arg(shown(value))};
                        index = -1;
                    }
                    // A valid index leaves text null: the cell points at the shared string and
                    // takes no room in the text block. A bad index or a missing v leaves -1, and
                    // the cell becomes an empty text of its own.
                    cell.shared = qint32(index);
                }
                if (cell.shared < 0)
                    text = &inlineText; // empty
                // The cell may also have carried an inline string, which must not show up as the
                // text of a shared cell. The pointer set above sees the cleared text.
                inlineText.clear();
            } else if (type == CellType::Inline && hasInline) {
                text = &inlineText;
            } else {
                // An inline cell without an inline string comes here as well and gets its v text,
                // or an empty one.
                limitCellText(value);
                text = &value;
            }
            if (!stored && headerColumn < 0)
                continue;
            // The text is stored once; the header entry and the table slot both receive this value
            // with the same offset.
            if (text && !scan.table.storeText(*text, cell))
                fail(QStringLiteral("The worksheet's first rows hold more text than can be read"));
            if (stored) {
                // Of two cells with one reference the first keeps the place. The second is only
                // noted, since it may turn out to lie behind the point where the table was full.
                if (scan.table.set(reference.row, reference.column - 1, cell, ordinal)) {
                    scan.storedOrdinals.push_back(ordinal);
                } else if (!scan.duplicate) {
                    scan.duplicate = WorksheetScan::Failure{ordinal, firstRow,
                                                            QStringLiteral("Two cells have the reference %1%2")
                                                                .arg(columnLetters(reference.column))
                                                                .arg(reference.row)};
                }
            }
            if (headerColumn >= 0)
                scan.headerCells.append({headerColumn, cell});
        }
        ++rowIndex;
    }
}

} // namespace

ExcelSDK::ExcelSDK() : previousRID(QStringLiteral(""))
{
}

void ExcelSDK::DoExcelReading(const platform::StorageFile& file)
{
    std::optional<QByteArray> bytes = readWholeFile(file);
    if (!bytes) {
        // After a failed read the bytes are gone, while excelFile still names the last file that
        // could be read.
        base64str.clear();
        unableToOpenFile = true;
        return;
    }
    excelFile = file;
    base64str.setBytes(std::move(*bytes));
    DoExcelReading();
}

void ExcelSDK::DoExcelReading()
{
    // OpenFile answers true when the workbook could not be opened, the same value as
    // unableToOpenFile.
    if (OpenFile(base64str))
        return;
    IterateWorksheetNames();
    ReadSharedStrings();
    m_stream.reset();
}

QString ExcelSDK::ExcelFiletoBase64(const platform::StorageFile& file)
{
    const std::optional<QByteArray> bytes = readWholeFile(file);
    if (!bytes)
        return QStringLiteral("");
    excelFile = file;
    return QString::fromLatin1(bytes->toBase64());
}

// Leaves previousRID and m_previousReadSucceeded alone: after a failed read the false flag has to
// survive, so that asking for the same sheet reads it anew.
void ExcelSDK::resetWorksheetState()
{
    worksheetEntry.reset();
    headers = QStringList();
    numColumns = -1;
    numRows = -1;
    dataStrings.reset();
    m_stream.reset();
    skipFirstRowForData = false;
    topRowOffset = 0;
    worksheetIsEmpty = false;
    UsePreviouslyLoaded = false;
}

void ExcelSDK::resetWorkbookState()
{
    resetWorksheetState();
    excelArchive.reset();
    sharedStrings = SharedStringTable();
    worksheetNames.reset();
    m_relationshipTargets.reset();
    m_sharedStringsPart = defaultSharedStringsPartName;
    previousRID = QStringLiteral("");
    m_previousReadSucceeded = true;
    previouslyHasTopRow = false;
    unableToOpenFile = false;
    unableToOpenReason.clear();
}

bool ExcelSDK::OpenBytes(const QByteArray& bytes)
{
    resetWorkbookState();
    excelArchive = ZipArchive::open(bytes);
    if (excelArchive) {
        unableToOpenReason = describeOtherPackage(*excelArchive);
        // An archive of another kind is dropped again, so that unableToOpenFile is set below along
        // with the reason.
        if (!unableToOpenReason.isEmpty())
            excelArchive.reset();
    } else {
        unableToOpenReason = describeUnreadable(bytes);
    }
    unableToOpenFile = !excelArchive;
    // Done on opening, because ReadSharedStrings and SelectWorkSheetName both need the part names
    // found here.
    if (excelArchive)
        readRelationships();
    return unableToOpenFile;
}

bool ExcelSDK::OpenFile(const QString& base64)
{
    // Base64 of the largest readable file, with room for line breaks that a stored copy may carry.
    std::optional<QByteArray> bytes;
    if (base64.size() <= MaxWorkbookFileBytes / 3 * 4 * 2)
        bytes = decodeStoredBase64(base64);
    // Text that is too long or does not decode goes on as empty bytes, so the state of the
    // workbook opened before is still cleared and the failure is reported in the usual way.
    return OpenBytes(bytes.value_or(QByteArray()));
}

bool ExcelSDK::OpenFile(const StoredWorkbook& workbook)
{
    return OpenBytes(workbook.bytes());
}

bool ExcelSDK::OpenFile(const platform::StorageFile& file)
{
    return OpenBytes(readWholeFile(file).value_or(QByteArray()));
}

// Null means the archive has no such part, while a part that is there but cannot be inflated
// throws. Callers build on the difference: a workbook may do without shared strings, but damaged
// ones must not pass as absent.
std::unique_ptr<ByteSource> ExcelSDK::openPart(const QString& name) const
{
    if (!excelArchive)
        return nullptr;
    const std::optional<quint64> index = excelArchive->locate(name);
    if (!index)
        return nullptr;
    std::unique_ptr<ByteSource> source = excelArchive->stream(*index);
    if (!source)
        fail(name + QStringLiteral(" cannot be inflated within the limits"));
    return source;
}

// Sheets name their parts through the workbook's relationships. When that part exists its answer is final:
// a sheet it does not give a part for cannot be read (a guess could show another sheet's cells).
void ExcelSDK::readRelationships()
{
    m_relationshipTargets.reset();
    m_sharedStringsPart = defaultSharedStringsPartName;
    std::unique_ptr<ByteSource> part;
    try {
        part = openPart(workbookRelationshipsPartName);
    } catch (const WorkbookReadError&) {
        m_relationshipTargets.emplace(); // present but unreadable: no sheet can be found through it
        return;
    }
    if (!part)
        return;
    // Set to an empty table before reading, so that each early return below means "present, but
    // gives no part". Left without a value it would mean "absent", and SelectWorkSheetName would
    // fall back to numbered part names.
    m_relationshipTargets.emplace();
    QHash<QString, QString> targets;
    QString sharedStrings;
    XmlPartReader xml(*part);
    if (!xml.enterRoot())
        return;
    while (xml.nextChild()) {
        if (xml.isElement(XmlNs::PackageRelationships, "Relationship")) {
            const auto id = attributeText(xml, XmlNs::None, "Id");
            const auto target = attributeText(xml, XmlNs::None, "Target");
            const auto type = attributeText(xml, XmlNs::None, "Type");
            const bool external =
                xml.attribute(XmlNs::None, "TargetMode") == std::optional<std::string_view>("External");
            const QString name = target && !external ? partNameOfTarget(*target) : QString();
            // The first shared-strings relationship with a usable target wins.
            if (type && type->endsWith(QLatin1String("/sharedStrings")) && !name.isEmpty() && sharedStrings.isEmpty())
                sharedStrings = name;
            // The first relationship of an id wins. It is entered even with an empty name, as for
            // an external target, and PrepareWorkSheetEntry then fails for that sheet alone.
            if (id && !targets.contains(*id) && isSheetRelationship(type))
                targets.insert(*id, name);
        }
        xml.skipElement();
    }
    if (!xml.finish())
        return; // damaged relationships give no part for any sheet
    m_relationshipTargets = std::move(targets);
    if (!sharedStrings.isEmpty())
        m_sharedStringsPart = sharedStrings;
}

void ExcelSDK::IterateWorksheetNames()
{
    // An empty list stands from the start, so a missing workbook part or a failure below leaves no
    // names of an earlier workbook.
    worksheetNames.emplace();
    const std::unique_ptr<ByteSource> part = openPart(workbookPartName);
    if (!part)
        return;

    QList<std::pair<QString, QString>> names;
    QSet<QString> ids;
    bool hasSheets = false;
    XmlPartReader xml(*part);
    enterRoot(xml, workbookPartName);
    while (xml.nextChild()) {
        if (hasSheets || !xml.isElement(XmlNs::Main, "sheets")) {
            xml.skipElement();
            continue;
        }
        hasSheets = true;
        while (xml.nextChild()) {
            const auto name = attributeText(xml, XmlNs::None, "name");
            const auto id = attributeText(xml, XmlNs::Relationships, "id");
            if (name && id && !id->isEmpty()) {
                // The id picks the part and also decides in DoWorksheetReading whether a sheet is
                // already loaded, so two sheets under one id could not be told apart.
                if (ids.contains(*id))
                    fail(QStringLiteral("Two sheets have the relationship id \"%1\"").arg(id->left(64)));
                ids.insert(*id);
                names.append({*id, *name});
            }
            xml.skipElement();
        }
    }
    requireWellFormed(xml, workbookPartName);
    if (!hasSheets)
        fail(workbookPartName + QStringLiteral(" lists no sheets"));
    // Handed over only after the whole part has proved well-formed.
    worksheetNames = std::move(names);
}

void ExcelSDK::ReadSharedStrings()
{
    sharedStrings = SharedStringTable();
    const std::unique_ptr<ByteSource> part = openPart(m_sharedStringsPart);
    if (!part)
        return;

    // Filled apart from the member and moved in at the end, so a failure on the way leaves
    // sharedStrings empty instead of half filled.
    SharedStringTable strings;
    XmlPartReader xml(*part);
    enterRoot(xml, m_sharedStringsPart);
    std::string text;
    while (xml.nextChild()) {
        text.clear();
        const bool hasChild = readStringItem(xml, text);
        // Broken XML can also look like an item without content; leaving the loop lets
        // requireWellFormed report the real cause.
        if (xml.hasError())
            break;
        // Cells refer to strings by position, so leaving out such an item would shift every later
        // index.
        if (!hasChild)
            fail(QStringLiteral("Shared string %1 has no content").arg(strings.size()));
        if (strings.textBytes() + qsizetype(text.size()) > MaxSharedStringBytes)
            fail(QStringLiteral("The workbook's shared strings are too large to read"));
        strings.append(text);
    }
    requireWellFormed(xml, m_sharedStringsPart);
    strings.squeeze();
    sharedStrings = std::move(strings);
}

QString ExcelSDK::SelectWorkSheetName(const QString& relationshipId) const
{
    // An id the relationships do not list gives an empty name, on which PrepareWorkSheetEntry
    // fails.
    if (m_relationshipTargets)
        return m_relationshipTargets->value(relationshipId);
    // Without a relationships part the id's digit is the sheet number: "rId3" gives sheet3.xml. An
    // id of another form, "rId12" among them, gives sheet1.xml.
    if (relationshipId.size() == 4 && relationshipId.startsWith(QStringLiteral("rId")) && relationshipId[3] >= u'1'
        && relationshipId[3] <= u'9')
        return QStringLiteral("xl/worksheets/sheet%1.xml").arg(relationshipId[3]);
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

void ExcelSDK::PrepareWorkSheetEntry(const QString& relationshipId)
{
    worksheetEntry.reset();
    m_stream.reset(); // a pass over another part must not serve this one
    if (!excelArchive)
        return;
    const QString name = SelectWorkSheetName(relationshipId);
    if (name.isEmpty())
        fail(QStringLiteral("The workbook gives no worksheet part for the sheet \"%1\"").arg(relationshipId.left(64)));
    // A named part that the archive lacks is no failure: the entry stays empty, worksheetScan
    // returns null, and the sheet ends up without headers or cells.
    if (const std::optional<quint64> index = excelArchive->locate(name))
        worksheetEntry = ZipEntry{excelArchive, *index, name};
}

void ExcelSDK::DoWorksheetReading(const QString& relationshipId)
{
    // A sheet counts as loaded only once its read has succeeded; a failed read is never reused.
    UsePreviouslyLoaded = m_previousReadSucceeded && relationshipId == previousRID;
    previousRID = relationshipId;
    // Down during the whole read and raised only at its end, so an exception on the way leaves the
    // sheet marked as not loaded.
    m_previousReadSucceeded = false;
    try {
        if (excelArchive && !UsePreviouslyLoaded)
            PrepareWorkSheetEntry(relationshipId);
        // A repeated read keeps the previous results, the emptiness of the worksheet among them.
        if (!UsePreviouslyLoaded)
            worksheetIsEmpty = false;
        m_stream.reset();

        // The size comes first, because headers and cells are cut to numColumns. ReadDataStrings
        // has to be last, as it moves the table out of the scan that the header texts are read
        // from.
        DetermineNumberOfColumnsAndRows();
        if (worksheetIsEmpty) {
            // Cells of an earlier sheet may remain in dataStrings, but RetrieveDataStrings gives
            // empty text while worksheetIsEmpty is set.
            headers = QStringList();
        } else if (numColumns >= 0) {
            ReadHeaderStrings();
            // On a fresh read ReadDataStrings only sets this flag to true, so it has to be cleared
            // first.
            skipFirstRowForData = false;
            ReadDataStrings();
        } else if (!UsePreviouslyLoaded) {
            // Nothing readable here: the cells of the worksheet read before must not show through.
            headers = QStringList();
            dataStrings.emplace();
        }
        m_stream.reset();
    } catch (...) {
        // No part of a half-read sheet may stay open to lookup; the error then goes on to the
        // caller.
        resetWorksheetState();
        throw;
    }
    m_previousReadSucceeded = true;
}

const WorksheetScan* ExcelSDK::worksheetScan()
{
    // Size, headers and cells are asked for one after another; the first call reads the part and
    // the later ones get the same result.
    if (m_stream)
        return m_stream.get();
    if (!worksheetEntry)
        return nullptr;
    const QString& partName = worksheetEntry->name;
    const std::unique_ptr<ByteSource> source = worksheetEntry->stream();
    if (!source)
        fail(partName + QStringLiteral(" cannot be inflated within the limits"));

    auto scan = std::make_shared<WorksheetScan>();
    scan->table = CellTable(sharedStrings);
    XmlPartReader xml(*source);
    enterRoot(xml, partName);
    while (xml.nextChild()) {
        if (!scan->hasSheetData && xml.isElement(XmlNs::Main, "sheetData")) {
            scan->hasSheetData = true;
            scanRows(xml, *scan, sharedStrings.size(), shortRowScan() ? ShortRowScanLimit : RowScanLimit);
            if (scan->stoppedEarly)
                break;
        } else if (!scan->hasSheetData && !scan->dimension && xml.isElement(XmlNs::Main, "dimension")) {
            if (const auto ref = xml.attribute(XmlNs::None, "ref")) {
                const size_t colon = ref->find(':');
                // The part after the colon is the last cell: "B2:F40" gives column 6 and row 40. A
                // single reference such as "A1" is its own end.
                const Reference last = parseReference(ref->substr(colon == std::string_view::npos ? 0 : colon + 1));
                if (last.column > 0 && last.row > 0)
                    scan->dimension = {last.column, last.row};
            }
            xml.skipElement();
        } else {
            xml.skipElement();
        }
    }
    // A scan that stopped early leaves the rest unread, and unchecked.
    if (!scan->stoppedEarly)
        requireWellFormed(xml, partName);
    // Kept only after the pass has succeeded, so a failure leaves no partial scan to be reused.
    m_stream = std::move(scan);
    return m_stream.get();
}

void ExcelSDK::DetermineNumberOfColumnsAndRows()
{
    if (UsePreviouslyLoaded)
        return;
    numColumns = -1;
    numRows = -1;
    const WorksheetScan* scan = worksheetScan();
    if (!scan)
        return;
    if (!scan->hasSheetData || !scan->hasRows) {
        // A worksheet without rows is 0 by 0 and flagged, while -1 means that no size could be
        // found.
        worksheetIsEmpty = true;
        numColumns = 0;
        numRows = 0;
        return;
    }
    // Rows name their columns in spans; writers that leave spans out still place every cell.
    const int columns =
        scan->lastSpannedColumn ? *scan->lastSpannedColumn : (scan->lastCellColumn > 0 ? scan->lastCellColumn : -1);
    numColumns = columns < 0 ? -1 : std::min(columns, MaxColumns);
    numRows = int(std::min<qint64>(scan->lastRow, std::numeric_limits<int>::max()));
}

void ExcelSDK::ReadHeaderStrings()
{
    if (UsePreviouslyLoaded)
        return;
    headers = QStringList();
    const WorksheetScan* scan = worksheetScan();
    if (!scan || !scan->hasSheetData || !scan->hasRows)
        return;
    // A bad index in the first row fails here, before ReadDataStrings works out which cells count.
    if (scan->valueFailure && scan->valueFailure->firstRow)
        fail(scan->valueFailure->message);

    // The offset of a worksheet read before must not carry over.
    topRowOffset = int(scan->firstRowNumber - 1);
    // Each column starts with a placeholder, so a third column without a header cell is called
    // "___Field3".
    QStringList texts;
    texts.reserve(std::max(numColumns, 0));
    for (int n = 1; n <= numColumns; ++n)
        texts.append(QStringLiteral("___Field%1").arg(n));
    // If two cells name the same column, the later one wins; those beyond numColumns are left out.
    for (const WorksheetScan::HeaderCell& cell : scan->headerCells) {
        if (cell.column < numColumns)
            texts[cell.column] = scan->table.text(cell.value);
    }
    headers = std::move(texts);
}

void ExcelSDK::ReadDataStrings()
{
    if (UsePreviouslyLoaded) {
        // The cells are still loaded, but isFirstRowHeader may have changed since, so only the row
        // shift is worked out again.
        skipFirstRowForData = isFirstRowHeader && previouslyHasTopRow;
        return;
    }
    if (!worksheetScan() || !m_stream->hasSheetData || !m_stream->hasRows)
        return;
    WorksheetScan& scan = *m_stream;

    // Every row has its number now (rows without one follow the row before), so the first row can always
    // serve as the header.
    previouslyHasTopRow = true;
    if (isFirstRowHeader)
        skipFirstRowForData = true;

    // Reading stops after the cell that fills the table to numColumns x 501 entries; what came after it
    // was neither stored nor checked.
    const quint64 cellLimit = quint64(std::max(numColumns, 0)) * quint64(MaxStoredRow);
    // The ordinal of the last cell that counts. With 3 columns the limit is 3 * 501 = 1503, so it
    // is taken from storedOrdinals[1502]. With fewer stored cells it stays empty and the whole
    // scan counts.
    std::optional<quint64> stop;
    if (cellLimit == 0 && scan.cellsRead > 0)
        stop = 0;
    else if (cellLimit > 0 && scan.storedOrdinals.size() >= cellLimit)
        stop = scan.storedOrdinals[size_t(cellLimit - 1)];
    // A failure at the stopping cell itself still counts; one behind it does not.
    const auto beforeStop = [&stop](const std::optional<WorksheetScan::Failure>& failure) {
        return failure && (!stop || failure->ordinal <= *stop);
    };
    if (beforeStop(scan.valueFailure))
        fail(scan.valueFailure->message);
    if (beforeStop(scan.duplicate))
        fail(scan.duplicate->message);
    if (stop)
        scan.table.dropAfter(*stop);
    // Moving the table out leaves the scan without its cells, so the scan is dropped right after
    // and cannot be handed out again.
    dataStrings = std::move(scan.table);
    m_stream.reset();
}

QString ExcelSDK::RetrieveDataStrings(int dataRow, int column) const
{
    if (!dataStrings || worksheetIsEmpty)
        return QStringLiteral("");
    // Worksheet rows count from 1. In a sheet that begins at row 3 with a header, data row 0 is 0
    // + 1 + 2 + 1 = row 4.
    const qint64 row = qint64(dataRow) + 1 + topRowOffset + (skipFirstRowForData ? 1 : 0);
    QString text = dataStrings->value(row, column);
    // A cell without a value gives a null text, which is turned into an empty one that is not
    // null.
    return text.isNull() ? QStringLiteral("") : text;
}

// Gathers the digits wherever they stand, so "$B$12" gives 12. No digit at all or more than seven
// give -1, which keeps the number below ten million.
qint64 ExcelSDK::GetRowNumber(const QString& reference)
{
    qint64 number = 0;
    int digits = 0;
    for (const QChar c : reference) {
        if (c < u'0' || c > u'9')
            continue;
        if (++digits > 7)
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return digits == 0 ? -1 : number;
}

// Reads the first letter of a text of one or two characters: "C1" and "c" both give 2, "A10" and
// "7" give -1.
int ExcelSDK::LocateColumnNumber(const QString& reference)
{
    if (reference.isEmpty() || reference.size() > 2)
        return -1;
    const char16_t first = reference[0].unicode();
    if (first >= u'a' && first <= u'z')
        return first - u'a';
    if (first >= u'A' && first <= u'Z')
        return first - u'A';
    return -1;
}

QString ExcelSDK::mapToAlpha(int column)
{
    // "ZZZ" lies far beyond column Z, so a lookup in CellTable by such a key finds nothing.
    if (column < 0 || column > 25)
        return QStringLiteral("ZZZ");
    return QString(QChar(u'A' + column));
}

QString ExcelSDK::CreateCellKey(int row, int column)
{
    // The row goes in as given, counted from 1, while the column counts from 0: row 12 and column
    // 1 make "B12".
    return mapToAlpha(column) + QString::number(row);
}

} // namespace ApplicationSettings
