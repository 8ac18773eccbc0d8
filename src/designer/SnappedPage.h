#pragma once
// The sheet description of the narrow view: page size, margins, rows and columns, label size and spacing as
// the ten texts its boxes show. Pure formatting, no widgets.

#include <QLocale>
#include <QString>

namespace Rad::Iviru::Value {
class LabelVO;
class PageVO;
} // namespace Rad::Iviru::Value

namespace Rad::Iviru::XCanvas {

struct SnappedPageTexts {
    QString PageWidthTB;
    QString PageHeightTB;
    QString TopMarginTB;
    QString LeftMarginTB;
    QString RowsTB;
    QString ColumnsTB;
    QString LabelWidthTB;
    QString LabelHeightTB;
    QString HSTB;
    QString VSTB;

    // Lengths as stored (inches) when `units` is "Inches", else centimetres rounded to 3 decimals with halves
    // away from zero; rows and columns as whole numbers; all in `culture`.
    static SnappedPageTexts For(const Value::PageVO& page, const Value::LabelVO& label, const QString& units,
                                const QLocale& culture);
};

} // namespace Rad::Iviru::XCanvas
