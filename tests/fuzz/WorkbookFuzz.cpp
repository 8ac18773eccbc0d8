// The workbook reader over any file: names, shared strings, and every worksheet it lists, read in turn.

#include "fuzz/FuzzInput.h"
#include "fuzz/WorkbookReading.h"

using namespace ApplicationSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExcelSDK sdk;
    try {
        sdk.DoExcelReading(platform::StorageFile(Fuzzing::AsFile(data, size, QStringLiteral(".xlsx"))));
    } catch (const WorkbookReadError&) {
        return 0;
    }
    Fuzzing::ReadEverySheet(sdk);
    return 0;
}
