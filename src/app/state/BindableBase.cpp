/*
 * Gives the virtual destructor its one out-of-line definition.
 */
#include "app/state/BindableBase.h"

namespace Rad::Iviru::XCanvas::Common {

BindableBase::~BindableBase() = default;

} // namespace Rad::Iviru::XCanvas::Common
