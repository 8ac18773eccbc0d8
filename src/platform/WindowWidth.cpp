/*
 * Holds one replaceable callback and asks it anew on each call.
 */
#include "platform/WindowWidth.h"

namespace platform {

namespace {

std::function<std::optional<int>()>& source()
{
    // Built on first use, so a source can be installed even during static initialisation.
    static std::function<std::optional<int>()> instance;
    return instance;
}

} // namespace

std::optional<int> ApplicationWindowWidth()
{
    return source() ? source()() : std::nullopt;
}

void SetApplicationWindowWidthSource(std::function<std::optional<int>()> value)
{
    source() = std::move(value);
}

} // namespace platform
