/*
 * Presents a byte array of fixed capacity as a random-access device. The array's size is the
 * capacity, while m_length is the visible end, which can shrink and grow again within it. All
 * access shares the one QIODevice position, so a seek through any method moves the next read and
 * write alike. After Dispose the methods that call requireOpen throw.
 */
#include "canvas/RAStream.h"

#include <QBuffer>

#include <cstring>
#include <limits>

namespace Rad::Iviru::XCanvas {

namespace {

const char* const notExpandable = "The stream cannot grow beyond the bytes it was made over";

} // namespace

// A null pointer gives an empty stream with no room to write. The length is read from datastream,
// which therefore has to be initialised first.
RAStream::RAStream(std::shared_ptr<QByteArray> bytes)
    : datastream(bytes ? std::move(bytes) : std::make_shared<QByteArray>()), m_length(datastream->size())
{
    // Without a buffer QIODevice does not read ahead, so reads follow later changes to the array
    // and the length.
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

RAStream::RAStream(QByteArray bytes) : RAStream(std::make_shared<QByteArray>(std::move(bytes)))
{
}

RAStream::~RAStream() = default;

void RAStream::requireOpen() const
{
    if (m_disposed)
        throw StreamError("The stream has been disposed");
}

void RAStream::seekTo(quint64 position)
{
    requireOpen();
    // A larger value would turn negative in the cast. A position past the visible end is accepted:
    // reads there return nothing, and a write fills the gap.
    if (position > quint64(std::numeric_limits<qint64>::max()))
        throw StreamError("Stream position out of range");
    QIODevice::seek(qint64(position));
}

// Input and output are this same device, so asking for one also moves the other.
QIODevice& RAStream::GetInputStreamAt(quint64 position)
{
    seekTo(position);
    return *this;
}

QIODevice& RAStream::GetOutputStreamAt(quint64 position)
{
    seekTo(position);
    return *this;
}

quint64 RAStream::Size() const
{
    requireOpen();
    return quint64(m_length);
}

void RAStream::SetSize(quint64 value)
{
    requireOpen();
    if (value > quint64(std::numeric_limits<qint64>::max()))
        throw StreamError("Stream length out of range");
    const auto length = qint64(value);
    if (length > datastream->size())
        throw StreamError(notExpandable);
    // Bytes hidden by an earlier shortening must not reappear: with 10 bytes cut to 4 and
    // lengthened to 8, positions 4 to 7 read as zero.
    if (length > m_length)
        std::memset(datastream->data() + m_length, 0, size_t(length - m_length));
    m_length = length;
    if (pos() > m_length)
        QIODevice::seek(m_length);
}

std::shared_ptr<QIODevice> RAStream::CloneStream()
{
    requireOpen();
    QByteArray rest;
    if (pos() < m_length) {
        rest = datastream->sliced(pos(), m_length - pos());
        // Cloning uses up the rest of this stream. From position 4 of 10 the copy gets 6 bytes,
        // and both streams end up at their ends, so a reader of the copy has to seek back first.
        QIODevice::seek(m_length);
    }
    auto copy = std::make_shared<QBuffer>();
    copy->setData(rest);
    copy->open(QIODevice::ReadWrite);
    copy->seek(copy->size());
    return copy;
}

quint64 RAStream::Position() const
{
    requireOpen();
    return quint64(pos());
}

void RAStream::Seek(quint64 position)
{
    seekTo(position);
}

void RAStream::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    close();
    // The caller's array stays, holding what was written into it.
    datastream = std::make_shared<QByteArray>();
    m_length = 0;
}

// Each call starts at the beginning, so repeated calls return the same bytes rather than the next
// ones.
QByteArray RAStream::ReadAsync(quint32 count)
{
    seekTo(0);
    return read(qint64(count));
}

bool RAStream::FlushAsync()
{
    // Flushing also rewinds the shared position.
    seekTo(0);
    return true; // the bytes are already where they belong
}

quint32 RAStream::WriteAsync(const QByteArray& buffer)
{
    seekTo(0);
    if (quint64(buffer.size()) > std::numeric_limits<quint32>::max())
        throw StreamError("A write of more than 4 GiB");
    const qint64 written = write(buffer);
    if (written < 0)
        throw StreamError(errorString().toStdString());
    return quint32(written);
}

qint64 RAStream::readData(char* data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, m_length - pos());
    if (count <= 0)
        return 0;
    std::memcpy(data, datastream->constData() + pos(), size_t(count));
    return count;
}

qint64 RAStream::writeData(const char* data, qint64 maxSize)
{
    const qint64 at = pos();
    // Comparing by subtraction avoids overflow in at + maxSize, and the first test keeps the
    // difference from going negative. With 10 bytes, writing 3 at position 8 fails as a whole,
    // since 8 > 7; nothing is written in part.
    if (maxSize > datastream->size() || at > datastream->size() - maxSize) {
        setErrorString(QString::fromLatin1(notExpandable));
        return -1;
    }
    // Writing past the visible end shows the gap as zero bytes, as lengthening with SetSize does.
    if (at > m_length)
        std::memset(datastream->data() + m_length, 0, size_t(at - m_length));
    if (maxSize > 0)
        std::memcpy(datastream->data() + at, data, size_t(maxSize));
    // Overwriting bytes in the middle leaves the visible end where it was.
    m_length = qMax(m_length, at + maxSize);
    return maxSize;
}

} // namespace Rad::Iviru::XCanvas
