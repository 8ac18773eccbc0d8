#pragma once
// The four stacking commands as arithmetic on z values. Objects are drawn by (zIndex, position in the
// object list): equal values are stacked in list order. The commands deal the existing values out again in
// the new order; where equal values cannot express that order, the values from the first conflict upwards
// are raised in steps of 20 (the spacing that keeps each object's adorners between it and the next object).

#include <QList>

#include <optional>

namespace Rad::Iviru::XCanvas::StackingOrder {

enum class Command { Forward, Backward, Front, Back };

constexpr int Spacing = 20;

// The new zIndex of every object (in list order) after the command on the selected ones; nothing when the
// stacking order would stay as it is (nothing selected, the selection already at the top or bottom ...).
// `zIndex` and `selected` have one entry per object.
std::optional<QList<int>> Apply(Command command, const QList<int>& zIndex, const QList<bool>& selected);

// The objects' list positions from the bottom of the stack to its top.
QList<qsizetype> DrawingOrder(const QList<int>& zIndex);

} // namespace Rad::Iviru::XCanvas::StackingOrder
