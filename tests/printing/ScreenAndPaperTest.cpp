// What the designer shows of each object kind against what the printed sheet holds at the same scale, pixel by
// pixel: every kind, upright and turned (lines at 45 and 90 degrees too), so that no kind or property can draw
// differently on paper.
#include "SheetFixtures.h"

#include "app/state/BarcodeFontRegistration.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "platform/ui/Brush.h"
#include "platform/ui/RenderTarget.h"
#include "support/Artefacts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace printingtest {
namespace {

// At 96 units to the inch this is a drawing at 288 dpi, fine enough for small shifts to show as
// differing pixels.
constexpr double Scale = 3; // pixels per canvas unit

// One object kind at one angle. `make` is a factory rather than a finished shape, because the test
// needs two independent objects: the turned one and an upright one to compare it with.
struct KindCase {
    const char* kind;
    double angle;
    std::function<std::shared_ptr<XShape>()> make;
    int tolerancePercent = 1; // of the drawn pixels
    // GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in
    // failure messages.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind << " at " << c.angle; }
};

// Gives the kinds a common box, stroke and fill. Callers override what they need afterwards, as
// the barcode does with its stroke and fill.
template <typename Kind> std::shared_ptr<Kind> boxed(double x, double y, double w, double h)
{
    auto shape = std::make_shared<Kind>();
    shape->x = x;
    shape->y = y;
    shape->width = w;
    shape->height = h;
    shape->SetStrokeColor(QColor(20, 40, 160));
    shape->StrokeThickness = 3;
    shape->SetFillColor(QColor(230, 120, 40));
    shape->FillOpacity = 1;
    return shape;
}

std::shared_ptr<XShape> line(int flip)
{
    auto l = boxed<XLine>(60, 20, 120, 50);
    l->flip = flip;
    return l;
}

std::shared_ptr<XShape> text()
{
    auto t = boxed<XText>(40, 20, 170, 50);
    t->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Enter from Keyboard"));
    t->TextValue = QStringLiteral("Tagwright 42");
    t->FontName = QStringLiteral("DejaVu Sans");
    t->FontSize = 22;
    t->FontColor = QColor(Qt::black);
    t->Align = QStringLiteral("Center");
    return t;
}

// The red and blue blocks differ in size and sit near opposite corners, so a mirrored, turned or
// shifted picture cannot match the correct one by symmetry.
std::shared_ptr<XShape> picture()
{
    auto p = boxed<XImage>(70, 10, 110, 76);
    auto bitmap = std::make_shared<QImage>(44, 30, QImage::Format_ARGB32);
    bitmap->fill(QColor(40, 160, 90));
    QPainter painter(bitmap.get());
    painter.fillRect(QRect(4, 4, 18, 12), QColor(200, 30, 30));
    painter.fillRect(QRect(24, 16, 16, 10), QColor(20, 20, 200));
    // Painting has to end before the bitmap is handed to the shape, since the painter works on
    // that same image.
    painter.end();
    p->FillOpacity = 1;
    p->SetImage(bitmap, nullptr);
    return p;
}

// White fill and no stroke leave the symbol itself as the drawn part, so the pixel tolerance is
// measured against the bars or modules and not against a filled box.
std::shared_ptr<XShape> barcode(const QString& name, const QString& data)
{
    auto b = boxed<XBarcode>(30, 4, 190, 88);
    b->StrokeThickness = 0;
    b->SetFillColor(QColor(Qt::white));
    b->BarcodeFontSize = 24;
    b->PointSize = 3;
    b->ReplaceBarcodeName(name);
    b->ReplaceText(data);
    return b;
}

// Nine kinds at 0 and 30 degrees give 18 cases, and the two lines at 45 and 90 degrees add 4, so
// 22 in all. Those last four name no percentage and get the default of 1.
std::vector<KindCase> kindCases()
{
    std::vector<KindCase> cases;
    const std::pair<const char*, std::function<std::shared_ptr<XShape>()>> kinds[] = {
        {"rectangle", [] { return boxed<XRectangle>(60, 18, 130, 60); }},
        {"ellipse", [] { return boxed<XEllipse>(60, 18, 130, 60); }},
        {"line", [] { return line(0); }},
        {"flipped line", [] { return line(1); }},
        {"text", text},
        {"picture", picture},
        {"Code 128", [] { return barcode(QStringLiteral("Code 128 Auto"), QStringLiteral("TW-000123")); }},
        {"QR code", [] { return barcode(QStringLiteral("QR Code"), QStringLiteral("https://tagwright.example/a")); }},
        {"QR code from its print cache",
         [] {
             auto qr = barcode(QStringLiteral("QR Code"), QStringLiteral("https://tagwright.example/b"));
             // The counter is process-wide. Setting it back before the cache is generated keeps
             // this case from depending on how many codes were cached earlier in the run.
             XCanvasSingleton::Instance().QRCounter = 0;
             qr->GenerateCache();
             return qr;
         }},
    };
    for (const auto& [kind, make] : kinds) {
        // The print-cache picture is made at 300 dpi and resampled onto the page: its module edges may move by
        // a pixel.
        const int percent = QLatin1String(kind).startsWith(QLatin1String("QR code from")) ? 8 : 1;
        for (const double angle : {0.0, 30.0})
            cases.push_back({kind, angle, make, percent});
    }
    for (const double angle : {45.0, 90.0}) {
        cases.push_back({"line", angle, [] { return line(0); }});
        cases.push_back({"flipped line", angle, [] { return line(1); }});
    }
    return cases;
}

// Pixels whose colours differ by more than a third of the range in some channel.
int differing(const QImage& a, const QImage& b)
{
    // Reads `b` at the coordinates of `a`, so both images must have the same size; the test
    // asserts that before comparing the printed label.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // The channel with the largest difference decides. A difference of exactly 85 still
            // counts as equal, which lets faint antialiasing differences pass.
            if (std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())})
                > 85)
                ++count;
        }
    }
    return count;
}

// Compares with pure white exactly, so pale edge pixels count as drawn too. That makes the
// tolerance derived from this count slightly larger than one based on solid pixels.
int nonWhite(const QImage& a)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != qRgb(255, 255, 255);
    }
    return count;
}

class ScreenAndPaper : public SheetTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // Runs once before the first case, because the barcode cases need the packaged fonts to be
    // registered by the time they draw.
    static void SetUpTestSuite()
    {
        Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    }

    // The object as the designer puts it on its canvas, on a white label.
    QImage Designer(XShape& shape) const
    {
        // The canvas has the size of one label, here 252 x 96 units, so the image is 756 x 288
        // pixels, the same size as the piece Printed() cuts from the sheet.
        const SheetGeometry g = sheets.Geometry();
        auto canvas = std::make_shared<SheetCanvas>(g.labelW, g.labelH);
        canvas->Background = std::make_shared<platform::ui::SolidColorBrush>(QColor(Qt::white));
        // The shape is given its canvas before it is set up and added. The link is dropped again
        // after drawing, so the object does not stay tied to this temporary canvas when the sheets
        // are built from it.
        shape.MainCanvas = canvas;
        shape.Setup();
        shape.AddShapeToCanvas();
        const QImage drawn =
            platform::ui::RenderToImage(*canvas, QSize(int(g.labelW * Scale), int(g.labelH * Scale)), 96 * Scale);
        shape.MainCanvas.reset();
        return drawn.convertToFormat(QImage::Format_RGB32);
    }

    // The first label of the printed sheet, painted as the printer is painted, at the same scale.
    QImage Printed()
    {
        const auto& pages = sheets.CollectPrintSheets();
        EXPECT_EQ(pages.size(), 1);
        // A function that returns a value cannot use the ASSERT macros. The empty image returned
        // here makes the caller's size assertion fail instead of reading a page that does not
        // exist.
        if (pages.isEmpty())
            return {};
        const SheetCanvas& sheet = *pages[0];
        QImage page(int(sheet.Width() * Scale), int(sheet.Height() * Scale), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the paper has to be painted white before the
        // sheet is drawn.
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        platform::ui::RenderElement(painter, sheet, QRectF(0, 0, page.width(), page.height()));
        painter.end();
        const SheetGeometry g = sheets.Geometry();
        // Margins of 0.1875 and 0.5 in put the first label at (18, 48) units, which is pixel (54,
        // 144) at this scale.
        const QPointF at = g.Origin(0) * Scale;
        return page.copy(
            QRect(int(std::lround(at.x())), int(std::lround(at.y())), int(g.labelW * Scale), int(g.labelH * Scale)));
    }
};

TEST_P(ScreenAndPaper, PrintedLabelMatchesTheDesignerPixelForPixel)
{
    const KindCase& c = GetParam();
    std::shared_ptr<XShape> shape = c.make();
    shape->rotated = c.angle != 0;
    shape->SetRotatedAngle(c.angle);
    shape->GetNewElement();
    shapes->append(shape);
    const QImage designer = Designer(*shape);
    ASSERT_FALSE(designer.isNull());

    // The same object upright, to show that a turn is far beyond the tolerance.
    std::shared_ptr<XShape> upright = c.make();
    const QImage uprightDrawing = Designer(*upright);

    boxes.copies = QStringLiteral("1");
    boxes.labels = QStringLiteral("1");
    // This call builds the sheets, so the shape must already be in the list and the boxes filled
    // in.
    sheets.NumLabelTextChanged(boxes.labels);
    const QImage printed = Printed();
    // Must be fatal: differing() would otherwise read outside the smaller image.
    ASSERT_EQ(printed.size(), designer.size());

    const int drawn = nonWhite(designer);
    // Two blank images would agree perfectly, so a kind that draws nothing has to fail here.
    ASSERT_GT(drawn, 500) << "the object draws nothing";
    // For example, 20000 drawn pixels allow 200 differing ones at 1 percent and 1600 at 8 percent.
    // Small drawings get the floor of 60, since a few edge pixels would exceed their percentage.
    const int tolerance = std::max(60, drawn * c.tolerancePercent / 100);
    EXPECT_LE(differing(designer, printed), tolerance);
    if (c.angle != 0) {
        // Proves that the comparison can see a turn at all: with a tolerance of 200, the turned
        // and the upright drawing must differ in more than 800 pixels.
        EXPECT_GT(differing(designer, uprightDrawing), 4 * tolerance) << "the turn hardly shows";
    }
    // The pictures are kept just for failed cases, named by kind and angle so that designer and
    // print can be laid side by side.
    if (HasFailure()) {
        designer.save(testsupport::ArtefactPath(
            QStringLiteral("screen-and-paper-%1-%2-designer.png").arg(QString::fromLatin1(c.kind)).arg(c.angle)));
        printed.save(testsupport::ArtefactPath(
            QStringLiteral("screen-and-paper-%1-%2-printed.png").arg(QString::fromLatin1(c.kind)).arg(c.angle)));
    }
}

// The case list holds factories, so no shape is built while tests are being registered; that waits
// until a test body runs, after the fonts are in place.
INSTANTIATE_TEST_SUITE_P(EveryKind, ScreenAndPaper, ::testing::ValuesIn(kindCases()));

// A turned line lies along its turned end points on paper.
TEST_F(SheetTest, TurnedLinePrintsAlongItsTurnedEnds)
{
    for (const double angle : {45.0, 90.0}) {
        auto l = std::make_shared<XLine>();
        l->x = 60;
        l->y = 20;
        l->width = 120;
        l->height = 50;
        l->StrokeThickness = 3;
        l->SetStrokeColor(QColor(Qt::black));
        l->rotated = true;
        l->SetRotatedAngle(angle);
        // The list is emptied for each angle; otherwise the line of the first round would still be
        // drawn in the second.
        shapes->clear();
        shapes->append(l);
        sheets.NumLabelTextChanged(QStringLiteral("1"));
        const auto& pages = sheets.CollectPrintSheets();
        ASSERT_EQ(pages.size(), 1);
        QImage page(int(pages[0]->Width() * Scale), int(pages[0]->Height() * Scale), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        platform::ui::RenderElement(painter, *pages[0], QRectF(0, 0, page.width(), page.height()));
        painter.end();
        const QPointF origin = sheets.Geometry().Origin(0);
        // The end points are relative to the label, which is why the label's origin is added
        // before scaling to page pixels.
        const auto [start, finish] = l->PrintEndPoints();
        // Dark along the turned line a little inside each end; white where the upright line would be.
        for (const double t : {0.15, 0.5, 0.85}) {
            // Walks from one end to the other. At t = 0.5 this is the box centre (120, 45) plus
            // the origin (18, 48), times 3: pixel (414, 279).
            const QPointF on = (origin + start + (finish - start) * t) * Scale;
            EXPECT_LT(qGray(page.pixel(on.toPoint())), 100) << angle << " at " << t;
        }
        const auto [uprightStart, uprightFinish] = l->EndPoints();
        // Sampled near one end on purpose: the upright and the turned line cross at the box
        // centre, so the middle would be dark in both cases.
        const QPointF off = (origin + uprightStart + (uprightFinish - uprightStart) * 0.15) * Scale;
        EXPECT_GT(qGray(page.pixel(off.toPoint())), 200) << angle;
    }
}

} // namespace
} // namespace printingtest
