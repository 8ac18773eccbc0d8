#pragma once
// Reader of spreadsheet workbooks (.xlsx, .xlsm: zip archives of SpreadsheetML parts), as far as the
// spreadsheet-column variables need: the worksheet names, the shared strings and, for one worksheet, its
// size, its first-row texts and the texts of its first 501 rows by reference. It also keeps the whole
// workbook file as base64 text, which documents carry so that they can open the workbook again without it.
//
// Everything runs on the caller's thread and writes nothing. Damaged content that the reader cannot make
// sense of (malformed XML, a shared-string index outside the table, two cells with one reference ...) raises
// WorkbookReadError; the caller ends its own operation.

#include "platform/StorageFile.h"
#include "spreadsheet/ZipArchive.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace ApplicationSettings {

class XmlPartReader;

class WorkbookReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ExcelSDK {
public:
    // Rows stored by reference: 1 to 501, whatever the header choice.
    static constexpr qint64 MaxStoredRow = 501;
    // Row elements scanned for cells, and the smaller scan for working files named "_O_P_...".
    static constexpr int RowScanLimit = 50'000;
    static constexpr int ShortRowScanLimit = 2'500;
    // The last column a worksheet can have (XFD).
    static constexpr int MaxColumns = 16'384;
    // The largest workbook file that is read: far beyond any label data, well short of memory trouble.
    static constexpr qint64 MaxWorkbookFileBytes = qint64(64) << 20;

    ExcelSDK();

    // Reads a workbook file: keeps it in base64str, opens it, lists its sheets and reads its shared strings.
    void DoExcelReading(const platform::StorageFile& file);
    // The same for the workbook already held in base64str.
    void DoExcelReading();
    // The file's bytes in base64, or the empty text when it cannot be read completely (or is too large).
    QString ExcelFiletoBase64(const platform::StorageFile& file);
    // Opens the archive; true when it could not be opened.
    bool OpenFile(const QString& base64);
    bool OpenFile(const platform::StorageFile& file);

    void IterateWorksheetNames();
    void ReadSharedStrings();
    // The part that holds the worksheet with this relationship id.
    QString SelectWorkSheetName(const QString& relationshipId) const;
    void PrepareWorkSheetEntry(const QString& relationshipId);
    void DoWorksheetReading(const QString& relationshipId);
    void DetermineNumberOfColumnsAndRows();
    void ReadHeaderStrings();
    void ReadDataStrings();
    // The text of a cell by data row and column (both from 0), or the empty text.
    QString RetrieveDataStrings(int dataRow, int column) const;

    // The digits of a reference as a row number; -1 without digits or with more than 7.
    static qint64 GetRowNumber(const QString& reference);
    // Column 0..25 of a reference of at most two characters ("A1" .. "Z9"), else -1.
    static int LocateColumnNumber(const QString& reference);
    // "A".."Z" for 0..25, else "ZZZ".
    static QString mapToAlpha(int column);
    static QString CreateCellKey(int row, int column);

    // The whole workbook file in base64, shared by every reader; documents store it.
    static inline QString base64str;

    platform::StorageFile excelFile; // the file last read completely by ExcelFiletoBase64
    std::shared_ptr<const ZipArchive> excelArchive;
    std::optional<ZipEntry> worksheetEntry;
    QStringList sharedStrings;
    QStringList headers; // one per column: the first row's texts, "___Field" + n where it has none
    int numColumns = -1; // -1 while not determined
    int numRows = -1; // the last row number, the first row included; -1 while not determined
    bool isFirstRowHeader = false; // set by the caller
    std::optional<QHash<QString, QString>> dataStrings; // cell texts by reference
    bool skipFirstRowForData = false;
    int topRowOffset = 0; // row number of the first row minus 1
    bool worksheetIsEmpty = false;
    // (relationship id, sheet name) in workbook order; none until the names are read.
    std::optional<QList<std::pair<QString, QString>>> worksheetNames;
    QString previousRID;
    bool UsePreviouslyLoaded = false;
    // The inflated worksheet part, shared by the reading steps of one worksheet; the document reader
    // forgets it after opening.
    std::optional<QByteArray> m_stream;
    bool unableToOpenFile = false;
    bool previouslyHasTopRow = false;

private:
    std::optional<QByteArray> readPart(const QString& name) const;
    void readWorksheetTargets();
    // The inflated worksheet part (none without an entry); the checked form has been parsed to its end.
    const QByteArray* worksheetPart();
    const QByteArray* checkedWorksheetPart();
    // A reader of the worksheet part at its first row; none without a part, sheet data or rows.
    std::unique_ptr<XmlPartReader> readerAtFirstRow();

    // Worksheet part names by relationship id, from the workbook's relationships.
    QHash<QString, QString> m_worksheetTargets;
    bool m_streamChecked = false; // m_stream is well-formed XML
};

} // namespace ApplicationSettings
