/*
 * Spells out control characters as bracketed names; both SubstitueCharacters overloads end in
 * appendSubstituted, which copies other characters unchanged.
 */
#include "Substitute.h"

#include "barcode/GlyphText.h"

#include <array>

namespace Net::Pellomar::Barcode {

namespace {

// Indexed by character code, so the entries must stay in code order: code 9 picks "[HT]".
constexpr std::array<const char*, 32> kControlNames = {
    "[NUL]", "[SOH]", "[STX]", "[ETX]", "[EOT]", "[ENQ]", "[ACK]", "[BEL]", "[BS]",  "[HT]",  "[LF]",
    "[VT]",  "[FF]",  "[CR]",  "[SO]",  "[SI]",  "[DLE]", "[DC1]", "[DC2]", "[DC3]", "[DC4]", "[NAK]",
    "[SYN]", "[ETB]", "[CAN]", "[EM]",  "[SUB]", "[ESC]", "[FS]",  "[GS]",  "[RS]",  "[US]"};

} // namespace

QString Substitute::SubstitueCharacters(const QString& text)
{
    return SubstitueCharacters(QStringView(text));
}

QString Substitute::SubstitueCharacters(QStringView text)
{
    GlyphText out;
    appendSubstituted(out, text);
    return out.toString();
}

void Substitute::appendSubstituted(GlyphText& out, QStringView text)
{
    for (const QChar c : text) {
        // The table's size bounds the index; DEL, code 127, lies past its end and needs its own
        // case.
        if (c.unicode() < kControlNames.size())
            out += QLatin1String(kControlNames[c.unicode()]);
        else if (c.unicode() == 127)
            out += QLatin1String("[DEL]");
        else
            out += c;
    }
}

} // namespace Net::Pellomar::Barcode
