#include "canvas/RAStream.h"

#include "support/QtPrinters.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using Rad::Iviru::XCanvas::RAStream;
using Rad::Iviru::XCanvas::StreamError;

namespace {

// Bytes 0, 1, ..., 9.
QByteArray tenBytes()
{
    QByteArray bytes;
    for (char i = 0; i < 10; ++i)
        bytes.append(i);
    return bytes;
}

QByteArray range(int from, int to)
{
    return tenBytes().mid(from, to - from);
}

} // namespace

TEST(RAStreamTest, NewStreamShowsItsBytes)
{
    RAStream stream(tenBytes());
    EXPECT_EQ(stream.Size(), 10u);
    EXPECT_EQ(stream.Position(), 0u);
    EXPECT_TRUE(stream.CanRead());
    EXPECT_TRUE(stream.CanWrite());
    EXPECT_FALSE(stream.isSequential());
    EXPECT_EQ(stream.size(), 10);
}

TEST(RAStreamTest, ViewsShareThePosition)
{
    RAStream stream(tenBytes());
    QIODevice& input = stream.GetInputStreamAt(4);
    EXPECT_EQ(input.read(6), range(4, 10));
    EXPECT_EQ(stream.Position(), 10u);
    EXPECT_EQ(input.read(1), QByteArray()); // at the end

    QIODevice& output = stream.GetOutputStreamAt(2);
    EXPECT_EQ(output.write("AB", 2), 2);
    EXPECT_EQ(stream.Position(), 4u);
    EXPECT_EQ(stream.GetInputStreamAt(0).readAll(), QByteArray("\x00\x01"
                                                               "AB",
                                                               4)
                                                        + range(4, 10));
}

TEST(RAStreamTest, ReadWriteAndFlushStartAtTheFirstByte)
{
    RAStream stream(tenBytes());
    stream.Seek(4);
    EXPECT_EQ(stream.ReadAsync(3), range(0, 3));
    EXPECT_EQ(stream.Position(), 3u);

    stream.Seek(5);
    EXPECT_EQ(stream.WriteAsync("xyz"), 3u);
    EXPECT_EQ(stream.Position(), 3u);
    EXPECT_EQ(stream.ReadAsync(10), QByteArray("xyz") + range(3, 10));

    stream.Seek(7);
    EXPECT_TRUE(stream.FlushAsync());
    EXPECT_EQ(stream.Position(), 0u);

    EXPECT_EQ(stream.ReadAsync(20), QByteArray("xyz") + range(3, 10)); // no more than there is
}

TEST(RAStreamTest, CloneHoldsTheRestAndIsPositionedAtItsEnd)
{
    RAStream stream(tenBytes());
    stream.Seek(4);
    const std::shared_ptr<QIODevice> clone = stream.CloneStream();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->size(), 6);
    EXPECT_EQ(clone->pos(), 6);
    EXPECT_EQ(stream.Position(), 10u);
    ASSERT_TRUE(clone->seek(0));
    EXPECT_EQ(clone->readAll(), range(4, 10));

    // The clone is a stream of its own that can grow.
    EXPECT_EQ(clone->write("more"), 4);
    EXPECT_EQ(clone->size(), 10);
    EXPECT_EQ(stream.ReadAsync(10), tenBytes());

    // Past the end there is nothing to copy, and the position stays.
    stream.Seek(12);
    EXPECT_EQ(stream.CloneStream()->size(), 0);
    EXPECT_EQ(stream.Position(), 12u);
}

TEST(RAStreamTest, SizeShrinksButNeverGrowsPastTheBytes)
{
    RAStream stream(tenBytes());
    EXPECT_THROW(stream.SetSize(20), StreamError);
    EXPECT_EQ(stream.Size(), 10u);

    stream.Seek(8);
    stream.SetSize(5);
    EXPECT_EQ(stream.Size(), 5u);
    EXPECT_EQ(stream.Position(), 5u); // not left past the end
    EXPECT_EQ(stream.ReadAsync(10), range(0, 5));

    // Growing back within the bytes shows zeros, not the hidden old content.
    stream.SetSize(8);
    EXPECT_EQ(stream.ReadAsync(10), range(0, 5) + QByteArray(3, '\0'));
}

TEST(RAStreamTest, WritesStayWithinTheBytes)
{
    RAStream stream(tenBytes());
    // A write that would end past the bytes fails whole and changes nothing.
    EXPECT_EQ(stream.GetOutputStreamAt(8).write("abc", 3), -1);
    EXPECT_FALSE(stream.errorString().isEmpty());
    EXPECT_THROW(stream.WriteAsync(QByteArray(11, 'w')), StreamError);
    EXPECT_EQ(stream.ReadAsync(10), tenBytes());

    // Up to the end is fine; so is writing into the room a shorter size left, which shows the gap as zeros.
    EXPECT_EQ(stream.GetOutputStreamAt(7).write("abc", 3), 3);
    stream.SetSize(4);
    EXPECT_EQ(stream.GetOutputStreamAt(6).write("Z", 1), 1);
    EXPECT_EQ(stream.Size(), 7u);
    EXPECT_EQ(stream.ReadAsync(10), range(0, 4) + QByteArray(2, '\0') + "Z");
}

TEST(RAStreamTest, WritesGoIntoTheCallersArray)
{
    const auto bytes = std::make_shared<QByteArray>(tenBytes());
    const QByteArray copy = *bytes; // an implicitly shared copy elsewhere keeps its bytes
    auto stream = std::make_unique<RAStream>(bytes);
    stream->WriteAsync("abc");
    stream->GetOutputStreamAt(8).write("Z", 1);
    const QByteArray written = QByteArray("abc") + range(3, 8) + "Z" + range(9, 10);
    EXPECT_EQ(*bytes, written);
    EXPECT_EQ(copy, tenBytes());

    // Shortening hides bytes without cutting the array; after Dispose, and after the stream is gone, the
    // array holds what was written.
    stream->SetSize(5);
    EXPECT_EQ(bytes->size(), 10);
    stream->Dispose();
    stream.reset();
    EXPECT_EQ(*bytes, written);

    // A stream over a copy of its own leaves the caller's bytes alone.
    const QByteArray own = tenBytes();
    RAStream ownStream(own);
    ownStream.WriteAsync("abc");
    EXPECT_EQ(own, tenBytes());
    EXPECT_EQ(ownStream.ReadAsync(3), QByteArray("abc"));
}

TEST(RAStreamTest, PositionsBeyondTheSignedRangeFail)
{
    RAStream stream(tenBytes());
    const quint64 huge = quint64(std::numeric_limits<qint64>::max()) + 1;
    EXPECT_THROW(stream.Seek(huge), StreamError);
    EXPECT_THROW(stream.GetInputStreamAt(huge), StreamError);
    EXPECT_THROW(stream.GetOutputStreamAt(std::numeric_limits<quint64>::max()), StreamError);
    EXPECT_THROW(stream.SetSize(huge), StreamError);
    EXPECT_EQ(stream.Position(), 0u);

    stream.Seek(1000); // far past the end, but in range: reads there give nothing
    EXPECT_EQ(stream.read(4), QByteArray());
}

TEST(RAStreamTest, EveryOperationFailsAfterDispose)
{
    RAStream stream(tenBytes());
    stream.Dispose();
    EXPECT_FALSE(stream.isOpen());
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"GetInputStreamAt", [&] { stream.GetInputStreamAt(0); }},
        {"GetOutputStreamAt", [&] { stream.GetOutputStreamAt(0); }},
        {"Size", [&] { (void)stream.Size(); }},
        {"SetSize", [&] { stream.SetSize(1); }},
        {"CloneStream", [&] { stream.CloneStream(); }},
        {"Position", [&] { (void)stream.Position(); }},
        {"Seek", [&] { stream.Seek(0); }},
        {"ReadAsync", [&] { stream.ReadAsync(1); }},
        {"FlushAsync", [&] { stream.FlushAsync(); }},
        {"WriteAsync", [&] { stream.WriteAsync("a"); }},
    };
    for (const auto& [name, operation] : operations)
        EXPECT_THROW(operation(), StreamError) << name;
    stream.Dispose(); // twice is harmless
}

TEST(RAStreamTest, PictureDecodesFromTheStream)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    picture.setPixel(2, 1, qRgba(200, 100, 50, 255));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }

    RAStream stream(png);
    // What the document's picture loader does: all bytes once from position 0.
    EXPECT_EQ(stream.GetInputStreamAt(0).read(qint64(stream.Size())), png);

    QImageReader reader(&stream.GetInputStreamAt(0));
    const QImage decoded = reader.read();
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), picture);
}
