/*
 * Moves the zoom by a fixed step that a fit factor can cut short. A pinch repeats that same step
 * towards its target, so it can stop on the fit factors too.
 */
#include "designer/ZoomSteps.h"

#include <algorithm>
#include <cmath>

namespace Rad::Iviru::XCanvas::ZoomSteps {

double Next(double z, double fitWidth, double fitHeight, bool up)
{
    const double step = up ? Step : -Step;
    const double lo = std::min(z, z + step), hi = std::max(z, z + step);
    auto at = [&](double fit) { return fit - Tolerance <= z && z < fit + Tolerance; };
    auto between = [&](double fit) { return lo < fit && fit < hi; };
    double next = z + step;
    // From 1.0 with a width fit of 1.1, stepping in stops at 1.1. From there the step is whole and
    // leads to 1.3, even past the height fit.
    if (!at(fitWidth) && !at(fitHeight)) {
        if (between(fitWidth))
            next = fitWidth;
        else if (between(fitHeight))
            next = fitHeight;
    }
    return std::clamp(next, Minimum, Maximum);
}

double Pinch(double z, double scale, double fitWidth, double fitHeight)
{
    if (!std::isfinite(scale) || scale <= 0 || !std::isfinite(z))
        return z;
    const double target = z * scale;
    const bool up = scale > 1;
    double best = z;
    double current = z;
    // Every step moves by a fit factor's distance or 0.2 until a limit holds it, so this ends.
    for (;;) {
        const double next = Next(current, fitWidth, fitHeight, up);
        if (next == current)
            break;
        const bool passed = up ? next >= target : next <= target;
        if (passed) {
            // From 1.0 with scale 1.25 and no fit between, 1.4 passes the target but 1.2 is nearer
            // and wins. A tie keeps the step before the target.
            best = std::abs(next - target) < std::abs(current - target) ? next : current;
            break;
        }
        best = current = next;
    }
    return best;
}

} // namespace Rad::Iviru::XCanvas::ZoomSteps
