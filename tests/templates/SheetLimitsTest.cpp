/*
 * Tests how the texts of a label sheet form become page and label geometry in inches, or a refusal
 * that names one field. Cases start from a plain set of texts, replace one or two of them and go
 * through SheetLimits::Read. An overflow flag in the result tells labels that run off the page
 * from a value outside its own bounds. The later tests also go the other way, turning geometry
 * into texts with SheetLimits::Texts and reading those again. The catalogue test needs the fixture
 * that resets the shared application state; the others need no setup.
 */
#include "templates/SheetLimits.h"
#include "templates/LabelDataSource.h"

#include "TemplateTestState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Rad::Iviru::XCanvas::Data::LabelDataSource;
using Rad::Iviru::XCanvas::Data::SheetLimits;
using Field = SheetLimits::Field;
using Unit = SheetLimits::Unit;

// Texts are read and written with this fixed locale, so "8.5" has a decimal point whatever the
// machine's culture is.
const QLocale C(QLocale::English, QLocale::UnitedStates);

// A plain sheet: letter, 3 x 10 labels of 2.625 x 1 in.
std::array<QString, SheetLimits::FieldCount> letter()
{
    // The order follows the Field values: page width and height, top and left margin, rows,
    // columns, label width and height, horizontal and vertical space. Across, 0.1875 + 3 x 2.625 +
    // 2 x 0.125 = 8.3125 in of 8.5; down, 0.5 + 10 x 1 = 10.5 in of 11.
    return {"8.5", "11", "0.5", "0.1875", "10", "3", "2.625", "1", "0.125", "0"};
}

// The array is taken by value, so the caller's texts stay as they were, and calls can be nested to
// change several fields of one sheet.
std::array<QString, SheetLimits::FieldCount> with(Field field, const QString& text,
                                                  std::array<QString, SheetLimits::FieldCount> texts = letter())
{
    // The field's number is used as the array index, so every array of texts must keep the order
    // of the enum.
    texts[std::size_t(field)] = text;
    return texts;
}

// Media and layout are fixed here because the tests that use this helper look at geometry and
// refusals only.
SheetLimits::Result read(const std::array<QString, SheetLimits::FieldCount>& texts, Unit unit = Unit::Inches)
{
    return SheetLimits::Read(texts, unit, C, QStringLiteral("na-letter"), QStringLiteral("Portrait"));
}

struct BoundCase {
    Unit unit;
    Field field;
    // Kept as text, not as a number, so that entries such as "x", "inf" or an empty text can be
    // cases too.
    QString text;
    bool accepted;
};

class SheetLimitBounds : public ::testing::TestWithParam<BoundCase> {};

// Each field at and just past its bounds, in both units; the other fields of a sheet are chosen so that only
// the tested field decides (a wide page where labels grow, one row or column where the page shrinks).
TEST_P(SheetLimitBounds, BoundsAreInclusiveAndTheSameInBothUnits)
{
    const BoundCase& c = GetParam();
    // Small labels on a large page, so that every length bound can be reached without overflowing.
    std::array<QString, SheetLimits::FieldCount> base{"20", "30", "0", "0", "1", "1", "0.2", "0.2", "0", "0"};
    // The same page in centimetres: 20 x 2.54 = 50.8 and 30 x 2.54 = 76.2. The labels are 0.5 cm,
    // so they still fit when the page width drops to its lower bound of 0.762 cm.
    if (c.unit == Unit::Centimeters)
        base = {"50.8", "76.2", "0", "0", "1", "1", "0.5", "0.5", "0", "0"};
    const SheetLimits::Result r = read(with(c.field, c.text, base), c.unit);
    if (c.accepted) {
        // The message is built only when the check fails, so refused is dereferenced only for a
        // sheet that was not accepted.
        EXPECT_TRUE(r.Accepted()) << c.text.toStdString() << " refused as " << int(*r.refused);
    } else {
        // An assertion that ends the test, because the next check dereferences refused.
        ASSERT_FALSE(r.Accepted()) << c.text.toStdString();
        EXPECT_EQ(*r.refused, c.field);
        // The refusal must come from the field's own bounds. Without this check, a label size
        // refused for not fitting the page would look the same.
        EXPECT_FALSE(r.overflow);
    }
}

const QString nan = QStringLiteral("NaN");
INSTANTIATE_TEST_SUITE_P(
    Table, SheetLimitBounds,
    ::testing::Values(
        // Inches.
        BoundCase{Unit::Inches, Field::PageWidth, "0.3", true}, BoundCase{Unit::Inches, Field::PageWidth, "20", true},
        BoundCase{Unit::Inches, Field::PageWidth, "0.29", false},
        BoundCase{Unit::Inches, Field::PageWidth, "20.01", false},
        BoundCase{Unit::Inches, Field::PageHeight, "30", true},
        BoundCase{Unit::Inches, Field::PageHeight, "30.01", false},
        BoundCase{Unit::Inches, Field::TopMargin, "0", true}, BoundCase{Unit::Inches, Field::TopMargin, "-0.01", false},
        BoundCase{Unit::Inches, Field::LeftMargin, "10.01", false}, BoundCase{Unit::Inches, Field::Rows, "0", false},
        BoundCase{Unit::Inches, Field::Rows, "1", true}, BoundCase{Unit::Inches, Field::Rows, "32", true},
        BoundCase{Unit::Inches, Field::Rows, "33", false}, BoundCase{Unit::Inches, Field::Rows, "2.5", false},
        BoundCase{Unit::Inches, Field::Columns, "0", false}, BoundCase{Unit::Inches, Field::Columns, "11", false},
        BoundCase{Unit::Inches, Field::LabelWidth, "0", false}, BoundCase{Unit::Inches, Field::LabelWidth, "0.1", true},
        BoundCase{Unit::Inches, Field::LabelWidth, "0.09", false},
        BoundCase{Unit::Inches, Field::LabelHeight, "0", false},
        BoundCase{Unit::Inches, Field::HorizontalSpace, "-1", false},
        BoundCase{Unit::Inches, Field::VerticalSpace, "15.01", false},
        // Centimetres: the inch bounds times 2.54.
        BoundCase{Unit::Centimeters, Field::PageWidth, "0.762", true},
        BoundCase{Unit::Centimeters, Field::PageWidth, "0.76", false},
        BoundCase{Unit::Centimeters, Field::PageWidth, "0.9", true},
        BoundCase{Unit::Centimeters, Field::PageWidth, "50.8", true},
        BoundCase{Unit::Centimeters, Field::PageWidth, "52", false},
        BoundCase{Unit::Centimeters, Field::PageHeight, "76.2", true},
        BoundCase{Unit::Centimeters, Field::PageHeight, "78", false},
        BoundCase{Unit::Centimeters, Field::LabelWidth, "0.254", true},
        BoundCase{Unit::Centimeters, Field::LabelWidth, "0.25", false},
        BoundCase{Unit::Centimeters, Field::LabelWidth, "0", false},
        BoundCase{Unit::Centimeters, Field::TopMargin, "25.4", true},
        BoundCase{Unit::Centimeters, Field::TopMargin, "26", false},
        BoundCase{Unit::Centimeters, Field::VerticalSpace, "38.1", true},
        BoundCase{Unit::Centimeters, Field::VerticalSpace, "40", false},
        BoundCase{Unit::Centimeters, Field::Rows, "32", true}, BoundCase{Unit::Centimeters, Field::Rows, "33", false},
        // Texts that are no finite number, in either unit.
        BoundCase{Unit::Inches, Field::PageWidth, nan, false}, BoundCase{Unit::Inches, Field::PageWidth, "inf", false},
        BoundCase{Unit::Inches, Field::PageWidth, "-inf", false},
        BoundCase{Unit::Centimeters, Field::LabelHeight, QString::fromUtf8("∞"), false},
        BoundCase{Unit::Centimeters, Field::LeftMargin, nan, false}, BoundCase{Unit::Inches, Field::Rows, nan, false},
        BoundCase{Unit::Inches, Field::Rows, "x", false}, BoundCase{Unit::Inches, Field::LabelWidth, "", false},
        BoundCase{Unit::Inches, Field::LabelWidth, "1e400", false}));

TEST(SheetLimits, OnlyTheFirstRefusedFieldIsNamed)
{
    // Both fields are out of bounds. The page height comes before the rows in field order, so it
    // is the one named, whichever was replaced first.
    auto texts = with(Field::Rows, "0", with(Field::PageHeight, "31"));
    EXPECT_EQ(*read(texts).refused, Field::PageHeight);
    // Here a text that is no number competes with a number out of range. Field order still
    // decides, not the kind of error.
    texts = with(Field::VerticalSpace, "-1", with(Field::Columns, "x"));
    EXPECT_EQ(*read(texts).refused, Field::Columns);
}

TEST(SheetLimits, AcceptedSheetIsStoredInInchesWithMediaAndLayout)
{
    // The sheet fits with room to spare: across 0.5 + 2 x 7 + 0.5 = 15 cm of 21, down 1 + 3 x 9 +
    // 2 x 0.2 = 28.4 cm of 29.7.
    const SheetLimits::Result r = SheetLimits::Read({"21", "29.7", "1", "0.5", "3", "2", "7", "9", "0.5", "0.2"},
                                                    Unit::Centimeters, C, "iso-a4", "Landscape");
    ASSERT_TRUE(r.Accepted());
    // Units names the unit of the stored values, not the one the texts were typed in.
    EXPECT_EQ(r.page->Units, "IN");
    EXPECT_EQ(r.label->Units, "IN");
    EXPECT_EQ(r.page->Media, "iso-a4");
    EXPECT_EQ(r.label->Layout, "Landscape");
    EXPECT_TRUE(r.page->ProductName.isNull());
    // The narrow tolerance shows that the converted value, about 8.2677 in, is stored without
    // rounding to a few decimals.
    EXPECT_NEAR(r.page->Width, 21 / 2.54, 1e-12);
    EXPECT_NEAR(r.page->Height, 29.7 / 2.54, 1e-12);
    EXPECT_NEAR(r.label->Height, 9 / 2.54, 1e-12);
    // Rows and columns are counts, so they are not divided by 2.54 like the lengths.
    EXPECT_EQ(r.page->Rows, 3);
    EXPECT_EQ(r.page->Columns, 2);
}

// Labels that run past the page edge are refused on the label size, never laid out.
TEST(SheetLimits, LabelsThatDoNotFitThePageAreRefused)
{
    struct Case {
        std::array<QString, SheetLimits::FieldCount> texts;
        std::optional<Field> refused;
    };
    // Each change stays within its own field's bounds and only the sum is too large. Four columns
    // need 0.1875 + 4 x 2.625 + 3 x 0.125 = 11.0625 in of 8.5, and a vertical space of 0.1 needs
    // 0.5 + 10 + 9 x 0.1 = 11.4 in of 11. The last two cases show that the fit has a little slack:
    // 11.05 in passes on an 11 in page, 11.11 in does not.
    const Case cases[] = {
        {letter(), std::nullopt},
        {with(Field::Columns, "4"), Field::LabelWidth},
        {with(Field::LeftMargin, "0.5"), Field::LabelWidth},
        {with(Field::HorizontalSpace, "0.3"), Field::LabelWidth},
        {with(Field::Rows, "11"), Field::LabelHeight},
        {with(Field::VerticalSpace, "0.1"), Field::LabelHeight},
        {with(Field::TopMargin, "1.11"), Field::LabelHeight},
        {with(Field::TopMargin, "1.05"), std::nullopt},
    };
    for (const Case& c : cases) {
        const SheetLimits::Result r = read(c.texts);
        // Comparing the optionals covers both outcomes, since an empty one means that no field was
        // refused.
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.overflow, c.refused.has_value());
    }
}

TEST(SheetLimits, RangeTextsShowTheBoundsOfTheUnit)
{
    // The range text follows the unit for lengths (0.3 x 2.54 = 0.762) but not for rows, and takes
    // its decimal sign from the locale passed in.
    EXPECT_EQ(SheetLimits::RangeText(Field::PageWidth, Unit::Inches, C), "(0.3..20)");
    EXPECT_EQ(SheetLimits::RangeText(Field::PageWidth, Unit::Centimeters, C), "(0.762..50.8)");
    EXPECT_EQ(SheetLimits::RangeText(Field::LabelWidth, Unit::Centimeters, C), "(0.254..50.8)");
    EXPECT_EQ(SheetLimits::RangeText(Field::Rows, Unit::Centimeters, C), "(1..32)");
    EXPECT_EQ(SheetLimits::RangeText(Field::PageWidth, Unit::Centimeters, QLocale(QLocale::German)), "(0,762..50,8)");
}

// Every built-in sheet, shown in a form in either unit and read back, is accepted and gives the same geometry
// to a thousandth of an inch; so is the same sheet after switching the unit of the form. The limits reach as
// far as the catalogue does: the two A4 sheets of 32 rows are accepted too.
TEST_F(TemplateCatalogueTest, EveryBuiltInSheetIsAcceptedInBothUnitsAndAfterAUnitSwitch)
{
    int sheets = 0;
    int manyRows = 0;
    for (const auto& category : *LabelDataSource::GetCategories())
        for (const auto& brand : category->SubCategories)
            for (const auto& item : brand->LabelDataGroup->Items().Items()) {
                const auto page = item->PageVO();
                const auto label = item->LabelVO();
                for (Unit unit : {Unit::Inches, Unit::Centimeters}) {
                    const auto texts = SheetLimits::Texts(*page, *label, unit, C);
                    const SheetLimits::Result r = SheetLimits::Read(texts, unit, C, page->Media, label->Layout);
                    // Counted in the inch pass only, so that a sheet read in both units adds one
                    // and not two.
                    if (page->Rows > 30 && unit == Unit::Inches)
                        ++manyRows;
                    // Stops at the first refused sheet, because the checks below dereference page
                    // and label.
                    ASSERT_TRUE(r.Accepted()) << item->UniqueId().toStdString() << " refused field " << int(*r.refused)
                                              << " in unit " << int(unit);
                    // The tolerance is wider than in the direct conversion test because the
                    // geometry has passed through displayed text.
                    EXPECT_NEAR(r.page->Width, page->Width, 1e-3);
                    EXPECT_NEAR(r.label->HorizontalSpace, label->HorizontalSpace, 1e-3);
                    const Unit other = unit == Unit::Inches ? Unit::Centimeters : Unit::Inches;
                    // Starts from the geometry just read, not from the catalogue's, as a form does
                    // when its unit is switched after an entry.
                    const auto switched = SheetLimits::Texts(*r.page, *r.label, other, C);
                    EXPECT_TRUE(SheetLimits::Read(switched, other, C, page->Media, label->Layout).Accepted())
                        << item->UniqueId().toStdString();
                }
                ++sheets;
            }
    // Exact totals also prove that the loops ran: an empty catalogue would pass every check inside
    // them. They change when sheets are added to the catalogue or removed.
    EXPECT_EQ(sheets, 939);
    EXPECT_EQ(manyRows, 2);
}

// A sheet accepted in centimetres at the very bounds stays accepted in inches, and back.
TEST(SheetLimits, UnitSwitchKeepsBoundarySheetsAccepted)
{
    // The largest page with the smallest label width and height, so a rounding error in the
    // conversion could push a value past its bound.
    const std::array<QString, SheetLimits::FieldCount> extremes{"50.8", "76.2",  "0",     "0", "1",
                                                                "1",    "0.254", "0.254", "0", "0"};
    const SheetLimits::Result cm = read(extremes, Unit::Centimeters);
    ASSERT_TRUE(cm.Accepted());
    const auto inches = SheetLimits::Texts(*cm.page, *cm.label, Unit::Inches, C);
    // Compared as text: 50.8 cm must show as plain 20, and index 6, the label width, as 0.1. A
    // stray last digit could put the value outside the range when it is read again.
    EXPECT_EQ(inches[0], "20");
    EXPECT_EQ(inches[6], "0.1");
    const SheetLimits::Result in = read(inches, Unit::Inches);
    ASSERT_TRUE(in.Accepted());
    EXPECT_TRUE(read(SheetLimits::Texts(*in.page, *in.label, Unit::Centimeters, C), Unit::Centimeters).Accepted());
}

} // namespace
