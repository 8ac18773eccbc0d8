#pragma once
// A picture from a file, or clip art. The picture and its stream are shared with the object's clones until
// CleanUpResources lets them go.

#include "app/state/ImageVO.h"
#include "canvas/XShape.h"
#include "platform/ui/ImageElement.h"

#include <QSizeF>

namespace Rad::Iviru::XCanvas {

class XImage : public XShape {
public:
    // An empty image element and crop and filter settings at their defaults.
    XImage();

    QString KindName() const override { return QStringLiteral("XImage"); }
    std::shared_ptr<XShape> Clone() const override;
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override { return BoxGeometry(); }

    // The element is the image element itself: GetElement shows `image`, GetNewElement and GetCloneElement
    // build a new one from the current picture (only GetNewElement caches it).
    std::shared_ptr<UIElement> GetNewElement() override;
    std::shared_ptr<UIElement> GetCloneElement() override;
    std::shared_ptr<UIElement> GetElement() override;

    // The stored picture ratio when positive, else 1.
    double GetInverseAspectRatio() const override { return InverseAspectRatio > 0 ? InverseAspectRatio : 1.0; }

    // Shows the bitmap in the current image element at the box size, stretched, at FillOpacity; keeps the
    // bitmap and stream. The stream held before is let go, not closed: clones may still read it.
    void SetImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream);
    // Swaps the picture of an object on the canvas: its element and adorners come off, SetImage, and a new
    // element and the adorners go on again, placed.
    void ReplaceImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream);
    // A new image element of the current picture, rotated with the object; it becomes `image`.
    std::shared_ptr<platform::ui::ImageElement> GetNewImage();

    // Keeps the current picture as the unedited one, the first time only.
    void SaveOriginalImage();
    // Forgets the unedited picture (without closing it) and resets the crop and filter settings.
    void ResetOriginalImage();
    std::shared_ptr<QIODevice> GetOriginalFileStream() const
    {
        return originalFileStream ? originalFileStream : fileStream;
    }

    const std::shared_ptr<platform::ui::ImageElement>& GetImage() const { return image; }
    const std::shared_ptr<QIODevice>& GetFileStream() const { return fileStream; }
    void SetFileStream(std::shared_ptr<QIODevice> value) { fileStream = std::move(value); }
    QSizeF GetImageSize() const { return imageSize; }
    void SetImageSize(const QSizeF& value) { imageSize = value; }

    // Closes both streams and forgets them and both pictures.
    void CleanUpResources();

    QString ImageType; // "File" or "ClipArt"
    std::shared_ptr<QIODevice> fileStream;
    std::shared_ptr<QImage> bitmapImage;
    std::shared_ptr<Value::ImageVO> imagevo;
    std::shared_ptr<QIODevice> originalFileStream;
    std::shared_ptr<QImage> originalBitmapImage;

private:
    std::shared_ptr<platform::ui::ImageElement> image;
    QSizeF imageSize;
};

} // namespace Rad::Iviru::XCanvas
