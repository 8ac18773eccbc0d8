/*
 * Checks how a column variable reads one worksheet cell per label and starts over after the last
 * data row. The cells live in a static table shared by the whole process, and the row and column
 * counts in the ExcelFileOne object of the application singleton; a column variable holds just its
 * name and position. The fixture resets both shared places around each test, then loads a fake
 * worksheet whose cell texts tell where they came from. Further tests cover the parsing of column
 * names, the bounds of the table and what a new file description resets.
 */
#include "app/state/ExcelVO.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "support/QtPrinters.h"
#include "support/VariableDataTesting.h"

#include <gtest/gtest.h>

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::ExcelFileVO;
using Rad::Iviru::Value::ExcelVO;

namespace {

// Loads a worksheet into the application state the way the workbook reader does: counts into ExcelFileOne,
// data cells into the shared table. Cell texts are "r<row>c<column>" so that every read is identifiable.
class FakeWorkbook : public testing::Test {
protected:
    // Reset on both sides of a test: before, so that leftovers from elsewhere cannot matter, and
    // after, so that nothing stays behind in the process-wide state.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        // Puts the "[row:column]" placeholders back into the cells. The new description below does
        // not do this by itself, since creating one leaves the table as it is.
        ExcelFileVO::InitExcelStaticTable();
        XSingleton::Instance().ExcelFileOne = std::make_shared<ExcelFileVO>();
    }

    // A negative filledDataRows fills all data rows. Giving a number separates what the worksheet
    // claims to hold from what is really in the table, as the tests for large and partly filled
    // sheets need.
    static void load(int rows, int columns, bool firstRowAsAlias, int filledDataRows = -1)
    {
        auto& file = *XSingleton::Instance().ExcelFileOne;
        file.NumRowsInSelectedWorksheet = rows;
        file.NumColumnsInSelectedWorksheet = columns;
        file.FirstRowAsAlias = firstRowAsAlias;
        // A heading row counts in the worksheet but is not stored in the table: 4 rows with
        // headings give data rows 0 to 2. With 0 rows and headings the result is -1, and the loop
        // below simply does not run.
        const int dataRows = filledDataRows >= 0 ? filledDataRows : rows - (firstRowAsAlias ? 1 : 0);
        for (int row = 0; row < dataRows; ++row) {
            for (int column = 0; column < columns; ++column)
                ExcelFileVO::SetupCell(row, column, QStringLiteral("r%1c%2").arg(row).arg(column));
        }
    }

    // Columns are numbered from 1 in names but from 0 in the table, so column(2) reads the cells
    // ending in "c1".
    static ExcelVO column(int number)
    {
        ExcelVO vo;
        vo.Name = XSingleton::ExcelColumnName(number);
        return vo;
    }
};

} // namespace

TEST_F(FakeWorkbook, ColumnsCycleOverTheDataRows)
{
    struct Case {
        int rows;
        bool firstRowAsAlias;
        int columnNumber;
        QStringList expected;
    };
    // In the first case 4 rows less the heading leave 3, so the fourth label is back at r0. In the
    // last one a single data row remains and repeats on every label.
    const Case cases[] = {
        {4, true, 1, {"r0c0", "r1c0", "r2c0", "r0c0", "r1c0"}},
        {3, false, 2, {"r0c1", "r1c1", "r2c1", "r0c1"}},
        {2, true, 3, {"r0c2", "r0c2", "r0c2"}},
    };
    for (const Case& c : cases) {
        reset();
        load(c.rows, 3, c.firstRowAsAlias);
        ExcelVO vo = column(c.columnNumber);
        EXPECT_EQ(takeValues(vo, c.expected.size()), c.expected) << c.rows << " rows, column " << c.columnNumber;
        EXPECT_EQ(vo.currentCounterColumn, c.columnNumber);
    }
}

TEST_F(FakeWorkbook, NoWorksheetGivesEmptyValuesAndStaysInTheTable)
{
    // No worksheet at all, a heading row without data, and rows without columns: in each case
    // there is no cell to read.
    for (const auto& [rows, columns] : {std::pair{0, 0}, std::pair{1, 5}, std::pair{6, 0}}) {
        reset();
        load(rows, columns, true);
        ExcelVO vo = column(1);
        // Two full table lengths, so that a row index that kept growing without data would be
        // caught by the range checks below.
        for (int label = 0; label < 2 * XSingleton::EXCELMAXROW; ++label)
            ASSERT_EQ(vo.GetNextValue(), QString()) << label;
        EXPECT_GE(vo.currentCounterRow, 0);
        EXPECT_LT(vo.currentCounterRow, XSingleton::EXCELMAXROW);
    }
}

TEST_F(FakeWorkbook, MoreRowsThanTheTableCycleAt500)
{
    // The sheet claims 2000 rows, but the table takes data for rows 0 to 499. Reading must turn
    // back at the smaller of the two limits.
    load(2000, 1, false, XSingleton::EXCELMAXROW);
    ExcelVO vo = column(1);
    QString last;
    for (int label = 0; label < XSingleton::EXCELMAXROW; ++label)
        last = vo.GetNextValue();
    EXPECT_EQ(last, QStringLiteral("r499c0"));
    EXPECT_EQ(vo.GetNextValue(), QStringLiteral("r0c0"));
}

TEST_F(FakeWorkbook, UnfilledCellsShowTheirPlace)
{
    // Four rows are claimed and just row 0 is filled. Rows 1 and 2 are still read as part of the
    // sheet and give their placeholders, with the column counted from 0.
    load(4, 2, false, 1);
    ExcelVO vo = column(2);
    EXPECT_EQ(takeValues(vo, 3), (QStringList{"r0c1", "[1:1]", "[2:1]"}));
}

TEST_F(FakeWorkbook, NamesWithoutAColumnGiveEmptyValues)
{
    load(3, 20, false);
    const QString names[] = {QStringLiteral("Excel Column 1"), // too short: no column read
                             QStringLiteral("Excel Column 00 : ECL00"), // column 0
                             QStringLiteral("Excel Column 21 : ECL21"), // beyond 20
                             QStringLiteral("Excel Column xy : ECLxy"), QString()};
    for (const QString& name : names) {
        ExcelVO vo;
        vo.Name = name;
        EXPECT_EQ(takeValues(vo, 2), (QStringList{QString(), QString()})) << name.toStdString();
    }
    // The last column still reads.
    ExcelVO last = column(20);
    EXPECT_EQ(last.GetNextValue(), QStringLiteral("r0c19"));
}

// One parser reads the column from a name, for the cell table's columns and for the objects bound to them.
TEST(ExcelColumnNumber, ReadsTheTwoDigitsAfterTheColumnWord)
{
    // Round trip over each valid number, so that the writer and the parser of names cannot drift
    // apart.
    for (int n = 1; n <= XSingleton::EXCELMAXCOLUMN; ++n)
        EXPECT_EQ(XSingleton::ExcelColumnNumber(XSingleton::ExcelColumnName(n)).value_or(-1), n);
    // The parser has two ways to fail, and value_or(-1) keeps them apart: no result when the name
    // is too short to hold a number, and 0 when the two characters are there but are not digits.
    const struct {
        QString name;
        int number; // -1: no column name at all
    } cases[] = {
        {QStringLiteral("Excel Column 07 : ECL07 (Price)"), 7}, // an alias behind the name
        {QStringLiteral("Excel Column xy : ECLxy"), 0},
        {QStringLiteral("Excel Column 1"), -1},
        {QString(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XSingleton::ExcelColumnNumber(c.name).value_or(-1), c.number) << c.name.toStdString();
}

TEST_F(FakeWorkbook, RowOutsideTheDataStartsOver)
{
    load(3, 1, false);
    // With 3 data rows the valid positions are 0 to 2, so 3 is the first one past the end. A
    // position set from outside is corrected on reading and not used as an index.
    for (int row : {3, 9999, -2}) {
        ExcelVO vo = column(1);
        vo.currentCounterRow = row;
        EXPECT_EQ(vo.GetNextValue(), QStringLiteral("r0c0")) << row;
    }
}

TEST_F(FakeWorkbook, CloneKeepsThePositionAndInitRewinds)
{
    load(5, 1, false);
    ExcelVO vo = column(1);
    vo.Alias = QStringLiteral("Name");
    takeValues(vo, 2);
    const auto copy = vo.Clone();
    EXPECT_EQ(copy->Name, vo.Name);
    EXPECT_EQ(copy->Alias, vo.Alias);
    EXPECT_EQ(copy->GetNextValue(), QStringLiteral("r2c0"));
    // Reading from the copy leaves the original where it was, at row 2 after its two labels.
    EXPECT_EQ(vo.currentCounterRow, 2);
    copy->Init();
    EXPECT_EQ(copy->currentCounterRow, 0);
    // Init clears the column as well as the row, yet the next read finds column 1 again from the
    // name.
    EXPECT_EQ(copy->currentCounterColumn, 0);
    EXPECT_EQ(copy->currentValue, QString());
    EXPECT_EQ(copy->GetNextValue(), QStringLiteral("r0c0"));
}

TEST_F(FakeWorkbook, CellTablePlaceholdersAndBounds)
{
    const auto& table = ExcelFileVO::ValueList();
    // Asserted before the indexed reads below, which would go out of bounds in a smaller table.
    ASSERT_EQ(table.size(), 501);
    for (const QStringList& row : table)
        ASSERT_EQ(row.size(), 20);
    EXPECT_EQ(table.at(0).at(0), QStringLiteral("[0:0]"));
    EXPECT_EQ(table.at(123).at(7), QStringLiteral("[123:7]"));
    EXPECT_EQ(table.at(500).at(19), QStringLiteral("[500:19]"));

    ExcelFileVO::SetupCell(499, 19, QStringLiteral("corner"));
    EXPECT_EQ(ExcelFileVO::ValueList().at(499).at(19), QStringLiteral("corner"));

    // A copy and not a reference, since a reference would change along with the table and make the
    // comparison meaningless. Row 500 exists in the table but cannot be written, so it counts as
    // outside here.
    const QList<QStringList> before = ExcelFileVO::ValueList();
    for (const auto& [row, column] : {std::pair{500, 0}, std::pair{0, 20}, std::pair{-1, 0}, std::pair{0, -1}})
        ExcelFileVO::SetupCell(row, column, QStringLiteral("outside"));
    EXPECT_EQ(ExcelFileVO::ValueList(), before);
}

TEST_F(FakeWorkbook, NewDescriptionsKeepTheTableButNotTheWorksheets)
{
    ExcelFileVO::SetupCell(0, 0, QStringLiteral("kept"));
    ExcelFileVO::AddWorkSheet(QStringLiteral("Sheet1"));
    ExcelFileVO::AddWorkSheet(QStringLiteral("Sheet2"));
    EXPECT_EQ(ExcelFileVO::GetWorkSheets(), (QStringList{"Sheet1", "Sheet2"}));

    ExcelFileVO file;
    file.FileName = QStringLiteral("data.xlsx");
    file.FirstRowAsAlias = false;
    file.SelectedWorkSheetName = QStringLiteral("Sheet2");
    file.NumRowsInSelectedWorksheet = 4;
    // Creating the description above emptied the static worksheet list, although no method was
    // called on it for that purpose.
    EXPECT_TRUE(ExcelFileVO::GetWorkSheets().isEmpty());
    EXPECT_EQ(ExcelFileVO::ValueList().at(0).at(0), QStringLiteral("kept"));

    // The clone keeps the file name and the heading setting, but not the chosen worksheet or its
    // size.
    const auto copy = file.Clone();
    EXPECT_EQ(copy->FileName, QStringLiteral("data.xlsx"));
    EXPECT_FALSE(copy->FirstRowAsAlias);
    EXPECT_TRUE(copy->SelectedWorkSheetName.isEmpty());
    EXPECT_EQ(copy->NumRowsInSelectedWorksheet, 0);

    // The list is filled again because it is empty at this point; otherwise the check after
    // InitWorkSheet would prove nothing.
    ExcelFileVO::AddWorkSheet(QStringLiteral("Sheet3"));
    file.NumColumnsInSelectedWorksheet = 2;
    file.InitWorkSheet();
    EXPECT_TRUE(ExcelFileVO::GetWorkSheets().isEmpty());
    EXPECT_TRUE(file.SelectedWorkSheetName.isEmpty());
    EXPECT_FALSE(file.SelectedWorkSheetName.isNull());
    EXPECT_EQ(file.NumRowsInSelectedWorksheet, 0);
    EXPECT_EQ(file.NumColumnsInSelectedWorksheet, 0);
    EXPECT_EQ(file.FileName, QStringLiteral("data.xlsx"));
}
