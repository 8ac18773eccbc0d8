#pragma once
// Code 39 with its 43 native characters, and the full-ASCII scheme over it.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class Code39 : public LinearEncoder<Code39> {
public:
    QString mcode(const QString& data, qint32 check);

    static QString filterInput(const QString& text);
    static QString generateCheckDigit(const QString& text);
    // The Code 39 value of a native character, -1 when it has none.
    static int getCode39Value(QChar c);
    static QChar getCode39Character(int value);
};

class Code39ASCII : public LinearEncoder<Code39ASCII> {
public:
    QString mcode(const QString& data, qint32 check);

    static QString filterInput(const QString& text);
    // Each character as its one or two native characters.
    static QString getCode39MappedString(const QString& text);
    static QString generateCheckDigit(const QString& mapped);
    static int getCode39Value(QChar c) { return Code39::getCode39Value(c); }
    static QChar getCode39Character(int value) { return Code39::getCode39Character(value); }
};

} // namespace Net::Pellomar::Barcode
