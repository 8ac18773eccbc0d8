/*
 * Turns a text object's fields into two nested borders around a text block, and picks the font
 * that draws it. GetBorder does the building for the designer and for print: GetNewElement and
 * GetElement keep its result in element, while GetCloneElement sets variateData around the call
 * and hands the result out uncached. That flag makes ShownText fetch real variable values and
 * stops the fitted size from being written back. ChooseFont serves both GetBorder and
 * UncoveredCharacters, so the coverage check asks about the same family as the drawing.
 */
#include "canvas/XText.h"

#include "app/state/PosterFontsVO.h"
#include "app/state/ScrapBookFontsVO.h"
#include "app/state/XSingleton.h"
#include "canvas/FontFiles.h"
#include "canvas/ShapeBrushes.h"
#include "platform/ApplicationData.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Rad::Iviru::XCanvas {

namespace {

// The fallback when a packaged or imported font file yields no family, and for a plain text whose
// font name is in none of the lists.
const QString DefaultFamily = QStringLiteral("Arial");

// Places the inner border within the box, while textAlignmentOf sets the lines within the text
// block. An unknown name gives nullopt from both, and GetBorder then keeps the default of the
// element.
std::optional<platform::ui::HorizontalAlignment> horizontalOf(const QString& align)
{
    if (align == QLatin1String("Left"))
        return platform::ui::HorizontalAlignment::Left;
    if (align == QLatin1String("Center"))
        return platform::ui::HorizontalAlignment::Center;
    if (align == QLatin1String("Right"))
        return platform::ui::HorizontalAlignment::Right;
    return std::nullopt;
}

std::optional<platform::ui::TextAlignment> textAlignmentOf(const QString& align)
{
    if (align == QLatin1String("Left"))
        return platform::ui::TextAlignment::Left;
    if (align == QLatin1String("Center"))
        return platform::ui::TextAlignment::Center;
    if (align == QLatin1String("Right"))
        return platform::ui::TextAlignment::Right;
    return std::nullopt;
}

// A packaged font file of a fixed table, and the family drawn from it.
TextFont packagedFont(const QString& folder, const QString& file, const QString& family)
{
    const QString path =
        QDir(platform::ApplicationData::Current().AssetsFolder()).filePath(folder + QLatin1Char('/') + file);
    const QString loaded = FontFiles::FamilyFrom(path, family);
    // Source names the packaged file even when loading fails; only Family falls back to Arial.
    return {QLatin1Char('/') + folder + QLatin1Char('/') + file + QLatin1Char('#') + family,
            loaded.isEmpty() ? DefaultFamily : loaded};
}

} // namespace

XText::XText()
{
    TextValue = QStringLiteral("Text");
    FontSize = 24;
    FontName = QStringLiteral("Arial");
    StrokeThickness = 0;
    FontColor = Black();
}

// FontSize keeps its earlier value here; the fitted size arrives when GetBorder next builds the
// designer's element.
void XText::InitializeSymbolText()
{
    isSymbolText = true;
    // The same code, 46, goes into embellishChar, so the stored number and the shown text agree.
    TextValue = QString(QChar(46));
    embellishCategory = QStringLiteral("Five Fold Ornaments");
    embellishChar = 46;
    isAutoResize = true;
    FontName = QStringLiteral("FivefoldOrnamentsEtc.ttf");
}

// Builds afresh on every call and replaces the cached element, so this is the way to show changed
// fields; GetElement returns a cached element without rebuilding it.
std::shared_ptr<UIElement> XText::GetNewElement()
{
    element = GetBorder();
    return element;
}

std::shared_ptr<UIElement> XText::GetCloneElement()
{
    variateData = true;
    // The destructor runs after GetBorder has returned, and also if it throws. A flag left set
    // would make later designer builds fetch variable values and skip storing the fitted size.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{variateData};
    return GetBorder();
}

std::shared_ptr<UIElement> XText::GetElement()
{
    if (!element)
        element = GetBorder();
    return element;
}

// The first match wins, so the order is part of the rule: forced colouring overrides the stored
// name, and the imported list is asked only after the standard and packaged fonts. Both callers
// leave the block's own family in place when Family comes back empty.
TextFont XText::ChooseFont() const
{
    const QString symbolFamily = QString::fromLatin1(SymbolFontFamily);
    if (isSymbolText && forcedColoring)
        return {QStringLiteral("Segoe UI Symbol"), symbolFamily};
    if (Util::XSingleton::ThisIsStandardFont(FontName))
        return {FontName, isSymbolText ? symbolFamily : FontName};
    // The packaged tables give the file names; the stored name only picks an entry of them.
    if (Value::ScrapBookFontsVO::IsScrapBookFont(FontName))
        return packagedFont(QStringLiteral("ScrapBookFonts"), FontName,
                            Value::ScrapBookFontsVO::GetShortName(FontName));
    if (Value::PosterFontsVO::IsPosterFont(FontName))
        return packagedFont(QStringLiteral("PosterFonts"), FontName + QStringLiteral(".ttf"),
                            Value::PosterFontsVO::GetShortName(FontName));

    const Util::XSingleton& app = Util::XSingleton::Instance();
    if (app.ThisIsImportedTextFont(FontName)) {
        const QString fileType = app.GetFileType(FontName);
        if (fileType != QLatin1String(".ttf") && fileType != QLatin1String(".otf"))
            return {};
        QString name;
        QString actualName;
        // The loop runs to the end, so the last font with a matching display name counts. Without
        // a match name stays empty, plainName is false and the family becomes Arial.
        for (const auto& font : app.ImportedFontsList) {
            if (font && Util::XSingleton::ImportedFontDisplayName(*font) == FontName) {
                name = font->Name;
                actualName = font->ActualName;
            }
        }
        const QString source =
            QStringLiteral("ms-appdata:///local/ImportedFonts/") + name + fileType + QLatin1Char('#') + actualName;
        // The file name comes from the folder's own listing; one that would reach outside it is not read.
        const QString fileName = name + fileType;
        // QFileInfo::fileName drops everything up to the last separator, so "a/b.ttf" differs from
        // its own file name "b.ttf" and is refused. Source is still reported in that case.
        const bool plainName =
            !name.isEmpty() && QFileInfo(fileName).fileName() == fileName && !fileName.startsWith(QLatin1Char('.'));
        QString family;
        if (plainName && !app.ImportedFontsFolder.isEmpty())
            family = FontFiles::FamilyFrom(QDir(app.ImportedFontsFolder).filePath(fileName), actualName);
        return {source, family.isEmpty() ? DefaultFamily : family};
    }
    if (isSymbolText)
        return {QStringLiteral("Segoe UI Emoji"), symbolFamily};
    return {DefaultFamily, DefaultFamily};
}

// For a 200 by 100 box and a text measuring 600 by 340, room is 100 and extent 600, so k is about
// 0.142 and the size 42.5, or about 41.1 for a scrapbook font. Using the smaller side against the
// larger extent keeps the result cautious in both directions.
double XText::AutoFontSize(double boxWidth, double boxHeight, const QSizeF& measured, bool scrapBookFont)
{
    constexpr double Smallest = 6, Largest = 800;
    const double room = std::min(boxWidth, boxHeight);
    const double extent = std::max(measured.width(), measured.height());
    // An empty box fits nothing, and a text of no extent fits any box; neither may divide 0 by 0.
    if (!(room > 0))
        return Smallest;
    if (!(extent > 0))
        return Largest;
    const double k = room / extent * 0.85;
    const double size = k * (scrapBookFont ? 290.0 : 300.0);
    // Infinity over infinity would still give NaN, which std::clamp passes through unchanged,
    // hence the separate test.
    return std::isnan(size) ? Smallest : std::clamp(size, Smallest, Largest);
}

QString XText::ShownText()
{
    // No TextType, or the keyboard choice, means the typed text. With variateData set each call
    // requests a value from GetVariableData, so GetBorder calls this method just once per element.
    if (TextType && TextType->Name != QLatin1String("Enter from Keyboard"))
        return variateData ? GetVariableData(TextType) : GetVariableShortName(TextType);
    return TextValue;
}

// The block is never displayed; it only resolves a font. Style, weight and family must be set the
// same way as in GetBorder, or the answer would describe a different font from the one drawn.
QString XText::UncoveredCharacters(const QString& text) const
{
    using namespace platform::ui;
    TextBlock block;
    block.FontStyle = Italic ? FontStyle::Italic : FontStyle::Normal;
    block.FontWeight = Bold ? FontWeight::Bold : FontWeight::Normal;
    if (const TextFont font = ChooseFont(); !font.Family.isEmpty())
        block.FontFamily = font.Family;
    return TextBlock::UncoveredCharacters(block.Font(), text);
}

// Leaves storing the result to the caller, so a print copy never replaces the designer's element.
std::shared_ptr<platform::ui::Border> XText::GetBorder()
{
    using namespace platform::ui;
    auto outer = std::make_shared<Border>();
    std::shared_ptr<Brush> background = std::make_shared<SolidColorBrush>(fillColor);
    outer->BorderBrush = std::make_shared<SolidColorBrush>(strokeColor);
    outer->BorderThickness = Thickness(StrokeThickness);
    if (fillStyle == QLatin1String("Gradient"))
        background = MakeGradientBrush(gradientDirection, startColor, endColor, GradientRatio);
    // Background and text have separate opacities, each set on its own brush; opacity on the
    // border would fade its children too.
    background->Opacity = FillOpacity;
    outer->Background = background;

    auto block = std::make_shared<TextBlock>();
    block->FontSize = FontSize;
    block->FontStyle = Italic ? FontStyle::Italic : FontStyle::Normal;
    block->FontWeight = Bold ? FontWeight::Bold : FontWeight::Normal;
    block->TextWrapping = Wrapping ? TextWrapping::Wrap : TextWrapping::NoWrap;
    if (const auto alignment = textAlignmentOf(Align))
        block->TextAlignment = *alignment;
    const TextFont font = ChooseFont();
    if (!font.Family.isEmpty())
        block->FontFamily = font.Family;
    block->Text = ShownText();
    block->SetVerticalAlignment(VerticalAlignment::Center);

    if (isAutoResize) {
        // AutoFontSize expects a measurement at size 300. The text, font, style and weight must
        // already be set, because the measured extent depends on them.
        block->FontSize = 300.0;
        const QSizeF measured = block->NaturalSize(0);
        // The block draws with the exact size while the object stores whole units: a fit of 42.5
        // is drawn at 42.5 and kept as 42.
        const double size = AutoFontSize(width, height, measured, Value::ScrapBookFontsVO::IsScrapBookFont(FontName));
        block->FontSize = size;
        // Only the designer's element sets the stored size: a print copy's size belongs to its label.
        if (!variateData)
            FontSize = std::trunc(size);
    }

    std::shared_ptr<Brush> foreground = std::make_shared<SolidColorBrush>(FontColor);
    if (fontfillStyle == QLatin1String("Gradient")) {
        foreground = MakeGradientBrush(fontgradientDirection, fontstartColor, fontendColor, fontGradientRatio);
    } else if (fontfillStyle == QLatin1String("Image") && fontTexturePaint && fontTexturePaint->GetBitmapImage()) {
        const std::shared_ptr<QImage>& texture = fontTexturePaint->GetBitmapImage();
        // A picture that did not decode cannot paint; the text keeps its colour.
        if (!texture->isNull())
            foreground = std::make_shared<ImageBrush>(texture);
    }
    foreground->Opacity = TextOpacity;
    block->Foreground = foreground;

    auto inner = std::make_shared<Border>();
    inner->Background = std::make_shared<SolidColorBrush>(Transparent());
    inner->SetVerticalAlignment(VerticalAlignment::Center);
    inner->SetChild(block);
    if (const auto alignment = horizontalOf(Align))
        inner->SetHorizontalAlignment(*alignment);

    outer->SetWidth(width);
    outer->SetHeight(height);
    outer->SetChild(inner);
    // Only the outer border gets the transform; the inner border and the text turn with it as its
    // children.
    if (rotated)
        outer->SetRenderTransform(RotateTransform{rotatedAngle, width * 0.5, height * 0.5});
    return outer;
}

// Neither element nor variateData is assigned here, so the copy does not take over a print build
// in progress. A new field that affects the look has to be added to this list, or copies lose it.
std::shared_ptr<XShape> XText::Clone() const
{
    auto copy = std::make_shared<XText>();
    CopyBoxStyleTo(*copy);
    copy->TextValue = TextValue;
    copy->FontColor = FontColor;
    copy->FontName = FontName;
    copy->FontSize = FontSize;
    copy->Bold = Bold;
    copy->Italic = Italic;
    copy->Wrapping = Wrapping;
    copy->Align = Align;
    copy->TextOpacity = TextOpacity;
    copy->fillColor = fillColor;
    copy->TextType = TextType; // the same choice record
    copy->isSymbolText = isSymbolText;
    copy->fontfillStyle = fontfillStyle;
    copy->fontstartColor = fontstartColor;
    copy->fontendColor = fontendColor;
    copy->fontgradientDirection = fontgradientDirection;
    copy->fontGradientRatio = fontGradientRatio;
    copy->isAutoResize = isAutoResize;
    copy->embellishCategory = embellishCategory;
    copy->embellishChar = embellishChar;
    copy->fontTexturePaint = fontTexturePaint ? fontTexturePaint->Clone() : nullptr;
    copy->forcedColoring = forcedColoring;
    return copy;
}

} // namespace Rad::Iviru::XCanvas
