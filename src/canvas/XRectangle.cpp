#include "canvas/XRectangle.h"

namespace Rad::Iviru::XCanvas {

std::shared_ptr<XShape> XRectangle::Clone() const
{
    auto copy = std::make_shared<XRectangle>();
    CopyShapeStyleTo(*copy);
    copy->fontTexturePaint = fontTexturePaint ? fontTexturePaint->Clone() : nullptr;
    return copy;
}

std::shared_ptr<platform::ui::Geometry> XRectangle::GetGeometry() { return BoxGeometry(); }

} // namespace Rad::Iviru::XCanvas
