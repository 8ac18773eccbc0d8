#include "CheckDigits.h"

#include "barcode/GlyphText.h"

namespace Net::Pellomar::Barcode::CheckDigits {

int mod10Weighted31(QStringView digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += weight * digitOf(digits[i]);
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QString mod10Weighted31Text(QStringView digits)
{
    return QString(QChar(static_cast<char16_t>(u'0' + mod10Weighted31(digits))));
}

} // namespace Net::Pellomar::Barcode::CheckDigits
