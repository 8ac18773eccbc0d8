/*
 * Builds test pictures and image bytes in memory, without stored sample files. The picture makers
 * fill ARGB32 images pixel by pixel from the coordinates, and encode turns such an image into file
 * bytes. The PNG builder assembles its chunks by hand, while the EXIF helper splices a tag into
 * finished JPEG bytes.
 */
#include "PictureFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace PictureFixtures {

QImage coordinatePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    // Red and green take the low bytes of x and y, blue packs the bits above them, x in its high
    // nibble. (700, 300) gives red 188, green 44, blue 0x21. Unique up to 4095 per axis.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
    return picture;
}

QPoint coordinatesOf(QRgb pixel)
{
    return {qRed(pixel) | ((qBlue(pixel) >> 4) << 8), qGreen(pixel) | ((qBlue(pixel) & 0xF) << 8)};
}

QImage quadrantPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With an odd size the right and bottom parts get the extra pixel: width 5 splits into
            // 2 and 3.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            picture.setPixel(x, y,
                             bottom ? (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255))
                                    : (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0)));
        }
    return picture;
}

QImage gradientPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x / 4, y / 3, 128));
    return picture;
}

QByteArray encode(const QImage& picture, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, quality);
    return bytes;
}

namespace {

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // The subtraction gives all ones when the low bit is set, else zero, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    // The length counts the data alone, but the checksum also covers the type.
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

} // namespace

QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // The explicit 5 keeps the trailing zero bytes, which would otherwise end the string.
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // A short but well-formed zlib stream (qCompress puts a length before it).
    const QByteArray data = qCompress(QByteArray(16, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", {});
}

QByteArray withExifRotation(const QByteArray& jpeg)
{
    // APP1: "Exif", a little-endian TIFF header and one IFD entry, Orientation (0x0112) = 6.
    const QByteArray app1("\xFF\xE1\x00\x22"
                          "Exif\x00\x00"
                          "II\x2A\x00\x08\x00\x00\x00"
                          "\x01\x00"
                          "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
                          "\x00\x00\x00\x00",
                          36);
    // The segment must follow the two-byte start marker. Its length field, 0x22 = 34, counts
    // itself but not the FF E1 marker, hence 36 bytes in all.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write also counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

} // namespace PictureFixtures
