/*
 * Keeps fill, outline and gradient settings together with an optional picture and its stream.
 * Clones share the stream and bitmaps but get their own image element. SetFileStream and
 * CleanUpResources close the stream they let go, SetImage does not; after CleanUpResources the
 * element stays null until SetImage makes a new one.
 */
#include "canvas/XBackground.h"

#include <tuple>

namespace Rad::Iviru::XCanvas {

XBackground::XBackground()
    : FillColor(QColor::fromRgba(0xFFFFFFFFu)), StrokeColor(QColor::fromRgba(0xFF000000u)),
      FillStyle(QStringLiteral("Solid")), StrokeStyle(QStringLiteral("Solid")),
      GradientDirection(QStringLiteral("Horizontal")), GradientStartColor(QColor::fromRgba(0xFFFFFFFFu)),
      GradientStopColor(QColor::fromRgba(0xFF4682B4u)) // SteelBlue
      ,
      image(std::make_shared<platform::ui::ImageElement>())
{
}

std::shared_ptr<XBackground> XBackground::Clone() const
{
    // Every setting and the shared picture and stream references; only the element is the copy's own.
    auto copy = std::make_shared<XBackground>(*this);
    // The copy constructor took over the element pointer too; left shared, a picture set on one
    // record would show in the other.
    copy->image = std::make_shared<platform::ui::ImageElement>();
    return copy;
}

bool XBackground::SameAs(const XBackground& other) const
{
    const auto fields = [](const XBackground& b) {
        // Pointers compare by address, so the same picture loaded twice counts as different.
        return std::tie(b.StrokeThickness, b.FillOpacity, b.FillColor, b.StrokeColor, b.FillStyle, b.StrokeStyle,
                        b.GradientRatio, b.GradientDirection, b.GradientStartColor, b.GradientStopColor,
                        b.BackgroundFileName, b.fileStream, b.bitmapImage, b.rotatedBitmapImage);
    };
    return fields(*this) == fields(other);
}

void XBackground::SetImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream, double width,
                           double height)
{
    // A released record gets a new element rather than failing: its settings are still good.
    if (!image)
        image = std::make_shared<platform::ui::ImageElement>();
    bitmapImage = std::move(bitmap);
    // The parameter was moved from just above, so the field is passed.
    image->ShowFilled(bitmapImage, width, height);
    fileStream = std::move(stream);
}

void XBackground::SetFileStream(std::shared_ptr<QIODevice> stream)
{
    // Closing the stream being set again would leave the record holding a closed one.
    if (fileStream && fileStream != stream)
        fileStream->close();
    fileStream = std::move(stream);
}

void XBackground::CleanUpResources()
{
    if (fileStream)
        fileStream->close();
    fileStream.reset();
    bitmapImage.reset();
    rotatedBitmapImage.reset();
    image.reset();
}

} // namespace Rad::Iviru::XCanvas
