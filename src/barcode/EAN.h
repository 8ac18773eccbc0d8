#pragma once
// EAN-13, with the book and serial numbers derived from it, and EAN-8.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class EAN13 : public LinearEncoder<EAN13> {
public:
    // With `extended` 1 the glyph string begins with the first digit printed outside the bars.
    QString mcode(const QString& data, qint32 extended);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& twelveDigits);

    // "ISBN " and the ISBN-10 of a 978 Bookland number; empty for any other prefix, which has no ISBN-10.
    static QString GetISBN(const QString& data);
    // "ISBN " and the 13 digits of a 978 or 979 Bookland number; empty for any other prefix.
    static QString GetISBN13(const QString& data);
    // "ISSN " and the ISSN of a 977 serial number; empty for any other prefix.
    static QString GetISSN(const QString& data);
};

class EAN8 : public LinearEncoder<EAN8> {
public:
    QString mcode(const QString& data);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& sevenDigits);
};

} // namespace Net::Pellomar::Barcode
