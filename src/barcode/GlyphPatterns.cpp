/*
 * Expands element widths or narrow and wide letters into one character per module, starting dark
 * and alternating.
 */
#include "GlyphPatterns.h"

#include "barcode/GlyphText.h"

namespace Net::Pellomar::Barcode::GlyphPatterns {

QString fromWidths(QStringView widths, QChar bar)
{
    QString modules;
    bool dark = true;
    for (const QChar w : widths) {
        // The digit is a repeat count: "312" gives "111", "0", "11".
        modules += QString(digitOf(w), dark ? bar : QLatin1Char('0'));
        dark = !dark;
    }
    return modules;
}

QString fromNarrowWide(QStringView elements, int wide, QChar bar)
{
    QString modules;
    bool dark = true;
    for (const QChar e : elements) {
        // Any letter but 'w' counts as narrow: "wn" with `wide` 3 gives "1110".
        modules += QString(e == QLatin1Char('w') ? wide : 1, dark ? bar : QLatin1Char('0'));
        dark = !dark;
    }
    return modules;
}

QString withBar(const QString& modules, QChar bar)
{
    QString out = modules;
    for (QChar& m : out) {
        // Dark '2', '3' and '4' modules change too.
        if (m != QLatin1Char('0'))
            m = bar;
    }
    return out;
}

} // namespace Net::Pellomar::Barcode::GlyphPatterns
