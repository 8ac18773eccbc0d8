/*
 * Tests the application window's width against a fixed limit; exactly 1024 is not small.
 */
#include "app/state/FlyoutHelper.h"

#include "platform/WindowWidth.h"

namespace Rad::Iviru::Util {

bool FlyoutHelper::SmallWindowWidth()
{
    const std::optional<int> width = platform::ApplicationWindowWidth();
    return width && *width < 1024;
}

} // namespace Rad::Iviru::Util
