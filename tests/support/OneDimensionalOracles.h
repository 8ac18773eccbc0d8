#pragma once
// Helpers that judge one-dimensional glyph strings: expand them through the glyph model, compare them with
// libzint's modules, and render them for zbar. Tests using them link tagwright_barcode.

#include "barcode/GlyphModel.h"
#include "barcode/UCC.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringView>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>

namespace testsupport {

// The two texts of one encoding.
struct EncodedSymbol {
    QString glyphs;
    QString human;
};

// Encodes with a fresh encoder, as the front does.
template <typename Encoder, typename... Flags> EncodedSymbol encodeWith(const QString& data, Flags... flags)
{
    Encoder encoder;
    EncodedSymbol encoded;
    encoded.glyphs = encoder.encode(data, flags...);
    encoded.human = encoder.getHumanText();
    return encoded;
}

// GS1-128 with its compliance flag set first, as the front does.
inline EncodedSymbol encodeGs1(const QString& data, qint32 compliance = 1)
{
    Net::Pellomar::Barcode::UCC encoder;
    encoder.setGS1Compliance(compliance);
    EncodedSymbol encoded;
    encoded.glyphs = encoder.encode(data);
    encoded.human = encoder.getHumanText();
    return encoded;
}

// What an encoder gave for one input, and the texts it should have given.
struct SymbolCase {
    const char* name;
    EncodedSymbol encoded;
    QString glyphs;
    QString human;
};

// Checks every case, each under its name.
void expectSymbols(std::initializer_list<SymbolCase> cases);

// The modules a glyph string draws, every kind of bar as '1' (bearer bars as light); nullopt when the font
// lacks a glyph of it.
std::optional<QString> barModules(Net::Pellomar::Barcode::BarcodeFontKind kind, const QString& glyphs);

// What the glyphs of a string print as human-readable text, glyph after glyph.
QString printedText(Net::Pellomar::Barcode::BarcodeFontKind kind, const QString& glyphs);

// The modules without the light modules at either end.
QString trimLight(const QString& modules);

// The element sequence of a module row as 'n' (one module) and 'w' (wider), to compare symbols drawn with
// different wide-to-narrow ratios.
QString narrowWide(const QString& modules);

// zbar's reading of the symbol a glyph string draws, rendered with a quiet zone; nullopt when zbar finds
// no symbol or several, or the font lacks a glyph.
std::optional<QByteArray> decodeGlyphs(Net::Pellomar::Barcode::BarcodeFontKind kind, const QString& glyphs);

// The glyphs of one font whose drawing an oracle has confirmed: a glyph counts once a glyph string holding it
// drew exactly what the oracle drew.
class ProvenGlyphs {
public:
    explicit ProvenGlyphs(Net::Pellomar::Barcode::BarcodeFontKind kind);

    // Success when `ours` (what `glyphs` draws, in the test's form) equals the oracle's drawing; the glyphs of
    // the string are then proven.
    testing::AssertionResult matches(const QString& glyphs, const QString& ours, const QString& oracle);

    // The codes of the font's glyphs that no matching string held, in order; empty when every one is proven.
    QString unproven() const;

private:
    Net::Pellomar::Barcode::BarcodeFontKind m_kind;
    QSet<char16_t> m_proven;
};

// The characters with codes first to last.
QString codeRange(char16_t first, char16_t last);

// A text of minLength to maxLength characters drawn from the alphabet.
QString randomText(std::mt19937& random, QStringView alphabet, int minLength, int maxLength);

} // namespace testsupport
