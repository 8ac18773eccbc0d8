#pragma once
// The width of the application's window for code that knows no widgets: the window layer tells where to ask.

#include <functional>
#include <optional>

namespace platform {

// In device-independent pixels; nullopt while there is no window.
std::optional<int> ApplicationWindowWidth();

// The window layer installs the question once it has a window; an empty function means there is none.
void SetApplicationWindowWidthSource(std::function<std::optional<int>()> source);

} // namespace platform
