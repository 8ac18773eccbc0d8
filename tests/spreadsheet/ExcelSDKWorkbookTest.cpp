// Workbooks written by real spreadsheet programs and libraries (make_fixtures.py in the data folder names
// them) read as the producing program was told to write them: expected.json holds that source data.

#include "spreadsheet/ExcelSDK.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using ApplicationSettings::ExcelSDK;

namespace {

QString fixturePath(const QString& name)
{
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/spreadsheet/") + name;
}

// One sheet as expected.json describes it, filled by expectedSheets. lastRow and lastColumn are
// worked out from the cell references, while firstRow comes from the JSON because a producer may
// write row elements that hold no cells.
struct ExpectedSheet {
    QString name;
    QHash<QString, QJsonValue> cells; // by reference: text, number (dates as serial days) or boolean
    int firstRow = 0; // of the first row element; 0 when the sheet has no rows
    int lastRow = 0; // of any cell
    int lastColumn = 0; // 1-based
};

// Reads the leading letters as a base-26 number whose digits run from A = 1 to Z = 26, so "Z9"
// gives 26 and "AB12" gives 1 * 26 + 2 = 28. The letters must be capitals; a reference that starts
// with a digit gives 0.
int columnNumber(const QString& reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column;
}

// Takes everything from the first digit on: "AB12" is cut at index 2 and gives 12.
int rowNumber(const QString& reference)
{
    return reference.mid(reference.indexOf(QRegularExpression(QStringLiteral("[0-9]")))).toInt();
}

// Parsed once, on the first call, and kept for the whole run, so the returned reference stays
// valid. If the file can't be opened, the test that called first reports it and the object stays
// empty, which later callers notice through the check in expectedSheets.
const QJsonObject& expectedJson()
{
    static const QJsonObject all = [] {
        QFile file(fixturePath(QStringLiteral("expected.json")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return all;
}

// Joins two parts of the JSON: "fixtures" lists the name and first row of each sheet in a file,
// and "sheets" holds the cells under the sheet's name. Fixtures that list the same sheet name
// therefore share one set of cells and differ only in firstRow. The order of the list is kept,
// because the tests match sheets to the reader's by position.
QList<ExpectedSheet> expectedSheets(const QString& fixture)
{
    const QJsonObject cellsBySheet = expectedJson().value(QStringLiteral("sheets")).toObject();
    QList<ExpectedSheet> sheets;
    for (const QJsonValue& value :
         expectedJson().value(QStringLiteral("fixtures")).toObject().value(fixture).toArray()) {
        const QJsonObject object = value.toObject();
        ExpectedSheet sheet;
        sheet.name = object.value(QStringLiteral("name")).toString();
        sheet.firstRow = object.value(QStringLiteral("firstRow")).toInt(0);
        const QJsonObject cells = cellsBySheet.value(sheet.name).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            sheet.cells.insert(it.key(), it.value());
            sheet.lastRow = std::max(sheet.lastRow, rowNumber(it.key()));
            sheet.lastColumn = std::max(sheet.lastColumn, columnNumber(it.key()));
        }
        sheets.append(sheet);
    }
    // A fixture name that the JSON doesn't know would otherwise give an empty list and leave the
    // callers nothing to compare.
    EXPECT_FALSE(sheets.isEmpty()) << fixture.toStdString();
    return sheets;
}

// Texts must be equal; numbers equal in value, whatever digits the producer chose to write them in;
// booleans are stored as 1 and 0.
testing::AssertionResult holds(const QString& actual, const QJsonValue& expected)
{
    bool equal = false;
    // A reference absent from the source data arrives here as undefined, and the reader must then
    // give empty text.
    if (expected.isUndefined() || expected.isNull()) {
        equal = actual.isEmpty();
    } else if (expected.isString()) {
        equal = actual == expected.toString();
    } else if (expected.isBool()) {
        equal = actual == (expected.toBool() ? u"1" : u"0");
    } else {
        bool ok = false;
        const double value = actual.toDouble(&ok);
        const double wanted = expected.toDouble();
        // The tolerance is relative above 1 and absolute below it: a wanted 45000 allows a
        // difference of 4.5e-8, a wanted 0.5 allows 1e-12. Text that doesn't parse as a number,
        // empty text included, fails through ok.
        equal = ok && std::abs(value - wanted) <= 1e-12 * std::max(1.0, std::abs(wanted));
    }
    if (equal)
        return testing::AssertionSuccess();
    // QJsonDocument takes only an array or object at its top level, so the value is wrapped in an
    // array. The printed form also shows its type: ["1"] is a text, [1] a number.
    return testing::AssertionFailure()
           << "read \"" << actual.toStdString() << "\", expected "
           << QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact).toStdString();
}

// Zero-based, and right for 0..25 only: 26 gives the character after Z, not "AA". Callers test
// column < 26 before they use the reference for a lookup.
QString letter(int column)
{
    return QString(QChar(u'A' + column));
}

// Every lookup of data rows 0..510 and columns 0..27 against the source data, for both header choices.
void expectSheetRead(ExcelSDK& sdk, const QString& id, const ExpectedSheet& sheet)
{
    SCOPED_TRACE(sheet.name.toStdString());
    sdk.isFirstRowHeader = false;
    sdk.DoWorksheetReading(id);

    // A sheet without row elements must reset all counts and headers, also when the same reader
    // held a filled sheet just before.
    if (sheet.firstRow == 0) {
        EXPECT_TRUE(sdk.worksheetIsEmpty);
        EXPECT_EQ(sdk.numColumns, 0);
        EXPECT_EQ(sdk.numRows, 0);
        EXPECT_TRUE(sdk.headers.isEmpty());
        EXPECT_EQ(sdk.RetrieveDataStrings(0, 0), QString());
        return;
    }
    EXPECT_FALSE(sdk.worksheetIsEmpty);
    // The expected count is the number of the last row with a cell, so blank rows above or between
    // the data count too.
    EXPECT_EQ(sdk.numRows, sheet.lastRow);
    EXPECT_EQ(sdk.numColumns, sheet.lastColumn);

    // The loop below indexes headers up to lastColumn, so a wrong size has to end this function
    // here.
    ASSERT_EQ(sdk.headers.size(), sheet.lastColumn);
    for (int column = 0; column < sheet.lastColumn; ++column) {
        const QString reference = letter(column) + QString::number(sheet.firstRow);
        // A header text is expected only from columns A to Z of a first row numbered 1 to 9 and
        // only where the source has a cell. Everywhere else the name is made from the one-based
        // column: column index 2 gives "___Field3".
        if (column < 26 && sheet.firstRow <= 9 && sheet.cells.contains(reference))
            EXPECT_TRUE(holds(sdk.headers[column], sheet.cells.value(reference))) << "header " << column;
        else
            EXPECT_EQ(sdk.headers[column], QStringLiteral("___Field%1").arg(column + 1));
    }

    for (const bool header : {false, true}) {
        sdk.isFirstRowHeader = header;
        sdk.DoWorksheetReading(id);
        // Data row 0 is the first row element, or the one below it when that row serves as header:
        // with firstRow 3 the data starts at sheet row 3 or 4.
        const int firstDataRow = sheet.firstRow + (header ? 1 : 0);
        for (int dataRow = 0; dataRow <= 510; ++dataRow) {
            const int row = firstDataRow + dataRow;
            for (int column = 0; column < 28; ++column) {
                const QString reference = letter(column) + QString::number(row);
                // Past column Z or past MaxStoredRow the expectation is undefined even if the
                // source has a cell there, so the reader must answer with empty text instead of
                // wrapping round or failing.
                const QJsonValue expected = column < 26 && row <= ExcelSDK::MaxStoredRow
                                                ? sheet.cells.value(reference)
                                                : QJsonValue(QJsonValue::Undefined);
                // The first mismatch ends the check of this sheet; a shifted row could otherwise
                // report thousands of failures.
                ASSERT_TRUE(holds(sdk.RetrieveDataStrings(dataRow, column), expected))
                    << "data row " << dataRow << " column " << column << " header " << header;
            }
        }
    }
}

struct Fixture {
    const char* file;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Fixture. Without it, failures would print the raw bytes of the struct.
void PrintTo(const Fixture& fixture, std::ostream* os)
{
    *os << fixture.file;
}

class ExcelSDKWorkbook : public testing::TestWithParam<Fixture> {};

} // namespace

TEST_P(ExcelSDKWorkbook, ReadsEverySheetAsItsSourceData)
{
    const QString path = fixturePath(QString::fromLatin1(GetParam().file));
    const QList<ExpectedSheet> sheets = expectedSheets(QString::fromLatin1(GetParam().file));

    ExcelSDK sdk;
    sdk.DoExcelReading(platform::StorageFile(path));
    ASSERT_FALSE(sdk.unableToOpenFile);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The static member must hold the file byte for byte, since ReopensFromTheStoredText builds a
    // second reader from it alone.
    EXPECT_EQ(ExcelSDK::base64str.bytes(), file.readAll());

    ASSERT_TRUE(sdk.worksheetNames);
    // Both loops below use one index for the two lists, so their sizes must agree first.
    ASSERT_EQ(sdk.worksheetNames->size(), sheets.size());
    for (int i = 0; i < sheets.size(); ++i)
        EXPECT_EQ(sdk.worksheetNames->at(i).second, sheets[i].name);

    // The last sheet first, so that no read leans on the one before.
    for (int i = int(sheets.size()) - 1; i >= 0; --i)
        expectSheetRead(sdk, sdk.worksheetNames->at(i).first, sheets[i]);
}

// A document keeps only the base64 text; reopening it gives the same cells.
TEST_P(ExcelSDKWorkbook, ReopensFromTheStoredText)
{
    const QList<ExpectedSheet> sheets = expectedSheets(QString::fromLatin1(GetParam().file));
    ExcelSDK picked;
    picked.DoExcelReading(platform::StorageFile(fixturePath(QString::fromLatin1(GetParam().file))));
    ASSERT_FALSE(picked.unableToOpenFile);

    ExcelSDK stored;
    // OpenFile returns false when the text opened. This reader never calls DoExcelReading, so the
    // sheet names and shared strings have to be read by separate calls before any worksheet is.
    ASSERT_FALSE(stored.OpenFile(ExcelSDK::base64str.toBase64()));
    stored.IterateWorksheetNames();
    stored.ReadSharedStrings();
    ASSERT_TRUE(stored.worksheetNames);
    EXPECT_EQ(*stored.worksheetNames, *picked.worksheetNames);
    expectSheetRead(stored, stored.worksheetNames->first().first, sheets.first());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExcelSDKWorkbook,
                         testing::Values(Fixture{"op_normal.xlsx"}, Fixture{"op_write_only.xlsx"},
                                         Fixture{"xw_normal.xlsx"}, Fixture{"xw_constant_memory.xlsx"},
                                         Fixture{"lo_fods.xlsx"}, Fixture{"lo_fods.xlsm"}, Fixture{"lo_rich.xlsx"},
                                         Fixture{"gn_ssconvert.xlsx"}, Fixture{"excel_style.xlsx"},
                                         Fixture{"excel_prefixed.xlsx"}),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "lo_fods_xlsx". The extension stays in the name because lo_fods
                             // exists as .xlsx and .xlsm, and names must be unique.
                             return QString::fromLatin1(info.param.file).replace(u'.', u'_').toStdString();
                         });

// Files people rename to .xlsx open as no workbook, and the reader says what they are.
TEST(ExcelSDKFileKinds, RenamedLegacyAndOpenDocumentWorkbooksSayWhatTheyAre)
{
    const std::pair<const char*, const char*> cases[] = {
        {"renamed_xls.xlsx", "legacy Excel workbook (.xls)"},
        {"renamed_ods.xlsx", "OpenDocument spreadsheet (.ods)"},
    };
    for (const auto& [file, kind] : cases) {
        ExcelSDK sdk;
        sdk.DoExcelReading(platform::StorageFile(fixturePath(QString::fromLatin1(file))));
        EXPECT_TRUE(sdk.unableToOpenFile) << file;
        EXPECT_FALSE(sdk.excelArchive) << file;
        EXPECT_TRUE(sdk.unableToOpenReason.contains(QString::fromLatin1(kind))) << sdk.unableToOpenReason.toStdString();
        EXPECT_TRUE(sdk.unableToOpenReason.contains(QStringLiteral("save it as an .xlsx workbook"))) << file;
        EXPECT_FALSE(ExcelSDK::base64str.isEmpty()) << file; // the file's bytes are held all the same
    }
    // The counterpart: a real workbook must open and leave no reason behind.
    ExcelSDK workbook;
    workbook.DoExcelReading(platform::StorageFile(fixturePath(QStringLiteral("lo_fods.xlsx"))));
    EXPECT_FALSE(workbook.unableToOpenFile);
    EXPECT_TRUE(workbook.unableToOpenReason.isEmpty());
}
