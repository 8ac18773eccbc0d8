#pragma once
// A picture kept as its encoded bytes and decoded upright when it is drawn: for the screen at about the size it is
// shown (kept, and decoded again only once it is shown larger), in full for print, shared by whatever holds
// the full picture at the time and let go with the last of them. A picture that exists only decoded (one
// made in memory, with no bytes to read again) is kept whole.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

class QIODevice;

namespace platform::ui {

class Picture {
public:
    // The largest picture decoded, in megabytes of pixel memory.
    static constexpr int AllocationLimitMB = 256;

    // The picture of the bytes; null when they do not hold one whose size the reader can tell.
    static std::shared_ptr<Picture> FromBytes(QByteArray bytes);
    // The picture in memory, kept whole; null for none.
    static std::shared_ptr<Picture> FromImage(std::shared_ptr<const QImage> image);
    // The picture of a stream's bytes when they are that image's (its size), else the image itself; the
    // stream's position is kept. Null for no image.
    static std::shared_ptr<Picture> Of(std::shared_ptr<const QImage> image, QIODevice* stream);

    // The full size, whatever is decoded now.
    QSize size() const { return m_size; }
    bool isNull() const { return m_size.isEmpty(); }
    // Pixel memory this picture holds now (what the screen copy, or the kept whole picture, takes).
    qint64 sizeInBytes() const;
    // Whether the picture is read again from its bytes when wanted.
    bool Scaled() const { return !m_bytes.isEmpty(); }

    // The whole picture: the one already held by someone when there is one, else decoded now. Null when the
    // bytes no longer decode.
    std::shared_ptr<const QImage> Full() const;
    // A copy at least `pixels` large in each direction (or whole, when the picture is smaller): the screen
    // copy when it is large enough, else decoded anew with some room to grow, and kept.
    std::shared_ptr<const QImage> ForPixels(QSize pixels) const;

private:
    Picture() = default;
    std::shared_ptr<const QImage> Decode(QSize scaledTo) const;

    QByteArray m_bytes;
    QSize m_size;
    std::shared_ptr<const QImage> m_whole; // kept only when there are no bytes
    mutable std::weak_ptr<const QImage> m_full;
    mutable std::shared_ptr<const QImage> m_screen;
};

} // namespace platform::ui
