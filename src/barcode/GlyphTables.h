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

// GS1 DataBar: a to i draw a light run of 1 to 9 modules, A to I a dark run.
GlyphModel::Table dataBarGlyphs();

} // namespace Net::Pellomar::Barcode
