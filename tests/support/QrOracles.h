#pragma once
// Oracles for the QR encoder: libzint and libqrencode matrices at a chosen version, level and mask, the
// capacity facts of libqrencode, and an independent reader of QR data bit streams.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <ostream>
#include <vector>

namespace testsupport {

// The rows of a module text ("0101...\n" per row); empty when the text is not a well-formed square symbol.
std::vector<QString> qrRows(const QString& moduleText);

// zint's QR symbol of data (bytes, or UTF-8 when utf8 is set) at version 1..40, level 0..3 (L, M, Q, H) and
// mask 0..7. Empty when zint refuses.
std::vector<QString> zintQr(const QByteArray& data, int version, int level, int mask, bool utf8 = false);

// libqrencode's symbol of one segment of data in `mode` (0 numeric, 1 alphanumeric, 2 byte, 3 kanji with
// Shift-JIS bytes) at the version, level and mask. Empty when libqrencode refuses.
std::vector<QString> libqrencodeQr(const QByteArray& data, int mode, int version, int level, int mask);

// libqrencode's block structure of a version and level: blocks and data codewords of both groups and the
// error-correction codewords per block, and the total codewords.
struct QrBlockLayout {
    int blocks1, data1, ecPerBlock, blocks2, data2, total;
};
QrBlockLayout libqrencodeBlockLayout(int version, int level);

// libqrencode's Reed-Solomon codewords of one block.
QByteArray libqrencodeRs(const QByteArray& data, int ecCodewords);

// libqrencode's 15-bit format word and 18-bit version word.
unsigned libqrencodeFormatInfo(int mask, int level);
unsigned libqrencodeVersionPattern(int version);

// The data of the one QR symbol zbar finds in the image (other symbologies off); nullopt when it finds none or
// several. With `binary` zbar hands back the segment bytes as they are; without it zbar guesses a character set
// for byte segments (it takes short UTF-8 texts for Big5 or Shift-JIS) and converts kanji segments to UTF-8.
std::optional<QByteArray> zbarReadQr(const QImage& image, bool binary);

// One segment read back from data codewords.
struct QrSegment {
    int mode; // 0 numeric, 1 alphanumeric, 2 byte, 3 kanji
    int count; // the count indicator
    QByteArray bytes; // the decoded data: digits and characters as ASCII, bytes as they are, kanji as
                      // Shift-JIS byte pairs
    bool operator==(const QrSegment&) const = default;
};
void PrintTo(const QrSegment& segment, std::ostream* os);

// Reads the segments of a data bit stream for the given version. nullopt when the stream is malformed
// (unknown mode, data running past the end, padding that is not the standard pattern).
std::optional<std::vector<QrSegment>> readQrSegments(const QByteArray& dataCodewords, int version);

} // namespace testsupport
