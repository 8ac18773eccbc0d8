/*
 * Keeps one cell table and one list of worksheet names in function-local statics shared by all
 * instances, while file name, sizes and header flag belong to each object. The table is filled
 * with placeholders on first access and then overwritten cell by cell. Constructing an object
 * empties the names but leaves existing cells alone.
 */
#include "app/state/ExcelFileVO.h"

#include "app/state/XSingleton.h"

#include <optional>

namespace Rad::Iviru::Value {

namespace {

std::optional<QList<QStringList>>& table()
{
    static std::optional<QList<QStringList>> cells;
    return cells;
}

QStringList& workSheets()
{
    static QStringList names;
    return names;
}

} // namespace

static_assert(ExcelFileVO::TableColumns == Util::XSingleton::EXCELMAXCOLUMN);
static_assert(ExcelFileVO::TableRows == Util::XSingleton::EXCELMAXROW + 1);

ExcelFileVO::ExcelFileVO()
{
    ValueList();
    workSheets() = QStringList();
}

const QList<QStringList>& ExcelFileVO::ValueList()
{
    if (!table())
        InitExcelStaticTable();
    return *table();
}

void ExcelFileVO::InitExcelStaticTable()
{
    QList<QStringList> cells;
    cells.reserve(TableRows);
    for (int row = 0; row < TableRows; ++row) {
        QStringList cellsOfRow;
        cellsOfRow.reserve(TableColumns);
        for (int column = 0; column < TableColumns; ++column)
            cellsOfRow.append(QStringLiteral("[%1:%2]").arg(row).arg(column));
        cells.append(std::move(cellsOfRow));
    }
    table() = std::move(cells);
}

void ExcelFileVO::SetupCell(int row, int column, const QString& value)
{
    // The asserts above fix EXCELMAXROW at 500, so row 499 is the last one stored.
    if (row < 0 || row >= Util::XSingleton::EXCELMAXROW || column < 0 || column >= Util::XSingleton::EXCELMAXCOLUMN)
        return;
    // Makes sure the table exists before the optional is dereferenced.
    ValueList();
    (*table())[row][column] = value;
}

void ExcelFileVO::AddWorkSheet(const QString& name)
{
    workSheets().append(name);
}

QStringList ExcelFileVO::GetWorkSheets()
{
    return workSheets();
}

void ExcelFileVO::InitWorkSheet()
{
    // Clears the names for all instances; the members below are reset in this object only.
    workSheets() = QStringList();
    SelectedWorkSheetName = QStringLiteral("");
    NumRowsInSelectedWorksheet = 0;
    NumColumnsInSelectedWorksheet = 0;
}

std::shared_ptr<ExcelFileVO> ExcelFileVO::Clone() const
{
    auto copy = std::make_shared<ExcelFileVO>();
    copy->FileName = FileName;
    copy->FirstRowAsAlias = FirstRowAsAlias;
    return copy;
}

} // namespace Rad::Iviru::Value
