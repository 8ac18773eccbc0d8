/*
 * Shows a picture object directly as an image element rather than as a drawn path. A bitmap and
 * its stream enter through SetImage, SetPicture turns the current image element over to them, and
 * BuildImage makes further elements from the kept picture. The members `image` and `element`
 * normally point to one object, and GetNewElement replaces both together. Clones share the picture
 * and streams, so dropping a pointer concerns one object while closing a stream concerns them all.
 */
#include "canvas/XImage.h"

#include <tuple>
#include <vector>

namespace Rad::Iviru::XCanvas {

XImage::XImage() : imagevo(std::make_shared<Value::ImageVO>()), image(std::make_shared<platform::ui::ImageElement>())
{
    imagevo->ResetVO();
}

std::shared_ptr<UIElement> XImage::GetNewElement()
{
    element = GetNewImage();
    return element;
}

std::shared_ptr<UIElement> XImage::GetCloneElement()
{
    return GetNewImage();
}

std::shared_ptr<UIElement> XImage::GetElement()
{
    // Before GetNewElement has run, the constructor's image becomes the element, so what
    // SetPicture puts into `image` shows up in it.
    if (!element)
        element = image;
    return element;
}

std::shared_ptr<UIElement> XImage::GetPrintElement()
{
    std::shared_ptr<platform::ui::ImageElement> shown = BuildImage();
    // The full picture goes onto this separate element only, so the one on screen keeps its
    // decoding.
    if (bitmapImage && bitmapImage->Scaled())
        shown->ShowFilled(bitmapImage->Full(), width, height);
    platform::ui::Canvas::SetLeft(*shown, x);
    platform::ui::Canvas::SetTop(*shown, y);
    platform::ui::Canvas::SetZIndex(*shown, zIndex);
    return shown;
}

std::shared_ptr<UIElement> XImage::GetPreviewElement()
{
    // The base version calls the virtual GetCloneElement, so it gets a BuildImage element and adds
    // position and z-index.
    return XShape::GetPrintElement();
}

void XImage::SetImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream)
{
    std::shared_ptr<platform::ui::Picture> picture = platform::ui::Picture::Of(std::move(bitmap), stream.get());
    SetPicture(std::move(picture), std::move(stream));
}

void XImage::SetPicture(std::shared_ptr<platform::ui::Picture> picture, std::shared_ptr<QIODevice> stream)
{
    // Rotation is not applied here; an element gets it when BuildImage makes it.
    image->SetOpacity(FillOpacity);
    bitmapImage = std::move(picture);
    image->ShowFilled(std::shared_ptr<const platform::ui::Picture>(bitmapImage), width, height);
    fileStream = std::move(stream);
}

void XImage::ReplaceImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream)
{
    auto* children = MainCanvas ? &MainCanvas->Children() : nullptr;
    // Taken before GetNewElement overwrites `element`, else the old element could no longer be
    // found and removed.
    const std::shared_ptr<UIElement> old = GetElement();
    // The adorners that were shown go back on afterwards, in their order, over the new element.
    std::vector<std::shared_ptr<UIElement>> shownAdorners;
    if (children) {
        children->Remove(old);
        for (const auto& adorner :
             {rotationHandlesElement, adornerElement, handlesElement, rotationPointHandlesElement}) {
            // An adorner whose Remove returns false was not on the canvas and stays off.
            if (adorner && children->Remove(adorner))
                shownAdorners.push_back(adorner);
        }
    }
    SetImage(std::move(bitmap), std::move(stream));
    const std::shared_ptr<UIElement> fresh = GetNewElement();
    if (children) {
        children->Append(fresh);
        for (const auto& adorner : shownAdorners)
            children->Append(adorner);
    }
    SetupShape();
}

std::shared_ptr<platform::ui::ImageElement> XImage::BuildImage() const
{
    auto built = std::make_shared<platform::ui::ImageElement>();
    built->ShowFilled(std::shared_ptr<const platform::ui::Picture>(bitmapImage), width, height);
    built->SetOpacity(FillOpacity);
    // The centre is in the element's own coordinates: a 100 by 40 picture turns about (50, 20)
    // wherever it lies.
    if (rotated)
        built->SetRenderTransform(platform::ui::RotateTransform{rotatedAngle, width / 2, height / 2});
    return built;
}

std::shared_ptr<platform::ui::ImageElement> XImage::GetNewImage()
{
    image = BuildImage();
    return image;
}

void XImage::SaveOriginalImage()
{
    // A later call keeps the first picture, so after several edits the way back still leads to the
    // start.
    if (!originalBitmapImage)
        originalBitmapImage = bitmapImage;
    if (!originalFileStream)
        originalFileStream = fileStream;
}

void XImage::ResetOriginalImage()
{
    originalBitmapImage.reset();
    originalFileStream.reset();
    if (!imagevo)
        imagevo = std::make_shared<Value::ImageVO>();
    imagevo->ResetVO();
}

void XImage::CleanUpResources()
{
    // Closing ends reading for clones that share the stream, too.
    if (fileStream)
        fileStream->close();
    if (originalFileStream)
        originalFileStream->close();
    originalBitmapImage.reset();
    originalFileStream.reset();
    fileStream.reset();
    bitmapImage.reset();
}

std::shared_ptr<XShape> XImage::Clone() const
{
    auto copy = std::make_shared<XImage>();
    CopyBoxStyleTo(*copy);
    copy->ImageFileName = ImageFileName;
    copy->ImageType = ImageType;
    // Must follow CopyBoxStyleTo, since SetPicture reads the copy's width, height and FillOpacity.
    copy->SetPicture(bitmapImage, fileStream);
    // Only a picture from a file can go back to its unedited state; clip art is picked again instead.
    if (ImageType == QLatin1String("File")) {
        copy->originalBitmapImage = originalBitmapImage;
        copy->originalFileStream = originalFileStream;
    }
    copy->InverseAspectRatio = InverseAspectRatio;
    copy->MaintainAspectRatio = MaintainAspectRatio;
    // A separate record, so that changing the crop or filters of one object leaves the other
    // alone.
    if (imagevo)
        copy->imagevo = imagevo->Clone();
    return copy;
}

bool XImage::SameState(const XShape& other) const
{
    if (!XShape::SameState(other))
        return false;
    // The base comparison has already required equal dynamic types, which this cast relies on.
    const auto& picture = static_cast<const XImage&>(other);
    const auto fields = [](const XImage& p) {
        return std::tie(p.ImageType, p.bitmapImage, p.fileStream, p.originalBitmapImage, p.originalFileStream);
    };
    if (fields(*this) != fields(picture))
        return false;
    // With a record missing, the two are equal only if both are missing.
    if (!imagevo || !picture.imagevo)
        return imagevo == picture.imagevo;
    return *imagevo == *picture.imagevo;
}

} // namespace Rad::Iviru::XCanvas
