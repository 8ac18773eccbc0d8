#pragma once
// Layout choice shared by the property panels.

namespace Rad::Iviru::Util {

class FlyoutHelper {
public:
    // True when the application window is narrower than 1024 device-independent pixels: panels then use
    // their narrow layout. False while there is no window.
    static bool SmallWindowWidth();
};

} // namespace Rad::Iviru::Util
