#pragma once
// Reader of spreadsheet workbooks (.xlsx, .xlsm: zip archives of SpreadsheetML parts), as far as the
// spreadsheet-column variables need: the worksheet names, the shared strings and, for one worksheet, its
// size, its first-row texts and the texts of its first 501 rows by reference. It also keeps the whole
// workbook file (base64str), which documents carry as base64 text so that they can open the workbook again
// without it.
//
// Parts are streamed from the archive and read once; only what the cell table and the names need is kept,
// and every text is bounded, so reading needs little memory beyond the file's own bytes, however large the
// sheet or its strings. Past the stored rows only the sheet's size is read: from a dimension element that
// covers the rows seen, or by a plain scan of the remaining rows' cell places.
//
// Everything runs on the caller's thread and writes nothing. Damaged content that the reader cannot make
// sense of (malformed XML, a shared-string index outside the table, two cells with one reference ...) raises
// WorkbookReadError; the caller ends its own operation.

#include "platform/StorageFile.h"
#include "spreadsheet/CellTable.h"
#include "spreadsheet/StoredWorkbook.h"
#include "spreadsheet/WorkbookText.h"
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

struct WorksheetScan;

class WorkbookReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ExcelSDK {
public:
    // Rows stored by reference: 1 to 501, whatever the header choice.
    static constexpr qint64 MaxStoredRow = CellTable::Rows;
    // Row elements scanned for cells, and the smaller scan for working files named "_O_P_...".
    static constexpr int RowScanLimit = 50'000;
    static constexpr int ShortRowScanLimit = 2'500;
    // The last column a worksheet can have (XFD).
    static constexpr int MaxColumns = 16'384;
    // The largest workbook file that is read: far beyond any label data, well short of memory trouble.
    static constexpr qint64 MaxWorkbookFileBytes = qint64(64) << 20;
    // The most shared-string text a workbook may hold.
    static constexpr qsizetype MaxSharedStringBytes = qsizetype(256) << 20;

    ExcelSDK();

    // Reads a workbook file: keeps its bytes in base64str, opens them, lists the sheets and reads the
    // shared strings.
    void DoExcelReading(const platform::StorageFile& file);
    // The same for the workbook held in base64str.
    void DoExcelReading();
    // The file's bytes in base64, or the empty text when it cannot be read completely (or is too large).
    QString ExcelFiletoBase64(const platform::StorageFile& file);
    // Open the archive, forgetting everything read before; true when it could not be opened (then
    // unableToOpenReason may say why).
    bool OpenFile(const QString& base64);
    bool OpenFile(const StoredWorkbook& workbook);
    bool OpenFile(const platform::StorageFile& file);
    bool OpenBytes(const QByteArray& bytes);

    void IterateWorksheetNames();
    void ReadSharedStrings();
    // The part that holds the worksheet with this relationship id; the empty text when the workbook's
    // relationships give no part for it.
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

    // The whole workbook file, shared by every reader; documents store its base64 text.
    static inline StoredWorkbook base64str;

    platform::StorageFile excelFile; // the file last read completely by ExcelFiletoBase64
    std::shared_ptr<const ZipArchive> excelArchive;
    std::optional<ZipEntry> worksheetEntry;
    SharedStringTable sharedStrings;
    QStringList headers; // one per column: the first row's texts, "___Field" + n where it has none
    int numColumns = -1; // -1 while not determined
    int numRows = -1; // the last row number, the first row included; -1 while not determined
    bool isFirstRowHeader = false; // set by the caller
    std::optional<CellTable> dataStrings; // the cells that can be looked up, rows 1..501 of columns A..Z
    bool skipFirstRowForData = false;
    int topRowOffset = 0; // row number of the first row minus 1
    bool worksheetIsEmpty = false;
    // (relationship id, sheet name) in workbook order; none until the names are read.
    std::optional<QList<std::pair<QString, QString>>> worksheetNames;
    QString previousRID;
    bool UsePreviouslyLoaded = false;
    // The one pass over the worksheet part that the three reading steps share; dropped when the reading
    // ends. (The document reader may forget it after opening; nothing is held then.)
    std::shared_ptr<WorksheetScan> m_stream;
    bool unableToOpenFile = false;
    // Why the last open failed, when the file is a kind the reader recognises (a legacy or OpenDocument
    // workbook ...); otherwise empty.
    QString unableToOpenReason;
    bool previouslyHasTopRow = false;

private:
    void resetWorkbookState();
    void resetWorksheetState();
    // A reader over the named part, or none when the archive has no such part.
    std::unique_ptr<ByteSource> openPart(const QString& name) const;
    void readRelationships();
    const WorksheetScan* worksheetScan();

    // Part names by relationship id, from the workbook's relationships; none without that part.
    std::optional<QHash<QString, QString>> m_relationshipTargets;
    QString m_sharedStringsPart;
    bool m_previousReadSucceeded = true;
};

} // namespace ApplicationSettings
