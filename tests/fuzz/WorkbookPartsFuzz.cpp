// The workbook reader over well-formed zip archives whose parts are fuzzed: the input, cut at "\n--\n", gives
// the workbook, its relationships, the shared strings and two worksheets, so that the XML readers behind the
// zip layer see far more inputs than through random archive bytes.

#include "fuzz/FuzzInput.h"
#include "fuzz/WorkbookReading.h"
#include "spreadsheet/WorkbookBuilder.h"

#include <stdexcept>

using namespace ApplicationSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QStringList names{
        QStringLiteral("xl/workbook.xml"),          QStringLiteral("xl/_rels/workbook.xml.rels"),
        QStringLiteral("xl/sharedStrings.xml"),     QStringLiteral("xl/worksheets/sheet1.xml"),
        QStringLiteral("xl/worksheets/sheet2.xml"),
    };
    const QList<QByteArray> parts = Fuzzing::Parts(data, size);
    SpreadsheetTesting::ZipEntries entries;
    for (qsizetype i = 0; i < parts.size() && i < names.size(); ++i)
        entries.append({names[i], parts[i]});
    QByteArray zip;
    try {
        zip = SpreadsheetTesting::makeZip(entries);
    } catch (const std::runtime_error&) {
        return 0;
    }
    ExcelSDK sdk;
    ExcelSDK::base64str = SpreadsheetTesting::base64Of(zip);
    try {
        sdk.DoExcelReading();
    } catch (const WorkbookReadError&) {
        return 0;
    }
    Fuzzing::ReadEverySheet(sdk);
    return 0;
}
