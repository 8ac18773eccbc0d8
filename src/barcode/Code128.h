#pragma once
// Code 128 in one code set (A, B or C) or with automatic choice between sets B and C.

#include "barcode/GlyphText.h"
#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

// Set A: upper case, digits, punctuation and the control characters (codes 0 to 95).
class Code128A : public LinearEncoder<Code128A> {
public:
    QString mcode(const QString& data);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& text);
};

// Set B: the printable characters and DEL (codes 32 to 127).
class Code128B : public LinearEncoder<Code128B> {
public:
    QString mcode(const QString& data);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& text);
};

// Set C: digit pairs; an odd count gets a leading "0".
class Code128C : public LinearEncoder<Code128C> {
public:
    QString mcode(const QString& data);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& digits);
};

// Any 7-bit text: pure set C for an even count of digits, else set B with set-C runs of 8 or more digits and
// SHIFT for each control character.
class Code128Auto : public LinearEncoder<Code128Auto> {
public:
    QString mcode(const QString& data);

    static QString filterInput(const QString& text);
    static bool detectAllNumbers(const QString& text);
    // Each control character becomes the SHIFT glyph followed by its set-A glyph.
    static QString addShift(const QString& text);
    static GlyphText shifted(QStringView text);
    // The glyphs of the set-B walk over a shifted text.
    static QString getAutoSwitchingAB(const QString& shifted);
    static QString generateCheckDigitAB(const QString& shifted);
    static QString generateCheckDigitC(const QString& digits);
};

} // namespace Net::Pellomar::Barcode
