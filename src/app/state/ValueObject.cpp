/*
 * Defines the value objects' virtual destructor outside the class body.
 */
#include "app/state/ValueObject.h"

namespace Rad::Iviru::Value {

ValueObject::~ValueObject() = default;

} // namespace Rad::Iviru::Value
