// Writes the barcode glyph model and the registered font families as JSON for the font generator.
#include "barcode/BarcodeFontFamilies.h"
#include "barcode/GlyphModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

using namespace Net::Pellomar::Barcode;

namespace {

// Gives the name that main uses both as the key of a glyph model and as the reference to it from
// each family. The switch has no default, so a compiler can warn when a new kind lacks a case.
QString kindName(BarcodeFontKind kind)
{
    switch (kind) {
    case BarcodeFontKind::Code128: return QStringLiteral("Code128");
    case BarcodeFontKind::Code39: return QStringLiteral("Code39");
    case BarcodeFontKind::Code93: return QStringLiteral("Code93");
    case BarcodeFontKind::Codabar: return QStringLiteral("Codabar");
    case BarcodeFontKind::EanUpc: return QStringLiteral("EanUpc");
    case BarcodeFontKind::Interleaved2of5: return QStringLiteral("Interleaved2of5");
    case BarcodeFontKind::Industrial2of5: return QStringLiteral("Industrial2of5");
    case BarcodeFontKind::Msi: return QStringLiteral("Msi");
    case BarcodeFontKind::Postnet: return QStringLiteral("Postnet");
    case BarcodeFontKind::DataBar: return QStringLiteral("DataBar");
    }
    // Reached only for a value not listed above. Such kinds would share one empty key, so a new
    // kind needs its own name here.
    return {};
}

// Gives the position of the readable text as a lower-case word, which goes into the family's
// entry.
QString humanReadableName(BarcodeFontFamily::HumanReadable hr)
{
    switch (hr) {
    case BarcodeFontFamily::HumanReadable::None: return QStringLiteral("none");
    case BarcodeFontFamily::HumanReadable::Below: return QStringLiteral("below");
    case BarcodeFontFamily::HumanReadable::Above: return QStringLiteral("above");
    }
    return {};
}

} // namespace

// Returns 0 on success, 1 when the output can't be written and 2 for a wrong number of arguments.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyph_model_dump OUTPUT.json\n");
        return 2;
    }
    QJsonObject kinds;
    QJsonArray families;
    for (const BarcodeFontFamily& family : barcodeFontFamilies()) {
        const QString kind = kindName(family.kind);
        // Several families can share a kind, so its glyph model is written once, when the first of
        // them is met.
        if (!kinds.contains(kind)) {
            QJsonObject model;
            const GlyphModel& glyphs = GlyphModel::of(family.kind);
            for (const QChar glyph : glyphs.glyphs()) {
                // The loop relies on find returning a drawing for each character that glyphs()
                // lists.
                const GlyphDrawing* drawing = glyphs.find(glyph);
                // JSON keys are strings, so a glyph is keyed by its character code in decimal: A
                // becomes "65".
                model.insert(QString::number(glyph.unicode()),
                             QJsonObject{{QStringLiteral("modules"), drawing->modules},
                                         {QStringLiteral("text"), drawing->text}});
            }
            // Inserted after the glyph loop because the object takes the model as it is at that
            // moment.
            kinds.insert(kind, QJsonObject{{QStringLiteral("unitsPerModule"), unitsPerModule(family.kind)},
                                           {QStringLiteral("glyphs"), model}});
        }
        // An array keeps the order of barcodeFontFamilies(), and each entry points to its model by
        // the kind's name instead of repeating it.
        families.append(QJsonObject{{QStringLiteral("name"), family.registeredName},
                                    {QStringLiteral("kind"), kind},
                                    {QStringLiteral("barHeightEm"), family.barHeightEm},
                                    {QStringLiteral("humanReadable"), humanReadableName(family.humanReadable)},
                                    {QStringLiteral("bearerModules"), family.bearerModules}});
    }
    const QJsonObject root{{QStringLiteral("unitsPerEm"), kUnitsPerEm},
                           {QStringLiteral("kinds"), kinds},
                           {QStringLiteral("families"), families}};
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves an earlier output as it was.
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "glyph_model_dump: cannot write %s\n", argv[1]);
        return 1;
    }
    out.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    // Commit also fails if an earlier write did, which is why the result of write is not checked
    // above.
    return out.commit() ? 0 : 1;
}
