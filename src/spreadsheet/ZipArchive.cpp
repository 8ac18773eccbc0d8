#include "spreadsheet/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <array>

namespace ApplicationSettings {

namespace {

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
    for (qsizetype at = last; at >= first; --at) {
        if (!hasSignature(bytes, at, endOfDirectory))
            continue;
        if (qint64(littleEndian(bytes, at + 10, 2)) > limit || qint64(littleEndian(bytes, at + 8, 2)) > limit)
            return true;
        const qsizetype locator = at - 20;
        if (!hasSignature(bytes, locator, zip64Locator))
            continue;
        constexpr qsizetype zip64RecordSize = 56;
        const quint64 record = littleEndian(bytes, locator + 8, 8);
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

void ZipArchive::ZipCloser::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive(QByteArray bytes, ZipLimits limits)
    : m_bytes(std::move(bytes))
    , m_limits(limits)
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
    zip_source_t* source = zip_source_buffer_create(archive->m_bytes.constData(), zip_uint64_t(archive->m_bytes.size()),
                                                    0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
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
            total += std::min<quint64>(stat.size, quint64(limits.maxTotalBytes) + 1);
            if (total > quint64(limits.maxTotalBytes))
                return nullptr;
        }
    }
    return archive;
}

qint64 ZipArchive::entryCount() const { return zip_get_num_entries(m_zip.get(), 0); }

std::optional<quint64> ZipArchive::locate(const QString& name) const
{
    const zip_int64_t index = zip_name_locate(m_zip.get(), name.toUtf8().constData(), 0);
    if (index < 0)
        return std::nullopt;
    return quint64(index);
}

std::optional<QByteArray> ZipArchive::read(quint64 index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip.get(), index, 0, &stat) != 0)
        return std::nullopt;
    // A directory entry that understates the size is caught while inflating; one that overstates it is
    // refused here without inflating anything.
    qint64 allowed = m_limits.maxEntryBytes;
    if (stat.valid & ZIP_STAT_SIZE) {
        if (stat.size > quint64(allowed))
            return std::nullopt;
        allowed = qint64(stat.size);
    }

    zip_file_t* file = zip_fopen_index(m_zip.get(), index, 0);
    if (!file)
        return std::nullopt;
    QByteArray content;
    content.reserve(qsizetype(allowed));
    std::array<char, 64 * 1024> chunk;
    bool failed = false;
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
        if (got < 0 || content.size() + got > allowed) {
            failed = true;
            break;
        }
        if (got == 0)
            break;
        content.append(chunk.data(), qsizetype(got));
    }
    // Closing reports a checksum that does not match.
    if (zip_fclose(file) != 0 || failed)
        return std::nullopt;
    return content;
}

} // namespace ApplicationSettings
