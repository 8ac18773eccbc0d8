// Reads a workbook the way the spreadsheet-column variables do (open the file, list the sheets, read the
// shared strings, read the first sheet, look up the 500 x 20 cell table) and prints the resident memory
// before and the peak after, so that a test can measure what reading costs in a process of its own.
//
// Usage: spreadsheet_read_peak WORKBOOK
// Prints: baseline_kib peak_kib file_bytes num_rows num_columns table_utf8_bytes first_cell

#include "spreadsheet/ExcelSDK.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"). The peak is taken from there rather than from
// getrusage, whose maximum carries over from the parent through fork and exec.
long statusKib(const char* field)
{
    long kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, field, length) == 0 && line[length] == ':')
                kib = std::atol(line + length + 1);
        }
        std::fclose(status);
    }
    return kib;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WORKBOOK\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const long baseline = statusKib("VmRSS");
    try {
        ApplicationSettings::ExcelSDK sdk;
        sdk.DoExcelReading(platform::StorageFile(path));
        if (sdk.unableToOpenFile || !sdk.worksheetNames || sdk.worksheetNames->isEmpty()) {
            std::fprintf(stderr, "the workbook did not open\n");
            return 1;
        }
        sdk.DoWorksheetReading(sdk.worksheetNames->first().first);
        qsizetype tableBytes = 0;
        for (int row = 0; row < 500; ++row)
            for (int column = 0; column < 20; ++column)
                tableBytes += sdk.RetrieveDataStrings(row, column).toUtf8().size();
        const QByteArray first = sdk.RetrieveDataStrings(0, 0).left(40).toUtf8();
        std::printf("%ld %ld %lld %d %d %lld %s\n", baseline, statusKib("VmHWM"), qlonglong(QFileInfo(path).size()),
                    sdk.numRows, sdk.numColumns, qlonglong(tableBytes), first.constData());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
