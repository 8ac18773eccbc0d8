#pragma once
// One sheet on screen, as the preview and the printing page show it: the sheet canvas painted by the element
// layer inside a 1-pixel black border.

#include "printing/SheetCanvas.h"

#include <QWidget>

#include <memory>

namespace Rad::Iviru::XCanvas {

class SheetView : public QWidget {
public:
    SheetView(std::shared_ptr<SheetCanvas> canvas, QSize size, QWidget* parent);

    const std::shared_ptr<SheetCanvas>& Sheet() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::shared_ptr<SheetCanvas> m_canvas;
};

} // namespace Rad::Iviru::XCanvas
