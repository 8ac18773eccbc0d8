/*
 * Walks a JPEG's marker segments up to the start of the scan and reads or rewrites the orientation
 * tag in its first EXIF segment. WithExifOrientation loads that block, or an empty one, into
 * libexif, sets the tag, serialises the block and splices it into a copy of the bytes. A broken
 * header or a libexif failure gives none, and the caller's array is never changed.
 */
#include "platform/camera/PhotoOrientation.h"

#include <QList>

#include <libexif/exif-data.h>

#include <cstdlib>
#include <memory>

namespace platform::camera {

namespace {

constexpr unsigned char Marker = 0xFF;
constexpr unsigned char StartOfImage = 0xD8;
constexpr unsigned char StartOfScan = 0xDA;
constexpr unsigned char App0 = 0xE0;
constexpr unsigned char App1 = 0xE1;
// The explicit length keeps the two zero bytes, at which a plain C string would end.
const QByteArray ExifHeader("Exif\0\0", 6);

struct ExifDataDeleter {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataDeleter>;

// A marker segment of the header part of a JPEG: where it starts, its marker and its payload.
struct Segment {
    qsizetype Start = 0;
    unsigned char Type = 0;
    qsizetype PayloadStart = 0;
    qsizetype PayloadLength = 0;
    // One past the segment's last byte, which is where the next segment starts.
    qsizetype End() const { return PayloadStart + PayloadLength; }
};

// The segments before the picture data, or none when the header is broken.
std::optional<QList<Segment>> headerSegments(const QByteArray& jpeg)
{
    const auto byte = [&jpeg](qsizetype i) { return static_cast<unsigned char>(jpeg[i]); };
    if (jpeg.size() < 4 || byte(0) != Marker || byte(1) != StartOfImage)
        return std::nullopt;
    QList<Segment> segments;
    qsizetype at = 2;
    // Four bytes are needed to read a marker and its length.
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != Marker)
            return std::nullopt;
        const unsigned char type = byte(at + 1);
        if (type == StartOfScan)
            return segments;
        // The length is big-endian and counts its own two bytes but not the marker. Bytes 01 02 at
        // offset 2 give 258: the payload starts at 6, is 256 long, and the next segment begins at
        // 262.
        const qsizetype length = (qsizetype(byte(at + 2)) << 8) | byte(at + 3);
        if (length < 2 || at + 2 + length > jpeg.size())
            return std::nullopt;
        segments.append(Segment{at, type, at + 4, length - 2});
        at += 2 + length;
    }
    // The data ended before a start of scan, so the header is incomplete.
    return std::nullopt;
}

bool isExif(const QByteArray& jpeg, const Segment& segment)
{
    // Other kinds of data also use APP1, so the marker alone does not prove EXIF.
    return segment.Type == App1 && segment.PayloadLength >= ExifHeader.size()
           && jpeg.mid(segment.PayloadStart, ExifHeader.size()) == ExifHeader;
}

ExifDataPtr load(const QByteArray& payload)
{
    ExifDataPtr data(exif_data_new());
    if (!data)
        return nullptr;
    // Keep the block as small as what it held: no tags added to meet the standard's list.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // Without a payload the block stays empty, and the caller adds the tag itself.
    if (!payload.isEmpty())
        exif_data_load_data(data.get(), reinterpret_cast<const unsigned char*>(payload.constData()),
                            static_cast<unsigned int>(payload.size()));
    return data;
}

} // namespace

std::optional<QByteArray> WithExifOrientation(const QByteArray& jpeg, quint16 orientation)
{
    const std::optional<QList<Segment>> segments = headerSegments(jpeg);
    if (!segments)
        return std::nullopt;
    std::optional<Segment> exif;
    // Directly behind the two-byte start-of-image marker.
    qsizetype insertAt = 2;
    for (const Segment& segment : *segments) {
        if (isExif(jpeg, segment)) {
            exif = segment;
            break;
        }
    }
    if (!exif && !segments->isEmpty() && segments->first().Type == App0)
        insertAt = segments->first().End(); // a JFIF header stays first

    ExifDataPtr data = load(exif ? jpeg.mid(exif->PayloadStart, exif->PayloadLength) : QByteArray());
    if (!data)
        return std::nullopt;
    exif_data_set_byte_order(data.get(), exif_data_get_byte_order(data.get()));
    ExifContent* ifd0 = data->ifd[EXIF_IFD_0];
    ExifEntry* entry = exif_content_get_entry(ifd0, EXIF_TAG_ORIENTATION);
    if (!entry) {
        entry = exif_entry_new();
        if (!entry)
            return std::nullopt;
        // The entry must belong to the content before it is initialised, because libexif finds the
        // byte order through the parent.
        exif_content_add_entry(ifd0, entry);
        exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
        exif_entry_unref(entry); // the content holds it now
    }
    // An existing tag of another type or count is refused, since the two-byte write below relies
    // on one SHORT.
    if (entry->format != EXIF_FORMAT_SHORT || entry->components != 1 || !entry->data)
        return std::nullopt;
    exif_set_short(entry->data, exif_data_get_byte_order(data.get()), orientation);

    unsigned char* saved = nullptr;
    unsigned int savedLength = 0;
    exif_data_save_data(data.get(), &saved, &savedLength);
    // libexif allocates the buffer with malloc, so it is released with free, on the early return
    // too.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owner(saved, &std::free);
    // The length field has 16 bits and includes itself, so the block may have at most 65533 bytes.
    if (!saved || savedLength == 0 || savedLength + 2 > 0xFFFF)
        return std::nullopt;

    QByteArray segment;
    segment.reserve(int(savedLength) + 4);
    segment.append(char(Marker)).append(char(App1));
    // High byte first: a block of 300 bytes stores 302, as 01 2E.
    segment.append(char((savedLength + 2) >> 8)).append(char((savedLength + 2) & 0xFF));
    // The saved block already begins with the EXIF header, so only marker and length are put
    // before it.
    segment.append(reinterpret_cast<const char*>(saved), qsizetype(savedLength));

    QByteArray result = jpeg;
    // The old segment goes as a whole, marker and length included, so the new one may differ in
    // size.
    if (exif)
        result.replace(exif->Start, exif->End() - exif->Start, segment);
    else
        result.insert(insertAt, segment);
    return result;
}

std::optional<quint16> ExifOrientation(const QByteArray& jpeg)
{
    const std::optional<QList<Segment>> segments = headerSegments(jpeg);
    if (!segments)
        return std::nullopt;
    for (const Segment& segment : *segments) {
        if (!isExif(jpeg, segment))
            continue;
        ExifDataPtr data = load(jpeg.mid(segment.PayloadStart, segment.PayloadLength));
        ExifEntry* entry = data ? exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
        if (!entry || entry->format != EXIF_FORMAT_SHORT || !entry->data)
            return std::nullopt;
        return exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    }
    return std::nullopt;
}

} // namespace platform::camera
