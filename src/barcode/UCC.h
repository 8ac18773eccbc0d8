#pragma once
// GS1-128: Code 128 led by FNC1, with element strings typed as "(AI)data" groups.

#include "barcode/GlyphText.h"
#include "barcode/LinearEncoder.h"

#include <QString>

#include <array>

namespace Net::Pellomar::Barcode {

class UCC : public LinearEncoder<UCC> {
public:
    // The parser holds this many groups; further groups are left out.
    static constexpr int MaxGroups = 8;

    QString mcode(const QString& data);

    // 1: FNC1 only after the AIs without a predefined length; anything else: after every group but the last,
    // and pure set C only when every digit run has an even length.
    void setGS1Compliance(qint32 flag) { GS1Compliance = flag; }
    qint32 getGS1Compliance() const { return GS1Compliance; }

    static QString filterInput(const QString& text);

    // The element string (FNC1 glyphs, AIs and data) of a filtered text; sets humanText.
    QString replace(QStringView text, QChar fnc1);
    bool detectAllNumbers(QStringView elements) const;
    static QString generateCheckDigitC(const QString& elements);
    static QString generateCheckDigitAB(const QString& elements);

    // Whether the data of an AI runs to a fixed length that scanners know, so that no FNC1 has to end it.
    static bool hasPredefinedLength(QStringView ai);

private:
    class ElementString;
    // replace into `out`, the element string and the human text; false (and nothing written) for a text that
    // holds "()".
    bool replaceInto(QStringView text, ElementString& out) const;

    qint32 GS1Compliance = 0;
};

} // namespace Net::Pellomar::Barcode
