#pragma once
// One sheet on screen, as the preview and the printing page show it: the sheet canvas painted by the element
// layer inside a 1-pixel black border. A preview sheet asks for its canvas when it is painted, so only the
// sheets in view need to exist.

#include "printing/SheetCanvas.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Rad::Iviru::XCanvas {

class SheetView : public QWidget {
public:
    using Source = std::function<std::shared_ptr<SheetCanvas>()>;

    SheetView(std::shared_ptr<SheetCanvas> canvas, QSize size, QWidget* parent);
    // A view whose canvas comes from `source` at each paint (a white sheet while it gives none).
    SheetView(Source source, QSize size, QWidget* parent);

    std::shared_ptr<SheetCanvas> Sheet() const { return m_source ? m_source() : m_canvas; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::shared_ptr<SheetCanvas> m_canvas;
    Source m_source;
};

} // namespace Rad::Iviru::XCanvas
