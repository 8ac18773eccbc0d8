#include "app/state/ExcelVO.h"

#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"

#include <algorithm>

namespace Rad::Iviru::Value {

namespace {
// "Excel Column 01 : ECL01": the column number is written at positions 13 and 14.
constexpr int columnDigitsAt = 13;
constexpr int shortestName = 23;
} // namespace

QString ExcelVO::GetNextValue()
{
    using Util::XSingleton;

    if (Name.size() >= shortestName) {
        bool ok = false;
        const int column = Name.mid(columnDigitsAt, 2).toInt(&ok);
        currentCounterColumn = ok ? column : 0;
    }

    // The range tests come before the read: without a worksheet there is nothing to read and nothing to step.
    const auto& file = XSingleton::Instance().ExcelFileOne;
    if (!file)
        return QStringLiteral("");
    int dataRows = file->NumRowsInSelectedWorksheet - (file->FirstRowAsAlias ? 1 : 0);
    if (dataRows <= 0 || file->NumColumnsInSelectedWorksheet <= 0)
        return QStringLiteral("");
    dataRows = std::min(dataRows, XSingleton::EXCELMAXROW);

    if (currentCounterRow < 0 || currentCounterRow >= dataRows)
        currentCounterRow = 0;
    const int row = currentCounterRow;
    if (++currentCounterRow >= dataRows)
        currentCounterRow = 0;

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
