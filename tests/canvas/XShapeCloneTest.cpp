/*
 * Checks what each kind of shape takes along when it is cloned and how SameState compares two
 * shapes. A source is filled with values unlike the defaults and cloned, and the copy is compared
 * field by field: design fields of its kind carry over, fields foreign to the kind return to their
 * defaults, and working state starts fresh. Pictures and text types are shared by pointer, while
 * textures and picture edit records are separate objects. Building an element can rewrite fields
 * of the shape, so the tests take care whether a value is set or read before or after that.
 * SameState is then checked against the same rules, as undo depends on it.
 */
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"

#include "support/QtPrinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Rad::Iviru::XCanvas;

namespace {

const QColor Red = QColor::fromRgba(0xFFFF0000u);
// Half transparent, unlike the other two, so a clone that loses the alpha part would show.
const QColor Green = QColor::fromRgba(0x8000FF00u);
const QColor Blue = QColor::fromRgba(0xFF0000FFu);

// Every field away from its default, so that a field a clone forgets shows.
void dress(XShape& shape)
{
    shape.SetPos(11, 12);
    shape.width = 130;
    shape.height = 40;
    shape.zIndex = 80;
    shape.rotated = true;
    shape.SetRotatedAngle(33);
    shape.strokeColor = Red;
    shape.StrokeThickness = 2.5;
    shape.fillColor = Green;
    shape.FillOpacity = 0.4;
    shape.strokeStyle = QStringLiteral("Dash");
    shape.fillStyle = QStringLiteral("Gradient");
    shape.startColor = Blue;
    shape.endColor = Red;
    shape.gradientDirection = QStringLiteral("Vertical");
    shape.GradientRatio = 70;
    shape.isRoundRect = true;
    // The two radii differ, so a clone that mixed them up would be noticed.
    shape.roundRectRadiusX = 11;
    shape.roundRectRadiusY = 13;
    // Two corners are switched off and the other two keep their default of true. A clone that
    // reset all four or cleared all four would fail.
    shape.roundRectApplyTopLeft = false;
    shape.roundRectApplyBottomRight = false;
    shape.TextValue = QStringLiteral("value");
    shape.TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Field : F02"));
    shape.FontName = QStringLiteral("Georgia");
    shape.FontSize = 17;
    shape.FontColor = Blue;
    shape.Bold = shape.Italic = shape.Wrapping = true;
    shape.Align = QStringLiteral("Left");
    shape.TextOpacity = 0.6;
    shape.isSymbolText = shape.isAutoResize = shape.forcedColoring = true;
    shape.fontfillStyle = QStringLiteral("Gradient");
    shape.fontstartColor = Red;
    shape.fontendColor = Green;
    shape.fontgradientDirection = QStringLiteral("Backward Diagonal");
    shape.fontGradientRatio = 10;
    shape.embellishCategory = QStringLiteral("Stars");
    // The code point U+2605, a black star.
    shape.embellishChar = 0x2605;
    shape.BarcodeName = QStringLiteral("QR Code");
    shape.BarcodeValue = QStringLiteral("glyphs");
    shape.BarcodeHumanReadableValue = QStringLiteral("human");
    shape.BarcodeCheck = 1;
    shape.BarcodeEmbedded = 1;
    shape.BarcodeFontName = QStringLiteral("Pello128_S3");
    shape.BarcodeFontSize = 44;
    shape.BarcodeFontColor = Green;
    shape.BackgroundColor = Red;
    shape.ECCLevel = QStringLiteral("Q - 25%");
    shape.Mask = QStringLiteral("5");
    shape.PointSize = 3;
    shape.ImageFileName = QStringLiteral("p.png");
    shape.Selected = true;
    shape.DoNotCleanUp = true;
    shape.VexDragState = 4;
    shape.StartFreshCounter = false;
    shape.MaintainAspectRatio = true;
    // Unlike its neighbours this one goes through a setter. The value 0.75 is expected back from a
    // picture's clone and 1.0 from a rectangle's.
    shape.SetInverseAspectRatio(0.75);
    // The texture needs a real bitmap, so that the clone tests can check that the bitmap is shared
    // although the texture object is not.
    auto texture = std::make_shared<XBackground>();
    texture->SetImage(std::make_shared<QImage>(2, 2, QImage::Format_ARGB32), nullptr, 5, 5);
    texture->FillOpacity = 0.4;
    shape.fontTexturePaint = texture;
    shape.MainCanvas = std::make_shared<platform::ui::Canvas>();
    // Comes last, so that the element is built from the values above. The build writes back into
    // some kinds: a text gets a fitted FontSize, and a barcode gets a new BarcodeValue and height.
    // A test comparing those must read them from the source or set them again.
    shape.GetElement();
}

// Compares with the numbers used in dress and not with the source, so a clone that altered its
// source could not hide it. The fill colour is left to the callers, because a picture's clone does
// not carry it.
void expectGeometryAndStroke(const XShape& copy)
{
    EXPECT_EQ(copy.x, 11);
    EXPECT_EQ(copy.y, 12);
    EXPECT_EQ(copy.width, 130);
    EXPECT_EQ(copy.height, 40);
    EXPECT_EQ(copy.zIndex, 80);
    EXPECT_TRUE(copy.rotated);
    EXPECT_EQ(copy.GetRotatedAngle(), 33);
    EXPECT_EQ(copy.strokeColor, Red);
    EXPECT_EQ(copy.StrokeThickness, 2.5);
    EXPECT_EQ(copy.FillOpacity, 0.4);
    EXPECT_EQ(copy.strokeStyle, QStringLiteral("Dash"));
    EXPECT_EQ(copy.fillStyle, QStringLiteral("Gradient"));
    EXPECT_EQ(copy.startColor, Blue);
    EXPECT_EQ(copy.endColor, Red);
    EXPECT_EQ(copy.gradientDirection, QStringLiteral("Vertical"));
    EXPECT_EQ(copy.GradientRatio, 70);
}

// What no clone takes along: selection, drag, clipboard mark, canvas, elements and variable-data progress.
void expectFreshWorkingState(XShape& copy)
{
    // dress set each of these five away from its default, so a value found here was reset and not
    // merely never touched.
    EXPECT_FALSE(copy.Selected);
    EXPECT_FALSE(copy.DoNotCleanUp);
    EXPECT_EQ(copy.VexDragState, -1);
    // A copy begins its own counter sequence and does not go on from the source's position.
    EXPECT_TRUE(copy.StartFreshCounter);
    EXPECT_FALSE(copy.MainCanvas);
    EXPECT_FALSE(copy.path);
}

void expectCorners(const XShape& copy)
{
    EXPECT_TRUE(copy.isRoundRect);
    EXPECT_EQ(copy.roundRectRadiusX, 11);
    EXPECT_EQ(copy.roundRectRadiusY, 13);
    EXPECT_FALSE(copy.roundRectApplyTopLeft);
    EXPECT_TRUE(copy.roundRectApplyTopRight);
    EXPECT_TRUE(copy.roundRectApplyBottomLeft);
    EXPECT_FALSE(copy.roundRectApplyBottomRight);
}

// The texture is a new object with equal settings, so editing the copy's texture leaves the source
// alone. The bitmap inside is compared by pointer, because it is shared and not duplicated.
void expectClonedTexture(const XShape& source, const XShape& copy)
{
    // Guards the dereferences below. A failure leaves this helper only, not the test that called
    // it.
    ASSERT_TRUE(copy.fontTexturePaint);
    EXPECT_NE(copy.fontTexturePaint, source.fontTexturePaint);
    EXPECT_EQ(copy.fontTexturePaint->FillOpacity, 0.4);
    EXPECT_EQ(copy.fontTexturePaint->GetBitmapImage(), source.fontTexturePaint->GetBitmapImage());
}

} // namespace

TEST(XShapeCloneTest, RectangleAndEllipseCopyBoxStyleCornersAndTexture)
{
    std::vector<std::shared_ptr<XShape>> sources = {std::make_shared<XRectangle>(), std::make_shared<XEllipse>()};
    for (const auto& source : sources) {
        SCOPED_TRACE(source->KindName().toStdString());
        dress(*source);
        // Called through the base class, so the kind name below proves that the copy has the
        // source's real type.
        const std::shared_ptr<XShape> copy = source->Clone();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->KindName(), source->KindName());
        expectGeometryAndStroke(*copy);
        EXPECT_EQ(copy->fillColor, Green);
        expectCorners(*copy);
        expectClonedTexture(*source, *copy);
        expectFreshWorkingState(*copy);
        // Text, barcode and font-fill fields are not a shape's: they keep their defaults.
        EXPECT_TRUE(copy->TextValue.isNull());
        EXPECT_EQ(copy->TextType->Name, QStringLiteral("Enter from Keyboard"));
        EXPECT_EQ(copy->fontGradientRatio, 50);
        // The source holds 0.75 and a kept ratio. Rectangles and ellipses drop both, while a
        // picture keeps them.
        EXPECT_EQ(copy->InverseAspectRatio, 1.0);
        EXPECT_FALSE(copy->MaintainAspectRatio);
        // Asking for the element can build it, so this comes after the check that the copy's path
        // is still empty.
        EXPECT_NE(copy->GetElement(), source->GetElement());

        // Independence: changing the copy leaves the source alone.
        copy->width = 1;
        copy->SetFillColor(Blue);
        // Reaches into the texture and not just the shape. With a shared texture the source's
        // opacity would change to 0.9 as well.
        copy->fontTexturePaint->FillOpacity = 0.9;
        EXPECT_EQ(source->width, 130);
        EXPECT_EQ(source->GetFillColor(), Green);
        EXPECT_EQ(source->fontTexturePaint->FillOpacity, 0.4);
    }
    XRectangle bare;
    // A source without a texture is cloned without one, so Clone has to cope with a null pointer
    // here.
    EXPECT_FALSE(bare.Clone()->fontTexturePaint);
}

TEST(XShapeCloneTest, LineCopiesFlipButNoTexture)
{
    XLine source;
    dress(source);
    // The flip belongs to XLine and not to the base class, which is why the copy is cast back to a
    // line before the checks.
    source.flip = 1;
    source.GetGeometry(); // draws with thickness 2.5
    const auto copy = std::dynamic_pointer_cast<XLine>(source.Clone());
    ASSERT_TRUE(copy);
    expectGeometryAndStroke(*copy);
    EXPECT_EQ(copy->fillColor, Green);
    expectCorners(*copy);
    EXPECT_EQ(copy->flip, 1);
    // The source has been drawn, but the copy has not, so this still has its initial value and was
    // not carried over.
    EXPECT_EQ(copy->hhs, 1.0);
    // dress gave the source a texture, so its absence shows that a line's clone leaves it out on
    // purpose.
    EXPECT_FALSE(copy->fontTexturePaint);
    expectFreshWorkingState(*copy);
}

TEST(XShapeCloneTest, TextCopiesTextFontFillAndOrnamentAndSharesTheTextType)
{
    XText source;
    dress(source);
    const auto copy = std::dynamic_pointer_cast<XText>(source.Clone());
    ASSERT_TRUE(copy);
    expectGeometryAndStroke(*copy);
    EXPECT_EQ(copy->fillColor, Green);
    EXPECT_EQ(copy->TextValue, QStringLiteral("value"));
    // The same object by pointer, so both texts refer to one text type. Replacing the pointer in
    // one leaves the other alone, but a change made inside the object is seen by both.
    EXPECT_EQ(copy->TextType, source.TextType);
    EXPECT_EQ(copy->FontName, QStringLiteral("Georgia"));
    // Building the element fitted the font to the box (automatic sizing), which rewrote the stored size.
    EXPECT_NE(source.FontSize, 17);
    // Compared with the source and not with 17, because the fitted size is what a clone has to
    // carry.
    EXPECT_EQ(copy->FontSize, source.FontSize);
    EXPECT_EQ(copy->FontColor, Blue);
    EXPECT_TRUE(copy->Bold && copy->Italic && copy->Wrapping);
    EXPECT_EQ(copy->Align, QStringLiteral("Left"));
    EXPECT_EQ(copy->TextOpacity, 0.6);
    EXPECT_TRUE(copy->isSymbolText && copy->isAutoResize && copy->forcedColoring);
    EXPECT_EQ(copy->fontfillStyle, QStringLiteral("Gradient"));
    EXPECT_EQ(copy->fontstartColor, Red);
    EXPECT_EQ(copy->fontendColor, Green);
    EXPECT_EQ(copy->fontgradientDirection, QStringLiteral("Backward Diagonal"));
    EXPECT_EQ(copy->fontGradientRatio, 10);
    EXPECT_EQ(copy->embellishCategory, QStringLiteral("Stars"));
    EXPECT_EQ(copy->embellishChar, 0x2605);
    expectClonedTexture(source, *copy);
    expectFreshWorkingState(*copy);
    EXPECT_FALSE(copy->variateData);
    // Not a text's: corners and barcode settings stay at the defaults.
    EXPECT_FALSE(copy->isRoundRect);
    EXPECT_TRUE(copy->BarcodeName.isNull());
    // White with an alpha of zero, so the default background is fully transparent. The red set by
    // dress does not reach a text's clone.
    EXPECT_EQ(copy->BackgroundColor.rgba(), 0x00FFFFFFu);

    copy->TextValue = QStringLiteral("changed");
    EXPECT_EQ(source.TextValue, QStringLiteral("value"));
}

TEST(XShapeCloneTest, BarcodeCopiesDataFontsAndQrSettings)
{
    XBarcode source;
    dress(source);
    source.BarcodeValue = QStringLiteral("glyphs"); // the build in dress wrote the module text
    source.height = 40; // and grew the box to the symbol
    // Progress of building the symbol and not a setting. The copy must show -1 and no canvas, so
    // that it builds its own symbol.
    source.CurrentQRCounter = 3;
    source.qrcodecx = std::make_shared<platform::ui::Canvas>();
    const auto copy = std::dynamic_pointer_cast<XBarcode>(source.Clone());
    ASSERT_TRUE(copy);
    expectGeometryAndStroke(*copy);
    EXPECT_EQ(copy->fillColor, Green);
    EXPECT_EQ(copy->TextValue, QStringLiteral("value"));
    EXPECT_EQ(copy->TextType, source.TextType);
    EXPECT_EQ(copy->BarcodeName, QStringLiteral("QR Code"));
    EXPECT_EQ(copy->BarcodeValue, QStringLiteral("glyphs"));
    EXPECT_EQ(copy->BarcodeHumanReadableValue, QStringLiteral("human"));
    EXPECT_EQ(copy->BarcodeCheck, 1);
    EXPECT_EQ(copy->BarcodeEmbedded, 1);
    EXPECT_EQ(copy->FontName, QStringLiteral("Georgia"));
    // Unlike a text, a barcode does not fit this font when its element is built, so the 17 from
    // dress is still there.
    EXPECT_EQ(copy->FontSize, 17);
    EXPECT_EQ(copy->FontColor, Blue);
    EXPECT_EQ(copy->BarcodeFontName, QStringLiteral("Pello128_S3"));
    EXPECT_EQ(copy->BarcodeFontSize, 44);
    EXPECT_EQ(copy->BarcodeFontColor, Green);
    EXPECT_EQ(copy->BackgroundColor, Red);
    EXPECT_EQ(copy->ECCLevel, QStringLiteral("Q - 25%"));
    EXPECT_EQ(copy->Mask, QStringLiteral("5"));
    EXPECT_EQ(copy->PointSize, 3);
    EXPECT_EQ(copy->CurrentQRCounter, -1);
    EXPECT_FALSE(copy->qrcodecx);
    EXPECT_FALSE(copy->fontTexturePaint);
    // The font's name, size and colour carry over, but bold and alignment do not, although dress
    // set both. They return to not bold and "Center".
    EXPECT_FALSE(copy->Bold);
    EXPECT_EQ(copy->Align, QStringLiteral("Center"));
    expectFreshWorkingState(*copy);
}

TEST(XShapeCloneTest, PictureSharesItsPictureAndKeepsTheUneditedOneOnlyForFiles)
{
    // The same steps run for both types, because the type decides whether the copy keeps the
    // unedited picture and its stream.
    for (const char* type : {"File", "ClipArt"}) {
        SCOPED_TRACE(type);
        XImage source;
        dress(source);
        source.ImageType = QString::fromLatin1(type);
        const auto bitmap = std::make_shared<QImage>(8, 6, QImage::Format_ARGB32);
        const auto stream = std::make_shared<QBuffer>();
        // Set after dress, whose element was built without this bitmap. The box and opacity it is
        // shown with are those that dress gave.
        source.SetImage(bitmap, stream);
        // Must be non-null for both types. Otherwise the pointer comparison below would find two
        // nulls equal and could not show that the second type drops it.
        source.originalBitmapImage =
            platform::ui::Picture::FromImage(std::make_shared<QImage>(4, 4, QImage::Format_ARGB32));
        source.originalFileStream = std::make_shared<QBuffer>();
        source.imagevo->filternum = 3;

        const auto copy = std::dynamic_pointer_cast<XImage>(source.Clone());
        ASSERT_TRUE(copy);
        expectGeometryAndStroke(*copy);
        EXPECT_EQ(copy->ImageFileName, QStringLiteral("p.png"));
        EXPECT_EQ(copy->ImageType, source.ImageType);
        EXPECT_EQ(copy->InverseAspectRatio, 0.75);
        EXPECT_TRUE(copy->MaintainAspectRatio);
        EXPECT_EQ(copy->bitmapImage, source.bitmapImage);
        EXPECT_EQ(copy->bitmapImage->Full(), bitmap);
        EXPECT_EQ(copy->fileStream, stream);
        EXPECT_EQ(copy->GetImage()->ShownPicture(), copy->bitmapImage);
        EXPECT_NE(copy->GetImage(), source.GetImage());
        // The copy shows the shared picture with its own box and opacity, which it took before showing it.
        EXPECT_EQ(copy->GetImage()->Opacity(), 0.4);
        EXPECT_EQ(copy->GetImage()->Width(), 130);
        EXPECT_EQ(copy->GetImage()->Height(), 40);
        EXPECT_EQ(copy->GetImage()->Stretch(), platform::ui::Stretch::Fill);
        EXPECT_EQ(copy->GetElement(), copy->GetImage());
        const bool file = std::string(type) == "File";
        // Compares two truths. For "File" the pointers must be equal. For "ClipArt" the source has
        // a picture and the copy none, so the comparison is false, and so is file.
        EXPECT_EQ(copy->originalBitmapImage == source.originalBitmapImage, file);
        EXPECT_EQ(copy->originalFileStream == source.originalFileStream, file);
        ASSERT_TRUE(copy->imagevo);
        // A separate object with the same content, so changing a filter on the copy does not alter
        // the source's picture.
        EXPECT_NE(copy->imagevo, source.imagevo);
        EXPECT_EQ(copy->imagevo->filternum, 3);
        EXPECT_FALSE(copy->fontTexturePaint);
        EXPECT_EQ(copy->fillColor.rgba(), 0u); // a picture has no fill colour
        expectFreshWorkingState(*copy);
    }
}

TEST(XShapeCloneTest, PictureElementShowsItsImageAndRebuildsFromThePicture)
{
    XImage picture;
    picture.width = 40;
    picture.height = 30;
    picture.FillOpacity = 0.5;
    const auto bitmap = std::make_shared<QImage>(8, 6, QImage::Format_ARGB32);
    picture.SetImage(bitmap, nullptr);
    const auto shown = picture.GetImage();
    EXPECT_EQ(shown->Width(), 40);
    EXPECT_EQ(shown->Height(), 30);
    EXPECT_EQ(shown->Opacity(), 0.5);
    EXPECT_EQ(shown->Stretch(), platform::ui::Stretch::Fill);
    EXPECT_EQ(picture.GetElement(), shown);

    // The turn is set after the first element was built, so the transform found below must come
    // from the new build.
    picture.rotated = true;
    picture.SetRotatedAngle(90);
    const auto printed = picture.GetCloneElement();
    EXPECT_NE(printed, shown);
    EXPECT_EQ(picture.GetElement(), shown); // the canvas keeps its element
    // The two getters now part: GetElement still gives the one on the canvas, while GetImage gives
    // the last one built.
    EXPECT_EQ(picture.GetImage(), printed);
    const auto image = std::dynamic_pointer_cast<platform::ui::ImageElement>(printed);
    ASSERT_TRUE(image && image->RenderTransform());
    // The turn goes round the middle of the box, half of 40 and half of 30, and not round its
    // corner.
    EXPECT_EQ(image->RenderTransform()->CenterX, 20);
    EXPECT_EQ(image->RenderTransform()->CenterY, 15);
    EXPECT_EQ(image->ShownPicture(), picture.bitmapImage);

    // Unlike GetCloneElement, this call also makes the new element the shown one.
    const auto rebuilt = picture.GetNewElement();
    EXPECT_EQ(picture.GetElement(), rebuilt);
}

// Follows one picture through saving, editing, resetting and clean-up. The original is saved once,
// before the first edit. Resetting forgets it without closing its stream, and clean-up closes both
// streams.
TEST(XShapeCloneTest, PictureOriginalsAndCleanUp)
{
    XImage picture;
    const auto first = std::make_shared<QBuffer>();
    first->open(QIODevice::ReadOnly);
    const auto firstBitmap = std::make_shared<QImage>(2, 2, QImage::Format_ARGB32);
    picture.SetImage(firstBitmap, first);
    // No original has been saved yet, so the current stream is returned in its place.
    EXPECT_EQ(picture.GetOriginalFileStream(), first);

    picture.SaveOriginalImage();
    const auto edited = std::make_shared<QBuffer>();
    edited->open(QIODevice::ReadOnly);
    picture.SetImage(std::make_shared<QImage>(1, 1, QImage::Format_ARGB32), edited);
    // A second call with an original already held changes nothing. Otherwise the edited 1 x 1
    // image would replace the true original and could not be undone.
    picture.SaveOriginalImage(); // the first edit's original stays
    EXPECT_EQ(picture.originalBitmapImage->Full(), firstBitmap);
    EXPECT_EQ(picture.GetOriginalFileStream(), first);
    EXPECT_TRUE(first->isOpen()); // a new picture does not close the old stream

    picture.imagevo->hasCropping = true;
    picture.ResetOriginalImage();
    EXPECT_FALSE(picture.originalBitmapImage || picture.originalFileStream);
    EXPECT_FALSE(picture.imagevo->hasCropping);
    EXPECT_TRUE(first->isOpen());

    // The reset dropped this stream, still open, so it is put back to give the clean-up two
    // different streams to close.
    picture.originalFileStream = first;
    picture.CleanUpResources();
    EXPECT_FALSE(first->isOpen());
    EXPECT_FALSE(edited->isOpen());
    EXPECT_FALSE(picture.fileStream || picture.originalFileStream || picture.bitmapImage
                 || picture.originalBitmapImage);
    // The pointers are all null by now, so a repeated call has to tolerate that.
    picture.CleanUpResources(); // nothing left to release
}

// What undo compares to decide that an object on the canvas shows a recorded state already.
TEST(XShapeCloneTest, SameStateHoldsBetweenCopiesUntilOneDesignFieldDiffers)
{
    using Factory = std::function<std::shared_ptr<XShape>()>;
    const std::vector<std::pair<const char*, Factory>> kinds = {
        {"rectangle", [] { return std::make_shared<XRectangle>(); }},
        {"ellipse", [] { return std::make_shared<XEllipse>(); }},
        {"line", [] { return std::make_shared<XLine>(); }},
        {"text", [] { return std::make_shared<XText>(); }},
        {"barcode", [] { return std::make_shared<XBarcode>(); }},
        {"picture",
         [] {
             auto picture = std::make_shared<XImage>();
             picture->ImageType = QStringLiteral("File");
             // A picture gets a bitmap and a stream, because its clone shares both, and SameState
             // should be tried with something to share.
             picture->SetImage(std::make_shared<QImage>(8, 6, QImage::Format_ARGB32), std::make_shared<QBuffer>());
             return picture;
         }},
    };
    using Change = std::function<void(XShape&)>;
    // The changes act through the base class and run on all six kinds, including kinds that do not
    // use the field. A rectangle with another font size must therefore count as different.
    const std::vector<std::pair<const char*, Change>> designChanges = {
        {"x", [](XShape& s) { s.x += 1; }},
        {"height", [](XShape& s) { s.height += 0.5; }},
        {"z-index", [](XShape& s) { s.zIndex += 20; }},
        {"turn", [](XShape& s) { s.SetRotatedAngle(s.GetRotatedAngle() + 1); }},
        {"stroke colour", [](XShape& s) { s.strokeColor = Blue; }},
        {"stroke", [](XShape& s) { s.StrokeThickness += 1; }},
        {"dashes", [](XShape& s) { s.strokeStyle = QStringLiteral("Dot"); }},
        {"fill", [](XShape& s) { s.fillColor = Red; }},
        {"corner", [](XShape& s) { s.roundRectApplyTopLeft = !s.roundRectApplyTopLeft; }},
        {"text", [](XShape& s) { s.TextValue += QStringLiteral("!"); }},
        {"text type",
         [](XShape& s) { s.TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter")); }},
        {"font size", [](XShape& s) { s.FontSize += 1; }},
        {"barcode", [](XShape& s) { s.BarcodeValue += QStringLiteral("1"); }},
        {"kept ratio", [](XShape& s) { s.MaintainAspectRatio = !s.MaintainAspectRatio; }},
        {"texture opacity",
         [](XShape& s) {
             // The shapes start without a texture, so this also covers a texture on one side and
             // none on the other.
             s.fontTexturePaint = std::make_shared<XBackground>();
             s.fontTexturePaint->FillOpacity = 0.25;
         }},
    };
    // Working state: nothing an element is built from.
    const std::vector<std::pair<const char*, Change>> workingChanges = {
        {"selection", [](XShape& s) { s.Selected = true; }},
        {"drag", [](XShape& s) { s.VexDragState = XShape::HitBody; }},
        {"variable data", [](XShape& s) { s.StartFreshCounter = false; }},
        {"canvas", [](XShape& s) { s.MainCanvas = std::make_shared<platform::ui::Canvas>(); }},
        {"element", [](XShape& s) { s.GetNewElement(); }},
        {"an equal text type",
         [](XShape& s) { s.TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(*s.TextType); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        const std::shared_ptr<XShape> source = make();
        source->SetPos(5, 6);
        source->width = 70;
        source->height = 30;
        source->StrokeThickness = 2;
        // Shown once, as an object on the canvas is: a barcode writes its encoded value when its element is built.
        source->GetNewElement();
        const std::shared_ptr<XShape> copy = source->Clone();
        EXPECT_TRUE(copy->SameState(*source));
        EXPECT_TRUE(source->SameState(*copy));
        for (const auto& [name, change] : designChanges) {
            // A new clone for each change, so that changes cannot add up or cancel each other and
            // a failure points to a single field.
            const std::shared_ptr<XShape> changed = copy->Clone();
            change(*changed);
            EXPECT_FALSE(changed->SameState(*copy)) << name;
            // Checked in both directions, because a field examined on one side alone could give
            // different answers depending on the order.
            EXPECT_FALSE(copy->SameState(*changed)) << name;
        }
        for (const auto& [name, change] : workingChanges) {
            const std::shared_ptr<XShape> changed = copy->Clone();
            change(*changed);
            EXPECT_TRUE(changed->SameState(*copy)) << name;
        }
        // What a kind's clone leaves behind counts: a rebuild from the clone would show it reset.
        const std::shared_ptr<XShape> dressedShape = make();
        XShape& dressed = *dressedShape;
        dress(dressed);
        // No kind carries all the values from dress. A rectangle loses its text, a line its
        // texture, a text its corners, a barcode its bold font and a picture its fill colour, so
        // the clone differs from the source.
        EXPECT_FALSE(dressed.Clone()->SameState(dressed));
        // Two clones of one source have lost the same things and are equal, so the difference
        // above comes from what was dropped and not from chance.
        EXPECT_TRUE(dressed.Clone()->SameState(*dressed.Clone()));
    }

    XRectangle rectangle;
    XEllipse ellipse;
    // Both still have their default fields, so the kind alone has to make them different.
    EXPECT_FALSE(rectangle.SameState(ellipse));
    XLine line;
    const auto flipped = line.Clone();
    // FlipLine exists on lines only, so the change could not go into the shared table. The cast
    // holds because a line's clone is a line.
    static_cast<XLine&>(*flipped).FlipLine();
    EXPECT_FALSE(flipped->SameState(line));

    XImage picture;
    picture.ImageType = QStringLiteral("File");
    picture.SetImage(std::make_shared<QImage>(8, 6, QImage::Format_ARGB32), nullptr);
    // These fields belong to XImage alone and need their own table. The new bitmap in the first
    // entry has the same size and format as the old, so matching dimensions do not make two
    // pictures the same state.
    const std::vector<std::pair<const char*, std::function<void(XImage&)>>> pictureChanges = {
        {"picture", [](XImage& p) { p.SetImage(std::make_shared<QImage>(8, 6, QImage::Format_ARGB32), nullptr); }},
        {"filter", [](XImage& p) { p.imagevo->filternum = 2; }},
        {"unedited picture",
         [](XImage& p) {
             p.originalBitmapImage =
                 platform::ui::Picture::FromImage(std::make_shared<QImage>(4, 4, QImage::Format_ARGB32));
         }},
        {"kind of picture", [](XImage& p) { p.ImageType = QStringLiteral("ClipArt"); }},
    };
    for (const auto& [name, change] : pictureChanges) {
        // The clone of an XImage is an XImage, so the unchecked cast is enough, and the base
        // picture stays unchanged for the next entry.
        const auto changed = std::static_pointer_cast<XImage>(picture.Clone());
        change(*changed);
        EXPECT_FALSE(changed->SameState(picture)) << name;
    }
}
