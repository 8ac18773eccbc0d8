/*
 * Converts single canvas objects to and from XShape elements. One table of properties drives both
 * directions, so a name and its member are paired in one place; pictures, textures, line flips and
 * picture settings are handled beside it. For loading, CreateShape picks the class from the stored
 * type and LoadShape then fills the object, taking the table values first because the picture
 * steps use the file name among them. Values that are absent or do not parse leave the object's
 * present value. Pictures that cannot be embedded are reported to the XML writer instead of
 * stopping the save.
 */
#include "app/document/ShapeElement.h"

#include "app/document/DocumentNumbers.h"
#include "app/document/DocumentPictures.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"

#include <QHash>

#include <array>

namespace Rad::Iviru::XCanvas::ShapeElement {

namespace {

using namespace DocumentText;

// One stored property of every object, in the order written.
struct Property {
    // The first five kinds each use the member pointer of their type. RotatedAngle and TextType
    // use none: the angle goes through the object's getter and setter, and the text type is an
    // object of its own that may be null.
    enum class Kind { Integer, Real, Text, Bool, Color, RotatedAngle, TextType };
    const char* name;
    Kind kind;
    // At most one of these pointers is set, and it must be the one that belongs to `kind`, because
    // writeProperty and readProperty follow it without a test.
    int XShape::*integer = nullptr;
    double XShape::*real = nullptr;
    QString XShape::*text = nullptr;
    bool XShape::*flag = nullptr;
    QColor XShape::*color = nullptr;
};

// These helpers fill Property by position, with nulls standing in for the pointers before the
// right one. Moving or inserting a field in Property means adjusting each of them.
constexpr Property integer(const char* name, int XShape::*member)
{
    return {name, Property::Kind::Integer, member};
}
constexpr Property real(const char* name, double XShape::*member)
{
    return {name, Property::Kind::Real, nullptr, member};
}
constexpr Property text(const char* name, QString XShape::*member)
{
    return {name, Property::Kind::Text, nullptr, nullptr, member};
}
constexpr Property flag(const char* name, bool XShape::*member)
{
    return {name, Property::Kind::Bool, nullptr, nullptr, nullptr, member};
}
constexpr Property color(const char* name, QColor XShape::*member)
{
    return {name, Property::Kind::Color, nullptr, nullptr, nullptr, nullptr, member};
}

// The order here is the order of the elements in the file and also the order in which loaded
// values are applied. A stored name can differ from its member, as BarcodePointSize does from
// PointSize, so renaming a member must not change the string. Names must be unique, since
// propertyIndex keeps one position per name.
const Property properties[] = {
    integer("BarcodeCheck", &XShape::BarcodeCheck),
    integer("BarcodeEmbedded", &XShape::BarcodeEmbedded),
    text("BarcodeFontName", &XShape::BarcodeFontName),
    color("BarcodeFontColor", &XShape::BarcodeFontColor),
    real("BarcodeFontSize", &XShape::BarcodeFontSize),
    real("BarcodePointSize", &XShape::PointSize),
    text("ECCLevel", &XShape::ECCLevel),
    text("Mask", &XShape::Mask),
    text("BarcodeHumanReadableValue", &XShape::BarcodeHumanReadableValue),
    text("BarcodeName", &XShape::BarcodeName),
    text("BarcodeValue", &XShape::BarcodeValue),
    color("FontColor", &XShape::FontColor),
    text("FontName", &XShape::FontName),
    real("FontSize", &XShape::FontSize),
    text("ImageFileName", &XShape::ImageFileName),
    flag("Selected", &XShape::Selected),
    real("StrokeThickness", &XShape::StrokeThickness),
    real("FillOpacity", &XShape::FillOpacity),
    real("TextOpacity", &XShape::TextOpacity),
    integer("TempIndex", &XShape::TempIndex),
    text("TextValue", &XShape::TextValue),
    integer("zIndex", &XShape::zIndex),
    text("Align", &XShape::Align),
    flag("Bold", &XShape::Bold),
    flag("Italic", &XShape::Italic),
    flag("Wrapping", &XShape::Wrapping),
    flag("rotated", &XShape::rotated),
    {"rotatedAngle", Property::Kind::RotatedAngle},
    real("x", &XShape::x),
    real("y", &XShape::y),
    real("width", &XShape::width),
    real("height", &XShape::height),
    color("strokeColor", &XShape::strokeColor),
    flag("isRoundRect", &XShape::isRoundRect),
    real("roundRectRadiusX", &XShape::roundRectRadiusX),
    real("roundRectRadiusY", &XShape::roundRectRadiusY),
    flag("roundRectApplyTopLeft", &XShape::roundRectApplyTopLeft),
    flag("roundRectApplyTopRight", &XShape::roundRectApplyTopRight),
    flag("roundRectApplyBottomLeft", &XShape::roundRectApplyBottomLeft),
    flag("roundRectApplyBottomRight", &XShape::roundRectApplyBottomRight),
    text("strokeStyle", &XShape::strokeStyle),
    text("fillStyle", &XShape::fillStyle),
    color("startColor", &XShape::startColor),
    color("endColor", &XShape::endColor),
    text("gradientDirection", &XShape::gradientDirection),
    real("gradientRatio", &XShape::GradientRatio),
    color("fillColor", &XShape::fillColor),
    {"TextType", Property::Kind::TextType},
    flag("MaintainAspectRatio", &XShape::MaintainAspectRatio),
    real("InverseAspectRatio", &XShape::InverseAspectRatio),
    flag("isSymbolText", &XShape::isSymbolText),
    flag("isAutoResize", &XShape::isAutoResize),
    text("fontfillStyle", &XShape::fontfillStyle),
    color("fontstartColor", &XShape::fontstartColor),
    color("fontendColor", &XShape::fontendColor),
    text("fontgradientDirection", &XShape::fontgradientDirection),
    real("fontgradientRatio", &XShape::fontGradientRatio),
    text("embellishCategory", &XShape::embellishCategory),
    integer("embellishChar", &XShape::embellishChar),
    flag("forcedColoring", &XShape::forcedColoring),
};
// Stops the build when a row is added or lost, so that a change to the stored format is made on
// purpose.
static_assert(std::size(properties) == 60);

// The picture-settings values, in the order written.
struct Setting {
    const char* name;
    // Null marks the single integer setting, which the loops must treat apart before following the
    // pointer.
    double Value::ImageVO::*real = nullptr;
};

// The integer has a row only to hold its place in the written order. SaveImageVO writes it when it
// meets the null pointer, and LoadImageVO skips the row because it reads that value separately.
const Setting realSettings[] = {
    {"imageCropSelectedRectX", &Value::ImageVO::imageCropSelectedRectX},
    {"imageCropSelectedRectY", &Value::ImageVO::imageCropSelectedRectY},
    {"imageCropSelectedRectWidth", &Value::ImageVO::imageCropSelectedRectWidth},
    {"imageCropSelectedRectHeight", &Value::ImageVO::imageCropSelectedRectHeight},
    {"imageCropWidthScale", &Value::ImageVO::imageCropWidthScale},
    {"imageCropHeightScale", &Value::ImageVO::imageCropHeightScale},
    {"filternum", nullptr}, // the one integer, written in its place
    {"filterWaveAmount", &Value::ImageVO::filterWaveAmount},
    {"filterLightPosition", &Value::ImageVO::filterLightPosition},
    {"filterErodeWidth", &Value::ImageVO::filterErodeWidth},
    {"filterErodeHeight", &Value::ImageVO::filterErodeHeight},
    {"filterElevation", &Value::ImageVO::filterElevation},
    {"filterDispAmount", &Value::ImageVO::filterDispAmount},
    {"filterDilateWidth", &Value::ImageVO::filterDilateWidth},
    {"filterDilateHeight", &Value::ImageVO::filterDilateHeight},
    {"filterColorRotation2", &Value::ImageVO::filterColorRotation2},
    {"filterColorRotation", &Value::ImageVO::filterColorRotation},
    {"filterBlurAmount", &Value::ImageVO::filterBlurAmount},
    {"filterAzimuth", &Value::ImageVO::filterAzimuth},
    {"filterSaturationPosition", &Value::ImageVO::filterSaturationPosition},
    {"filterHueRotatePosition", &Value::ImageVO::filterHueRotatePosition},
    {"filterBrightnessPosition", &Value::ImageVO::filterBrightnessPosition},
    {"filterBlurDirectionPosition", &Value::ImageVO::filterBlurDirectionPosition},
    {"filterDBAmountPosition", &Value::ImageVO::filterDBAmountPosition},
    {"filterLightXPosition", &Value::ImageVO::filterLightXPosition},
    {"filterLightYPosition", &Value::ImageVO::filterLightYPosition},
    {"filterDepthEPosition", &Value::ImageVO::filterDepthEPosition},
};
static_assert(std::size(realSettings) == 27);
// Written last.
const Setting brightE{"filterBrightEPosition", &Value::ImageVO::filterBrightEPosition};

// A picture that cannot be embedded (too large, or its stream unreadable) makes the save incomplete.
void writePicture(DocumentXmlWriter& xml, const QString& name, const std::shared_ptr<QIODevice>& stream,
                  bool posterSaveMode, const XShape& shape)
{
    // No stream means no element at all, while poster save mode writes an empty one. Loading tells
    // the two apart: an empty ImageData leads to the packaged picture, a missing one does not.
    if (!stream)
        return;
    // Encoding comes before the look at the mode, so a picture that cannot be embedded is reported
    // in poster save mode as well.
    const std::optional<QString> base64 = DocumentPictures::PrepareImage64Stream(stream);
    if (base64) {
        xml.Text(name, posterSaveMode ? QStringLiteral("") : *base64);
        return;
    }
    // The message names the picture by at most the first 80 characters of its file name, which
    // keeps a very long name from filling it.
    const QString picture = shape.ImageFileName.isEmpty()
                                ? QStringLiteral("a picture")
                                : QStringLiteral("the picture \"%1\"").arg(shape.ImageFileName.left(80));
    // The encoder gives no reason for failing, so the stream's size decides the wording: above the
    // limit it is too large, otherwise unreadable. The shift by 20 turns bytes into whole MiB, as
    // 2097152 bytes become 2.
    const qint64 size = stream->size();
    xml.Unwritable(size > DocumentPictures::MaxPictureBytes
                       ? QStringLiteral("%1 is larger than the %2 MiB a document can hold")
                             .arg(picture)
                             .arg(DocumentPictures::MaxPictureBytes >> 20)
                       : QStringLiteral("%1 cannot be read").arg(picture));
}

void writeProperty(DocumentXmlWriter& xml, const XShape& shape, const Property& property)
{
    const QString name = QString::fromLatin1(property.name);
    switch (property.kind) {
    case Property::Kind::Integer: xml.Integer(name, shape.*property.integer); break;
    case Property::Kind::Real: xml.Real(name, shape.*property.real); break;
    // A null text writes no element, so loading leaves that member as the new object had it.
    case Property::Kind::Text: xml.Text(name, shape.*property.text); break;
    case Property::Kind::Bool: xml.Bool(name, shape.*property.flag); break;
    case Property::Kind::Color: xml.Color(name, shape.*property.color); break;
    case Property::Kind::RotatedAngle: xml.Real(name, shape.GetRotatedAngle()); break;
    case Property::Kind::TextType:
        // An object without a text type writes no element, and its pointer stays as constructed
        // after loading.
        if (shape.TextType)
            xml.Text(name, shape.TextType->Name);
        break;
    }
}

// Numbers and flags are stored only when they parse; otherwise the member keeps its value. Texts,
// colors and the text type are assigned whatever the element holds. The culture has to be the one
// the document was written in.
void readProperty(XShape& shape, const Property& property, const QString& text, const QLocale& culture)
{
    switch (property.kind) {
    case Property::Kind::Integer:
        if (const auto value = ParseInt32(text, culture))
            shape.*property.integer = *value;
        break;
    case Property::Kind::Real:
        if (const auto value = ParseReal(text, culture))
            shape.*property.real = *value;
        break;
    case Property::Kind::Text: shape.*property.text = text; break;
    case Property::Kind::Bool:
        if (const auto value = ParseBool(text))
            shape.*property.flag = *value;
        break;
    case Property::Kind::Color: shape.*property.color = LoadColor(text); break;
    case Property::Kind::RotatedAngle:
        if (const auto value = ParseReal(text, culture))
            shape.SetRotatedAngle(*value);
        break;
    case Property::Kind::TextType: shape.TextType = std::make_shared<Value::TextTypeVO>(text); break;
    }
}

// Maps each stored name to its row, BarcodeCheck to 0 and BarcodeEmbedded to 1. It is built on the
// first call and shared by all later ones, so loading many objects does not search the table again
// for each child.
const QHash<QString, int>& propertyIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> names;
        for (int i = 0; i < int(std::size(properties)); ++i)
            names.insert(QString::fromLatin1(properties[i].name), i);
        return names;
    }();
    return index;
}

// Creates the texture on first need and returns the object's own pointer. An object without usable
// texture elements therefore keeps a null pointer and is saved without a texture.
std::shared_ptr<XBackground>& textureOf(XShape& shape)
{
    if (!shape.fontTexturePaint)
        shape.fontTexturePaint = std::make_shared<XBackground>();
    return shape.fontTexturePaint;
}

void readTexture(XShape& shape, const XmlElement& element, const QLocale& culture,
                 const DocumentPictures::PictureOptions& pictures)
{
    if (const XmlElement* opacity = element.Child(u"fontTexturePaintFillOpacity")) {
        if (const auto value = ParseReal(opacity->Text(), culture))
            textureOf(shape)->FillOpacity = RoundToThousandths(*value);
    }
    // The file name is taken before the image data, because LoadImage below is given it along with
    // the data.
    if (const XmlElement* fileName = element.Child(u"fontTextureFileName"))
        textureOf(shape)->BackgroundFileName = fileName->Text();
    if (const XmlElement* data = element.Child(u"fontTextureImageData")) {
        if (!data->Text().isEmpty()) {
            Value::BitmapAndStreamVO picture = DocumentPictures::LoadImage(
                data->Text(), pictures,
                shape.fontTexturePaint ? shape.fontTexturePaint->BackgroundFileName : QString());
            // A texture that does not decode keeps its bytes for the next save.
            if (picture.irstream) {
                const std::shared_ptr<XBackground>& texture = textureOf(shape);
                texture->SetFileStream(picture.irstream);
                texture->SetBitmapImage(picture.bitmapImage);
            }
        } else if (shape.fontTexturePaint) {
            shape.fontTexturePaint->CleanUpResources();
            shape.fontTexturePaint.reset();
        }
    }
}

// ImageFileName must already be loaded, since it is passed to the decoder and names the packaged
// picture. LoadShape ensures this by applying the table first.
void readPicture(XImage& picture, const XmlElement& element, const QLocale& culture,
                 const DocumentPictures::PictureOptions& pictures)
{
    if (const XmlElement* data = element.Child(u"ImageData")) {
        if (!data->Text().isEmpty()) {
            Value::BitmapAndStreamVO decoded =
                DocumentPictures::LoadImage(data->Text(), pictures, picture.ImageFileName);
            // Bytes that do not decode are kept without a picture, so that the next save writes them back.
            if (decoded.irstream)
                picture.SetImage(decoded.bitmapImage, decoded.irstream);
        } else if (auto packaged = DocumentPictures::LoadPackagedPicture(pictures, picture.ImageFileName)) {
            picture.SetImage(packaged->bitmap, packaged->stream);
        }
    }
    // The original has no packaged fallback: without a stream from the decoder, the earlier
    // original stream and picture stay as they are.
    if (const XmlElement* data = element.Child(u"OriginalImageData")) {
        Value::BitmapAndStreamVO decoded =
            DocumentPictures::LoadImage(data->Text(), pictures, picture.ImageFileName + QStringLiteral(" (original)"));
        if (decoded.irstream) {
            picture.originalFileStream = decoded.irstream;
            picture.originalBitmapImage = platform::ui::Picture::Of(decoded.bitmapImage, decoded.irstream.get());
        }
    }
    if (const XmlElement* settings = element.Child(u"ImageVO")) {
        // New settings are reset before loading, so elements missing from the file end up with the
        // reset values. Settings that already exist are only overwritten where the file has a
        // value.
        if (!picture.imagevo) {
            picture.imagevo = std::make_shared<Value::ImageVO>();
            picture.imagevo->ResetVO();
        }
        LoadImageVO(*settings, *picture.imagevo, culture);
    }
    if (const XmlElement* type = element.Child(u"ImageType"))
        picture.ImageType = type->Text();
}

} // namespace

// The type name is what CreateShape later chooses the class from. Elements special to lines and
// pictures come before the common table, and the texture comes last.
void SaveShape(DocumentXmlWriter& xml, const XShape& shape, bool posterSaveMode)
{
    xml.Start(QStringLiteral("XShape"));
    xml.Text(QStringLiteral("ShapeType"), shape.KindName());
    if (const auto* line = dynamic_cast<const XLine*>(&shape))
        xml.Integer(QStringLiteral("flip"), line->flip);
    if (const auto* picture = dynamic_cast<const XImage*>(&shape)) {
        writePicture(xml, QStringLiteral("ImageData"), picture->fileStream, posterSaveMode, shape);
        writePicture(xml, QStringLiteral("OriginalImageData"), picture->originalFileStream, posterSaveMode, shape);
        if (picture->imagevo)
            SaveImageVO(xml, *picture->imagevo);
        xml.Text(QStringLiteral("ImageType"), picture->ImageType);
    }
    for (const Property& property : properties)
        writeProperty(xml, shape, property);
    // The opacity is written for each texture, so loading creates the texture again even without a
    // picture. A null file name becomes an empty element. The image data must not be emptied for
    // posters, because readTexture would then discard the whole texture.
    if (const auto& texture = shape.fontTexturePaint) {
        xml.Real(QStringLiteral("fontTexturePaintFillOpacity"), texture->FillOpacity);
        xml.Text(QStringLiteral("fontTextureFileName"),
                 texture->BackgroundFileName.isNull() ? QStringLiteral("") : texture->BackgroundFileName);
        // Texture pictures are kept even in the poster save mode.
        writePicture(xml, QStringLiteral("fontTextureImageData"), texture->fileStream, false, shape);
    }
    xml.End();
}

// The object comes back with its constructor's values, ready for LoadShape. The general name
// XShape gives a rectangle, and an unknown name gives null, which the caller has to test for.
std::shared_ptr<XShape> CreateShape(const QString& shapeType)
{
    if (shapeType == u"XBarcode")
        return std::make_shared<XBarcode>();
    if (shapeType == u"XEllipse")
        return std::make_shared<XEllipse>();
    if (shapeType == u"XRectangle" || shapeType == u"XShape")
        return std::make_shared<XRectangle>();
    if (shapeType == u"XText")
        return std::make_shared<XText>();
    if (shapeType == u"XImage")
        return std::make_shared<XImage>();
    if (shapeType == u"XLine")
        return std::make_shared<XLine>();
    return nullptr;
}

void LoadShape(XShape& shape, const XmlElement& element, const QLocale& culture,
               const DocumentPictures::PictureOptions& pictures)
{
    // One pass over the children finds the first of each name; the values are then taken in table order.
    std::array<const XmlElement*, std::size(properties)> found{};
    const QHash<QString, int>& index = propertyIndex();
    for (const XmlElement& child : element.Children()) {
        const auto at = index.constFind(child.Name());
        // The first child of a name wins: with two elements named x, the second is ignored.
        if (at != index.cend() && !found[*at])
            found[*at] = &child;
    }
    // Going by the table and not by the file makes the result independent of the order of the
    // elements; `rotated`, for one, is set before SetRotatedAngle is called. A property without an
    // element is left alone.
    for (size_t i = 0; i < std::size(properties); ++i) {
        if (found[i])
            readProperty(shape, properties[i], found[i]->Text(), culture);
    }
    readTexture(shape, element, culture, pictures);
    if (auto* line = dynamic_cast<XLine*>(&shape)) {
        if (const XmlElement* flip = element.Child(u"flip")) {
            if (const auto value = ParseInt32(flip->Text(), culture))
                line->flip = *value;
        }
    }
    // This has to stay below the table loop, as readPicture uses the ImageFileName set there.
    if (auto* picture = dynamic_cast<XImage*>(&shape))
        readPicture(*picture, element, culture, pictures);
}

// Cropping comes first, then the table with the integer in its place, and the brightE value last,
// outside the table.
void SaveImageVO(DocumentXmlWriter& xml, const Value::ImageVO& settings)
{
    xml.Start(QStringLiteral("ImageVO"));
    xml.Bool(QStringLiteral("hasCropping"), settings.hasCropping);
    for (const Setting& setting : realSettings) {
        if (setting.real)
            xml.Real(QString::fromLatin1(setting.name), settings.*setting.real);
        else
            xml.Integer(QStringLiteral("filternum"), settings.filternum);
    }
    xml.Real(QString::fromLatin1(brightE.name), settings.*brightE.real);
    xml.End();
}

// Elements are looked up by name, so their order in the file does not matter. Each value is
// replaced only when its element exists and parses, which lets readPicture lay the file's values
// over reset ones.
void LoadImageVO(const XmlElement& element, Value::ImageVO& settings, const QLocale& culture)
{
    if (const XmlElement* filter = element.Child(u"filternum")) {
        if (const auto value = ParseInt32(filter->Text(), culture))
            settings.filternum = *value;
    }
    const auto readReal = [&](const Setting& setting) {
        if (const XmlElement* child = element.Child(QString::fromLatin1(setting.name))) {
            if (const auto value = ParseReal(child->Text(), culture))
                settings.*setting.real = *value;
        }
    };
    for (const Setting& setting : realSettings) {
        // The row with the null pointer is passed over here, because readReal would write through
        // that pointer; its integer was read above.
        if (setting.real)
            readReal(setting);
    }
    readReal(brightE);
    if (const XmlElement* cropping = element.Child(u"hasCropping")) {
        if (const auto value = ParseBool(cropping->Text()))
            settings.hasCropping = *value;
    }
}

} // namespace Rad::Iviru::XCanvas::ShapeElement
