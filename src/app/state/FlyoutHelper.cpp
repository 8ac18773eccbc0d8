#include "app/state/FlyoutHelper.h"

#include "platform/Window.h"

namespace Rad::Iviru::Util {

bool FlyoutHelper::SmallWindowWidth()
{
    return platform::Window::Exists() && platform::Window::Current().width() < 1024;
}

} // namespace Rad::Iviru::Util
