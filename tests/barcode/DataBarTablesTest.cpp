// The character-set tables checked for what they must hold together: groups that tile the value range, odd
// and even rows that agree, and for every value of a group a distinct, well-formed pair of width patterns.
// (The tables themselves are proven by module equality with libzint.)
#include "barcode/databar/DataBarCommon.h"
#include "barcode/databar/GS1Databar14.h"
#include "barcode/databar/GS1DatabarExpanded.h"
#include "barcode/databar/GS1DatabarLimited.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

using namespace Net::Pellomar::Barcode;

namespace {

// The patterns of one side for its `count` values: each spreads the group's modules over its elements,
// none wider than allowed, with a one-module element where one is required, and no two alike.
void expectDistinctWellFormedPatterns(const DataBarWidthGroup& group, int count)
{
    std::set<std::vector<int>> seen;
    for (int v = 0; v < count; ++v) {
        std::vector<int> widths(static_cast<size_t>(group.elements), 0);
        DataBarCommon::getGS1widths(group.modules, v, group.elements, group.widest, group.noNarrow, widths);
        ASSERT_EQ(std::accumulate(widths.begin(), widths.end(), 0), group.modules) << "value " << v;
        ASSERT_GE(*std::min_element(widths.begin(), widths.end()), 1) << "value " << v;
        ASSERT_LE(*std::max_element(widths.begin(), widths.end()), group.widest) << "value " << v;
        if (!group.noNarrow) {
            ASSERT_EQ(*std::min_element(widths.begin(), widths.end()), 1) << "value " << v;
        }
        seen.insert(widths);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(count));
}

// `divisorSide` 1: T counts the odd patterns (the odd part is the remainder); 0: T counts the even ones.
template <size_t N>
void expectCharacterSet(const std::array<DataBarWidthGroup, N>& odd, const std::array<DataBarWidthGroup, N>& even,
                        int modulesPerCharacter, int lastValue, int divisorSide)
{
    int next = 0;
    for (size_t g = 0; g < N; ++g) {
        SCOPED_TRACE(testing::Message() << "group " << g);
        EXPECT_EQ(odd[g].first, next);
        EXPECT_EQ(even[g].first, odd[g].first);
        EXPECT_EQ(even[g].last, odd[g].last);
        EXPECT_EQ(even[g].divisor, odd[g].divisor);
        EXPECT_EQ(odd[g].modules + even[g].modules, modulesPerCharacter);
        const int size = odd[g].last - odd[g].first + 1;
        const int divisor = odd[g].divisor;
        ASSERT_EQ(size % divisor, 0);
        expectDistinctWellFormedPatterns(odd[g], divisorSide == 1 ? divisor : size / divisor);
        expectDistinctWellFormedPatterns(even[g], divisorSide == 1 ? size / divisor : divisor);
        next = odd[g].last + 1;
    }
    EXPECT_EQ(next, lastValue + 1);
}

} // namespace

TEST(DataBarTables, CharacterSetsMatchTheirPatternCounts)
{
    {
        SCOPED_TRACE("outside characters");
        expectCharacterSet(GS1Databar14::WIDTH16_4_1, GS1Databar14::WIDTH16_4_0, 16, 2840, 0);
    }
    {
        SCOPED_TRACE("inside characters");
        expectCharacterSet(GS1Databar14::WIDTH15_4_1, GS1Databar14::WIDTH15_4_0, 15, 1596, 1);
    }
    {
        SCOPED_TRACE("Limited");
        expectCharacterSet(GS1DatabarLimited::WIDTH26_7_1, GS1DatabarLimited::WIDTH26_7_0, 26, 2013570, 0);
    }
    {
        SCOPED_TRACE("Expanded");
        expectCharacterSet(GS1DatabarExpanded::WIDTH17_4_1, GS1DatabarExpanded::WIDTH17_4_0, 17, 4191, 0);
    }
}

TEST(DataBarTables, ChecksumWeightsArePowersOfThree)
{
    EXPECT_EQ(GS1Databar14::CHECKSUM[0], (std::array<int, 8>{1, 3, 9, 27, 2, 6, 18, 54}));
    EXPECT_EQ(GS1DatabarLimited::CHECKSUMLIMITED[0],
              (std::array<int, 14>{1, 3, 9, 27, 81, 65, 17, 51, 64, 14, 42, 37, 22, 66}));
    EXPECT_EQ(GS1DatabarExpanded::CHECKSUMEXPANDED[0], (std::array<int, 8>{1, 3, 9, 27, 81, 32, 96, 77}));
    // The last weight of each table continues the first row's powers.
    EXPECT_EQ(GS1Databar14::CHECKSUM[3][7], 3 * GS1Databar14::CHECKSUM[3][6] % 79);
    EXPECT_EQ(GS1DatabarExpanded::CHECKSUMEXPANDED[22][0], 3 * GS1DatabarExpanded::CHECKSUMEXPANDED[21][7] % 211);
}

// Each side of a check pattern is one of the 21 ways to spread 8 modules over 6 elements, in the order of the
// width routine, closed by a one-module element; the pattern's value is 21 x odd side + even side. The 89
// patterns are 89 such values in ascending order (which 89 is the standard's choice, not derived here).
TEST(DataBarTables, LimitedCheckPatternsComeFromTheWidthRoutine)
{
    std::vector<std::vector<int>> sides;
    for (int v = 0; v < 21; ++v) {
        std::vector<int> widths(6, 0);
        DataBarCommon::getGS1widths(8, v, 6, 3, 1, widths);
        widths.push_back(1);
        sides.push_back(widths);
    }
    ASSERT_EQ(std::set<std::vector<int>>(sides.begin(), sides.end()).size(), 21u);

    int previous = -1;
    for (size_t c = 0; c < GS1DatabarLimited::GS1DATABARLIMITEDFINDERS.size(); ++c) {
        const QLatin1String pattern = GS1DatabarLimited::GS1DATABARLIMITEDFINDERS[c];
        std::vector<int> odd, even;
        for (int i = 0; i < 14; ++i)
            (i % 2 == 0 ? odd : even).push_back(pattern[i].unicode() - u'0');
        const auto oddValue = std::find(sides.begin(), sides.end(), odd) - sides.begin();
        const auto evenValue = std::find(sides.begin(), sides.end(), even) - sides.begin();
        ASSERT_LT(oddValue, 21) << "check value " << c << ": " << pattern.data();
        ASSERT_LT(evenValue, 21) << "check value " << c << ": " << pattern.data();
        const int value = static_cast<int>(21 * oddValue + evenValue);
        EXPECT_GT(value, previous) << "check value " << c << ": " << pattern.data();
        previous = value;
    }
    EXPECT_EQ(QString(GS1DatabarLimited::GS1DATABARLIMITEDFINDERS[0]), QStringLiteral("11111111113311"));
    EXPECT_EQ(QString(GS1DatabarLimited::GS1DATABARLIMITEDFINDERS[1]), QStringLiteral("11111111123211"));
    EXPECT_EQ(QString(GS1DatabarLimited::GS1DATABARLIMITEDFINDERS[88]), QStringLiteral("21111111221211"));
}
