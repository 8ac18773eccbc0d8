#pragma once
// The barcode font families the application registers, and how each one draws its glyphs.

#include "barcode/GlyphModel.h"

#include <QList>
#include <QString>

namespace Net::Pellomar::Barcode {

struct BarcodeFontFamily {
    enum class HumanReadable {
        None, // bars only
        Below, // the glyphs' text under the bars (HS3, HRB: EAN/UPC guard bars reach down beside it)
        Above, // the glyphs' text over the bars (HRT: the add-on symbols)
    };

    QString registeredName; // "Pellomar128_S3": the font's family name and file name without ".ttf"
    BarcodeFontKind kind;
    double barHeightEm; // height of a full bar, in em
    HumanReadable humanReadable;
    int bearerModules = 0; // ITF: thickness of the bearer bars drawn over and under every glyph

    // The name barcode objects use: "Pello" in place of "Pellomar".
    QString shortName() const;
};

// Thickness of the ITF-14 bearer frame, in modules: the horizontal bars of the ITF families and the vertical
// bars of the rectangle frame glyphs.
constexpr int kITFBearerModules = 4;

// Module widths differ by kind so that a barcode's default font size gives a scannable module: every kind
// uses a sixteenth of the em except POSTNET, whose bar pitch is fixed in inches.
int unitsPerModule(BarcodeFontKind kind);
constexpr int kUnitsPerEm = 1024;

// Every registered family, in the order of the registered-name list.
const QList<BarcodeFontFamily>& barcodeFontFamilies();

// The family with this registered or short name, or nullptr.
const BarcodeFontFamily* findBarcodeFontFamily(const QString& name);

} // namespace Net::Pellomar::Barcode
