#pragma once
// Helpers that judge one-dimensional glyph strings: expand them through the glyph model, compare them with
// libzint's modules, and render them for zbar. Tests using them link tagwright_barcode.

#include "barcode/GlyphModel.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <random>

namespace testsupport {

// The modules a glyph string draws, every kind of bar as '1'; nullopt when the font lacks a glyph of it.
std::optional<QString> barModules(Net::Pellomar::Barcode::BarcodeFontKind kind, const QString& glyphs);

// The modules without the light modules at either end.
QString trimLight(const QString& modules);

// The element sequence of a module row as 'n' (one module) and 'w' (wider), to compare symbols drawn with
// different wide-to-narrow ratios.
QString narrowWide(const QString& modules);

// zbar's reading of the symbol a glyph string draws, rendered with a quiet zone; nullopt when zbar finds
// no symbol or several, or the font lacks a glyph.
std::optional<QByteArray> decodeGlyphs(Net::Pellomar::Barcode::BarcodeFontKind kind, const QString& glyphs);

// The characters with codes first to last.
QString codeRange(char16_t first, char16_t last);

// A text of minLength to maxLength characters drawn from the alphabet.
QString randomText(std::mt19937& random, QStringView alphabet, int minLength, int maxLength);

} // namespace testsupport
