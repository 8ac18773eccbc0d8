#pragma once
// Where the labels of one sheet sit, in canvas units (1/96 inch), with the quarter turn of a landscape label.

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"

#include <QPointF>
#include <QSizeF>

namespace Rad::Iviru::XCanvas {

struct SheetGeometry {
    double labelW = 0;
    double labelH = 0;
    double pageW = 0;
    double pageH = 0;
    int rows = 0;
    int cols = 0;
    double hgap = 0; // between columns
    double vgap = 0; // between rows
    double x0 = 0; // left edge of the first column
    double y0 = 0; // top edge of the first row

    // The template as stored, or turned a quarter when the label's Layout is "Landscape": page and label sides
    // exchanged, rows and columns exchanged, the top margin used as the left one and the left margin as the
    // distance from the label block to the bottom edge.
    static SheetGeometry From(const Value::PageVO& page, const Value::LabelVO& label);
    static bool IsLandscape(const Value::LabelVO& label);

    // Label positions of one sheet; 0 for a sheet without rows or columns, which has none to fill.
    int PerPage() const;

    // The top-left corner of the position with the given number on its sheet (0-based, rows outer).
    QPointF Origin(int positionOnSheet) const;
    QSizeF LabelSize() const { return {labelW, labelH}; }
    QSizeF PageSize() const { return {pageW, pageH}; }
};

// Inches to canvas units.
constexpr double CanvasUnitsPerInch = 96.0;
// More positions than any sheet has, small enough that 50 sheets of them fit a 32-bit count.
constexpr int MaxPositionsPerSheet = 1000000;

} // namespace Rad::Iviru::XCanvas
