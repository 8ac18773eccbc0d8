// Rules of the panel frame: popup width, column arrangement, unavailable controls, keyboard offsets.
#include "panels/object/PanelFrame.h"

#include <gtest/gtest.h>

using namespace ApplicationSettings::PanelFrame;

// The rows sit on the limits: two columns and 646 from 1024 on, the narrow 320 only on a phone of
// at most 360. Contacts never takes the wide form, and Align keeps 346 at both widths tried.
TEST(PanelFrame, WidthAndColumnsFollowTheWindow)
{
    const struct {
        double window;
        bool phone;
        PanelKind kind;
        double width;
    } cases[] = {
        {1024, false, PanelKind::Standard, 646}, {1023, false, PanelKind::Standard, 368},
        {360, true, PanelKind::Standard, 320},   {361, true, PanelKind::Standard, 368},
        {360, false, PanelKind::Standard, 368},  {1920, true, PanelKind::Standard, 646},
        {1920, false, PanelKind::Contacts, 368}, {360, true, PanelKind::Contacts, 320},
        {1920, false, PanelKind::Align, 346},    {300, true, PanelKind::Align, 346},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetupFlyoutWidth(c.window, c.phone, c.kind), c.width) << c.window << " phone " << c.phone;
    EXPECT_FALSE(UsesTwoColumns(1023));
    // The width is compared unrounded; rounding 1023.9 to 1024 would give two columns too early.
    EXPECT_FALSE(UsesTwoColumns(1023.9));
    EXPECT_TRUE(UsesTwoColumns(1024));
}

TEST(PanelFrame, UnavailableControlsAreHalfOpaque)
{
    // Values close to one half count as half, 0.504 still and 0.506 no longer. An opacity of 0 is
    // not unavailable.
    for (const auto& [opacity, unavailable] : {std::pair{0.5, true}, std::pair{0.499, true}, std::pair{0.504, true},
                                               std::pair{0.506, false}, std::pair{1.0, false}, std::pair{0.0, false}})
        EXPECT_EQ(IsUnavailable(opacity), unavailable) << opacity;
}

TEST(PanelFrame, KeyboardScrollsByItsHeightAndBackToTheTop)
{
    // The fraction is cut off, not rounded: 300.9 gives 300.
    EXPECT_EQ(KeyboardShownOffset(300.9), 300);
    // The target is the current offset less the keyboard's, never below 0: 500 - 300 = 200, and
    // 100 - 300 becomes 0. A phone moves only when something is left over, so at 300 it stays put,
    // while other devices move to 0.
    const struct {
        double current;
        int offset;
        bool phone;
        bool move;
        double target;
    } cases[] = {
        {500, 300, true, true, 200}, {300, 300, true, false, 0}, {100, 300, true, false, 0},
        {300, 300, false, true, 0},  {100, 300, false, true, 0}, {500, 300, false, true, 200},
    };
    for (const auto& c : cases) {
        const ScrollMove m = KeyboardHidden(c.current, c.offset, c.phone);
        EXPECT_EQ(m.move, c.move) << c.current << " phone " << c.phone;
        EXPECT_EQ(m.verticalOffset, c.target) << c.current;
    }
}
