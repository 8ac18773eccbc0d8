/*
 * Works on list positions first and z values last. Apply sorts the objects from bottom to top,
 * builds the wanted order from the same positions, then deals the sorted old values out along it,
 * raising a value only where it would not keep that order. An order equal to the present one gives
 * nothing, so callers can tell a command without effect from a change.
 */
#include "designer/StackingOrder.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace Rad::Iviru::XCanvas::StackingOrder {

QList<qsizetype> DrawingOrder(const QList<int>& zIndex)
{
    QList<qsizetype> order(zIndex.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // The stable sort keeps equal values in list order: z values 5, 0, 5 give the positions 1, 0,
    // 2.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return zIndex[a] < zIndex[b]; });
    return order;
}

namespace {

// The stack with the objects in `slots` (ranks, ascending) replaced by `members`, in that order.
QList<qsizetype> fill(QList<qsizetype> stack, const QList<qsizetype>& slots, const QList<qsizetype>& members)
{
    // Both lists must be equally long and name the same objects, or one object would be lost and
    // another doubled.
    for (qsizetype k = 0; k < slots.size(); ++k)
        stack[slots[k]] = members[k];
    return stack;
}

} // namespace

std::optional<QList<int>> Apply(Command command, const QList<int>& zIndex, const QList<bool>& selected)
{
    const qsizetype n = zIndex.size();
    if (selected.size() != n)
        return std::nullopt;
    const QList<qsizetype> stack = DrawingOrder(zIndex);
    QList<qsizetype> ranks; // of the selected objects, bottom first
    for (qsizetype r = 0; r < n; ++r) {
        if (selected[stack[r]])
            ranks.append(r);
    }
    if (ranks.isEmpty())
        return std::nullopt;

    QList<qsizetype> wanted;
    switch (command) {
    case Command::Forward: {
        // The object just above the selection's top moves below its bottom; the selection moves up one.
        const qsizetype above = ranks.last() + 1;
        if (above >= n)
            return std::nullopt;
        QList<qsizetype> slots = ranks;
        slots.append(above);
        // With the stack A B C D and A and C selected, slots 0, 2, 3 receive D, A, C. The result
        // is D B A C: the unselected B keeps its place.
        QList<qsizetype> members{stack[above]};
        for (qsizetype r : ranks)
            members.append(stack[r]);
        wanted = fill(stack, slots, members);
        break;
    }
    // The mirror of Forward: the object just below the selection's bottom moves above its top.
    case Command::Backward: {
        const qsizetype below = ranks.first() - 1;
        if (below < 0)
            return std::nullopt;
        QList<qsizetype> slots{below};
        slots.append(ranks);
        QList<qsizetype> members;
        for (qsizetype r : ranks)
            members.append(stack[r]);
        members.append(stack[below]);
        wanted = fill(stack, slots, members);
        break;
    }
    case Command::Front:
    case Command::Back: {
        QList<qsizetype> mine, others;
        // Walking the stack instead of the object list keeps the drawing order within both groups.
        for (qsizetype i : stack)
            (selected[i] ? mine : others).append(i);
        wanted = command == Command::Front ? others + mine : mine + others;
        break;
    }
    }
    if (wanted == stack)
        return std::nullopt;

    QList<int> values = zIndex;
    std::sort(values.begin(), values.end());
    QList<int> result(n);
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = wanted[k];
        int v = values[k];
        // A tie will do only if this object comes later in the list. Raising can carry upwards:
        // for z values 0, 0, 10 with the first object moved forward, the second keeps 0, the first
        // becomes 20 and the third, now too low at 10, becomes 40.
        if (k > 0) {
            const qsizetype below = wanted[k - 1];
            const int under = result[below];
            // Saturates rather than overflowing on values a document pushed to the integer's end.
            if (!(v > under || (v == under && i > below)))
                v = int(std::min<qint64>(qint64(under) + Spacing, std::numeric_limits<int>::max()));
        }
        result[i] = v;
    }
    return result;
}

} // namespace Rad::Iviru::XCanvas::StackingOrder
