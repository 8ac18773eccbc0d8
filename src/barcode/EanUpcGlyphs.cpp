#include "EanUpcGlyphs.h"

#include "barcode/GlyphPatterns.h"
#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

#include <algorithm>
#include <array>

namespace Net::Pellomar::Barcode {

namespace EanUpcGlyphs {

void normaliseTo(QStringView data, int length, char16_t* out)
{
    int found = 0;
    for (const QChar c : data) {
        if (found == length)
            break;
        if (InputFilters::isDigit(c))
            out[found++] = c.unicode();
    }
    // Right-align what was found behind leading zeros.
    const int pad = length - found;
    for (int i = found - 1; i >= 0 && pad > 0; --i)
        out[i + pad] = out[i];
    for (int i = 0; i < pad; ++i)
        out[i] = u'0';
}

QString normalise(const QString& data, int length)
{
    QString out(length, Qt::Uninitialized);
    normaliseTo(data, length, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

} // namespace EanUpcGlyphs

GlyphModel::Table eanUpcGlyphs()
{
    using namespace EanUpcGlyphs;
    // Number set A of each digit; set C is its complement and set B set C read backwards.
    static constexpr std::array<const char16_t*, 10> kSetA = {u"0001101", u"0011001", u"0010011", u"0111101",
                                                              u"0100011", u"0110001", u"0101111", u"0111011",
                                                              u"0110111", u"0001011"};
    const QChar guard(u'3');
    GlyphModel::Table table;
    for (int d = 0; d < 10; ++d) {
        const QString a = QString::fromUtf16(kSetA[static_cast<size_t>(d)]);
        QString c = a;
        for (QChar& m : c)
            m = m == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        QString b = c;
        std::reverse(b.begin(), b.end());
        const QString digit(QChar(static_cast<char16_t>(u'0' + d)));
        table.insert(setA(d).unicode(), GlyphDrawing{a, digit});
        table.insert(setB(d).unicode(), GlyphDrawing{b, digit});
        table.insert(setC(d).unicode(), GlyphDrawing{c, digit});
        // Printed in the quiet zone beside the guards: the width of a digit, no bars.
        table.insert(outside(d).unicode(), GlyphDrawing{QString(7, QLatin1Char('0')), digit});
        // The outside glyphs print these two digits, so their long bars carry no text.
        table.insert(upcaFirstInside(d).unicode(), GlyphDrawing{GlyphPatterns::withBar(a, guard), {}});
        table.insert(upcaCheckInside(d).unicode(), GlyphDrawing{GlyphPatterns::withBar(c, guard), {}});
    }
    table.insert(NormalGuardLeft.unicode(), GlyphDrawing{QStringLiteral("303"), {}});
    table.insert(NormalGuardRight.unicode(), GlyphDrawing{QStringLiteral("303"), {}});
    table.insert(CentreGuard.unicode(), GlyphDrawing{QStringLiteral("03030"), {}});
    table.insert(UpceStartGuard.unicode(), GlyphDrawing{QStringLiteral("303"), {}});
    table.insert(UpceEndGuard.unicode(), GlyphDrawing{QStringLiteral("030303"), {}});
    table.insert(AddOnGuard.unicode(), GlyphDrawing{QStringLiteral("1011"), {}});
    table.insert(AddOnDelineator.unicode(), GlyphDrawing{QStringLiteral("01"), {}});
    return table;
}

} // namespace Net::Pellomar::Barcode
