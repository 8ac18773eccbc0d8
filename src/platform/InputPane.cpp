/*
 * Keeps one pane for the whole process, built on first use, and counts connections to its signals.
 */
#include "platform/InputPane.h"

namespace platform {

InputPane& InputPane::GetForCurrentView()
{
    static InputPane pane;
    return pane;
}

int InputPane::ShowingHandlerCount() const
{
    return receivers(SIGNAL(Showing(double)));
}

int InputPane::HidingHandlerCount() const
{
    return receivers(SIGNAL(Hiding()));
}

} // namespace platform
