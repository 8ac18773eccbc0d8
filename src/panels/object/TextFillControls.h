#pragma once
// The rules behind the text panel's style controls, apart from the widgets: which alignment and style a button
// stands for, the captions of the sliders, which fill controls show for a fill style, what auto-size hides,
// and when the colouring controls are on.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace ApplicationSettings::TextFillControls {

// "Left", "Center" or "Right" for the six alignment buttons ("LeftAlignButton", "CenterAlignButtonX" …).
std::optional<QString> AlignmentForButton(const QString& buttonName);

// The four buttons a checked alignment button unchecks: the other two alignments of both sets; its own twin in
// the other set is left as it is. Empty for a name that is no alignment button.
QStringList AlignmentButtonsToUncheck(const QString& checkedButtonName);

enum class StyleToggle { Bold, Italic, Wrapping };
// The style a toggle button sets ("BoldButton", "ItalicButtonX" …).
std::optional<StyleToggle> StyleForButton(const QString& buttonName);

QStringList FillStyles(); // "Solid", "Gradient", "Image"
QStringList GradientDirections(); // "Horizontal", "Vertical", "Forward Diagonal", "Backward Diagonal"

// The fill style list's entry for the selection: the object's style ("Solid" when it has none) with exactly
// one object selected, else none (-1); -1 also for a style the list does not hold.
int FillStyleIndex(int selectionCount, const QString& fontfillStyle);

// "Text Opacity - 0.5", or "Opacity - 0.5" for a symbol object: the opacity to 1 decimal in the culture.
QString OpacityCaption(bool symbolObject, double opacity, const QLocale& locale);

// "Gradient Ratio - 38" for a ratio; "Gradient Ratio" alone without one (several objects selected).
QString GradientRatioCaption(std::optional<double> ratio, const QLocale& locale);

struct FillVisibility {
    bool colourListEnabled = true;
    double colourListOpacity = 1.0; // the colour list and its label
    bool gradientControlsVisible = false;
    bool textureControlsVisible = false;
    bool operator==(const FillVisibility&) const = default;
};

// By the first selected object's fill style ("Solid" when nothing is selected).
FillVisibility SetFontGradientUIVisiblity(const QString& fontfillStyle);
// As above, except that several selected objects show the plain colour list only.
FillVisibility SetFontGradientOptionVisiblity(const QString& fontfillStyle, int selectionCount);

// What auto-size changes: on a symbol object the symbol size list (enabled and opacity) and its caption; on a
// text the text size list and its label. The other group is left as it is.
struct AutoSizeUI {
    bool symbolGroup = false;
    bool symbolSizeEnabled = true;
    double symbolSizeOpacity = 1.0;
    bool symbolCaptionVisible = true;
    bool textSizeVisible = true;
    bool operator==(const AutoSizeUI&) const = default;
};
AutoSizeUI SetAutoResizeUI(bool symbolObject, bool autoSize);

// Colouring controls are on unless the object is a symbol of a colourable set without forced colouring.
bool FontColoringOn(bool symbolObject, bool colourableCategory, bool forcedColoring);

} // namespace ApplicationSettings::TextFillControls
