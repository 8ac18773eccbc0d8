/*
 * Formats a page and its label into display strings in one pass. Every length goes through one
 * lambda that settles the unit, while the row and column counts bypass it.
 */
#include "designer/SnappedPage.h"

#include "app/document/DocumentNumbers.h"
#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"

namespace Rad::Iviru::XCanvas {

SnappedPageTexts SnappedPageTexts::For(const Value::PageVO& page, const Value::LabelVO& label, const QString& units,
                                       const QLocale& culture)
{
    const bool inches = units == QLatin1String("Inches");
    const auto length = [&](double value) {
        // 8.5 inches become 21.59 centimetres. Inches are not rounded, and any unit text other
        // than exactly "Inches" selects centimetres.
        const double shown = inches ? value : DocumentText::RoundToThousandths(value * 2.54);
        // The shortest form has just enough digits to read back as the same double, so no padding
        // zeros appear.
        return culture.toString(shown, 'g', QLocale::FloatingPointShortest);
    };
    SnappedPageTexts texts;
    texts.PageWidthTB = length(page.Width);
    texts.PageHeightTB = length(page.Height);
    texts.TopMarginTB = length(page.TopMargin);
    texts.LeftMarginTB = length(page.LeftMargin);
    texts.RowsTB = culture.toString(page.Rows);
    texts.ColumnsTB = culture.toString(page.Columns);
    texts.LabelWidthTB = length(label.Width);
    texts.LabelHeightTB = length(label.Height);
    texts.HSTB = length(label.HorizontalSpace);
    texts.VSTB = length(label.VerticalSpace);
    return texts;
}

} // namespace Rad::Iviru::XCanvas
