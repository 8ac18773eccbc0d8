#pragma once
// One worksheet of an open workbook as the spreadsheet-column variables take it: its size, the 20 column
// aliases from its first row and the 500 x 20 cells of its data rows. The variable-data panel and the
// document's workbook section both read a worksheet through here.

#include <QList>
#include <QString>
#include <QStringList>

namespace ApplicationSettings {

class ExcelSDK;

class WorksheetContent {
public:
    // Reads the worksheet of that name (the last sheet of the name) with the header choice. The reader's
    // worksheet state is replaced; throws WorkbookReadError for content the reader cannot make sense of.
    static WorksheetContent Read(ExcelSDK& reader, const QString& name, bool firstRowAsAlias);

    // A header as a column alias: empty for an absent or empty header and for the reader's generated names
    // ("___Field..."), the header itself below 15 characters, else its first 15.
    static QString FormattedHeader(const QString& header);

    bool found = false; // the workbook has a part for the sheet
    int rows = 0; // the reader's row count, the header row included
    int columns = 0; // at most 20
    QStringList aliases; // 20 formatted first-row texts
    QList<QStringList> cells; // 500 rows of 20 columns
};

} // namespace ApplicationSettings
