#pragma once
// Readable names for control characters in human-readable texts.

#include "barcode/GlyphText.h"

#include <QString>
#include <QStringView>

namespace Net::Pellomar::Barcode {

class Substitute {
public:
    // Every control character (codes 0 to 31) and DEL replaced by its mnemonic ("[HT]", "[DEL]" ...).
    static QString SubstitueCharacters(const QString& text);
    static QString SubstitueCharacters(QStringView text);
    // The same, appended to `out`.
    static void appendSubstituted(GlyphText& out, QStringView text);
};

} // namespace Net::Pellomar::Barcode
