#pragma once
// The designer's history as whole snapshots of the object list: the undo list ends with the state the canvas
// shows, the redo list with the state undone last. Works on the page's two lists in place.

#include "app/state/XCanvasSingleton.h"

#include <QList>

#include <functional>
#include <optional>

namespace Rad::Iviru::XCanvas {

class UndoHistory {
public:
    // A recording that makes the undo list longer than Cap drops its TrimBlock oldest states at once.
    static constexpr qsizetype Cap = 20;
    static constexpr qsizetype TrimBlock = 10;

    UndoHistory(QList<XShapeCollection>& undo, QList<XShapeCollection>& redo) : m_undo(undo), m_redo(redo) {}

    // One clone per object, in list order; pictures share their bitmaps with the objects.
    static XShapeCollection Snapshot(const XShapeCollection& shapes);

    // The z-indices an object's adorners take around its own: from one below it to three above.
    static constexpr int AdornerBelow = 1;
    static constexpr int AdornerAbove = 3;

    // What of the shown objects can stay to show `state`: for each object of the state, the shown object of
    // the same z-index when it holds the same design (XShape::SameState) and `showsItself` says its element on
    // the canvas shows it; null where the object must be built anew. Nothing when keeping any would stack the
    // canvas otherwise than building it all anew: kept elements keep their places among the canvas's children
    // and new ones come last, which gives the same drawing only where z-indices alone order every object, its
    // adorners and the canvas's own elements (`reservedZ`), so the state's objects must lie so far apart that
    // no two of these share a z-index.
    static std::optional<XShapeCollection> Unchanged(const XShapeCollection& shown, const XShapeCollection& state,
                                                     const std::function<bool(const XShape&)>& showsItself,
                                                     const QList<int>& reservedZ);

    // Appends the state and forgets the redo states.
    void Record(XShapeCollection state);

    // The state Undo shows (the one before the current), or null when there is none.
    const XShapeCollection* UndoTarget() const;
    // The state Redo shows, or null.
    const XShapeCollection* RedoTarget() const;
    // Moves the current state over to the redo list, once the undo target is on the canvas.
    void CommitUndo();
    // Moves the redo target back to the end of the undo list, once it is on the canvas.
    void CommitRedo();

    void Clear();

private:
    QList<XShapeCollection>& m_undo;
    QList<XShapeCollection>& m_redo;
};

} // namespace Rad::Iviru::XCanvas
