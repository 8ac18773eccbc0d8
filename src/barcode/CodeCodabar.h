#pragma once
// Codabar: the text as typed, its start and stop characters (A to D) included.

#include "barcode/LinearEncoder.h"

#include <QString>

namespace Net::Pellomar::Barcode {

class CodeCodabar : public LinearEncoder<CodeCodabar> {
public:
    QString mcode(const QString& data);

    static QString filterInput(const QString& text);
    // The index of a character in the Codabar set, -1 when it has none.
    static int getCodeCodabarValue(QChar c);
};

} // namespace Net::Pellomar::Barcode
