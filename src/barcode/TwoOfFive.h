#pragma once
// Interleaved 2 of 5 (also ITF-14) and Industrial 2 of 5.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class I2of5 : public LinearEncoder<I2of5> {
public:
    // `bearer` 1 frames the symbol with the rectangle-bearer start and stop glyphs.
    QString mcode(const QString& data, qint32 check, qint32 bearer);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& digits);
    // The glyph of a digit pair 0 to 99, and back (-1 for a character that is no pair glyph).
    static QChar getI2of5Character(int pair);
    static int getI2of5Value(QChar glyph);
};

class Industrial2of5 : public LinearEncoder<Industrial2of5> {
public:
    QString mcode(const QString& data, qint32 check);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& digits);
};

} // namespace Net::Pellomar::Barcode
