// The arithmetic behind the editing commands: stacking order over z values, zoom steps and pinch landing,
// and the snapshot history's cap and trim.
#include "canvas/XRectangle.h"
#include "designer/StackingOrder.h"
#include "designer/UndoHistory.h"
#include "designer/ZoomSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Rad::Iviru::XCanvas;

namespace {

// ---- Stacking ----

using Command = StackingOrder::Command;

struct StackingCase {
    const char* name;
    Command command;
    QList<int> z;
    QList<bool> selected;
    QList<int> expected; // empty: the order stays and nothing is returned
};

class StackingTest : public ::testing::TestWithParam<StackingCase> {};

TEST_P(StackingTest, GivesTheValuesOfTheNewOrder)
{
    const StackingCase& c = GetParam();
    const std::optional<QList<int>> result = StackingOrder::Apply(c.command, c.z, c.selected);
    if (c.expected.isEmpty()) {
        EXPECT_FALSE(result.has_value()) << c.name;
        return;
    }
    ASSERT_TRUE(result.has_value()) << c.name;
    EXPECT_EQ(*result, c.expected) << c.name;
}

// A, B, C, D in list order.
const StackingCase StackingCases[] = {
    {"forwardOne", Command::Forward, {0, 20, 40}, {true, false, false}, {20, 0, 40}},
    {"forwardPairKeepsInnerOrder", Command::Forward, {0, 20, 40}, {true, true, false}, {20, 40, 0}},
    {"frontOne", Command::Front, {0, 20, 40}, {true, false, false}, {40, 0, 20}},
    {"backOne", Command::Back, {0, 20, 40}, {false, false, true}, {20, 40, 0}},
    {"backwardOne", Command::Backward, {0, 20, 40}, {false, false, true}, {0, 40, 20}},
    {"forwardSpreadSelection", Command::Forward, {0, 20, 40, 60}, {true, false, true, false}, {40, 20, 60, 0}},
    {"backwardSpreadSelection", Command::Backward, {0, 20, 40, 60}, {false, true, false, true}, {60, 0, 40, 20}},
    {"forwardTopmostStays", Command::Forward, {0, 20, 40}, {false, false, true}, {}},
    {"backwardBottommostStays", Command::Backward, {0, 20, 40}, {true, false, false}, {}},
    {"frontAlreadyFront", Command::Front, {0, 20, 40}, {false, true, true}, {}},
    {"backAlreadyBack", Command::Back, {0, 20, 40}, {true, true, false}, {}},
    {"nothingSelected", Command::Front, {0, 20, 40}, {false, false, false}, {}},
    {"noObjects", Command::Back, {}, {}, {}},
    // Values the old searches never found (outside their sentinels) are ordinary values here.
    {"backBeyondOldBound", Command::Back, {0, 20, 10000}, {false, false, true}, {20, 10000, 0}},
    {"frontBelowOldBound", Command::Front, {-10000, 0, 20}, {true, false, false}, {20, -10000, 0}},
    // Equal values from a document: drawn in list order, so the pair A, B lies below C only by value.
    {"forwardPairOfEqualValues", Command::Forward, {10, 10, 20}, {true, true, false}, {30, 50, 10}},
    {"frontOfEqualValuesRenumbersAbove", Command::Front, {10, 10, 10}, {true, false, false}, {30, 10, 10}},
    // A passes B; C, drawn above both by list position, has to stay above A.
    {"forwardOfEqualValuesInListOrder", Command::Forward, {10, 10, 10}, {true, false, false}, {30, 10, 50}},
    // List order is not stacking order: the order comes from the values.
    {"listOrderDiffersFromStack", Command::Forward, {40, 0, 20}, {false, true, false}, {40, 20, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, StackingTest, ::testing::ValuesIn(StackingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StackingOrderTest, EqualValuesInListOrderNeedNoChangeWhenTheOrderAlreadyHolds)
{
    // A and B share 10 and B (later in the list) is drawn above A: Bring Forward of A is a real change that
    // the shared value cannot express, so A is raised; B keeps its value.
    const auto result = StackingOrder::Apply(Command::Forward, {10, 10}, {true, false});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->at(1), 10);
    EXPECT_GT(result->at(0), 10);
}

TEST(StackingOrderTest, SixHundredCreationsThenSendToBackStillWorks)
{
    QList<int> z;
    QList<bool> selected;
    for (int i = 0; i < 600; ++i) {
        z.append(i * 20);
        selected.append(i == 599);
    }
    const auto back = StackingOrder::Apply(Command::Back, z, selected);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(599), 0);
    for (int i = 0; i < 599; ++i)
        ASSERT_EQ(back->at(i), (i + 1) * 20) << i;
    // The set of values is dealt out again, none invented.
    QList<int> sorted = *back;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, z);
}

TEST(StackingOrderTest, ResultsAlwaysRealiseTheWantedOrderEvenWithManyTies)
{
    // Every command on every single selection of a stack full of ties: the selected object ends where the
    // command puts it in the drawing order (by value, then list position).
    const QList<int> z{5, 5, 0, 5, 0, 7, 7};
    for (qsizetype s = 0; s < z.size(); ++s) {
        QList<bool> selected(z.size(), false);
        selected[s] = true;
        const QList<qsizetype> before = StackingOrder::DrawingOrder(z);
        const qsizetype rank = before.indexOf(s);
        for (Command c : {Command::Forward, Command::Backward, Command::Front, Command::Back}) {
            const auto result = StackingOrder::Apply(c, z, selected);
            const QList<qsizetype> after = result ? StackingOrder::DrawingOrder(*result) : before;
            const qsizetype now = after.indexOf(s);
            qsizetype want = rank;
            if (c == Command::Forward)
                want = std::min(rank + 1, z.size() - 1);
            else if (c == Command::Backward)
                want = std::max<qsizetype>(rank - 1, 0);
            else if (c == Command::Front)
                want = z.size() - 1;
            else
                want = 0;
            EXPECT_EQ(now, want) << "object " << s << " command " << int(c);
            // The others keep their relative order.
            QList<qsizetype> othersBefore = before, othersAfter = after;
            othersBefore.removeAll(s);
            othersAfter.removeAll(s);
            EXPECT_EQ(othersBefore, othersAfter) << "object " << s << " command " << int(c);
        }
    }
}

TEST(StackingOrderTest, RaisedValuesSaturateInsteadOfOverflowing)
{
    const int top = std::numeric_limits<int>::max();
    const auto result = StackingOrder::Apply(Command::Front, {top, top}, {true, false});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->at(0), top);
    EXPECT_EQ(result->at(1), top);
}

// ---- Zoom steps ----

struct ZoomCase {
    const char* name;
    double z, fitWidth, fitHeight;
    bool up;
    double expected;
};

class ZoomStepTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomStepTest, StepsStopOnFitFactorsWithinTheLimits)
{
    const ZoomCase& c = GetParam();
    EXPECT_NEAR(ZoomSteps::Next(c.z, c.fitWidth, c.fitHeight, c.up), c.expected, 1e-12) << c.name;
}

const ZoomCase ZoomCases[] = {
    {"inStopsOnWidthFit", 1.0, 1.1, 0.5, true, 1.1},
    {"inFromWidthFitTakesAWholeStep", 1.1, 1.1, 0.5, true, 1.3},
    {"inWithinToleranceOfFitIsAtIt", 1.10005, 1.1, 0.5, true, 1.30005},
    {"inWidthFitTriedBeforeHeight", 1.0, 1.15, 1.1, true, 1.15},
    {"inStopsOnHeightFit", 1.0, 3.0, 1.05, true, 1.05},
    {"inFitExactlyAStepAwayIsNotBetween", 1.0, 1.2, 3.0, true, 1.2},
    {"inCapsAtTwelve", 11.9, 1.1, 0.5, true, 12.0},
    {"inStaysAtTwelve", 12.0, 1.1, 0.5, true, 12.0},
    {"outPlainStep", 1.0, 1.1, 0.5, false, 0.8},
    {"outPlainStepAgain", 0.8, 1.1, 0.5, false, 0.6},
    {"outStopsOnHeightFit", 0.6, 1.1, 0.5, false, 0.5},
    {"outFromHeightFitHitsFloor", 0.5, 1.1, 0.5, false, 0.4},
    {"outStaysAtFloor", 0.4, 1.1, 0.5, false, 0.4},
    {"outWidthFitBeforeHeight", 1.0, 0.9, 0.85, false, 0.9},
    {"inFromBelowTheFloorLandsOnIt", 0.1, 2.0, 2.0, true, 0.4},
    {"outFromAboveTheCapLandsOnIt", 14.0, 2.0, 2.0, false, 12.0},
};

INSTANTIATE_TEST_SUITE_P(Table, ZoomStepTest, ::testing::ValuesIn(ZoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomStepsTest, PinchLandsOnTheNearestStep)
{
    struct {
        double z, scale, expected;
    } cases[] = {
        {1.0, 1.04, 1.0}, // less than half a step: stays
        {1.0, 1.15, 1.1}, // the width fit is a step of its own
        {1.0, 1.5, 1.5}, // 1.1, 1.3, 1.5
        {1.0, 1.65, 1.7}, // nearer 1.7 than 1.5
        {1.0, 0.52, 0.5}, // 0.8, 0.6, then the height fit 0.5
        {1.0, 0.01, 0.4}, // the floor
        {1.0, 100.0, 12.0} // the cap
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ZoomSteps::Pinch(c.z, c.scale, 1.1, 0.5), c.expected, 1e-9) << c.z << " x " << c.scale;
    EXPECT_EQ(ZoomSteps::Pinch(1.0, std::numeric_limits<double>::quiet_NaN(), 1.1, 0.5), 1.0);
    EXPECT_EQ(ZoomSteps::Pinch(1.0, -2, 1.1, 0.5), 1.0);
}

// ---- Snapshot history ----

XShapeCollection stateOf(int marker)
{
    auto shape = std::make_shared<XRectangle>();
    shape->zIndex = marker;
    return XShapeCollection{shape};
}

TEST(UndoHistoryTest, RecordingPastTheCapDropsTheTenOldest)
{
    QList<XShapeCollection> undo, redo;
    UndoHistory history(undo, redo);
    for (int i = 1; i <= 20; ++i)
        history.Record(stateOf(i));
    EXPECT_EQ(undo.size(), 20);
    history.Record(stateOf(21));
    ASSERT_EQ(undo.size(), 11);
    EXPECT_EQ(undo.first().at(0)->zIndex, 11);
    EXPECT_EQ(undo.last().at(0)->zIndex, 21);
    // Ten Undo steps, not twenty.
    int steps = 0;
    while (history.UndoTarget()) {
        history.CommitUndo();
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(redo.size(), 10);
}

TEST(UndoHistoryTest, RecordingAfterUndoForgetsRedoAndClearEmptiesBoth)
{
    QList<XShapeCollection> undo, redo;
    UndoHistory history(undo, redo);
    history.Record(stateOf(1));
    EXPECT_EQ(history.UndoTarget(), nullptr) << "the only state is the one shown";
    history.Record(stateOf(2));
    ASSERT_NE(history.UndoTarget(), nullptr);
    EXPECT_EQ(history.UndoTarget()->at(0)->zIndex, 1);
    history.CommitUndo();
    ASSERT_NE(history.RedoTarget(), nullptr);
    EXPECT_EQ(history.RedoTarget()->at(0)->zIndex, 2);
    history.CommitRedo();
    EXPECT_EQ(undo.size(), 2);
    history.CommitUndo();
    history.Record(stateOf(3));
    EXPECT_TRUE(redo.isEmpty());
    EXPECT_EQ(history.RedoTarget(), nullptr);
    history.Clear();
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_TRUE(redo.isEmpty());
}

TEST(UndoHistoryTest, SnapshotClonesInListOrderWithoutElements)
{
    auto a = std::make_shared<XRectangle>();
    a->zIndex = 40;
    a->x = 3;
    auto b = std::make_shared<XRectangle>();
    b->zIndex = 0;
    a->GetElement();
    const XShapeCollection state = UndoHistory::Snapshot({a, b});
    ASSERT_EQ(state.size(), 2);
    EXPECT_NE(state.at(0), a);
    EXPECT_EQ(state.at(0)->zIndex, 40);
    EXPECT_EQ(state.at(0)->x, 3);
    EXPECT_EQ(state.at(1)->zIndex, 0);
    // Later edits of the object leave the recorded clone alone.
    a->x = 99;
    EXPECT_EQ(state.at(0)->x, 3);
}

} // namespace
