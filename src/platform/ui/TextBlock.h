#pragma once
// A block of text: family, size in pixels, weight, style, wrapping within its width, line alignment and any
// brush as foreground. Its natural size comes from a text measurer that tests can replace.

#include "platform/ui/Brush.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIElement.h"

#include <QFont>
#include <QString>

#include <memory>

class QTextLayout;

namespace platform::ui {

enum class FontWeight { Normal, Bold };
enum class FontStyle { Normal, Italic };
enum class TextWrapping { NoWrap, Wrap };
enum class TextAlignment { Left, Center, Right };

class TextBlock;

// How much room a text block's text takes.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The width and height the text takes when its lines may be `availableWidth` wide (infinite: no limit;
    // lines wrap only when the block wraps). Wrapped text that cannot fit breaks between words only.
    virtual QSizeF MeasureText(const TextBlock& block, double availableWidth) const = 0;

    // The measurer every text block uses; null puts the laid-out measurer back.
    static void SetCurrent(std::shared_ptr<const TextMeasurer> measurer);
    static const TextMeasurer& Current();
};

// Measures by laying the text out with Qt, exactly as the block draws it.
class LayoutTextMeasurer : public TextMeasurer {
public:
    QSizeF MeasureText(const TextBlock& block, double availableWidth) const override;
};

class TextBlock : public UIElement {
public:
    TextBlock();
    ~TextBlock() override;

    Property<QString> Text{*this};
    Property<QString> FontFamily{*this};
    Property<double> FontSize{*this, 14.0};
    Property<platform::ui::FontWeight> FontWeight{*this, platform::ui::FontWeight::Normal};
    Property<platform::ui::FontStyle> FontStyle{*this, platform::ui::FontStyle::Normal};
    Property<platform::ui::TextWrapping> TextWrapping{*this, platform::ui::TextWrapping::NoWrap};
    Property<platform::ui::TextAlignment> TextAlignment{*this, platform::ui::TextAlignment::Left};
    // Black unless set; null draws no text.
    Property<std::shared_ptr<Brush>> Foreground{*this, std::make_shared<SolidColorBrush>(QColor(Qt::black))};

    // The font the text is laid out in: the family, weight and style, hinting off, at a fixed reference pixel
    // size; FontScale brings it to FontSize, so that the text takes the same room at every resolution.
    QFont Font() const;
    double FontScale() const;
    // The characters of `text` that neither `font` nor any installed font it falls back to can draw, each
    // once, in their order; spaces, line breaks and other invisible characters need no glyph. Text is drawn
    // with that fallback (only barcode glyph lines, drawn by glyph index, go without it), so these characters
    // are the ones that show and print as nothing.
    static QString UncoveredCharacters(const QFont& font, const QString& text);

    // The text's own extent by the current measurer, free of any explicit size.
    QSizeF NaturalSize(double availableWidth) const;

    // The text laid out in lines at most `width` wide (for wrapping text), each line placed by the text
    // alignment within `width`; the lines' top is 0. In the units of Font(): times FontScale() in the
    // block's. Kept until something changes.
    const QTextLayout& Layout(double width) const;
    // The width and height of the text's lines when they may be `width` wide, in the block's units.
    QSizeF LaidOutSize(double width) const;

    QRectF boundingRect() const override;

protected:
    void Render(QPainter& painter) const override;
    void RenderContent(QPainter& painter, const QSizeF& size) const override;
    QSizeF MeasureOverride(const QSizeF& available) const override;

private:
    // The layout for lines at most `width` wide, aligned within `alignWidth` (negative: not aligned).
    const QTextLayout& CachedLayout(double width, double alignWidth) const;

    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

} // namespace platform::ui
