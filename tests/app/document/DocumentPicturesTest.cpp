// Picture streams to Base64 and back, plain package names, and releasing the objects' picture streams.
#include "DocumentTesting.h"

#include "app/document/DocumentPictures.h"
#include "canvas/RAStream.h"
#include "canvas/XImage.h"
#include "canvas/XText.h"

#include <gtest/gtest.h>

namespace {

using namespace Rad::Iviru::XCanvas;
using namespace documenttest;

TEST(DocumentPictures, EncodingTakesTheWholeStreamWhereverItsPosition)
{
    const QByteArray bytes = PngBytes(3, 3, Qt::magenta);
    const auto stream = StreamOver(bytes);
    // At the end of the stream, a plain read from the current position would return nothing.
    stream->seek(stream->size());
    EXPECT_EQ(DocumentPictures::PrepareImage64Stream(stream), QString::fromLatin1(bytes.toBase64()));
    // The caller finds the position where it was, here still at the end.
    EXPECT_EQ(stream->pos(), stream->size());
    stream->close();
    // A closed or null stream gives no value, which differs from an empty text.
    EXPECT_EQ(DocumentPictures::PrepareImage64Stream(stream), std::nullopt);
    EXPECT_EQ(DocumentPictures::PrepareImage64Stream(nullptr), std::nullopt);
}

TEST(DocumentPictures, DecodingKeepsThePictureInMemory)
{
    const QByteArray bytes = PngBytes(4, 2, Qt::blue);
    const auto first = DocumentPictures::LoadImage(QString::fromLatin1(bytes.toBase64()));
    // Guards the dereference below; a failed decoding leaves this pointer null.
    ASSERT_TRUE(first.bitmapImage);
    EXPECT_EQ(first.bitmapImage->size(), QSize(4, 2));
    EXPECT_EQ(ReadWhole(first.irstream), bytes);
    ASSERT_TRUE(first.randomstream);
    // The size counts the encoded bytes, not the pixels of the decoded image.
    EXPECT_EQ(first.randomstream->Size(), quint64(bytes.size()));
    // Two decodings of one text are independent streams.
    const auto second = DocumentPictures::LoadImage(QString::fromLatin1(bytes.toBase64()));
    EXPECT_NE(first.irstream, second.irstream);
    for (const char* bad : {"", "!!!!", "bm90IGEgcGljdHVyZQ=="})
        EXPECT_FALSE(DocumentPictures::LoadImage(QString::fromLatin1(bad)).bitmapImage) << bad;
}

TEST(DocumentPictures, OnlyPlainNamesArePackagedPictures)
{
    // "..x.png" passes because only the exact names "." and ".." are refused, not leading dots.
    for (const char* name : {"a.png", "IMG_0834.JPG", "with space.jpg", "..x.png"})
        EXPECT_TRUE(DocumentPictures::IsPlainFileName(QString::fromLatin1(name))) << name;
    // Both kinds of slash are refused on every platform, as are a drive colon and an embedded
    // null. The last name is put together from parts, because a plain C string would end at the
    // null.
    for (const QString& name :
         {QStringLiteral(""), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../a.png"),
          QStringLiteral("a/b.png"), QStringLiteral("a\\b.png"), QStringLiteral("/etc/passwd"),
          QStringLiteral("C:a.png"), QStringLiteral("a") + QChar(0) + QStringLiteral(".png")})
        EXPECT_FALSE(DocumentPictures::IsPlainFileName(name)) << name.toStdString();
}

TEST(DocumentPictures, ReleasingStreamsSparesMarkedObjectsWhileTheClipboardHoldsAny)
{
    // Each picture owns two streams, its own and that of its texture, so a clean-up that forgets
    // one of them is noticed.
    const auto pictureWithTexture = [] {
        auto picture = std::make_shared<XImage>();
        picture->SetImage(std::make_shared<QImage>(1, 1, QImage::Format_ARGB32), StreamOver("a"));
        picture->fontTexturePaint = std::make_shared<XBackground>();
        picture->fontTexturePaint->SetFileStream(StreamOver("b"));
        return picture;
    };
    // A marked object keeps its streams only when the clipboard holds something and the scrapbook
    // flag is off; the third case shows the flag overriding the clipboard.
    const struct {
        bool scrapbook;
        bool clipboardHoldsOne;
        bool markedKeepsItsStreams;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        auto marked = pictureWithTexture();
        marked->DoNotCleanUp = true;
        auto plain = pictureWithTexture();
        // These extra references keep the streams alive after the objects let go of them, so that
        // isOpen() can still be asked.
        const auto markedStream = marked->fileStream;
        const auto plainStream = plain->fileStream;
        XShapeCollection shapes{marked, plain};
        XShapeCollection clipboard;
        // An unrelated text object is enough: what counts is that the clipboard isn't empty, not
        // that it holds the marked picture.
        if (c.clipboardHoldsOne)
            clipboard.append(std::make_shared<XText>());
        DocumentPictures::CleanUpTextureAndImageStreams(shapes, clipboard, c.scrapbook);
        EXPECT_EQ(markedStream->isOpen(), c.markedKeepsItsStreams);
        EXPECT_EQ(bool(marked->fileStream), c.markedKeepsItsStreams);
        EXPECT_EQ(bool(marked->fontTexturePaint->fileStream), c.markedKeepsItsStreams);
        // The unmarked picture loses both streams in each case, whatever the clipboard holds.
        EXPECT_FALSE(plainStream->isOpen());
        EXPECT_FALSE(plain->fontTexturePaint->fileStream);
        // With the scrapbook flag the clipboard is emptied as well; without it, an object held
        // there stays.
        EXPECT_EQ(clipboard.isEmpty(), c.scrapbook || !c.clipboardHoldsOne);
    }
}

} // namespace
