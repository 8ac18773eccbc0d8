// The shared edit-control rules: size bounds from the label, slider captions, fill controls per fill style.
#include "panels/object/SharedEditControls.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace ApplicationSettings::SharedEditControls;

// The upper bound is 192 for each inch of label: 4 inches allow 768, 1 inch allows 192, and 8
// inches leave room for 1,000. The lower bound is 0.1, and both bounds are themselves accepted.
// Blanks around the number are ignored and the locale's group separator is understood, while empty
// text, "nan" and "inf" are refused.
TEST(SharedEditControls, SizeBoundsFollowTheLabel)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char* text;
        double labelInches;
        std::optional<double> accepted;
    } cases[] = {
        {"768", 4, 768.0},         {"0.1", 4, 0.1},          {"768.01", 4, std::nullopt},
        {"0.09", 4, std::nullopt}, {"192", 1, 192.0},        {"192.5", 1, std::nullopt},
        {"", 4, std::nullopt},     {"abc", 4, std::nullopt}, {"-5", 4, std::nullopt},
        {" 12 ", 4, 12.0},         {"nan", 4, std::nullopt}, {"inf", 4, std::nullopt},
        {"1,000", 8, 1000.0},
    };
    for (const auto& c : cases) {
        const SizeCheck check = CheckSize(QLatin1String(c.text), c.labelInches, english);
        EXPECT_EQ(check.value, c.accepted) << c.text;
        // The colour has to agree with the value: black when there is one, dark red when the text
        // is refused.
        EXPECT_EQ(check.textColor, c.accepted ? QColor(Qt::black) : QColor(Qt::darkRed)) << c.text;
    }
    // The culture decides the decimal separator.
    EXPECT_EQ(CheckSize(QStringLiteral("12,5"), 4, QLocale(QLocale::German)).value, 12.5);
}

// With one decimal, 2.25 becomes 2.3, where rounding half to even would give 2.2. A decimal of
// zero is dropped, so 2.0 reads "2" and 0.04 reads "0".
TEST(SharedEditControls, SliderCaptionsRoundHalfAwayFromZero)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        const QString& prefix;
        double value;
        int decimals;
        const char* caption;
    } cases[] = {
        {FillOpacityPrefix, 0.46, 1, "Fill Opacity - 0.5"},
        {GradientRatioPrefix, 33.5, 0, "Gradient Ratio - 34"},
        {StrokeThicknessPrefix, 2.25, 1, "Stroke Thickness - 2.3"},
        {StrokeThicknessPrefix, 2.0, 1, "Stroke Thickness - 2"},
        {BackgroundOpacityPrefix, 1.0, 1, "Background Opacity - 1"},
        {GradientRatioPrefix, 50, 0, "Gradient Ratio - 50"},
        {ImageOpacityPrefix, 0.04, 1, "Image Opacity - 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderCaption(c.prefix, c.value, c.decimals, english), QLatin1String(c.caption));
    EXPECT_EQ(SliderCaption(FillOpacityPrefix, 0.46, 1, QLocale(QLocale::German)),
              QStringLiteral("Fill Opacity - 0,5"));
}

TEST(SharedEditControls, FillControlsPerFillStyle)
{
    // An empty optional means that the rule says nothing about the fill colour, which differs from
    // enabling or disabling it. Style names are case-sensitive: "gradient" in lower case gets the
    // texture row on the shape panel. With more than one shape selected the style no longer
    // counts, so "Image" with three shapes gives an enabled colour at full opacity.
    const struct {
        const char* style;
        FillPanel panel;
        int selected;
        std::optional<bool> enabled;
        std::optional<double> opacity;
        bool gradient, texture;
    } cases[] = {
        {"Solid", FillPanel::Shape, 1, true, 1.0, false, false},
        {"Gradient", FillPanel::Shape, 1, false, 0.5, true, false},
        {"Gradient", FillPanel::Text, 1, false, 0.5, true, false},
        {"Image", FillPanel::Shape, 1, false, 0.5, false, true},
        {"Image", FillPanel::Text, 1, std::nullopt, std::nullopt, false, false},
        {"Image", FillPanel::MultiSelection, 1, std::nullopt, std::nullopt, false, false},
        {"gradient", FillPanel::Shape, 1, false, 0.5, false, true},
        {"Gradient", FillPanel::MultiSelection, 2, true, 1.0, false, false},
        {"Image", FillPanel::Shape, 3, true, 1.0, false, false},
    };
    for (const auto& c : cases) {
        const FillVisibility v = GradientOptionVisibility(QLatin1String(c.style), c.panel, c.selected);
        // Several rows share a style, so the trace adds the number of selected shapes to tell them
        // apart.
        SCOPED_TRACE(std::string(c.style) + " x" + std::to_string(c.selected));
        EXPECT_EQ(v.fillColorEnabled, c.enabled);
        EXPECT_EQ(v.fillColorOpacity, c.opacity);
        EXPECT_EQ(v.gradientVisible, c.gradient);
        EXPECT_EQ(v.textureVisible, c.texture);
    }
    // Choosing "Gradient" afterwards with several selected shows the gradient controls again.
    EXPECT_TRUE(GradientUIVisibility(QStringLiteral("Gradient"), FillPanel::MultiSelection).gradientVisible);
}
