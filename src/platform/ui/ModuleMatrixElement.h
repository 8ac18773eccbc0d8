#pragma once
// A square matrix of dark and light modules (a QR symbol) painted in one pass, not one item per module: each dark
// module is a square of `ModuleSize` at `Origin` + (column, row) × `Step`, and only modules lying wholly inside the
// element's box are drawn. A step smaller than the module size makes neighbours overlap, which closes the hairline gaps
// that antialiasing would leave between them.

#include "platform/ui/Brush.h"
#include "platform/ui/UIElement.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

namespace platform::ui {

class ModuleMatrixElement : public UIElement {
public:
    // `moduleText`: one line of '1' (dark) and '0' (light) per row, each ended by '\n'; the row length is the
    // matrix size. Characters past the text count as light.
    void SetModules(const QString& moduleText);
    int Size() const { return m_size; }
    bool IsDark(int row, int column) const;

    // Geometry and brushes are set before the element is shown.
    QPointF Origin;
    double ModuleSize = 1;
    double Step = 1;
    std::shared_ptr<Brush> Dark;
    // Painted over the whole box under the modules, once per layer, in order.
    QList<std::shared_ptr<Brush>> Background;

    // Called with the position in scene coordinates when the element is double-clicked or double-tapped.
    std::function<void(const QPointF&)> DoubleTapped;

    // The square of one module in element coordinates, and whether it is drawn (wholly inside the box).
    QRectF ModuleRect(int row, int column) const;
    bool IsDrawn(int row, int column) const;
    // How many dark modules are drawn.
    int DrawnCount() const;

protected:
    void Render(QPainter& painter) const override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The first and one-past-last index whose module lies inside [0, extent] along an axis.
    std::pair<int, int> InsideRange(double origin, double extent) const;
    // The dark modules of the range as one scaled module image, in a solid colour.
    void drawModuleImage(QPainter& painter, const QColor& ink, int firstRow, int lastRow, int firstColumn,
                         int lastColumn) const;

    QString m_modules;
    int m_size = 0;
};

} // namespace platform::ui
