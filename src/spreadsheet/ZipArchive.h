#pragma once
// A zip archive held in memory and read through libzip. Everything it inflates is bounded, so a damaged or
// hostile archive (a zip bomb, a directory of a million entries, sizes that lie) fails cleanly instead of
// exhausting memory.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct zip;

namespace ApplicationSettings {

struct ZipLimits {
    qint64 maxEntries = 10'000;
    qint64 maxEntryBytes = qint64(128) << 20; // inflated size of one entry
    qint64 maxTotalBytes = qint64(1) << 30; // inflated size of all entries together, as the directory states it
};

class ZipArchive {
public:
    // None when the bytes are not a zip archive or the archive is beyond the limits.
    static std::shared_ptr<const ZipArchive> open(QByteArray bytes, ZipLimits limits = {});

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    qint64 entryCount() const;
    // The index of the entry with exactly this name (case matters), or none.
    std::optional<quint64> locate(const QString& name) const;
    // The inflated content of an entry; none when it is damaged, encrypted or larger than the limits allow.
    std::optional<QByteArray> read(quint64 index) const;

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

    std::optional<QByteArray> read() const { return archive->read(index); }
};

} // namespace ApplicationSettings
