// Workbooks written by real spreadsheet programs (openpyxl, and the same re-saved by LibreOffice) read as
// their source data says: make_fixtures.py wrote the data and, from it, expected.json.

#include "spreadsheet/ExcelSDK.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using ApplicationSettings::ExcelSDK;

namespace {

QString fixturePath(const QString& name)
{
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/spreadsheet/") + name;
}

struct ExpectedSheet {
    QString name;
    QHash<QString, QString> cells; // by reference
    int firstRow = 0; // 0 when the sheet has no cells
    int lastRow = 0;
    int lastColumn = 0; // 1-based
};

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

int rowNumber(const QString& reference)
{
    return reference.mid(reference.indexOf(QRegularExpression(QStringLiteral("[0-9]")))).toInt();
}

QList<ExpectedSheet> expectedSheets(const QString& fixture)
{
    QFile file(fixturePath(QStringLiteral("expected.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    QList<ExpectedSheet> sheets;
    for (const QJsonValue& value : all.value(fixture).toObject().value(QStringLiteral("sheets")).toArray()) {
        const QJsonObject object = value.toObject();
        ExpectedSheet sheet;
        sheet.name = object.value(QStringLiteral("name")).toString();
        const QJsonObject cells = object.value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            sheet.cells.insert(it.key(), it.value().toString());
            const int row = rowNumber(it.key());
            sheet.firstRow = sheet.firstRow == 0 ? row : std::min(sheet.firstRow, row);
            sheet.lastRow = std::max(sheet.lastRow, row);
            sheet.lastColumn = std::max(sheet.lastColumn, columnNumber(it.key()));
        }
        sheets.append(sheet);
    }
    EXPECT_FALSE(sheets.isEmpty()) << fixture.toStdString();
    return sheets;
}

QString letter(int column) { return QString(QChar(u'A' + column)); }

// Every lookup of data rows 0..510 and columns 0..27 against the source data, for both header choices.
void expectSheetRead(ExcelSDK& sdk, const QString& id, const ExpectedSheet& sheet)
{
    SCOPED_TRACE(sheet.name.toStdString());
    sdk.isFirstRowHeader = false;
    sdk.DoWorksheetReading(id);

    if (sheet.cells.isEmpty()) {
        EXPECT_TRUE(sdk.worksheetIsEmpty);
        EXPECT_EQ(sdk.numColumns, 0);
        EXPECT_EQ(sdk.numRows, 0);
        EXPECT_TRUE(sdk.headers.isEmpty());
        EXPECT_EQ(sdk.RetrieveDataStrings(0, 0), QString());
        return;
    }
    EXPECT_FALSE(sdk.worksheetIsEmpty);
    EXPECT_EQ(sdk.numRows, sheet.lastRow);
    EXPECT_EQ(sdk.numColumns, sheet.lastColumn);

    QStringList headers;
    for (int column = 0; column < sheet.lastColumn; ++column) {
        const QString reference = letter(column) + QString::number(sheet.firstRow);
        const bool located = column < 26 && sheet.firstRow <= 9 && sheet.cells.contains(reference);
        headers.append(located ? sheet.cells.value(reference) : QStringLiteral("___Field%1").arg(column + 1));
    }
    EXPECT_EQ(sdk.headers, headers);

    for (const bool header : {false, true}) {
        sdk.isFirstRowHeader = header;
        sdk.DoWorksheetReading(id);
        const int firstDataRow = sheet.firstRow + (header ? 1 : 0);
        for (int dataRow = 0; dataRow <= 510; ++dataRow) {
            const int row = firstDataRow + dataRow;
            for (int column = 0; column < 28; ++column) {
                const QString reference = letter(column) + QString::number(row);
                const QString expected = column < 26 && row <= ExcelSDK::MaxStoredRow ? sheet.cells.value(reference) : QString();
                ASSERT_EQ(sdk.RetrieveDataStrings(dataRow, column), expected)
                    << "data row " << dataRow << " column " << column << " header " << header;
            }
        }
    }
}

struct Fixture {
    const char* file;
    const char* data;
};

void PrintTo(const Fixture& fixture, std::ostream* os) { *os << fixture.file; }

class ExcelSDKWorkbook : public testing::TestWithParam<Fixture> {};

} // namespace

TEST_P(ExcelSDKWorkbook, ReadsEverySheetAsItsSourceData)
{
    const QString path = fixturePath(QString::fromLatin1(GetParam().file));
    const QList<ExpectedSheet> sheets = expectedSheets(QString::fromLatin1(GetParam().data));

    ExcelSDK sdk;
    sdk.DoExcelReading(platform::StorageFile(path));
    ASSERT_FALSE(sdk.unableToOpenFile);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ExcelSDK::base64str, QString::fromLatin1(file.readAll().toBase64()));

    ASSERT_TRUE(sdk.worksheetNames);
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
    const QList<ExpectedSheet> sheets = expectedSheets(QString::fromLatin1(GetParam().data));
    ExcelSDK picked;
    picked.DoExcelReading(platform::StorageFile(fixturePath(QString::fromLatin1(GetParam().file))));
    ASSERT_FALSE(picked.unableToOpenFile);

    ExcelSDK stored;
    ASSERT_FALSE(stored.OpenFile(ExcelSDK::base64str));
    stored.IterateWorksheetNames();
    stored.ReadSharedStrings();
    ASSERT_TRUE(stored.worksheetNames);
    EXPECT_EQ(*stored.worksheetNames, *picked.worksheetNames);
    expectSheetRead(stored, stored.worksheetNames->first().first, sheets.first());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExcelSDKWorkbook,
                         testing::Values(Fixture{"op_products.xlsx", "products"}, Fixture{"lo_products.xlsx", "products"},
                                         Fixture{"lo_products.xlsm", "products"},
                                         Fixture{"op_many_rows.xlsx", "many_rows"},
                                         Fixture{"lo_many_rows.xlsx", "many_rows"}, Fixture{"lo_rich.xlsx", "rich"}),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             return QString::fromLatin1(info.param.file).replace(u'.', u'_').toStdString();
                         });
