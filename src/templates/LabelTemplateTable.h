#pragma once
// The built-in table of label sheets, compiled into the program as a resource: one row per sheet, fifteen
// text cells per row (identifier, category, brand, description, media, page width and height, label width
// and height, horizontal and vertical space, rows, columns, left and top margin; lengths in inches).

#include <QList>
#include <QStringList>

namespace Rad::Iviru::XCanvas::Data {

struct LabelTemplateTable {
    static constexpr int ColumnCount = 15;

    enum Column {
        ProductName = 0,
        Category = 1,
        Brand = 2,
        Description = 3,
        Media = 4,
        PageWidth = 5,
        PageHeight = 6,
        LabelWidth = 7,
        LabelHeight = 8,
        HorizontalSpace = 9,
        VerticalSpace = 10,
        Rows = 11,
        Columns = 12,
        LeftMargin = 13,
        TopMargin = 14,
    };

    // The rows in table order. A line without exactly fifteen cells is left out.
    static QList<QStringList> Load();
};

} // namespace Rad::Iviru::XCanvas::Data
