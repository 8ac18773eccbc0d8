#pragma once
// A property-changed event: handlers taking the sender and the name of the changed property.

#include "platform/Event.h"

#include <QString>

namespace Rad::Iviru::Value {

template <typename Sender> using PropertyChangedEvent = platform::Event<Sender&, const QString&>;

} // namespace Rad::Iviru::Value
