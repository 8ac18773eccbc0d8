#pragma once
// What the document commands need of the designer page. The designer implements it; the open and save
// operations of DocumentFiles call it. Everything else a document holds lives in XSingleton and
// XCanvasSingleton, the object list included (XCanvasSingleton.XShapeList is the designer's ShapeList).

#include "app/document/DesignerInternals.h"

namespace Rad::Iviru::XCanvas {

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The designer's tool and view state with the canvas state's CurrentZIndex, for a save and as the values an
    // open keeps where the document has none.
    virtual DesignerInternals GetInternals() const = 0;
    // After an open: the state read from the document, the zoom already fitted to the new label.
    virtual void SetInternals(const DesignerInternals& state) = 0;

    // Before an opened document takes the place of the open one.
    virtual void ClearAllSelection() = 0;
    virtual void ClearUndoRedo() = 0;

    // The zoom at which the label's width, or height, fills the view (XSingleton.LabelVO is the new label).
    virtual double ComputeFitWidthZommFactor() = 0;
    virtual double ComputeFitHeightZommFactor() = 0;

    // After an open: the label canvas at the new label size, every object's element on it, the selection
    // adorners, both rulers (redrawn with the flag false) and the remembered window bounds.
    virtual void RebuildPageAfterOpen() = 0;
    virtual void SaveStateForUndo() = 0;
};

} // namespace Rad::Iviru::XCanvas
