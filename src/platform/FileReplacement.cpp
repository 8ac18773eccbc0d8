/*
 * Writes new content into a save file through a buffering device and lets that file replace the
 * old one only at the end. Open makes a Writer, pieces go through Device into its buffer and from
 * there to the disk, and Commit or Cancel ends and destroys it. The first failed write sets a flag
 * that blocks later writes and turns the commit into a discard. Write and CopyFrom run this
 * sequence for a whole content.
 */
#include "platform/FileReplacement.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

namespace platform {

namespace {

// Large enough that a document's many small pieces reach the disk in few system calls.
constexpr qsizetype ChunkBytes = 64 * 1024;

const QString IncompleteWrite = QStringLiteral("The file could not be written completely");

} // namespace

// Collects the pieces and hands them to an unbuffered save file, so that a short write is retried at once and
// the call that fails sets the system's error text, which a buffer flushed at commit would lose.
class FileReplacement::Writer : public QIODevice {
public:
    explicit Writer(const QString& path) : m_file(path) {}

    bool Start()
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            m_reason = m_file.errorString();
            return false;
        }
        // The base device must be opened as well, since QIODevice::write refuses a closed device
        // before it ever gets to writeData.
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Pushes out what is still buffered, then either discards or commits. After an earlier failure
    // the buffer is not written again, so the reason of the first failure stays.
    bool Finish()
    {
        if (!m_failed && !writeOut(m_buffer.constData(), m_buffer.size()))
            m_failed = true;
        m_buffer.clear();
        QIODevice::close();
        if (m_failed) {
            m_file.cancelWriting();
            return false;
        }
        if (!m_file.commit()) {
            m_reason = m_file.errorString();
            return false;
        }
        return true;
    }

    void Drop()
    {
        m_buffer.clear();
        QIODevice::close();
        if (m_file.isOpen())
            m_file.cancelWriting();
    }

    QString Reason() const { return m_reason; }

    // Written front to back only: a writer that would seek back finds out instead of writing a wrong file.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_failed)
            return -1;
        // The buffer goes out first so that the bytes keep their order: with 60,000 buffered and
        // 10,000 arriving, the sum passes 65,536, the 60,000 go to disk and the 10,000 start a new
        // buffer. A piece of 65,536 or more finds the buffer empty below and is written directly.
        if (m_buffer.size() + length > ChunkBytes) {
            if (!writeOut(m_buffer.constData(), m_buffer.size())) {
                m_failed = true;
                return -1;
            }
            m_buffer.clear();
        }
        if (length >= ChunkBytes) {
            if (!writeOut(data, length)) {
                m_failed = true;
                return -1;
            }
        } else {
            m_buffer.append(data, length);
        }
        return length;
    }

private:
    bool writeOut(const char* data, qint64 length)
    {
        while (length > 0) {
            const qint64 written = m_file.write(data, length);
            // A write may take only part of the bytes, and the loop goes on with the rest; zero
            // counts as a failure, or the loop might never end.
            if (written <= 0) {
                m_reason = m_file.error() != QFileDevice::NoError ? m_file.errorString() : IncompleteWrite;
                return false;
            }
            data += written;
            length -= written;
        }
        return true;
    }

    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
    QString m_reason;
};

FileReplacement::FileReplacement(const QString& path) : m_path(path)
{
}

FileReplacement::~FileReplacement()
{
    Cancel();
}

bool FileReplacement::Open()
{
    Cancel();
    m_reason.clear();
    m_writer = std::make_unique<Writer>(m_path);
    if (m_writer->Start())
        return true;
    m_reason = m_writer->Reason();
    m_writer.reset();
    return false;
}

QIODevice& FileReplacement::Device()
{
    Q_ASSERT(m_writer);
    return *m_writer;
}

bool FileReplacement::Commit()
{
    if (!m_writer) {
        if (m_reason.isEmpty())
            m_reason = IncompleteWrite;
        return false;
    }
    const bool done = m_writer->Finish();
    if (!done)
        m_reason = m_writer->Reason();
    m_writer.reset();
    return done;
}

void FileReplacement::Cancel()
{
    if (m_writer)
        m_writer->Drop();
    m_writer.reset();
}

QString FileReplacement::Reason() const
{
    // A live writer's reason comes first, because it is copied to the member only when Open or
    // Commit ends the writer.
    if (m_writer && !m_writer->Reason().isEmpty())
        return m_writer->Reason();
    return m_reason;
}

std::optional<QString> FileReplacement::Write(const QString& path, const QByteArray& bytes)
{
    FileReplacement file(path);
    if (!file.Open())
        return file.Reason();
    if (file.Device().write(bytes) != bytes.size()) {
        file.Commit(); // gathers the reason; the old file stays
        return file.Reason();
    }
    if (!file.Commit())
        return file.Reason();
    return std::nullopt;
}

std::optional<QString> FileReplacement::CopyFrom(const QString& source, const QString& path)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    FileReplacement file(path);
    if (!file.Open())
        return file.Reason();
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (file.Device().write(chunk) != chunk.size())
            return file.Reason();
    }
    // An empty read means either the end of the source or a read error; this check keeps a partly
    // read source from replacing the file.
    if (in.error() != QFileDevice::NoError)
        return in.errorString();
    if (!file.Commit())
        return file.Reason();
    return std::nullopt;
}

} // namespace platform
