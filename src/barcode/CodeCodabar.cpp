#include "CodeCodabar.h"

#include "barcode/GlyphPatterns.h"
#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

#include <algorithm>
#include <array>

namespace Net::Pellomar::Barcode {

namespace {

constexpr QStringView CODECODABARMAP = u"0123456789ABCD-.$/+:";

// The characters of the set among the 7-bit ones, looked up instead of searched for.
constexpr std::array<bool, 128> kInSet = [] {
    std::array<bool, 128> in{};
    for (qsizetype i = 0; i < CODECODABARMAP.size(); ++i)
        in[CODECODABARMAP[i].unicode()] = true;
    return in;
}();

bool inSet(QChar c)
{
    return c.unicode() < 128 && kInSet[c.unicode()];
}

} // namespace

QString CodeCodabar::filterInput(const QString& text)
{
    return InputFilters::keepListed(text, CODECODABARMAP);
}

int CodeCodabar::getCodeCodabarValue(QChar c)
{
    return static_cast<int>(CODECODABARMAP.indexOf(c));
}

QString CodeCodabar::mcode(const QString& data)
{
    // The symbol is the kept text itself, which is also what is shown: one string for both.
    QString text(std::min<qsizetype>(data.size(), 255), Qt::Uninitialized);
    QChar* out = text.data();
    const QChar* const end = out + text.size();
    for (const QChar c : data) {
        if (out == end)
            break;
        if (inSet(c))
            *out++ = c;
    }
    text.truncate(out - text.constData());
    humanText = text;
    return text;
}

GlyphModel::Table codabarGlyphs()
{
    // Four bars and three spaces of each character, in the order of the Codabar set.
    static constexpr std::array<const char16_t*, 20> kElements = {
        u"nnnnnww", u"nnnnwwn", u"nnnwnnw", u"wwnnnnn", u"nnwnnwn", u"wnnnnwn", u"nwnnnnw",
        u"nwnnwnn", u"nwwnnnn", u"wnnwnnn", u"nnwwnwn", u"nwnwnnw", u"nnnwnww", u"nnnwwwn",
        u"nnnwwnn", u"wnwnwnn", u"nnwwnnn", u"wnwnnnw", u"nnwnwnw", u"wnnnwnw"};
    // Wide elements three modules; each glyph ends with the narrow gap between characters.
    constexpr int kWide = 3;
    GlyphModel::Table table;
    for (int v = 0; v < static_cast<int>(kElements.size()); ++v)
        table.insert(
            CODECODABARMAP[v].unicode(),
            GlyphDrawing{GlyphPatterns::fromNarrowWide(kElements[static_cast<size_t>(v)], kWide) + QLatin1Char('0'),
                         {}});
    return table;
}

} // namespace Net::Pellomar::Barcode
