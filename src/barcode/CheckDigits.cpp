/*
 * Writes the inline integer check digit as one character; empty input gives "0".
 */
#include "CheckDigits.h"

#include "barcode/GlyphText.h"

namespace Net::Pellomar::Barcode::CheckDigits {

QString mod10Weighted31Text(QStringView digits)
{
    return QString(QChar(static_cast<char16_t>(u'0' + mod10Weighted31(digits))));
}

} // namespace Net::Pellomar::Barcode::CheckDigits
