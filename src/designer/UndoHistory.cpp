/*
 * Keeps cloned object lists for undo and redo, and decides which shown objects can be reused when
 * a state returns. Going back or forth takes two steps: the caller fetches a target, puts it on
 * the canvas, then commits, so the lists stay as they were until the state is shown. Targets point
 * into these lists and must not be used after a commit, a recording or a clear.
 */
#include "designer/UndoHistory.h"

#include "canvas/XShape.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Rad::Iviru::XCanvas {

XShapeCollection UndoHistory::Snapshot(const XShapeCollection& shapes)
{
    XShapeCollection state;
    state.reserve(shapes.size());
    for (const std::shared_ptr<XShape>& shape : shapes)
        state.append(shape->Clone());
    return state;
}

std::optional<XShapeCollection> UndoHistory::Unchanged(const XShapeCollection& shown, const XShapeCollection& state,
                                                       const std::function<bool(const XShape&)>& showsItself,
                                                       const QList<int>& reservedZ)
{
    // Objects at z 10 and 14 still collide: the lower one's adorners reach up to 13, where the
    // upper one's begin. A gap of 5 is the smallest that passes.
    constexpr int span = AdornerBelow + AdornerAbove;
    std::vector<int> z;
    z.reserve(size_t(state.size()));
    for (const std::shared_ptr<XShape>& recorded : state)
        z.push_back(recorded->zIndex);
    std::sort(z.begin(), z.end());
    for (size_t i = 1; i < z.size(); ++i) {
        // Widened first: z-indices come from documents and may lie anywhere in int.
        if (qint64(z[i]) - z[i - 1] <= span)
            return std::nullopt;
    }
    for (const int reserved : reservedZ) {
        // For a reserved z of 10, any object from 7 to 11 collides. The search finds the first
        // object at 7 or above, so testing that one against 11 is enough.
        const auto above = std::lower_bound(z.begin(), z.end(), qint64(reserved) - AdornerAbove);
        if (above != z.end() && qint64(*above) <= qint64(reserved) + AdornerBelow)
            return std::nullopt;
    }

    std::unordered_map<int, const std::shared_ptr<XShape>*> byZ;
    byZ.reserve(size_t(shown.size()));
    for (const std::shared_ptr<XShape>& shape : shown) {
        // Of two shown objects with one z-index neither is kept: which one the state means is unknown.
        const auto [at, added] = byZ.emplace(shape->zIndex, &shape);
        // The entry stays, holding null, so a third object with the same z-index cannot claim it.
        if (!added)
            at->second = nullptr;
    }
    // Starts with a null for each object of the state, so every entry skipped below means building
    // anew.
    XShapeCollection kept(state.size());
    for (qsizetype i = 0; i < state.size(); ++i) {
        const auto found = byZ.find(state.at(i)->zIndex);
        if (found == byZ.end() || !found->second)
            continue;
        const std::shared_ptr<XShape>& candidate = *found->second;
        if (candidate->SameState(*state.at(i)) && showsItself(*candidate))
            kept[i] = candidate;
    }
    return kept;
}

void UndoHistory::Record(XShapeCollection state)
{
    m_redo.clear();
    m_undo.append(std::move(state));
    // The 21st state triggers the trim and leaves the newest 11, so the oldest states are not
    // shifted out at every recording.
    if (m_undo.size() > Cap)
        m_undo.remove(0, TrimBlock);
}

const XShapeCollection* UndoHistory::UndoTarget() const
{
    // The last entry is the state on show, so a target needs a second one before it.
    return m_undo.size() < 2 ? nullptr : &m_undo.at(m_undo.size() - 2);
}

const XShapeCollection* UndoHistory::RedoTarget() const
{
    return m_redo.isEmpty() ? nullptr : &m_redo.last();
}

void UndoHistory::CommitUndo()
{
    if (m_undo.size() >= 2)
        m_redo.append(m_undo.takeLast());
}

void UndoHistory::CommitRedo()
{
    if (!m_redo.isEmpty())
        m_undo.append(m_redo.takeLast());
}

void UndoHistory::Clear()
{
    // States hold clones without elements; dropping the lists lets every clone go.
    m_undo = QList<XShapeCollection>();
    m_redo = QList<XShapeCollection>();
}

} // namespace Rad::Iviru::XCanvas
