/*
 * Draws stacked rows of modules, each row a string in which '1' is dark. SetRows sizes the element
 * to the longest row and the sum of the heights, and Render walks the same rows from the top down.
 */
#include "platform/ui/ModuleRowsElement.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::ui {

void ModuleRowsElement::SetRows(QList<Row> rows, double moduleWidth)
{
    InvalidateVisual();
    m_rows = std::move(rows);
    // An unusable width becomes 0, which collapses the box and makes Render return early.
    m_moduleWidth = std::isfinite(moduleWidth) && moduleWidth > 0 ? moduleWidth : 0.0;
    qsizetype columns = 0;
    double height = 0;
    for (const Row& row : m_rows) {
        columns = std::max(columns, row.modules.size());
        height += std::isfinite(row.height) && row.height > 0 ? row.height : 0.0;
    }
    SetWidth(double(columns) * m_moduleWidth);
    // Row heights count in module widths: rows of 3 and 5 at width 2 give 16.
    SetHeight(height * m_moduleWidth);
}

void ModuleRowsElement::Render(QPainter& painter) const
{
    if (!Dark || m_moduleWidth <= 0)
        return;
    const QBrush dark = Dark->ToQBrush(boundingRect());
    QList<QRectF> runs;
    double top = 0;
    for (const Row& row : m_rows) {
        // Must match the filter in SetRows, or the rows would not end at the box's bottom.
        const double height = std::isfinite(row.height) && row.height > 0 ? row.height * m_moduleWidth : 0.0;
        qsizetype column = 0;
        while (column < row.modules.size()) {
            if (row.modules.at(column) != QLatin1Char('1')) {
                ++column;
                continue;
            }
            const qsizetype start = column;
            while (column < row.modules.size() && row.modules.at(column) == QLatin1Char('1'))
                ++column;
            // Neighbouring dark modules form one rectangle, so antialiasing leaves no seams
            // between them: "0110" at width 2 gives x = 2, width 4.
            runs.append(QRectF(double(start) * m_moduleWidth, top, double(column - start) * m_moduleWidth, height));
        }
        top += height;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawRects(runs.constData(), int(runs.size()));
    painter.restore();
}

} // namespace platform::ui
