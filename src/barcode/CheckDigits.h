#pragma once
// The modulo-10 check digit with weights 3 and 1 that EAN/UPC and the two-of-five codes share.

#include <QString>
#include <QStringView>

namespace Net::Pellomar::Barcode::CheckDigits {

// Weight 3 on the rightmost digit, then 1, 3, 1 ... leftwards; the digit that makes the sum a multiple of 10.
int mod10Weighted31(QStringView digits);

// The same as a one-digit text.
QString mod10Weighted31Text(QStringView digits);

} // namespace Net::Pellomar::Barcode::CheckDigits
