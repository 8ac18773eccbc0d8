#pragma once
// A byte array in memory as a random-access stream, so that code reading streams can be fed from memory: the
// pictures that documents carry as Base64 text are read through one.

#include <QByteArray>
#include <QIODevice>

#include <memory>
#include <stdexcept>

namespace Rad::Iviru::XCanvas {

// A failed stream operation: the stream was disposed, a write or a size would go past its bytes, or a
// position is out of range.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream's capacity is the length of the array it was made over: it can be read, written in place,
// positioned and shortened, never grown. As a QIODevice it is open for reading and writing, unbuffered, from
// construction until Dispose; the QIODevice functions report failures by their return values and
// errorString(), the others throw StreamError.
//
// The stream works in the array it was made over: what is written through it is in the caller's array, which
// the stream shares so that it stays valid for as long as either needs it.
class RAStream : public QIODevice {
public:
    explicit RAStream(std::shared_ptr<QByteArray> bytes);
    // Over an array of its own, for callers that only read.
    explicit RAStream(QByteArray bytes);
    ~RAStream() override;

    // The stream itself, positioned at `position`: reads and writes through it share this stream's position.
    QIODevice& GetInputStreamAt(quint64 position);
    QIODevice& GetOutputStreamAt(quint64 position);

    quint64 Size() const;
    // Shortening hides the bytes past `value`; lengthening again, up to the capacity, shows zero bytes there.
    void SetSize(quint64 value);
    bool CanRead() const { return true; }
    bool CanWrite() const { return true; }

    // A new, growable stream holding the bytes from the current position to the end, positioned at its own
    // end; this stream's position moves to the end as well.
    std::shared_ptr<QIODevice> CloneStream();

    quint64 Position() const;
    // From the beginning; a position past the end is allowed, reads there give nothing.
    void Seek(quint64 position);

    // Closes the stream and frees its bytes; every later operation fails.
    void Dispose();

    // Read, write and flush always start at the first byte, whatever the position was.
    QByteArray ReadAsync(quint32 count);
    bool FlushAsync();
    quint32 WriteAsync(const QByteArray& buffer);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_length; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void requireOpen() const;
    void seekTo(quint64 position);

    std::shared_ptr<QByteArray> datastream; // the storage, shared with the caller; its length is the capacity
    qint64 m_length = 0; // the visible length, never above the capacity
    bool m_disposed = false;
};

} // namespace Rad::Iviru::XCanvas
