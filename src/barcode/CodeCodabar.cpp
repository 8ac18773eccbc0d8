#include "CodeCodabar.h"

#include "barcode/GlyphPatterns.h"
#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

#include <array>

namespace Net::Pellomar::Barcode {

namespace {

constexpr QStringView CODECODABARMAP = u"0123456789ABCD-.$/+:";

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
    const QString text = filterInput(data).left(255);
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
