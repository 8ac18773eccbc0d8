#pragma once
// The zoom steps of the designer: 0.2 per step, stopping on the factors at which the label's width or height
// fills the window, within the limits the zoom buttons keep.

namespace Rad::Iviru::XCanvas::ZoomSteps {

constexpr double Step = 0.2;
constexpr double Tolerance = 0.0001;
constexpr double Minimum = 0.4;
constexpr double Maximum = 12.0;

// The zoom one step in (up) or out from z. A step that would pass a fit factor stops on it, the width fit
// tried first; from a fit factor the step is a whole one. The result lies within Minimum and Maximum.
double Next(double z, double fitWidth, double fitHeight, bool up);

// The zoom a pinch that scaled the fingers' distance by `scale` lands on: of the zoom steps from z towards
// z * scale, the one nearest to it (z itself when no step comes nearer).
double Pinch(double z, double scale, double fitWidth, double fitHeight);

} // namespace Rad::Iviru::XCanvas::ZoomSteps
