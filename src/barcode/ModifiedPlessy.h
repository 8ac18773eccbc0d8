#pragma once
// MSI (modified Plessey) with the optional modulo-10 check digit.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class ModifiedPlessy : public LinearEncoder<ModifiedPlessy> {
public:
    QString mcode(const QString& data, qint32 check);

    static QString filterInput(const QString& text);
    // Empty for an empty text.
    static QString generateCheckDigit(const QString& digits);
};

} // namespace Net::Pellomar::Barcode
