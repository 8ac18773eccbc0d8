/*
 * Turns plain values such as button names, a fill style, a selection count and flags into what the
 * text panel should show, without touching a widget or keeping state. Button names are taken apart
 * by baseName, which makes the two button sets equal; an empty fill style counts as "Solid"
 * wherever a style decides. The panel applies the returned structs and indexes itself.
 */
#include "panels/object/TextFillControls.h"

#include "panels/object/SharedEditControls.h"

namespace ApplicationSettings::TextFillControls {

namespace {

const QStringList& alignments()
{
    // The order also sets the order of the names AlignmentButtonsToUncheck returns.
    static const QStringList names{QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
    return names;
}

// The button's base name without the "X" of the second set, or the empty text.
QString baseName(const QString& buttonName, const QString& suffix)
{
    // "LeftAlignButtonX" loses its X, then the suffix "AlignButton", and leaves "Left". Without
    // the suffix the result is empty, which matches no alignment or style.
    QString base = buttonName;
    if (base.endsWith(QLatin1Char('X')))
        base.chop(1);
    return base.endsWith(suffix) ? base.left(base.size() - suffix.size()) : QString();
}

} // namespace

std::optional<QString> AlignmentForButton(const QString& buttonName)
{
    const QString base = baseName(buttonName, QStringLiteral("AlignButton"));
    if (alignments().contains(base))
        return base;
    return std::nullopt;
}

QStringList AlignmentButtonsToUncheck(const QString& checkedButtonName)
{
    const std::optional<QString> chosen = AlignmentForButton(checkedButtonName);
    if (!chosen)
        return {};
    QStringList buttons;
    for (const QString& alignment : alignments()) {
        if (alignment == *chosen)
            continue;
        // For "LeftAlignButtonX" the result is the Center pair followed by the Right pair.
        buttons << alignment + QStringLiteral("AlignButton") << alignment + QStringLiteral("AlignButtonX");
    }
    return buttons;
}

std::optional<StyleToggle> StyleForButton(const QString& buttonName)
{
    // An alignment button also ends in "Button", but "LeftAlignButton" leaves "LeftAlign", which
    // is no style and gives nullopt.
    const QString base = baseName(buttonName, QStringLiteral("Button"));
    if (base == QLatin1String("Bold"))
        return StyleToggle::Bold;
    if (base == QLatin1String("Italic"))
        return StyleToggle::Italic;
    if (base == QLatin1String("Wrapping"))
        return StyleToggle::Wrapping;
    return std::nullopt;
}

QStringList FillStyles()
{
    return {QStringLiteral("Solid"), QStringLiteral("Gradient"), QStringLiteral("Image")};
}

QStringList GradientDirections()
{
    return {QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Forward Diagonal"),
            QStringLiteral("Backward Diagonal")};
}

int FillStyleIndex(int selectionCount, const QString& fontfillStyle)
{
    if (selectionCount != 1)
        return -1;
    // "Image" gives 2.
    return int(FillStyles().indexOf(fontfillStyle.isEmpty() ? QStringLiteral("Solid") : fontfillStyle));
}

QString OpacityCaption(bool symbolObject, double opacity, const QLocale& locale)
{
    const QString prefix = symbolObject ? QStringLiteral("Opacity - ") : QStringLiteral("Text Opacity - ");
    return SharedEditControls::SliderCaption(prefix, opacity, 1, locale);
}

QString GradientRatioCaption(std::optional<double> ratio, const QLocale& locale)
{
    if (!ratio)
        return QStringLiteral("Gradient Ratio");
    return SharedEditControls::SliderCaption(SharedEditControls::GradientRatioPrefix, *ratio, 0, locale);
}

FillVisibility SetFontGradientUIVisiblity(const QString& fontfillStyle)
{
    const QString style = fontfillStyle.isEmpty() ? QStringLiteral("Solid") : fontfillStyle;
    if (style == QLatin1String("Solid"))
        return {true, 1.0, false, false};
    if (style == QLatin1String("Gradient"))
        return {false, 0.5, true, false};
    // Every style other than solid and gradient ends here, an unknown name included.
    return {false, 0.5, false, true};
}

FillVisibility SetFontGradientOptionVisiblity(const QString& fontfillStyle, int selectionCount)
{
    // A count of 0 goes on to the style test, so the caller must pass a style that suits an empty
    // selection.
    if (selectionCount > 1)
        return {true, 1.0, false, false};
    return SetFontGradientUIVisiblity(fontfillStyle);
}

AutoSizeUI SetAutoResizeUI(bool symbolObject, bool autoSize)
{
    // Fields of the group that is not concerned keep their defaults, so a caller has to test
    // symbolGroup before applying any of them.
    AutoSizeUI ui;
    ui.symbolGroup = symbolObject;
    if (symbolObject) {
        ui.symbolSizeEnabled = !autoSize;
        ui.symbolSizeOpacity = autoSize ? 0.0 : 1.0;
        ui.symbolCaptionVisible = !autoSize;
    } else {
        ui.textSizeVisible = !autoSize;
    }
    return ui;
}

bool FontColoringOn(bool symbolObject, bool colourableCategory, bool forcedColoring)
{
    // Off for one combination only: a symbol, a colourable category and no forced colouring.
    return !(symbolObject && colourableCategory && !forcedColoring);
}

} // namespace ApplicationSettings::TextFillControls
