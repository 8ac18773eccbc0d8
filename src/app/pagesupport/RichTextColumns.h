#pragma once
// A panel that shows one rich text block and, when its text does not fit, continues it in as many further
// columns side by side as the available width allows, each column made from a template. The chain of columns
// is built by measuring, reused by later measures (only missing columns are made), shortened when fewer are
// needed, and dropped when the content or the template changes.
//
// The text elements are an interface: the panel only measures, arranges and links them.

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

namespace Rad::Iviru::XCanvas::Common {

class RichTextBlockOverflow;

class RichTextElement {
public:
    virtual ~RichTextElement() = default;
    virtual void Measure(const QSizeF& availableSize) = 0;
    virtual QSizeF DesiredSize() const = 0;
    virtual void Arrange(const QRectF& finalRect) = 0;
    // Whether, after the last measure, text is left that this element could not show.
    virtual bool HasOverflowContent() const = 0;
    // Where that text continues; null ends the chain here.
    virtual void SetOverflowContentTarget(RichTextBlockOverflow* target) = 0;
};

// The element that holds the text.
class RichTextBlock : public RichTextElement {};

// An element that shows what its source could not.
class RichTextBlockOverflow : public RichTextElement {};

struct DataTemplate {
    // Makes one column; null makes none, which ends the columns of that measure.
    std::function<std::unique_ptr<RichTextBlockOverflow>()> LoadContent;
};

class RichTextColumns {
public:
    RichTextColumns() = default;
    ~RichTextColumns();
    RichTextColumns(const RichTextColumns&) = delete;
    RichTextColumns& operator=(const RichTextColumns&) = delete;

    std::shared_ptr<RichTextBlock> RichTextContent() const { return m_richTextContent; }
    void SetRichTextContent(std::shared_ptr<RichTextBlock> content);
    std::shared_ptr<const DataTemplate> ColumnTemplate() const { return m_columnTemplate; }
    void SetColumnTemplate(std::shared_ptr<const DataTemplate> columnTemplate);

    // The text block first, then the columns in chain order.
    const std::vector<RichTextElement*>& Children() const { return m_children; }

    QSizeF MeasureOverride(const QSizeF& availableSize);
    // Places the children side by side at their desired widths and the final height; returns the width they
    // take and the tallest desired height.
    QSizeF ArrangeOverride(const QSizeF& finalSize);

private:
    // Drops the columns; the block that led into them (which outlives them) is unlinked first.
    void ResetOverflowLayout(RichTextBlock* linkedBlock);

    std::shared_ptr<RichTextBlock> m_richTextContent;
    std::shared_ptr<const DataTemplate> m_columnTemplate;
    bool m_hasOverflowColumns = false; // the chain is absent until the first measure with content
    std::vector<std::unique_ptr<RichTextBlockOverflow>> _overflowColumns;
    std::vector<RichTextElement*> m_children;
};

} // namespace Rad::Iviru::XCanvas::Common
