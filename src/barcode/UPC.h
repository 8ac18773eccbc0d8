#pragma once
// UPC-A and UPC-E (number system 0).

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class UPCA : public LinearEncoder<UPCA> {
public:
    // With `extended` 1 the first and check digits are printed outside the bars and drawn with long bars.
    QString mcode(const QString& data, qint32 extended);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& elevenDigits);
    // U+009E and U+009F as U+017E and U+0178, the characters the font carries for them.
    static QString unicodeSubstitute(const QString& text);
};

class UPCE : public LinearEncoder<UPCE> {
public:
    // The six digits of a zero-suppressed number; the full eight-digit form ("0", six digits, check) is
    // taken too.
    QString mcode(const QString& data, qint32 extended);

    static QString filterInput(const QString& text);
    // The check digit over the 11-digit UPC-A expansion.
    static QString generateCheckDigit(const QString& expansion);
    // The UPC-A number (number system 0) that six UPC-E digits stand for; other texts are first normalised to
    // six digits as the symbol's data is.
    static QString expand(const QString& six);
    // The canonical six digits of an 11-digit expansion (other texts normalised to 11 digits first).
    static QString compress(const QString& expansion);
};

} // namespace Net::Pellomar::Barcode
