#pragma once
// Rules of the edit controls that several property panels share: the size boxes and their bounds, the
// captions of the sliders, and which fill controls each fill style shows. Widgets apply these results; the
// rules themselves know no widget.

#include <QColor>
#include <QLocale>
#include <QString>

#include <optional>

namespace ApplicationSettings::SharedEditControls {

// A typed width or height in canvas units (1/96 inch): accepted from 0.1 up to twice the label's side,
// both bounds included.
struct SizeCheck {
    std::optional<double> value; // the value to give the designer; none when refused
    QColor textColor; // Black when accepted, DarkRed when refused
};
SizeCheck CheckSize(const QString& text, double labelSideInches, const QLocale& locale);

inline const QString BackgroundOpacityPrefix = QStringLiteral("Background Opacity - ");
inline const QString FillOpacityPrefix = QStringLiteral("Fill Opacity - ");
inline const QString ImageOpacityPrefix = QStringLiteral("Image Opacity - ");
inline const QString StrokeThicknessPrefix = QStringLiteral("Stroke Thickness - ");
inline const QString GradientRatioPrefix = QStringLiteral("Gradient Ratio - ");
// The ratio new objects are drawn with, shown where several objects share no one value.
inline constexpr double NeutralGradientRatio = 50;

// Prefix and the value rounded half away from zero to `decimals`, in the culture's shortest number form.
QString SliderCaption(const QString& prefix, double value, int decimals, const QLocale& locale);

// Which panel the fill controls sit in: only the shape panel has texture controls and greys the fill colour
// for a texture fill.
enum class FillPanel { Shape, Text, MultiSelection };

struct FillVisibility {
    std::optional<bool> fillColorEnabled; // none: left as it is
    std::optional<double> fillColorOpacity; // none: left as it is
    bool gradientVisible = false;
    bool textureVisible = false;
};

// SetGradientUIVisiblity for the current fill style ("Solid" when nothing is selected).
FillVisibility GradientUIVisibility(const QString& fillStyle, FillPanel panel);
// SetGradientOptionVisiblity: the same, except that several selected objects show the fill colour only.
FillVisibility GradientOptionVisibility(const QString& fillStyle, FillPanel panel, int selectedCount);

} // namespace ApplicationSettings::SharedEditControls
