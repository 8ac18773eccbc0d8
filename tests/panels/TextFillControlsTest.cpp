/*
 * Checks the functions that decide how the text and fill controls look: which alignment or style a
 * button stands for, which fill style is selected, the captions, and what is shown or enabled.
 * They take plain values and return plain values, so the tests call them directly, without a panel
 * or a designer. Buttons are known by name, with a second set whose names end in X. A name that
 * matches nothing gives an empty optional, and a fill style with no entry gives index -1.
 */
#include "panels/object/TextFillControls.h"

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings::TextFillControls;

TEST(TextFillControls, AlignmentButtons)
{
    // unchecked lists the other two alignments in both button sets, and the comparison depends on
    // its order. The last rows are near misses: a name without a side, an unsupported side, and a
    // second trailing X.
    const struct {
        const char* button;
        const char* alignment; // null: no alignment button
        QStringList unchecked;
    } cases[] = {
        {"LeftAlignButton",
         "Left",
         {"CenterAlignButton", "CenterAlignButtonX", "RightAlignButton", "RightAlignButtonX"}},
        {"CenterAlignButton",
         "Center",
         {"LeftAlignButton", "LeftAlignButtonX", "RightAlignButton", "RightAlignButtonX"}},
        {"RightAlignButtonX",
         "Right",
         {"LeftAlignButton", "LeftAlignButtonX", "CenterAlignButton", "CenterAlignButtonX"}},
        {"BoldButton", nullptr, {}},
        {"AlignButton", nullptr, {}},
        {"JustifyAlignButton", nullptr, {}},
        {"LeftAlignButtonXX", nullptr, {}},
    };
    for (const auto& c : cases) {
        const auto alignment = AlignmentForButton(QString::fromLatin1(c.button));
        if (c.alignment) {
            ASSERT_TRUE(alignment.has_value()) << c.button;
            EXPECT_EQ(*alignment, QString::fromLatin1(c.alignment));
        } else {
            EXPECT_FALSE(alignment.has_value()) << c.button;
        }
        // Also run for buttons that set no alignment: their list is empty, so pressing Bold leaves
        // the alignment buttons as they are.
        EXPECT_EQ(AlignmentButtonsToUncheck(QString::fromLatin1(c.button)), c.unchecked) << c.button;
    }
    // The twin of the checked button in the other set stays as it is.
    EXPECT_FALSE(AlignmentButtonsToUncheck(QStringLiteral("CenterAlignButton")).contains("CenterAlignButtonX"));
}

TEST(TextFillControls, StyleToggles)
{
    EXPECT_EQ(StyleForButton("BoldButton"), StyleToggle::Bold);
    EXPECT_EQ(StyleForButton("BoldButtonX"), StyleToggle::Bold);
    EXPECT_EQ(StyleForButton("ItalicButtonX"), StyleToggle::Italic);
    EXPECT_EQ(StyleForButton("WrappingButton"), StyleToggle::Wrapping);
    EXPECT_FALSE(StyleForButton("LeftAlignButton").has_value());
    EXPECT_FALSE(StyleForButton("Button").has_value());
}

TEST(TextFillControls, FillStyleSelection)
{
    // The first argument is the number of selected objects. Only a count of 1 selects an entry:
    // Solid is 0, Gradient 1 and Image 2.
    EXPECT_EQ(FillStyleIndex(1, "Gradient"), 1);
    EXPECT_EQ(FillStyleIndex(1, "Image"), 2);
    EXPECT_EQ(FillStyleIndex(1, ""), 0); // no style means "Solid"
    EXPECT_EQ(FillStyleIndex(1, "Checkered"), -1); // nothing matches
    EXPECT_EQ(FillStyleIndex(2, "Gradient"), -1); // several objects: no selection
    EXPECT_EQ(FillStyleIndex(0, "Solid"), -1);
}

TEST(TextFillControls, Captions)
{
    // Fixed locales keep the decimal sign independent of the machine that runs the test.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        bool symbol;
        double opacity;
        const QLocale* locale;
        const char* caption;
    } cases[] = {
        {false, 0.5, &english, "Text Opacity - 0.5"},  {true, 0.5, &english, "Opacity - 0.5"},
        {false, 0.25, &english, "Text Opacity - 0.3"}, // halves away from zero
        {false, 0.04, &english, "Text Opacity - 0"},   {false, 1.0, &english, "Text Opacity - 1"},
        {false, 0.75, &german, "Text Opacity - 0,8"},
    };
    // The opacity is rounded to one decimal and a trailing zero is dropped: 0.25 becomes 0.3, 0.04
    // becomes 0 and 1.0 becomes 1. Rounding halves to even would give 0.2 for the first.
    for (const auto& c : cases)
        EXPECT_EQ(OpacityCaption(c.symbol, c.opacity, *c.locale), QString::fromLatin1(c.caption)) << c.caption;

    // Without a ratio the caption has no number and no dash. Otherwise the ratio is rounded to a
    // whole number: 37.5 gives 38 and 37.49 gives 37.
    EXPECT_EQ(GradientRatioCaption(std::nullopt, english), QStringLiteral("Gradient Ratio"));
    EXPECT_EQ(GradientRatioCaption(37.5, english), QStringLiteral("Gradient Ratio - 38"));
    EXPECT_EQ(GradientRatioCaption(37.49, english), QStringLiteral("Gradient Ratio - 37"));
    EXPECT_EQ(GradientRatioCaption(100, german), QStringLiteral("Gradient Ratio - 100"));
}

TEST(TextFillControls, FillControlsFollowTheStyleAndTheSelection)
{
    const FillVisibility solid{true, 1.0, false, false};
    const FillVisibility gradient{false, 0.5, true, false};
    const FillVisibility texture{false, 0.5, false, true};
    // An unknown style such as "Other" is treated like Image, while an empty one counts as Solid.
    // With more than one object selected the style no longer matters and the solid controls are
    // shown.
    const struct {
        const char* style;
        int selected;
        FillVisibility expected;
    } cases[] = {
        {"Solid", 1, solid},   {"", 0, solid},         {"Gradient", 1, gradient}, {"Image", 1, texture},
        {"Other", 1, texture}, {"Gradient", 2, solid}, {"Image", 3, solid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetFontGradientOptionVisiblity(QString::fromLatin1(c.style), c.selected), c.expected)
            << c.style << " with " << c.selected;
    // Without the selection rule a gradient style shows its controls whatever the count.
    EXPECT_EQ(SetFontGradientUIVisiblity("Gradient"), gradient);
}

TEST(TextFillControls, AutoSizeHidesTheSizeOfItsKind)
{
    const AutoSizeUI symbolOn = SetAutoResizeUI(true, true);
    EXPECT_TRUE(symbolOn.symbolGroup);
    // The symbol size is disabled as well as faded to opacity 0, whereas the plain text size below
    // has a visible flag.
    EXPECT_FALSE(symbolOn.symbolSizeEnabled);
    EXPECT_EQ(symbolOn.symbolSizeOpacity, 0.0);
    EXPECT_FALSE(symbolOn.symbolCaptionVisible);

    const AutoSizeUI symbolOff = SetAutoResizeUI(true, false);
    EXPECT_TRUE(symbolOff.symbolSizeEnabled);
    EXPECT_EQ(symbolOff.symbolSizeOpacity, 1.0);
    EXPECT_TRUE(symbolOff.symbolCaptionVisible);

    EXPECT_FALSE(SetAutoResizeUI(false, true).symbolGroup);
    EXPECT_FALSE(SetAutoResizeUI(false, true).textSizeVisible);
    EXPECT_TRUE(SetAutoResizeUI(false, false).textSizeVisible);
}

TEST(TextFillControls, ColouringOffOnlyForUnforcedColourableSymbols)
{
    // This is the only combination that switches colouring off. Each of the three lines below
    // flips one argument, which is enough to switch it back on.
    EXPECT_FALSE(FontColoringOn(true, true, false));
    EXPECT_TRUE(FontColoringOn(true, true, true));
    EXPECT_TRUE(FontColoringOn(true, false, false));
    EXPECT_TRUE(FontColoringOn(false, true, false));
}

} // namespace
