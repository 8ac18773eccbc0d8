// The earlier sheet layouts: a landscape label exchanges only the sides, rows and columns stay; start and count
// are kept; the on-screen form marks every place; the bitmap operation renders the canvas.
#include "SheetFixtures.h"

#include "printing/LegacySheetLayouts.h"

#include <cmath>

namespace printingtest {
namespace {

class LegacyLayouts : public SheetTest {};

TEST_F(LegacyLayouts, LandscapeExchangesOnlyTheSides)
{
    state.LabelVO = LetterThirtyUpLabel(QStringLiteral("Landscape"));
    AddText(QStringLiteral("Counter : C01"));
    boxes.labels = QStringLiteral("4");
    sheets.NumLabelTextChanged(boxes.labels);
    boxes.start = QStringLiteral("2");
    sheets.StartLabelTextChanged(boxes.start);
    LegacySheetLayouts legacy(sheets, state);
    const SheetGeometry g = legacy.Geometry();
    EXPECT_EQ(g.rows, 10);
    EXPECT_EQ(g.cols, 3);
    EXPECT_DOUBLE_EQ(g.labelW, 96);
    EXPECT_DOUBLE_EQ(g.labelH, 2.625 * 96);
    EXPECT_DOUBLE_EQ(g.x0, 0.1875 * 96);
    EXPECT_DOUBLE_EQ(g.y0, 0.5 * 96);

    sheets.canvasPages.clear();
    log->clear();
    sheets.StartFreshCounter();
    legacy.CreatePageCanvasForPrintingLegacy(0);
    ASSERT_EQ(sheets.canvasPages.size(), 1);
    const SheetCanvas& sheet = *sheets.canvasPages.front();
    EXPECT_DOUBLE_EQ(sheet.Width(), 1056);
    EXPECT_DOUBLE_EQ(sheet.Height(), 816);
    ASSERT_EQ(sheet.Children().Count(), 4);
    // Places 2 to 5 (from 1), three to a row of exchanged-size labels.
    for (int i = 0; i < 4; ++i) {
        const QPointF at = g.Origin(i + 1);
        EXPECT_DOUBLE_EQ(sheet.Children().at(i)->CanvasLeft(), at.x()) << i;
        EXPECT_DOUBLE_EQ(sheet.Children().at(i)->CanvasTop(), at.y()) << i;
    }
    EXPECT_EQ(*log, (QStringList{"00001", "00002", "00003", "00004"}));
}

TEST_F(LegacyLayouts, PreviewMarksEveryPlaceAndSizesFromTheDisplay)
{
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    boxes.labels = QStringLiteral("2");
    sheets.NumLabelTextChanged(boxes.labels);
    sheets.Viewport = PreviewViewport{1000, 700, true, false};
    LegacySheetLayouts legacy(sheets, state);
    QList<PreviewSheet> grid;
    legacy.CreatePageCanvasForPreviewLegacy(0, grid);
    ASSERT_EQ(grid.size(), 1);
    EXPECT_DOUBLE_EQ(grid.front().displayWidth, 700); // the window height on a landscape display
    EXPECT_DOUBLE_EQ(grid.front().displayHeight, 700 * 11 / 8.5);
    EXPECT_DOUBLE_EQ(grid.front().rowHeight, grid.front().displayHeight + 20);
    EXPECT_EQ(grid.front().canvas->Children().Count(), 30 + 2); // a mark at each place, two labels

    const QImage bitmap = LegacySheetLayouts::GenerateQRBitmap(*grid.front().canvas);
    EXPECT_EQ(bitmap.size(), QSize(816, 1056));
    EXPECT_EQ(bitmap.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace
} // namespace printingtest
