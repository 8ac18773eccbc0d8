#pragma once
// POSTNET, with its check digit always appended.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class POSTNET : public LinearEncoder<POSTNET> {
public:
    QString mcode(const QString& data);

    static QString filterInput(const QString& text);
    // The digit that makes the digit sum a multiple of 10.
    static QString generateCheckDigit(const QString& digits);
};

} // namespace Net::Pellomar::Barcode
