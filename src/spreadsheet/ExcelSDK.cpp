#include "spreadsheet/ExcelSDK.h"

#include "app/state/XSingleton.h"
#include "platform/RegularFile.h"
#include "spreadsheet/XmlPartReader.h"

#include <QFile>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace ApplicationSettings {

namespace {

namespace ns = SpreadsheetNamespaces;

const QString workbookPartName = QStringLiteral("xl/workbook.xml");
const QString sharedStringsPartName = QStringLiteral("xl/sharedStrings.xml");
const QString workbookRelationshipsPartName = QStringLiteral("xl/_rels/workbook.xml.rels");

[[noreturn]] void fail(const QString& what) { throw WorkbookReadError(what.toStdString()); }

void requireWellFormed(XmlPartReader& xml, const QString& part)
{
    if (!xml.finish())
        fail(part + QStringLiteral(" is not well-formed XML: ") + xml.errorString());
}

void enterRoot(XmlPartReader& xml, const QString& part)
{
    if (!xml.enterRoot())
        fail(part + QStringLiteral(" has no root element: ") + xml.errorString());
}

// Reads a whole part, handing the first child of the root with this name (main namespace) to `visit`,
// which reads it to its end; everything else is skipped. False when the root has no such child.
template <typename Visit>
bool readFirstChildOfRoot(const QByteArray& part, const QString& partName, QStringView name, Visit visit)
{
    XmlPartReader xml(part);
    enterRoot(xml, partName);
    bool found = false;
    while (xml.nextChild()) {
        if (found || !xml.isElement(ns::main, name)) {
            xml.skipElement();
            continue;
        }
        found = true;
        visit(xml);
    }
    requireWellFormed(xml, partName);
    return found;
}

// Moves to the first `sheetData` child of the root; false when there is none.
bool enterSheetData(XmlPartReader& xml, const QString& part)
{
    enterRoot(xml, part);
    while (xml.nextChild()) {
        if (xml.isElement(ns::main, u"sheetData"))
            return true;
        xml.skipElement();
    }
    return false;
}

// The text of a string item (a shared string or an inline string): its plain text, or all its runs joined;
// phonetic guides are not part of the text. None when the item has no child elements.
std::optional<QString> readStringItem(XmlPartReader& xml)
{
    QString text;
    bool hasChild = false;
    while (xml.nextChild()) {
        hasChild = true;
        if (xml.isElement(ns::main, u"t")) {
            text += xml.elementText();
        } else if (xml.isElement(ns::main, u"r")) {
            while (xml.nextChild()) {
                if (xml.isElement(ns::main, u"t"))
                    text += xml.elementText();
                else
                    xml.skipElement();
            }
        } else {
            xml.skipElement();
        }
    }
    if (!hasChild)
        return std::nullopt;
    return text;
}

struct Cell {
    std::optional<QString> reference;
    QString value;
};

// Reads one cell element, positioned at its start, and moves past its end. Shared strings come from the
// table; inline strings from the cell; anything else (numbers, booleans, dates, errors, formula strings) is
// the value text as stored.
Cell readCell(XmlPartReader& xml, const QStringList& sharedStrings)
{
    Cell cell;
    cell.reference = xml.attribute({}, u"r");
    const std::optional<QString> type = xml.attribute({}, u"t");
    std::optional<QString> value;
    std::optional<QString> inlineText;
    while (xml.nextChild()) {
        if (!value && xml.isElement(ns::main, u"v"))
            value = xml.elementText();
        else if (!inlineText && xml.isElement(ns::main, u"is"))
            inlineText = readStringItem(xml).value_or(QString());
        else
            xml.skipElement();
    }
    if (type == u"s") {
        if (value) {
            bool ok = false;
            const int index = value->toInt(&ok);
            if (!ok || index < 0 || index >= sharedStrings.size())
                fail(QStringLiteral("Shared string index \"%1\" is outside the table").arg(value->left(32)));
            cell.value = sharedStrings.at(index);
        }
    } else if (type == u"inlineStr" && inlineText) {
        cell.value = *inlineText;
    } else {
        cell.value = value.value_or(QString());
    }
    return cell;
}

// The 1-based column of a reference such as "AB12", or 0 when it names no column of a worksheet.
int columnOfReference(QStringView reference)
{
    int column = 0;
    qsizetype letters = 0;
    while (letters < reference.size() && letters < 4) {
        const char16_t c = reference[letters].unicode();
        if (c >= u'a' && c <= u'z')
            column = column * 26 + (c - u'a' + 1);
        else if (c >= u'A' && c <= u'Z')
            column = column * 26 + (c - u'A' + 1);
        else
            break;
        ++letters;
    }
    const QStringView digits = reference.mid(letters);
    if (letters == 0 || letters > 3 || column > ExcelSDK::MaxColumns || digits.isEmpty())
        return 0;
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    return column;
}

// A relationship target as a part name of the archive, or the empty text when it leaves the package.
QString partNameOfTarget(const QString& target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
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

bool shortRowScan()
{
    const auto& file = Rad::Iviru::Util::XSingleton::Instance().ExcelFileOne;
    return file && file->FileName.startsWith(QStringLiteral("_O_P_"));
}

std::optional<QByteArray> readWholeFile(const platform::StorageFile& file)
{
    if (file.isNull())
        return std::nullopt;
    std::optional<QByteArray> bytes = platform::ReadRegularFile(file.Path(), ExcelSDK::MaxWorkbookFileBytes);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

ExcelSDK::ExcelSDK()
    : previousRID(QStringLiteral(""))
{
}

void ExcelSDK::DoExcelReading(const platform::StorageFile& file)
{
    base64str = ExcelFiletoBase64(file);
    if (base64str.isEmpty()) {
        unableToOpenFile = true;
        return;
    }
    DoExcelReading();
}

void ExcelSDK::DoExcelReading()
{
    unableToOpenFile = OpenFile(base64str);
    if (unableToOpenFile)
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

bool ExcelSDK::OpenFile(const QString& base64)
{
    excelArchive.reset();
    m_worksheetTargets.clear();
    // Base64 of the largest readable file, with room for line breaks that a stored copy may carry.
    if (base64.size() > MaxWorkbookFileBytes / 3 * 4 * 2)
        return true;
    QByteArray text = base64.toLatin1();
    text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return true;
    excelArchive = ZipArchive::open(std::move(*decoded));
    if (!excelArchive)
        return true;
    readWorksheetTargets();
    return false;
}

bool ExcelSDK::OpenFile(const platform::StorageFile& file)
{
    excelArchive.reset();
    m_worksheetTargets.clear();
    std::optional<QByteArray> bytes = readWholeFile(file);
    if (bytes)
        excelArchive = ZipArchive::open(std::move(*bytes));
    if (!excelArchive)
        return true;
    readWorksheetTargets();
    return false;
}

std::optional<QByteArray> ExcelSDK::readPart(const QString& name) const
{
    if (!excelArchive)
        return std::nullopt;
    const std::optional<quint64> index = excelArchive->locate(name);
    if (!index)
        return std::nullopt;
    std::optional<QByteArray> bytes = excelArchive->read(*index);
    if (!bytes)
        fail(name + QStringLiteral(" cannot be inflated within the limits"));
    return bytes;
}

// Sheets name their parts through the workbook's relationships. Without them (or for an id they do not
// list) the part is guessed from the id, "rId3" naming "sheet3.xml".
void ExcelSDK::readWorksheetTargets()
{
    m_worksheetTargets.clear();
    QHash<QString, QString> targets;
    try {
        const std::optional<QByteArray> part = readPart(workbookRelationshipsPartName);
        if (!part)
            return;
        XmlPartReader xml(*part);
        enterRoot(xml, workbookRelationshipsPartName);
        while (xml.nextChild()) {
            if (xml.isElement(ns::packageRelationships, u"Relationship")) {
                const auto id = xml.attribute({}, u"Id");
                const auto target = xml.attribute({}, u"Target");
                const bool external = xml.attribute({}, u"TargetMode") == u"External";
                if (id && target && !external && !targets.contains(*id)) {
                    const QString name = partNameOfTarget(*target);
                    if (!name.isEmpty())
                        targets.insert(*id, name);
                }
            }
            xml.skipElement();
        }
        requireWellFormed(xml, workbookRelationshipsPartName);
    } catch (const WorkbookReadError&) {
        return; // damaged relationships only lose the hint
    }
    m_worksheetTargets = std::move(targets);
}

void ExcelSDK::IterateWorksheetNames()
{
    worksheetNames.emplace();
    const std::optional<QByteArray> part = readPart(workbookPartName);
    if (!part)
        return;

    QList<std::pair<QString, QString>> names;
    QSet<QString> ids;
    const bool hasSheets = readFirstChildOfRoot(*part, workbookPartName, u"sheets", [&](XmlPartReader& xml) {
        while (xml.nextChild()) {
            const auto name = xml.attribute({}, u"name");
            const auto id = xml.attribute(ns::relationships, u"id");
            if (name && id && !id->isEmpty()) {
                if (ids.contains(*id))
                    fail(QStringLiteral("Two sheets have the relationship id \"%1\"").arg(id->left(64)));
                ids.insert(*id);
                names.append({*id, *name});
            }
            xml.skipElement();
        }
    });
    if (!hasSheets)
        fail(workbookPartName + QStringLiteral(" lists no sheets"));
    worksheetNames = std::move(names);
}

void ExcelSDK::ReadSharedStrings()
{
    sharedStrings = QStringList();
    const std::optional<QByteArray> part = readPart(sharedStringsPartName);
    if (!part)
        return;

    QStringList strings;
    XmlPartReader xml(*part);
    enterRoot(xml, sharedStringsPartName);
    while (xml.nextChild()) {
        std::optional<QString> text = readStringItem(xml);
        if (xml.hasError())
            break;
        if (!text)
            fail(QStringLiteral("Shared string %1 has no content").arg(strings.size()));
        strings.append(std::move(*text));
    }
    requireWellFormed(xml, sharedStringsPartName);
    sharedStrings = std::move(strings);
}

QString ExcelSDK::SelectWorkSheetName(const QString& relationshipId) const
{
    if (const auto target = m_worksheetTargets.constFind(relationshipId); target != m_worksheetTargets.cend())
        return *target;
    if (relationshipId.size() == 4 && relationshipId.startsWith(QStringLiteral("rId")) && relationshipId[3] >= u'1'
        && relationshipId[3] <= u'9')
        return QStringLiteral("xl/worksheets/sheet%1.xml").arg(relationshipId[3]);
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

void ExcelSDK::PrepareWorkSheetEntry(const QString& relationshipId)
{
    worksheetEntry.reset();
    if (!excelArchive)
        return;
    const QString name = SelectWorkSheetName(relationshipId);
    if (const std::optional<quint64> index = excelArchive->locate(name))
        worksheetEntry = ZipEntry{excelArchive, *index, name};
}

void ExcelSDK::DoWorksheetReading(const QString& relationshipId)
{
    UsePreviouslyLoaded = relationshipId == previousRID;
    if (!UsePreviouslyLoaded)
        previousRID = relationshipId;
    if (excelArchive)
        PrepareWorkSheetEntry(relationshipId);
    // A repeated read keeps the previous results, the emptiness of the worksheet among them.
    if (!UsePreviouslyLoaded)
        worksheetIsEmpty = false;
    m_stream.reset();

    DetermineNumberOfColumnsAndRows();
    if (worksheetIsEmpty) {
        headers = QStringList();
    } else if (numColumns >= 0) {
        ReadHeaderStrings();
        skipFirstRowForData = false;
        ReadDataStrings();
    } else if (!UsePreviouslyLoaded) {
        // Nothing readable here: the cells of the worksheet read before must not show through.
        headers = QStringList();
        dataStrings.emplace();
    }
}

const QByteArray* ExcelSDK::worksheetPart()
{
    if (!m_stream) {
        if (!worksheetEntry)
            return nullptr;
        m_stream = worksheetEntry->read();
        m_streamChecked = false;
        if (!m_stream)
            fail(worksheetEntry->name + QStringLiteral(" cannot be inflated within the limits"));
    }
    return &*m_stream;
}

const QByteArray* ExcelSDK::checkedWorksheetPart()
{
    const QByteArray* part = worksheetPart();
    if (part && !m_streamChecked) {
        XmlPartReader xml(*part);
        enterRoot(xml, worksheetEntry->name);
        requireWellFormed(xml, worksheetEntry->name);
        m_streamChecked = true;
    }
    return part;
}

std::unique_ptr<XmlPartReader> ExcelSDK::readerAtFirstRow()
{
    const QByteArray* part = checkedWorksheetPart();
    if (!part)
        return nullptr;
    auto xml = std::make_unique<XmlPartReader>(*part);
    if (!enterSheetData(*xml, worksheetEntry->name) || !xml->nextChild())
        return nullptr;
    return xml;
}

void ExcelSDK::DetermineNumberOfColumnsAndRows()
{
    if (UsePreviouslyLoaded)
        return;
    numColumns = -1;
    numRows = -1;
    const QByteArray* part = worksheetPart();
    if (!part)
        return;
    const QString& partName = worksheetEntry->name;

    bool hasRows = false;
    std::optional<int> lastSpannedColumn;
    int lastCellColumn = 0;
    qint64 lastRow = -1;
    const bool hasSheetData = readFirstChildOfRoot(*part, partName, u"sheetData", [&](XmlPartReader& xml) {
        while (xml.nextChild()) {
            hasRows = true;
            if (const auto spans = xml.attribute({}, u"spans")) {
                const qsizetype colon = spans->indexOf(u':');
                if (colon < 0)
                    fail(QStringLiteral("A row's spans \"%1\" has no \":\"").arg(spans->left(32)));
                bool ok = false;
                int last = QStringView(*spans).mid(colon + 1).toInt(&ok);
                if (!ok)
                    last = 0;
                lastSpannedColumn = std::max(lastSpannedColumn.value_or(last), last);
            }
            while (xml.nextChild()) {
                const QString reference = xml.attribute({}, u"r").value_or(QString());
                lastRow = std::max(lastRow, GetRowNumber(reference));
                lastCellColumn = std::max(lastCellColumn, columnOfReference(reference));
                xml.skipElement();
            }
        }
    });
    m_streamChecked = true;

    if (!hasSheetData || !hasRows) {
        worksheetIsEmpty = true;
        numColumns = 0;
        numRows = 0;
        return;
    }
    // Rows name their columns in spans; writers that leave spans out still name every cell.
    const int columns = lastSpannedColumn ? *lastSpannedColumn : (lastCellColumn > 0 ? lastCellColumn : -1);
    numColumns = columns < 0 ? -1 : std::min(columns, MaxColumns);
    numRows = int(lastRow);
}

void ExcelSDK::ReadHeaderStrings()
{
    if (UsePreviouslyLoaded)
        return;
    headers = QStringList();
    const std::unique_ptr<XmlPartReader> reader = readerAtFirstRow();
    if (!reader)
        return;
    XmlPartReader& xml = *reader;

    // A first row without a number is row 1; the offset of a worksheet read before must not carry over.
    const std::optional<QString> firstRow = xml.attribute({}, u"r");
    topRowOffset = 0;
    if (firstRow) {
        bool ok = false;
        const int number = firstRow->toInt(&ok);
        if (!ok || number < 0)
            fail(QStringLiteral("The first row's number \"%1\" is not a row number").arg(firstRow->left(32)));
        topRowOffset = number - 1;
    }
    QStringList texts;
    texts.reserve(std::max(numColumns, 0));
    for (int n = 1; n <= numColumns; ++n)
        texts.append(QStringLiteral("___Field%1").arg(n));
    if (firstRow) {
        while (xml.nextChild()) {
            const Cell cell = readCell(xml, sharedStrings);
            if (!cell.reference)
                continue;
            const int column = LocateColumnNumber(*cell.reference);
            if (column >= 0 && column < numColumns)
                texts[column] = cell.value;
        }
    }
    headers = std::move(texts);
}

void ExcelSDK::ReadDataStrings()
{
    if (UsePreviouslyLoaded) {
        skipFirstRowForData = isFirstRowHeader && previouslyHasTopRow;
        return;
    }
    const std::unique_ptr<XmlPartReader> reader = readerAtFirstRow();
    if (!reader)
        return;
    XmlPartReader& xml = *reader;

    previouslyHasTopRow = xml.attribute({}, u"r").has_value();
    if (previouslyHasTopRow && isFirstRowHeader)
        skipFirstRowForData = true;
    dataStrings.emplace();
    QHash<QString, QString>& cells = *dataStrings;

    const qint64 cellLimit = qint64(std::max(numColumns, 0)) * MaxStoredRow;
    const int rowLimit = shortRowScan() ? ShortRowScanLimit : RowScanLimit;
    int finishedRows = 0;
    do {
        while (xml.nextChild()) {
            Cell cell = readCell(xml, sharedStrings);
            const QString key = cell.reference.value_or(QString());
            if (!key.isEmpty() && GetRowNumber(key) <= MaxStoredRow) {
                if (cells.contains(key))
                    fail(QStringLiteral("Two cells have the reference \"%1\"").arg(key.left(32)));
                cells.insert(key, std::move(cell.value));
            }
            if (cells.size() >= cellLimit)
                return;
        }
        if (finishedRows > rowLimit)
            return;
        ++finishedRows;
    } while (xml.nextChild());
}

QString ExcelSDK::RetrieveDataStrings(int dataRow, int column) const
{
    if (!dataStrings || worksheetIsEmpty)
        return QStringLiteral("");
    const qint64 row = qint64(dataRow) + 1 + topRowOffset + (skipFirstRowForData ? 1 : 0);
    return dataStrings->value(mapToAlpha(column) + QString::number(row), QStringLiteral(""));
}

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
    if (column < 0 || column > 25)
        return QStringLiteral("ZZZ");
    return QString(QChar(u'A' + column));
}

QString ExcelSDK::CreateCellKey(int row, int column) { return mapToAlpha(column) + QString::number(row); }

} // namespace ApplicationSettings
