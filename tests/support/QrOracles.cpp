/*
 * Builds reference QR symbols with zint and libqrencode, reads symbols back through zbar, and
 * decodes raw QR data codewords by its own means. The matrix functions give rows of '0' and '1'
 * text, the same shape that qrRows makes from module text, so symbols from different sources can
 * be compared directly. Failure is reported by an empty vector or nullopt and not by an assertion,
 * so a test has to check for it. readQrSegments uses neither library: it walks the bit stream with
 * BitReader and checks the terminator and padding as strictly as the data.
 */
#include "QrOracles.h"

#include "BarcodeOracles.h"

#include <qrencode.h>
#include <zint.h>

#include <memory>

// libqrencode exports these helpers without declaring them in its public header.
extern "C" {
// C linkage carries no parameter types, so a signature here that differed from the library's would
// still link and then go wrong at run time.
void QRspec_getEccSpec(int version, QRecLevel level, int blocks[5]);
int QRspec_getDataLength(int version, QRecLevel level);
int QRspec_getECCLength(int version, QRecLevel level);
unsigned int QRspec_getFormatInfo(int mask, QRecLevel level);
unsigned int QRspec_getVersionPattern(int version);
void RSECC_encode(size_t data_length, size_t ecc_length, const unsigned char* data, unsigned char* ecc);
QRcode* QRcode_encodeMask(QRinput* input, int mask);
}

namespace testsupport {

std::vector<QString> qrRows(const QString& moduleText)
{
    // The final newline is required and then chopped, because splitting with it in place would add
    // an empty last row and spoil the square check.
    if (!moduleText.endsWith(QLatin1Char('\n')))
        return {};
    std::vector<QString> rows;
    for (const QString& row : moduleText.chopped(1).split(QLatin1Char('\n')))
        rows.push_back(row);
    for (const QString& row : rows) {
        // Each row must be as long as there are rows; a lone newline gives one row of length 0 and
        // is refused here.
        if (row.size() != qsizetype(rows.size()))
            return {};
        for (const QChar c : row)
            if (c != QLatin1Char('0') && c != QLatin1Char('1'))
                return {};
    }
    return rows;
}

std::vector<QString> zintQr(const QByteArray& data, int version, int level, int mask, bool utf8)
{
    ZintOptions options;
    options.option1 = level + 1;
    options.option2 = version;
    // zint takes the mask plus one from bit 8 upwards, since zero there leaves the choice to zint:
    // mask 0 becomes 0x100 and mask 7 becomes 0x800.
    options.option3 = (mask + 1) << 8;
    options.inputMode = utf8 ? UNICODE_MODE : DATA_MODE;
    return zintModules(BARCODE_QRCODE, data, options);
}

std::vector<QString> libqrencodeQr(const QByteArray& data, int mode, int version, int level, int mask)
{
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(version, QRecLevel(level)), &QRinput_free);
    if (!input
        || QRinput_append(input.get(), QRencodeMode(mode), int(data.size()),
                          reinterpret_cast<const unsigned char*>(data.constData()))
               != 0)
        return {};
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeMask(input.get(), mask), &QRcode_free);
    if (!code)
        return {};
    std::vector<QString> rows;
    for (int r = 0; r < code->width; ++r) {
        QString row;
        // Only the lowest bit of a libqrencode cell is its colour; the higher bits tell what kind
        // of module it is and must be masked off.
        for (int c = 0; c < code->width; ++c)
            row.append((code->data[r * code->width + c] & 1) ? QLatin1Char('1') : QLatin1Char('0'));
        rows.push_back(row);
    }
    return rows;
}

QrBlockLayout libqrencodeBlockLayout(int version, int level)
{
    // The array holds blocks and data of the first group, error correction per block, then blocks
    // and data of the second. Version 5 at level Q gives 2, 15, 18, 2, 16, and the total is 62 +
    // 72 = 134.
    int blocks[5];
    QRspec_getEccSpec(version, QRecLevel(level), blocks);
    const int total = QRspec_getDataLength(version, QRecLevel(level)) + QRspec_getECCLength(version, QRecLevel(level));
    return {blocks[0], blocks[1], blocks[2], blocks[3], blocks[4], total};
}

QByteArray libqrencodeRs(const QByteArray& data, int ecCodewords)
{
    QByteArray ecc(ecCodewords, '\0');
    RSECC_encode(size_t(data.size()), size_t(ecCodewords), reinterpret_cast<const unsigned char*>(data.constData()),
                 reinterpret_cast<unsigned char*>(ecc.data()));
    return ecc;
}

unsigned libqrencodeFormatInfo(int mask, int level)
{
    return QRspec_getFormatInfo(mask, QRecLevel(level));
}

unsigned libqrencodeVersionPattern(int version)
{
    return QRspec_getVersionPattern(version);
}

std::optional<QByteArray> zbarReadQr(const QImage& image, bool binary)
{
    const auto found = zbarDecode(image, ZbarOptions{true, binary});
    // Several symbols count as a failure too, so a stray second reading cannot pass unnoticed.
    if (found.size() != 1)
        return std::nullopt;
    return found.front().data;
}

namespace {

// Reads big-endian bit fields: from the byte 0x41, read(4) gives 4 and then 1. read does no bounds
// check, so callers compare remaining() with the width first.
class BitReader {
public:
    explicit BitReader(const QByteArray& bytes) : m_bytes(bytes) {}
    qsizetype remaining() const { return m_bytes.size() * 8 - m_pos; }
    int read(int width)
    {
        int value = 0;
        for (int i = 0; i < width; ++i, ++m_pos)
            value = (value << 1) | ((quint8(m_bytes[m_pos / 8]) >> (7 - m_pos % 8)) & 1);
        return value;
    }
    qsizetype position() const { return m_pos; }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

void PrintTo(const QrSegment& segment, std::ostream* os)
{
    // The mask keeps the index within the four names whatever the mode holds; the bytes go out as
    // hex because they need not be printable.
    static const char* const names[] = {"numeric", "alphanumeric", "byte", "kanji"};
    *os << names[segment.mode & 3] << ' ' << segment.count << " [" << segment.bytes.toHex(' ').toStdString() << ']';
}

std::optional<std::vector<QrSegment>> readQrSegments(const QByteArray& dataCodewords, int version)
{
    static const char alnum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    // The width of the count field grows with the version: a byte segment has an 8-bit count at
    // version 9 and a 16-bit one at version 10.
    const int range = version <= 9 ? 0 : (version <= 26 ? 1 : 2);
    static const int widths[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};

    BitReader in(dataCodewords);
    std::vector<QrSegment> segments;
    // Version 1 codewords 40 14 10 EC 11 read as indicator 4, count 1, 'A', the terminator and two
    // pad codewords. Fewer than four bits left also end the loop, since a full symbol may cut the
    // terminator short; those bits must then be zero below.
    while (in.remaining() >= 4) {
        const int indicator = in.read(4);
        if (indicator == 0)
            break;
        const int mode = indicator == 1 ? 0 : indicator == 2 ? 1 : indicator == 4 ? 2 : indicator == 8 ? 3 : -1;
        if (mode < 0 || in.remaining() < widths[mode][range])
            return std::nullopt;
        QrSegment s{mode, in.read(widths[mode][range]), {}};
        const auto need = [&](qsizetype bits) { return in.remaining() >= bits; };
        if (mode == 0) {
            for (int left = s.count; left > 0; left -= 3) {
                const int digits = std::min(3, left);
                const int width = digits == 3 ? 10 : digits == 2 ? 7 : 4;
                if (!need(width))
                    return std::nullopt;
                // The number loses its leading zeros, so 7 read for a group of three is padded
                // back to 007.
                s.bytes += QByteArray::number(in.read(width)).rightJustified(digits, '0');
            }
        } else if (mode == 1) {
            for (int left = s.count; left > 0; left -= 2) {
                if (!need(left >= 2 ? 11 : 6))
                    return std::nullopt;
                if (left >= 2) {
                    const int v = in.read(11);
                    s.bytes += alnum[v / 45];
                    s.bytes += alnum[v % 45];
                } else {
                    s.bytes += alnum[in.read(6)];
                }
            }
        } else if (mode == 2) {
            // The whole length is checked once, ahead of the loop, so the reads inside need no
            // check of their own.
            if (!need(qsizetype(s.count) * 8))
                return std::nullopt;
            for (int i = 0; i < s.count; ++i)
                s.bytes += char(in.read(8));
        } else {
            if (!need(qsizetype(s.count) * 13))
                return std::nullopt;
            for (int i = 0; i < s.count; ++i) {
                const int v = in.read(13);
                // Undoes the 13-bit kanji packing, high byte times 0xC0 plus low byte. Value 0
                // becomes 0x8140; 5952 is 31 * 192, so it becomes 0x1F00 and takes the second
                // offset, giving 0xE040.
                int code = (v / 0xC0) << 8 | (v % 0xC0);
                code += code < 0x1F00 ? 0x8140 : 0xC140;
                s.bytes += char(code >> 8);
                s.bytes += char(code & 0xFF);
            }
        }
        segments.push_back(s);
    }
    // After the terminator: zero bits to the byte boundary, then 236, 17, 236, ...
    while (in.position() % 8 != 0)
        if (in.read(1) != 0)
            return std::nullopt;
    for (int i = 0; in.remaining() >= 8; ++i)
        if (in.read(8) != (i % 2 == 0 ? 236 : 17))
            return std::nullopt;
    return segments;
}

} // namespace testsupport
