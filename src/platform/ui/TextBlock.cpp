#include "platform/ui/TextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::ui {

namespace {

// Text is laid out at this pixel size and scaled to the block's size, so that every size, fractional ones too,
// takes exactly proportional room: font engines round pixel sizes and hint advances otherwise.
constexpr int ReferencePixelSize = 128;

// No line is wider than this; a line that does not wrap is laid out in it.
constexpr double Unlimited = 1.0e6;

std::shared_ptr<const TextMeasurer>& currentMeasurer()
{
    static std::shared_ptr<const TextMeasurer> measurer;
    return measurer;
}

// Every kind of line break becomes the one Qt's layout breaks at.
QString withLineSeparators(QString text)
{
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

double limit(double width)
{
    return std::isfinite(width) && width >= 0 ? std::min(width, Unlimited) : Unlimited;
}

} // namespace

// A few layouts kept, by the width the lines may take and the width they are aligned in (-1: not aligned):
// measuring and drawing ask for different ones, at every paint.
struct TextBlock::Cache {
    struct Entry {
        quint64 version = 0;
        double lineWidth = -1;
        double alignWidth = -1;
        quint64 used = 0;
        std::optional<QTextLayout> layout;
    };
    Entry entries[3];
    quint64 uses = 0;
};

void TextMeasurer::SetCurrent(std::shared_ptr<const TextMeasurer> measurer)
{
    currentMeasurer() = std::move(measurer);
}

const TextMeasurer& TextMeasurer::Current()
{
    static const LayoutTextMeasurer laidOut;
    const auto& measurer = currentMeasurer();
    return measurer ? *measurer : laidOut;
}

QSizeF LayoutTextMeasurer::MeasureText(const TextBlock& block, double availableWidth) const
{
    return block.LaidOutSize(availableWidth);
}

TextBlock::TextBlock() : m_cache(std::make_unique<Cache>())
{
}

TextBlock::~TextBlock() = default;

QFont TextBlock::Font() const
{
    QFont font;
    const QString family = FontFamily;
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(ReferencePixelSize);
    font.setWeight(FontWeight == platform::ui::FontWeight::Bold ? QFont::Bold : QFont::Normal);
    font.setStyle(FontStyle == platform::ui::FontStyle::Italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QString TextBlock::UncoveredCharacters(const QFont& font, const QString& text)
{
    QFont merged = font;
    merged.setStyleStrategy(QFont::PreferDefault); // the fallback the layout takes
    const QFontMetricsF metrics(merged);
    QString uncovered;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
            || category == QChar::Other_Surrogate || seen.contains(c))
            continue;
        seen.insert(c);
        if (!metrics.inFontUcs4(c))
            uncovered += QString::fromUcs4(&c, 1);
    }
    return uncovered;
}

double TextBlock::FontScale() const
{
    const double size = FontSize;
    return (std::isfinite(size) && size > 0 ? std::min(size, 1.0e5) : 1.0) / ReferencePixelSize;
}

const QTextLayout& TextBlock::Layout(double width) const
{
    const double across = TextAlignment == platform::ui::TextAlignment::Left    ? 0.0
                          : TextAlignment == platform::ui::TextAlignment::Right ? 1.0
                                                                                : 0.5;
    return CachedLayout(width, across > 0 && std::isfinite(width) ? width : -1.0);
}

QSizeF TextBlock::LaidOutSize(double width) const
{
    const QTextLayout& layout = CachedLayout(width, -1.0);
    double natural = 0;
    double height = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        natural = std::max(natural, line.naturalTextWidth());
        height += line.height();
    }
    const double scale = FontScale();
    return QSizeF(natural * scale, height * scale);
}

const QTextLayout& TextBlock::CachedLayout(double width, double alignWidth) const
{
    const bool wraps = TextWrapping == platform::ui::TextWrapping::Wrap;
    const double scale = FontScale();
    // Text that does not wrap takes the same lines at any width.
    const double lineWidth = wraps ? limit(width / scale) : Unlimited;
    Cache& cache = *m_cache;
    Cache::Entry* entry = &cache.entries[0];
    for (Cache::Entry& candidate : cache.entries) {
        if (candidate.layout && candidate.version == VisualVersion() && candidate.lineWidth == lineWidth
            && candidate.alignWidth == alignWidth) {
            candidate.used = ++cache.uses;
            return *candidate.layout;
        }
        if (candidate.used < entry->used)
            entry = &candidate;
    }
    entry->layout.emplace(withLineSeparators(Text), Font());
    QTextLayout& layout = *entry->layout;
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setLeadingIncluded(true);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();

    // Each line placed in the block's width by the alignment; lines wider than the block overflow by it too.
    if (alignWidth >= 0) {
        const double across = TextAlignment == platform::ui::TextAlignment::Right ? 1.0 : 0.5;
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            line.setPosition(QPointF((alignWidth / scale - line.naturalTextWidth()) * across, line.y()));
        }
    }
    entry->version = VisualVersion();
    entry->lineWidth = lineWidth;
    entry->alignWidth = alignWidth;
    entry->used = ++cache.uses;
    return layout;
}

QSizeF TextBlock::NaturalSize(double availableWidth) const
{
    return TextMeasurer::Current().MeasureText(*this, availableWidth);
}

QSizeF TextBlock::MeasureOverride(const QSizeF& available) const
{
    return NaturalSize(available.width());
}

QRectF TextBlock::boundingRect() const
{
    const QSizeF size = RenderSize();
    // Italic and overhanging glyphs reach a little past the measured box.
    const double margin = double(FontSize) / 4;
    return QRectF(QPointF(0, 0), size).adjusted(-margin, -margin, margin, margin);
}

void TextBlock::Render(QPainter& painter) const
{
    RenderContent(painter, RenderSize());
}

void TextBlock::RenderContent(QPainter& painter, const QSizeF& size) const
{
    if (!Foreground || Text.Get().isEmpty())
        return;
    const QTextLayout& layout = Layout(size.width());
    const double scale = FontScale();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    const QRectF area(0, 0, size.width() / scale, size.height() / scale);
    painter.setPen(QPen(Foreground.Get()->ToQBrush(area), 1));
    layout.draw(&painter, QPointF(0, 0));
    painter.restore();
}

} // namespace platform::ui
