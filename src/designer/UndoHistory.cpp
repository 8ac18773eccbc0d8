#include "designer/UndoHistory.h"

#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

XShapeCollection UndoHistory::Snapshot(const XShapeCollection& shapes)
{
    XShapeCollection state;
    state.reserve(shapes.size());
    for (const std::shared_ptr<XShape>& shape : shapes)
        state.append(shape->Clone());
    return state;
}

void UndoHistory::Record(XShapeCollection state)
{
    m_redo.clear();
    m_undo.append(std::move(state));
    if (m_undo.size() > Cap)
        m_undo.remove(0, TrimBlock);
}

const XShapeCollection* UndoHistory::UndoTarget() const
{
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
