/*
 * Checks glyph strings of the linear barcode fonts against expected texts, reference patterns and
 * a real decoder. GlyphModel expands glyphs into modules, barModules reduces these to plain dark
 * and light, and decodeGlyphs paints the result and hands it to zbar. ProvenGlyphs gathers the
 * glyphs of each successful comparison, so that a test can ask at the end which ones of the font
 * were never confirmed.
 */
#include "OneDimensionalOracles.h"

#include "BarcodeOracles.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace testsupport {

using Net::Pellomar::Barcode::BarcodeFontKind;
using Net::Pellomar::Barcode::GlyphModel;

void expectSymbols(std::initializer_list<SymbolCase> cases)
{
    for (const SymbolCase& c : cases) {
        // Names the case in each failure message; the EXPECT checks let the remaining cases run
        // on.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.encoded.glyphs, c.glyphs);
        EXPECT_EQ(c.encoded.human, c.human);
    }
}

std::optional<QString> barModules(BarcodeFontKind kind, const QString& glyphs)
{
    std::optional<QString> modules = GlyphModel::of(kind).expand(glyphs);
    if (modules) {
        // The heights are dropped here: 0 and 4 become light and anything else dark, so 0142 turns
        // into 0101.
        for (QChar& m : *modules) {
            // Bearer bars frame the symbol; they are no bars of it.
            m = (m == QLatin1Char('0') || m == QLatin1Char('4')) ? QLatin1Char('0') : QLatin1Char('1');
        }
    }
    return modules;
}

QString printedText(BarcodeFontKind kind, const QString& glyphs)
{
    QString text;
    for (const QChar g : glyphs) {
        // A character without a drawing in the font adds nothing to the text.
        if (const auto* drawing = GlyphModel::of(kind).find(g))
            text += drawing->text;
    }
    return text;
}

QString trimLight(const QString& modules)
{
    // Light modules between the bars stay: 00101100 becomes 1011. A pattern without a dark module
    // gives an empty text.
    const qsizetype first = modules.indexOf(QLatin1Char('1'));
    if (first < 0)
        return QString();
    const qsizetype last = modules.lastIndexOf(QLatin1Char('1'));
    return modules.mid(first, last - first + 1);
}

QString narrowWide(const QString& modules)
{
    QString elements;
    qsizetype i = 0;
    while (i < modules.size()) {
        qsizetype j = i;
        while (j < modules.size() && modules[j] == modules[i])
            ++j;
        // A run of one module is narrow and any longer run is wide, dark or light alike: 1101000
        // gives wnnw.
        elements += j - i == 1 ? QLatin1Char('n') : QLatin1Char('w');
        i = j;
    }
    return elements;
}

std::optional<QByteArray> decodeGlyphs(BarcodeFontKind kind, const QString& glyphs)
{
    const std::optional<QString> modules = barModules(kind, glyphs);
    // Glyphs that do not expand give nullopt, as does a picture in which zbar finds no symbol or
    // several.
    if (!modules)
        return std::nullopt;
    return zbarDecodeOne(renderModuleRow(*modules, 2, 80, 14));
}

ProvenGlyphs::ProvenGlyphs(BarcodeFontKind kind) : m_kind(kind)
{
}

testing::AssertionResult ProvenGlyphs::matches(const QString& glyphs, const QString& ours, const QString& oracle)
{
    if (ours != oracle) {
        return testing::AssertionFailure()
               << "glyphs draw\n  " << ours.toStdString() << "\nthe oracle\n  " << oracle.toStdString();
    }
    // Reached only when the patterns agree, so a failed comparison proves none of its glyphs.
    for (const QChar g : glyphs)
        m_proven.insert(g.unicode());
    return testing::AssertionSuccess();
}

QString ProvenGlyphs::unproven() const
{
    QString missing;
    for (const QChar g : GlyphModel::of(m_kind).glyphs()) {
        // Missing glyphs are listed by decimal character code, which stays legible for unprintable
        // ones; an empty result means that the whole font is proven.
        if (!m_proven.contains(g.unicode()))
            missing += QStringLiteral(" %1").arg(int(g.unicode()));
    }
    return missing;
}

QString codeRange(char16_t first, char16_t last)
{
    QString text;
    // Both ends are included, and a `first` above `last` gives an empty text.
    for (char16_t c = first; c <= last; ++c)
        text += QChar(c);
    return text;
}

QString randomText(std::mt19937& random, QStringView alphabet, int minLength, int maxLength)
{
    // Both bounds can occur, so a minimum of 0 may yield an empty text. The alphabet must hold at
    // least one character, as its last index is the upper bound of the pick.
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    QString text;
    for (int n = length(random); n > 0; --n)
        text += alphabet[pick(random)];
    return text;
}

} // namespace testsupport
