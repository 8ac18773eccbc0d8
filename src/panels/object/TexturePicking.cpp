/*
 * Lets the user choose one picture file, checks it in stages and passes the result to a callback.
 * Each stage that fails returns an empty optional before the callback runs, so the callback gets
 * only a picture that has decoded. A flag on the canvas singleton stays set from before the dialog
 * opens until the callback has returned.
 */
#include "panels/object/TexturePicking.h"

#include "app/document/DocumentPictures.h"
#include "app/state/XCanvasSingleton.h"
#include "canvas/RAStream.h"
#include "platform/Pickers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ApplicationSettings::TexturePicking {

namespace {

// Sets the flag for its lifetime, so an error or an early return cannot leave it set.
class PickingFlag {
public:
    PickingFlag() { Rad::Iviru::XCanvas::XCanvasSingleton::Instance().FromSelectImageNoCleanUp = true; }
    // Writes false rather than the earlier value, so a nested instance would clear the flag for
    // the outer one.
    ~PickingFlag() { Rad::Iviru::XCanvas::XCanvasSingleton::Instance().FromSelectImageNoCleanUp = false; }
    PickingFlag(const PickingFlag&) = delete;
    PickingFlag& operator=(const PickingFlag&) = delete;
};

} // namespace

QString PicturesFolder()
{
    // The dialog takes a start it cannot open as a file name: only a folder that exists is handed over.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

std::optional<QString> PickTexture(bool acceptChanges, bool hasDesignerPage, const TextureSink& sink)
{
    if (!acceptChanges || !hasDesignerPage || !sink)
        return std::nullopt;
    const PickingFlag flag;

    platform::FileOpenPicker picker;
    picker.SuggestedStartLocation = PicturesFolder();
    picker.FileTypeFilter = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                             QStringLiteral(".tif")};
    const platform::StorageFile file = picker.PickSingleFileAsync();
    if (file.isNull())
        return std::nullopt;

    QFile input(file.Path());
    if (!input.open(QIODevice::ReadOnly) || input.size() > TextureFileLimit)
        return std::nullopt;
    // The extra byte exposes a file that grew after the size check or reported too small a size:
    // 67108864 bytes pass, 67108865 are refused.
    const QByteArray bytes = input.read(TextureFileLimit + 1);
    if (bytes.size() > TextureFileLimit)
        return std::nullopt;
    std::shared_ptr<QImage> bitmap = Rad::Iviru::XCanvas::DocumentPictures::DecodePicture(bytes);
    if (!bitmap || bitmap->isNull())
        return std::nullopt;
    // Built from the same bytes that were decoded, so picture and stream match even if the file
    // changes on disk meanwhile.
    auto stream = std::make_shared<Rad::Iviru::XCanvas::RAStream>(bytes);
    stream->open(QIODevice::ReadOnly);
    sink(file.Name(), std::move(bitmap), std::move(stream));
    return file.Name();
}

} // namespace ApplicationSettings::TexturePicking
