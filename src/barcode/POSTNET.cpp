#include "POSTNET.h"

#include "barcode/GlyphText.h"

#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

#include <array>

namespace Net::Pellomar::Barcode {

QString POSTNET::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString POSTNET::generateCheckDigit(const QString& digits)
{
    int sum = 0;
    for (const QChar d : digits)
        sum += digitOf(d);
    return QString(QChar(static_cast<char16_t>(u'0' + (10 - sum % 10) % 10)));
}

QString POSTNET::mcode(const QString& data)
{
    // The frame, up to 11 digits and the check digit; the human text is all but the frame.
    std::array<char16_t, 14> glyphs;
    glyphs[0] = u'{';
    size_t count = 1;
    int sum = 0;
    for (const QChar c : data) {
        if (count == 12)
            break;
        if (InputFilters::isDigit(c)) {
            glyphs[count++] = c.unicode();
            sum += c.unicode() - u'0';
        }
    }
    glyphs[count++] = char16_t(u'0' + (10 - sum % 10) % 10);
    glyphs[count++] = u'}';
    const QStringView all(glyphs.data(), qsizetype(count));
    return finish(all, all.mid(1, all.size() - 2));
}

GlyphModel::Table postnetGlyphs()
{
    // Five bars per digit, two of them full height (weights 7, 4, 2, 1, 0; 0 is 7 + 4), each followed by a
    // space; the frame bars are full height.
    static constexpr std::array<const char*, 10> kBars = {"11000", "00011", "00101", "00110", "01001",
                                                          "01010", "01100", "10001", "10010", "10100"};
    GlyphModel::Table table;
    for (int d = 0; d < 10; ++d) {
        QString modules;
        for (const char* b = kBars[static_cast<size_t>(d)]; *b; ++b)
            modules += *b == '1' ? QLatin1String("10") : QLatin1String("20");
        table.insert(static_cast<char16_t>(u'0' + d), GlyphDrawing{modules, {}});
    }
    table.insert(u'{', GlyphDrawing{QStringLiteral("10"), {}});
    table.insert(u'}', GlyphDrawing{QStringLiteral("1"), {}});
    return table;
}

} // namespace Net::Pellomar::Barcode
