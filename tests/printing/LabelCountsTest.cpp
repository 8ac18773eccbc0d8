// Label and sheet counts, the sheet formula with start positions, and the corrections of the number boxes.
#include "printing/LabelCounts.h"
#include "printing/NumberBoxRules.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Rad::Iviru::XCanvas;

namespace {

// Checks the arithmetic that ties start position, label count and sheet count together, and the
// correction of texts typed into the number boxes. The first tests drive LabelCounts: the bare
// sheet formula, the numbers a design opens with, and the recalculation after one box changes,
// where values left by earlier calls on the same object matter. The later tests call
// NumberBoxRules, which answers with a value, an optional replacement text and flags. Positions
// count from 1 in the box texts but from 0 in startLabel and the formula.
struct SheetCase {
    const char* name;
    int labels;
    int start; // 0-based
    int perPage;
    int sheets;
};

class SheetFormula : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetFormula, GivesTheSheetsTheLabelsNeed)
{
    const SheetCase& c = GetParam();
    EXPECT_EQ(LabelCounts::SheetsFor(c.labels, c.start, c.perPage), c.sheets);
}

// The expected sheets are start plus labels, divided by perPage and rounded up. With 24 places
// skipped, 6 labels end exactly at 30 and need one sheet, while 7 reach 31 and need two. A perPage
// of 0 gives 0 sheets instead of a division by zero. The case names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetFormula,
    ::testing::Values(SheetCase{"start25_10labels", 10, 24, 30, 2}, SheetCase{"start25_3labels", 3, 24, 30, 1},
                      SheetCase{"start25_6labelsFillFirst", 6, 24, 30, 1}, SheetCase{"start25_7labels", 7, 24, 30, 2},
                      SheetCase{"start1_61labels", 61, 0, 30, 3}, SheetCase{"start1_60labels", 60, 0, 30, 2},
                      SheetCase{"start1_1label", 1, 0, 30, 1}, SheetCase{"start2_1476labels", 1476, 24, 30, 50},
                      SheetCase{"noRowsOrColumns", 10, 0, 0, 0}, SheetCase{"noRowsWithStart", 10, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelCountsInit, ContactsGiveOneLabelEach)
{
    LabelCounts counts;
    DesignDataUse use{true, true, false, 5, 0, true};
    const BoxTexts texts = counts.ComputeNumbersForInit(use, 30);
    EXPECT_EQ(counts.numLabels, 5);
    EXPECT_EQ(counts.numPages, 1);
    EXPECT_EQ(texts.start, "1");
    EXPECT_EQ(texts.labels, "5");
    EXPECT_EQ(texts.sheets, "1");

    use.pickedContacts = 0; // contact items but nobody picked: one label
    counts.ComputeNumbersForInit(use, 30);
    EXPECT_EQ(counts.numLabels, 1);
    EXPECT_EQ(counts.numPages, 1);

    // Two sheets hold 60 labels, so the 61st contact opens a third.
    use.pickedContacts = 61;
    counts.ComputeNumbersForInit(use, 30);
    EXPECT_EQ(counts.numPages, 3);
}

// Each data row gives one label, after the header row is taken off when firstRowAsAlias is set: 41
// rows give 40 labels on 2 sheets of 30. Fifty sheets of 30 hold 1500, so of 1600 data rows 100
// are reported as left out. Without data rows there are 0 labels but still 1 sheet, and noDataRows
// marks that case.
TEST(LabelCountsInit, SpreadsheetRowsAllPrintUpToOneJob)
{
    const struct {
        const char* name;
        int rows; // the header row included
        bool firstRowAsAlias;
        int perPage;
        int labels;
        int sheets;
        bool noDataRows;
        int leftOut;
    } cases[] = {
        {"40 rows past one sheet of 30", 41, true, 30, 40, 2, false, 0},
        {"one sheet's worth", 31, true, 30, 30, 1, false, 0},
        {"101 rows on sheets of 30", 101, true, 30, 100, 4, false, 0},
        {"no header row", 101, false, 200, 101, 1, false, 0},
        {"only a header row", 1, true, 30, 0, 1, true, 0},
        {"an empty worksheet", 0, false, 30, 0, 1, true, 0},
        {"more rows than 50 sheets hold", 1 + 1600, true, 30, 1500, 50, false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelCounts counts;
        counts.numCopies = 3; // a sheet count left from before does not apply to rows
        const BoxTexts texts =
            counts.ComputeNumbersForInit(DesignDataUse{true, false, true, 0, c.rows, c.firstRowAsAlias}, c.perPage);
        EXPECT_EQ(counts.numLabels, c.labels);
        EXPECT_EQ(counts.numPages, c.sheets);
        EXPECT_EQ(counts.numCopies, 1);
        EXPECT_EQ(counts.noDataRows, c.noDataRows);
        EXPECT_EQ(counts.rowsLeftOut, c.leftOut);
        EXPECT_EQ(texts.labels, QString::number(c.labels));
        EXPECT_EQ(texts.sheets, QString::number(c.sheets));
    }
}

// The leading false outweighs the contacts and rows given after it, so the count comes from
// numCopies: 3 sheets of 30 places give 90 labels.
TEST(LabelCountsInit, VariableDataWithoutContactsOrRowsFillsFullSheets)
{
    LabelCounts counts;
    counts.numCopies = 3;
    // Contacts are only counted when the design uses variable data at all.
    const BoxTexts texts = counts.ComputeNumbersForInit({false, true, true, 5, 50, true}, 30);
    EXPECT_EQ(counts.numPages, 3);
    EXPECT_EQ(counts.numLabels, 90);
    EXPECT_EQ(counts.startLabel, 0);
    EXPECT_EQ(texts.start, "1");
    EXPECT_EQ(texts.labels, "90");
    EXPECT_EQ(texts.sheets, "3");
}

// One object is carried through all the steps, so their order matters: the start set by the first
// step still counts in the second.
TEST(LabelCountsAfterBoxChange, FollowTheBoxThatChanged)
{
    LabelCounts counts;
    counts.numLabels = 10;
    counts.numCopies = 4;
    counts.startLabelSpecifiedByUser = 25;
    BoxTexts texts = counts.ComputeNumbers("StartLabel", 30);
    // The 4 copies set above are dropped, and the sheets follow from the places used: 24 + 10 =
    // 34, so 2 sheets of 30.
    EXPECT_EQ(counts.numCopies, 1);
    EXPECT_EQ(counts.startLabel, 24);
    EXPECT_EQ(counts.numPages, 2);
    EXPECT_EQ(texts.start, "25");
    EXPECT_FALSE(texts.labels.has_value()); // the label box is left alone
    EXPECT_EQ(texts.sheets, "2");

    counts.numLabelsSpecifiedByUser = 0; // raised to 1
    texts = counts.ComputeNumbers("NumLabel", 30);
    EXPECT_EQ(counts.numLabels, 1);
    // The start is still 24, so the one label takes place 25 and the first sheet is enough.
    EXPECT_EQ(counts.numPages, 1);
    EXPECT_EQ(texts.labels, "1");

    counts.numCopies = 3;
    texts = counts.ComputeNumbers("NumPage", 30);
    // A changed sheet count means full sheets, so the start returns to the first place and the
    // labels become 3 x 30.
    EXPECT_EQ(counts.startLabel, 0);
    EXPECT_EQ(counts.numLabels, 90);
    EXPECT_EQ(counts.numPages, 3);
    EXPECT_EQ(texts.start, "1");

    texts = counts.ComputeNumbers("NumPage", 0); // a sheet without positions builds nothing
    EXPECT_EQ(counts.numPages, 0);
    EXPECT_EQ(counts.numLabels, 0);
}

struct SheetBoxCase {
    const char* name;
    const char* text;
    bool ignored;
    // Not compared when ignored is set, so the 1 in the emptied row has no effect.
    int value;
    // No value here means the typed text may stay as it is.
    std::optional<QString> shown;
};

class SheetCountBox : public ::testing::TestWithParam<SheetBoxCase> {};

TEST_P(SheetCountBox, IsCorrectedInPlace)
{
    const SheetBoxCase& c = GetParam();
    const BoxCorrection r = NumberBoxRules::SheetCount(QString::fromUtf8(c.text));
    EXPECT_EQ(r.ignored, c.ignored);
    if (!c.ignored) {
        EXPECT_EQ(r.value, c.value);
    }
    EXPECT_EQ(r.ownText, c.shown);
    // Only a count beyond one job is lowered with a word; other corrections are plain typing mistakes.
    EXPECT_EQ(r.capped, c.value == NumberBoxRules::MaxSheets);
}

// 99999999999 does not fit an int, so it is treated like text that is no number and gives 1, not
// the maximum. The table reaches 50 only by lowering 75, which lets the test body tell from the
// value alone whether capped is expected.
INSTANTIATE_TEST_SUITE_P(Cases, SheetCountBox,
                         ::testing::Values(SheetBoxCase{"zero", "0", false, 1, QString("1")},
                                           SheetBoxCase{"above50", "75", false, 50, QString("50")},
                                           SheetBoxCase{"notANumber", "x", false, 1, QString("1")},
                                           SheetBoxCase{"tooLongForInt", "99999999999", false, 1, QString("1")},
                                           SheetBoxCase{"negative", "-3", false, 1, QString("1")},
                                           SheetBoxCase{"fine", "7", false, 7, std::nullopt},
                                           SheetBoxCase{"emptied", "", true, 1, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartBox, StaysOnTheFirstSheetAndBoundsTheLabelBox)
{
    // A start beyond the sheet's 30 places falls back to 1, not to the last place.
    BoxCorrection r = NumberBoxRules::StartPosition("31", "10", 30);
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(r.ownText, QString("1"));
    EXPECT_FALSE(r.labelBoxText);

    r = NumberBoxRules::StartPosition("25", "1500", 30);
    EXPECT_EQ(r.value, 25);
    EXPECT_FALSE(r.ownText);
    // Fifty sheets of 30 have 1500 places and a start at 25 skips 24 of them, so 1476 remain. The
    // start itself is kept and the label box gets the correction.
    EXPECT_EQ(r.labelBoxText, QString("1476"));
    EXPECT_TRUE(r.capped);

    r = NumberBoxRules::StartPosition("25", "1476", 30);
    EXPECT_FALSE(r.labelBoxText);
    EXPECT_FALSE(r.capped);

    // An empty label box does not keep the start from being corrected.
    r = NumberBoxRules::StartPosition("0", "", 30);
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(r.ownText, QString("1"));

    r = NumberBoxRules::StartPosition("two", "5", 30);
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(r.ownText, QString("1"));

    EXPECT_TRUE(NumberBoxRules::StartPosition("", "5", 30).ignored);
}

TEST(LabelBox, StaysWithinFiftySheetsFromTheStart)
{
    // The same bound as for the start box, 1500 - 24 = 1476, but here the typed count itself is
    // replaced.
    BoxCorrection r = NumberBoxRules::LabelCount("1500", "25", 25, 30);
    EXPECT_EQ(r.value, 1476);
    EXPECT_EQ(r.ownText, QString("1476"));
    EXPECT_TRUE(r.capped);

    r = NumberBoxRules::LabelCount("0", "1", 1, 30);
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(r.ownText, QString("1"));
    EXPECT_FALSE(r.capped);

    r = NumberBoxRules::LabelCount("1500", "1", 1, 30);
    EXPECT_EQ(r.value, 1500);
    EXPECT_FALSE(r.ownText);
    EXPECT_FALSE(r.capped);

    r = NumberBoxRules::LabelCount("abc", "1", 1, 30);
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(r.ownText, QString("1"));

    EXPECT_TRUE(NumberBoxRules::LabelCount("", "1", 1, 30).ignored);
}

TEST(LabelBox, AnEmptyStartBoxMeansTheStartGivenBefore)
{
    // The count typed must not stand in for the start position: 1000 labels from position 1 fit 50 sheets.
    BoxCorrection r = NumberBoxRules::LabelCount("1000", "", 1, 30);
    EXPECT_EQ(r.value, 1000);
    EXPECT_FALSE(r.ownText);

    // With the start box empty, the third argument supplies the start, so 25 again leaves 1476.
    r = NumberBoxRules::LabelCount("1500", "", 25, 30);
    EXPECT_EQ(r.value, 1476);
}

TEST(NumberBoxes, HugeSheetsDoNotOverflowTheBound)
{
    // Fifty times the largest int does not fit an int, so the bound stops at that largest value.
    EXPECT_EQ(NumberBoxRules::LabelLimit(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
    // A sheet without places would give a bound of 0, but the limit does not go below 1.
    EXPECT_EQ(NumberBoxRules::LabelLimit(0, 1), 1);
}

} // namespace
