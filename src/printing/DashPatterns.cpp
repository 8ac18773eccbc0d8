/*
 * Looks up a stroke style's alternating dash and gap lengths in a fixed table built on the first
 * call.
 */
#include "printing/DashPatterns.h"

#include <QHash>

namespace Rad::Iviru::XCanvas {

std::optional<QList<double>> DashPatternFor(const QString& style)
{
    static const QHash<QString, QList<double>> table{
        {QStringLiteral("Dash"), {3, 1}},
        {QStringLiteral("Dot"), {1, 1}},
        {QStringLiteral("Dash Dot"), {3, 1, 1, 1}},
        {QStringLiteral("Dash Dot Dot"), {3, 1, 1, 1, 1, 1}},
        {QStringLiteral("Long Dash"), {5, 2}},
        {QStringLiteral("Long Short Dash"), {5, 1, 3, 1}},
        {QStringLiteral("Very Long Dash"), {10, 3}},
    };
    // The match is exact, including case. For a stroke 2 thick, the 3, 1 of "Dash" means 6 drawn
    // and 2 left open.
    const auto found = table.constFind(style);
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace Rad::Iviru::XCanvas
