#include "canvas/XBackground.h"

namespace Rad::Iviru::XCanvas {

XBackground::XBackground()
    : FillColor(QColor::fromRgba(0xFFFFFFFFu))
    , StrokeColor(QColor::fromRgba(0xFF000000u))
    , FillStyle(QStringLiteral("Solid"))
    , StrokeStyle(QStringLiteral("Solid"))
    , GradientDirection(QStringLiteral("Horizontal"))
    , GradientStartColor(QColor::fromRgba(0xFFFFFFFFu))
    , GradientStopColor(QColor::fromRgba(0xFF4682B4u)) // SteelBlue
{
}

void XBackground::CleanUpResources()
{
    if (fileStream)
        fileStream->close();
    fileStream.reset();
    m_bitmapImage.reset();
}

} // namespace Rad::Iviru::XCanvas
