#pragma once
// A picture from a file, or clip art. The picture and its stream are shared with the object's clones until
// CleanUpResources lets them go. A picture with its bytes is held as those bytes and decoded at the size it is
// shown on screen; print sheets and exported pictures take it in full while they exist.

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
    // Also the same picture and stream (shared, not compared pixel by pixel), the same unedited picture, and
    // equal crop and filter settings.
    bool SameState(const XShape& other) const override;
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override { return BoxGeometry(); }

    // The element is the image element itself: GetElement shows `image`, GetNewElement and GetCloneElement
    // build a new one from the current picture (only GetNewElement caches it).
    std::shared_ptr<UIElement> GetNewElement() override;
    std::shared_ptr<UIElement> GetCloneElement() override;
    std::shared_ptr<UIElement> GetElement() override;
    // The picture in full resolution, decoded for the sheet (every label of a sheet shares one decoding).
    std::shared_ptr<UIElement> GetPrintElement() override;
    // As on screen: decoded at the size the sheet is shown.
    std::shared_ptr<UIElement> GetPreviewElement() override;

    // The stored picture ratio when positive, else 1.
    double GetInverseAspectRatio() const override { return InverseAspectRatio > 0 ? InverseAspectRatio : 1.0; }

    // Shows the bitmap in the current image element at the box size, stretched, at FillOpacity; keeps the
    // picture (from the stream's bytes when they are this bitmap, else the bitmap) and stream. The stream held
    // before is let go, not closed: clones may still read it.
    void SetImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream);
    void SetPicture(std::shared_ptr<platform::ui::Picture> picture, std::shared_ptr<QIODevice> stream);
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
    std::shared_ptr<platform::ui::Picture> bitmapImage;
    std::shared_ptr<Value::ImageVO> imagevo;
    std::shared_ptr<QIODevice> originalFileStream;
    std::shared_ptr<platform::ui::Picture> originalBitmapImage;

private:
    // A new image element of the current picture at the box, rotated with the object.
    std::shared_ptr<platform::ui::ImageElement> BuildImage() const;

    std::shared_ptr<platform::ui::ImageElement> image;
    QSizeF imageSize;
};

} // namespace Rad::Iviru::XCanvas
