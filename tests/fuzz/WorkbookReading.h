#pragma once
// What the workbook fuzz targets do with a workbook once it is open.

#include "spreadsheet/ExcelSDK.h"

namespace Fuzzing {

// Reads every worksheet of the workbook opened by `sdk`; damaged content may end any step.
inline void ReadEverySheet(ApplicationSettings::ExcelSDK& sdk)
{
    if (sdk.unableToOpenFile || !sdk.worksheetNames)
        return;
    const auto sheets = *sdk.worksheetNames;
    bool header = false;
    for (qsizetype i = 0; i < sheets.size() && i < 4; ++i) {
        sdk.isFirstRowHeader = header;
        header = !header;
        try {
            sdk.DoWorksheetReading(sheets[i].first);
        } catch (const ApplicationSettings::WorkbookReadError&) {
            continue;
        }
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                sdk.RetrieveDataStrings(row, column);
        }
    }
}

} // namespace Fuzzing
