#pragma once
// A zip archive held in memory and read through libzip. Everything it inflates is bounded, so a damaged or
// hostile archive (a zip bomb, a directory of a million entries, sizes that lie) fails cleanly instead of
// exhausting memory.

#include "spreadsheet/XmlPartReader.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct zip;
struct zip_file;

namespace ApplicationSettings {

struct ZipLimits {
    qint64 maxEntries = 10'000;
    // Inflated size of one entry. Parts are streamed, so this bounds time, not memory.
    qint64 maxEntryBytes = qint64(1) << 30;
    qint64 maxTotalBytes = qint64(4) << 30; // inflated size of all entries together, as the directory states it
};

class ZipArchive {
public:
    // None when the bytes are not a zip archive or the archive is beyond the limits.
    static std::shared_ptr<const ZipArchive> open(QByteArray bytes, ZipLimits limits = {});

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    qint64 entryCount() const;
    // The index of the entry with this name, compared without regard to case as package part names are,
    // or none.
    std::optional<quint64> locate(const QString& name) const;
    // A stream of the entry's inflated content; none when it cannot be opened (damaged, encrypted).
    std::unique_ptr<ByteSource> stream(quint64 index) const;
    // The inflated content of a small entry; none when it is damaged or larger than `limit`.
    std::optional<QByteArray> read(quint64 index, qint64 limit) const;
    // The bytes the archive was opened from.
    const QByteArray& bytes() const { return m_bytes; }

private:
    struct ZipCloser {
        void operator()(zip* archive) const;
    };

    ZipArchive(QByteArray bytes, ZipLimits limits);

    const QByteArray m_bytes; // libzip reads this buffer in place, so it never changes
    ZipLimits m_limits;
    std::unique_ptr<zip, ZipCloser> m_zip;
};

// One entry of an open archive; it keeps the archive alive.
struct ZipEntry {
    std::shared_ptr<const ZipArchive> archive;
    quint64 index = 0;
    QString name;

    std::unique_ptr<ByteSource> stream() const { return archive->stream(index); }
};

} // namespace ApplicationSettings
