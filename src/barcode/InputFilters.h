#pragma once
// The character filters the one-dimensional encoders share: each keeps the characters of its set, in order,
// and drops the rest without notice.

#include <QString>
#include <QStringView>

namespace Net::Pellomar::Barcode::InputFilters {

// Codes 0 to 127 (Code 128 automatic, Code 39 full ASCII, Code 93, GS1-128).
QString keepAscii(const QString& text);

// Codes first to last, inclusive.
QString keepRange(const QString& text, char16_t first, char16_t last);

// The ASCII digits "0" to "9".
QString keepDigits(const QString& text);

// The characters found in `set` (case-sensitive).
QString keepListed(const QString& text, QStringView set);

inline bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace Net::Pellomar::Barcode::InputFilters
