#pragma once
// What a symbology change gives the selected barcodes: fresh data, human-readable text settings, check digit
// and sizes per symbology, and the barcode font family that draws it.

#include <QString>
#include <QStringList>

#include <optional>

namespace ApplicationSettings {

struct SymbologyDefaults {
    QString data; // put into the data box
    bool embedded; // the barcode font draws the human-readable text (EAN/UPC family)
    bool checkDigit; // check digit box checked
    bool checkDigitEnabled;
    int textSize; // human-readable text size; 0 leaves it unchanged
    int barSize; // bar font size; 0 leaves it unchanged
};

namespace Symbology {

inline const QString QrCode = QStringLiteral("QR Code");

// The symbologies the panel's list offers, in its order ("Code 39" first, "QR Code" last).
const QStringList& Names();

// The defaults row of a symbology; nullopt for a name the list does not offer.
std::optional<SymbologyDefaults> DefaultsFor(const QString& name);

// PredictBarcodeFotName: the short barcode font family of a symbology; "Arial" for QR codes and unknown names.
QString PredictBarcodeFotName(const QString& name);

} // namespace Symbology
} // namespace ApplicationSettings
