/*
 * Opens a zip archive from bytes in memory and hands out its entries as inflating streams. Opening
 * first scans the raw bytes for claimed entry counts, then lets libzip parse the directory, then
 * adds up the stated sizes; failing any of these gives a null pointer. After that a name leads to
 * an index, and an index to a stream or, through that stream, to a whole byte array. Streams read
 * through the archive's libzip handle, so the archive must outlive them.
 */
#include "spreadsheet/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <array>

namespace ApplicationSettings {

namespace {

// Shifts bytes in from the last to the first, so 50 4B 05 06 gives 0x06054b50. The cast to quint8
// keeps bytes from 0x80 up from being sign-extended. Callers must have checked that `width` bytes
// exist at `at`.
quint64 littleEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint64 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

bool hasSignature(const QByteArray& bytes, qsizetype at, quint32 signature)
{
    return at >= 0 && at + 4 <= bytes.size() && littleEndian(bytes, at, 4) == signature;
}

// The entry counts that the end-of-directory records near the end of the bytes claim, the zip64 record
// included. libzip sizes its directory from these before it reads a single entry, so an absurd count is
// refused here, before libzip sees it.
bool claimsMoreEntriesThan(const QByteArray& bytes, qint64 limit)
{
    constexpr quint32 endOfDirectory = 0x06054b50;
    constexpr quint32 zip64Locator = 0x07064b50;
    constexpr quint32 zip64EndOfDirectory = 0x06064b50;
    constexpr qsizetype recordSize = 22;
    constexpr qsizetype longestComment = 0xFFFF;

    const qsizetype last = bytes.size() - recordSize;
    const qsizetype first = std::max<qsizetype>(0, last - longestComment);
    // A comment of up to 65,535 bytes may follow the record, so each possible position is tried:
    // for 100,000 bytes, from 99,978 back to 34,443. A match does not end the search, as the
    // comment itself may contain the signature. Below 22 bytes the loop never runs.
    for (qsizetype at = last; at >= first; --at) {
        if (!hasSignature(bytes, at, endOfDirectory))
            continue;
        // Tests the count for this disk and the total. With a limit of 10,000, the 65,535 that
        // defers to the zip64 record is refused right here; the zip64 counts below matter when
        // these two pass.
        if (qint64(littleEndian(bytes, at + 10, 2)) > limit || qint64(littleEndian(bytes, at + 8, 2)) > limit)
            return true;
        const qsizetype locator = at - 20;
        if (!hasSignature(bytes, locator, zip64Locator))
            continue;
        constexpr qsizetype zip64RecordSize = 56;
        const quint64 record = littleEndian(bytes, locator + 8, 8);
        // Subtracting from the size avoids adding 56 to a huge offset, which could wrap. For 1,000
        // bytes the last offset accepted is 944.
        if (bytes.size() < zip64RecordSize || record > quint64(bytes.size() - zip64RecordSize))
            continue;
        const auto recordAt = qsizetype(record);
        if (hasSignature(bytes, recordAt, zip64EndOfDirectory)
            && (littleEndian(bytes, recordAt + 32, 8) > quint64(limit)
                || littleEndian(bytes, recordAt + 24, 8) > quint64(limit)))
            return true;
    }
    return false;
}

} // namespace

void ZipArchive::ZipCloser::operator()(zip* archive) const
{
    zip_discard(archive);
}

ZipArchive::ZipArchive(QByteArray bytes, ZipLimits limits) : m_bytes(std::move(bytes)), m_limits(limits)
{
}

ZipArchive::~ZipArchive() = default;

std::shared_ptr<const ZipArchive> ZipArchive::open(QByteArray bytes, ZipLimits limits)
{
    if (bytes.isEmpty() || claimsMoreEntriesThan(bytes, limits.maxEntries))
        return nullptr;

    std::shared_ptr<ZipArchive> archive(new ZipArchive(std::move(bytes), limits));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which m_bytes owns. The pointer is taken only
    // after the bytes have moved into the archive.
    zip_source_t* source =
        zip_source_buffer_create(archive->m_bytes.constData(), zip_uint64_t(archive->m_bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    // On success the handle takes over the source; on failure the caller still owns it and must
    // free it.
    zip* opened = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!opened) {
        zip_source_free(source);
        return nullptr;
    }
    archive->m_zip.reset(opened);

    const zip_int64_t count = zip_get_num_entries(opened, 0);
    if (count < 0 || count > limits.maxEntries)
        return nullptr;
    quint64 total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(opened, zip_uint64_t(index), 0, &stat) != 0)
            return nullptr;
        if (stat.valid & ZIP_STAT_SIZE) {
            // Capping each size at one above the limit keeps a claim near 2^64 from wrapping the
            // sum to a small number, yet still pushes the total over the limit.
            total += std::min<quint64>(stat.size, quint64(limits.maxTotalBytes) + 1);
            if (total > quint64(limits.maxTotalBytes))
                return nullptr;
        }
    }
    return archive;
}

qint64 ZipArchive::entryCount() const
{
    return zip_get_num_entries(m_zip.get(), 0);
}

std::optional<quint64> ZipArchive::locate(const QString& name) const
{
    const zip_int64_t index = zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    return quint64(index);
}

namespace {

// Inflates one entry as it is read. A directory entry that understates the size is caught while
// inflating; one that overstates it is refused before anything is inflated; the checksum is checked
// at the end.
class ZipEntryStream : public ByteSource {
public:
    ZipEntryStream(zip_file_t* file, qint64 allowed) : m_file(file), m_allowed(allowed) {}
    ~ZipEntryStream() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    ZipEntryStream(const ZipEntryStream&) = delete;
    ZipEntryStream& operator=(const ZipEntryStream&) = delete;

    qint64 read(char* data, qint64 size) override
    {
        if (!m_error.isEmpty())
            return -1;
        if (!m_file)
            return 0;
        const zip_int64_t got = zip_fread(m_file, data, zip_uint64_t(size));
        if (got < 0)
            return failed(QStringLiteral("The part is damaged and cannot be inflated"));
        m_read += got;
        // With 100 bytes allowed, two reads of 64 fail on the second, at 128. The error is kept,
        // so later reads fail as well.
        if (m_read > m_allowed)
            return failed(QStringLiteral("The part inflates to more than its stated size or the limit"));
        if (got == 0) {
            // A count of 0 is taken as the end, but reported as such only if closing returns no
            // error. Clearing m_file first keeps the destructor from closing it again.
            const int closed = zip_fclose(m_file);
            m_file = nullptr;
            if (closed != 0)
                return failed(QStringLiteral("The part's checksum does not match its content"));
        }
        return got;
    }
    QString errorString() const override { return m_error; }

private:
    qint64 failed(const QString& message)
    {
        m_error = message;
        return -1;
    }

    zip_file_t* m_file;
    qint64 m_allowed;
    qint64 m_read = 0;
    QString m_error;
};

} // namespace

std::unique_ptr<ByteSource> ZipArchive::stream(quint64 index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip.get(), index, 0, &stat) != 0)
        return nullptr;
    // A stated size tightens the entry limit: an entry stated as 500 bytes fails once it yields
    // more than 500, even under a limit of 1 GiB.
    qint64 allowed = m_limits.maxEntryBytes;
    if (stat.valid & ZIP_STAT_SIZE) {
        if (stat.size > quint64(allowed))
            return nullptr;
        allowed = qint64(stat.size);
    }
    zip_file_t* file = zip_fopen_index(m_zip.get(), index, 0);
    if (!file)
        return nullptr;
    return std::make_unique<ZipEntryStream>(file, allowed);
}

std::optional<QByteArray> ZipArchive::read(quint64 index, qint64 limit) const
{
    const std::unique_ptr<ByteSource> source = stream(index);
    if (!source)
        return std::nullopt;
    QByteArray content;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const qint64 got = source->read(chunk.data(), qint64(chunk.size()));
        // Tested before appending, so `content` never grows past `limit`: at 100,000, chunks of
        // 65,536 and 40,000 bytes give none. Content is returned only once the stream has reported
        // its end.
        if (got < 0 || content.size() + got > limit)
            return std::nullopt;
        if (got == 0)
            return content;
        content.append(chunk.data(), qsizetype(got));
    }
}

} // namespace ApplicationSettings
