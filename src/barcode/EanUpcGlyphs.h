#pragma once
// How the EAN/UPC font writes each element, shared by EAN-13, EAN-8, UPC-A, UPC-E and the add-ons.

#include <QString>

namespace Net::Pellomar::Barcode::EanUpcGlyphs {

constexpr QChar NormalGuardLeft = u'[';
constexpr QChar NormalGuardRight = u']';
constexpr QChar CentreGuard = u'-';
constexpr QChar UpceStartGuard = u'{';
constexpr QChar UpceEndGuard = u'}';
constexpr QChar AddOnGuard = u'<';
constexpr QChar AddOnDelineator = u'+';

// The digit d in number set A (odd parity), B (even parity) or C (right half).
constexpr QChar setA(int d)
{
    return QChar(static_cast<char16_t>(u'0' + d));
}
constexpr QChar setB(int d)
{
    return QChar(static_cast<char16_t>(111 + d));
}
constexpr QChar setC(int d)
{
    return QChar(static_cast<char16_t>(97 + d));
}
// Set A or B, as a parity pattern names it ('A' or 'B').
constexpr QChar inSet(char set, int d)
{
    return set == 'B' ? setB(d) : setA(d);
}
// The human-readable digit printed outside the bars.
constexpr QChar outside(int d)
{
    return QChar(static_cast<char16_t>(33 + d));
}
// UPC-A: the first digit inside the left guard and the check digit inside the right guard, with long bars.
constexpr QChar upcaFirstInside(int d)
{
    // Codes 158 and 159 are written as the characters that Windows-1252 puts at those bytes.
    if (d == 0)
        return QChar(0x017E);
    if (d == 1)
        return QChar(0x0178);
    return QChar(static_cast<char16_t>(158 + d));
}
constexpr QChar upcaCheckInside(int d)
{
    return QChar(static_cast<char16_t>(207 + d));
}

// The digits of a text, its first `length` ones, filled with "0" on the left up to `length`.
QString normalise(const QString& data, int length);
// The same written into `out`, which holds `length` characters.
void normaliseTo(QStringView data, int length, char16_t* out);

} // namespace Net::Pellomar::Barcode::EanUpcGlyphs
