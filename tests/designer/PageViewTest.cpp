// The page as it starts: local settings and counters, the label canvas (a scene dump of a fresh label, grid,
// border, backgrounds, a Landscape label), rulers, fit factors and zoom steps, and the command bar.
#include "DesignerPageFixture.h"

#include "canvas/XBarcode.h"
#include "canvas/XText.h"
#include "designer/LabelCanvas.h"
#include "designer/RulerWidget.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"
#include "platform/ui/RenderTarget.h"
#include "support/Artefacts.h"
#include "support/QrOracles.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace designertest;
using platform::ui::Path;

namespace {

// The page keeps its start values in this container, so a test stores a value here before the page
// is built and reads the same keys back afterwards.
platform::SettingsContainer& settings()
{
    return platform::ApplicationData::Current().LocalSettings();
}

// Plain values copied out of a grid line's path, so the tests can compare positions, colours and
// stacking without casting geometry and brushes again.
struct LineSummary {
    QLineF line;
    QColor stroke;
    double thickness;
    double opacity;
    int z;
};

// The canvas children, one line of text each, and the grid lines among them.
struct SceneDump {
    QStringList text;
    QList<LineSummary> lines;
    // Not owned: it points at a child of the dumped canvas and is good only while the canvas keeps
    // that child. It stays null when no path has the border's z index, so tests assert it before
    // use.
    const Path* border = nullptr;
};

// Walks the children in canvas order and sorts them by what casts succeed: no path gives a bare z
// entry, a path with line geometry goes into both the text and the line list, and another path
// goes into the text alone. The order of the line list is the order in which the canvas received
// the lines, and the grid test relies on that.
SceneDump Dump(const platform::ui::Canvas& canvas)
{
    SceneDump dump;
    dump.text << QStringLiteral("canvas %1 x %2").arg(canvas.Width()).arg(canvas.Height());
    for (qsizetype i = 0; i < canvas.Children().Count(); ++i) {
        const auto& child = canvas.Children().at(i);
        const auto* path = dynamic_cast<const Path*>(child.get());
        if (!path) {
            dump.text << QStringLiteral("element z=%1").arg(child->CanvasZIndex());
            continue;
        }
        const auto* stroke = dynamic_cast<const platform::ui::SolidColorBrush*>(path->Stroke.Get().get());
        // A missing or non-solid brush gives an invalid QColor, which equals no valid colour, so a
        // later colour check fails instead of crashing here.
        const QColor colour = stroke ? stroke->Color : QColor();
        if (const auto* line = dynamic_cast<const platform::ui::LineGeometry*>(path->Data.Get().get())) {
            dump.lines.append(LineSummary{QLineF(line->StartPoint, line->EndPoint), colour, path->StrokeThickness,
                                          path->Opacity(), path->CanvasZIndex()});
            dump.text << QStringLiteral("line (%1,%2)-(%3,%4) %5 %6 opacity %7 z=%8")
                             .arg(line->StartPoint.x())
                             .arg(line->StartPoint.y())
                             .arg(line->EndPoint.x())
                             .arg(line->EndPoint.y())
                             .arg(colour.name(QColor::HexArgb))
                             .arg(path->StrokeThickness)
                             .arg(path->Opacity())
                             .arg(path->CanvasZIndex());
        } else {
            // The border is told from other shapes by its z index alone. If two paths had this
            // index, the later child would win.
            if (path->CanvasZIndex() == -9992)
                dump.border = path;
            dump.text << QStringLiteral("path %1 x %2 stroke %3 %4 z=%5")
                             .arg(path->Width())
                             .arg(path->Height())
                             .arg(colour.name(QColor::HexArgb))
                             .arg(path->StrokeThickness)
                             .arg(path->CanvasZIndex());
        }
    }
    return dump;
}

// Must return void because ASSERT_TRUE returns from the function it stands in. A file that cannot
// be opened marks the test as failed but does not stop the caller. Truncating lets a new run
// replace the old text.
void KeepArtefact(const QString& name, const QStringList& lines)
{
    QFile file(testsupport::ArtefactPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The temporary stream flushes into the file when it is destroyed at the end of this
    // statement, before the file itself closes.
    QTextStream(&file) << lines.join(QLatin1Char('\n')) << '\n';
}

// Unlike the cast in Dump this one is unchecked: the path must have a stroke and it must be a
// solid colour brush. It suits the border path once the test has asserted that there is one.
QColor strokeOf(const Path& path)
{
    return static_cast<const platform::ui::SolidColorBrush&>(*path.Stroke).Color;
}

TEST_F(DesignerPageTest, FirstRunWritesEverySettingAndShowsTheTipsOnce)
{
    ClearSettings();
    Open();
    // QVariant lets the stored texts and the one bool stand in the same table. PROMPTED is
    // expected as a bool, the others as text, even where they hold numbers.
    struct Expected {
        const char* key;
        QVariant value;
    } expected[] = {{"USECOUNT", "0"},       {"LAUNCHCOUNT", "1"}, {"PROMPTED", false}, {"DISPLAYGRID", "True"},
                    {"SNAPTOGRID", "False"}, {"UNITS", "Inches"},  {"DIVISIONS", "4"}};
    for (const Expected& e : expected)
        EXPECT_EQ(settings().value(e.key), e.value) << e.key;
    EXPECT_EQ(dialogs.shown.size(), 1);
    // value(0) yields an empty string for an empty list, so a missing dialog fails this check
    // without an out-of-range access after the non-fatal size check.
    EXPECT_TRUE(dialogs.shown.value(0).startsWith("Tips \n\n1. You can create an object"));
    EXPECT_FALSE(page->displayTips);
    const XSingleton& state = XSingleton::Instance();
    EXPECT_TRUE(state.DisplayGrid);
    EXPECT_FALSE(state.SnapToGrid);
    EXPECT_EQ(state.DivisionsPerInch, 4);
    EXPECT_EQ(state.GalleryAction, QString(""));
    // One undo state: the fresh document.
    EXPECT_EQ(page->undoShapeListList.size(), 1);
    EXPECT_TRUE(page->undoShapeListList.at(0).isEmpty());

    // The first page goes before the second is opened, and the settings are not cleared in
    // between. The second start therefore meets the values the first one wrote, and the dialog
    // count has to stay at 1.
    page.reset();
    Open();
    EXPECT_EQ(dialogs.shown.size(), 1) << "tips only in the first run";
}

// Building a page is enough to count a launch; it need not be shown. Nine pages from empty
// settings give 1 to 7 and then 7 twice more, which shows that the count holds at its upper end.
TEST_F(DesignerPageTest, LaunchCountStopsAtSevenAndDivisionsBelowOneBecomeOne)
{
    ClearSettings();
    QStringList counts;
    for (int launch = 0; launch < 9; ++launch) {
        LabelPage p;
        counts << settings().value("LAUNCHCOUNT").toString();
    }
    EXPECT_EQ(counts, (QStringList{"1", "2", "3", "4", "5", "6", "7", "7", "7"}));
    // Zero and a negative number are both raised to 1, in the shared state and in the stored
    // setting. The corrected value is compared as the number 1, while the input was text.
    for (const char* stored : {"0", "-3"}) {
        settings().setValue("DIVISIONS", QString::fromLatin1(stored));
        LabelPage p;
        EXPECT_EQ(XSingleton::Instance().DivisionsPerInch, 1) << stored;
        EXPECT_EQ(settings().value("DIVISIONS"), QVariant(1)) << stored;
    }
}

// With seven launches, five uses and no earlier prompt, the start sets PROMPTED in both the
// settings and the shared state. The three values have to be stored before Open, because the page
// acts on them while it starts.
TEST_F(DesignerPageTest, RatingMomentIsRememberedWithoutADialogInTheLabelKind)
{
    settings().setValue("LAUNCHCOUNT", "7");
    settings().setValue("USECOUNT", "5");
    settings().setValue("PROMPTED", false);
    Open();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(settings().value("PROMPTED"), QVariant(true));
    EXPECT_TRUE(XSingleton::Instance().Prompted);
}

TEST_F(DesignerPageTest, UnknownGalleryActionIsResetAndAnUncleanEndReopensTheAutosave)
{
    // Both fields are set before the page is built, because its start consumes them: afterwards
    // the action is empty and the flag is false.
    XSingleton& state = XSingleton::Instance();
    state.GalleryAction = QStringLiteral("NoSuchAction");
    state.FailSafeOpen = true;
    // No autosave to reopen: the page keeps a new document on the default template, without a message.
    QFile::remove(QDir(platform::ApplicationData::Current().LocalFolder()).filePath("CurrentLabel.labelxml"));
    page = std::make_unique<LabelPage>();
    page->resize(1280, 800);
    page->show();
    // Showing a window is asynchronous, so the test waits for the exposure and then handles the
    // events still queued before it looks at the page.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->ShapeList->isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(state.FailSafeOpen);
    EXPECT_EQ(state.GalleryAction, QString(""));
    EXPECT_EQ(page->undoShapeListList.size(), 1);
}

TEST_F(DesignerPageTest, FreshLabelSceneDump)
{
    Open();
    ASSERT_TRUE(page->mainCanvas);
    EXPECT_EQ(page->cv, page->mainCanvas);
    const auto& label = *XSingleton::Instance().LabelVO;
    // Label sides are in inches and the canvas has 96 units to the inch, so a side of 2 inches
    // becomes 192 units.
    const double W = label.Width * 96, H = label.Height * 96;
    EXPECT_DOUBLE_EQ(page->mainCanvas->Width(), W);
    EXPECT_DOUBLE_EQ(page->mainCanvas->Height(), H);
    const SceneDump dump = Dump(*page->mainCanvas);
    KeepArtefact(QStringLiteral("fresh-label-scene.txt"), dump.text);

    ASSERT_NE(dump.border, nullptr);
    EXPECT_EQ(strokeOf(*dump.border), PageGeometry::WhiteSmoke());
    EXPECT_EQ(dump.border->StrokeThickness, 1.0);
    EXPECT_EQ(dump.border->Width(), W);

    int horizontal = 0, vertical = 0, majors = 0;
    // Each line is classed by its direction and its distance from the origin. The lines on the far
    // edges are checked for thickness and opacity but left out of the counts, since they close the
    // label and need not fall on a grid step.
    for (const LineSummary& l : dump.lines) {
        EXPECT_EQ(l.thickness, 0.5);
        EXPECT_EQ(l.opacity, 1.0);
        const bool isHorizontal = l.line.y1() == l.line.y2();
        const double at = isHorizontal ? l.line.y1() : l.line.x1();
        // An exact comparison is meant here: the closing line has to lie at the very value
        // computed for the side. When the side is a multiple of 24, a grid line at that place is
        // left out too, and the counts below agree with this.
        const bool edge = (isHorizontal && at == H) || (!isHorizontal && at == W);
        if (edge)
            continue;
        (isHorizontal ? horizontal : vertical) += 1;
        // fmod gives the remainder above a multiple, so a position a hair below 48 would give
        // nearly 24 and fail. Positions may exceed a multiple by rounding but not fall short of
        // it.
        EXPECT_NEAR(std::fmod(at, 24), 0, 1e-9) << "every 24 units";
        // With four divisions every second line is major: 0, 48 and 96 are major, 24 and 72 minor.
        // Majors have the higher z index, so they lie over the minor lines where the two cross.
        const bool major = std::fmod(at, 48) == 0;
        majors += major;
        EXPECT_EQ(l.z, major ? -9997 : -9998);
        EXPECT_EQ(l.stroke, major ? PageGeometry::LightGray() : PageGeometry::WhiteSmoke());
    }
    // Lines start at 0 and stop before the far edge, which makes ceil the right count. A side of
    // 192 has 8 lines, 0 to 168; a side of 100 would have 5, 0 to 96.
    EXPECT_EQ(horizontal, int(std::ceil(H / 24)));
    EXPECT_EQ(vertical, int(std::ceil(W / 24)));
    EXPECT_EQ(majors, int(std::ceil(H / 48)) + int(std::ceil(W / 48)));
    auto* canvas = dynamic_cast<LabelCanvas*>(page->mainCanvas.get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Kind(), LabelCanvas::BackgroundKind::Solid);
    const auto* solid = dynamic_cast<const platform::ui::SolidColorBrush*>(canvas->Background().get());
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->Color, PageGeometry::White());
    EXPECT_EQ(solid->Opacity, 1.0);
}

// Changes the display state and the background together, rebuilds the page for each row and
// compares the canvas with that row. The state lives in singletons and carries over from row to
// row, so every row sets all the fields it depends on.
TEST_F(DesignerPageTest, GridFollowsDisplayUnitsDivisionsAndBackground)
{
    Open();
    XSingleton& state = XSingleton::Instance();
    auto& background = *XCanvasSingleton::Instance().LabelBackground;
    struct Case {
        const char* name;
        bool display;
        const char* units;
        int divisions;
        const char* fillStyle;
        QRgb fill;
        LabelCanvas::BackgroundKind kind;
        // Distance between neighbouring lines in canvas units. Five divisions of an inch give 96 /
        // 5 = 19.2, and four divisions of a centimetre give 96 / 4 / 2.54, about 9.45.
        double spacing;
        // Opacity of the grid lines, not of the background. The plain red and the picture rows
        // expect 0.3, while white and the gradient keep full lines, so the fill colour and the
        // fill style both play a part.
        double opacity;
        // Set for the odd number of divisions, where no line may take the minor colour.
        bool allMajor;
    } cases[] = {
        {"grid off", false, "Inches", 4, "Solid", 0xFFFFFFFF, LabelCanvas::BackgroundKind::Solid, 0, 0, false},
        {"five divisions", true, "Inches", 5, "Solid", 0xFFFFFFFF, LabelCanvas::BackgroundKind::Solid, 19.2, 1, true},
        {"centimetres", true, "Centimeters", 4, "Solid", 0xFFFFFFFF, LabelCanvas::BackgroundKind::Solid,
         96.0 / 4 / 2.54, 1, false},
        {"red", true, "Inches", 4, "Solid", 0xFFFF0000, LabelCanvas::BackgroundKind::Solid, 24, 0.3, false},
        {"gradient", true, "Inches", 4, "Gradient", 0xFFFF0000, LabelCanvas::BackgroundKind::Gradient, 24, 1, false},
        {"picture", true, "Inches", 4, "Image", 0xFFFFFFFF, LabelCanvas::BackgroundKind::Image, 24, 0.3, false},
    };
    QStringList artefact;
    for (const Case& c : cases) {
        state.DisplayGrid = c.display;
        state.Units = QString::fromLatin1(c.units);
        state.DivisionsPerInch = c.divisions;
        background.FillStyle = QString::fromLatin1(c.fillStyle);
        background.FillColor = QColor::fromRgba(c.fill);
        // The same half opacity in every row shows that the background's opacity reaches the brush
        // in all three kinds and stays apart from the opacity of the grid lines.
        background.FillOpacity = 0.5;
        // The fields set above show on the canvas after this call, so the dump has to follow it.
        page->InitPage();
        const SceneDump dump = Dump(*page->mainCanvas);
        artefact << QStringLiteral("# %1").arg(QString::fromLatin1(c.name)) << dump.text;
        auto* canvas = dynamic_cast<LabelCanvas*>(page->mainCanvas.get());
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->Kind(), c.kind) << c.name;
        EXPECT_EQ(canvas->Background()->Opacity, 0.5) << c.name;
        ASSERT_NE(dump.border, nullptr);
        // The border also depends on the grid: light grey when it stands alone, white smoke when
        // grid lines are shown.
        EXPECT_EQ(strokeOf(*dump.border), c.display ? PageGeometry::WhiteSmoke() : PageGeometry::LightGray()) << c.name;
        if (!c.display) {
            EXPECT_TRUE(dump.lines.isEmpty()) << c.name;
            continue;
        }
        // The spacing check reads index 2, so a short list has to end the test here instead of
        // being read past its end.
        ASSERT_GT(dump.lines.size(), 3) << c.name;
        // The first horizontal line after the bottom edge is at 0, the next one spacing further.
        EXPECT_NEAR(dump.lines.at(2).line.y1(), c.spacing, 1e-9) << c.name;
        for (const LineSummary& l : dump.lines)
            EXPECT_EQ(l.opacity, c.opacity) << c.name;
        if (c.allMajor) {
            // Starts at 1 because index 0 is the bottom edge line, which is not one of the grid
            // steps.
            for (qsizetype i = 1; i < dump.lines.size(); ++i) {
                if (dump.lines.at(i).stroke == PageGeometry::WhiteSmoke())
                    ADD_FAILURE() << c.name << ": a minor line with odd divisions";
            }
        }
    }
    KeepArtefact(QStringLiteral("grid-variants-scene.txt"), artefact);
}

TEST_F(DesignerPageTest, BackgroundsPaintThroughTheRenderPath)
{
    Open();
    // Without the grid no line can fall on a sampled pixel and shift its grey value.
    XSingleton::Instance().DisplayGrid = false;
    auto& background = *XCanvasSingleton::Instance().LabelBackground;
    // Rebuilds the page before rendering, so each change to the background made between two calls
    // is in the image.
    auto render = [&] {
        page->InitPage();
        return platform::ui::RenderToImage(*page->mainCanvas, 96.0);
    };
    // Takes the pixel at a fraction of the width on the middle row. Using width - 1 keeps a
    // fraction of 1 inside the image. The gradient runs sideways, so one row is enough.
    auto grey = [](const QImage& image, double fx) {
        return qGray(image.pixel(int(fx * (image.width() - 1)), image.height() / 2));
    };

    background.FillStyle = QStringLiteral("Gradient");
    background.GradientDirection = QStringLiteral("Horizontal");
    background.GradientStartColor = QColor(Qt::white);
    background.GradientStopColor = QColor(Qt::black);
    // At 50 the mid grey lies at the middle of the label, so white to black should give about 128
    // there, with 12 allowed for rounding and interpolation.
    background.GradientRatio = 50;
    background.FillOpacity = 1;
    QImage image = render();
    EXPECT_GT(grey(image, 0.02), 240);
    EXPECT_NEAR(grey(image, 0.5), 128, 12);
    EXPECT_LT(grey(image, 0.98), 15);
    // Ratio 0: the end colour is reached at 80 % of the width.
    background.GradientRatio = 0;
    image = render();
    EXPECT_LT(grey(image, 0.85), 15);

    // A picture stretched over the label at the background's opacity.
    auto picture = std::make_shared<QImage>(4, 2, QImage::Format_ARGB32);
    picture->fill(QColor(Qt::black));
    background.FillStyle = QStringLiteral("Image");
    background.SetBitmapImage(picture);
    background.FillOpacity = 0.5;
    image = render();
    // Half opacity over nothing leaves an alpha of 0.5 * 255, about 128, in the rendered image.
    // This reads the blending directly, without a backdrop to subtract.
    EXPECT_NEAR(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 128, 3);
    EXPECT_LT(qGray(image.pixel(image.width() - 3, image.height() - 3)), 15);
}

TEST_F(DesignerPageTest, LabelBorderTakesTheBackgroundStrokeAndTheLabelIsCentred)
{
    Open();
    auto& background = *XCanvasSingleton::Instance().LabelBackground;
    // With a stroke of its own, the background decides the border's colour, thickness and dashes
    // in place of the default thin border checked on the fresh label.
    background.StrokeThickness = 2;
    background.StrokeStyle = QStringLiteral("Long Dash");
    background.StrokeColor = QColor(Qt::red);
    page->InitPage();
    const SceneDump dump = Dump(*page->mainCanvas);
    ASSERT_NE(dump.border, nullptr);
    EXPECT_EQ(strokeOf(*dump.border), QColor(Qt::red));
    EXPECT_EQ(dump.border->StrokeThickness, 2.0);
    EXPECT_EQ(dump.border->StrokeDashArray.Get(), (QList<double>{5, 2}));

    // Smaller than the view, the label sits in its middle, the margins around it.
    page->zoomfactor = 0.5;
    page->InitPage();
    QCoreApplication::processEvents();
    // The extent is in unzoomed canvas units, so the distance between the two mapped corners must
    // be the extent times the zoom factor.
    const QSizeF extent = page->LabelExtent();
    const QPointF topLeft = view().FromCanvas(QPointF(0, 0));
    const QPointF bottomRight = view().FromCanvas(QPointF(extent.width(), extent.height()));
    EXPECT_NEAR(bottomRight.x() - topLeft.x(), extent.width() * 0.5, 1e-6);
    // The view places the scene on whole pixels.
    EXPECT_NEAR(topLeft.x(), viewport()->width() - bottomRight.x(), 2.5);
    EXPECT_NEAR(topLeft.y(), viewport()->height() - bottomRight.y(), 2.5);
}

TEST_F(DesignerPageTest, LandscapeLabelExchangesSidesAndRulersStartAtItsEdge)
{
    Open();
    auto& label = *XSingleton::Instance().LabelVO;
    // Landscape swaps the sides on the canvas: 4 by 2 inches becomes 2 * 96 = 192 wide and 4 * 96
    // = 384 high, while the label keeps its own Width and Height.
    label.Width = 4;
    label.Height = 2;
    label.Layout = QStringLiteral("Landscape");
    page->InitAll();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(page->mainCanvas->Width(), 192);
    EXPECT_DOUBLE_EQ(page->mainCanvas->Height(), 384);
    const SceneDump dump = Dump(*page->mainCanvas);
    KeepArtefact(QStringLiteral("landscape-4x2-scene.txt"), dump.text);
    // Looks for the closing line over the full height at the new width. It would lie at 384 if the
    // grid still used the unswapped sides.
    bool rightEdge = false;
    for (const LineSummary& l : dump.lines)
        rightEdge |= l.line == QLineF(192, 0, 192, 384);
    EXPECT_TRUE(rightEdge);

    // 0 on each ruler lies at the label's top-left corner on screen, and the next number one inch on.
    const QPointF corner = view().viewport()->mapTo(page.get(), view().FromCanvas(QPointF(0, 0)).toPoint());
    const auto& h = page->RulerHorzCanvas->Marks();
    ASSERT_GE(h.numbers.size(), 2);
    const QSizeF zero = RulerWidget::MeasureNumber("0");
    // A mark stores the top-left corner of its text, which is centred on its tick, so half the
    // text's width leads to the tick. The list begins with 0 at the label's edge; the negative
    // numbers are looked for in the whole list further down.
    EXPECT_NEAR(h.numbers.at(0).topLeft.x() + zero.width() / 2, corner.x(), 1.0);
    EXPECT_NEAR(h.numbers.at(1).topLeft.x() - h.numbers.at(0).topLeft.x(), 96 * page->zoomfactor, 1.0);
    const auto& v = page->RulerVertCanvas->Marks();
    ASSERT_FALSE(v.numbers.isEmpty());
    EXPECT_EQ(v.numbers.at(0).text, "0");
    const double vertZero = v.numbers.at(0).topLeft.y() + zero.height() / 2;
    // Marks on the vertical ruler count from the top of the scroller, so the scroller's offset in
    // the page is added before the comparison.
    EXPECT_NEAR(vertZero + page->mainScroller->mapTo(page.get(), QPoint(0, 0)).y(), corner.y(), 1.0);
    // Numbers before the label's edge are negative.
    bool negative = false;
    for (const auto& n : h.numbers)
        negative |= n.text.startsWith('-');
    EXPECT_TRUE(negative);
}

// The smaller of the two fit factors is the one at which the whole label fits both ways; the
// larger would push one side out of view. The canvas has to be drawn at that same scale.
TEST_F(DesignerPageTest, StartZoomFitsTheWindowThePageIsShownIn)
{
    Open();
    EXPECT_DOUBLE_EQ(page->zoomfactor, std::min(page->ComputeFitWidthZommFactor(), page->ComputeFitHeightZommFactor()));
    EXPECT_DOUBLE_EQ(page->mainCanvas->scale(), page->zoomfactor);
}

TEST_F(DesignerPageTest, RulersFollowTheScroll)
{
    Open();
    // Three steps in from the fitted zoom make the label wider than the view, which gives the
    // scroll bar a range to move in.
    for (int i = 0; i < 3; ++i)
        page->ZoomInClick();
    QCoreApplication::processEvents();
    QScrollBar* bar = view().horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 150) << "the label is wider than the view";
    // Works out the place of 0 from the mark "1", one zoomed inch to its right, because 0 itself
    // may be scrolled away. If "1" is missing too, the result is NaN, which fails every
    // EXPECT_NEAR.
    auto zeroAt = [&] {
        for (const auto& n : page->RulerHorzCanvas->Marks().numbers) {
            if (n.text == "1")
                return n.topLeft.x() - 96 * page->zoomfactor;
        }
        return std::nan("");
    };
    const double before = zeroAt();
    bar->setValue(bar->value() + 150);
    // No events are handled between the scroll and this check, so the ruler has to update its
    // marks within the scroll bar's own change signal. Scrolling right by 150 moves the zero left
    // by 150.
    EXPECT_NEAR(zeroAt(), before - 150, 1.0);
    const QPointF corner = view().viewport()->mapTo(page.get(), view().FromCanvas(QPointF(0, 0)).toPoint());
    EXPECT_NEAR(zeroAt() + RulerWidget::MeasureNumber("1").width() / 2, corner.x(), 1.0);
}

// At every window size the horizontal ruler's ticks run to its end, past the label's right edge when the
// label is in view: a maximised window keeps no ruler of its first size.
TEST_F(DesignerPageTest, RulersFollowTheCanvasAtEveryWindowSize)
{
    Open();
    // The sizes go up and down in turn, so marks kept from an earlier size would show as too short
    // after growing.
    for (const QSize size : {QSize(1920, 1200), QSize(1024, 700), QSize(2560, 1440), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        page->resize(size);
        QCoreApplication::processEvents();
        const auto& ticks = page->RulerHorzCanvas->Marks().ticks;
        ASSERT_FALSE(ticks.isEmpty());
        // The largest position is searched for, so the check does not depend on the order in which
        // the ticks are stored.
        double last = 0;
        for (const auto& tick : ticks)
            last = std::max(last, tick.position);
        // Distance between two ticks on screen: at zoom 1 with 4 divisions it is 24. The lower
        // bound of 1 avoids a division by zero. The last tick may stop up to one such step before
        // the ruler's end.
        const double step = 96.0 * page->zoomfactor / std::max(1, page->rulerdivisions);
        EXPECT_GE(last, page->RulerHorzCanvas->width() - step - 1) << "the ticks stop short of the ruler's end";
        const double labelRight =
            view()
                .viewport()
                ->mapTo(page.get(), view().FromCanvas(QPointF(XSingleton::Instance().LabelVO->Width, 0)).toPoint())
                .x();
        if (labelRight <= page->RulerHorzCanvas->width()) {
            EXPECT_GE(last, labelRight - step - 1) << "the ruler ends before the label does";
        }
    }
}

TEST_F(DesignerPageTest, FitFactorsNeverReachZeroAndZoomStepsLandOnThem)
{
    Open();
    page->resize(60, 40);
    // resize alone is held to the widget's minimum size; fixing the size sets the minimum and
    // maximum too, so the page really becomes this small. The fit factors must stay positive even
    // when there is hardly any room for the label.
    page->setFixedSize(60, 40);
    EXPECT_GT(page->ComputeFitWidthZommFactor(), 0);
    EXPECT_GT(page->ComputeFitHeightZommFactor(), 0);
    // Lifts the limits set by setFixedSize, without which the next resize would be clamped to 60
    // by 40.
    page->setMinimumSize(0, 0);
    page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    page->resize(1280, 800);
    QCoreApplication::processEvents();

    const double fw = page->ComputeFitWidthZommFactor();
    // A step is 0.2, so from 0.1 below the fit a plain step would jump over it. The command stops
    // at the fit instead, and the next one goes the full 0.2 further.
    page->zoomfactor = fw - 0.1;
    page->ZoomInClick();
    EXPECT_DOUBLE_EQ(page->zoomfactor, fw);
    page->ZoomInClick();
    EXPECT_NEAR(page->zoomfactor, fw + 0.2, 1e-12);
    // Near the top the step is cut short: 11.9 + 0.2 would be 12.1, but the zoom stays at 12, also
    // when the command is repeated.
    page->zoomfactor = 11.9;
    page->ZoomInClick();
    EXPECT_EQ(page->zoomfactor, 12);
    page->ZoomInClick();
    EXPECT_EQ(page->zoomfactor, 12);
    // The lower end is 0.4, and a second step out leaves it there.
    page->zoomfactor = 0.5;
    page->ZoomOutClick();
    EXPECT_EQ(page->zoomfactor, 0.4);
    page->ZoomOutClick();
    EXPECT_EQ(page->zoomfactor, 0.4);
    // The label is drawn at the new zoom and objects come back with it.
    AddRect(QRectF(10, 10, 50, 50), 0);
    page->ZoomInClick();
    EXPECT_DOUBLE_EQ(page->mainCanvas->scale(), page->zoomfactor);
    EXPECT_TRUE(page->mainCanvas->Children().Contains(page->ShapeList->at(0)->GetElement()));
}

TEST_F(DesignerPageTest, EveryCommandHasAnIconAndATipAndUnbuiltOnesSaySo)
{
    Open();
    const QList<QToolButton*> buttons = page->CommandButtons();
    ASSERT_GE(buttons.size(), 20);
    for (QToolButton* button : buttons) {
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
        EXPECT_FALSE(button->icon().pixmap(30, 30).isNull()) << button->objectName().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        EXPECT_GE(button->minimumSize().height(), 48) << button->objectName().toStdString();
        // Undo, Redo and Paste stand idle while there is nothing for them; the others say why they do not work.
        const bool idle = button == page->UndoButton || button == page->RedoButton || button == page->PasteButton;
        // Holds in both directions: a button that can be used, or is merely idle, must not carry
        // the note, and any other disabled button must carry it.
        EXPECT_EQ(button->isEnabled() || idle, !button->toolTip().contains("not available"))
            << button->objectName().toStdString();
    }
    for (QToolButton* tool : {page->HandButton, page->RectangleButton, page->TextButton, page->BarcodeButton,
                              page->DeleteButton, page->ZoomInButton})
        EXPECT_TRUE(tool->isEnabled() && tool->isVisible()) << tool->objectName().toStdString();
    EXPECT_FALSE(page->SymbolButton->isVisible()) << "the label kind has no symbol tool";
    EXPECT_TRUE(page->HandButton->isChecked());
    EXPECT_TRUE(page->UndoButton->isVisible());

    // A narrow window keeps every working command and fits the bar on the smallest desktop screen (1024 wide).
    page->resize(1024, 700);
    QCoreApplication::processEvents();
    for (QToolButton* button : buttons) {
        // At this width the commands whose tip says they are not available are hidden, which
        // leaves room for the working ones. Disabled but idle buttons such as Undo stay visible.
        if (button != page->SymbolButton && button != page->ExportButton) { // neither belongs to the label kind
            EXPECT_EQ(button->isVisible(), !button->toolTip().contains("not available"))
                << button->objectName().toStdString();
        }
    }
    EXPECT_LE(page->minimumSizeHint().width(), 1024);
    page->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->UndoButton->isVisible());
}

// Narrower than the bar, the window is not held wider: the bar scrolls sideways and makes room for its scroll
// bar, and every working command is still reached by scrolling.
TEST_F(DesignerPageTest, NarrowWindowScrollsTheBarInsteadOfGrowing)
{
    Open();
    auto* scroller = page->findChild<QScrollArea*>("BottomBarScroller");
    ASSERT_NE(scroller, nullptr);
    // Height of the bar without a scroll bar, kept as the measure for both later sizes.
    const int wideHeight = scroller->height();
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    // QRect::bottom is y + height - 1, so this says that the bar ends exactly at the last row of
    // the viewport.
    EXPECT_EQ(page->BottomBar->geometry().bottom(), scroller->viewport()->height() - 1);

    page->resize(800, 800);
    QCoreApplication::processEvents();
    EXPECT_LE(page->minimumSizeHint().width(), 800);
    EXPECT_EQ(page->width(), 800);
    ASSERT_TRUE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_GT(scroller->horizontalScrollBar()->maximum(), 0);
    // The scroll bar's height is added to the scroller instead of being taken from the buttons, so
    // the bar is not cut off below.
    EXPECT_EQ(scroller->height(), wideHeight + scroller->horizontalScrollBar()->height()) << "the bar stays whole";
    EXPECT_EQ(scroller->geometry().bottom(), page->height() - 1);
    scroller->ensureWidgetVisible(page->RedoButton);
    QCoreApplication::processEvents();
    // The button's place is taken relative to the viewport after scrolling, and the whole
    // rectangle has to lie inside it, not just a part.
    const QPoint redo = page->RedoButton->mapTo(scroller->viewport(), QPoint(0, 0));
    EXPECT_TRUE(scroller->viewport()->rect().contains(QRect(redo, page->RedoButton->size()))) << "reached by scrolling";

    page->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_EQ(scroller->height(), wideHeight);
}

} // namespace

// A web address of 100 characters typed into a QR code drawn at the default size: what the designer's view
// shows reads back (zbar, from the view's own pixels).
TEST_F(DesignerPageTest, AQrCodeOfALongAddressReadsFromTheScreen)
{
    Open();
    const QByteArray address = "https://tagwright.example/labels/catalogue/2026/winter/spices-and-herbs/"
                               "item?sku=TW-000123&ref=abcde";
    // Fixes the length of the sample, since the amount of text decides how fine the code's modules
    // get at a given size. An edited address of another length stops the test here.
    ASSERT_EQ(address.size(), 100);
    auto qr = std::make_shared<XBarcode>();
    qr->SetFillColor(QColor(Qt::white));
    qr->x = qr->y = 10;
    // The size a newly drawn shape would get, so the code is no larger than what a user has on
    // screen without resizing it.
    qr->width = page->currentShapeWidth;
    qr->height = page->currentShapeHeight;
    qr->ReplaceBarcodeName(QStringLiteral("QR Code"));
    qr->ReplaceText(QString::fromLatin1(address));
    qr->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(qr);
    // Selection marks drawn over the code could spoil the reading, so nothing is left selected
    // before the view is grabbed.
    page->ClearAllSelection();
    QCoreApplication::processEvents();
    const QImage shown = viewport()->grab().toImage();
    shown.save(testsupport::ArtefactPath(QStringLiteral("qr-on-screen.png")));
    EXPECT_EQ(testsupport::zbarReadQr(shown, true), address);
}

// Each typed text swaps the text's element for a new one, while the screen is repainted only where something
// changed. What the screen keeps after many edits (more than the canvas parks before letting replaced elements
// go) is the last text alone, as a full repaint draws it: no replaced element is drawn or left behind, also for
// texts wider than their box, turned, on a zoomed label.
TEST_F(DesignerPageTest, ATextTypedOverAndOverShowsOnlyItsLastTextOnScreen)
{
    // Handling events can queue further ones, such as a repaint after a layout change, so three
    // rounds run, each with a short wait for timers.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(1);
        }
    };
    struct Case {
        const char* name;
        int zoomSteps;
        double angle;
    };
    for (const Case& c : {Case{"plain", 0, 0}, Case{"zoomed and turned", 2, 30}}) {
        SCOPED_TRACE(c.name);
        Open();
        for (int i = 0; i < c.zoomSteps; ++i)
            page->ZoomInClick();
        auto text = std::make_shared<XText>();
        text->SetPos(30, 30);
        text->width = 240;
        text->height = 60;
        text->FontSize = 30;
        text->TextValue = QStringLiteral("first");
        if (c.angle != 0) {
            text->rotated = true;
            text->SetRotatedAngle(c.angle);
        }
        text->zIndex = XCanvasSingleton::Instance().CurrentZIndex;
        // Moves the shared counter on, so a shape added later would get a higher z index than this
        // text.
        XCanvasSingleton::Instance().CurrentZIndex += 20;
        text->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(text);
        page->ClearAllSelection();
        // SetText works on the selection, so the text has to be selected again after
        // ClearAllSelection. Otherwise the edits below would not reach it.
        page->AddSelectionToCanvas(text);
        settle();
        // Wide and narrow texts alternate, so remains of a long one would stay visible beside the
        // short one that follows.
        const QStringList words = {QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), QStringLiteral("i"),
                                   QStringLiteral("MMMM mmm"), QStringLiteral("Tagwright"),
                                   QStringLiteral("..........")};
        // Ninety edits go through the five words 18 times each. The page settles after every edit,
        // so each text is really painted before the next one replaces it.
        for (int i = 0; i < 90; ++i) {
            page->SetText(words[i % words.size()]);
            settle();
        }
        page->SetText(QStringLiteral("last"));
        settle();
        ASSERT_EQ(text->TextValue, QStringLiteral("last"));
        QScreen* screen = window()->screen();
        ASSERT_TRUE(screen);
        const QPoint at = viewport()->mapTo(viewport()->window(), QPoint(0, 0));
        // Reads the pixels the screen already holds, without asking for a new painting. It has to
        // come before grab and RedrawPage, which would replace the very traces the test looks for.
        const QImage kept =
            screen->grabWindow(window()->winId(), at.x(), at.y(), viewport()->width(), viewport()->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        // Paints the view afresh from the current scene, so a replaced element still in the scene
        // shows here even if the screen looked right. One common format makes the three images
        // comparable pixel by pixel.
        const QImage repainted = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The same label built anew, nothing parked: what the screen should show.
        page->RedrawPage();
        settle();
        const QImage rebuilt = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(kept.size(), repainted.size());
        ASSERT_EQ(kept.size(), rebuilt.size());
        // The label's part of the view: the buttons over its top right are no part of the view's own drawing.
        const QRect label =
            QRect(view().FromCanvas(QPointF(0, 0)).toPoint(),
                  view().FromCanvas(QPointF(page->mainCanvas->Width(), page->mainCanvas->Height())).toPoint())
                .intersected(kept.rect());
        ASSERT_FALSE(label.isEmpty());
        // Edges drawn across the boundary of a partial repaint may be smoothed a little differently; a stale
        // drawing differs by far more.
        const auto far = [](QRgb a, QRgb b) {
            // The largest difference among red, green and blue decides. A smoothed edge that is
            // off by 60 is accepted, while black left on white differs by 255 and counts.
            return std::max(
                       {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))})
                   > 96;
        };
        // Buttons shown over the view are no part of its drawing.
        QRegion compared(label);
        // Each button is mapped to the window and shifted by the viewport's origin, which gives
        // its rectangle in the coordinates of the images.
        for (const QWidget* button : page->findChildren<QToolButton*>()) {
            if (button->isVisible())
                compared -= QRect(button->mapTo(viewport()->window(), QPoint(0, 0)) - at, button->size());
        }
        int differing = 0;
        // The rectangles of a QRegion do not overlap, so no pixel is visited twice. Their bottom
        // and right are the last row and column inside, hence the <= in both loops.
        for (const QRect& part : compared) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    // The first comparison finds traces left on the screen, the second finds
                    // elements still drawn by a full repaint. A pixel wrong in both counts twice,
                    // which does no harm because the sum has to be 0.
                    differing += far(kept.pixel(x, y), rebuilt.pixel(x, y));
                    differing += far(repainted.pixel(x, y), rebuilt.pixel(x, y));
                }
            }
        }
        EXPECT_EQ(differing, 0);
        // The pictures are kept on failure alone. Both cases use the same names, so if both fail,
        // those of the second remain.
        if (differing) {
            kept.save(testsupport::ArtefactPath(QStringLiteral("typed-text-on-screen.png")));
            repainted.save(testsupport::ArtefactPath(QStringLiteral("typed-text-repainted.png")));
            rebuilt.save(testsupport::ArtefactPath(QStringLiteral("typed-text-rebuilt.png")));
        }
    }
}
