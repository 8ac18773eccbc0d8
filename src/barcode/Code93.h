#pragma once
// Code 93 in the full-ASCII scheme, with the optional C and K check characters.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class Code93 : public LinearEncoder<Code93> {
public:
    QString mcode(const QString& data, qint32 check);

    static QString filterInput(const QString& text);
    // The one or two glyphs of a 7-bit character code.
    static QString translate(int code);
    // The glyphs of C and K over translated glyphs.
    static QString generateCheckDigit(const QString& glyphs);
    // The value of a glyph (0 to 46), -1 for a character that is none of them.
    static int getCode93Value(QChar glyph);
    static QChar getCode93Character(int value);
};

} // namespace Net::Pellomar::Barcode
