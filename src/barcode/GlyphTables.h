#pragma once
// The glyph tables of each barcode font kind; each lives beside its encoders.

#include "GlyphModel.h"

namespace Net::Pellomar::Barcode {

// Code 128: glyph(v) for the 107 symbol values, codes 32 to 126 and 227 to 238; the printable glyphs carry
// their own character as text.
GlyphModel::Table code128Glyphs();

// Code 39: the 43 native characters and the start/stop "*", wide elements of three modules, each glyph
// followed by a one-module gap and carrying its character as text.
GlyphModel::Table code39Glyphs();

// Code 93: the 43 native characters, the four shifts (codes 193 to 196), start (197) and stop (198).
GlyphModel::Table code93Glyphs();

// EAN/UPC: digits in sets A ("0" to "9"), B ("o" to "x") and C ("a" to "j"), the digits printed outside the
// bars ("!" to "*"), the long-barred first and check digits of UPC-A, the guards and the add-on elements.
GlyphModel::Table eanUpcGlyphs();

// Interleaved 2 of 5: a glyph per digit pair (codes 32 to 122 and 191 to 199) and two frames, "{" "}" and
// the rectangle-bearer "|" "~"; wide elements of three modules.
GlyphModel::Table interleaved2of5Glyphs();

// Industrial 2 of 5: the digits and the frame "{" "}"; wide bars of three modules.
GlyphModel::Table industrial2of5Glyphs();

// MSI: the digits and the frame "{" "}".
GlyphModel::Table msiGlyphs();

// POSTNET: the digits with full ('1') and short ('2') bars and the frame "{" "}".
GlyphModel::Table postnetGlyphs();

// Codabar: the 20 characters, wide elements of three modules, each glyph followed by a one-module gap.
GlyphModel::Table codabarGlyphs();

// GS1 DataBar: a to i draw a light run of 1 to 9 modules, A to I a dark run.
GlyphModel::Table dataBarGlyphs();

} // namespace Net::Pellomar::Barcode
