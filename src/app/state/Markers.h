#pragma once
// Results of an awaited step that carry nothing but success or failure.

#include "app/state/ValueObject.h"

namespace Rad::Iviru::Value {

class XSuccess : public ValueObject {};
class XFailed : public ValueObject {};

} // namespace Rad::Iviru::Value
