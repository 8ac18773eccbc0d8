#pragma once
// A text, or one ornament symbol from a symbol font.

#include "canvas/XShape.h"
#include "platform/ui/Border.h"
#include "platform/ui/TextBlock.h"

namespace Rad::Iviru::XCanvas {

// The installed font that draws ornament symbols of the symbol sets: the documents name the platform's symbol
// fonts ("Segoe UI Symbol", "Segoe UI Emoji") or a text font that lacks these characters.
inline constexpr char SymbolFontFamily[] = "Symbola";

// Which font a text object draws with.
struct TextFont {
    // The font source as the document names it: a family ("Arial"), or a file and the family in it
    // ("/ScrapBookFonts/FivefoldOrnamentsEtc.ttf#FivefoldOrnamentsEtc"); empty when no family is set.
    QString Source;
    // The family the text block draws with: the named family, the family loaded from the font file, or the
    // default family when the file cannot be loaded; empty when no family is set.
    QString Family;
};

class XText : public XShape {
public:
    // The longest text an object holds: layout time and memory grow with the length, and far past this a
    // label shows nothing legible anyway.
    static constexpr qsizetype MaxTextLength = 100'000;

    // "Text" in 24-pixel black Arial, no outline.
    XText();

    QString KindName() const override { return QStringLiteral("XText"); }
    std::shared_ptr<XShape> Clone() const override;
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override { return BoxGeometry(); }

    // The element is a border of the box holding an alignment border holding the text block.
    std::shared_ptr<UIElement> GetNewElement() override;
    std::shared_ptr<UIElement> GetCloneElement() override;
    std::shared_ptr<UIElement> GetElement() override;

    // Makes a new object an ornament: symbol 46 of the packaged "FivefoldOrnamentsEtc.ttf", sized to its box.
    void InitializeSymbolText();

    // A new element from the object's fields. Variable text shows its placeholder, or the next value while a
    // print copy is built. With automatic sizing the object's FontSize takes the fitted size (truncated) when
    // the designer's element is built; print copies leave the design as it is.
    std::shared_ptr<platform::ui::Border> GetBorder();

    // The font rule: forced symbol colouring, the standard fonts, packaged scrapbook and poster fonts,
    // imported fonts, and otherwise "Segoe UI Emoji" for ornaments and "Arial" for texts. An ornament whose source
    // is a symbol font or a standard text font draws in SymbolFontFamily, as the symbol panel shows it.
    TextFont ChooseFont() const;

    // The fitted font size for a text that measures `measured` at size 300 in a box of `width` x `height`:
    // 0.85 of the box's smaller side over the text's larger extent, times 300 (290 for packaged scrapbook
    // fonts), kept within 6 to 800.
    static double AutoFontSize(double width, double height, const QSizeF& measured, bool scrapBookFont);

    // The characters of `text` that no installed font draws in this object's font, falling back as its
    // element does (see TextBlock::UncoveredCharacters).
    QString UncoveredCharacters(const QString& text) const;

    bool variateData = false; // set only while a print copy of the element is built

private:
    // The text shown: the typed text, or the placeholder or next value of variable data.
    QString ShownText();
};

} // namespace Rad::Iviru::XCanvas
