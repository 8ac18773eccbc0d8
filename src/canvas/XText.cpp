#include "canvas/XText.h"

namespace Rad::Iviru::XCanvas {

XText::XText()
{
    TextValue = QStringLiteral("Text");
    FontSize = 24;
    FontName = QStringLiteral("Arial");
    StrokeThickness = 0;
    FontColor = Black();
}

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
