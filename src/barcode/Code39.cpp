/*
 * Turns text into Code 39 glyph strings and supplies the bar pattern of each glyph. CODE39MAP ties
 * the two together: a character's index there is its check value and also selects its pattern. The
 * native encoder keeps the characters found in that string, while the full-ASCII one first
 * replaces each 7-bit character with one or two native ones and then uses the same values. Both
 * frame the data with asterisks, and a check argument of 1 puts a modulo-43 character before the
 * closing one.
 */
#include "Code39.h"

#include "barcode/GlyphPatterns.h"
#include "barcode/GlyphTables.h"
#include "barcode/GlyphText.h"
#include "barcode/InputFilters.h"
#include "barcode/Substitute.h"

#include <algorithm>
#include <array>

namespace Net::Pellomar::Barcode {

namespace {

// The native characters; the index of each is its value.
constexpr QStringView CODE39MAP = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Built on the first call and shared afterwards. The shift characters $ % / + become pairs
// themselves when they occur as data ("+" turns into "/K"), so a lone one does not appear in the
// output and a pair cannot be confused with plain text.
const std::array<QString, 128>& code39AsciiMap()
{
    static const std::array<QString, 128> map = [] {
        std::array<QString, 128> m;
        const auto pair = [](char prefix, int letterOffset) {
            return QString(QLatin1Char(prefix)) + QChar(static_cast<char16_t>(u'A' + letterOffset));
        };
        m[0] = QStringLiteral("%U");
        for (int c = 1; c <= 26; ++c)
            m[c] = pair('$', c - 1);
        for (int c = 27; c <= 31; ++c)
            m[c] = pair('%', c - 27);
        m[32] = QStringLiteral(" ");
        for (int c = 33; c <= 44; ++c)
            m[c] = pair('/', c - 33);
        m[45] = QStringLiteral("-");
        m[46] = QStringLiteral(".");
        m[47] = QStringLiteral("/O");
        for (int c = 48; c <= 57; ++c)
            m[c] = QString(QChar(static_cast<char16_t>(c)));
        m[58] = QStringLiteral("/Z");
        // The "%" pairs carry on through the alphabet from range to range: codes 27 to 31 took A
        // to E, so 59 starts at F, 91 at K and 123 at P.
        for (int c = 59; c <= 63; ++c)
            m[c] = pair('%', c - 59 + 5);
        m[64] = QStringLiteral("%V");
        for (int c = 65; c <= 90; ++c)
            m[c] = QString(QChar(static_cast<char16_t>(c)));
        for (int c = 91; c <= 95; ++c)
            m[c] = pair('%', c - 91 + 10);
        m[96] = QStringLiteral("%W");
        for (int c = 97; c <= 122; ++c)
            m[c] = pair('+', c - 97);
        for (int c = 123; c <= 127; ++c)
            m[c] = pair('%', c - 123 + 15);
        return m;
    }();
    return map;
}

// The number of data characters allowed between the asterisks; a check character takes one of the
// 255 places.
qsizetype limitFor(qint32 check)
{
    return check == 1 ? 254 : 255;
}

} // namespace

// Native

int Code39::getCode39Value(QChar c)
{
    // The value of each code below 128, -1 where it is not native.
    static const std::array<qint8, 128> values = [] {
        std::array<qint8, 128> v;
        v.fill(-1);
        for (qsizetype i = 0; i < CODE39MAP.size(); ++i)
            v[CODE39MAP[i].unicode()] = qint8(i);
        return v;
    }();
    return c.unicode() < 128 ? values[c.unicode()] : -1;
}

QChar Code39::getCode39Character(int value)
{
    return value >= 0 && value < CODE39MAP.size() ? CODE39MAP[value] : QChar();
}

QString Code39::filterInput(const QString& text)
{
    return InputFilters::keepListed(text, CODE39MAP);
}

QString Code39::generateCheckDigit(const QString& text)
{
    // Characters outside the set count as 0. For "CODE" the sum is 12 + 24 + 13 + 14 = 63, and 63
    // % 43 = 20 gives "K".
    int sum = 0;
    for (const QChar c : text)
        sum += std::max(getCode39Value(c), 0);
    return QString(getCode39Character(sum % 43));
}

QString Code39::mcode(const QString& data, qint32 check)
{
    GlyphText glyphs;
    glyphs += u'*';
    const qsizetype limit = limitFor(check);
    int sum = 0;
    for (const QChar c : data) {
        // The size includes the opening asterisk, so exceeding the limit means that exactly that
        // many data characters are in. Skipped characters use up no room.
        if (glyphs.size() > limit)
            break;
        const int value = getCode39Value(c);
        // An asterisk has no value either, so one in the data is dropped and cannot be taken for
        // the stop character.
        if (value >= 0) {
            glyphs += c;
            sum += value;
        }
    }
    if (check == 1)
        glyphs += getCode39Character(sum % 43);
    glyphs += u'*';
    humanText = glyphs.toString();
    return humanText;
}

// Full ASCII

QString Code39ASCII::filterInput(const QString& text)
{
    return InputFilters::keepAscii(text);
}

QString Code39ASCII::getCode39MappedString(const QString& text)
{
    QString mapped;
    mapped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            mapped += code39AsciiMap()[c.unicode()];
    }
    return mapped;
}

// Expects the result of getCode39MappedString: "a" becomes "+A", 41 + 10 = 51, and 51 % 43 = 8
// gives "8". Unmapped, the lower-case letter would count as 0.
QString Code39ASCII::generateCheckDigit(const QString& mapped)
{
    return Code39::generateCheckDigit(mapped);
}

// Builds two strings side by side: text holds the characters as given, glyphs their native
// replacements. The limit applies to text, so glyphs can grow to about twice that length.
QString Code39ASCII::mcode(const QString& data, qint32 check)
{
    GlyphText text;
    text += u'*';
    GlyphText glyphs;
    glyphs += u'*';
    const qsizetype limit = limitFor(check);
    int sum = 0;
    for (const QChar c : data) {
        if (text.size() > limit)
            break;
        if (c.unicode() >= 128)
            continue;
        text += c;
        for (const QChar g : code39AsciiMap()[c.unicode()]) {
            glyphs += g;
            sum += std::max(getCode39Value(g), 0);
        }
    }
    if (check == 1) {
        const QChar checkCharacter = getCode39Character(sum % 43);
        text += checkCharacter;
        glyphs += checkCharacter;
    }
    text += u'*';
    glyphs += u'*';
    GlyphText human;
    Substitute::appendSubstituted(human, text.view());
    return finish(glyphs.view(), human.view());
}

GlyphModel::Table code39Glyphs()
{
    // Five bars and four spaces, narrow or wide, of each native character and of the start/stop "*".
    static constexpr std::array<const char16_t*, 44> kElements = {
        u"nnnwwnwnn", u"wnnwnnnnw", u"nnwwnnnnw", u"wnwwnnnnn", u"nnnwwnnnw", u"wnnwwnnnn", u"nnwwwnnnn", u"nnnwnnwnw",
        u"wnnwnnwnn", u"nnwwnnwnn", u"wnnnnwnnw", u"nnwnnwnnw", u"wnwnnwnnn", u"nnnnwwnnw", u"wnnnwwnnn", u"nnwnwwnnn",
        u"nnnnnwwnw", u"wnnnnwwnn", u"nnwnnwwnn", u"nnnnwwwnn", u"wnnnnnnww", u"nnwnnnnww", u"wnwnnnnwn", u"nnnnwnnww",
        u"wnnnwnnwn", u"nnwnwnnwn", u"nnnnnnwww", u"wnnnnnwwn", u"nnwnnnwwn", u"nnnnwnwwn", u"wwnnnnnnw", u"nwwnnnnnw",
        u"wwwnnnnnn", u"nwnnwnnnw", u"wwnnwnnnn", u"nwwnwnnnn", u"nwnnnnwnw", u"wwnnnnwnn", u"nwwnnnwnn", u"nwnwnwnnn",
        u"nwnwnnnwn", u"nwnnnwnwn", u"nnnwnwnwn", u"nwnnwnwnn"};
    // Wide elements three modules; each glyph ends with the one-module gap between characters.
    constexpr int kWide = 3;
    GlyphModel::Table table;
    // Entry 43 is the asterisk, which has no value. The 43 patterns before it must stay in the
    // order of CODE39MAP, or characters would be drawn with the bars of others.
    for (int v = 0; v < 44; ++v) {
        const char16_t glyph = v < 43 ? CODE39MAP[v].unicode() : u'*';
        table.insert(glyph, GlyphDrawing{GlyphPatterns::fromNarrowWide(kElements[static_cast<size_t>(v)], kWide)
                                             + QLatin1Char('0'),
                                         QString(QChar(glyph))});
    }
    return table;
}

} // namespace Net::Pellomar::Barcode
