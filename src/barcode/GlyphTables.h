#pragma once
// The glyph tables of each barcode font kind; each lives beside its encoders.

#include "GlyphModel.h"

namespace Net::Pellomar::Barcode {

// GS1 DataBar: a to i draw a light run of 1 to 9 modules, A to I a dark run.
GlyphModel::Table dataBarGlyphs();

} // namespace Net::Pellomar::Barcode
