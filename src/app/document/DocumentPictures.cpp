/*
 * Moves pictures between a document's Base64 text, streams over their bytes and decoded images.
 * The loaders decode through DecodePicture, which charges a picture's pixel memory to the read's
 * shared DecodeBudget before decoding it. DecodePicture returns null for a refused picture and for
 * a broken one alike, so callers compare the budget's `refused` count before and after a load to
 * tell which it was. The overloads taking PictureOptions use this to put the picture's name in the
 * list that fits. For saving, PrepareImage64Stream turns a stream back into text, including
 * streams whose picture was never decoded.
 */
#include "app/document/DocumentPictures.h"

#include "app/document/KeptPictureText.h"
#include "app/document/RegularFile.h"
#include "canvas/RAStream.h"
#include "canvas/XImage.h"
#include "canvas/XShape.h"
#include "platform/ApplicationData.h"
#include "platform/ui/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace Rad::Iviru::XCanvas::DocumentPictures {

namespace {

// A read-only stream over the bytes, sharing them.
std::shared_ptr<QIODevice> readStream(const QByteArray& bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    // The data must be set before the buffer is opened, since QBuffer ignores setData while open.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

} // namespace

std::optional<QString> PrepareImage64Stream(const std::shared_ptr<QIODevice>& stream)
{
    if (!stream || !stream->isOpen() || !stream->isReadable() || stream->isSequential())
        return std::nullopt;
    // This text failed to decode as Base64 when it was loaded, so encoding it now would change it;
    // it goes back as it came.
    if (const auto* kept = dynamic_cast<const KeptPictureText*>(stream.get()))
        return kept->Text();
    const qint64 size = stream->size();
    if (size < 0 || size > MaxPictureBytes)
        return std::nullopt;
    // The stream may have other users, so its position is put back before the result is checked,
    // on a short read too.
    const qint64 position = stream->pos();
    if (!stream->seek(0))
        return std::nullopt;
    const QByteArray bytes = stream->read(size);
    stream->seek(position);
    // A short read gives nothing rather than a picture cut off in the middle.
    if (bytes.size() != size)
        return std::nullopt;
    return QString::fromLatin1(bytes.toBase64());
}

bool DecodeBudget::Take(QSize size)
{
    // Widened to 64 bits before multiplying, as large sizes overflow an int. An invalid size of -1
    // by -1 counts as zero and takes nothing. A picture of 4000 by 3000 takes 48,000,000 bytes, so
    // 22 of them fit in the default budget. A refusal leaves bytesLeft alone, so a smaller picture
    // may still fit later.
    const qint64 need = qint64(std::max(size.width(), 0)) * std::max(size.height(), 0) * 4;
    if (need > bytesLeft) {
        ++refused;
        return false;
    }
    bytesLeft -= need;
    return true;
}

std::shared_ptr<QImage> DecodePicture(const QByteArray& bytes, DecodeBudget* budget)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    platform::ui::PictureDecoder::Prepare(reader, DecodeAllocationLimitMB);
    // The header's size decides before any pixel is decoded; a picture without one, or beyond the allocation
    // limit (which refuses it anyway), is bounded by that limit alone.
    const QSize size = platform::ui::PictureDecoder::UprightSize(reader);
    // The limit is 268,435,456 bytes, which 8192 by 8192 pixels reach exactly and still pass.
    // Larger pictures skip the budget, so they are not counted as refused.
    const bool withinLimit =
        qint64(std::max(size.width(), 0)) * std::max(size.height(), 0) * 4 <= qint64(DecodeAllocationLimitMB) << 20;
    if (budget && withinLimit && !budget->Take(size))
        return nullptr;
    QImage picture = platform::ui::PictureDecoder::Read(reader);
    if (picture.isNull())
        return nullptr;
    return std::make_shared<QImage>(std::move(picture));
}

Value::BitmapAndStreamVO LoadImage(QStringView base64, qint64 maxBytes, DecodeBudget* budget)
{
    Value::BitmapAndStreamVO result;
    // The text declares the size of its bytes: four letters for three bytes, line breaks apart. A picture
    // over the limit is refused on that, before anything is decoded or copied.
    const auto space = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    const qint64 letters = base64.size() - std::count_if(base64.begin(), base64.end(), space);
    // The slack of three covers padding, which makes the estimate up to two bytes too high. With a
    // limit of 5, eight letters (estimate 6) go on to the exact check after decoding, while twelve
    // (estimate 9) stop here.
    if (letters / 4 * 3 > maxBytes + 3)
        return result;
    QByteArray text = base64.toLatin1();
    // White space must go first, because the strict decoding below would abort on it.
    text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const QByteArray::FromBase64Result decodedText =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodedText || decodedText.decoded.isEmpty()) {
        // Blank text means no picture and gives an empty result; any other text is kept for
        // PrepareImage64Stream to return.
        if (!base64.trimmed().isEmpty())
            result.irstream = std::make_shared<KeptPictureText>(base64.toString());
        return result;
    }
    if (decodedText.decoded.size() > maxBytes)
        return result;
    const QByteArray& decoded = decodedText.decoded;
    // Both streams are set before decoding, so a picture that fails to decode still has its bytes
    // for a save.
    result.randomstream = std::make_shared<RAStream>(decoded);
    result.irstream = readStream(decoded);
    result.bitmapImage = DecodePicture(decoded, budget);
    return result;
}

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        return false;
    // Both separators are refused on every platform, so a name joined to a folder cannot lead into
    // another one.
    if (name.contains(u'/') || name.contains(u'\\'))
        return false;
    // "C:x" names a drive's folder on the system the document may come from.
    if (name.size() >= 2 && name[1] == u':')
        return false;
    return true;
}

QString PackagedPictureFolder(bool scrapbook)
{
    return platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/Assets/")
           + (scrapbook ? QStringLiteral("sbImages") : QStringLiteral("Images"));
}

std::optional<PackagedPicture> LoadPackagedPicture(const QString& folder, const QString& name, qint64 maxBytes,
                                                   DecodeBudget* budget)
{
    if (!IsPlainFileName(name))
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadRegularFile(folder + u'/' + name, maxBytes);
    if (!bytes)
        return std::nullopt;
    // The count runs on through the whole read, so only its rise during this call shows that this
    // picture was refused. Without that rise, a null picture means the file does not decode, and
    // the result is none.
    const int refused = budget ? budget->refused : 0;
    std::shared_ptr<QImage> picture = DecodePicture(*bytes, budget);
    if (!picture && !(budget && budget->refused > refused))
        return std::nullopt;
    return PackagedPicture{std::move(picture), readStream(*bytes)};
}

namespace {

QString nameOf(const QString& name)
{
    // The name comes from the document, so its length is limited before it goes into a list.
    return name.isEmpty() ? QStringLiteral("a picture without a name") : name.left(120);
}

// Runs a load and names the picture when the budget refused it.
template <typename Load> auto budgeted(const PictureOptions& options, const QString& name, Load load)
{
    // A null budget is allowed: the load then runs without one and nothing is named.
    const int before = options.budget ? options.budget->refused : 0;
    auto result = load(options.budget.get());
    if (options.budget && options.budget->refused > before && options.leftOut)
        options.leftOut->append(nameOf(name));
    return result;
}

} // namespace

Value::BitmapAndStreamVO LoadImage(QStringView base64, const PictureOptions& options, const QString& name)
{
    // Counted here as well, since budgeted does not pass on whether there was a refusal.
    const int before = options.budget ? options.budget->refused : 0;
    Value::BitmapAndStreamVO result =
        budgeted(options, name, [&](DecodeBudget* budget) { return LoadImage(base64, options.maxBytes, budget); });
    const bool refused = options.budget && options.budget->refused > before;
    if (!result.bitmapImage && !refused && !base64.trimmed().isEmpty()) {
        // The name lands in one list at most: a refused picture is already in leftOut. Otherwise a
        // stream without a bitmap means it did not decode, and no stream at all means it was over
        // maxBytes.
        const std::shared_ptr<QStringList>& list = result.irstream ? options.undecoded : options.tooLarge;
        if (list)
            list->append(nameOf(name));
    }
    return result;
}

std::optional<PackagedPicture> LoadPackagedPicture(const PictureOptions& options, const QString& name)
{
    // A refused picture is named in leftOut; a missing or undecodable file is not listed and shows
    // only as an empty result.
    return budgeted(options, name, [&](DecodeBudget* budget) {
        return LoadPackagedPicture(options.folder, name, options.maxBytes, budget);
    });
}

void CleanUpTextureAndImageStreams(XShapeCollection& shapes, XShapeCollection& clipboard, bool scrapbook)
{
    // For scrapbook pages this is false, so marked objects are cleaned up too before the clipboard
    // is emptied below.
    const bool keepMarked = !scrapbook && !clipboard.isEmpty();
    for (const std::shared_ptr<XShape>& shape : shapes) {
        if (!shape || (keepMarked && shape->DoNotCleanUp))
            continue;
        if (shape->fontTexturePaint)
            shape->fontTexturePaint->CleanUpResources();
        if (auto picture = std::dynamic_pointer_cast<XImage>(shape))
            picture->CleanUpResources();
    }
    if (scrapbook)
        clipboard.clear();
}

} // namespace Rad::Iviru::XCanvas::DocumentPictures
