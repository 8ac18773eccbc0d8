#pragma once
// Earlier sheet layouts of the preview, which no command reaches any more: a landscape label only exchanges the
// label's and the page's width and height (rows, columns, gaps and margins stay as stored), and the on-screen
// sheet is sized from the display alone.

#include "printing/LabelSheets.h"

#include <QImage>

namespace Rad::Iviru::XCanvas {

class LegacySheetLayouts {
public:
    explicit LegacySheetLayouts(LabelSheets& sheets);
    LegacySheetLayouts(LabelSheets& sheets, Util::XSingleton& state);

    // The sheet's geometry with only the sides exchanged for "Landscape".
    SheetGeometry Geometry() const;
    // One printed sheet, appended to the sheets' canvasPages.
    void CreatePageCanvasForPrintingLegacy(int currentPage);
    // One on-screen sheet in its black border, appended to `grid`.
    void CreatePageCanvasForPreviewLegacy(int currentPage, QList<PreviewSheet>& grid);
    // Renders the canvas off screen and keeps nothing; the picture is returned for whoever wants to look.
    static QImage GenerateQRBitmap(const platform::ui::UIElement& canvas);

private:
    // Walks the positions of a sheet: `blank` at every place, `fill` at the places to fill, contacts counted.
    template <typename Blank, typename Fill> void Walk(int currentPage, const SheetGeometry& g, Blank blank, Fill fill);

    LabelSheets& m_sheets;
    Util::XSingleton& m_state;
};

} // namespace Rad::Iviru::XCanvas
