/*
 * Checks the text a counter gives for successive labels: stepping, rollover at either end of its
 * range, padding, and behaviour at the limits of 64-bit numbers. Most of this is a table of cases
 * run through one parameterized test, which fills in a counter, calls Init and compares a run of
 * values. Separate tests cover the defaults, out-of-range settings, rewinding and cloning. The
 * order matters throughout: the definition is set first, then Init, then values are taken, because
 * each value moves the counter on.
 */
#include "app/state/CounterVO.h"
#include "support/QtPrinters.h"
#include "support/VariableDataTesting.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using Rad::Iviru::Value::CounterVO;
using Op = CounterVO::StepOperationEnum;
using Pad = CounterVO::PadTypeEnum;

namespace {

// The two ends of the range of qint64, from which the overflow cases are built; going one further
// in plain arithmetic would be undefined behaviour in C++.
constexpr qint64 max64 = std::numeric_limits<qint64>::max();
constexpr qint64 min64 = std::numeric_limits<qint64>::min();

// One row of the table. The defaults equal those of a new counter, so a case names just what
// differs. Designated initializers must follow the order of the fields here, so moving a field
// breaks the cases that use it.
struct CounterCase {
    const char* name;
    qint64 start = 1;
    qint64 step = 1;
    Op operation = Op::Increment;
    qint64 rolloverMin = 1;
    qint64 rolloverMax = 99999;
    qint64 length = 5;
    Pad pad = Pad::Zeros;
    const char* customPad = "";
    const char* prefix = "";
    const char* suffix = "";
    std::vector<const char*> expected;

    // Found by GoogleTest through argument-dependent lookup; a failing case is then printed by its
    // name instead of as raw bytes.
    friend void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }
};

class CounterSequence : public testing::TestWithParam<CounterCase> {};

} // namespace

// The first value is Start itself, without a step; each later call steps once and then formats. A
// case therefore lists the start value first, and the length of its list decides how many labels
// are simulated.
TEST_P(CounterSequence, ProducesTheValuesOfSuccessiveLabels)
{
    const CounterCase& c = GetParam();
    CounterVO counter;
    counter.Start = c.start;
    counter.Step = c.step;
    counter.StepOperation = c.operation;
    counter.RolloverMin = c.rolloverMin;
    counter.RolloverMax = c.rolloverMax;
    counter.Length = c.length;
    counter.PadType = c.pad;
    counter.CustomPadChar = QString::fromUtf8(c.customPad);
    counter.Prefix = QString::fromUtf8(c.prefix);
    counter.Suffix = QString::fromUtf8(c.suffix);
    // Must follow the assignments: Init puts the counter on Start, so a Start assigned afterwards
    // would not be the first value.
    counter.Init();

    QStringList expected;
    for (const char* value : c.expected)
        expected.append(QString::fromUtf8(value));
    EXPECT_EQ(takeValues(counter, expected.size()), expected);
}

// A step past the range goes to the opposite end and drops the excess: with 3 to 20 and step 5, 18
// leads to 23, which is over 20, so 3 follows. Length includes the sign: -5 at length 5 gives
// "-0005". Custom text is repeated whole for each missing place, so 7 at length 3 with "ab" has
// two places and gives "abab7". An overflowing Increment goes to the minimum and an overflowing
// Decrement to the maximum, whatever the sign of the step. The case names become test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    CounterVOTest, CounterSequence,
    testing::Values(
        CounterCase{.name = "Default", .expected = {"00001", "00002", "00003"}},
        CounterCase{.name = "RollsOverAtTheTop", .start = 99998, .expected = {"99998", "99999", "00001"}},
        CounterCase{.name = "DecrementRollsOverAtTheBottom",
                    .start = 2,
                    .operation = Op::Decrement,
                    .expected = {"00002", "00001", "99999"}},
        CounterCase{.name = "StepOverTheEnd",
                    .start = 8,
                    .step = 5,
                    .rolloverMin = 3,
                    .rolloverMax = 20,
                    .length = 1,
                    .expected = {"8", "13", "18", "3", "8"}},
        CounterCase{.name = "NoPadding", .start = 7, .pad = Pad::None, .expected = {"7", "8"}},
        CounterCase{.name = "SpacePadding", .start = 7, .length = 3, .pad = Pad::Space, .expected = {"  7"}},
        CounterCase{.name = "CustomFillRepeatsWhole",
                    .start = 7,
                    .length = 3,
                    .pad = Pad::Custom,
                    .customPad = "ab",
                    .expected = {"abab7"}},
        CounterCase{.name = "EmptyCustomFill", .start = 7, .length = 3, .pad = Pad::Custom, .expected = {"7"}},
        CounterCase{.name = "NegativePaddedAfterSign", .start = -5, .rolloverMin = -10, .expected = {"-0005", "-0004"}},
        CounterCase{.name = "NegativeCustomFillAfterSign",
                    .start = -5,
                    .rolloverMin = -10,
                    .length = 4,
                    .pad = Pad::Custom,
                    .customPad = "ab",
                    .expected = {"-abab5"}},
        CounterCase{.name = "NegativeSpacesBeforeSign",
                    .start = -5,
                    .rolloverMin = -10,
                    .length = 4,
                    .pad = Pad::Space,
                    .expected = {"  -5"}},
        CounterCase{.name = "LongerThanLength",
                    .start = 123456,
                    .rolloverMax = 999999,
                    .length = 3,
                    .expected = {"123456", "123457"}},
        CounterCase{.name = "ZeroLengthCountsAsOne",
                    .start = 4,
                    .length = 0,
                    .pad = Pad::Custom,
                    .customPad = "x",
                    .expected = {"4"}},
        CounterCase{.name = "LengthAboveTwelveCountsAsTwelve", .start = 4, .length = 40, .expected = {"000000000004"}},
        CounterCase{.name = "PrefixAndSuffixOutsidePadding",
                    .start = 42,
                    .length = 4,
                    .prefix = "No. ",
                    .suffix = " kg",
                    .expected = {"No. 0042 kg", "No. 0043 kg"}},
        // At the 64-bit edge a step that would overflow counts as passing the range end.
        CounterCase{.name = "IncrementAtTheEdge",
                    .start = max64 - 1,
                    .rolloverMin = 0,
                    .rolloverMax = max64,
                    .length = 1,
                    .expected = {"9223372036854775806", "9223372036854775807", "0"}},
        CounterCase{.name = "HugeStepOverflows",
                    .start = 5,
                    .step = max64,
                    .rolloverMin = 3,
                    .rolloverMax = max64,
                    .length = 1,
                    .expected = {"5", "3", "3"}},
        CounterCase{.name = "DecrementAtTheEdge",
                    .start = min64 + 1,
                    .operation = Op::Decrement,
                    .rolloverMin = min64,
                    .rolloverMax = 10,
                    .length = 1,
                    .expected = {"-9223372036854775807", "-9223372036854775808", "10"}},
        // Leaving the 64-bit range on the other side (a negative step) rolls over as well: no wrap to the far end.
        CounterCase{.name = "NegativeStepOverflowRollsOver",
                    .start = min64,
                    .step = -1,
                    .rolloverMin = 7,
                    .rolloverMax = max64,
                    .length = 1,
                    .expected = {"-9223372036854775808", "7"}},
        CounterCase{.name = "NegativeDecrementOverflowRollsOver",
                    .start = max64,
                    .step = -1,
                    .operation = Op::Decrement,
                    .rolloverMin = min64,
                    .rolloverMax = 3,
                    .length = 1,
                    .expected = {"9223372036854775807", "3"}},
        CounterCase{.name = "NegativeStepWithinTheRange",
                    .start = min64 + 15,
                    .step = -10,
                    .rolloverMin = min64,
                    .rolloverMax = 10,
                    .length = 1,
                    .expected = {"-9223372036854775793", "-9223372036854775803", "-9223372036854775808"}}),
    [](const testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

TEST(CounterVOTest, ANewCounterHoldsTheDefaultsOfTheTable)
{
    const CounterVO counter;
    EXPECT_EQ(counter.currentValue, 0);
    EXPECT_TRUE(counter.Initial);
    // QString compares null and empty as equal, so the two states are asked for separately: Name
    // starts null, while the texts below start empty but not null.
    EXPECT_TRUE(counter.Name.isNull());
    for (const QString& text : {counter.Alias, counter.Prefix, counter.Suffix, counter.CustomPadChar}) {
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_EQ(counter.Start, 1);
    EXPECT_EQ(counter.Step, 1);
    EXPECT_EQ(counter.StepOperation, Op::Increment);
    EXPECT_EQ(counter.Length, 5);
    EXPECT_EQ(counter.PadType, Pad::Zeros);
    EXPECT_EQ(counter.RolloverMin, 1);
    EXPECT_EQ(counter.RolloverMax, 99999);
}

TEST(CounterVOTest, UnknownPadTypeFillsWithZeros)
{
    CounterVO counter;
    // The cast gives a number that matches none of the padding kinds used in the table above; the
    // counter still pads, here 1 to the default length of 5.
    counter.PadType = static_cast<Pad>(7); // as a damaged document may carry
    counter.Init();
    EXPECT_EQ(counter.GetNextValue(), QStringLiteral("00001"));
}

TEST(CounterVOTest, LengthFromADocumentIsBounded)
{
    CounterVO counter;
    // Taken literally, this length would ask for a string of a trillion characters. It is treated
    // as 12, giving eleven zeros and the digit.
    counter.Length = 1'000'000'000'000;
    counter.Init();
    EXPECT_EQ(counter.GetNextValue(), QStringLiteral("000000000001"));

    counter.PadType = Pad::Custom;
    // With length 12 and the single digit 1, eleven places are missing. Repeating this text for
    // each of them would make 1,100,000 characters, so the fill as a whole is limited too.
    counter.CustomPadChar = QString(100'000, QLatin1Char('x'));
    counter.Length = 12;
    counter.Init();
    const QString value = counter.GetNextValue();
    // The one character beyond the limit is the digit, which must survive however much of the fill
    // is cut.
    EXPECT_LE(value.size(), CounterVO::MaxFillText + 1);
    EXPECT_TRUE(value.endsWith(QLatin1Char('1')));
}

TEST(CounterVOTest, InitRewindsToStart)
{
    CounterVO counter;
    counter.Start = 10;
    counter.Init();
    counter.GetNextValue();
    counter.GetNextValue();
    // Two values were taken, so the counter stands at 11; after the rewind the next value is 10
    // again and not 12.
    counter.Init();
    EXPECT_EQ(counter.GetNextValue(), QStringLiteral("00010"));
}

// Counting down from 100 by 10, the second value is 90; at length 4 two places are missing, hence
// "S**90!". The clone takes over that position but is marked Initial, so its first call returns 90
// unstepped and its second gives 80.
TEST(CounterVOTest, CloneCopiesTheDefinitionAndStartsAtItsCurrentValue)
{
    CounterVO counter;
    counter.Name = QStringLiteral("Counter : C03");
    counter.Alias = QStringLiteral("Serial");
    counter.Start = 100;
    counter.Step = 10;
    counter.StepOperation = Op::Decrement;
    counter.Prefix = QStringLiteral("S");
    counter.Suffix = QStringLiteral("!");
    counter.Length = 4;
    counter.PadType = Pad::Custom;
    counter.CustomPadChar = QStringLiteral("*");
    counter.RolloverMin = 50;
    counter.RolloverMax = 200;
    counter.Init();
    counter.GetNextValue();
    EXPECT_EQ(counter.GetNextValue(), QStringLiteral("S**90!"));

    const auto copy = counter.Clone();
    EXPECT_EQ(copy->Name, counter.Name);
    EXPECT_EQ(copy->Alias, counter.Alias);
    EXPECT_TRUE(copy->Initial);
    // The copy does not step before its first value, and steps like the original after it.
    EXPECT_EQ(copy->GetNextValue(), QStringLiteral("S**90!"));
    EXPECT_EQ(copy->GetNextValue(), QStringLiteral("S**80!"));
    // Init takes the copy to the Start of the definition, 100, and not to the 90 at which it was
    // cloned. Three digits leave one place to fill.
    copy->Init();
    EXPECT_EQ(copy->GetNextValue(), QStringLiteral("S*100!"));
    // The original is untouched by its copy.
    EXPECT_EQ(counter.GetNextValue(), QStringLiteral("S**80!"));
}
