#pragma once
// The loaded spreadsheet workbook's description, and the one cell table every column variable reads.

#include "app/state/ValueObject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Rad::Iviru::Value {

class ExcelFileVO : public ValueObject {
public:
    // Rows 0 to 499 hold data; the table has one more row, created with its placeholders and never used.
    static constexpr int TableRows = 501;
    static constexpr int TableColumns = 20;

    // Creates the cell table when it does not exist yet and empties the worksheet list.
    ExcelFileVO();
    ExcelFileVO(const ExcelFileVO&) = delete;
    ExcelFileVO& operator=(const ExcelFileVO&) = delete;

    // The shared cell table, by row and then column (0-based); created on first use.
    static const QList<QStringList>& ValueList();
    // Refills the table with placeholders: "[row:column]".
    static void InitExcelStaticTable();
    // Stores a data cell; rows 0 to 499 and columns 0 to 19 only, anything else is ignored.
    static void SetupCell(int row, int column, const QString& value);

    static void AddWorkSheet(const QString& name);
    static QStringList GetWorkSheets();

    void InitWorkSheet();
    // A new description (so the worksheet list is emptied) with FileName and FirstRowAsAlias copied.
    std::shared_ptr<ExcelFileVO> Clone() const;

    QString SelectedWorkSheetName = QStringLiteral("");
    int NumRowsInSelectedWorksheet = 0; // the header row included
    int NumColumnsInSelectedWorksheet = 0;
    QString FileName = QStringLiteral(".xlsx or .xlsm"); // shown until a workbook is chosen
    bool FirstRowAsAlias = true; // the first row holds the headers, which become aliases and are not data
};

} // namespace Rad::Iviru::Value
