// The reader's rules on hand-made workbooks: how parts are found, what a cell's text is, which rows and
// columns are stored and looked up, and how damaged or hostile content fails.

#include "spreadsheet/ExcelSDK.h"
#include "spreadsheet/WorkbookBuilder.h"
#include "support/QtPrinters.h"

#include "app/state/XSingleton.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using ApplicationSettings::ExcelSDK;
using ApplicationSettings::WorkbookReadError;
using namespace SpreadsheetTesting;

namespace {

// The part that rId1 leads to in a workbook without a relationships part.
const QString sheet1 = QStringLiteral("xl/worksheets/sheet1.xml");

// Builds one c element; cell("A7", "4", "s") gives a cell of type s with the value 4, and an empty
// type leaves the attribute out. The value goes in unescaped, so callers can pass broken markup on
// purpose and must escape anything else themselves.
QString cell(const QString& reference, const QString& value, const QString& type = QString())
{
    const QString t = type.isEmpty() ? QString() : QStringLiteral(" t=\"%1\"").arg(type);
    return QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(reference, t, value);
}

// Builds one row element around finished cell markup; an empty spans text leaves that attribute
// out.
QString row(int number, const QString& cells, const QString& spans = QString())
{
    const QString s = spans.isEmpty() ? QString() : QStringLiteral(" spans=\"%1\"").arg(spans);
    // The number is filled in first, and the two texts then go in together by a single arg call.
    // Were the cells put in first, a place marker such as %1 in their text would be replaced too.
    return QStringLiteral("<row r=\"%1\"%2>%3</row>").arg(number).arg(s, cells);
}

// A reader with the workbook opened, its names and shared strings read.
std::unique_ptr<ExcelSDK> opened(const QByteArray& zip)
{
    auto sdk = std::make_unique<ExcelSDK>();
    // The workbook text is static and shared by the readers, and DoExcelReading without an
    // argument reads from it. It must therefore be set before the call, and it stays set for
    // whatever runs next.
    ExcelSDK::base64str = base64Of(zip);
    sdk->DoExcelReading();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_FALSE(sdk->unableToOpenFile);
    return sdk;
}

// A reader with one worksheet (rId1) read.
std::unique_ptr<ExcelSDK> readSheet(const QString& rows, const QStringList& shared = {}, bool header = false)
{
    auto sdk = opened(simpleWorkbook({rows}, shared));
    // The flag has to be set before the sheet is read, as reading uses it to place the first data
    // row. Changing it later takes effect with the next DoWorksheetReading.
    sdk->isFirstRowHeader = header;
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    return sdk;
}

// Builds a relationships part in which each pair becomes a relationship of the worksheet type. Id
// and target go in by one arg call, so the %20 in a target is not mistaken for a place marker.
// Neither is escaped.
QString relationships(const QList<std::pair<QString, QString>>& idAndTarget)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><Relationships "
                                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (const auto& [id, target] : idAndTarget)
        xml += QStringLiteral("<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                              "2006/relationships/worksheet\" Target=\"%2\"/>")
                   .arg(id, target);
    return xml + QStringLiteral("</Relationships>");
}

// Puts another file name into the application-wide singleton for the length of a scope. The
// destructor restores the old one even when an assertion or an exception ends the test early, so
// tests that run later do not see the changed name.
class ShortScanFileName {
public:
    // The old name is saved in the initializer list, before the body overwrites it.
    explicit ShortScanFileName(const QString& name)
        : m_saved(Rad::Iviru::Util::XSingleton::Instance().ExcelFileOne->FileName)
    {
        Rad::Iviru::Util::XSingleton::Instance().ExcelFileOne->FileName = name;
    }
    ~ShortScanFileName() { Rad::Iviru::Util::XSingleton::Instance().ExcelFileOne->FileName = m_saved; }

private:
    QString m_saved;
};

} // namespace

// The ids come in the order 2, 1, 3 and the names are not sorted either, so a list ordered by id
// or by name would differ from the expected one.
TEST(ExcelSDKParts, ListsSheetsInWorkbookOrderAndReadsTheChosenOne)
{
    const QByteArray zip = makeZip({
        {QStringLiteral("xl/workbook.xml"), workbookXml({{QStringLiteral("rId2"), QStringLiteral("Beta")},
                                                         {QStringLiteral("rId1"), QStringLiteral("Alpha")},
                                                         {QStringLiteral("rId3"), QStringLiteral("Gamma ü")}})},
        {sheet1, worksheetXml(row(1, cell("A1", "1"), "1:1"))},
        {QStringLiteral("xl/worksheets/sheet2.xml"), worksheetXml(row(1, cell("A1", "2"), "1:1"))},
        {QStringLiteral("xl/worksheets/sheet3.xml"), worksheetXml(row(1, cell("A1", "3"), "1:1"))},
    });
    auto sdk = opened(zip);
    ASSERT_TRUE(sdk->worksheetNames);
    const QList<std::pair<QString, QString>> expected{{QStringLiteral("rId2"), QStringLiteral("Beta")},
                                                      {QStringLiteral("rId1"), QStringLiteral("Alpha")},
                                                      {QStringLiteral("rId3"), QStringLiteral("Gamma ü")}};
    EXPECT_EQ(*sdk->worksheetNames, expected);
    EXPECT_TRUE(sdk->sharedStrings.isEmpty()); // a workbook without shared strings is valid
    // Once opening is done, no part's stream is held.
    EXPECT_FALSE(sdk->m_stream);

    sdk->DoWorksheetReading(QStringLiteral("rId3"));
    ASSERT_TRUE(sdk->worksheetEntry);
    // Without a relationships part, the digit in rId3 picks sheet3.xml.
    EXPECT_EQ(sdk->worksheetEntry->name, QStringLiteral("xl/worksheets/sheet3.xml"));
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("3"));
}

TEST(ExcelSDKParts, SkipsSheetsWithoutNameOrIdAndFailsOnARepeatedId)
{
    // NoId has no id, the second sheet has no name, Blank has an empty id, and the id of Plain
    // lies outside the relationships namespace. That leaves Kept as the one usable sheet.
    const QByteArray partial =
        makeZip({{QStringLiteral("xl/workbook.xml"),
                  "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                  "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
                  "<sheets><sheet name='NoId'/><sheet r:id='rId1'/><sheet name='Blank' r:id=''/>"
                  "<sheet name='Plain' id='rId4'/><sheet name='Kept' r:id='rId5'/></sheets>"
                  "</workbook>"}});
    auto sdk = opened(partial);
    const QList<std::pair<QString, QString>> kept{{QStringLiteral("rId5"), QStringLiteral("Kept")}};
    // An optional compared with a plain list is equal only if it holds a value, so this also
    // checks that the names were read.
    EXPECT_EQ(sdk->worksheetNames, kept);

    // Sheets are chosen by id, so two sheets sharing rId1 could not be told apart; reading the
    // names throws.
    ExcelSDK::base64str = base64Of(
        makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{QStringLiteral("rId1"), QStringLiteral("A")},
                                                                  {QStringLiteral("rId1"), QStringLiteral("B")}})}}));
    ExcelSDK repeated;
    EXPECT_THROW(repeated.DoExcelReading(), WorkbookReadError);
}

// Works on a reader that has opened nothing, since the guess needs no more than the id. The digits
// 3 and 9 lead to their own sheets, while rId12 gives sheet1.xml, so two digits are not read as a
// number. The prefix is case-sensitive: RID2 gives sheet1.xml as well.
TEST(ExcelSDKParts, GuessesThePartFromTheIdWithoutRelationships)
{
    ExcelSDK sdk;
    const std::pair<const char*, const char*> cases[] = {
        {"rId1", "xl/worksheets/sheet1.xml"}, {"rId3", "xl/worksheets/sheet3.xml"},
        {"rId9", "xl/worksheets/sheet9.xml"}, {"rId12", "xl/worksheets/sheet1.xml"},
        {"rId0", "xl/worksheets/sheet1.xml"}, {"", "xl/worksheets/sheet1.xml"},
        {"RID2", "xl/worksheets/sheet1.xml"}, {"sheet2", "xl/worksheets/sheet1.xml"},
    };
    for (const auto& [id, part] : cases)
        EXPECT_EQ(sdk.SelectWorkSheetName(QString::fromLatin1(id)), QString::fromLatin1(part)) << id;
}

// Spreadsheet programs number relationships freely (one writer gives the styles rId1 and the sheets rId2
// on); the workbook's relationships say which part each sheet is.
TEST(ExcelSDKParts, FollowsTheWorkbookRelationshipsToTheSheetParts)
{
    // Targets are resolved against the xl folder: a plain one is relative to it, a leading slash
    // starts at the package root, %20 becomes a space and dot segments are folded, so
    // ./sub/../worksheets/three.xml ends at xl/worksheets/three.xml. The target of rId13 climbs
    // out of the package, which must not keep the other sheets from being found.
    const QByteArray zip = makeZip({
        {QStringLiteral("xl/workbook.xml"), workbookXml({{QStringLiteral("rId2"), QStringLiteral("First")},
                                                         {QStringLiteral("rId3"), QStringLiteral("Second")},
                                                         {QStringLiteral("rId12"), QStringLiteral("Third")}})},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         relationships({{QStringLiteral("rId2"), QStringLiteral("worksheets/sheet1.xml")},
                        {QStringLiteral("rId3"), QStringLiteral("/xl/worksheets/data%20two.xml")},
                        {QStringLiteral("rId12"), QStringLiteral("./sub/../worksheets/three.xml")},
                        {QStringLiteral("rId13"), QStringLiteral("../../outside.xml")}})
             .toUtf8()},
        {sheet1, worksheetXml(row(1, cell("A1", "one"), "1:1"))},
        {QStringLiteral("xl/worksheets/data two.xml"), worksheetXml(row(1, cell("A1", "two"), "1:1"))},
        {QStringLiteral("xl/worksheets/three.xml"), worksheetXml(row(1, cell("A1", "three"), "1:1"))},
    });
    auto sdk = opened(zip);
    EXPECT_EQ(sdk->SelectWorkSheetName(QStringLiteral("rId3")), QStringLiteral("xl/worksheets/data two.xml"));
    // One reader reads the three sheets in turn, so this also shows that a new id replaces the
    // cells of the sheet before. By the guess from the id, rId2 would have led to sheet2.xml,
    // which this package does not have.
    for (const auto& [id, text] : {std::pair{"rId2", "one"}, std::pair{"rId3", "two"}, std::pair{"rId12", "three"}}) {
        sdk->DoWorksheetReading(QString::fromLatin1(id));
        EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString::fromLatin1(text)) << id;
    }
}

// With relationships present their answer is final: an id they leave out or point outside the package is
// a failure, never a guess at "sheetN.xml" that may be another sheet.
TEST(ExcelSDKParts, ASheetTheRelationshipsDoNotPlaceFailsToRead)
{
    // The closing tag of the relationships is 16 characters long; it is cut off so that a fourth
    // relationship, of the styles type, can follow the worksheet ones. Parts sheet1.xml to
    // sheet4.xml all exist, so a guess from the id would find cells for rId2, rId3 and rId4, and
    // the test would notice.
    const QByteArray zip = makeZip({
        {QStringLiteral("xl/workbook.xml"),
         workbookXml({{"rId1", "Listed"}, {"rId2", "Omitted"}, {"rId3", "Outside"}, {"rId4", "Styles"}})},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         (relationships({{"rId1", "worksheets/sheet1.xml"}, {"rId3", "../../sheet3.xml"}}).chopped(16)
          + QStringLiteral("<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                           "2006/relationships/styles\" Target=\"worksheets/sheet4.xml\"/></Relationships>"))
             .toUtf8()},
        {sheet1, worksheetXml(row(1, cell("A1", "one"), "1:1"))},
        {QStringLiteral("xl/worksheets/sheet2.xml"), worksheetXml(row(1, cell("A1", "two"), "1:1"))},
        {QStringLiteral("xl/worksheets/sheet3.xml"), worksheetXml(row(1, cell("A1", "three"), "1:1"))},
        {QStringLiteral("xl/worksheets/sheet4.xml"), worksheetXml(row(1, cell("A1", "four"), "1:1"))},
    });
    auto sdk = opened(zip);
    // The good sheet is read at the start of each round, so there are cells, headers and a column
    // count that the failed read has to clear. The id rId9 appears in neither the workbook nor the
    // relationships.
    for (const char* id : {"rId2", "rId3", "rId4", "rId9"}) {
        sdk->DoWorksheetReading(QStringLiteral("rId1"));
        ASSERT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("one"));
        EXPECT_EQ(sdk->SelectWorkSheetName(QString::fromLatin1(id)), QString()) << id;
        EXPECT_THROW(sdk->DoWorksheetReading(QString::fromLatin1(id)), WorkbookReadError) << id;
        EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString()) << id;
        // -1 is the count of a reader without a sheet, as opposed to 0 for a sheet that was read
        // and is empty.
        EXPECT_EQ(sdk->numColumns, -1) << id;
        EXPECT_TRUE(sdk->headers.isEmpty()) << id;
    }

    // Relationships that cannot be read place no sheet at all.
    auto damaged = opened(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})},
                                   {QStringLiteral("xl/_rels/workbook.xml.rels"), "<Relationships"},
                                   {sheet1, worksheetXml(row(1, cell("A1", "one"), "1:1"))}}));
    // Opening has already succeeded; the damaged relationships come to light when a sheet is asked
    // for. The part sheet1.xml is there, so falling back on the guess would have read it.
    EXPECT_THROW(damaged->DoWorksheetReading(QStringLiteral("rId1")), WorkbookReadError);
}

// A failed read is not remembered as the sheet read last: reading it again fails again instead of serving
// the cells of the sheet read before it.
TEST(ExcelSDKWorksheet, ASheetWhoseReadFailedIsReadAgain)
{
    // The second sheet asks for shared string 9 in a workbook that has none, so reading it throws.
    auto sdk = opened(simpleWorkbook({row(1, cell("A1", "good"), "1:1"), row(1, cell("A1", "9", "s"), "1:1")}));
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    ASSERT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("good"));
    // The second attempt is the one that matters: had the first failure left rId2 marked as the
    // sheet read last, this call would return quietly instead of throwing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(sdk->DoWorksheetReading(QStringLiteral("rId2")), WorkbookReadError) << attempt;
        EXPECT_FALSE(sdk->UsePreviouslyLoaded);
        EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString()) << attempt;
        // After a failure the table is unset, not merely empty.
        EXPECT_FALSE(sdk->dataStrings);
    }
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    // The failed read has also displaced rId1 as the sheet read last, so its part is read afresh
    // although it was read before.
    EXPECT_FALSE(sdk->UsePreviouslyLoaded);
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("good"));
}

// Opening resets everything read from the workbook before.
TEST(ExcelSDKOpen, OpeningForgetsTheWorkbookBefore)
{
    // The old text comes from the shared strings, so there is an entry for the next opening to
    // clear.
    auto sdk = opened(simpleWorkbook({row(1, cell("A1", "0", "s"), "1:1")}, {QStringLiteral("old")}));
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    ASSERT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("old"));

    // OpenFile returns true on failure, hence the ASSERT_FALSE for a workbook that opens.
    ASSERT_FALSE(sdk->OpenFile(base64Of(simpleWorkbook({row(1, cell("A1", "new"), "1:1")}))));
    // OpenFile opens the archive and stops there; sheet names and shared strings are read by
    // DoExcelReading. The names are therefore unset here, not an empty list.
    EXPECT_FALSE(sdk->worksheetNames);
    EXPECT_TRUE(sdk->sharedStrings.isEmpty());
    EXPECT_FALSE(sdk->dataStrings);
    EXPECT_TRUE(sdk->headers.isEmpty());
    EXPECT_EQ(sdk->numColumns, -1);
    EXPECT_EQ(sdk->previousRID, QString());
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString());
    // The same id as before is read from the new workbook, not kept from the old one.
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    // The sheet can be read straight after OpenFile because its cell holds its text directly and
    // needs no shared string.
    EXPECT_FALSE(sdk->UsePreviouslyLoaded);
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("new"));

    // A failed opening also lets go of the workbook opened before, so none of its cells can be
    // looked up afterwards.
    EXPECT_TRUE(sdk->OpenFile(QStringLiteral("bm90IGEgemlw")));
    EXPECT_TRUE(sdk->unableToOpenFile);
    EXPECT_FALSE(sdk->excelArchive);
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString());
}

TEST(ExcelSDKParts, MissingPartsGiveEmptyResults)
{
    // No workbook part: no names; the caller reports the workbook as unreadable.
    auto noWorkbook = opened(makeZip({{sheet1, worksheetXml(row(1, cell("A1", "1"), "1:1"))}}));
    // The list is set but empty, which tells a workbook without a workbook part from one whose
    // names have not been read yet.
    ASSERT_TRUE(noWorkbook->worksheetNames);
    EXPECT_TRUE(noWorkbook->worksheetNames->isEmpty());

    // No worksheet part: nothing determined, nothing read.
    auto noSheet = opened(makeZip(
        {{QStringLiteral("xl/workbook.xml"), workbookXml({{QStringLiteral("rId2"), QStringLiteral("Gone")}})}}));
    // Without relationships the id is turned into sheet2.xml, and a guessed part that is absent is
    // no error: nothing is thrown and the counts stay at -1. An id that existing relationships do
    // not place throws instead.
    noSheet->DoWorksheetReading(QStringLiteral("rId2"));
    EXPECT_FALSE(noSheet->worksheetEntry);
    EXPECT_EQ(noSheet->numColumns, -1);
    EXPECT_EQ(noSheet->numRows, -1);
    EXPECT_EQ(noSheet->RetrieveDataStrings(0, 0), QString());
}

TEST(ExcelSDKCells, ValuesComeFromSharedStringsInlineStringsOrAsStored)
{
    // Cell A7 holds index 4 and so gets the last text; indexes count from zero.
    const QStringList shared{"zero", "one", "two", "three", "fünf ✓"};
    // The cells cover the ways a value is stored. A shared-string cell without a value and a cell
    // with a style alone have no text, the runs of an inline string are joined, and a formula
    // gives its stored result. Booleans, errors and numbers keep the stored text: E7 stays 1, and
    // the date-like D8 stays 45306.
    const QString rows =
        row(7,
            cell("A7", "4", "s") + QStringLiteral("<c r=\"B7\" t=\"s\"/>")
                + QStringLiteral("<c r=\"C7\" t=\"inlineStr\"><is><t>inline 日本</t></is></c>")
                + QStringLiteral("<c r=\"D7\" t=\"inlineStr\"><is><r><t>in</t></r><r><rPr><b/></rPr>"
                                 "<t>line</t></r></is></c>")
                + cell("E7", "1", "b") + cell("F7", "#N/A", "e")
                + QStringLiteral("<c r=\"G7\" t=\"str\"><f>A7&amp;A7</f><v>fünf ✓fünf ✓</v></c>")
                + QStringLiteral("<c r=\"H7\" s=\"3\"/>"),
            "1:8")
        + row(8, cell("C8", "42") + cell("D8", "45306") + cell("E8", "-0.125", "n") + cell("F8", "1.5E-7"), "1:8");
    auto sdk = readSheet(rows, shared);
    const std::pair<const char*, const char*> expected[] = {
        {"A7", "fünf ✓"},       {"B7", ""}, {"C7", "inline 日本"}, {"D7", "inline"}, {"E7", "1"},      {"F7", "#N/A"},
        {"G7", "fünf ✓fünf ✓"}, {"H7", ""}, {"C8", "42"},          {"D8", "45306"},  {"E8", "-0.125"}, {"F8", "1.5E-7"},
    };
    ASSERT_TRUE(sdk->dataStrings);
    // The table is keyed by cell reference. Looking up a key that is absent gives an empty text
    // too, so for B7 and H7 this does not tell an empty entry from none.
    for (const auto& [reference, text] : expected)
        EXPECT_EQ(sdk->dataStrings->value(QString::fromLatin1(reference)), QString::fromUtf8(text)) << reference;
}

TEST(ExcelSDKCells, SharedStringsJoinRichRunsAndLeavePhoneticGuidesOut)
{
    // Runs are joined in order, the phonetic guide is dropped, and preserved blanks and character
    // references survive. The last item is empty but still takes its place, since leaving out an
    // empty item would shift the indexes that follow it.
    const QByteArray sst = "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                           "<si><t xml:space='preserve'>  spaced  </t></si>"
                           "<si><r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space='preserve'> and plain</t></r></si>"
                           "<si><t>東京</t><rPh sb='0' eb='2'><t>とうきょう</t></rPh><phoneticPr fontId='1'/></si>"
                           "<si><t>a&amp;b &lt;c&gt; &#x1F600;</t></si>"
                           "<si><t/></si>"
                           "</sst>";
    auto sdk = opened(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})},
                               {QStringLiteral("xl/sharedStrings.xml"), sst}}));
    const QStringList expected{QStringLiteral("  spaced  "), QStringLiteral("Bold and plain"), QStringLiteral("東京"),
                               QStringLiteral("a&b <c> 😀"), QString()};
    EXPECT_EQ(sdk->sharedStrings, expected);
}

TEST(ExcelSDKCells, TheValueIsTheFirstVElementOfTheMainNamespace)
{
    // A1 has a formula and two values, and the first value wins. The value in B1 belongs to
    // another namespace although its local name is v, so the cell counts as having none.
    const QString rows = row(1,
                             QStringLiteral("<c r=\"A1\"><f>1+1</f><v>2</v><v>3</v></c>")
                                 + QStringLiteral("<c r=\"B1\" xmlns:o=\"urn:other\"><o:v>9</o:v></c>"),
                             "1:2");
    auto sdk = readSheet(rows);
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("2"));
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 1), QString());
}

TEST(ExcelSDKReferences, RowNumbersColumnsAndKeys)
{
    // Digits are collected wherever they stand, so 1A2 gives 12 and $C$3 gives 3. Seven digits are
    // still accepted and eight are refused with -1, as is a reference without digits.
    const std::pair<const char*, qint64> rows[] = {
        {"B12", 12},
        {"A1", 1},
        {"XFD1048576", 1048576},
        {"Z9999999", 9999999},
        {"B12345678", -1},
        {"A99999999999", -1},
        {"", -1},
        {"AB", -1},
        {"1A2", 12},
        {"$C$3", 3},
        {"A007", 7},
    };
    for (const auto& [reference, number] : rows)
        EXPECT_EQ(ExcelSDK::GetRowNumber(QString::fromLatin1(reference)), number) << reference;

    // A column is found for a letter of either case followed by a single digit, counted from zero:
    // c5 gives 2. A10 and AA1 give -1, and this is why headers are found in rows one to nine
    // alone.
    const std::pair<const char*, int> columns[] = {
        {"A1", 0}, {"Z9", 25}, {"c5", 2}, {"A10", -1}, {"AA1", -1}, {"1A", -1}, {"", -1}, {"Ä1", -1},
    };
    for (const auto& [reference, column] : columns)
        EXPECT_EQ(ExcelSDK::LocateColumnNumber(QString::fromUtf8(reference)), column) << reference;

    EXPECT_EQ(ExcelSDK::mapToAlpha(0), QStringLiteral("A"));
    EXPECT_EQ(ExcelSDK::mapToAlpha(25), QStringLiteral("Z"));
    // An index outside 0 to 25 maps to ZZZ, a column past XFD, the last one of the format, so a
    // key made from it matches no valid cell.
    EXPECT_EQ(ExcelSDK::mapToAlpha(26), QStringLiteral("ZZZ"));
    EXPECT_EQ(ExcelSDK::mapToAlpha(-1), QStringLiteral("ZZZ"));
    // The row comes first and counts from one; the column comes second and counts from zero.
    EXPECT_EQ(ExcelSDK::CreateCellKey(12, 1), QStringLiteral("B12"));
}

TEST(ExcelSDKWorksheet, SizeComesFromSpansAndTheLastRowOfAnyCell)
{
    // Rows 3 and 4 are left out and the spans of row 5 begin at column 3. The size still runs from
    // A1 to the furthest cell, which makes 3 columns and 5 rows.
    const QString rows = row(1, cell("A1", "h1") + cell("B1", "h2"), "1:2") + row(2, cell("A2", "x"), "1:2")
                         + row(5, cell("C5", "y"), "3:3");
    auto sdk = readSheet(rows);
    EXPECT_EQ(sdk->numColumns, 3);
    EXPECT_EQ(sdk->numRows, 5);
    EXPECT_FALSE(sdk->worksheetIsEmpty);
    // There is no cell C1, so the third header is made from the column's number, counted from one.
    const QStringList headers{"h1", "h2", "___Field3"};
    EXPECT_EQ(sdk->headers, headers);
}

// Writers that leave the optional spans out (two common ones do) still name every cell's column.
TEST(ExcelSDKWorksheet, WithoutSpansTheColumnsComeFromTheCells)
{
    // F is the sixth column and sets the width. AAAA2 and XFE2 lie past XFD, the format's last
    // column, and must not widen the sheet.
    const QString rows = QStringLiteral("<row r=\"1\">") + cell("A1", "a") + cell("D1", "d") + QStringLiteral("</row>")
                         + QStringLiteral("<row r=\"2\">") + cell("F2", "f") + cell("AAAA2", "absurd")
                         + cell("XFE2", "beyond") + QStringLiteral("</row>");
    auto sdk = readSheet(rows);
    EXPECT_EQ(sdk->numColumns, 6);
    EXPECT_EQ(sdk->numRows, 2);
    EXPECT_EQ(sdk->RetrieveDataStrings(1, 5), QStringLiteral("f"));
    EXPECT_EQ(sdk->headers.value(3), QStringLiteral("d"));
}

TEST(ExcelSDKWorksheet, HeadersAreTheFirstRowAtRowsOneToNine)
{
    // The spans announce 30 columns, and 30 headers are made. Those past Z take the made-up name
    // even where the first row has a text, as AA1 does here.
    const QString wide = row(1, cell("A1", "first") + cell("Z1", "last") + cell("AA1", "beyond"), "1:30");
    auto sdk = readSheet(wide);
    EXPECT_EQ(sdk->numColumns, 30);
    // Must hold before the headers are indexed below.
    ASSERT_EQ(sdk->headers.size(), 30);
    EXPECT_EQ(sdk->headers[0], QStringLiteral("first"));
    EXPECT_EQ(sdk->headers[1], QStringLiteral("___Field2"));
    EXPECT_EQ(sdk->headers[25], QStringLiteral("last"));
    EXPECT_EQ(sdk->headers[26], QStringLiteral("___Field27"));
    // Lookups reach A..Z only.
    for (int column = 26; column < 30; ++column)
        EXPECT_EQ(sdk->RetrieveDataStrings(0, column), QString()) << column;

    // Row 10 has two digits, so its text is not found as a header and the made-up name stands in.
    // The data lookup does not depend on that: the offset is 9, and data row 0 is sheet row 10.
    auto late = readSheet(row(10, cell("A10", "late"), "1:1"));
    EXPECT_EQ(late->headers, QStringList{QStringLiteral("___Field1")});
    EXPECT_EQ(late->topRowOffset, 9);
    EXPECT_EQ(late->RetrieveDataStrings(0, 0), QStringLiteral("late"));
}

TEST(ExcelSDKWorksheet, DataRowsCountFromTheFirstRowElement)
{
    // The first row element is number 2, so the offset is 1. Data rows are counted from there, not
    // from the top of the sheet.
    const QString rows = row(2, cell("A2", "head") + cell("B2", "h2"), "1:2") + row(3, cell("B3", "first"), "1:2")
                         + row(4, cell("B4", "second"), "1:2");
    auto header = readSheet(rows, {}, true);
    EXPECT_EQ(header->topRowOffset, 1);
    EXPECT_TRUE(header->skipFirstRowForData);
    // Data row 0 lies at sheet row 0 + 1 (offset) + 1 (header) + 1 (rows count from one) = 3, so
    // the text comes from B3.
    EXPECT_EQ(header->RetrieveDataStrings(0, 1), QStringLiteral("first"));
    EXPECT_EQ(header->RetrieveDataStrings(1, 1), QStringLiteral("second"));

    auto plain = readSheet(rows, {}, false);
    // Without a header row the same sum has one term less: 0 + 1 + 1 = 2, the row that served as
    // header above.
    EXPECT_EQ(plain->RetrieveDataStrings(0, 1), QStringLiteral("h2"));
    EXPECT_EQ(plain->RetrieveDataStrings(1, 1), QStringLiteral("first"));
    EXPECT_EQ(plain->RetrieveDataStrings(-1, 1), QString());
}

TEST(ExcelSDKWorksheet, AFirstRowWithoutANumberIsRowOne)
{
    // The first sheet starts at row 5 and leaves an offset of 4. The second sheet's row has no
    // number, so the test fails if that offset is kept instead of being set back to 0.
    auto sdk =
        opened(simpleWorkbook({row(5, cell("A5", "five"), "1:1"),
                               QStringLiteral("<row spans=\"1:1\">") + cell("A1", "one") + QStringLiteral("</row>")}));
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("five"));
    sdk->DoWorksheetReading(QStringLiteral("rId2"));
    EXPECT_EQ(sdk->topRowOffset, 0);
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("one"));
    EXPECT_EQ(sdk->headers, QStringList{QStringLiteral("one")});
}

TEST(ExcelSDKWorksheet, ReadingTheSameSheetAgainKeepsItsCellsAndMovesTheHeaderRow)
{
    // Read without a header row at first, so data row 0 is the sheet's first row.
    auto sdk = readSheet(row(1, cell("A1", "head"), "1:1") + row(2, cell("A2", "data"), "1:1"));
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("head"));
    EXPECT_FALSE(sdk->UsePreviouslyLoaded);

    sdk->isFirstRowHeader = true;
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    // The same id again takes the cells already held, but the header flag is applied anew, so data
    // row 0 moves from row 1 to row 2.
    EXPECT_TRUE(sdk->UsePreviouslyLoaded);
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("data"));
    EXPECT_EQ(sdk->headers, QStringList{QStringLiteral("head")});

    // The repeated read keeps the table it has instead of reading the part again.
    sdk->dataStrings.emplace();
    // The table was emptied by hand. Had the part been read again, its cells would be back and the
    // lookup would give a text.
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString());
}

// An empty id equals the remembered id of a reader that has read no sheet yet, so the call is
// taken for a repeated read and keeps the nothing it has.
TEST(ExcelSDKWorksheet, AFirstReadWithAnEmptyIdReadsNothing)
{
    auto sdk = opened(simpleWorkbook({row(1, cell("A1", "x"), "1:1")}));
    sdk->DoWorksheetReading(QString());
    EXPECT_TRUE(sdk->UsePreviouslyLoaded);
    EXPECT_EQ(sdk->numColumns, -1);
    EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString());
}

TEST(ExcelSDKWorksheet, EmptyWorksheets)
{
    // In turn a sheet without rows, a worksheet without any sheetData element and a chart sheet,
    // whose root element is a different one. They count as read and empty rather than as damaged.
    for (const QByteArray& part :
         {worksheetXml(QString()),
          QByteArray("<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'/>"),
          QByteArray("<chartsheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                     "<drawing/></chartsheet>")}) {
        auto sdk = opened(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "E"}})}, {sheet1, part}}));
        sdk->DoWorksheetReading(QStringLiteral("rId1"));
        EXPECT_TRUE(sdk->worksheetIsEmpty);
        // Zero, not -1: the sheet was read and has nothing in it.
        EXPECT_EQ(sdk->numColumns, 0);
        EXPECT_EQ(sdk->numRows, 0);
        EXPECT_TRUE(sdk->headers.isEmpty());
    }
}

// An empty or unreadable worksheet read after one with cells must not show the earlier cells.
TEST(ExcelSDKWorksheet, NoCellsOfAnEarlierWorksheetShowThrough)
{
    // Three ways to have no cells: no rows at all, a row with neither spans nor cells, and a sheet
    // whose part is absent.
    const QByteArray zip = makeZip({
        {QStringLiteral("xl/workbook.xml"),
         workbookXml({{"rId1", "Data"}, {"rId2", "Empty"}, {"rId3", "NoSpans"}, {"rId4", "Missing"}})},
        {sheet1, worksheetXml(row(1, cell("A1", "data"), "1:1"))},
        {QStringLiteral("xl/worksheets/sheet2.xml"), worksheetXml(QString())},
        {QStringLiteral("xl/worksheets/sheet3.xml"), worksheetXml(QStringLiteral("<row r=\"1\"/>"))},
    });
    // A new reader per id, so that the sheet read just before is the one with data.
    for (const char* id : {"rId2", "rId3", "rId4"}) {
        auto sdk = opened(zip);
        sdk->DoWorksheetReading(QStringLiteral("rId1"));
        ASSERT_EQ(sdk->RetrieveDataStrings(0, 0), QStringLiteral("data"));
        sdk->DoWorksheetReading(QString::fromLatin1(id));
        EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString()) << id;
        EXPECT_TRUE(sdk->headers.isEmpty()) << id;
        sdk->isFirstRowHeader = true;
        sdk->DoWorksheetReading(QString::fromLatin1(id)); // the same sheet again, with the header row
        EXPECT_EQ(sdk->RetrieveDataStrings(0, 0), QString()) << id;
        // With the header row on, data row -1 works out as sheet row -1 + 0 + 1 + 1 = 1, where the
        // earlier sheet had its text. A cell left over would show here.
        EXPECT_EQ(sdk->RetrieveDataStrings(-1, 0), QString()) << id;
    }
}

// Past the stored rows only the sheet's size matters: a dimension element that covers every row seen tells
// it; without one (or with one the rows outgrow) the remaining rows are scanned, their cells' places only.
TEST(ExcelSDKWorksheet, TheSizeBeyondTheStoredRows)
{
    // Builds a sheet of 510 rows with two cells each, nine more rows than are stored, followed by
    // the late rows given. A prefix such as x: is put before the element names and bound to the
    // main namespace, for which its colon is chopped off.
    const auto sheet = [](const QString& dimension, const QString& lateRows, const QString& prefix = QString()) {
        QString rows;
        for (int r = 1; r <= 510; ++r)
            rows += QStringLiteral(
                        "<%1row r=\"%2\"><%1c r=\"A%2\"><%1v>%2</%1v></%1c><%1c r=\"B%2\"><%1v>1</%1v></%1c></%1row>")
                        .arg(prefix)
                        .arg(r);
        const QString ns = prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix.chopped(1);
        return QStringLiteral(
                   "<%1worksheet %2=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">%3<%1sheetData>%4%5"
                   "</%1sheetData></%1worksheet>")
            .arg(prefix, ns, dimension, rows, lateRows)
            .toUtf8();
    };
    // The dimension up to D700 is believed although the cells end at B510. The one up to B2 is
    // outgrown, so the scan finds C600: 600 rows, 3 columns. Cells without a reference follow the
    // one before, so A900 and two more reach column C. An end tag inside a comment does not end
    // its row, late rows without cells do not add to the size, and a row with a text of 3 MiB is
    // still measured.
    const struct {
        const char* what;
        QByteArray part;
        int rows;
        int columns;
    } cases[] = {
        {"a dimension covering the rows", sheet("<dimension ref=\"A1:D700\"/>", ""), 700, 4},
        {"a dimension the rows outgrow", sheet("<dimension ref=\"A1:B2\"/>", "<row r=\"600\"><c r=\"C600\"/></row>"),
         600, 3},
        {"no dimension", sheet("", "<row r=\"800\"><c r=\"A800\"/><c r=\"E800\" t=\"n\"><v>5</v></c></row>"), 800, 5},
        {"cells without references", sheet("", "<row r=\"900\"><c r=\"A900\"/><c/><c><v>3</v></c></row>"), 900, 3},
        {"a comment that holds an end tag", sheet("", "<row r=\"901\"><!-- </row> --><c r=\"F901\"><v>1</v></c></row>"),
         901, 6},
        {"an empty late row", sheet("", "<row r=\"950\"/><row r=\"951\"></row>"), 510, 2},
        {"prefixed elements", sheet("", "<x:row r=\"602\"><x:c r=\"G602\"><x:v>1</x:v></x:c></x:row>", "x:"), 602, 7},
        {"a row larger than the window",
         sheet("", QStringLiteral("<row r=\"700\"><c r=\"H700\" t=\"inlineStr\"><is><t>%1</t></is></c></row>")
                       .arg(QString(3 << 20, u'x'))),
         700, 8},
    };
    for (const auto& c : cases) {
        auto sdk =
            opened(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})}, {sheet1, c.part}}));
        sdk->DoWorksheetReading(QStringLiteral("rId1"));
        EXPECT_EQ(sdk->numRows, c.rows) << c.what;
        EXPECT_EQ(sdk->numColumns, c.columns) << c.what;
        // Data row 500 is sheet row 501, the last one stored. The row after it counts towards the
        // size, but its cells cannot be looked up.
        EXPECT_EQ(sdk->RetrieveDataStrings(500, 0), QStringLiteral("501")) << c.what;
        EXPECT_EQ(sdk->RetrieveDataStrings(501, 0), QString()) << c.what;
    }
}

TEST(ExcelSDKBounds, StoresRowsUpTo501AndReferencesWithoutARowNumber)
{
    QString rows;
    for (int r = 499; r <= 503; ++r)
        rows += row(r, cell(QStringLiteral("A%1").arg(r), QString::number(r)), "1:1");
    // Eight digits are too many for a row number, so this cell adds no row. The size stays at 503
    // although the row element itself says 504.
    rows += row(504, cell("B12345678", "far"), "1:1");
    auto sdk = readSheet(rows);
    EXPECT_EQ(sdk->numRows, 503);
    EXPECT_TRUE(sdk->dataStrings->contains(QStringLiteral("A501")));
    EXPECT_FALSE(sdk->dataStrings->contains(QStringLiteral("A502")));
    // The first row element is 499, so the offset is 498.
    EXPECT_EQ(sdk->topRowOffset, 498);
    // 2 + 498 + 1 = 501. The stored range is bounded by the sheet's own row number, not by how
    // many rows were read, so data row 3 has no text already.
    EXPECT_EQ(sdk->RetrieveDataStrings(2, 0), QStringLiteral("501"));
    EXPECT_EQ(sdk->RetrieveDataStrings(3, 0), QString());
}

TEST(ExcelSDKBounds, StopsOnceTheTableHoldsColumnsTimes501Cells)
{
    // One column announced, three cells per row: the table is full after 167 rows.
    QString rows;
    for (int r = 1; r <= 200; ++r)
        rows += row(r,
                    cell(QStringLiteral("A%1").arg(r), "a") + cell(QStringLiteral("B%1").arg(r), "b")
                        + cell(QStringLiteral("C%1").arg(r), "c"),
                    "1:1");
    // The limit is columns times 501, here 1 * 501 cells. With three cells per row, 167 * 3 = 501
    // fills it exactly at C167.
    auto sdk = readSheet(rows);
    EXPECT_EQ(sdk->dataStrings->size(), 501);
    EXPECT_TRUE(sdk->dataStrings->contains(QStringLiteral("C167")));
    EXPECT_FALSE(sdk->dataStrings->contains(QStringLiteral("A168")));

    // Spans that name no column: the first cell fills the table.
    auto zero = readSheet(row(1, cell("A1", "a") + cell("B1", "b"), "1:x"));
    // With zero columns the limit is zero as well, yet one cell is stored: the count is compared
    // after a cell has gone in.
    EXPECT_EQ(zero->numColumns, 0);
    EXPECT_EQ(zero->dataStrings->size(), 1);
}

TEST(ExcelSDKBounds, ScansAtMost50002RowsOr2502ForWorkingFiles)
{
    // A shared-string index outside the table fails the read only where cells are still read.
    const auto failsWithTheBadCellAt = [](int badRow) {
        QString rows;
        // An ordinary row of this sheet is exactly 40 characters long.
        rows.reserve(50'010 * 40);
        for (int r = 1; r <= 50'010; ++r)
            rows += r == badRow ? QStringLiteral("<row spans=\"1:200\"><c t=\"s\"><v>7</v></c></row>")
                                : QStringLiteral("<row spans=\"1:200\"><c><v>1</v></c></row>");
        auto sdk = opened(simpleWorkbook({rows}));
        try {
            sdk->DoWorksheetReading(QStringLiteral("rId1"));
        } catch (const WorkbookReadError&) {
            return true;
        }
        // The rows past the limit still count towards the size although their values are not read.
        EXPECT_EQ(sdk->numRows, 50'010);
        return false;
    };
    // Row 50,002 is the last whose cells are read; the same bad cell one row further down goes
    // unnoticed.
    EXPECT_TRUE(failsWithTheBadCellAt(50'002));
    EXPECT_FALSE(failsWithTheBadCellAt(50'003));
    // With this file name in the singleton the limit drops to 2,502 rows. The guard lasts until
    // the end of the test, so the checks above have to come first.
    ShortScanFileName working(QStringLiteral("_O_P_labels.xlsx"));
    EXPECT_TRUE(failsWithTheBadCellAt(2'502));
    EXPECT_FALSE(failsWithTheBadCellAt(2'503));
}

TEST(ExcelSDKBounds, AbsurdReferencesAndSpansStayWithinTheFormat)
{
    // The spans ask for 2,147,483,647 columns and are held to MaxColumns, which also bounds the
    // list of headers. The corner cell XFD1048576 is within the format and sets the row count.
    auto huge = readSheet(row(1, cell("A1", "a") + cell("XFD1048576", "corner"), "1:2147483647"));
    EXPECT_EQ(huge->numColumns, ExcelSDK::MaxColumns);
    EXPECT_EQ(huge->headers.size(), ExcelSDK::MaxColumns);
    EXPECT_EQ(huge->numRows, 1048576);
    EXPECT_EQ(huge->RetrieveDataStrings(0, 0), QStringLiteral("a"));
    // Row 2,147,483,647 plus one does not fit in an int; the lookup has to give an empty text
    // instead of wrapping round.
    EXPECT_EQ(huge->RetrieveDataStrings(2'147'483'647, 0), QString());

    // Neither number can be used. The spans count as naming no column, which gives 0, and the
    // reference has no row, so the row count stays at -1.
    auto unparsable = readSheet(row(1, cell("A99999999999", "x"), "1:99999999999"));
    EXPECT_EQ(unparsable->numColumns, 0);
    EXPECT_EQ(unparsable->numRows, -1);

    // A negative end of the spans comes out as -1 columns, the count of a sheet not read, and the
    // cell's text cannot be looked up.
    auto negative = readSheet(row(1, cell("A1", "x"), "1:-5"));
    EXPECT_EQ(negative->numColumns, -1);
    EXPECT_EQ(negative->RetrieveDataStrings(0, 0), QString());

    // The row number is the largest int. The offset, one less, still fits, but offset and data row
    // added together do not, and the lookup must cope with that.
    auto far = readSheet(QStringLiteral("<row r=\"2147483647\" spans=\"1:1\"><c r=\"A1\"><v>x</v></c></row>"));
    EXPECT_EQ(far->topRowOffset, 2147483646);
    EXPECT_EQ(far->RetrieveDataStrings(2'147'483'647, 0), QString());
}

TEST(ExcelSDKFailures, DamagedContentFailsTheOperation)
{
    // The namespace declaration is kept apart so that a case can leave it out: sheets outside the
    // main namespace count as absent.
    const QString main = QStringLiteral("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");
    const struct {
        const char* what;
        QStringList shared;
        QString rows;
    } worksheetCases[] = {
        {"spans without a colon", {}, row(1, cell("A1", "1"), "12")},
        {"shared index past the table", {"only"}, row(1, cell("A1", "1", "s"), "1:1")},
        {"negative shared index", {"only"}, row(1, cell("A1", "-1", "s"), "1:1")},
        {"shared index that is no number", {"only"}, row(1, cell("A1", "zero", "s"), "1:1")},
        {"two cells with one reference", {}, row(1, cell("A1", "1") + cell("A1", "2"), "1:1")},
        {"unclosed element", {}, QStringLiteral("<row r=\"1\" spans=\"1:1\"><c r=\"A1\"><v>1</v></row>")},
        {"first row number that is no number", {}, QStringLiteral("<row r=\"one\" spans=\"1:1\"/>")},
        {"undeclared entity", {}, row(1, cell("A1", "&bogus;"), "1:1")},
    };
    for (const auto& c : worksheetCases) {
        // Opening must succeed, because the damage is confined to the sheet; opened checks that,
        // and the exception has to come from DoWorksheetReading.
        auto sdk = opened(simpleWorkbook({c.rows}, c.shared));
        EXPECT_THROW(sdk->DoWorksheetReading(QStringLiteral("rId1")), WorkbookReadError) << c.what;
    }

    const struct {
        const char* what;
        QString part;
        QByteArray content;
    } partCases[] = {
        {"workbook without sheets", "xl/workbook.xml", QStringLiteral("<workbook %1/>").arg(main).toUtf8()},
        {"sheets of another namespace", "xl/workbook.xml", "<workbook><sheets/></workbook>"},
        {"malformed workbook", "xl/workbook.xml", QStringLiteral("<workbook %1><sheets>").arg(main).toUtf8()},
        {"empty workbook part", "xl/workbook.xml", ""},
        {"shared string item without content", "xl/sharedStrings.xml",
         QStringLiteral("<sst %1><si><t>a</t></si><si>text only</si></sst>").arg(main).toUtf8()},
        {"malformed shared strings", "xl/sharedStrings.xml",
         QStringLiteral("<sst %1><si><t>a</si>").arg(main).toUtf8()},
    };
    for (const auto& c : partCases) {
        // A good workbook part is the starting point. A case about that part replaces it, and the
        // others add theirs, so the archive does not get two entries of one name.
        ZipEntries entries{{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})}};
        if (c.part == QStringLiteral("xl/workbook.xml"))
            entries[0].second = c.content;
        else
            entries.append({c.part, c.content});
        ExcelSDK::base64str = base64Of(makeZip(entries));
        ExcelSDK sdk;
        EXPECT_THROW(sdk.DoExcelReading(), WorkbookReadError) << c.what;
        // The archive itself could be opened. Damaged parts are reported by the exception, not by
        // this flag, so callers have to handle both.
        EXPECT_FALSE(sdk.unableToOpenFile) << c.what;
    }
}

// Document type declarations are refused outright: no entity is expanded, no external file is read.
TEST(ExcelSDKFailures, NoEntityIsEverDeclaredOrFetched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The external entity below points at this file, whose text must not turn up among the shared
    // strings.
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();

    const QByteArray external =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY x SYSTEM \"file://%1\">]>"
                       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<si><t>&x;</t></si></sst>")
            .arg(secret.fileName())
            .toUtf8();
    // Entity a stands for ten letters, and each further one repeats the one before ten times. By j
    // that makes ten to the tenth power, 10,000,000,000 letters from a few hundred bytes.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\">";
    for (char level = 'b'; level <= 'j'; ++level)
        laughs += "<!ENTITY " + QByteArray(1, level) + " \"" + ("&" + QByteArray(1, char(level - 1)) + ";").repeated(10)
                  + "\">";
    laughs += "]><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>&j;</t></si></sst>";

    for (const QByteArray& sst : {external, laughs}) {
        ExcelSDK::base64str = base64Of(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})},
                                                {QStringLiteral("xl/sharedStrings.xml"), sst}}));
        ExcelSDK sdk;
        EXPECT_THROW(sdk.DoExcelReading(), WorkbookReadError);
        // Checked after the exception, since strings read before the failure could still be in the
        // table.
        EXPECT_FALSE(sdk.sharedStrings.toStringList().join(QString()).contains(QStringLiteral("SECRET")));
    }
}

TEST(ExcelSDKFailures, DeeplyNestedXmlFailsCleanly)
{
    // A reader that called itself once per level could run out of stack at 100,000 levels and take
    // the process down. The nesting has to end in the ordinary exception.
    const int depth = 100'000;
    QByteArray nested = "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row "
                        "r='1' spans='1:1'><c r='A1'>";
    nested += QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth);
    nested += "</c></row></sheetData></worksheet>";
    auto sdk = opened(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})}, {sheet1, nested}}));
    EXPECT_THROW(sdk->DoWorksheetReading(QStringLiteral("rId1")), WorkbookReadError);
}

// Parts are streamed: one far larger than it looks is read to its end, not held.
TEST(ExcelSDKFailures, AWorksheetOfBlanksIsReadThrough)
{
    // Blanks are put in just before the end of the sheet data, where they are allowed and mean
    // nothing. The search relies on worksheetXml writing a separate closing tag even when there
    // are no rows.
    const QByteArray empty = worksheetXml(QString());
    const qsizetype data = empty.indexOf("</sheetData>");
    QByteArray blanks = empty.left(data);
    blanks.append(qsizetype(130) << 20, ' ');
    blanks.append(empty.mid(data));
    const QByteArray zip =
        makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})}, {sheet1, blanks}});
    // The 130 MiB of blanks shrink to less than 1 MiB, so the size of the file says little about
    // the size of the part.
    ASSERT_LT(zip.size(), 1 << 20);
    auto sdk = opened(zip);
    sdk->DoWorksheetReading(QStringLiteral("rId1"));
    EXPECT_TRUE(sdk->worksheetIsEmpty);
}

TEST(ExcelSDKOpen, BadTextOrBytesDoNotOpen)
{
    ExcelSDK sdk;
    const QString valid = base64Of(simpleWorkbook({row(1, cell("A1", "1"), "1:1")}));
    // Each text goes to the same reader, and true means that opening failed. The last one is half
    // of a good workbook: its base64 is valid, but the archive is cut short.
    for (const QString& text : {QString(), QStringLiteral("not base64 at all!"), base64Of("plain text, no zip"),
                                QStringLiteral("ünïcode"), valid.left(valid.size() / 2)})
        EXPECT_TRUE(sdk.OpenFile(text)) << text.left(20).toStdString();
    EXPECT_FALSE(sdk.excelArchive);

    // Stored copies may carry line breaks in their base64 text.
    QString wrapped;
    // Lines of 76 characters with a carriage return and line feed each; decoding has to pass over
    // the breaks.
    for (qsizetype at = 0; at < valid.size(); at += 76)
        wrapped += valid.mid(at, 76) + QStringLiteral("\r\n");
    EXPECT_FALSE(sdk.OpenFile(wrapped));
    EXPECT_TRUE(sdk.excelArchive);
}

TEST(ExcelSDKOpen, ReadsAFileIntoBase64EvenWhenItIsNoWorkbook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray workbook = simpleWorkbook({row(1, cell("A1", "1"), "1:1")});
    // The local QFile is closed on return, so the reader that gets the StorageFile finds the bytes
    // written out.
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return platform::StorageFile(file.fileName());
    };

    ExcelSDK good;
    const platform::StorageFile goodFile = write(QStringLiteral("good.xlsx"), workbook);
    // This overload reads the file, leaves its base64 text in the static field and then opens it,
    // so the text is there for a document to store.
    good.DoExcelReading(goodFile);
    EXPECT_FALSE(good.unableToOpenFile);
    EXPECT_EQ(ExcelSDK::base64str, base64Of(workbook));
    EXPECT_EQ(good.excelFile, goodFile);
    EXPECT_EQ(good.worksheetNames->size(), 1);
    EXPECT_FALSE(good.OpenFile(goodFile));

    ExcelSDK notZip;
    notZip.DoExcelReading(write(QStringLiteral("text.xlsx"), "just some text"));
    EXPECT_TRUE(notZip.unableToOpenFile);
    // The text is kept even though the file is no workbook; the caller learns of that from
    // unableToOpenFile.
    EXPECT_EQ(ExcelSDK::base64str, base64Of("just some text"));

    ExcelSDK missing;
    missing.DoExcelReading(platform::StorageFile(dir.filePath(QStringLiteral("absent.xlsx"))));
    EXPECT_TRUE(missing.unableToOpenFile);
    // A file that cannot be read empties the static text, so the one left by the reader before
    // does not pass for this file's content. The remembered file stays null too.
    EXPECT_TRUE(ExcelSDK::base64str.isEmpty());
    EXPECT_TRUE(missing.excelFile.isNull());
    EXPECT_TRUE(missing.OpenFile(platform::StorageFile(dir.filePath(QStringLiteral("absent.xlsx")))));

    ExcelSDK tooLarge;
    QFile large(dir.filePath(QStringLiteral("large.xlsx")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // Resizing gives the file its length without writing the content out; one byte over the limit
    // is enough to be refused.
    ASSERT_TRUE(large.resize(ExcelSDK::MaxWorkbookFileBytes + 1));
    large.close();
    EXPECT_EQ(tooLarge.ExcelFiletoBase64(platform::StorageFile(large.fileName())), QString());
    EXPECT_TRUE(tooLarge.excelFile.isNull());
}

TEST(ExcelSDKText, EscapesOfTheStringTypeAreDecodedAndTextsBounded)
{
    using ApplicationSettings::finishStringItem;
    // An escape is _x, exactly four hex digits of either case, and an underscore; two digits, five
    // digits or other letters stay as written. Two escapes that form a surrogate pair give one
    // character, while half a pair gives the replacement character U+FFFD. The text is decoded
    // once, so what an escaped underscore leaves behind is not decoded again.
    const std::pair<const char*, const char*> cases[] = {
        {"a_x000D_b", "a\rb"},
        {"_x005F_x000D_", "_x000D_"}, // an escaped underscore: the rest is literal
        {"_x0041__x0062_", "Ab"},
        {"_x00e9_ and _x00E9_", "é and é"},
        {"_xD83D__xDE00_", "😀"},
        {"lone _xD800_ half", "lone \xEF\xBF\xBD half"},
        {"_x12_ _x12345_ _xZZZZ_ x000D_", "_x12_ _x12345_ _xZZZZ_ x000D_"},
        {"no escapes", "no escapes"},
    };
    for (const auto& [written, meant] : cases) {
        std::string text = written;
        finishStringItem(text);
        EXPECT_EQ(text, meant) << written;
    }

    std::string longText(40'000, 'a');
    finishStringItem(longText);
    // The limit counts UTF-16 units. For plain ASCII these equal the bytes of the std::string, so
    // the sizes can be compared directly.
    EXPECT_EQ(longText.size(), size_t(ApplicationSettings::MaxCellTextLength));
    // Characters beyond the first plane take two units; none is cut in half.
    std::string emoji;
    // 16,384 of these characters are 32,768 units and exceed the limit. The cut ends one unit
    // below it, because the one unit left has no room for a whole pair.
    for (int i = 0; i < 16'384; ++i)
        emoji += "😀";
    finishStringItem(emoji);
    EXPECT_EQ(QString::fromStdString(emoji).size(), ApplicationSettings::MaxCellTextLength - 1);
}

TEST(ExcelSDKText, CharacterDataFollowsXml)
{
    // Line ends written as CR LF or CR become LF, whereas a carriage return given as a character
    // reference stays. CDATA is taken literally, and a comment or processing instruction neither
    // adds text nor splits it, so x and y join.
    const QByteArray sst = "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                           "<si><t>a\r\nb\rc</t></si>"
                           "<si><t>kept&#13;&#xD;</t></si>"
                           "<si><t><![CDATA[a<b & c]]></t></si>"
                           "<si><!-- a comment --><t>x<!-- inside -->y</t><?pi data?></si>"
                           "<si><t>&lt;&gt;&amp;&quot;&apos;&#233;&#x1F600;</t></si>"
                           "</sst>";
    auto sdk = opened(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})},
                               {QStringLiteral("xl/sharedStrings.xml"), sst}}));
    const QStringList expected{QStringLiteral("a\nb\nc"), QStringLiteral("kept\r\r"), QStringLiteral("a<b & c"),
                               QStringLiteral("xy"), QStringLiteral("<>&\"'é😀")};
    EXPECT_EQ(sdk->sharedStrings.toStringList(), expected);

    // A reference to character zero and a bare ampersand are not well-formed. The third part is
    // UTF-16 text and is refused as well; its length is given because the zero bytes would
    // otherwise end the string early.
    for (const QByteArray& bad :
         {QByteArray(
              "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><si><t>&#0;</t></si></sst>"),
          QByteArray(
              "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><si><t>a & b</t></si></sst>"),
          QByteArray("\xFF\xFE<\0s\0s\0t\0/\0>\0", 14)}) {
        ExcelSDK::base64str = base64Of(makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})},
                                                {QStringLiteral("xl/sharedStrings.xml"), bad}}));
        ExcelSDK reader;
        EXPECT_THROW(reader.DoExcelReading(), WorkbookReadError) << bad.toStdString();
    }
}

// The workbook is held as the file's bytes; the base64 text documents store is made when asked for.
TEST(ExcelSDKOpen, TheStoredWorkbookHoldsBytesAndGivesTheirText)
{
    const QByteArray zip = simpleWorkbook({row(1, cell("A1", "held"), "1:1")});
    ApplicationSettings::StoredWorkbook stored;
    EXPECT_TRUE(stored.isEmpty());
    stored.setBytes(zip);
    EXPECT_EQ(stored.toBase64(), base64Of(zip));
    QString saved;
    // The result of the assignment to the static field is assigned on to a QString, so the field
    // has to convert to its base64 text there.
    saved = ExcelSDK::base64str = base64Of(zip); // as a document model takes the field's text
    EXPECT_EQ(saved, base64Of(zip));

    QString wrapped;
    for (qsizetype at = 0; at < base64Of(zip).size(); at += 64)
        wrapped += base64Of(zip).mid(at, 64) + QStringLiteral("\n");
    stored = wrapped;
    // Text with line breaks decodes to the same bytes, and the text given back comes without them:
    // it is made from the bytes, not kept as it arrived.
    EXPECT_EQ(stored.bytes(), zip);
    EXPECT_EQ(stored.toBase64(), base64Of(zip));

    stored = QStringLiteral("not base64!");
    // Text that does not decode still counts as content, so isEmpty is false while bytes is empty.
    // Code that wants to know whether there is a workbook to open must not rely on isEmpty.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_TRUE(stored.bytes().isEmpty());
    EXPECT_EQ(stored.toBase64(), QStringLiteral("not base64!")); // stored again as it came
    ExcelSDK::base64str = QStringLiteral("not base64!");
    ExcelSDK failed;
    failed.DoExcelReading();
    EXPECT_TRUE(failed.unableToOpenFile);

    // The document reader's entry: the bytes go in, the reader opens them.
    ExcelSDK::base64str.setBytes(zip);
    ExcelSDK sdk;
    sdk.DoExcelReading();
    ASSERT_FALSE(sdk.unableToOpenFile);
    sdk.DoWorksheetReading(QStringLiteral("rId1"));
    EXPECT_EQ(sdk.RetrieveDataStrings(0, 0), QStringLiteral("held"));
    ExcelSDK direct;
    EXPECT_FALSE(direct.OpenBytes(zip));
    // QByteArray shares its data between copies until one is changed. Equal pointers show that the
    // archive uses the caller's bytes; constData is used because it does not detach them.
    EXPECT_EQ(direct.excelArchive->bytes().constData(), zip.constData()); // shared, not copied
}

TEST(ExcelSDKOpen, OtherKindsOfFilesSayWhatTheyAre)
{
    // The length is passed explicitly, and the zeros after the signature stand for the rest of the
    // file. These leading bytes alone are enough for the file to be named a legacy workbook.
    QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    compound.append(4000, '\0');
    QByteArray encrypted = compound;
    // Each letter is followed by a zero byte, 14 letters and so 28 bytes, and the length is needed
    // because of those zeros. Finding this name turns the answer from legacy workbook into
    // password-protected.
    encrypted.append(QByteArray::fromRawData("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28));
    // The name of the workbook part decides here, as its content is just two bytes.
    const QByteArray binary =
        makeZip({{QStringLiteral("xl/workbook.bin"), "\x83\x01"}, {QStringLiteral("[Content_Types].xml"), "<Types/>"}});
    const QByteArray text = makeZip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"}});
    const std::pair<QByteArray, const char*> cases[] = {
        {compound, "legacy Excel workbook (.xls)"},
        {encrypted, "protected by a password"},
        {binary, "binary Excel workbook (.xlsb)"},
        {text, "OpenDocument file, not a workbook"},
        {QByteArray("just text"), ""},
    };
    for (const auto& [bytes, kind] : cases) {
        ExcelSDK sdk;
        EXPECT_TRUE(sdk.OpenBytes(bytes)) << kind;
        EXPECT_TRUE(sdk.unableToOpenFile) << kind;
        // A recognized kind must be named in the reason, while plain text of no known kind leaves
        // the reason empty; unableToOpenFile is set either way.
        if (*kind)
            EXPECT_TRUE(sdk.unableToOpenReason.contains(QString::fromLatin1(kind)))
                << sdk.unableToOpenReason.toStdString();
        else
            EXPECT_TRUE(sdk.unableToOpenReason.isEmpty());
    }
}

// Parts cut short anywhere, as a damaged file has them, fail cleanly or read; they never crash the reader.
TEST(ExcelSDKFailures, PartsCutAnywhereFailCleanly)
{
    // The rows mix what the reader treats separately: a shared and an inline string, a row and
    // cells without references, a comment, a formula with an escape in its result, and a row far
    // below the stored ones. The cuts then fall inside each of these.
    const QString rows =
        row(1, cell("A1", "0", "s") + QStringLiteral("<c r=\"B1\" t=\"inlineStr\"><is><t>in&amp;line</t></is></c>"),
            "1:2")
        + QStringLiteral("<row><c><v>2</v></c><!-- note --><c t=\"str\"><f>A1</f><v>x_x000D_</v></c></row>")
        + QStringLiteral("<row r=\"600\"><c r=\"C600\"><v>6</v></c></row>");
    const QByteArray sheet = worksheetXml(rows);
    const QByteArray strings = sharedStringsXml({QStringLiteral("shared <one>")});
    // One part is cut while the other stays whole, so a failure can be traced to the part that was
    // cut.
    for (const bool cutSheet : {true, false}) {
        const QByteArray& whole = cutSheet ? sheet : strings;
        // Tries each length from nothing up to one byte short of the whole part.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const QByteArray zip =
                makeZip({{QStringLiteral("xl/workbook.xml"), workbookXml({{"rId1", "S"}})},
                         {sheet1, cutSheet ? sheet.left(length) : sheet},
                         {QStringLiteral("xl/sharedStrings.xml"), cutSheet ? strings : strings.left(length)}});
            ExcelSDK::base64str.setBytes(zip);
            ExcelSDK sdk;
            try {
                sdk.DoExcelReading();
                sdk.DoWorksheetReading(QStringLiteral("rId1"));
                // A cut sheet may still read without an error. The lookups have no expected text,
                // as they merely have to return.
                for (int r = 0; r < 3; ++r)
                    sdk.RetrieveDataStrings(r, 1);
            } catch (const WorkbookReadError&) {
                // Whichever of the two calls threw, cells read before the cut must not be left to
                // look up. An exception of another type is not caught here and fails the test.
                EXPECT_EQ(sdk.RetrieveDataStrings(0, 0), QString());
            }
        }
    }
}
