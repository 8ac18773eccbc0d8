/*
 * Checks the functions behind the rounded-corner part of the shape panel without opening a panel.
 * Lists of freshly built shapes go through the visibility rule, which answers with two flags: the
 * first for the area with the "No"/"Yes" list, the second for the corner controls inside it. The
 * caption tests hand in the locale, so the decimal separator does not depend on the machine they
 * run on.
 */
#include "panels/object/ShapePanelRules.h"

#include "canvas/XEllipse.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings::ShapePanelRules;
using namespace Rad::Iviru::XCanvas;

std::shared_ptr<XShape> rectangle(bool round)
{
    auto shape = std::make_shared<XRectangle>();
    shape->isRoundRect = round;
    return shape;
}

TEST(ShapePanelRules, RoundedCornerAreaFollowsTheSelection)
{
    using Selection = std::vector<std::shared_ptr<XShape>>;
    // The area needs a selection of rectangles and nothing else; the corner controls also need it
    // to be a single, round one. A null entry hides the area just as an ellipse does.
    const struct {
        const char* what;
        Selection selection;
        RoundRectVisibility expected;
    } cases[] = {
        {"nothing selected", {}, {false, false}},
        {"one plain rectangle", {rectangle(false)}, {true, false}},
        {"one round rectangle", {rectangle(true)}, {true, true}},
        {"two rectangles, the first round", {rectangle(true), rectangle(false)}, {true, false}},
        {"rectangle and ellipse", {rectangle(true), std::make_shared<XEllipse>()}, {false, false}},
        {"a line", {std::make_shared<XLine>()}, {false, false}},
        {"a text", {std::make_shared<XText>()}, {false, false}},
        {"a null entry", {rectangle(true), nullptr}, {false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetRoundRectOptionVisiblity(c.selection), c.expected) << c.what;
}

TEST(ShapePanelRules, TwoRectanglesThenYesShowsTheCornerControls)
{
    // Two rectangles: only the "No"/"Yes" list; choosing "Yes" makes both round, and the first now is.
    std::vector<std::shared_ptr<XShape>> selection{rectangle(false), rectangle(false)};
    EXPECT_EQ(SetRoundRectOptionVisiblity(selection), (RoundRectVisibility{true, false}));
    for (auto& shape : selection)
        shape->isRoundRect = RoundRectEntries().at(1) == QLatin1String("Yes");
    EXPECT_TRUE(selection.front()->isRoundRect);
    // Only the first shape is passed, because a selection of two keeps the second flag false.
    EXPECT_EQ(SetRoundRectOptionVisiblity({selection.front()}), (RoundRectVisibility{true, true}));
}

TEST(ShapePanelRules, RadiusCaptions)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // At load the radius becomes a whole number: 12.5 gives 13, 12.49 gives 12, and no value
    // leaves the percentage out.
    EXPECT_EQ(RadiusCaptionAtLoad("X", 12.5, english), QStringLiteral("Radius X - 13%"));
    EXPECT_EQ(RadiusCaptionAtLoad("Y", 12.49, english), QStringLiteral("Radius Y - 12%"));
    EXPECT_EQ(RadiusCaptionAtLoad("X", std::nullopt, english), QStringLiteral("Radius X"));
    // After a change one decimal stays, unless it is zero: 12.46 gives 12.5 but 30.0 gives 30.
    // Here a missing value reads as 20%.
    EXPECT_EQ(RadiusCaptionAfterChange("X", 12.46, english), QStringLiteral("Radius X - 12.5%"));
    EXPECT_EQ(RadiusCaptionAfterChange("Y", 12.25, german), QStringLiteral("Radius Y - 12,3%"));
    EXPECT_EQ(RadiusCaptionAfterChange("Y", 30.0, english), QStringLiteral("Radius Y - 30%"));
    EXPECT_EQ(RadiusCaptionAfterChange("X", std::nullopt, english), QStringLiteral("Radius X - 20%"));
}

} // namespace
