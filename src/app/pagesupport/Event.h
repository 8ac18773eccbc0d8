#pragma once
// The events of the page-support classes.

#include "platform/Event.h"

namespace Net::Brisvane::Common {

using platform::Event;
using platform::EventRegistrationToken;

} // namespace Net::Brisvane::Common
