/*
 * Checks the canvas shape kinds: their starting values, geometry, stacking order, cached drawing
 * elements and the Replace setters that redraw them. Tests that cover every kind take fresh
 * objects from one table of factories, and a helper finds each object's concrete probe type to
 * reach its protected members. Not all state belongs to a single shape: constructing one writes a
 * handle size into a singleton, chosen by document flags in another, and SetPos writes a static
 * anchor that the minimum height depends on. A fixture puts the flags and the anchor back for
 * tests whose outcome turns on them. Element tests compare pointers, since whether an element is
 * kept, redrawn or replaced is the behaviour under test.
 */
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "platform/ui/RenderTarget.h"

#include "support/QtPrinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <functional>

using namespace Rad::Iviru::XCanvas;
using platform::ui::Canvas;
using Rad::Iviru::Util::XSingleton;

namespace {

// Opens the protected working state of a kind to the tests.
template <typename Kind> struct Probe : Kind {
    using Kind::adornerElement;
    using Kind::CheckAndSetMinimumHeight;
    using Kind::CheckAndSetMinimumWidth;
    using Kind::counterVO;
    using Kind::divisionsPerInch;
    using Kind::element;
    using Kind::excelVO;
    using Kind::fieldVO;
    using Kind::handlesElement;
    using Kind::rotationHandlesElement;
    using Kind::rotationPointHandlesElement;
    using Kind::snapToGrid;
};

// The name serves twice: as the trace label and as the exact text KindName() must return. The
// factory returns a base pointer, but the object behind it has to be a Probe of the kind, or
// withProbe can't open it.
struct KindCase {
    const char* name;
    std::function<std::shared_ptr<XShape>()> make;
};

// The table is built on the first call and then shared by reference. A kind added here also needs
// its own branch in withProbe, otherwise the tests that read protected state stop at "not a probe"
// for it.
const std::vector<KindCase>& allKinds()
{
    static const std::vector<KindCase> kinds = {
        {"XBarcode", [] { return std::make_shared<Probe<XBarcode>>(); }},
        {"XText", [] { return std::make_shared<Probe<XText>>(); }},
        {"XImage", [] { return std::make_shared<Probe<XImage>>(); }},
        {"XLine", [] { return std::make_shared<Probe<XLine>>(); }},
        {"XRectangle", [] { return std::make_shared<Probe<XRectangle>>(); }},
        {"XEllipse", [] { return std::make_shared<Probe<XEllipse>>(); }},
    };
    return kinds;
}

// The protected state through the probe of whatever kind the object is.
template <typename F> void withProbe(XShape& shape, F&& check)
{
    // The Probe instantiations are unrelated siblings, so the order of the casts doesn't matter.
    // The check is a generic lambda, instantiated once per probe type, because the protected
    // members are public only through that type. A plain XRectangle matches no branch and reaches
    // FAIL. An ASSERT inside the check returns from the lambda alone, so the caller's loop goes on
    // to the next kind.
    if (auto* p = dynamic_cast<Probe<XBarcode>*>(&shape))
        check(*p);
    else if (auto* p = dynamic_cast<Probe<XText>*>(&shape))
        check(*p);
    else if (auto* p = dynamic_cast<Probe<XImage>*>(&shape))
        check(*p);
    else if (auto* p = dynamic_cast<Probe<XLine>*>(&shape))
        check(*p);
    else if (auto* p = dynamic_cast<Probe<XRectangle>*>(&shape))
        check(*p);
    else if (auto* p = dynamic_cast<Probe<XEllipse>*>(&shape))
        check(*p);
    else
        FAIL() << "not a probe";
}

// For tests that change or depend on process-wide state. Both singletons and the static anchor
// outlive each test, so the order of tests would matter without the reset.
class DocumentKind : public ::testing::Test {
protected:
    void TearDown() override
    {
        XSingleton::Instance().POSTERAPP = false;
        XSingleton::Instance().SCRAPBOOKAPP = false;
        // A negative anchor y left behind would raise the height floor from 0.1 to 10 for shapes
        // resized in later tests.
        XShape::anchor = QPointF();
    }
};

} // namespace

// Only fields that no kind's constructor may change belong here. Fields such as TextValue or
// FontSize differ between kinds and are checked with the kind constructors.
TEST(XShapeTest, EveryKindStartsWithTheBaseDefaults)
{
    for (const KindCase& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        const std::shared_ptr<XShape> shape = kind.make();
        // The objects are Probe subclasses, yet the kind's plain name is expected, so the name
        // can't be taken from the runtime type.
        EXPECT_EQ(shape->KindName(), QString::fromLatin1(kind.name));
        EXPECT_EQ(shape->VexDragState, -1);
        EXPECT_EQ(shape->zIndex, 0);
        EXPECT_EQ(shape->Align, QStringLiteral("Center"));
        EXPECT_EQ(shape->embellishCategory, QStringLiteral("Wreath"));
        EXPECT_EQ(shape->embellishChar, 0);
        EXPECT_EQ(shape->fontGradientRatio, 50.0);
        EXPECT_EQ(shape->fontfillStyle, QStringLiteral("Solid"));
        EXPECT_EQ(shape->fontgradientDirection, QStringLiteral("Horizontal"));
        EXPECT_EQ(shape->fontstartColor.rgba(), 0xFFD8BFD8u);
        EXPECT_EQ(shape->fontendColor.rgba(), 0xFF008080u);
        // rgba() packs alpha first, as AARRGGBB, so this is white with alpha 0: fully transparent,
        // unlike the two opaque font colours above.
        EXPECT_EQ(shape->BackgroundColor.rgba(), 0x00FFFFFFu);
        EXPECT_EQ(shape->roundRectRadiusX, 20.0);
        EXPECT_EQ(shape->roundRectRadiusY, 20.0);
        EXPECT_TRUE(shape->roundRectApplyTopLeft && shape->roundRectApplyTopRight && shape->roundRectApplyBottomLeft
                    && shape->roundRectApplyBottomRight);
        EXPECT_FALSE(shape->isRoundRect || shape->isSymbolText || shape->isAutoResize || shape->forcedColoring);
        EXPECT_EQ(shape->FillOpacity, 1.0);
        EXPECT_EQ(shape->TextOpacity, 1.0);
        EXPECT_EQ(shape->InverseAspectRatio, 1.0);
        // This one is an ASSERT because the next line dereferences the record.
        ASSERT_TRUE(shape->TextType);
        EXPECT_EQ(shape->TextType->Name, QStringLiteral("Enter from Keyboard"));
        EXPECT_TRUE(shape->StartFreshContact && shape->StartFreshCounter && shape->StartFreshField
                    && shape->StartFreshExcel);
        EXPECT_FALSE(shape->fontTexturePaint);
        EXPECT_FALSE(shape->MainCanvas);
        EXPECT_FALSE(shape->path);
        EXPECT_FALSE(shape->Selected || shape->DoNotCleanUp || shape->rotated || shape->MaintainAspectRatio);
        EXPECT_EQ(shape->GetRotatedAngle(), 0.0);
        // A default-constructed QColor reports opaque black, 0xFF000000. A value of 0 therefore
        // means the field has to be set to transparent explicitly, not just left alone.
        EXPECT_EQ(shape->strokeColor.rgba(), 0u);
        EXPECT_EQ(shape->fillColor.rgba(), 0u);
        // isNull() is stricter than isEmpty(): a field assigned an empty, non-null string would
        // fail here.
        EXPECT_TRUE(shape->strokeStyle.isNull() && shape->fillStyle.isNull() && shape->gradientDirection.isNull());
        EXPECT_TRUE(shape->ImageFileName.isNull());
        withProbe(*shape, [](auto& probe) {
            EXPECT_EQ(probe.divisionsPerInch, 4);
            EXPECT_FALSE(probe.snapToGrid);
            // Construction builds no visual parts. The element appears with the first GetElement,
            // Setup or SetupZIndex, and the adorners with the latter two.
            EXPECT_FALSE(probe.element || probe.adornerElement || probe.handlesElement || probe.rotationHandlesElement
                         || probe.rotationPointHandlesElement);
            EXPECT_FALSE(probe.counterVO || probe.excelVO || probe.fieldVO);
        });
    }
}

// Compares the pointers, not the contents, which are equal by default. If objects shared one
// default record, a change made through one shape would show up in every other.
TEST(XShapeTest, EachObjectHasItsOwnTextTypeRecord)
{
    XRectangle first;
    XRectangle second;
    EXPECT_NE(first.TextType, second.TextType);
}

TEST(XShapeTest, KindConstructorsSetTheirOwnDefaults)
{
    const XBarcode barcode;
    EXPECT_EQ(barcode.TextValue, QStringLiteral("12345678"));
    EXPECT_EQ(barcode.BarcodeName, QStringLiteral("Code 39"));
    // Code 39 uses an asterisk as its start and stop character, so the value is the text 12345678
    // with one added at each end.
    EXPECT_EQ(barcode.BarcodeValue, QStringLiteral("*12345678*"));
    EXPECT_EQ(barcode.BarcodeHumanReadableValue, QStringLiteral("*12345678*"));
    EXPECT_EQ(barcode.FontSize, 24);
    EXPECT_EQ(barcode.BarcodeFontSize, 32);
    EXPECT_EQ(barcode.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(barcode.BarcodeFontName, QStringLiteral("Pello39_S3"));
    EXPECT_EQ(barcode.FontColor.rgba(), 0xFF000000u);
    EXPECT_EQ(barcode.BarcodeFontColor.rgba(), 0xFF000000u);
    EXPECT_EQ(barcode.ECCLevel, QStringLiteral("L - 7%"));
    EXPECT_EQ(barcode.PointSize, 6);
    EXPECT_EQ(barcode.Mask, QStringLiteral("Auto"));
    EXPECT_EQ(barcode.CurrentQRCounter, -1);
    EXPECT_FALSE(barcode.variateData);
    EXPECT_FALSE(barcode.qrcodecx);

    const XText text;
    EXPECT_EQ(text.TextValue, QStringLiteral("Text"));
    EXPECT_EQ(text.FontSize, 24);
    EXPECT_EQ(text.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(text.FontColor.rgba(), 0xFF000000u);
    EXPECT_EQ(text.StrokeThickness, 0);

    const XLine line;
    EXPECT_EQ(line.flip, 0);
    // This is the value before any geometry is asked for; GetGeometry later overwrites it with the
    // stroke thickness.
    EXPECT_EQ(line.hhs, 1.0);

    const XImage picture;
    // A new picture's record must equal one that has just been reset. Comparing whole records
    // keeps the test free of a field list, so a field whose starting value and reset value drift
    // apart is caught, provided the record's equality looks at it.
    ASSERT_TRUE(picture.imagevo);
    Rad::Iviru::Value::ImageVO reset;
    reset.ResetVO();
    EXPECT_EQ(*picture.imagevo, reset);
    // The image element exists from the start, while the streams and bitmaps behind it are still
    // null.
    EXPECT_TRUE(picture.GetImage());
    EXPECT_FALSE(picture.fileStream || picture.bitmapImage || picture.originalFileStream
                 || picture.originalBitmapImage);

    // Kinds without a constructor of their own keep the base's zero style.
    const XRectangle rectangle;
    for (const QString* text :
         {&rectangle.TextValue, &rectangle.FontName, &rectangle.BarcodeName, &rectangle.BarcodeValue,
          &rectangle.BarcodeHumanReadableValue, &rectangle.BarcodeFontName, &rectangle.ECCLevel, &rectangle.Mask})
        EXPECT_TRUE(text->isNull()) << text->toStdString();
    // A braced list in a range-for needs a single element type, so fields of other types are
    // checked separately below.
    for (const double number :
         {rectangle.x, rectangle.y, rectangle.width, rectangle.height, rectangle.FontSize, rectangle.StrokeThickness,
          rectangle.GradientRatio, rectangle.BarcodeFontSize, rectangle.PointSize})
        EXPECT_EQ(number, 0.0);
    for (const QColor* colour :
         {&rectangle.FontColor, &rectangle.BarcodeFontColor, &rectangle.startColor, &rectangle.endColor})
        EXPECT_EQ(colour->rgba(), 0u);
    EXPECT_EQ(rectangle.TempIndex, 0);
    EXPECT_EQ(rectangle.BarcodeCheck, 0);
    EXPECT_EQ(rectangle.BarcodeEmbedded, 0);
    EXPECT_FALSE(rectangle.Bold || rectangle.Italic || rectangle.Wrapping);
}

// The constructor reads the two document flags and writes the result to the shared singleton, so
// the most recently built shape decides the handle size for all of them.
TEST_F(DocumentKind, ConstructionSetsTheSharedHandleSizeByDocumentKind)
{
    XSingleton& app = XSingleton::Instance();
    struct Case {
        bool poster, scrapbook;
        double size;
    };
    // Either flag alone gives 8, and neither gives 4.
    for (const Case c : {Case{true, false, 8.0}, Case{false, true, 8.0}, Case{false, false, 4.0}}) {
        app.POSTERAPP = c.poster;
        app.SCRAPBOOKAPP = c.scrapbook;
        // Zero matches none of the expected sizes, so the first constructor of each case must
        // really write the value, and the constructors after it must leave the same one.
        XCanvasSingleton::Instance().HandleSize = 0;
        for (const KindCase& kind : allKinds()) {
            SCOPED_TRACE(kind.name);
            // The object is dropped at once; what counts is the side effect of building it, which
            // outlives it.
            kind.make();
            EXPECT_EQ(XCanvasSingleton::Instance().HandleSize, c.size);
        }
    }
}

TEST_F(DocumentKind, MinimumWidthKeepsTheSignAndAFloorOfOneTenth)
{
    Probe<XRectangle> shape;
    // A magnitude below 0.1 is raised to 0.1 and the sign is kept, so -0.05 becomes -0.1. Zero
    // counts as positive and gives 0.1. Values at or beyond the floor, such as -0.1 and 3, pass
    // through unchanged.
    const std::pair<double, double> cases[] = {{0, 0.1},     {0.05, 0.1}, {-0.05, -0.1}, {0.1, 0.1},
                                               {-0.1, -0.1}, {3, 3},      {-3, -3}};
    for (const auto& [before, after] : cases) {
        shape.width = before;
        shape.CheckAndSetMinimumWidth();
        // An exact comparison of doubles works because the result is either the input itself or
        // the constant 0.1, never a computed sum.
        EXPECT_EQ(shape.width, after) << before;
    }
}

TEST_F(DocumentKind, MinimumHeightFloorDependsOnTheAnchor)
{
    Probe<XRectangle> shape;
    struct Case {
        double anchorY, before, after;
    };
    // With y at -5, a height of 3 becomes 10 and -3 becomes -10, while 12 is already large enough.
    // With y at 0, the same 3 stays 3 and only 0.05 is raised, to 0.1. Zero height goes to the
    // positive floor in either range.
    const Case cases[] = {{-5, 3, 10}, {-5, -3, -10},  {-5, 12, 12},     {-5, 0, 10},
                          {0, 3, 3},   {0, 0.05, 0.1}, {0, -0.05, -0.1}, {7, 0, 0.1}};
    for (const Case& c : cases) {
        // The anchor is written directly instead of through SetPos, so the shape's own position
        // plays no part in the result.
        XShape::anchor = QPointF(1, c.anchorY);
        shape.height = c.before;
        shape.CheckAndSetMinimumHeight();
        EXPECT_EQ(shape.height, c.after) << c.anchorY << " " << c.before;
    }
}

TEST_F(DocumentKind, SetPosMovesTheBoxAndTheSharedAnchor)
{
    XText text;
    text.SetPos(12.5, -3);
    EXPECT_EQ(text.x, 12.5);
    EXPECT_EQ(text.y, -3);
    // The anchor is static: positioning one shape moves it for all, and the last SetPos wins. This
    // call leaves y at -3, which is one reason the test runs in the fixture.
    EXPECT_EQ(XShape::anchor, QPointF(12.5, -3));
    // SetPos works on a shape that has no canvas and doesn't create one.
    EXPECT_FALSE(text.MainCanvas);
}

// For a z-index n the rotation handles lie at n - 1, behind the element at n; the outline, the
// handles and the rotation point handles follow at n + 1, n + 2 and n + 3. Shapes stacked closer
// than this have overlapping ladders.
TEST(XShapeTest, SetupZIndexPutsTheAdornersOnALadderAroundTheElement)
{
    for (const KindCase& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        const std::shared_ptr<XShape> shape = kind.make();
        shape->width = 30;
        shape->height = 20;
        shape->SetupZIndex(40);
        EXPECT_EQ(shape->zIndex, 40);
        withProbe(*shape, [](auto& probe) {
            // The pointers are dereferenced below, so a missing part has to end this check first.
            // SetupZIndex builds all five, including the two rotation parts that Setup leaves out.
            ASSERT_TRUE(probe.element && probe.adornerElement && probe.handlesElement && probe.rotationHandlesElement
                        && probe.rotationPointHandlesElement);
            EXPECT_EQ(probe.rotationHandlesElement->CanvasZIndex(), 39);
            EXPECT_EQ(probe.element->CanvasZIndex(), 40);
            EXPECT_EQ(probe.adornerElement->CanvasZIndex(), 41);
            EXPECT_EQ(probe.handlesElement->CanvasZIndex(), 42);
            EXPECT_EQ(probe.rotationPointHandlesElement->CanvasZIndex(), 43);
            // A second call reuses the adorners and moves the whole ladder.
            const auto handles = probe.handlesElement;
            // Going from 40 to 60 shifts every rung by 20: the handles go from 42 to 62 and the
            // rotation handles from 39 to 59.
            probe.SetupZIndex(60);
            EXPECT_EQ(probe.handlesElement, handles);
            EXPECT_EQ(handles->CanvasZIndex(), 62);
            EXPECT_EQ(probe.rotationHandlesElement->CanvasZIndex(), 59);
            // Only stored: nothing went onto a canvas.
            EXPECT_FALSE(handles->parentItem());
        });
    }
}

TEST(XShapeTest, OnlyPicturesUseTheStoredAspectRatio)
{
    for (const KindCase& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        const std::shared_ptr<XShape> shape = kind.make();
        shape->SetInverseAspectRatio(2.0);
        EXPECT_EQ(shape->InverseAspectRatio, 2.0);
        // Every kind stores the ratio, but the getter hands it back for pictures only and answers
        // 1 for the rest. The name is a C string, so it is compared through std::string to test
        // the characters and not the addresses.
        EXPECT_EQ(shape->GetInverseAspectRatio(), kind.name == std::string("XImage") ? 2.0 : 1.0);
    }
    XImage picture;
    // A ratio of zero or below is no usable proportion, and even a picture's getter falls back to
    // 1 for it.
    for (const double ratio : {0.0, -1.5}) {
        picture.SetInverseAspectRatio(ratio);
        EXPECT_EQ(picture.GetInverseAspectRatio(), 1.0) << ratio;
    }
}

TEST(XShapeTest, LineBreakTokenConversions)
{
    const QString token = QStringLiteral("[newline]");
    // Every occurrence is replaced, including one at the very end of the text.
    EXPECT_EQ(XShape::ReplaceWithRealNewLine(u"A"_qs + token + u"B"_qs + token), QStringLiteral("A\r\nB\r\n"));
    // The token is matched case-sensitively, so the upper-case spelling stays as ordinary text.
    EXPECT_EQ(XShape::ReplaceWithRealNewLine(QStringLiteral("A[NEWLINE]B")), QStringLiteral("A[NEWLINE]B"));
    // No token starts at index 0, because index 8 holds another opening bracket where the closing
    // one should be. The match starts at index 8, which leaves "[newline" before the line break
    // and a single "]" after it.
    EXPECT_EQ(XShape::ReplaceWithRealNewLine(QStringLiteral("[newline[newline]]")), QStringLiteral("[newline\r\n]"));
    // A null string stays null, so callers can still tell "never set" from text.
    EXPECT_TRUE(XShape::ReplaceWithRealNewLine(QString()).isNull());
    EXPECT_FALSE(XShape::ReplaceWithRealNewLine(QStringLiteral("")).isNull());

    EXPECT_EQ(XShape::ReplaceWithVirtualNewLine(QStringLiteral("A\r\nB")), u"A"_qs + token + u"B"_qs);
    // Only the exact pair \r\n turns into a token. A lone \n, a lone \r and the reversed \n\r are
    // left as they are, so text with other line endings doesn't gain tokens.
    EXPECT_EQ(XShape::ReplaceWithVirtualNewLine(QStringLiteral("A\nB\rC\n\r")), QStringLiteral("A\nB\rC\n\r"));
    // The pair in the middle is found, and the \r before it and the \n after it survive.
    EXPECT_EQ(XShape::ReplaceWithVirtualNewLine(QStringLiteral("\r\r\n\n")), u"\r"_qs + token + u"\n"_qs);
    EXPECT_TRUE(XShape::ReplaceWithVirtualNewLine(QString()).isNull());
}

TEST(XShapeTest, BoxGeometryOfTextBarcodeAndPictureIgnoresRotation)
{
    std::vector<std::shared_ptr<XShape>> shapes = {std::make_shared<XText>(), std::make_shared<XBarcode>(),
                                                   std::make_shared<XImage>()};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape->KindName().toStdString());
        shape->SetPos(10, 20);
        shape->width = 100;
        shape->height = 30;
        // Both the flag and the angle are set, so the shape really counts as rotated, yet the
        // geometry must remain the upright box.
        shape->rotated = true;
        shape->SetRotatedAngle(45);
        // The cast yields null for any other kind of geometry, so the ASSERT below also checks the
        // type.
        const auto rectangle = std::dynamic_pointer_cast<platform::ui::RectangleGeometry>(shape->GetGeometry());
        ASSERT_TRUE(rectangle);
        EXPECT_EQ(rectangle->Rect, QRectF(10, 20, 100, 30));
    }
}

TEST(XShapeTest, KindGeometries)
{
    XRectangle rectangle;
    rectangle.SetPos(5, 6);
    rectangle.width = 40;
    rectangle.height = 10;
    const auto box = std::dynamic_pointer_cast<platform::ui::RectangleGeometry>(rectangle.GetGeometry());
    ASSERT_TRUE(box);
    // A rectangle's geometry carries its position on the canvas, in contrast to the ellipse below.
    EXPECT_EQ(box->Rect, QRectF(5, 6, 40, 10));

    XEllipse ellipse;
    ellipse.SetPos(5, 6);
    ellipse.width = 40;
    ellipse.height = 10;
    const auto oval = std::dynamic_pointer_cast<platform::ui::EllipseGeometry>(ellipse.GetGeometry());
    ASSERT_TRUE(oval);
    EXPECT_EQ(oval->Center, QPointF(20, 5)); // relative to the box
    // The radii are half the sides, 40 / 2 and 10 / 2. The position (5, 6) doesn't enter into the
    // ellipse's geometry at all.
    EXPECT_EQ(oval->RadiusX, 20);
    EXPECT_EQ(oval->RadiusY, 5);
}

TEST(XShapeTest, LineRunsAlongTheDiagonalOfItsFlipAndStraightensWhenThin)
{
    struct Case {
        int flip;
        double width, height, thickness;
        QPointF start, end;
    };
    // Flip 0 runs from the top left to the bottom right, flip 1 from the bottom left to the top
    // right. For the thin box of height 2 under a stroke of 3, both ends get y = 10 + 2 / 2 = 11.
    // The vertical case has flip 1 and still starts at the top: once a line is straightened, the
    // flip no longer decides which end comes first.
    const Case cases[] = {
        {0, 40, 20, 1, {10, 10}, {50, 30}}, {1, 40, 20, 1, {10, 30}, {50, 10}},
        {0, 40, 2, 3, {10, 11}, {50, 11}}, // no taller than the stroke: horizontal through the middle
        {1, 2, 40, 3, {11, 10}, {11, 50}}, // no wider: vertical
        {0, 2, 2, 3, {11, 11}, {11, 11}}, // both: a point at the centre
    };
    for (const Case& c : cases) {
        XLine line;
        line.SetPos(10, 10);
        line.flip = c.flip;
        line.width = c.width;
        line.height = c.height;
        line.StrokeThickness = c.thickness;
        const auto segment = std::dynamic_pointer_cast<platform::ui::LineGeometry>(line.GetGeometry());
        ASSERT_TRUE(segment);
        EXPECT_EQ(segment->StartPoint, c.start) << c.flip << " " << c.width << "x" << c.height;
        EXPECT_EQ(segment->EndPoint, c.end) << c.flip << " " << c.width << "x" << c.height;
        // GetGeometry has a side effect: it copies the stroke thickness into this field.
        EXPECT_EQ(line.hhs, c.thickness);
    }
    XLine line;
    line.FlipLine();
    EXPECT_EQ(line.flip, 1);
    // A non-zero value goes back to 0. The flip is therefore not computed as 1 - flip, which would
    // give -6 here.
    line.flip = 7;
    line.FlipLine();
    EXPECT_EQ(line.flip, 0);
}

// The variables keep each old element alive. A new one can't reuse its address, so unequal
// pointers do prove a new object.
TEST(XShapeTest, ElementIsCachedUntilRebuiltOrForgotten)
{
    XRectangle shape;
    shape.width = 30;
    shape.height = 20;
    const auto first = shape.GetElement();
    ASSERT_TRUE(first);
    EXPECT_EQ(shape.GetElement(), first);
    EXPECT_EQ(shape.path, first); // the shape builder's last Path

    // A clone is built separately and doesn't take the cached element's place, so it can be used
    // elsewhere while the shape keeps its own.
    const auto printed = shape.GetCloneElement();
    EXPECT_NE(printed, first);
    EXPECT_EQ(shape.GetElement(), first);

    // In contrast to the clone, this element becomes the cached one.
    const auto rebuilt = shape.GetNewElement();
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(shape.GetElement(), rebuilt);

    shape.CleanUpElement();
    const auto again = shape.GetElement();
    EXPECT_NE(again, rebuilt);

    const auto mine = std::make_shared<platform::ui::Path>();
    // The given object itself becomes the cached element; it isn't copied.
    shape.SetElement(mine);
    EXPECT_EQ(shape.GetElement(), mine);
}

TEST(XShapeTest, ShapeBuilderCarriesSizeStrokeFillAndRotation)
{
    XEllipse shape;
    shape.SetPos(3, 4);
    shape.width = 30;
    shape.height = 20;
    shape.StrokeThickness = 2;
    shape.strokeColor = QColor::fromRgba(0xFF112233u);
    shape.fillColor = QColor::fromRgba(0xFF445566u);
    shape.FillOpacity = 0.5;
    shape.rotated = true;
    shape.SetRotatedAngle(30);
    const auto path = std::dynamic_pointer_cast<platform::ui::Path>(shape.GetElement());
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Width(), 30);
    EXPECT_EQ(path->Height(), 20);
    EXPECT_EQ(path->StrokeThickness, 2);
    EXPECT_EQ(path->Stretch, platform::ui::Stretch::Fill);
    EXPECT_EQ(path->Opacity(), 1.0); // the fill opacity is the brush's, not the element's
    // The stroke and fill styles are still null here, and a null style gives plain solid brushes.
    const auto stroke = std::dynamic_pointer_cast<platform::ui::SolidColorBrush>(path->Stroke.Get());
    const auto fill = std::dynamic_pointer_cast<platform::ui::SolidColorBrush>(path->Fill.Get());
    ASSERT_TRUE(stroke && fill);
    EXPECT_EQ(stroke->Color.rgba(), 0xFF112233u);
    EXPECT_EQ(stroke->Opacity, 1.0);
    EXPECT_EQ(fill->Color.rgba(), 0xFF445566u);
    EXPECT_EQ(fill->Opacity, 0.5);
    ASSERT_TRUE(path->RenderTransform());
    EXPECT_EQ(path->RenderTransform()->Angle, 30);
    // The turn is about the middle of the element in its own coordinates, 30 / 2 and 20 / 2. The
    // position (3, 4) isn't added.
    EXPECT_EQ(path->RenderTransform()->CenterX, 15);
    EXPECT_EQ(path->RenderTransform()->CenterY, 10);

    // The angle is still 30, so the flag alone decides whether a transform is set. A new element
    // is requested because the cached one was built while the flag was on.
    shape.rotated = false;
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::ui::Path>(shape.GetNewElement())->RenderTransform());
}

namespace {

// The object's element first on a canvas of its own at (7, 9), z-index 60, with another child after it.
std::shared_ptr<platform::ui::Path> placeBeforeAnother(XShape& shape)
{
    // The canvas, position, size and z-index are set before AddShapeToCanvas, so they are in place
    // when the element is built and put on the canvas.
    shape.MainCanvas = std::make_shared<Canvas>();
    shape.SetPos(7, 9);
    shape.width = 30;
    shape.height = 20;
    shape.zIndex = 60;
    shape.AddShapeToCanvas();
    auto other = std::make_shared<platform::ui::Path>();
    // Appended second, so the shape's element has index 0 and a change in child order can be seen.
    shape.MainCanvas->Children().Append(other);
    return other;
}

} // namespace

TEST(XShapeTest, ReplaceSetterSwapsTheElementEvenForAnUnchangedValue)
{
    // Text is swapped for a new element, whereas the rectangle in the next test keeps its Path and
    // is redrawn.
    XText shape;
    placeBeforeAnother(shape);
    const auto before = shape.GetElement();
    ASSERT_EQ(shape.MainCanvas->Children().IndexOf(before), 0);

    // The value passed is the current one, so the setter must not skip the rebuild when nothing
    // has changed. Code that holds on to an element across a Replace call ends up with a stale
    // one.
    shape.ReplaceFillColor(shape.GetFillColor());
    const auto after = shape.GetElement();
    EXPECT_NE(after, before);
    EXPECT_FALSE(shape.MainCanvas->Children().Contains(before));
    // Off the canvas, or left hidden in Qt's list of children until the canvas lets go of its parked elements.
    EXPECT_FALSE(before->parentItem() && before->isVisible());
    ASSERT_EQ(shape.MainCanvas->Children().Count(), 2);
    EXPECT_EQ(shape.MainCanvas->Children().at(1), after); // appended last
    // The new element has to be given its place and z-index again. Because the z-index stays 60,
    // moving from first to last child doesn't change where it stacks against elements with another
    // z-index.
    EXPECT_EQ(Canvas::GetLeft(*after), 7);
    EXPECT_EQ(Canvas::GetTop(*after), 9);
    EXPECT_EQ(Canvas::GetZIndex(*after), 60);
    EXPECT_EQ(after->parentItem(), shape.MainCanvas.get());
}

// A shape's Path takes the new drawing over where it stands: no other child moves, the canvas keeps its count,
// and what is drawn is the new value's, as a newly built element would draw it.
TEST(XShapeTest, ReplaceSetterRedrawsAShapesPathInPlace)
{
    XRectangle shape;
    shape.StrokeThickness = 1;
    const auto other = placeBeforeAnother(shape);
    const auto before = std::dynamic_pointer_cast<platform::ui::Path>(shape.GetElement());
    ASSERT_TRUE(before);

    shape.ReplaceStrokeThickness(4);
    shape.ReplaceStrokeStyle(u"Dash"_qs);
    // These two lines only store the turn. It becomes visible through the redraw that ReplaceWidth
    // triggers, so they have to come before it.
    shape.rotated = true;
    shape.SetRotatedAngle(30);
    shape.ReplaceWidth(50);
    EXPECT_EQ(shape.GetElement(), before);
    EXPECT_EQ(shape.path, before);
    // The resize shows the adorners after both.
    EXPECT_EQ(shape.MainCanvas->Children().at(0), before);
    EXPECT_EQ(shape.MainCanvas->Children().at(1), other);
    EXPECT_TRUE(before->isVisible());
    // The clone is built from scratch out of the same fields, which makes it the reference for the
    // Path that was redrawn in place.
    const auto built = std::dynamic_pointer_cast<platform::ui::Path>(shape.GetCloneElement());
    ASSERT_TRUE(built);
    EXPECT_EQ(before->StrokeThickness.Get(), 4);
    EXPECT_EQ(before->StrokeDashArray.Get(), built->StrokeDashArray.Get());
    EXPECT_EQ(before->Width(), 50);
    EXPECT_EQ(before->RenderedPath(), built->RenderedPath());
    ASSERT_TRUE(before->RenderTransform());
    EXPECT_EQ(before->RenderTransform()->Angle, 30);
    // The centre follows the new width, 50 / 2, and not the 30 the element was first built with.
    EXPECT_EQ(before->RenderTransform()->CenterX, 25);
    EXPECT_EQ(Canvas::GetLeft(*before), 7);
    EXPECT_EQ(Canvas::GetZIndex(*before), 60);
    // Back to solid and upright: nothing of the dashes or the turn stays behind.
    shape.ReplaceStrokeStyle(u"Solid"_qs);
    shape.rotated = false;
    // As above, the resize is what carries the cleared rotation flag into the drawing.
    shape.ReplaceWidth(40);
    EXPECT_FALSE(before->StrokeDashArray.Get());
    EXPECT_FALSE(before->RenderTransform());
    // Comparing the images pixel by pixel also catches leftovers in properties that aren't checked
    // by name.
    const QImage drawn = platform::ui::RenderToImage(*before, QSize(40, 20));
    const QImage fresh = platform::ui::RenderToImage(*shape.GetCloneElement(), QSize(40, 20));
    EXPECT_EQ(drawn, fresh);
}

TEST(XShapeTest, ReplaceSettersStoreTheirFieldAndRebuild)
{
    XText shape;
    shape.MainCanvas = std::make_shared<Canvas>();
    shape.width = 10;
    shape.height = 10;
    const QColor colour = QColor::fromRgba(0x80102030u);
    // Each case pairs a setter with a test of the field it must change. Both capture the one shape
    // by reference, so the changes pile up: later cases run on a shape that already carries all
    // the earlier ones.
    struct Case {
        const char* name;
        std::function<void()> replace;
        std::function<bool()> stored;
    };
    // Setters for barcode, gradient and corner fields are called on a text object, since they
    // belong to the common base. A gradient ratio of -7 and a radius of -2 are expected back
    // unchanged, so the setters don't clamp. Text is stored with its [newline] token intact;
    // turning it into a real line break is not the setter's job.
    const std::vector<Case> cases = {
        {"FontName", [&] { shape.ReplaceFontName(u"Georgia"_qs); }, [&] { return shape.FontName == u"Georgia"_qs; }},
        {"FontSize", [&] { shape.ReplaceFontSize(31); }, [&] { return shape.FontSize == 31; }},
        {"FontColor", [&] { shape.ReplaceFontColor(colour); }, [&] { return shape.FontColor == colour; }},
        {"Bold", [&] { shape.ReplaceBold(true); }, [&] { return shape.Bold; }},
        {"Italic", [&] { shape.ReplaceItalic(true); }, [&] { return shape.Italic; }},
        {"Wrapping", [&] { shape.ReplaceWrapping(true); }, [&] { return shape.Wrapping; }},
        {"Align", [&] { shape.ReplaceAlign(u"Right"_qs); }, [&] { return shape.Align == u"Right"_qs; }},
        {"TextOpacity", [&] { shape.ReplaceTextOpacity(0.25); }, [&] { return shape.TextOpacity == 0.25; }},
        {"AutoResize", [&] { shape.ReplaceAutoResize(true); }, [&] { return shape.isAutoResize; }},
        {"ForcedColoring", [&] { shape.ReplaceForcedColoring(true); }, [&] { return shape.forcedColoring; }},
        {"FontFillStyle", [&] { shape.ReplaceFontFillStyle(u"Image"_qs); },
         [&] { return shape.fontfillStyle == u"Image"_qs; }},
        {"FontStartColor", [&] { shape.ReplaceFontStartColor(colour); },
         [&] { return shape.fontstartColor == colour; }},
        {"FontEndColor", [&] { shape.ReplaceFontEndColor(colour); }, [&] { return shape.fontendColor == colour; }},
        {"FontGradientDirection", [&] { shape.ReplaceFontGradientDirection(u"Vertical"_qs); },
         [&] { return shape.fontgradientDirection == u"Vertical"_qs; }},
        {"FontGradientRatio", [&] { shape.ReplaceFontGradientRatio(-7); },
         [&] { return shape.fontGradientRatio == -7; }},
        {"StrokeColor", [&] { shape.ReplaceStrokeColor(colour); }, [&] { return shape.strokeColor == colour; }},
        {"StrokeThickness", [&] { shape.ReplaceStrokeThickness(3); }, [&] { return shape.StrokeThickness == 3; }},
        {"StrokeStyle", [&] { shape.ReplaceStrokeStyle(u"Dot"_qs); }, [&] { return shape.strokeStyle == u"Dot"_qs; }},
        {"FillColor", [&] { shape.ReplaceFillColor(colour); }, [&] { return shape.fillColor == colour; }},
        {"FillStyle", [&] { shape.ReplaceFillStyle(u"Gradient"_qs); },
         [&] { return shape.fillStyle == u"Gradient"_qs; }},
        {"FillOpacity", [&] { shape.ReplaceFillOpacity(0.3); }, [&] { return shape.FillOpacity == 0.3; }},
        {"StartColor", [&] { shape.ReplaceStartColor(colour); }, [&] { return shape.startColor == colour; }},
        {"EndColor", [&] { shape.ReplaceEndColor(colour); }, [&] { return shape.endColor == colour; }},
        {"GradientDirection", [&] { shape.ReplaceGradientDirection(u"Forward Diagonal"_qs); },
         [&] { return shape.gradientDirection == u"Forward Diagonal"_qs; }},
        {"GradientRatio", [&] { shape.ReplaceGradientRatio(75); }, [&] { return shape.GradientRatio == 75; }},
        {"IsRoundRect", [&] { shape.ReplaceIsRoundRect(true); }, [&] { return shape.isRoundRect; }},
        {"RadiusX", [&] { shape.ReplaceRadiusX(150); }, [&] { return shape.roundRectRadiusX == 150; }},
        {"RadiusY", [&] { shape.ReplaceRadiusY(-2); }, [&] { return shape.roundRectRadiusY == -2; }},
        {"RoundTL", [&] { shape.ReplaceRoundTL(false); }, [&] { return !shape.roundRectApplyTopLeft; }},
        {"RoundTR", [&] { shape.ReplaceRoundTR(false); }, [&] { return !shape.roundRectApplyTopRight; }},
        {"RoundBL", [&] { shape.ReplaceRoundBL(false); }, [&] { return !shape.roundRectApplyBottomLeft; }},
        {"RoundBR", [&] { shape.ReplaceRoundBR(false); }, [&] { return !shape.roundRectApplyBottomRight; }},
        {"BackgroundColor", [&] { shape.ReplaceBackgroundColor(colour); },
         [&] { return shape.BackgroundColor == colour; }},
        {"Barcode", [&] { shape.ReplaceBarcode(u"*X*"_qs); }, [&] { return shape.BarcodeValue == u"*X*"_qs; }},
        {"BarcodeCheck", [&] { shape.ReplaceBarcodeCheck(1); }, [&] { return shape.BarcodeCheck == 1; }},
        {"BarcodeEmbedded", [&] { shape.ReplaceBarcodeEmbedded(2); }, [&] { return shape.BarcodeEmbedded == 2; }},
        {"BarcodeFontName", [&] { shape.ReplaceBarcodeFontName(u"Pello128_S3"_qs); },
         [&] { return shape.BarcodeFontName == u"Pello128_S3"_qs; }},
        {"BarcodeFontSize", [&] { shape.ReplaceBarcodeFontSize(40); }, [&] { return shape.BarcodeFontSize == 40; }},
        {"BarcodeFontColor", [&] { shape.ReplaceBarcodeFontColor(colour); },
         [&] { return shape.BarcodeFontColor == colour; }},
        {"BarcodePointSize", [&] { shape.ReplaceBarcodePointSize(4); }, [&] { return shape.PointSize == 4; }},
        {"ECC", [&] { shape.ReplaceECC(u"H - 30%"_qs); }, [&] { return shape.ECCLevel == u"H - 30%"_qs; }},
        {"Mask", [&] { shape.ReplaceMask(u"3"_qs); }, [&] { return shape.Mask == u"3"_qs; }},
        {"Text", [&] { shape.ReplaceText(u"a[newline]b"_qs); }, [&] { return shape.TextValue == u"a[newline]b"_qs; }},
        {"vCardText", [&] { shape.ReplacevCardText(u"BEGIN"_qs); }, [&] { return shape.TextValue == u"BEGIN"_qs; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = shape.GetElement();
        c.replace();
        EXPECT_TRUE(c.stored());
        // Holding the previous element in a variable keeps its address taken, so this proves a
        // real replacement for every setter in the table.
        EXPECT_NE(shape.GetElement(), before);
        // The test never calls AddShapeToCanvas, yet the count must be 1 from the first setter on:
        // the new element goes in and the old one comes out each time.
        EXPECT_EQ(shape.MainCanvas->Children().Count(), 1);
        EXPECT_TRUE(shape.MainCanvas->Children().Contains(shape.GetElement()));
    }
    const auto type = std::make_shared<Rad::Iviru::Value::TextTypeVO>(u"Counter : C01"_qs);
    shape.ReplaceTextType(type);
    // The shape keeps the very record it was given, so the caller and the shape share it from then
    // on.
    EXPECT_EQ(shape.TextType, type);
}

TEST(XShapeTest, ReplaceWithoutACanvasStillStoresAndRebuilds)
{
    XRectangle shape;
    const auto before = shape.GetElement();
    shape.ReplaceStrokeThickness(4);
    EXPECT_EQ(shape.StrokeThickness, 4);
    // With a canvas, a rectangle's Path is redrawn in place; without one, the same setter yields a
    // new element.
    EXPECT_NE(shape.GetElement(), before);
    // Adding to a canvas that isn't set is allowed and simply leaves the element without a parent.
    shape.AddShapeToCanvas();
    EXPECT_FALSE(shape.GetElement()->parentItem());
}

TEST(XShapeTest, ReplaceFontTexturePaintMakesANewRecordOfTheBoxSize)
{
    XText shape;
    shape.MainCanvas = std::make_shared<Canvas>();
    shape.width = 80;
    shape.height = 24;
    // Gives the shape a first record, so that the next call has one to replace. A null stream is
    // accepted.
    shape.ReplaceFontTexturePaint(u"old.png"_qs, std::make_shared<QImage>(2, 2, QImage::Format_ARGB32), nullptr);
    const auto first = shape.fontTexturePaint;
    const auto bitmap = std::make_shared<QImage>(4, 3, QImage::Format_ARGB32);
    auto stream = std::make_shared<QBuffer>();
    // The buffer is opened so that the last check can tell whether anything closed it.
    stream->open(QIODevice::ReadOnly);
    const auto before = shape.GetElement();

    shape.ReplaceFontTexturePaint(u"paper.jpg"_qs, bitmap, stream);
    ASSERT_TRUE(shape.fontTexturePaint);
    EXPECT_NE(shape.fontTexturePaint, first);
    EXPECT_EQ(shape.fontTexturePaint->BackgroundFileName, u"paper.jpg"_qs);
    // The bitmap and the stream are shared with the caller by pointer, not copied.
    EXPECT_EQ(shape.fontTexturePaint->GetBitmapImage(), bitmap);
    EXPECT_EQ(shape.fontTexturePaint->GetFileStream(), stream);
    const auto& image = shape.fontTexturePaint->GetImage();
    ASSERT_TRUE(image);
    // The image takes the size of the shape's box, 80 by 24, and not the bitmap's own 4 by 3; the
    // Fill stretch makes the bitmap cover it.
    EXPECT_EQ(image->Width(), 80);
    EXPECT_EQ(image->Height(), 24);
    EXPECT_EQ(image->Stretch(), platform::ui::Stretch::Fill);
    EXPECT_EQ(image->Source(), bitmap);
    EXPECT_NE(shape.GetElement(), before);
    EXPECT_TRUE(shape.MainCanvas->Children().Contains(shape.GetElement()));
    EXPECT_TRUE(stream->isOpen()); // replacing a record closes nothing
}

TEST(XShapeTest, SetupBuildsElementOutlineAndHandlesOnly)
{
    Probe<XEllipse> shape;
    shape.MainCanvas = std::make_shared<Canvas>();
    // Setup leaves out the two rotation parts, which SetupZIndex does build. Code that needs those
    // can't rely on Setup alone.
    shape.Setup();
    EXPECT_TRUE(shape.element && shape.adornerElement && shape.handlesElement);
    EXPECT_FALSE(shape.rotationHandlesElement || shape.rotationPointHandlesElement);
    // The parts are created but not added, even though the shape already has a canvas.
    EXPECT_EQ(shape.MainCanvas->Children().Count(), 0);
}

// The hooks run here with no canvas set and no element requested, so they must cope with both
// being absent. Even mouseDrag leaves the drag state at its idle -1.
TEST(XShapeTest, BaseHooksChangeNothing)
{
    XRectangle shape;
    shape.SetPos(1, 2);
    shape.width = 3;
    shape.GenerateCache();
    shape.CleanUpCache();
    shape.ReconstructElementFromShape();
    shape.mouseDrag();
    EXPECT_EQ(shape.x, 1);
    EXPECT_EQ(shape.width, 3);
    EXPECT_EQ(shape.VexDragState, -1);
}
