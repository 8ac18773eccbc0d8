#pragma once
// Dash patterns of strokes by style name, in multiples of the stroke thickness.

#include <QList>
#include <QString>

#include <optional>

namespace Rad::Iviru::XCanvas {

// None for "Solid" and for any name outside the table.
std::optional<QList<double>> DashPatternFor(const QString& style);

} // namespace Rad::Iviru::XCanvas
