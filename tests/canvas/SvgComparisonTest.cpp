// Scenes of canvas objects drawn through the element layer and compared with the same scenes written as SVG
// and drawn by rsvg-convert.
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "platform/ui/RenderTarget.h"

#include "ObjectFixtures.h"
#include "support/SvgOracle.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

using namespace Rad::Iviru::XCanvas;
using ObjectFixtures::placed;
using platform::ui::Canvas;

namespace {

// The opacity and picture scenes also write this size as plain 260 and 200 in their SVG text, so a
// change here has to be made there too.
constexpr int SceneWidth = 260;
constexpr int SceneHeight = 200;

QString number(double value)
{
    return QString::number(value, 'g', 12);
}

// A label canvas with the objects placed on it as the designer places them.
QImage drawObjects(const std::vector<std::shared_ptr<XShape>>& objects, QSize size = {SceneWidth, SceneHeight})
{
    auto canvas = std::make_shared<Canvas>();
    canvas->SetWidth(size.width());
    canvas->SetHeight(size.height());
    // Objects are added in list order, so later ones are drawn over earlier ones and a background
    // has to come first. AddShapeToCanvas takes no canvas, which is why MainCanvas is set before
    // the call.
    for (const auto& object : objects) {
        object->MainCanvas = canvas;
        object->AddShapeToCanvas();
    }
    return platform::ui::RenderToImage(*canvas, size);
}

// Compares, and keeps both pictures where TAGWRIGHT_SVG_DUMP names a folder, to look at a failure.
void expectAlike(const char* scene, const QImage& ours, const QString& svg, int tolerance, double share,
                 bool blur = false, QSize size = {SceneWidth, SceneHeight})
{
    const QImage theirs = SvgOracle::Render(svg, size);
    // A fatal assertion returns from this helper only, not from the test that called it, and it
    // needs a function returning void. Nothing is dumped in that case, as there is no second
    // picture.
    ASSERT_FALSE(theirs.isNull()) << "rsvg-convert could not draw " << scene;
    const SvgOracle::Difference difference = SvgOracle::Compare(ours, theirs, tolerance, blur);
    const QString dump = qEnvironmentVariable("TAGWRIGHT_SVG_DUMP");
    // The pictures are saved before the check below and whether or not it passes, so a passing
    // scene can be looked at too.
    if (!dump.isEmpty()) {
        ours.save(QDir(dump).filePath(QString::fromLatin1(scene) + QStringLiteral("-ours.png")));
        theirs.save(QDir(dump).filePath(QString::fromLatin1(scene) + QStringLiteral("-rsvg.png")));
    }
    // Small differences are expected, since two renderers smooth edges differently. Tolerance is
    // handed to the comparison, and share is the highest sharePast a scene may reach. Scenes
    // dominated by flat or blended colour use 6 and 0.001, those with many outlines or glyphs 40
    // and a larger share.
    EXPECT_LE(difference.sharePast, share) << scene << ": " << difference.Describe().toStdString();
}

// Embeds the picture in the SVG text itself, so the scene needs no file beside it. PNG is
// lossless, so both renderers start from the same pixels.
QString pngData(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save can put anything into bytes.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// 8 x 8 squares of red and blue, with a white band across the middle.
QImage checkerPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    // The band is five rows high: for a height of 64 the middle is 32 and rows 30 to 34 are white.
    // The top-left square is blue, as (0 + 0) % 2 is 0, and the next one to the right is red. The
    // uneven pattern makes a shifted or stretched picture show up.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             std::abs(y - height / 2) < 3 ? qRgb(255, 255, 255)
                             : ((x / 8 + y / 8) % 2)      ? qRgb(220, 30, 30)
                                                          : qRgb(30, 30, 220));
    return picture;
}

} // namespace

TEST(SvgComparisonTest, TheEightDashStyles)
{
    const char* styles[] = {"Solid",           "Dash",          "Dot", "Dash Dot", "Dash Dot Dot", "Long Dash",
                            "Long Short Dash", "Very Long Dash"};
    // Lengths of dash and gap in multiples of the stroke thickness, paired with the styles above
    // by index. Both lists must keep the same order and length, and the loop below counts to the
    // same eight.
    const QList<QList<double>> patterns = {{},     {3, 1},       {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1},
                                           {5, 2}, {5, 1, 3, 1}, {10, 3}};
    constexpr double thickness = 3;
    std::vector<std::shared_ptr<XShape>> objects;
    QString body;
    for (int i = 0; i < 8; ++i) {
        // Two columns and four rows. The last box ends at x 250 and y 184, inside the scene.
        const double x = 10 + (i % 2) * 125, y = 10 + (i / 2) * 46, w = 115, h = 36;
        auto shape = placed<XRectangle>(x, y, w, h);
        shape->strokeStyle = QString::fromLatin1(styles[i]);
        shape->StrokeThickness = thickness;
        shape->strokeColor = QColor(20, 20, 20);
        shape->fillColor = QColor(250, 230, 120);
        objects.push_back(shape);
        // The stroke lies inside the box: the outline runs half a stroke in from its edges.
        QStringList dashes;
        // SVG measures dashes in user units, so the multiples are scaled: 3 and 1 at thickness 3
        // become 9 and 3.
        for (const double length : patterns[i])
            dashes.append(number(length * thickness));
        // The first box, 115 by 36 at (10, 10), gives a rectangle of 112 by 33 at (11.5, 11.5).
        // SVG starts the dashes at the top-left corner and runs clockwise, so a pattern that began
        // elsewhere would be out of step. The miter limit is written out because the SVG default
        // is 4. Solid has no dashes and needs the word none instead of an empty list.
        body +=
            QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#fae678\" stroke=\"#141414\" "
                           "stroke-width=\"%5\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" "
                           "stroke-miterlimit=\"10\" stroke-dasharray=\"%6\"/>")
                .arg(number(x + thickness / 2), number(y + thickness / 2), number(w - thickness), number(h - thickness),
                     number(thickness), dashes.isEmpty() ? QStringLiteral("none") : dashes.join(' '));
    }
    expectAlike("dashes", drawObjects(objects), SvgOracle::Document(SceneWidth, SceneHeight, body), 40, 0.002);
}

TEST(SvgComparisonTest, GradientRatiosInTheFourDirections)
{
    struct Case {
        const char* direction;
        double ratio;
        const char* x1;
        const char* y1;
        const char* x2;
        const char* y2;
        double first, second; // offsets by the ratio rule
    };
    // The offsets fit first = max(0, (ratio - 50) / 250) and second = min(1, 0.8 + ratio / 250).
    // For 25 that gives 0 and 0.9, for 75 it gives 0.1 and 1, and 50 would spread the blend over
    // the whole box. Backward Diagonal starts at the bottom left and ends at the top right.
    const Case cases[] = {
        {"Horizontal", 25, "0", "0", "1", "0", 0, 0.9},
        {"Vertical", 75, "0", "0", "0", "1", 0.1, 1},
        {"Forward Diagonal", 0, "0", "0", "1", "1", 0, 0.8},
        {"Backward Diagonal", 100, "0", "1", "1", "0", 0.2, 1},
    };
    std::vector<std::shared_ptr<XShape>> objects;
    QString body;
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const double x = 10 + (i % 2) * 125, y = 10 + (i / 2) * 95, w = 115, h = 80;
        auto shape = placed<XRectangle>(x, y, w, h);
        shape->fillStyle = QStringLiteral("Gradient");
        shape->gradientDirection = QString::fromLatin1(c.direction);
        shape->GradientRatio = c.ratio;
        shape->startColor = QColor(230, 40, 40);
        shape->endColor = QColor(40, 40, 230);
        objects.push_back(shape);
        // Coordinates from 0 to 1 are fractions of the box, so the diagonals run from corner to
        // corner although it is not square. Each gradient has its own id from the index, so each
        // rectangle refers to its own. The first arg call fills markers 1 to 9, and the second
        // fills the 10 and 11 that remain.
        body += QStringLiteral("<linearGradient id=\"g%1\" gradientUnits=\"objectBoundingBox\" x1=\"%2\" y1=\"%3\" "
                               "x2=\"%4\" y2=\"%5\"><stop offset=\"%6\" stop-color=\"#e62828\"/>"
                               "<stop offset=\"%7\" stop-color=\"#2828e6\"/></linearGradient>"
                               "<rect x=\"%8\" y=\"%9\" width=\"%10\" height=\"%11\" fill=\"url(#g%1)\"/>")
                    .arg(QString::number(i), QLatin1String(c.x1), QLatin1String(c.y1), QLatin1String(c.x2),
                         QLatin1String(c.y2), number(c.first), number(c.second), number(x), number(y))
                    .arg(number(w), number(h));
    }
    expectAlike("gradients", drawObjects(objects), SvgOracle::Document(SceneWidth, SceneHeight, body), 6, 0.001);
}

TEST(SvgComparisonTest, RoundedCornersAllNoneAndMixed)
{
    struct Case {
        bool tl, tr, bl, br;
    };
    // The flags are in the order top left, top right, bottom left, bottom right, which is not the
    // order in which the path below visits the corners. The four rows cover all corners, none, and
    // each diagonal pair.
    const Case cases[] = {
        {true, true, true, true}, {false, false, false, false}, {true, false, false, true}, {false, true, true, false}};
    constexpr double thickness = 2;
    std::vector<std::shared_ptr<XShape>> objects;
    QString body;
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const double x = 10 + (i % 2) * 125, y = 10 + (i / 2) * 95, w = 115, h = 80;
        auto shape = placed<XRectangle>(x, y, w, h);
        // Set in every case, so the second row tests rounding switched on with no corner chosen,
        // which must look like a plain rectangle.
        shape->isRoundRect = true;
        shape->roundRectRadiusX = 25;
        shape->roundRectRadiusY = 30;
        shape->roundRectApplyTopLeft = c.tl;
        shape->roundRectApplyTopRight = c.tr;
        shape->roundRectApplyBottomLeft = c.bl;
        shape->roundRectApplyBottomRight = c.br;
        shape->StrokeThickness = thickness;
        shape->strokeColor = QColor(0, 90, 0);
        shape->fillColor = QColor(180, 220, 255);
        objects.push_back(shape);
        // The outline is stretched into the box less half a stroke on each side, radii with it.
        const double sx = (w - thickness) / w, sy = (h - thickness) / h;
        const double left = x + thickness / 2, top = y + thickness / 2, right = left + w * sx, bottom = top + h * sy;
        const double rx = 0.25 * w * sx, ry = 0.30 * h * sy;
        // Draws a quarter ellipse to the given end point. The last flag of 1 makes it turn
        // clockwise, matching the direction of the path, so the corner bulges outwards.
        const auto arc = [&](double ex, double ey) {
            return QStringLiteral(" A %1 %2 0 0 1 %3 %4").arg(number(rx), number(ry), number(ex), number(ey));
        };
        // The path runs clockwise from the top edge. Each line stops one radius short of a rounded
        // corner, where an arc takes over, or goes right to the corner point of a square one. In
        // the first case it starts at x 39.25, which is 11 + 28.25.
        QString d = QStringLiteral("M %1 %2").arg(number(c.tl ? left + rx : left), number(top));
        d += QStringLiteral(" L %1 %2").arg(number(c.tr ? right - rx : right), number(top));
        if (c.tr)
            d += arc(right, top + ry);
        d += QStringLiteral(" L %1 %2").arg(number(right), number(c.br ? bottom - ry : bottom));
        if (c.br)
            d += arc(right - rx, bottom);
        d += QStringLiteral(" L %1 %2").arg(number(c.bl ? left + rx : left), number(bottom));
        if (c.bl)
            d += arc(left, bottom - ry);
        d += QStringLiteral(" L %1 %2").arg(number(left), number(c.tl ? top + ry : top));
        if (c.tl)
            d += arc(left + rx, top);
        // Closing the path also joins its two ends, so a square top-left corner gets a mitred join
        // like the others.
        d += QStringLiteral(" Z");
        body += QStringLiteral("<path d=\"%1\" fill=\"#b4dcff\" stroke=\"#005a00\" stroke-width=\"2\" "
                               "stroke-linejoin=\"miter\" stroke-miterlimit=\"10\"/>")
                    .arg(d);
    }
    expectAlike("corners", drawObjects(objects), SvgOracle::Document(SceneWidth, SceneHeight, body), 40, 0.002);
}

TEST(SvgComparisonTest, ARotatedEllipse)
{
    auto shape = placed<XEllipse>(60, 70, 120, 50);
    // Both the flag and the angle are set for a turned object.
    shape->rotated = true;
    shape->SetRotatedAngle(30);
    shape->StrokeThickness = 4;
    shape->strokeColor = QColor(120, 0, 120);
    shape->fillColor = QColor(255, 200, 0);
    // The box from (60, 70), 120 by 50, has its centre at (120, 95), which is also the turning
    // point. Half the stroke of 4 is taken off each half axis: 60 becomes 58 and 25 becomes 23. A
    // positive angle turns clockwise in SVG because y points down.
    const QString body = QStringLiteral("<ellipse cx=\"120\" cy=\"95\" rx=\"58\" ry=\"23\" fill=\"#ffc800\" "
                                        "stroke=\"#780078\" stroke-width=\"4\" transform=\"rotate(30 120 95)\"/>");
    expectAlike("ellipse", drawObjects({shape}), SvgOracle::Document(SceneWidth, SceneHeight, body), 40, 0.002);
}

TEST(SvgComparisonTest, AnImageFillAndItsFallbacks)
{
    const QImage picture = checkerPicture(96, 64);
    // The box has the size of the picture, so it is painted pixel for pixel and no difference in
    // scaling enters the comparison.
    auto textured = placed<XEllipse>(10, 10, 96, 64);
    textured->fillStyle = QStringLiteral("Image");
    textured->fontTexturePaint = std::make_shared<XBackground>();
    textured->fontTexturePaint->SetBitmapImage(std::make_shared<QImage>(picture));
    textured->FillOpacity = 0.7;
    auto noTexture = placed<XRectangle>(120, 10, 60, 64); // no record: the fill colour
    noTexture->fillStyle = QStringLiteral("Image");
    noTexture->fillColor = QColor(0, 160, 80);
    auto broken = placed<XRectangle>(190, 10, 60, 64); // a picture that cannot paint: the font colour
    broken->fillStyle = QStringLiteral("Image");
    // Differs from the font colour below, so the drawn colour tells which fallback was taken.
    broken->fillColor = QColor(0, 160, 80);
    broken->FontColor = QColor(200, 100, 0);
    broken->fontTexturePaint = std::make_shared<XBackground>();
    // A default QImage is null: the record exists but holds no pixels, unlike the rectangle before
    // it, which has no record.
    broken->fontTexturePaint->SetBitmapImage(std::make_shared<QImage>());

    // The ellipse clips the picture, and the fill opacity of 0.7 becomes the opacity of the image.
    // The two fallback rectangles are opaque.
    const QString body =
        QStringLiteral("<clipPath id=\"oval\"><ellipse cx=\"58\" cy=\"42\" rx=\"48\" ry=\"32\"/></clipPath>"
                       "<image x=\"10\" y=\"10\" width=\"96\" height=\"64\" preserveAspectRatio=\"none\" "
                       "clip-path=\"url(#oval)\" opacity=\"0.7\" xlink:href=\"%1\"/>"
                       "<rect x=\"120\" y=\"10\" width=\"60\" height=\"64\" fill=\"#00a050\"/>"
                       "<rect x=\"190\" y=\"10\" width=\"60\" height=\"64\" fill=\"#c86400\"/>")
            .arg(pngData(picture));
    expectAlike("texture", drawObjects({textured, noTexture, broken}),
                SvgOracle::Document(SceneWidth, SceneHeight, body), 40, 0.003);
}

TEST(SvgComparisonTest, FillOpacityAgainstElementOpacity)
{
    // The backdrop runs from white to black, so anything translucent takes a different colour
    // across its width and a wrong opacity cannot hide against one flat shade. A ratio of 50 puts
    // the stops at 0 and 1.
    auto background = placed<XRectangle>(0, 0, SceneWidth, SceneHeight);
    background->fillStyle = QStringLiteral("Gradient");
    background->startColor = QColor(255, 255, 255);
    background->endColor = QColor(0, 0, 0);
    background->GradientRatio = 50;
    // Makes two equal objects that differ only in position, so any difference between them comes
    // from how they are drawn.
    const auto dressed = [](double x) {
        auto shape = placed<XRectangle>(x, 40, 100, 100);
        shape->fillColor = QColor(230, 0, 0);
        shape->strokeColor = QColor(0, 0, 230);
        shape->StrokeThickness = 10;
        shape->FillOpacity = 0.5;
        return shape;
    };
    auto designed = dressed(20);
    auto printed = dressed(140);
    // The printed copy is the reduced path, as the printing page lays it out.
    auto canvas = std::make_shared<Canvas>();
    canvas->SetWidth(SceneWidth);
    canvas->SetHeight(SceneHeight);
    for (const auto& shape : std::vector<std::shared_ptr<XShape>>{background, designed}) {
        shape->MainCanvas = canvas;
        shape->AddShapeToCanvas();
    }
    // Only the clone goes on the canvas, never the printed object itself. It is given its position
    // explicitly, since it does not pass through AddShapeToCanvas.
    const auto copy = printed->ClonePath();
    canvas->Children().Append(copy);
    Canvas::SetLeft(*copy, printed->x);
    Canvas::SetTop(*copy, printed->y);
    const QImage ours = platform::ui::RenderToImage(*canvas, QSize(SceneWidth, SceneHeight));

    // On the left only the fill is translucent and the stroke stays solid. On the right fill and
    // stroke are first drawn together and then blended at half, so the backdrop shows through the
    // stroke as well, but the fill does not show through the stroke's inner half. Both strokes of
    // 10 lie inside boxes of 100, hence 90 by 90 set in by 5.
    const QString body = QStringLiteral(
        "<linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0\" stop-color=\"#ffffff\"/>"
        "<stop offset=\"1\" stop-color=\"#000000\"/></linearGradient>"
        "<rect x=\"0\" y=\"0\" width=\"260\" height=\"200\" fill=\"url(#bg)\"/>"
        "<rect x=\"25\" y=\"45\" width=\"90\" height=\"90\" fill=\"#e60000\" fill-opacity=\"0.5\" stroke=\"#0000e6\" "
        "stroke-width=\"10\"/>"
        "<g opacity=\"0.5\"><rect x=\"145\" y=\"45\" width=\"90\" height=\"90\" fill=\"#e60000\" stroke=\"#0000e6\" "
        "stroke-width=\"10\"/></g>");
    expectAlike("opacity", ours, SvgOracle::Document(SceneWidth, SceneHeight, body), 6, 0.001);
}

TEST(SvgComparisonTest, PictureWithOpacity)
{
    auto background = placed<XRectangle>(0, 0, SceneWidth, SceneHeight);
    background->fillColor = QColor(0, 200, 0);
    const QImage picture = checkerPicture(120, 80);
    auto shown = placed<XImage>(40, 50, 120, 80);
    shown->FillOpacity = 0.4;
    shown->SetImage(std::make_shared<QImage>(picture), nullptr);
    // The opacity blends the picture with the green behind it: a white pixel at 0.4 over (0, 200,
    // 0) becomes (102, 222, 102). The picture is shown at its own size of 120 by 80.
    const QString body = QStringLiteral("<rect width=\"260\" height=\"200\" fill=\"#00c800\"/>"
                                        "<image x=\"40\" y=\"50\" width=\"120\" height=\"80\" opacity=\"0.4\" "
                                        "preserveAspectRatio=\"none\" xlink:href=\"%1\"/>")
                             .arg(pngData(picture));
    expectAlike("picture", drawObjects({background, shown}), SvgOracle::Document(SceneWidth, SceneHeight, body), 6,
                0.001);
}

// Text: the lines are written into the SVG at positions worked out from the font's own metrics, so what is
// compared is where our layout puts each line and how it draws.
TEST(SvgComparisonTest, WrappedAlignedBoldAndItalicText)
{
    struct Case {
        const char* align;
        bool bold, italic, wrap;
        QStringList lines; // the lines the text must break into
        double x, y, w, h;
    };
    // The first three rows pair each alignment with a different weight or slant on a single line.
    // The last combines bold, italic and wrapping.
    const Case cases[] = {
        {"Left", false, false, false, {"Left text"}, 10, 10, 240, 40},
        {"Right", true, false, false, {"Bold right"}, 10, 55, 240, 40},
        {"Center", false, true, false, {"Italic centre"}, 10, 100, 240, 40},
        {"Center", true, true, true, {"one", "two", "three"}, 10, 145, 120, 50},
    };
    std::vector<std::shared_ptr<XShape>> objects;
    QString body;
    constexpr double size = 14;
    for (const Case& c : cases) {
        auto text = placed<XText>(c.x, c.y, c.w, c.h);
        text->FontName = QStringLiteral("Verdana");
        text->FontSize = size;
        text->Align = QString::fromLatin1(c.align);
        text->Bold = c.bold;
        text->Italic = c.italic;
        text->Wrapping = c.wrap;
        // The text is handed over as one string with spaces, so the line breaks come from the
        // layout. A break in another place puts words where the SVG has none, and the comparison
        // fails.
        text->TextValue = c.lines.join(QLatin1Char(' '));
        if (c.wrap)
            text->width = 60; // "one two" does not fit, "three" does
        objects.push_back(text);

        // Metrics of the very font Qt draws with, at a large size and scaled.
        QFont font(QStringLiteral("Verdana"));
        // Metrics at 1000 pixels lose little to rounding. Multiplying by 14 / 1000 brings them
        // down to the drawn size.
        font.setPixelSize(1000);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        // Qt may substitute another font where Verdana is missing. The family found here is the
        // one written into the SVG, so both sides draw with the same font.
        const QFontInfo used(font);
        const QFontMetricsF metrics(font);
        const double ascent = metrics.ascent() * size / 1000, line = metrics.lineSpacing() * size / 1000;
        const double width = c.wrap ? 60 : c.w;
        // The block of lines is centred vertically in the box. If the lines are together taller
        // than the box, top lies above it.
        const double top = c.y + (c.h - line * c.lines.size()) / 2;
        const QString anchor = QLatin1String(c.align) == QLatin1String("Left")    ? QStringLiteral("start")
                               : QLatin1String(c.align) == QLatin1String("Right") ? QStringLiteral("end")
                                                                                  : QStringLiteral("middle");
        // The SVG anchor says which point of the line x refers to: its start, end or middle. The
        // wrapped text is centred in the narrowed width of 60, so its x is 10 + 30 = 40.
        const double anchorX = anchor == QLatin1String("start") ? c.x
                               : anchor == QLatin1String("end") ? c.x + width
                                                                : c.x + width / 2;
        for (int i = 0; i < c.lines.size(); ++i) {
            // SVG places text by its baseline, so the ascent is added to the top of each line. The
            // line goes in unescaped, so the words in the table must not contain an ampersand or
            // an angle bracket.
            body += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\" font-weight=\"%5\" "
                                   "font-style=\"%6\" text-anchor=\"%7\" fill=\"#000000\">%8</text>")
                        .arg(number(anchorX), number(top + i * line + ascent), used.family(), number(size),
                             c.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
                             c.italic ? QStringLiteral("italic") : QStringLiteral("normal"), anchor, c.lines[i]);
        }
    }
    // This is the one scene compared with blur on, since two renderers shape the edges of small
    // glyphs differently even where the lines sit in the same place.
    expectAlike("text", drawObjects(objects), SvgOracle::Document(SceneWidth, SceneHeight, body), 40, 0.004, true);
}
