/*
 * Holds the panels' size and scroll arithmetic as plain functions without state.
 */
#include "panels/object/PanelFrame.h"

#include <algorithm>
#include <cmath>

namespace ApplicationSettings::PanelFrame {

namespace {

constexpr double PhoneWindowWidth = 360;

} // namespace

double SetupFlyoutWidth(double windowWidth, bool phone, PanelKind kind)
{
    if (kind == PanelKind::Align)
        return 346;
    const bool narrowPhone = phone && windowWidth <= PhoneWindowWidth;
    // Contacts is decided before the 1024 test, so a wide window leaves it at 368.
    if (kind == PanelKind::Contacts)
        return narrowPhone ? 320 : 368;
    if (windowWidth >= SmallWindowWidth)
        return 646;
    return narrowPhone ? 320 : 368;
}

bool UsesTwoColumns(double windowWidth)
{
    return !(windowWidth < SmallWindowWidth);
}

bool IsUnavailable(double opacity)
{
    // Rounding absorbs small deviations: 0.496 becomes 0.5 and counts, 0.494 becomes 0.49 and does
    // not.
    return std::round(opacity * 100) / 100 == UnavailableOpacity;
}

int KeyboardShownOffset(double occludedHeight)
{
    return static_cast<int>(occludedHeight);
}

ScrollMove KeyboardHidden(double currentOffset, int flyoutOffset, bool phone)
{
    // From 500 with an offset of 312 the target is 188; from 300 it is 0, and a phone then stays
    // put.
    const double target = std::max(0.0, currentOffset - flyoutOffset);
    return {!phone || target > 0, target};
}

} // namespace ApplicationSettings::PanelFrame
