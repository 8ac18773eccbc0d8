/*
 * Puts the application's singletons into a known state, fills objects with telling values and
 * compares objects after a save and an open. A test resets first and then adds its own document,
 * since the singletons keep what the previous test left. SetEveryField and ExpectSameObject mirror
 * each other: a new stored field needs a line in both, or its loss goes unnoticed. Picture data
 * travels as in-memory streams, made by StreamOver and read by ReadWhole. FakeHost supplies the
 * designer's part of the state, with the z-index counter taken from the canvas.
 */
#include "DocumentTesting.h"

#include "app/document/DocumentWriter.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace documenttest {

using namespace Rad::Iviru;
using namespace Rad::Iviru::XCanvas;

// Works on a copy, so the host's own member keeps its old CurrentZIndex. The counter belongs to
// the canvas, and a caller that compares `internals` directly has to allow for the difference.
DesignerInternals FakeHost::GetInternals() const
{
    DesignerInternals state = internals;
    state.CurrentZIndex = XCanvasSingleton::Instance().CurrentZIndex;
    return state;
}

// Keeps the whole state, CurrentZIndex included, but passes nothing on to the canvas. The next
// GetInternals takes the counter from the canvas again.
void FakeHost::SetInternals(const DesignerInternals& state)
{
    internals = state;
}

void ResetApplicationState()
{
    Util::XSingleton& app = Util::XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    // The mode flags change what a save writes, so one left set by an earlier test would alter the
    // files of the next.
    app.SCRAPBOOKAPP = false;
    app.POSTERAPP = false;
    app.POSTERAPPSEPCIALSAVEMODE = false;
    app.provider = QLocale::c();
    app.systemprovider = QLocale::c();
    // A new object replaces the old one instead of being overwritten, so a test that still holds
    // the previous page keeps its values. The label, the lists and the background are handled in
    // the same way.
    auto page = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    page->Width = 8.5;
    page->Height = 11;
    // The numbers fit together: two columns of 3.5 and two side margins of 0.75 make 8.5, and five
    // rows of 2 with 0.5 above and below make 11.
    page->Columns = 2;
    page->Rows = 5;
    page->TopMargin = 0.5;
    page->LeftMargin = 0.75;
    page->Media = QStringLiteral("Letter");
    page->ProductName = QStringLiteral("Business Card");
    page->ProductDescription = QStringLiteral("10 per sheet");
    app.PageVO = page;
    auto label = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    label->Width = 3.5;
    label->Height = 2;
    label->Layout = QStringLiteral("Portrait");
    app.LabelVO = label;
    app.DivisionsPerInch = 4;
    app.SaveUndoState = true;
    app.DisplayGrid = true;
    app.SnapToGrid = false;
    app.Units = QStringLiteral("Inches");
    app.PeopleList.clear();
    app.FieldInit();
    app.CounterInit();
    app.ExcelInit();
    app.SelectedVariableFieldType = 0;
    ResetWorkbookState();
    canvas.XShapeList = std::make_shared<XShapeCollection>();
    canvas.XSelectionList = std::make_shared<XShapeCollection>();
    canvas.LabelBackground = std::make_shared<XBackground>();
    canvas.CurrentZIndex = 0;
}

QByteArray PngBytes(int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray bytes;
    // The buffer writes through the pointer into `bytes`, so the array is complete once save
    // returns and has to be declared before the buffer that uses it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

std::shared_ptr<QIODevice> StreamOver(const QByteArray& bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    // Must come before open, because QBuffer refuses new data while it is open. The buffer keeps
    // its own copy, so the caller's array may go away.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

QByteArray ReadWhole(const std::shared_ptr<QIODevice>& stream)
{
    // A missing or closed stream gives an empty array, the same as a stream without bytes. A
    // caller that must tell them apart has to look at the pointer.
    if (!stream || !stream->isOpen())
        return {};
    // The stream is shared with the document's objects, so its position is put back afterwards and
    // a later read carries on where it would have.
    const qint64 position = stream->pos();
    stream->seek(0);
    QByteArray bytes = stream->readAll();
    stream->seek(position);
    return bytes;
}

void SetEveryField(XShape& shape, int seed)
{
    // Adds the seed to the lowest byte, the blue one: 0x11223344 with seed 1 becomes 0x11223345.
    // For the small seeds in use nothing carries into green, and alpha stays as given.
    const auto color = [seed](quint32 base) { return QColor::fromRgba(base + quint32(seed)); };
    const double s = seed;
    shape.BarcodeCheck = 1;
    shape.BarcodeEmbedded = 2 + seed;
    shape.BarcodeFontName = QStringLiteral("Pello128_S%1").arg(seed);
    shape.BarcodeFontColor = color(0x11223344u);
    shape.BarcodeFontSize = 18.5 + s;
    shape.PointSize = 3.25 + s;
    shape.ECCLevel = QStringLiteral("H - 30%");
    shape.Mask = QString::number(seed % 8);
    shape.BarcodeHumanReadableValue = QStringLiteral("(01)0950110153000%1").arg(seed);
    shape.BarcodeName = QStringLiteral("QR Code");
    shape.BarcodeValue = QStringLiteral("glyphs <&> %1").arg(seed);
    shape.FontColor = color(0x80FF0000u);
    shape.FontName = QStringLiteral("DejaVu Sans (DejaVuSans.ttf)");
    shape.FontSize = 31.75 + s;
    shape.ImageFileName = QStringLiteral("picture%1.png").arg(seed);
    shape.Selected = true;
    shape.StrokeThickness = 2.5 + s;
    shape.FillOpacity = 0.625;
    shape.TextOpacity = 0.375;
    shape.TempIndex = 7 + seed;
    // Markup characters, quotes, accents and a character outside the 16-bit range are mixed on
    // purpose. "[newline]" is plain text, so the value stays on one line, which the test that
    // prints it relies on.
    shape.TextValue = QStringLiteral("BEGIN:VCARD[newline]N:Émile; \"Zoë\" 日本 🎉[newline]END:VCARD %1").arg(seed);
    // Falls as the seed rises, so the first object lies on top and the list order is the reverse
    // of the stacking order: seeds 1 to 6 give 99 down to 94.
    shape.zIndex = 100 - seed;
    shape.Align = QStringLiteral("Right");
    shape.Bold = true;
    shape.Italic = true;
    shape.Wrapping = true;
    shape.rotated = true;
    shape.SetRotatedAngle(-33.125 - s);
    shape.x = 12.0625 + s;
    shape.y = -4.5 - s;
    // Fifteen significant digits, so a number format with fewer would change the value. Seed 1
    // gives 151.123456789012.
    shape.width = 150.123456789012 + s;
    shape.height = 0.00001234 + s;
    shape.strokeColor = color(0xFE010203u);
    shape.isRoundRect = true;
    shape.roundRectRadiusX = 7.5;
    shape.roundRectRadiusY = 9.25;
    shape.roundRectApplyTopLeft = false;
    shape.roundRectApplyTopRight = false;
    shape.roundRectApplyBottomLeft = false;
    shape.roundRectApplyBottomRight = false;
    shape.strokeStyle = QStringLiteral("Dash Dot");
    shape.fillStyle = QStringLiteral("Gradient");
    shape.startColor = color(0x7F102030u);
    shape.endColor = color(0x01A0B0C0u);
    shape.gradientDirection = QStringLiteral("Backward Diagonal");
    shape.GradientRatio = 33.3;
    shape.fillColor = color(0xC0123456u);
    shape.TextType = std::make_shared<Value::TextTypeVO>(QStringLiteral("Counter : C0%1").arg(seed % 10));
    shape.MaintainAspectRatio = true;
    shape.InverseAspectRatio = 0.5625;
    shape.isSymbolText = true;
    shape.isAutoResize = true;
    shape.fontfillStyle = QStringLiteral("Texture");
    shape.fontstartColor = color(0x20304050u);
    shape.fontendColor = color(0x60708090u);
    shape.fontgradientDirection = QStringLiteral("Vertical");
    shape.fontGradientRatio = 12.75;
    shape.embellishCategory = QStringLiteral("Stars");
    shape.embellishChar = 61441 + seed;
    shape.forcedColoring = true;

    auto texture = std::make_shared<XBackground>();
    texture->FillOpacity = 0.875;
    texture->BackgroundFileName = QStringLiteral("texture%1.jpg").arg(seed);
    // The texture is 3 x 2, unlike the two sizes used for an XImage below, so mixed-up picture
    // data can't compare equal.
    const QByteArray texturePicture = PngBytes(3, 2, QColor(10, 20, seed));
    texture->SetFileStream(StreamOver(texturePicture));
    shape.fontTexturePaint = texture;

    // The cast gives null for other kinds, so the fields that belong to one kind are set just
    // there.
    if (auto* line = dynamic_cast<XLine*>(&shape))
        line->flip = 1;
    if (auto* picture = dynamic_cast<XImage*>(&shape)) {
        // The current picture is 4 x 3 and the original 6 x 5 in another colour, so a reader that
        // swaps the two is caught.
        const QByteArray current = PngBytes(4, 3, QColor(200, 100, seed));
        const QByteArray original = PngBytes(6, 5, QColor(1, 2, seed));
        picture->SetImage(std::make_shared<QImage>(QImage::fromData(current)), StreamOver(current));
        picture->originalFileStream = StreamOver(original);
        // Takes the raw pointer of originalFileStream, so that member has to be assigned first and
        // must go on owning the stream.
        picture->originalBitmapImage = platform::ui::Picture::Of(std::make_shared<QImage>(QImage::fromData(original)),
                                                                 picture->originalFileStream.get());
        picture->ImageType = QStringLiteral("ClipArt");
        Value::ImageVO& settings = *picture->imagevo;
        settings.hasCropping = true;
        settings.imageCropSelectedRectX = 1.5;
        settings.imageCropSelectedRectY = 2.5;
        settings.imageCropSelectedRectWidth = 30.25;
        settings.imageCropSelectedRectHeight = 40.75;
        settings.imageCropWidthScale = 0.333;
        settings.imageCropHeightScale = 0.667;
        settings.filternum = 3;
        // Gives the 21 filter numbers distinct values from 1.125 to 31.125 in steps of 1.5. All
        // are exact in binary, so they can be compared without a tolerance.
        double value = 1.125;
        for (double* field : {&settings.filterBlurAmount,         &settings.filterDispAmount,
                              &settings.filterDilateWidth,        &settings.filterDilateHeight,
                              &settings.filterErodeWidth,         &settings.filterErodeHeight,
                              &settings.filterWaveAmount,         &settings.filterColorRotation,
                              &settings.filterColorRotation2,     &settings.filterAzimuth,
                              &settings.filterElevation,          &settings.filterLightPosition,
                              &settings.filterSaturationPosition, &settings.filterHueRotatePosition,
                              &settings.filterBrightnessPosition, &settings.filterBlurDirectionPosition,
                              &settings.filterDBAmountPosition,   &settings.filterLightXPosition,
                              &settings.filterLightYPosition,     &settings.filterDepthEPosition,
                              &settings.filterBrightEPosition}) {
            *field = value;
            value += 1.5;
        }
    }
}

XShapeCollection ObjectsOfEveryKind()
{
    XShapeCollection shapes{std::make_shared<XBarcode>(), std::make_shared<XText>(),      std::make_shared<XImage>(),
                            std::make_shared<XLine>(),    std::make_shared<XRectangle>(), std::make_shared<XEllipse>()};
    // Seeds run from 1 for the barcode to 6 for the ellipse. Tests rely on this order when they
    // list the kinds or expect the values of the first object.
    for (int i = 0; i < shapes.size(); ++i)
        SetEveryField(*shapes[i], i + 1);
    return shapes;
}

void ExpectSameObject(const XShape& expected, const XShape& actual)
{
    // Fatal, because the reference casts further down throw when the two objects are of different
    // kinds.
    ASSERT_EQ(expected.KindName(), actual.KindName());
// Prints the field's name on a mismatch, as the values alone wouldn't tell which of the many
// fields differs.
#define SAME(field) EXPECT_EQ(expected.field, actual.field) << #field
    SAME(BarcodeCheck);
    SAME(BarcodeEmbedded);
    SAME(BarcodeFontName);
    SAME(BarcodeFontColor);
    SAME(BarcodeFontSize);
    SAME(PointSize);
    SAME(ECCLevel);
    SAME(Mask);
    SAME(BarcodeHumanReadableValue);
    SAME(BarcodeName);
    SAME(BarcodeValue);
    SAME(FontColor);
    SAME(FontName);
    SAME(FontSize);
    SAME(ImageFileName);
    SAME(Selected);
    SAME(StrokeThickness);
    SAME(FillOpacity);
    SAME(TextOpacity);
    SAME(TempIndex);
    SAME(TextValue);
    SAME(zIndex);
    SAME(Align);
    SAME(Bold);
    SAME(Italic);
    SAME(Wrapping);
    SAME(rotated);
    SAME(GetRotatedAngle());
    SAME(x);
    SAME(y);
    // Doubles are compared exactly, so the written text has to carry enough digits to give back
    // the same value.
    SAME(width);
    SAME(height);
    SAME(strokeColor);
    SAME(isRoundRect);
    SAME(roundRectRadiusX);
    SAME(roundRectRadiusY);
    SAME(roundRectApplyTopLeft);
    SAME(roundRectApplyTopRight);
    SAME(roundRectApplyBottomLeft);
    SAME(roundRectApplyBottomRight);
    SAME(strokeStyle);
    SAME(fillStyle);
    SAME(startColor);
    SAME(endColor);
    SAME(gradientDirection);
    SAME(GradientRatio);
    SAME(fillColor);
    SAME(MaintainAspectRatio);
    SAME(InverseAspectRatio);
    SAME(isSymbolText);
    SAME(isAutoResize);
    SAME(fontfillStyle);
    SAME(fontstartColor);
    SAME(fontendColor);
    SAME(fontgradientDirection);
    SAME(fontGradientRatio);
    SAME(embellishCategory);
    SAME(embellishChar);
    SAME(forcedColoring);
#undef SAME
    // Either both objects have a text type or neither has. Stopping on a difference keeps the
    // lines below from using a null pointer.
    ASSERT_EQ(bool(expected.TextType), bool(actual.TextType));
    if (expected.TextType) {
        EXPECT_EQ(expected.TextType->Name, actual.TextType->Name);
    }
    ASSERT_EQ(bool(expected.fontTexturePaint), bool(actual.fontTexturePaint));
    if (expected.fontTexturePaint) {
        EXPECT_EQ(expected.fontTexturePaint->FillOpacity, actual.fontTexturePaint->FillOpacity);
        EXPECT_EQ(expected.fontTexturePaint->BackgroundFileName, actual.fontTexturePaint->BackgroundFileName);
        EXPECT_EQ(ReadWhole(expected.fontTexturePaint->fileStream), ReadWhole(actual.fontTexturePaint->fileStream));
        // Bytes alone are not enough: a texture that has a stream must also have been decoded into
        // a picture, and one without must not.
        EXPECT_EQ(bool(expected.fontTexturePaint->fileStream), bool(actual.fontTexturePaint->GetBitmapImage()));
    }
    if (const auto* line = dynamic_cast<const XLine*>(&expected)) {
        EXPECT_EQ(line->flip, dynamic_cast<const XLine&>(actual).flip);
    }
    if (const auto* picture = dynamic_cast<const XImage*>(&expected)) {
        const auto& other = dynamic_cast<const XImage&>(actual);
        EXPECT_EQ(picture->ImageType, other.ImageType);
        EXPECT_EQ(ReadWhole(picture->fileStream), ReadWhole(other.fileStream));
        EXPECT_EQ(ReadWhole(picture->originalFileStream), ReadWhole(other.originalFileStream));
        // Reads as an implication: if the expected object has picture bytes, the opened one must
        // have a decoded picture.
        ASSERT_TRUE(other.bitmapImage || !picture->fileStream);
        if (picture->bitmapImage) {
            EXPECT_EQ(picture->bitmapImage->size(), other.bitmapImage->size());
        }
        ASSERT_TRUE(picture->imagevo && other.imagevo);
        EXPECT_TRUE(*picture->imagevo == *other.imagevo);
    }
}

QByteArray WrittenState(const FakeHost& host)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Takes the internals through GetInternals, so the canvas counter is written rather than the
    // host's own copy.
    DocumentWriter::WriteDocument(buffer, DocumentModel::FromApplicationState(host.GetInternals()));
    return bytes;
}

QString DataFile(const QString& name)
{
    // The macro and the path are joined as adjacent literals, so the macro has to expand to a
    // string literal.
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/document/") + name;
}

QString SpreadsheetFile(const QString& name)
{
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/document/workbooks/") + name;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // An unreadable file gives the same empty array as an empty one, so callers check for content
    // where it matters.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A file that can't be opened is never written to, and a short write counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace documenttest
