#pragma once
// A spreadsheet-column variable: successive labels take successive data rows of the shared cell table.

#include "app/state/ValueObject.h"

#include <QString>

#include <memory>

namespace Rad::Iviru::Value {

class ExcelVO : public ValueObject {
public:
    // The cell of the next label, cycling over the loaded worksheet's data rows; empty without a worksheet
    // and for a name that carries no column 1 to 20.
    QString GetNextValue();
    void Init();
    std::shared_ptr<ExcelVO> Clone() const { return std::make_shared<ExcelVO>(*this); }

    QString currentValue;
    int currentCounterRow = 0; // row of the cell table the next label reads; 0 is the first data row
    int currentCounterColumn = 0; // 1 to 20, taken from the name
    QString Alias = QStringLiteral("");
    QString Name; // "Excel Column 01 : ECL01" ... "Excel Column 20 : ECL20"
};

} // namespace Rad::Iviru::Value
