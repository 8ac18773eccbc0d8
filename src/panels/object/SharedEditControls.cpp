/*
 * Turns typed sizes, slider values and fill style names into plain results for the panels to
 * apply. The functions keep no state between calls: locale, label side, panel kind and selection
 * count all come from the caller. The rule for several selected objects starts from the
 * single-object result and overrides parts of it.
 */
#include "panels/object/SharedEditControls.h"

#include <algorithm>
#include <cmath>

namespace ApplicationSettings::SharedEditControls {

namespace {

constexpr double MinimumSize = 0.1;
constexpr double CanvasUnitsPerInch = 96;

} // namespace

SizeCheck CheckSize(const QString& text, double labelSideInches, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // A 4 inch side gives 4 * 96 * 2 = 768, so 768 is accepted and 768.1 refused.
    const double limit = labelSideInches * CanvasUnitsPerInch * 2;
    // Written so that NaN fails too.
    if (ok && value >= MinimumSize && value <= limit)
        return {value, QColor(Qt::black)};
    return {std::nullopt, QColor(Qt::darkRed)};
}

QString SliderCaption(const QString& prefix, double value, int decimals, const QLocale& locale)
{
    const double scale = std::pow(10.0, decimals);
    // std::round rounds halves away from zero; the nudge covers halves that scaling leaves a hair short of .5.
    const double scaled = value * scale;
    // 1.005 at 2 decimals scales to just under 100.5; the nudge of about 1e-7 lifts it over, so it
    // rounds to 101 and shows 1.01. copysign moves negative values down instead.
    const double rounded = std::round(scaled + std::copysign(1e-9 * std::max(1.0, std::fabs(scaled)), scaled)) / scale;
    return prefix + locale.toString(rounded, 'g', QLocale::FloatingPointShortest);
}

FillVisibility GradientUIVisibility(const QString& fillStyle, FillPanel panel)
{
    // A style that matches no branch keeps these defaults, which leave the fill colour untouched.
    FillVisibility v;
    if (fillStyle == QLatin1String("Solid")) {
        v.fillColorEnabled = true;
        v.fillColorOpacity = 1.0;
    } else if (fillStyle == QLatin1String("Gradient")) {
        v.fillColorEnabled = false;
        v.fillColorOpacity = 0.5;
        v.gradientVisible = true;
    } else if (panel == FillPanel::Shape) {
        v.fillColorEnabled = false;
        v.fillColorOpacity = 0.5;
        v.textureVisible = true;
    }
    return v;
}

FillVisibility GradientOptionVisibility(const QString& fillStyle, FillPanel panel, int selectedCount)
{
    FillVisibility v = GradientUIVisibility(fillStyle, panel);
    if (selectedCount > 1) {
        v.fillColorEnabled = true;
        v.fillColorOpacity = 1.0;
        v.gradientVisible = false;
        v.textureVisible = false;
    }
    return v;
}

} // namespace ApplicationSettings::SharedEditControls
