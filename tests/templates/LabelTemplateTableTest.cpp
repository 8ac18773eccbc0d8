// The built-in table as a whole: its shape, the forms of its cells and the geometry of every sheet.

#include "support/QtPrinters.h"

#include "templates/LabelTemplateTable.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Rad::Iviru::XCanvas::Data;
using C = LabelTemplateTable::Column;

namespace {

// Load runs on the first call and its result is kept for the process, so the tests here share one
// table. The const reference keeps a test from changing what the next one reads.
const QList<QStringList>& Table()
{
    static const QList<QStringList> table = LabelTemplateTable::Load();
    return table;
}

// Lengths as whole thousandths of an inch, so that sums are exact.
long long Mils(const QString& text)
{
    // The fraction is padded with zeros and cut to three digits: "8.5" gives 8 and "500", so 8500,
    // and "11.693" gives 11693. A fourth decimal is dropped, not rounded. The text must be
    // unsigned, since "-1.5" would give -1000 + 500; the patterns in CellForms allow no sign.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    fraction = (fraction + QStringLiteral("000")).left(3);
    return whole.toLongLong() * 1000 + fraction.toLongLong();
}

bool IsRoll(const QStringList& row)
{
    // Rolls are told apart by their media text alone. Their lengths are written in another form
    // than those of sheets, so the form and tolerance checks branch on this.
    return row[C::Media] == QLatin1String("diecutroll-portrait");
}

} // namespace

TEST(LabelTemplateTable, IdentifiersCategoriesAndBrands)
{
    const auto& table = Table();
    // Fatal on purpose: the fixed row numbers below, up to 938, are valid indexes only in a table
    // of this size.
    ASSERT_EQ(table.size(), 939);

    // Filled in order of first appearance, so the comparison after the loop checks the order of
    // the categories as well as their names.
    QStringList categories;
    QHash<QString, QHash<QString, int>> brands; // brand -> category -> rows
    QHash<QString, QList<int>> rowsOf;
    int trailingBlanks = 0;
    for (int r = 0; r < table.size(); ++r) {
        const QStringList& row = table[r];
        if (!categories.contains(row[C::Category]))
            categories.append(row[C::Category]);
        ++brands[row[C::Brand]][row[C::Category]];
        rowsOf[row[C::ProductName]].append(r);
        EXPECT_FALSE(row[C::ProductName].startsWith(QLatin1Char(' '))) << r;
        // Blanks at the end are part of many identifiers and are counted rather than refused.
        // Lookups compare the exact text, so trimming the table would break them as well as this
        // count.
        trailingBlanks += row[C::ProductName].endsWith(QLatin1Char(' ')) ? 1 : 0;
        for (const QString& cell : row) {
            EXPECT_TRUE(std::all_of(cell.cbegin(), cell.cend(), [](QChar ch) { return ch.unicode() < 128; }))
                << r << ": " << cell.toStdString();
        }
    }
    EXPECT_EQ(categories, (QStringList{"Cards & Tags", "Labels", "Papers"}));
    EXPECT_EQ(trailingBlanks, 468);

    // Category runs: cards, then labels, then papers.
    for (int r = 0; r < table.size(); ++r) {
        // The runs hold 104, 808 and 27 rows, which add up to 939. Inserting or removing a row
        // moves the limits here and the row numbers pinned elsewhere.
        const QString expected = r < 104   ? QStringLiteral("Cards & Tags")
                                 : r < 912 ? QStringLiteral("Labels")
                                           : QStringLiteral("Papers");
        EXPECT_EQ(table[r][C::Category], expected) << r;
    }

    struct BrandCount {
        const char* brand;
        int cards, labels, papers;
    };
    // The columns add up to the category runs above: 104 cards, 808 labels and 27 papers.
    const BrandCount counts[] = {
        {"Avery", 61, 162, 0},   {"Herma", 2, 186, 0}, {"Zweckform", 0, 88, 0}, {"RankXerox", 2, 61, 0},
        {"AOne", 10, 45, 0},     {"APLI", 12, 39, 0},  {"PIMACO", 1, 47, 0},    {"MACO", 5, 39, 0},
        {"Standard", 4, 11, 27}, {"Agipa", 4, 33, 0},  {"MACTac", 0, 31, 0},    {"MaySpies", 3, 23, 0},
        {"ERO", 0, 26, 0},       {"Brother", 0, 9, 0}, {"Formtec", 0, 4, 0},    {"HP", 0, 4, 0},
    };
    // The loop below looks only at the brands listed, so this count is what catches an additional
    // one. A listed brand that is absent yields an empty hash, hence zeros, and fails on its
    // nonzero count.
    EXPECT_EQ(brands.size(), 16);
    for (const BrandCount& count : counts) {
        const auto& byCategory = brands.value(QString::fromLatin1(count.brand));
        EXPECT_EQ(byCategory.value(QStringLiteral("Cards & Tags")), count.cards) << count.brand;
        EXPECT_EQ(byCategory.value(QStringLiteral("Labels")), count.labels) << count.brand;
        EXPECT_EQ(byCategory.value(QStringLiteral("Papers")), count.papers) << count.brand;
    }

    // One identifier stands for two sheets; every other occurs once.
    for (auto it = rowsOf.cbegin(); it != rowsOf.cend(); ++it) {
        // Row numbers were appended in ascending order, so the list compares directly. A search
        // that stops at the first match finds row 74 and never reaches row 85.
        if (it.key() == QLatin1String("5361 Laminated ID Card"))
            EXPECT_EQ(it.value(), (QList<int>{74, 85}));
        else
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString();
    }

    // Both ends of each category run are among these (0 and 103, 104 and 911, 912 and 938), so a
    // shifted or reordered row shows up. Spelling and blanks are compared exactly.
    const QList<std::pair<int, const char*>> landmarks = {
        {0, "119480 Business Card"},
        {2, "119482 Business Card"},
        {103, "SBA4002 Name TBadge"},
        {104, "119002 Multi-Usage "},
        {204, "2291 Laser Self Adhesive "},
        {233, "5199 Video  - Face"},
        {262, "J8159 Inkjet White Address "},
        {389, "DK 1201"},
        {871, "4730 Ink Jet & Laser"},
        {911, "4794 Ink jet"},
        {912, "Letter Size"},
        {938, "Legal Size"},
    };
    for (const auto& [row, identifier] : landmarks)
        EXPECT_EQ(table[row][C::ProductName], QString::fromLatin1(identifier)) << row;
}

TEST(LabelTemplateTable, CellForms)
{
    // Sheets need exactly three decimals: "8.500" matches, "8.5" does not. MediaFollowsThePageSize
    // relies on this when it compares page sizes as text.
    const QRegularExpression threeDecimals(QStringLiteral("^\\d+\\.\\d{3}$"));
    // Rolls drop superfluous zeros: "0", "4" and "2.44" match, while "4.0", "0.50" and ".5" do
    // not.
    const QRegularExpression shortest(QStringLiteral("^(0|[1-9]\\d*)(\\.\\d*[1-9])?$"));
    // Zero is excluded, so a grid has at least one row and one column, and the "minus one" counts
    // of gaps in the geometry test can't go negative.
    const QRegularExpression whole(QStringLiteral("^[1-9]\\d*$"));
    // Anchored only at the end, so a dash earlier in a description does no harm. The captures are
    // rows first, then columns: " - 10x3" means ten rows of three.
    const QRegularExpression suffix(QStringLiteral(" - (\\d+)x(\\d+)$"));
    QHash<QString, int> media;
    const QList<int> lengths = {C::PageWidth,       C::PageHeight,    C::LabelWidth, C::LabelHeight,
                                C::HorizontalSpace, C::VerticalSpace, C::LeftMargin, C::TopMargin};
    for (int r = 0; r < Table().size(); ++r) {
        const QStringList& row = Table()[r];
        ++media[row[C::Media]];
        for (int column : lengths) {
            const QRegularExpression& form = IsRoll(row) ? shortest : threeDecimals;
            EXPECT_TRUE(form.match(row[column]).hasMatch())
                << r << " column " << column << ": " << row[column].toStdString();
        }
        EXPECT_TRUE(whole.match(row[C::Rows]).hasMatch()) << r;
        EXPECT_TRUE(whole.match(row[C::Columns]).hasMatch()) << r;
        const auto match = suffix.match(row[C::Description]);
        ASSERT_TRUE(match.hasMatch()) << r << ": " << row[C::Description].toStdString();
        EXPECT_EQ(match.captured(1), row[C::Rows]) << r;
        EXPECT_EQ(match.captured(2), row[C::Columns]) << r;
    }
    // The counts add up to 939, so each row has one of these media texts and no other exists.
    EXPECT_EQ(media, (QHash<QString, int>{{"iso-a4", 650},
                                          {"iso-letter", 253},
                                          {"unknown", 24},
                                          {"diecutroll-portrait", 9},
                                          {"", 2},
                                          {"iso-legal", 1}}));
    // These are nine rows, and the count above allows nine rolls, so no roll lies outside this
    // run.
    for (int r = 389; r <= 397; ++r)
        EXPECT_TRUE(IsRoll(Table()[r])) << r;
    // A null QString equals an empty one, so this holds for an empty cell. These two rows account
    // for both empty media texts counted above.
    EXPECT_EQ(Table()[85][C::Media], QString());
    EXPECT_EQ(Table()[86][C::Media], QString());
}

TEST(LabelTemplateTable, MediaFollowsThePageSize)
{
    int a4 = 0, letter = 0;
    for (int r = 0; r < Table().size(); ++r) {
        const QStringList& row = Table()[r];
        // Comparing text is enough because sheets are written with exactly three decimals. A4, 210
        // by 297 mm, becomes 8.268x11.693.
        const QString page = row[C::PageWidth] + QLatin1Char('x') + row[C::PageHeight];
        const QString& media = row[C::Media];
        if (page == QLatin1String("8.268x11.693"))
            ++a4;
        if (page == QLatin1String("8.500x11.000"))
            ++letter;
        // The order of the branches matters: rows 26 to 29 have to be caught before the iso-a4
        // branch, which would reject their Letter page.
        if (IsRoll(row)) {
            EXPECT_EQ(row[C::PageWidth], row[C::LabelWidth]) << r;
            EXPECT_EQ(row[C::PageHeight], row[C::LabelHeight]) << r;
        } else if (r >= 26 && r <= 29) {
            // Letter business cards that have always carried the A4 media text.
            EXPECT_EQ(page, QStringLiteral("8.500x11.000")) << r;
            EXPECT_EQ(media, QStringLiteral("iso-a4")) << r;
        } else if (media == QLatin1String("iso-a4") && r != 67) {
            // Row 67 is left out because it has the iso-a4 text on a 4 by 6 inch page, which is
            // pinned after the loop.
            EXPECT_EQ(page, QStringLiteral("8.268x11.693")) << r;
        } else if (media == QLatin1String("iso-letter")) {
            EXPECT_EQ(page, QStringLiteral("8.500x11.000")) << r;
        }
        if (row[C::Category] == QLatin1String("Papers")) {
            EXPECT_EQ(row[C::Description], row[C::ProductName] + QStringLiteral(" - 1x1")) << r;
            for (int column : {int(C::HorizontalSpace), int(C::VerticalSpace), int(C::LeftMargin), int(C::TopMargin)})
                EXPECT_EQ(row[column], QStringLiteral("0.000")) << r;
        }
    }
    // Of the 650 iso-a4 rows, the four business cards and row 67 have other page sizes, which
    // leaves 645. The four cards join the 253 iso-letter rows to make 257.
    EXPECT_EQ(a4, 645);
    EXPECT_EQ(letter, 257);
    // Width and height are joined as text, so one comparison checks both.
    EXPECT_EQ(Table()[67][C::PageWidth] + Table()[67][C::PageHeight], QStringLiteral("4.0006.000"));
}

TEST(LabelTemplateTable, EverySheetsGridLiesWithinItsPage)
{
    int wider = 0, taller = 0, most = 0;
    QStringList tenColumns, mostRows;
    int rowsMax = 0;
    for (int r = 0; r < Table().size(); ++r) {
        const QStringList& row = Table()[r];
        const int rows = row[C::Rows].toInt();
        const int columns = row[C::Columns].toInt();
        // Margin, labels and the gaps between them, less the page width; a positive result sticks
        // out on the right. With a margin of 750, two labels of 3500, no gap and a page of 8500,
        // it is -750, the space left over. Whole numbers make the comparison with zero exact.
        const long long overX = Mils(row[C::LeftMargin]) + columns * Mils(row[C::LabelWidth])
                                + (columns - 1) * Mils(row[C::HorizontalSpace]) - Mils(row[C::PageWidth]);
        const long long overY = Mils(row[C::TopMargin]) + rows * Mils(row[C::LabelHeight])
                                + (rows - 1) * Mils(row[C::VerticalSpace]) - Mils(row[C::PageHeight]);
        if (overX > 0) {
            ++wider;
            EXPECT_LE(overX, 3) << r << " " << row[C::ProductName].toStdString();
        }
        // Tested before the general case, so this sheet is not counted in taller. Its overshoot of
        // 0.059 inch is pinned exactly, and a change in either direction fails.
        if (row[C::ProductName] == QLatin1String("2291 Laser Self Adhesive ")) {
            EXPECT_EQ(overY, 59);
        } else if (overY > 0) {
            ++taller;
            EXPECT_LE(overY, 2) << r << " " << row[C::ProductName].toStdString();
        }
        most = std::max(most, rows * columns);
        if (columns == 10)
            tenColumns.append(row[C::ProductName]);
        // A new maximum first empties the list; the check after it then adds this row as well as
        // later ties. The update has to come first, or the row that sets the maximum would be
        // missing.
        if (rows > rowsMax) {
            rowsMax = rows;
            mostRows.clear();
        }
        if (rows == rowsMax)
            mostRows.append(row[C::ProductName]);
    }
    // Pinned, so that a new overshoot fails: no grid is wider than its page, and only the sheet above is
    // taller than its own.
    EXPECT_EQ(wider, 0);
    EXPECT_EQ(taller, 0);
    EXPECT_EQ(most, 270);
    EXPECT_EQ(tenColumns, QStringList{"4730 Ink Jet & Laser"});
    EXPECT_EQ(rowsMax, 32);
    EXPECT_EQ(mostRows, (QStringList{"8843 Ink jet ", "8848 Ink jet "}));
}

// Sheets as their makers publish them: rows, columns, label width and height, horizontal and vertical space,
// all in the unit given; margins are compared where the maker states them.
struct PublishedSheet {
    // Has to equal the product name to the last character, including a blank at the end.
    const char* identifier;
    double unit; // inches per unit of the numbers below
    int rows, columns;
    double labelWidth, labelHeight, horizontalSpace, verticalSpace;
    // A negative value means that no margin is stated. Only the left one is tested, so the two are
    // given together or not at all.
    double leftMargin = -1, topMargin = -1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it, a failing parameter would be printed as raw bytes.
void PrintTo(const PublishedSheet& sheet, std::ostream* os)
{
    *os << '"' << sheet.identifier << '"';
}

constexpr double Inch = 1.0;
constexpr double Mm = 1 / 25.4;

class PublishedSheetTest : public ::testing::TestWithParam<PublishedSheet> {};

TEST_P(PublishedSheetTest, MatchesThePublishedGeometry)
{
    const PublishedSheet& sheet = GetParam();
    const auto found = std::find_if(Table().cbegin(), Table().cend(), [&](const QStringList& row) {
        return row[C::ProductName] == QLatin1String(sheet.identifier);
    });
    // Fatal, because the iterator is dereferenced next and the end iterator must not be.
    ASSERT_NE(found, Table().cend()) << sheet.identifier;
    const QStringList& row = *found;
    // A little over 0.1 mm, for metric sizes rounded to three decimals; rolls are written with two.
    const double tolerance = IsRoll(row) ? 0.01 : 0.006;
    EXPECT_EQ(row[C::Rows].toInt(), sheet.rows);
    EXPECT_EQ(row[C::Columns].toInt(), sheet.columns);
    // The published number is converted to inches before comparing: 63.5 mm becomes 2.5 and 99.1
    // mm about 3.9016, which three decimals round to 3.902.
    EXPECT_NEAR(row[C::LabelWidth].toDouble(), sheet.labelWidth * sheet.unit, tolerance);
    EXPECT_NEAR(row[C::LabelHeight].toDouble(), sheet.labelHeight * sheet.unit, tolerance);
    EXPECT_NEAR(row[C::HorizontalSpace].toDouble(), sheet.horizontalSpace * sheet.unit, tolerance);
    EXPECT_NEAR(row[C::VerticalSpace].toDouble(), sheet.verticalSpace * sheet.unit, tolerance);
    // Zero is a real margin, as on the rolls, so it is compared too.
    if (sheet.leftMargin >= 0) {
        EXPECT_NEAR(row[C::LeftMargin].toDouble(), sheet.leftMargin * sheet.unit, tolerance);
        EXPECT_NEAR(row[C::TopMargin].toDouble(), sheet.topMargin * sheet.unit, tolerance);
    }
}

// Values follow the order of the struct's fields. Fractions such as 4.0 / 3 need a floating-point
// operand, since whole-number division would cut 4 / 3 down to 1.
INSTANTIATE_TEST_SUITE_P(
    WellKnownSheets, PublishedSheetTest,
    ::testing::Values(
        // Letter address sheets: 30, 20, 14, 10, 6 and 80 up.
        PublishedSheet{"5160 Laser Address ", Inch, 10, 3, 2.625, 1.0, 0.125, 0.0, 0.1875, 0.5},
        PublishedSheet{"8160 Ink Jet Address ", Inch, 10, 3, 2.625, 1.0, 0.125, 0.0, 0.1875, 0.5},
        PublishedSheet{"5161 Laser Address ", Inch, 10, 2, 4.0, 1.0, 0.1875, 0.0, 0.15625, 0.5},
        PublishedSheet{"5162 Laser Address ", Inch, 7, 2, 4.0, 4.0 / 3, 0.1875, 0.0, 0.15625, 0.8333},
        PublishedSheet{"5163 Laser Address ", Inch, 5, 2, 4.0, 2.0, 0.1875, 0.0, 0.15625, 0.5},
        PublishedSheet{"5164 Laser Address ", Inch, 3, 2, 4.0, 10.0 / 3, 0.1875, 0.0, 0.15625, 0.5},
        PublishedSheet{"5167 Laser Address ", Inch, 20, 4, 1.75, 0.5, 0.3125, 0.0, 0.28125, 0.5},
        PublishedSheet{"5371 Business Card", Inch, 5, 2, 3.5, 2.0, 0.0, 0.0, 0.75, 0.5},
        PublishedSheet{"5395 Name Tag/Badge", Inch, 4, 2, 3.375, 7.0 / 3, 0.375, 1.0 / 6},
        PublishedSheet{"5366 Folder", Inch, 15, 2, 3.4375, 2.0 / 3, 0.5625, 0.0},
        // A4 sheets.
        PublishedSheet{"L7160 Laser White Address ", Mm, 7, 3, 63.5, 38.1, 2.5, 0.0, 7.2, 15.15},
        PublishedSheet{"L7163 Laser White Address ", Mm, 7, 2, 99.1, 38.1, 2.5, 0.0, 4.65, 15.15},
        PublishedSheet{"L7162 Laser White Address ", Mm, 8, 2, 99.1, 33.9, 2.5, 0.0},
        PublishedSheet{"L7165 Laser White Address ", Mm, 4, 2, 99.1, 67.7, 2.5, 0.0},
        PublishedSheet{"L7651 Laser White Address ", Mm, 13, 5, 38.1, 21.2, 2.5, 0.0},
        PublishedSheet{"3474 Ink Jet & Laser", Mm, 8, 3, 70.0, 37.0, 0.0, 0.0},
        PublishedSheet{"3475 Ink Jet & Laser", Mm, 8, 3, 70.0, 36.0, 0.0, 0.0},
        PublishedSheet{"3490 Ink Jet & Laser", Mm, 8, 3, 70.0, 36.0, 0.0, 0.0},
        PublishedSheet{"3666 Ink Jet & Laser", Mm, 13, 5, 38.1, 21.2, 0.0, 0.0, 9.75, 10.63},
        PublishedSheet{"4270 Laser ", Mm, 13, 5, 38.1, 21.2, 0.0, 0.0, 9.75, 10.7},
        PublishedSheet{"4677 Laser ", Mm, 7, 3, 63.5, 38.1, 2.5, 0.0},
        PublishedSheet{"28171 Address", Mm, 6, 2, 90.2, 42.3, 2.5, 0.0},
        // Brother die-cut rolls: one label the size of the page.
        PublishedSheet{"DK 1202", Mm, 1, 1, 62.0, 100.0, 0.0, 0.0, 0.0, 0.0},
        PublishedSheet{"DK 1208", Mm, 1, 1, 38.0, 90.0, 0.0, 0.0, 0.0, 0.0}));
