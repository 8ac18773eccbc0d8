#pragma once
// The modulo-10 check digit with weights 3 and 1 that EAN/UPC and the two-of-five codes share.

#include "barcode/GlyphText.h"

#include <QString>
#include <QStringView>

namespace Net::Pellomar::Barcode::CheckDigits {

// Weight 3 on the rightmost digit, then 1, 3, 1 ... leftwards; the digit that makes the sum a multiple of 10.
// Inline: every EAN/UPC symbol computes one over a dozen digits.
inline int mod10Weighted31(QStringView digits)
{
    int threes = 0;
    int ones = 0;
    const qsizetype n = digits.size();
    for (qsizetype i = n - 1; i >= 0; i -= 2)
        threes += digitOf(digits[i]);
    for (qsizetype i = n - 2; i >= 0; i -= 2)
        ones += digitOf(digits[i]);
    return (10 - (3 * threes + ones) % 10) % 10;
}

// The same as a one-digit text.
QString mod10Weighted31Text(QStringView digits);

} // namespace Net::Pellomar::Barcode::CheckDigits
