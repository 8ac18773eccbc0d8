// What reading a workbook costs in memory: each workbook is read in a process of its own
// (spreadsheet_read_peak), whose peak resident memory may exceed what it had before reading by the file's
// size and at most 64 MiB more, whatever the size of the sheet or of its strings.

#include "spreadsheet/ExcelSDK.h"
#include "spreadsheet/WorkbookBuilder.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace SpreadsheetTesting;

namespace {

// 64 shifted left by 20 bits is 67,108,864 bytes. The tests below demand strictly less than this,
// so a reading that lands exactly on the limit fails.
constexpr qint64 AllowedAboveFile = qint64(64) << 20;

struct Reading {
    // Signed, because the result is negative when reading costs less memory than the file's own
    // size.
    qint64 aboveFile = 0; // bytes of peak memory beyond the baseline and the file
    int numRows = 0;
    int numColumns = 0;
    QString firstCell;
};

// Starts the helper program on the path, waits for it and takes the figures from the one line it
// prints. A process's peak memory never falls again, so measuring in this process would also count
// the workbooks built here and the readings before. On failure it records a test failure and
// returns nullopt, so callers must check the result before using it.
std::optional<Reading> readInOwnProcess(const QString& path)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Freed memory kept back by the address sanitizer would count as memory the reader holds.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // The new options go after those already set, joined by a colon, because the sanitizer lets a
    // later option override an earlier one. The leak check at exit is switched off as well, since
    // its findings would change the exit code tested below.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("quarantine_size_mb=0:detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SPREADSHEET_READ_PEAK), {path});
    // The limit is in milliseconds, so the helper has five minutes. A program that could not be
    // started also ends up here, because waitForFinished then returns false.
    if (!process.waitForFinished(300'000) || process.exitCode() != 0) {
        ADD_FAILURE() << path.toStdString() << ": " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    // Fields 0 and 1 are the memory before and after in KiB, 2 the file size in bytes, 3 and 4 the
    // rows and columns, and from 6 on the first cell's text. Six fields are enough, because
    // trimming takes away the separator after field 5 when that text is empty.
    const QStringList fields = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u' ');
    if (fields.size() < 6) {
        ADD_FAILURE() << "unexpected output " << fields.join(u' ').toStdString();
        return std::nullopt;
    }
    Reading reading;
    // The memory figures are turned into bytes before the file size is taken off. With 20,000 KiB
    // before, 30,000 KiB after and a file of 1,000,000 bytes, the result is 10,240,000 - 1,000,000
    // = 9,240,000.
    reading.aboveFile = (fields[1].toLongLong() - fields[0].toLongLong()) * 1024 - fields[2].toLongLong();
    reading.numRows = fields[3].toInt();
    reading.numColumns = fields[4].toInt();
    // The text may hold spaces itself, so the pieces the split made of it are joined again. The
    // split keeps empty pieces, which preserves runs of spaces inside the text.
    reading.firstCell = fields.mid(6).join(u' ');
    return reading;
}

// The file is flushed and closed when the local QFile is destroyed on return, so the helper
// process finds complete content. The path is valid as long as the caller's QTemporaryDir lives.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// Both generated workbooks have this one sheet and no relationships part, so rId1 leads to
// xl/worksheets/sheet1.xml by its number.
const QByteArray workbookPart = workbookXml({{QStringLiteral("rId1"), QStringLiteral("Data")}});

// 100,000 rows of 20 columns as spreadsheet programs write them: numbers, texts of their own per cell,
// repeated texts, dates; every text in the shared-string table.
QByteArray largeWorkbook()
{
    constexpr int rows = 100'000;
    constexpr int columns = 20;
    QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<dimension ref=\"A1:T100000\"/><sheetData>";
    // 100,000 * 20 * 36 reserves 72,000,000 bytes up front, which spares the repeated copying of a
    // growing buffer.
    sheet.reserve(qsizetype(rows) * columns * 36);
    QByteArray strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    int stringCount = 0;
    for (const char* city : {"Zürich", "København", "Kraków", "東京", "São Paulo"})
        strings += QByteArray("<si><t>") + city + "</t></si>";
    // Index of the next shared string. The five cities take 0 to 4, so the first customer text is
    // number 5.
    stringCount = 5;
    for (int r = 1; r <= rows; ++r) {
        sheet += "<row r=\"" + QByteArray::number(r) + "\" spans=\"1:20\">";
        for (int c = 0; c < columns; ++c) {
            // One letter is enough as long as there are at most 26 columns; 20 columns end at T.
            const QByteArray reference = QByteArray(1, char('A' + c)) + QByteArray::number(r);
            switch (c % 4) {
            // Row 1, column A gives 1 * 7 + 0 = 7, which the test expects as the first cell.
            case 0: sheet += "<c r=\"" + reference + "\"><v>" + QByteArray::number(r * 7 + c) + "</v></c>"; break;
            case 1:
                // The text must be appended in the same step as the cell that uses stringCount, or
                // later cells would point at the wrong text. Columns B, F, J, N and R come here,
                // which makes 500,000 texts.
                strings += "<si><t>Customer " + QByteArray::number(r) + "-" + QByteArray::number(c) + "</t></si>";
                sheet += "<c r=\"" + reference + "\" t=\"s\"><v>" + QByteArray::number(stringCount++) + "</v></c>";
                break;
            case 2:
                // The remainder stays within 0 to 4, the indexes of the cities: C1 gets (1 + 2) %
                // 5 = 3.
                sheet += "<c r=\"" + reference + "\" t=\"s\"><v>" + QByteArray::number((r + c) % 5) + "</v></c>";
                break;
            default:
                sheet += "<c r=\"" + reference + "\" s=\"1\"><v>" + QByteArray::number(40000 + r % 3000) + "</v></c>";
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    strings += "</sst>";
    return makeZip({{QStringLiteral("xl/workbook.xml"), workbookPart},
                    {QStringLiteral("xl/sharedStrings.xml"), strings},
                    {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
}

// A small file holding a 100 MiB shared string and a 100 MiB inline string.
QByteArray hugeStringWorkbook()
{
    // One repeated letter compresses to almost nothing, so 200 MiB of text fit in a file of less
    // than 1 MiB.
    const QByteArray huge(qsizetype(100) << 20, 'x');
    const QByteArray strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" + huge
                               + "</t></si><si><t>small</t></si></sst>";
    const QByteArray sheet =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>"
        + huge + "</t></is></c></row></sheetData></worksheet>";
    return makeZip({{QStringLiteral("xl/workbook.xml"), workbookPart},
                    {QStringLiteral("xl/sharedStrings.xml"), strings},
                    {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
}

} // namespace

// Measures the fixture workbooks, then a sheet with many cells, then two huge strings, so that
// memory growing with the sheet or with a string's length shows up.
TEST(ExcelSDKMemory, ReadingNeedsLittleMoreThanTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    QStringList workbooks;
    const QDir fixtures(QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/spreadsheet"));
    for (const QString& name : fixtures.entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.xlsm")}, QDir::Files)) {
        if (!name.startsWith(QStringLiteral("renamed_")))
            workbooks.append(fixtures.filePath(name));
    }
    // A wrong or missing directory gives an empty list, and the loop below would then pass without
    // reading anything.
    ASSERT_GE(workbooks.size(), 10);
    for (const QString& path : workbooks) {
        const std::optional<Reading> reading = readInOwnProcess(path);
        ASSERT_TRUE(reading) << path.toStdString();
        EXPECT_LT(reading->aboveFile, AllowedAboveFile) << path.toStdString();
    }

    const QString large = write(dir, QStringLiteral("large.xlsx"), largeWorkbook());
    const std::optional<Reading> largeReading = readInOwnProcess(large);
    ASSERT_TRUE(largeReading);
    EXPECT_EQ(largeReading->numRows, 100'000);
    EXPECT_EQ(largeReading->numColumns, 20);
    EXPECT_EQ(largeReading->firstCell, QStringLiteral("7"));
    EXPECT_LT(largeReading->aboveFile, AllowedAboveFile) << largeReading->aboveFile / 1024 << " KiB";

    const QString huge = write(dir, QStringLiteral("huge.xlsx"), hugeStringWorkbook());
    // The file size is taken off the measured memory, so it has to be small here; otherwise it
    // could hide a string held in full.
    ASSERT_LT(QFileInfo(huge).size(), 1 << 20);
    const std::optional<Reading> hugeReading = readInOwnProcess(huge);
    ASSERT_TRUE(hugeReading);
    // Texts are cut to the longest a cell may hold.
    EXPECT_EQ(hugeReading->firstCell, QString(40, u'x'));
    EXPECT_LT(hugeReading->aboveFile, AllowedAboveFile) << hugeReading->aboveFile / 1024 << " KiB";
    std::printf("peak above the file: 100,000 x 20 %lld KiB, 100 MiB strings %lld KiB\n",
                qlonglong(largeReading->aboveFile / 1024), qlonglong(hugeReading->aboveFile / 1024));
}
