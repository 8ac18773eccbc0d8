#include "TwoOfFive.h"

#include "barcode/GlyphText.h"

#include "barcode/BarcodeFontFamilies.h"
#include "barcode/CheckDigits.h"
#include "barcode/GlyphPatterns.h"
#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

#include <array>

namespace Net::Pellomar::Barcode {

namespace {

// The five elements of each digit, two of them wide.
constexpr std::array<const char*, 10> kDigitElements = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                        "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
constexpr int kWide = 3;
constexpr int kQuietZoneModules = 10;

} // namespace

// Interleaved

QString I2of5::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString I2of5::generateCheckDigit(const QString& digits)
{
    return CheckDigits::mod10Weighted31Text(digits);
}

QChar I2of5::getI2of5Character(int pair)
{
    return QChar(static_cast<char16_t>(pair <= 90 ? pair + 32 : pair + 100));
}

int I2of5::getI2of5Value(QChar glyph)
{
    const char16_t u = glyph.unicode();
    if (u >= 32 && u <= 122)
        return u - 32;
    if (u >= 191 && u <= 199)
        return u - 100;
    return -1;
}

QString I2of5::mcode(const QString& data, qint32 check, qint32 bearer)
{
    // The digits with room for a leading zero that makes their count even (with the check digit, if any).
    GlyphText digits;
    digits += u'0';
    appendDigits(digits, data, check == 1 ? 253 : 254);
    qsizetype count = digits.size() - 1;
    if (check == 1) {
        const bool padded = count % 2 == 0;
        const QStringView body = digits.view().mid(padded ? 0 : 1);
        digits += char16_t(u'0' + CheckDigits::mod10Weighted31(body));
        count += 1;
    }
    const QStringView even = digits.view().mid(count % 2 == 1 ? 0 : 1);
    GlyphText glyphs;
    glyphs += bearer == 1 ? u'|' : u'{';
    for (qsizetype i = 0; i + 1 < even.size(); i += 2)
        glyphs += getI2of5Character(digitOf(even[i]) * 10 + digitOf(even[i + 1]));
    glyphs += bearer == 1 ? u'~' : u'}';
    return finish(glyphs.view(), even);
}

// Industrial

QString Industrial2of5::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString Industrial2of5::generateCheckDigit(const QString& digits)
{
    return CheckDigits::mod10Weighted31Text(digits);
}

QString Industrial2of5::mcode(const QString& data, qint32 check)
{
    GlyphText glyphs;
    glyphs += u'{';
    appendDigits(glyphs, data, check == 1 ? 254 : 255);
    if (check == 1)
        glyphs += char16_t(u'0' + CheckDigits::mod10Weighted31(glyphs.view().mid(1)));
    glyphs += u'}';
    return finish(glyphs.view(), glyphs.view().mid(1, glyphs.size() - 2));
}

// Glyph tables

GlyphModel::Table interleaved2of5Glyphs()
{
    GlyphModel::Table table;
    for (int pair = 0; pair < 100; ++pair) {
        // The first digit's elements are the bars, the second's the spaces between them.
        QString elements;
        for (int e = 0; e < 5; ++e) {
            elements += QLatin1Char(kDigitElements[static_cast<size_t>(pair / 10)][e]);
            elements += QLatin1Char(kDigitElements[static_cast<size_t>(pair % 10)][e]);
        }
        table.insert(I2of5::getI2of5Character(pair).unicode(),
                     GlyphDrawing{GlyphPatterns::fromNarrowWide(elements, kWide),
                                  QStringLiteral("%1").arg(pair, 2, 10, QLatin1Char('0'))});
    }
    const QString start = GlyphPatterns::fromNarrowWide(u"nnnn", kWide);
    const QString stop = GlyphPatterns::fromNarrowWide(u"wnn", kWide);
    table.insert(u'{', GlyphDrawing{start, {}});
    table.insert(u'}', GlyphDrawing{stop, {}});
    // The rectangle-bearer frame: the vertical bearers close the frame outside the quiet zones; the ITF
    // families draw its top and bottom bars along every glyph.
    const QString bearer(kITFBearerModules, QLatin1Char('4'));
    const QString quietZone(kQuietZoneModules, QLatin1Char('0'));
    table.insert(u'|', GlyphDrawing{bearer + quietZone + start, {}});
    table.insert(u'~', GlyphDrawing{stop + quietZone + bearer, {}});
    return table;
}

GlyphModel::Table industrial2of5Glyphs()
{
    // Only the bars carry information; every bar is followed by a narrow space.
    const auto bars = [](QStringView elements) {
        QString modules;
        for (const QChar e : elements)
            modules += GlyphPatterns::fromNarrowWide(QString(e) + QLatin1Char('n'), kWide);
        return modules;
    };
    GlyphModel::Table table;
    for (int d = 0; d < 10; ++d)
        table.insert(static_cast<char16_t>(u'0' + d),
                     GlyphDrawing{bars(QString::fromLatin1(kDigitElements[static_cast<size_t>(d)])), {}});
    table.insert(u'{', GlyphDrawing{bars(u"wwn"), {}});
    table.insert(u'}', GlyphDrawing{bars(u"wnw").chopped(1), {}});
    return table;
}

} // namespace Net::Pellomar::Barcode
