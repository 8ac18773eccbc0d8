// The sheet drawing of the template and page panels: box sizes by the sheet's proportions, label rolls at their
// own size up to 200, labels past the box left out, landscape by turning the labels or the whole drawing, and
// the page panel's label fills and outlines built from a working background.

#include "panels/document/SheetPreview.h"

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "canvas/XBackground.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Shape.h"

#include <gtest/gtest.h>

namespace {

namespace SheetPreview = ApplicationSettings::SheetPreview;
using Rad::Iviru::Value::LabelVO;
using Rad::Iviru::Value::PageVO;
using Rad::Iviru::XCanvas::XBackground;
using SheetPreview::Style;

// Builds a page in inches ("IN") with margins at their defaults. Rows and columns default to 1, so
// a test that cares only about the box gets one label; the media name decides whether the page
// counts as a sheet or as a label roll.
PageVO sheet(double w, double h, int rows = 1, int columns = 1, const char* media = "iso-letter")
{
    PageVO p(QStringLiteral("IN"));
    p.Width = w;
    p.Height = h;
    p.Rows = rows;
    p.Columns = columns;
    p.Media = QString::fromLatin1(media);
    return p;
}

// Gaps stay at their defaults, so tests that need a pitch larger than the label set
// HorizontalSpace and VerticalSpace themselves.
LabelVO label(double w, double h, const char* layout = "Portrait")
{
    LabelVO l(QStringLiteral("IN"));
    l.Width = w;
    l.Height = h;
    l.Layout = QString::fromLatin1(layout);
    return l;
}

// w and h are the page in inches, boxW and boxH the expected drawing in pixels. A sheet gets a
// fixed box chosen by its proportions, while a roll is measured at 96 pixels per inch.
struct BoxCase {
    double w, h;
    const char* media;
    const char* layout;
    Style style;
    double boxW, boxH;
};

class PreviewBox : public ::testing::TestWithParam<BoxCase> {};

// The label is a tiny 0.1 x 0.1 in, so its size plays no part in the box; from the label, just the
// layout matters here.
TEST_P(PreviewBox, FollowsTheSheetsProportionsOrTheRollsSize)
{
    const BoxCase& c = GetParam();
    const SheetPreview::Layout l =
        SheetPreview::Compute(sheet(c.w, c.h, 1, 1, c.media), label(0.1, 0.1, c.layout), c.style);
    EXPECT_NEAR(l.box.width(), c.boxW, 1e-9);
    EXPECT_NEAR(l.box.height(), c.boxH, 1e-9);
}

// Roll rows keep their own size while both sides stay within 200: 0.47 in x 96 = 45.12. A longer
// roll shrinks evenly: 3.54 in is 339.84 pixels, so both sides are multiplied by 200 / 339.84, and
// 4 x 1 in, 384 x 96 pixels, becomes 200 x 50.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewBox,
    ::testing::Values(BoxCase{8.5, 11, "iso-letter", "Portrait", Style::Template, 150, 200},
                      BoxCase{11, 8.5, "iso-letter", "Portrait", Style::Template, 200, 150},
                      BoxCase{5, 5, "iso-letter", "Portrait", Style::Template, 150, 150},
                      // A landscape label turns the template panel's sheet.
                      BoxCase{8.5, 11, "iso-letter", "Landscape", Style::Template, 200, 150},
                      // The page panel turns the drawing instead.
                      BoxCase{8.5, 11, "iso-letter", "Landscape", Style::Geometry, 150, 200},
                      // Ratio 10/9 exactly is tall; 0.9 exactly is wide.
                      BoxCase{9, 10, "iso-letter", "Portrait", Style::Geometry, 150, 200},
                      BoxCase{10, 9, "iso-letter", "Portrait", Style::Geometry, 200, 150},
                      BoxCase{0.47, 0.47, "diecutroll-portrait", "Portrait", Style::Template, 45.12, 45.12},
                      BoxCase{1.1, 3.54, "diecutroll-portrait", "Portrait", Style::Template, 1.1 * 96 * 200 / 339.84,
                              200},
                      BoxCase{4, 1, "contiroll-landscape", "Portrait", Style::Geometry, 200, 50},
                      BoxCase{1.5, 1, "diecutroll-landscape", "Portrait", Style::Geometry, 144, 96}));

// Two rows of three labels on Letter. The pitch is label plus gap, 2.75 in across and 1.5 in down,
// and the margins are added once, before the first column and row.
TEST(SheetPreviewLayout, LabelsRunRowByRowAndThosePastTheBoxAreLeftOut)
{
    PageVO p = sheet(8.5, 11, 2, 3);
    p.TopMargin = 0.5;
    p.LeftMargin = 0.25;
    LabelVO l = label(2.5, 1);
    l.HorizontalSpace = 0.25;
    l.VerticalSpace = 0.5;
    const SheetPreview::Layout layout = SheetPreview::Compute(p, l, Style::Template);
    ASSERT_EQ(layout.labels.size(), 6);
    // Sheet pixels per drawing pixel across: 816 / 150 = 5.44. Down the page it is 1056 / 200 =
    // 5.28, since the fixed box does not keep Letter's exact proportions, so the two axes must be
    // scaled separately.
    const double k = 8.5 * 96 / 150;
    // Index 4 is the second row's second label, because labels are stored row by row and there are
    // three columns. Its left edge is 3 in from the page's edge: 288 / 5.44 = 52.9 pixels.
    EXPECT_NEAR(layout.labels[4].left(), (0.25 + 2.75) * 96 / k, 1e-9);
    EXPECT_NEAR(layout.labels[4].top(), (0.5 + 1.5) * 96 / (11.0 * 96 / 200), 1e-9);
    EXPECT_NEAR(layout.labels[4].width(), 2.5 * 96 / k, 1e-9);

    // A fourth column would end 2.75 in past the page: more than 10 pixels beyond the box.
    p.Columns = 4;
    EXPECT_EQ(SheetPreview::Compute(p, l, Style::Template).labels.size(), 6);
    // No rows or columns draw no labels in the template panel.
    p.Rows = 0;
    EXPECT_TRUE(SheetPreview::Compute(p, l, Style::Template).labels.isEmpty());
}

// Both styles handle the same landscape label, 2 x 1 in with a 0.5 in gap, in different ways: the
// template style swaps the label's sides and sets no rotation, the page style keeps the sides and
// marks the whole drawing as rotated.
TEST(SheetPreviewLayout, LandscapeTurnsTheTemplateLabelsButNotTheirGaps)
{
    PageVO p = sheet(8.5, 11, 1, 2);
    LabelVO l = label(2, 1, "Landscape");
    l.HorizontalSpace = 0.5;
    const SheetPreview::Layout t = SheetPreview::Compute(p, l, Style::Template);
    ASSERT_EQ(t.labels.size(), 2);
    EXPECT_FALSE(t.rotated);
    EXPECT_NEAR(t.labels[0].width() * t.kx, 96, 1e-9); // the label's height across
    // Multiplying by kx undoes the drawing's scale. The second label starts after one swapped
    // label of 96 and the gap of 48; the gap is still HorizontalSpace although the label has been
    // turned.
    EXPECT_NEAR(t.labels[1].left() * t.kx, 96 + 48, 1e-9);
    const SheetPreview::Layout g = SheetPreview::Compute(p, l, Style::Geometry);
    EXPECT_TRUE(g.rotated);
    EXPECT_NEAR(g.labels[0].width() * g.kx, 192, 1e-9);
    const auto drawing = SheetPreview::Build(g, nullptr, true);
    ASSERT_TRUE(drawing->RenderTransform().has_value());
    // The turn is about the middle of the upright 150 x 200 box, hence the centre 75, 100. Another
    // centre would shift the drawing as well as turn it.
    EXPECT_EQ(drawing->RenderTransform()->Angle, -90);
    EXPECT_EQ(drawing->RenderTransform()->CenterX, 75);
    EXPECT_EQ(drawing->RenderTransform()->CenterY, 100);
}

// Points lie on the unit square, x to the right and y down, so {0, 0} to {1, 0} runs from left to
// right across the label, whatever its size.
struct PointCase {
    const char* direction;
    bool landscape;
    QPointF start, end;
};

class GradientPointTable : public ::testing::TestWithParam<PointCase> {};

TEST_P(GradientPointTable, ByDirectionAndLayout)
{
    const PointCase& c = GetParam();
    const auto [start, end] = SheetPreview::GradientPoints(QString::fromLatin1(c.direction), c.landscape);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
}

// For the four known names the landscape direction is the upright one turned a quarter clockwise:
// Vertical runs down when upright and to the left in landscape. "Sideways" stands for an unknown
// name: it falls back to the Horizontal points when upright, but to {0, 0} to {1, 1} in landscape.
INSTANTIATE_TEST_SUITE_P(
    Table, GradientPointTable,
    ::testing::Values(PointCase{"Horizontal", false, {0, 0}, {1, 0}}, PointCase{"Vertical", false, {0, 0}, {0, 1}},
                      PointCase{"Forward Diagonal", false, {0, 0}, {1, 1}},
                      PointCase{"Backward Diagonal", false, {0, 1}, {1, 0}},
                      PointCase{"Sideways", false, {0, 0}, {1, 0}}, PointCase{"Horizontal", true, {0, 0}, {0, 1}},
                      PointCase{"Vertical", true, {1, 0}, {0, 0}}, PointCase{"Forward Diagonal", true, {1, 0}, {0, 1}},
                      PointCase{"Backward Diagonal", true, {0, 0}, {1, 1}},
                      PointCase{"Sideways", true, {0, 0}, {1, 1}}));

// Fill and outline of the page panel's labels: gradient stops by the ratio, the outline's dashes and thickness,
// white for a picture fill without a picture.
TEST(SheetPreviewLabels, FillAndOutlineFollowTheWorkingBackground)
{
    XBackground b;
    b.FillStyle = QStringLiteral("Gradient");
    b.GradientRatio = 0;
    b.FillOpacity = 0.6;
    // The cast also checks the kind of brush: any other brush gives null, which the assertion
    // stops before the stops are read.
    auto fill = std::dynamic_pointer_cast<platform::ui::LinearGradientBrush>(SheetPreview::LabelFill(b, false));
    ASSERT_NE(fill, nullptr);
    EXPECT_DOUBLE_EQ(fill->GradientStops[0].Offset, 0);
    EXPECT_DOUBLE_EQ(fill->GradientStops[1].Offset, 0.8);
    EXPECT_DOUBLE_EQ(fill->Opacity, 0.6);
    // At ratio 0 the stops are 0 and 0.8; at 75 the first has moved to 0.1 and the second has
    // reached 1. The second argument is now true, so the landscape points apply and the end is 0,
    // 1.
    b.GradientRatio = 75;
    fill = std::dynamic_pointer_cast<platform::ui::LinearGradientBrush>(SheetPreview::LabelFill(b, true));
    EXPECT_DOUBLE_EQ(fill->GradientStops[0].Offset, 0.1);
    EXPECT_DOUBLE_EQ(fill->GradientStops[1].Offset, 1);
    EXPECT_EQ(fill->EndPoint, QPointF(0, 1));

    b.FillStyle = QStringLiteral("Image");
    auto white = std::dynamic_pointer_cast<platform::ui::SolidColorBrush>(SheetPreview::LabelFill(b, false));
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->Color, QColor(Qt::white));

    const SheetPreview::Layout layout = SheetPreview::Compute(sheet(8.5, 11, 1, 1), label(2, 1), Style::Geometry);
    // With a background passed, the single label adds two shapes after the sheet, the fill first
    // and the outline over it. The outline is therefore child 2, and the count is checked before
    // it is picked by index.
    auto outlineOf = [&](const XBackground& background) {
        const auto drawing = SheetPreview::Build(layout, &background, false);
        EXPECT_EQ(drawing->Children().Count(), 3); // sheet, fill, outline
        return std::dynamic_pointer_cast<platform::ui::Rectangle>(drawing->Children().at(2));
    };
    // An untouched background still gives a thin outline of 0.5 and leaves the dash list unset,
    // which is different from setting an empty list.
    XBackground thin;
    auto outline = outlineOf(thin);
    EXPECT_DOUBLE_EQ(outline->StrokeThickness, 0.5);
    EXPECT_FALSE(outline->StrokeDashArray.Get().has_value());
    XBackground dashed;
    dashed.StrokeThickness = 2;
    dashed.StrokeStyle = QStringLiteral("Long Short Dash");
    dashed.StrokeColor = QColor(Qt::red);
    outline = outlineOf(dashed);
    EXPECT_DOUBLE_EQ(outline->StrokeThickness, 2);
    // Dash and gap lengths alternate: a long dash of 5, a gap of 1, a short dash of 3 and a gap of
    // 1.
    EXPECT_EQ(*outline->StrokeDashArray.Get(), (QList<double>{5, 1, 3, 1}));
}

TEST(SheetPreviewLabels, RollsAreTheFourRollMedia)
{
    for (const char* media :
         {"contiroll-landscape", "diecutroll-landscape", "contiroll-portrait", "diecutroll-portrait"})
        EXPECT_TRUE(SheetPreview::IsLabelRollOneByOne(QString::fromLatin1(media)));
    // The media name must match in full and in letter case: a capital first letter, an empty name
    // and the bare start "diecutroll" are all taken as sheets.
    for (const char* media : {"iso-a4", "Diecutroll-portrait", "", "diecutroll"})
        EXPECT_FALSE(SheetPreview::IsLabelRollOneByOne(QString::fromLatin1(media)));
}

} // namespace
