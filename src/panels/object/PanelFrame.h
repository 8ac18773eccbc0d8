#pragma once
// Rules every property panel shares, apart from its widgets: the width of the right-docked popup, the one- or
// two-column arrangement, controls shown as unavailable, and the scroll offsets of the on-screen keyboard.

namespace ApplicationSettings::PanelFrame {

// Windows narrower than this get the narrow panel and the one-column arrangement.
inline constexpr double SmallWindowWidth = 1024;

enum class PanelKind { Standard, Contacts, Align };

// SetupFlyoutWidth: 646 in a window at least 1024 wide, else 368 (320 on a phone at most 360 wide); the
// contacts panel is 368 whatever the window, the align panel 346.
double SetupFlyoutWidth(double windowWidth, bool phone, PanelKind kind = PanelKind::Standard);

// SetupDynamicFlyout's test: two columns from 1024 up.
bool UsesTwoColumns(double windowWidth);

// A control that does not apply is shown at opacity 0.5 and its handlers ignore it; the opacity is compared
// after rounding to two decimals.
inline constexpr double UnavailableOpacity = 0.5;
bool IsUnavailable(double opacity);

// On-screen keyboard: the vertical scroll offset after it appears (current + occluded height, truncated to a
// whole pixel) and after it hides (back by the same amount, never above the top). On a phone the content
// only moves back when the target is below the top; elsewhere always. The desktop has no on-screen keyboard,
// so nothing calls these there; the panels keep the hook for devices that have one.
int KeyboardShownOffset(double occludedHeight);
struct ScrollMove {
    bool move;
    double verticalOffset;
};
ScrollMove KeyboardHidden(double currentOffset, int flyoutOffset, bool phone);

} // namespace ApplicationSettings::PanelFrame
