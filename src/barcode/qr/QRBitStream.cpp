// Segmentation of the text and the data bit stream.

#include "barcode/qr/QR.h"

#include "barcode/qr/QRBitBuffer.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace Net::Pellomar::BarcodeFonts2D {

namespace {

// Value 0 to 44 of each alphanumeric character, -1 for the other ASCII characters.
constexpr std::array<qint8, 128> kAlphanumericValues = [] {
    std::array<qint8, 128> values{};
    values.fill(-1);
    const char set[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    for (int i = 0; i < 45; ++i)
        values[size_t(set[i])] = qint8(i);
    return values;
}();

int alphanumericValue(QChar c)
{
    return c.unicode() < 128 ? kAlphanumericValues[c.unicode()] : -1;
}

// Shift-JIS codes that the Microsoft and the JIS mappings read as different characters; a reader could give
// back either, so such characters travel as UTF-8.
constexpr quint16 kAmbiguousCodes[] = {0x815F, 0x8160, 0x8161, 0x817C, 0x8191, 0x8192, 0x81CA};

// True for a double-byte code of Japanese script that every reader maps to the same character: the rows of
// JIS X 0208 with punctuation and symbols, full-width letters, hiragana and katakana (rows 1 to 5) and the
// kanji (rows 16 to 84), without vendor extensions. Greek, Cyrillic and box drawing travel as UTF-8.
bool isPortableKanjiCode(quint16 code)
{
    const int trail = code & 0xFF;
    if (trail < 0x40 || trail > 0xFC || trail == 0x7F)
        return false;
    const bool japanese =
        (code >= 0x8140 && code <= 0x8396) || (code >= 0x889F && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEAA4);
    return japanese
           && std::find(std::begin(kAmbiguousCodes), std::end(kAmbiguousCodes), code) == std::end(kAmbiguousCodes);
}

// The Shift-JIS code of every character of text, when each non-ASCII character is a portable kanji code and
// the rest is ASCII; empty otherwise.
std::vector<quint16> shiftJisKanjiCodes(const QString& text)
{
    QStringEncoder encoder("Shift_JIS");
    QStringDecoder decoder("Shift_JIS");
    if (!encoder.isValid() || !decoder.isValid())
        return {};
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return {};
    const QString back = decoder.decode(bytes);
    if (decoder.hasError() || back != text)
        return {};

    std::vector<quint16> codes(size_t(text.size()), 0);
    qsizetype pos = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x80) {
            if (pos >= bytes.size() || quint8(bytes[pos]) != text[i].unicode())
                return {};
            ++pos;
            continue;
        }
        if (pos + 1 >= bytes.size())
            return {};
        const quint16 code = quint16(quint8(bytes[pos]) << 8 | quint8(bytes[pos + 1]));
        if (!isPortableKanjiCode(code))
            return {};
        codes[size_t(i)] = code;
        pos += 2;
    }
    return pos == bytes.size() ? codes : std::vector<quint16>{};
}

} // namespace

void QR::ClassifyText()
{
    const qsizetype n = m_text.size();
    m_classes.assign(size_t(n), CharClass::Byte);
    m_kanjiCodes.assign(size_t(n), 0);
    bool ascii = true;
    bool yenOrOverline = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = m_text[i];
        if (c >= u'0' && c <= u'9')
            m_classes[size_t(i)] = CharClass::Digit;
        else if (alphanumericValue(c) >= 0)
            m_classes[size_t(i)] = CharClass::Alpha;
        ascii = ascii && c.unicode() < 0x80;
        yenOrOverline = yenOrOverline || c == u'\\' || c == u'~';
    }
    // A reader that meets kanji takes the byte segments for Shift-JIS too, whose single bytes are ASCII except
    // a yen sign for the backslash and an overline for the tilde.
    if (ascii || yenOrOverline)
        return;

    // Kanji mode only for a text that is otherwise ASCII, so that byte segments hold nothing a reader could
    // take for Shift-JIS; any other non-ASCII text goes into byte mode entirely as UTF-8.
    std::vector<quint16> codes = shiftJisKanjiCodes(m_text);
    if (codes.empty())
        return;
    for (qsizetype i = 0; i < n; ++i)
        if (codes[size_t(i)] != 0)
            m_classes[size_t(i)] = CharClass::Kanji;
    m_kanjiCodes = std::move(codes);
}

qsizetype QR::RunLength(qsizetype from, CharClass cls) const
{
    qsizetype end = from;
    while (end < m_text.size() && m_classes[size_t(end)] == cls)
        ++end;
    return end - from;
}

int QR::InitialMode(qsizetype from) const
{
    const qsizetype n = m_text.size();
    const CharClass first = m_classes[size_t(from)];
    if (first == CharClass::Byte || first == CharClass::Kanji)
        return first == CharClass::Byte ? m_BYTE : m_KANJI;
    // k: the length of the digit run, or of the alphanumeric-only run (digits end it).
    const qsizetype k = RunLength(from, first);
    const CharClass next = from + k < n ? m_classes[size_t(from + k)] : first;
    if (first == CharClass::Digit) {
        if (k <= 3 && next == CharClass::Byte)
            return m_BYTE;
        if (k <= 5 && next == CharClass::Alpha)
            return m_ALPHA;
        return m_NUMERIC;
    }
    return (k <= 5 && next == CharClass::Byte) ? m_BYTE : m_ALPHA;
}

QByteArray QR::OptimiseString()
{
    QRBitBuffer bits;
    const qsizetype n = m_text.size();
    if (n > 0) {
        int mode = InitialMode(0);
        qsizetype start = 0;
        qsizetype i = 0;
        // Ends the open segment before position i and continues at i in the new mode.
        const auto switchTo = [&](int newMode) {
            if (i > start)
                EncodeSegment(mode, start, i, bits);
            start = i;
            mode = newMode;
        };
        const auto modeFor = [](CharClass cls) {
            switch (cls) {
            case CharClass::Digit: return m_NUMERIC;
            case CharClass::Alpha: return m_ALPHA;
            case CharClass::Kanji: return m_KANJI;
            case CharClass::Byte: break;
            }
            return m_BYTE;
        };

        while (i < n) {
            const CharClass cls = m_classes[size_t(i)];
            switch (mode) {
            case m_NUMERIC:
                if (cls == CharClass::Digit)
                    ++i;
                else
                    switchTo(modeFor(cls));
                break;
            case m_KANJI:
                // What follows kanji is judged as the start of a text would be.
                if (cls == CharClass::Kanji)
                    ++i;
                else
                    switchTo(InitialMode(i));
                break;
            case m_BYTE:
                if (cls == CharClass::Byte) {
                    ++i;
                } else if (cls == CharClass::Kanji) {
                    switchTo(m_KANJI);
                } else {
                    // Short digit or alphanumeric runs cost less inside the byte segment than a segment header.
                    const qsizetype run = RunLength(i, cls);
                    if (run >= (cls == CharClass::Digit ? 6 : 11))
                        switchTo(modeFor(cls));
                    else
                        i += run;
                }
                break;
            case m_ALPHA:
                if (cls == CharClass::Alpha)
                    ++i;
                else if (cls != CharClass::Digit)
                    switchTo(modeFor(cls));
                else if (RunLength(i, CharClass::Digit) >= 13)
                    switchTo(m_NUMERIC);
                else
                    ++i;
                break;
            }
        }
        switchTo(mode);
    }

    // Terminator: up to four zero bits, as far as the smallest version that holds the stream has room.
    const int version = SmallestVersionIndex(bits.size());
    if (version >= 0) {
        const qsizetype capacity = qsizetype(DataCapacity(version)) * 8;
        bits.appendZeros(std::min<qsizetype>(4, capacity - bits.size()));
    }
    return bits.toBytes();
}

void QR::EncodeSegment(int mode, qsizetype begin, qsizetype end, QRBitBuffer& bits) const
{
    const QStringView segment = QStringView(m_text).sliced(begin, end - begin);
    switch (mode) {
    case m_NUMERIC: EncodeNumeric(segment, bits); break;
    case m_ALPHA: EncodeAlphanumeric(segment, bits); break;
    case m_BYTE: Encode8BitByte(segment, bits); break;
    case m_KANJI: EncodeKanji(begin, end, bits); break;
    }
}

void QR::CharCount(int mode, qsizetype count, QRBitBuffer& bits) const
{
    static constexpr int widths[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
    const int range = m_index < 9 ? 0 : (m_index < 26 ? 1 : 2);
    // A count too large for the width can only occur in a pass that the version choice repeats with wider
    // indicators, so its low bits are enough.
    bits.append(quint32(count), widths[mode][range]);
}

void QR::EncodeNumeric(QStringView segment, QRBitBuffer& bits) const
{
    bits.append(0b0001, 4);
    CharCount(m_NUMERIC, segment.size(), bits);
    for (qsizetype i = 0; i < segment.size(); i += 3) {
        const qsizetype len = std::min<qsizetype>(3, segment.size() - i);
        quint32 value = 0;
        for (qsizetype k = 0; k < len; ++k)
            value = value * 10 + quint32(segment[i + k].unicode() - u'0');
        bits.append(value, len == 3 ? 10 : (len == 2 ? 7 : 4));
    }
}

void QR::EncodeAlphanumeric(QStringView segment, QRBitBuffer& bits) const
{
    bits.append(0b0010, 4);
    CharCount(m_ALPHA, segment.size(), bits);
    qsizetype i = 0;
    for (; i + 1 < segment.size(); i += 2)
        bits.append(quint32(45 * alphanumericValue(segment[i]) + alphanumericValue(segment[i + 1])), 11);
    if (i < segment.size())
        bits.append(quint32(alphanumericValue(segment[i])), 6);
}

void QR::Encode8BitByte(QStringView segment, QRBitBuffer& bits) const
{
    const QByteArray utf8 = segment.toUtf8();
    bits.append(0b0100, 4);
    CharCount(m_BYTE, utf8.size(), bits);
    bits.appendBytes(utf8);
}

void QR::EncodeKanji(qsizetype begin, qsizetype end, QRBitBuffer& bits) const
{
    bits.append(0b1000, 4);
    CharCount(m_KANJI, end - begin, bits);
    for (qsizetype i = begin; i < end; ++i) {
        const quint16 code = m_kanjiCodes[size_t(i)];
        const int reduced = code - (code <= 0x9FFC ? 0x8140 : 0xC140);
        bits.append(quint32((reduced >> 8) * 0xC0 + (reduced & 0xFF)), 13);
    }
}

int QR::DataCapacity(int versionIndex) const
{
    const QRSymbolAttributes& a = m_SymbolAttributesArray[size_t(versionIndex)][size_t(m_eclIndex)];
    return a.TotalCodewords - a.RSCodewords;
}

int QR::SmallestVersionIndex(qsizetype bits) const
{
    for (int v = 0; v < 40; ++v)
        if (qsizetype(DataCapacity(v)) * 8 >= bits)
            return v;
    return -1;
}

} // namespace Net::Pellomar::BarcodeFonts2D
