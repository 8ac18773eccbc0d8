#pragma once
// A text, or one ornament symbol from a symbol font.

#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

class XText : public XShape {
public:
    // "Text" in 24-pixel black Arial, no outline.
    XText();

    QString KindName() const override { return QStringLiteral("XText"); }
    std::shared_ptr<XShape> Clone() const override;
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override { return BoxGeometry(); }

    bool variateData = false; // set only while a print copy of the element is built
};

} // namespace Rad::Iviru::XCanvas
