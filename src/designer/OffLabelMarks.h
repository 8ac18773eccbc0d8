#pragma once
// Red dashed frames over the barcodes whose box runs past the label: a symbol cut off by the label's edge does
// not scan, and the frame shows it where the user arranges. The frames are designer furniture on the canvas,
// never part of the document or of what prints.

#include "app/state/XCanvasSingleton.h"

#include <QList>
#include <QRectF>

#include <memory>

namespace platform::ui {
class Canvas;
class UIElement;
class UIElementCollection;
} // namespace platform::ui

namespace Rad::Iviru::XCanvas {

class OffLabelMarks {
public:
    // The part of the label (0, 0, labelSize) a barcode's box must stay within; its turned outline counts.
    static bool LeavesLabel(const XShape& shape, const QSizeF& labelSize);
    // Frames every barcode of `shapes` that leaves the canvas's label on it, in place of the last frames;
    // returns how many there are.
    int Update(const XShapeCollection& shapes, const std::shared_ptr<platform::ui::Canvas>& canvas);
    int Count() const { return int(m_marks.size()); }
    // The frames among `children`.
    qsizetype CountIn(const platform::ui::UIElementCollection& children) const;

private:
    std::weak_ptr<platform::ui::Canvas> m_canvas;
    QList<std::shared_ptr<platform::ui::UIElement>> m_marks;
};

} // namespace Rad::Iviru::XCanvas
