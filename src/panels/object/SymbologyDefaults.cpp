/*
 * Answers three questions about a barcode symbology from constant tables: its place in the list,
 * its default settings and the font family that draws it. The symbology name is the key that ties
 * the tables together, and both lookups scan their table from the top for an exact, case-sensitive
 * match. An unmatched name is no error: DefaultsFor answers nullopt and PredictBarcodeFotName
 * answers "Arial". A new symbology therefore needs the same spelling in Names() and rows(), and in
 * the font table too unless "Arial" should draw it.
 */
#include "panels/object/SymbologyDefaults.h"

#include <utility>
#include <vector>

namespace ApplicationSettings::Symbology {

namespace {

// A namespace-scope QString may be constructed at program start, so rows(), which copies it,
// should not be called from another file's static initialiser.
const QString Placeholder = QStringLiteral("12345678");

// The name is a plain literal compared through QLatin1String, so it has to stay within Latin-1.
struct Row {
    const char* name;
    SymbologyDefaults defaults;
};

const std::vector<Row>& rows()
{
    // Filled at the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::vector<Row> table = [] {
        // Values are given by position, in the field order of SymbologyDefaults. This row checks
        // the check digit box and lets the user change it; fixedCheck differs only in locking the
        // box.
        const SymbologyDefaults checked{Placeholder, false, true, true, 24, 32};
        const SymbologyDefaults fixedCheck{Placeholder, false, true, false, 24, 32};
        // Also locks the check digit, and marks the human-readable text as drawn by the barcode
        // font itself.
        const SymbologyDefaults embedded{Placeholder, true, true, false, 24, 32};
        return std::vector<Row>{
            {"Code 39", checked},
            {"Code 39 ASCII", checked},
            {"Code 93", checked},
            // Codabar's start and stop characters are part of its data: without them no reader takes it.
            {"Codabar", {QStringLiteral("A12345678B"), false, false, false, 24, 32}},
            {"EAN13", embedded},
            {"EAN8", embedded},
            {"UPCA", embedded},
            {"UPCE", {Placeholder, true, true, false, 18, 32}},
            {"EXT2", embedded},
            {"EXT5", embedded},
            {"Code 128 Auto", fixedCheck},
            {"Code 128 A", fixedCheck},
            {"Code 128 B", fixedCheck},
            {"Code 128 C", fixedCheck},
            {"I2of5", checked},
            {"ITF14 (Top/Bottom)", checked},
            {"ITF14 (Rectangle)", checked},
            {"Modified Plessy", checked},
            {"Industrial 2 of 5", checked},
            {"GS1 Databar 14", {QStringLiteral("12401234567898"), false, true, false, 16, 32}},
            {"GS1 Databar Limited", {QStringLiteral("15012345678907"), false, true, false, 14, 32}},
            {"GS1 Databar Expanded", {QStringLiteral("(01)90012345678908(3103)001750"), false, true, false, 16, 32}},
            {"UCCEAN (GS1 128)", {QStringLiteral("(10)12345678"), false, true, false, 24, 32}},
            {"POSTNET", {Placeholder, false, true, false, 12, 12}},
            {"QR Code", {Placeholder, false, false, false, 0, 0}},
        };
    }();
    return table;
}

} // namespace

const QStringList& Names()
{
    // This order differs from that of rows(): "GS1 Databar Expanded" stands before "GS1 Databar
    // Limited" here but after it there. An index into one table must not be used in the other.
    static const QStringList names{QStringLiteral("Code 39"),
                                   QStringLiteral("Code 39 ASCII"),
                                   QStringLiteral("Code 93"),
                                   QStringLiteral("Codabar"),
                                   QStringLiteral("Code 128 Auto"),
                                   QStringLiteral("Code 128 A"),
                                   QStringLiteral("Code 128 B"),
                                   QStringLiteral("Code 128 C"),
                                   QStringLiteral("EAN13"),
                                   QStringLiteral("EAN8"),
                                   QStringLiteral("EXT2"),
                                   QStringLiteral("EXT5"),
                                   QStringLiteral("GS1 Databar 14"),
                                   QStringLiteral("GS1 Databar Expanded"),
                                   QStringLiteral("GS1 Databar Limited"),
                                   QStringLiteral("I2of5"),
                                   QStringLiteral("Industrial 2 of 5"),
                                   QStringLiteral("ITF14 (Top/Bottom)"),
                                   QStringLiteral("ITF14 (Rectangle)"),
                                   QStringLiteral("Modified Plessy"),
                                   QStringLiteral("POSTNET"),
                                   QStringLiteral("UCCEAN (GS1 128)"),
                                   QStringLiteral("UPCA"),
                                   QStringLiteral("UPCE"),
                                   QStringLiteral("QR Code")};
    return names;
}

std::optional<SymbologyDefaults> DefaultsFor(const QString& name)
{
    // "UPCE" ends at its own row with text size 18 instead of the 24 its EAN/UPC relatives share;
    // "upce" matches nothing.
    for (const Row& row : rows()) {
        if (name == QLatin1String(row.name))
            return row.defaults;
    }
    return std::nullopt;
}

QString PredictBarcodeFotName(const QString& name)
{
    // "GS1 Databar Truncated" and "GS1 Databar Stacked" have a font here but stand in neither
    // Names() nor rows(), so DefaultsFor answers nullopt for them.
    static const std::pair<const char*, const char*> families[] = {
        {"Code 39", "Pello39_S3"},
        {"Code 39 ASCII", "Pello39_S3"},
        {"Code 93", "Pello93_S3"},
        {"Codabar", "PelloCodabar_S3"},
        {"I2of5", "PelloI2of5_S3"},
        {"Modified Plessy", "PelloMSI_S3"},
        {"ITF14 (Top/Bottom)", "PelloITF_S3"},
        {"ITF14 (Rectangle)", "PelloITF_S3"},
        {"EAN13", "PelloUPCEAN_HRBS3"},
        {"EAN8", "PelloUPCEAN_HRBS3"},
        {"UPCA", "PelloUPCEAN_HRBS3"},
        {"UPCE", "PelloUPCEAN_HRBS3"},
        {"EXT2", "PelloUPCEAN_HRTS3"},
        {"EXT5", "PelloUPCEAN_HRTS3"},
        {"Industrial 2 of 5", "PelloIND2of5_S3"},
        {"POSTNET", "PelloPostnet"},
        {"UCCEAN (GS1 128)", "Pello128_S3"},
        {"Code 128 Auto", "Pello128_S3"},
        {"Code 128 A", "Pello128_S3"},
        {"Code 128 B", "Pello128_S3"},
        {"Code 128 C", "Pello128_S3"},
        {"GS1 Databar 14", "PelloGS1D_S3"},
        {"GS1 Databar Limited", "PelloGS1D_S3"},
        {"GS1 Databar Expanded", "PelloGS1D_S3"},
        {"GS1 Databar Truncated", "PelloGS1DTR"},
        {"GS1 Databar Stacked", "PelloGS1DST"},
    };
    for (const auto& [symbology, family] : families) {
        if (name == QLatin1String(symbology))
            return QLatin1String(family);
    }
    // "QR Code" has no entry above and ends here as well.
    return QStringLiteral("Arial");
}

} // namespace ApplicationSettings::Symbology
