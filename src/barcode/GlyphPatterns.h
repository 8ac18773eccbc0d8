#pragma once
// Builders for glyph drawings from the way symbology tables write their characters.

#include <QString>
#include <QStringView>

namespace Net::Pellomar::Barcode::GlyphPatterns {

// Element widths in modules, bar first, alternating bar and space: "2122" gives "110100".
QString fromWidths(QStringView widths, QChar bar = QLatin1Char('1'));

// Narrow and wide elements ('n' and 'w'), bar first, alternating; a wide element is `wide` modules.
QString fromNarrowWide(QStringView elements, int wide, QChar bar = QLatin1Char('1'));

// The same modules with every dark module replaced by `bar` (guard-height or short bars).
QString withBar(const QString& modules, QChar bar);

} // namespace Net::Pellomar::Barcode::GlyphPatterns
