/*
 * Turns a template's inches into label places in canvas units. From settles the orientation once,
 * so PerPage and Origin work on plain rows and columns.
 */
#include "printing/SheetGeometry.h"

#include <algorithm>

namespace Rad::Iviru::XCanvas {

bool SheetGeometry::IsLandscape(const Value::LabelVO& label)
{
    return label.Layout == QLatin1String("Landscape");
}

SheetGeometry SheetGeometry::From(const Value::PageVO& page, const Value::LabelVO& label)
{
    constexpr double k = CanvasUnitsPerInch;
    SheetGeometry g;
    if (!IsLandscape(label)) {
        g.labelW = label.Width * k;
        g.labelH = label.Height * k;
        g.pageW = page.Width * k;
        g.pageH = page.Height * k;
        g.rows = page.Rows;
        g.cols = page.Columns;
        g.hgap = label.HorizontalSpace * k;
        g.vgap = label.VerticalSpace * k;
        g.x0 = page.LeftMargin * k;
        g.y0 = page.TopMargin * k;
        return g;
    }
    g.labelW = label.Height * k;
    g.labelH = label.Width * k;
    g.pageW = page.Height * k;
    g.pageH = page.Width * k;
    g.rows = page.Columns;
    g.cols = page.Rows;
    g.hgap = label.VerticalSpace * k;
    g.vgap = label.HorizontalSpace * k;
    g.x0 = page.TopMargin * k;
    // Measured up from the bottom edge: a page 8.5 wide with a left margin of 0.5 and 3 columns of
    // labels 2.5 wide, without gaps, gives 816 - 3 * 240 - 0 - 48 = 48.
    g.y0 = g.pageH - g.rows * g.labelH - (g.rows - 1) * g.vgap - page.LeftMargin * k;
    return g;
}

int SheetGeometry::PerPage() const
{
    if (rows <= 0 || cols <= 0)
        return 0;
    // A damaged document may carry absurd rows and columns; keep the product and the 50-sheet bound in range.
    const qint64 product = qint64(rows) * cols;
    return int(std::min<qint64>(product, MaxPositionsPerSheet));
}

QPointF SheetGeometry::Origin(int positionOnSheet) const
{
    // Guards the division below; a sheet without columns gives its first corner.
    if (cols <= 0)
        return {x0, y0};
    // With 3 columns, position 7 is row 2, column 1.
    const int row = positionOnSheet / cols;
    const int col = positionOnSheet % cols;
    return {x0 + col * (labelW + hgap), y0 + row * (labelH + vgap)};
}

} // namespace Rad::Iviru::XCanvas
