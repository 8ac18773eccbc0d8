#pragma once
// Whether a desktop display can be reached, asked before Qt tries (and aborts when it cannot).

#include <QString>

namespace platform {

// Empty when a display is available (or Qt was told to run without one); else one line saying why not.
QString DisplayUnavailableReason();

} // namespace platform
