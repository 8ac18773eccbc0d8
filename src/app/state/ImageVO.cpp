#include "app/state/ImageVO.h"

namespace Rad::Iviru::Value {

void ImageVO::ResetVO()
{
    // The member initialisers are the defaults; assignment leaves this object's subscribers in place.
    *this = ImageVO();
}

} // namespace Rad::Iviru::Value
