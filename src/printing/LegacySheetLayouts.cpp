/*
 * Lays out one sheet at a time for print or screen, from a geometry taken afresh from the state's
 * page and label. Both kinds use the same walk over the sheet's places, which decides by the
 * counts in the LabelSheets object what is filled and leaves the drawing to two functions given by
 * the caller. The walk also advances that object's contact counter, so sheets have to be laid out
 * in order.
 */
#include "printing/LegacySheetLayouts.h"

#include "app/state/XSingleton.h"
#include "platform/ui/Brush.h"
#include "platform/ui/RenderTarget.h"

namespace Rad::Iviru::XCanvas {

LegacySheetLayouts::LegacySheetLayouts(LabelSheets& sheets) : LegacySheetLayouts(sheets, Util::XSingleton::Instance())
{
}

LegacySheetLayouts::LegacySheetLayouts(LabelSheets& sheets, Util::XSingleton& state) : m_sheets(sheets), m_state(state)
{
}

SheetGeometry LegacySheetLayouts::Geometry() const
{
    if (!m_state.PageVO || !m_state.LabelVO)
        return {};
    // The label is copied and set to portrait so that From turns nothing itself; the exchange
    // below is then the only turn.
    Value::LabelVO upright = *m_state.LabelVO;
    upright.Layout = QStringLiteral("Portrait");
    SheetGeometry g = SheetGeometry::From(*m_state.PageVO, upright);
    if (SheetGeometry::IsLandscape(*m_state.LabelVO)) {
        std::swap(g.labelW, g.labelH);
        std::swap(g.pageW, g.pageH);
    }
    return g;
}

template <typename Blank, typename Fill>
void LegacySheetLayouts::Walk(int currentPage, const SheetGeometry& g, Blank blank, Fill fill)
{
    const LabelCounts& counts = m_sheets.counts;
    const int perPage = g.PerPage();
    qint64 position = qint64(currentPage) * perPage;
    for (int place = 0; place < perPage; ++place, ++position) {
        const QPointF at = g.Origin(place);
        blank(at);
        // Positions count from 0 across all sheets. With 10 places, startLabel 3 and numLabels 9,
        // sheet 0 fills places 3 to 9 and sheet 1 places 0 and 1: position 11 gives 8, position 12
        // gives 9 and is skipped.
        if (position < counts.startLabel || position - counts.startLabel >= counts.numLabels)
            continue;
        fill(at);
        m_sheets.contactsCounter += 1;
        if (!m_state.PeopleList.isEmpty() && m_sheets.contactsCounter >= m_state.PeopleList.size())
            m_sheets.StartFreshContact();
    }
}

void LegacySheetLayouts::CreatePageCanvasForPrintingLegacy(int currentPage)
{
    const SheetGeometry g = Geometry();
    auto sheet = std::make_shared<SheetCanvas>(g.pageW, g.pageH);
    sheet->Background = std::make_shared<platform::ui::SolidColorBrush>(QColor(Qt::white));
    // The list shares the canvas, so labels added after the append still reach it.
    m_sheets.canvasPages.append(sheet);
    Walk(
        currentPage, g, [](const QPointF&) {},
        [&](const QPointF& at) { m_sheets.LayoutLabelForPrinting(*sheet, at.x(), at.y()); });
}

void LegacySheetLayouts::CreatePageCanvasForPreviewLegacy(int currentPage, QList<PreviewSheet>& grid)
{
    const SheetGeometry g = Geometry();
    const PreviewViewport& view = m_sheets.Viewport;
    PreviewSheet shown;
    shown.canvas = std::make_shared<SheetCanvas>(g.pageW, g.pageH);
    shown.canvas->Background = std::make_shared<platform::ui::SolidColorBrush>(QColor(Qt::white));
    double reference = view.landscapeDisplay ? view.windowHeight : view.windowWidth;
    const double ratio = g.pageH != 0 ? g.pageW / g.pageH : 1.0;
    if (ratio < 0.34)
        reference /= 2;
    else if (!view.landscapeDisplay && ratio > 2.9)
        reference *= 0.8;
    // In a landscape window 800 high, an 8.5 x 11 page has a ratio of 0.77 and shows 800 wide and
    // about 1035 high.
    shown.displayWidth = reference;
    shown.displayHeight = g.pageW != 0 ? reference * g.pageH / g.pageW : 0;
    const bool extreme = ratio > 2.9 || ratio < 0.31;
    shown.rowHeight = shown.displayHeight + (extreme && 192 > m_sheets.canvasMarginsY ? 192 : m_sheets.canvasMarginsY);
    grid.append(shown);
    Walk(
        currentPage, g, [&](const QPointF& at) { LabelSheets::DrawLabelMarks(*shown.canvas, g, at.x(), at.y()); },
        [&](const QPointF& at) { m_sheets.LayoutLabel(*shown.canvas, at.x(), at.y()); });
}

QImage LegacySheetLayouts::GenerateQRBitmap(const platform::ui::UIElement& canvas)
{
    return platform::ui::RenderToImage(canvas, 96.0);
}

} // namespace Rad::Iviru::XCanvas
