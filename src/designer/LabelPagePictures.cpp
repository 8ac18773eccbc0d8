// Picture and background setters: new pictures for the selected picture objects and the page background.

#include "app/state/PageVO.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XImage.h"
#include "designer/ClipArtFiles.h"
#include "designer/LabelPage.h"
#include "designer/PictureFiles.h"
#include "platform/ApplicationData.h"

#include <QDir>
#include <QFileInfo>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// Input stays live while pictures are read: the canvas ignores the pointer until the operation ends.
class BusyScope {
public:
    BusyScope() : m_was(XSingleton::Instance().Busy) { XSingleton::Instance().Busy = true; }
    ~BusyScope() { XSingleton::Instance().Busy = m_was; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool m_was;
};

XBackground& Background()
{
    auto& background = XCanvasSingleton::Instance().LabelBackground;
    if (!background)
        background = std::make_shared<XBackground>();
    return *background;
}

QSizeF PageSize()
{
    const auto& page = XSingleton::Instance().PageVO;
    return page ? QSizeF(page->Width, page->Height) : QSizeF();
}

} // namespace

QList<std::shared_ptr<XImage>> LabelPage::selectedPictures() const
{
    QList<std::shared_ptr<XImage>> pictures;
    if (SelectionList)
        for (const std::shared_ptr<XShape>& shape : *SelectionList)
            if (auto picture = std::dynamic_pointer_cast<XImage>(shape))
                pictures.append(picture);
    return pictures;
}

void LabelPage::replacePictures(const QString& path, const std::function<void(XImage&, const LoadedPicture&)>& apply)
{
    const BusyScope busy;
    const QList<std::shared_ptr<XImage>> pictures = selectedPictures();
    for (const std::shared_ptr<XImage>& picture : pictures) {
        // Read again for every picture, so that none shares another's stream or bitmap.
        const std::optional<LoadedPicture> loaded = path.isEmpty() ? std::nullopt : LoadPicture(path);
        if (loaded)
            apply(*picture, *loaded);
    }
    recordBridgeChange();
}

void LabelPage::SetImage(const platform::StorageFile& file)
{
    replacePictures(file.Path(), [&](XImage& picture, const LoadedPicture& loaded) {
        picture.ResetOriginalImage();
        picture.ReplaceImage(loaded.bitmap, loaded.stream);
        // The picture travels inside the document; only its name is kept, never where it lay on this disk.
        picture.ImageFileName = file.Name();
        SetInverseAspectRatioForShape(picture, *loaded.bitmap);
    });
}

void LabelPage::SetImage(const QString& clipArtName)
{
    // A stored name may hold anything: only a packaged clip-art file is read.
    const QString root =
        ClipArtFiles::Root(platform::ApplicationData::Current().AssetsFolder(), XSingleton::Instance().SCRAPBOOKAPP);
    const QString path = ClipArtFiles::Resolve(root, clipArtName);
    const QFileInfo info(path);
    const QString storedName = info.dir().dirName() + QLatin1Char('\\') + info.fileName();
    replacePictures(path, [&](XImage& picture, const LoadedPicture& loaded) {
        picture.ReplaceImage(loaded.bitmap, loaded.stream);
        picture.ImageFileName = storedName;
    });
}

void LabelPage::SetCroppedImageFile(const QString& filename)
{
    // Only a plain name inside the temporary folder: a name with a folder part could reach any file.
    const bool plain = !filename.isEmpty() && filename != u"." && filename != u".."
                       && QFileInfo(filename).fileName() == filename && !filename.contains(u'\\')
                       && !filename.contains(QChar(0));
    const QString path =
        plain ? QDir(platform::ApplicationData::Current().TemporaryFolder()).filePath(filename) : QString();
    replacePictures(path, [&](XImage& picture, const LoadedPicture& loaded) {
        picture.SaveOriginalImage();
        SetInverseAspectRatioForShape(picture, *loaded.bitmap);
        picture.SetImage(loaded.bitmap, loaded.stream);
        picture.ImageFileName = filename;
        picture.ReplaceHeight(picture.MaintainAspectRatio ? picture.width * picture.GetInverseAspectRatio()
                                                          : picture.height);
    });
}

void LabelPage::SetTemplateBackgroundImageName(const QString& name)
{
    Background().BackgroundFileName = name;
}

void LabelPage::SetTemplateBackgroundImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream)
{
    const QSizeF size = PageSize();
    Background().SetImage(std::move(bitmap), std::move(stream), size.width(), size.height());
}

void LabelPage::SetTemplateBackgroundImageWithRotatedSupport(std::shared_ptr<QIODevice> stream,
                                                             std::shared_ptr<QImage> bitmap,
                                                             std::shared_ptr<QImage> rotatedBitmap)
{
    SetTemplateBackgroundImage(std::move(bitmap), std::move(stream));
    Background().SetRotatedBitmapImage(std::move(rotatedBitmap));
}

} // namespace Rad::Iviru::XCanvas
