#pragma once
// The two- and five-digit add-on symbols of EAN/UPC.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class EXT2 : public LinearEncoder<EXT2> {
public:
    QString mcode(const QString& data);
    static QString filterInput(const QString& text);
};

class EXT5 : public LinearEncoder<EXT5> {
public:
    QString mcode(const QString& data);
    static QString filterInput(const QString& text);
    // The checksum that selects the sets of the five digits; it is not written as a digit.
    static int checksum(const QString& fiveDigits);
};

} // namespace Net::Pellomar::Barcode
