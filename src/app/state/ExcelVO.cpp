/*
 * Derives a column from the variable's name and walks the shared cell table one row per call,
 * wrapping after the last data row. Each object keeps its own row position.
 */
#include "app/state/ExcelVO.h"

#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"

#include <algorithm>

namespace Rad::Iviru::Value {

QString ExcelVO::GetNextValue()
{
    using Util::XSingleton;

    if (const std::optional<int> column = XSingleton::ExcelColumnNumber(Name))
        currentCounterColumn = *column;

    // The range tests come before the read: without a worksheet there is nothing to read and nothing to step.
    const auto& file = XSingleton::Instance().ExcelFileOne;
    if (!file)
        return QStringLiteral("");
    int dataRows = file->NumRowsInSelectedWorksheet - (file->FirstRowAsAlias ? 1 : 0);
    if (dataRows <= 0 || file->NumColumnsInSelectedWorksheet <= 0)
        return QStringLiteral("");
    dataRows = std::min(dataRows, XSingleton::EXCELMAXROW);

    // The worksheet may have shrunk since the last call, so a row beyond its data restarts at 0.
    if (currentCounterRow < 0 || currentCounterRow >= dataRows)
        currentCounterRow = 0;
    const int row = currentCounterRow;
    // With 3 data rows, successive calls read 0, 1, 2, 0.
    if (++currentCounterRow >= dataRows)
        currentCounterRow = 0;

    // Column 0, as Init leaves it, becomes -1 and gives empty text, though the row has advanced.
    const int column = currentCounterColumn - 1;
    if (column < 0 || column >= XSingleton::EXCELMAXCOLUMN)
        return QStringLiteral("");
    return ExcelFileVO::ValueList().at(row).at(column);
}

void ExcelVO::Init()
{
    currentValue = QStringLiteral("");
    currentCounterRow = 0;
    currentCounterColumn = 0;
}

} // namespace Rad::Iviru::Value
