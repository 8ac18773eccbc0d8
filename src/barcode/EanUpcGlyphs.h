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
QChar setA(int d);
QChar setB(int d);
QChar setC(int d);
// Set A or B, as a parity pattern names it ('A' or 'B').
QChar inSet(char set, int d);
// The human-readable digit printed outside the bars.
QChar outside(int d);
// UPC-A: the first digit inside the left guard and the check digit inside the right guard, with long bars.
QChar upcaFirstInside(int d);
QChar upcaCheckInside(int d);

// The digits of a text, its first `length` ones, filled with "0" on the left up to `length`.
QString normalise(const QString& data, int length);
// The same written into `out`, which holds `length` characters.
void normaliseTo(QStringView data, int length, char16_t* out);

} // namespace Net::Pellomar::Barcode::EanUpcGlyphs
