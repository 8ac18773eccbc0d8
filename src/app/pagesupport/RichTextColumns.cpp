/*
 * Lays out one rich text block and the overflow columns that continue it. The chain lives in three
 * places that must stay in step: the overflow targets, _overflowColumns, which owns the columns,
 * and m_children, which holds raw pointers to the block and then the columns. MeasureOverride
 * builds, reuses or shortens the chain, ArrangeOverride places what the last measure left, and the
 * setters and the destructor tear it down through ResetOverflowLayout.
 */
#include "app/pagesupport/RichTextColumns.h"

#include <algorithm>
#include <utility>

namespace Rad::Iviru::XCanvas::Common {

RichTextColumns::~RichTextColumns()
{
    ResetOverflowLayout(m_richTextContent.get());
}

void RichTextColumns::SetRichTextContent(std::shared_ptr<RichTextBlock> content)
{
    if (content == m_richTextContent)
        return;
    const std::shared_ptr<RichTextBlock> previous = std::exchange(m_richTextContent, std::move(content));
    // The old block, not the new one, still points at the first column, so it is the one to
    // unlink; `previous` keeps it alive until then.
    ResetOverflowLayout(previous.get());
}

void RichTextColumns::SetColumnTemplate(std::shared_ptr<const DataTemplate> columnTemplate)
{
    if (columnTemplate == m_columnTemplate)
        return;
    m_columnTemplate = std::move(columnTemplate);
    ResetOverflowLayout(m_richTextContent.get());
}

void RichTextColumns::ResetOverflowLayout(RichTextBlock* linkedBlock)
{
    if (linkedBlock && !_overflowColumns.empty())
        linkedBlock->SetOverflowContentTarget(nullptr);
    m_hasOverflowColumns = false;
    _overflowColumns.clear();
    m_children.clear();
}

QSizeF RichTextColumns::MeasureOverride(const QSizeF& availableSize)
{
    if (!m_richTextContent)
        return QSizeF(0, 0);
    if (!m_hasOverflowColumns) {
        m_children.push_back(m_richTextContent.get());
        m_hasOverflowColumns = true;
    }

    m_richTextContent->Measure(availableSize);
    double width = m_richTextContent->DesiredSize().width();
    double height = m_richTextContent->DesiredSize().height();
    bool more = m_richTextContent->HasOverflowContent();
    std::size_t index = 0;
    while (more && availableSize.width() > width && m_columnTemplate) {
        RichTextBlockOverflow* column = nullptr;
        if (_overflowColumns.size() > index) {
            column = _overflowColumns[index].get();
        } else {
            std::unique_ptr<RichTextBlockOverflow> made =
                m_columnTemplate->LoadContent ? m_columnTemplate->LoadContent() : nullptr;
            if (!made)
                break;
            column = made.get();
            _overflowColumns.push_back(std::move(made));
            m_children.push_back(column);
            // The link is set before the column is measured, because the column's text is what the
            // element before it could not show.
            if (index == 0)
                m_richTextContent->SetOverflowContentTarget(column);
            else
                _overflowColumns[index - 1]->SetOverflowContentTarget(column);
        }
        // Each column is offered only the width still free: with 500 available and a block 200
        // wide, the first column gets 300, and if it takes 200, the next gets 100.
        column->Measure(QSizeF(availableSize.width() - width, availableSize.height()));
        width += column->DesiredSize().width();
        height = std::max(height, column->DesiredSize().height());
        more = column->HasOverflowContent();
        ++index;
        // A column that shows nothing adds no room, and neither would the next: without this stop a column
        // of no width (or a height below one line in unbounded width) made new columns without end.
        if (!(column->DesiredSize().width() > 0) || !(column->DesiredSize().height() > 0))
            break;
    }

    // Here index counts the columns this measure used. With three columns kept and index 1, the
    // first column becomes the end of the chain, m_children shrinks to two entries and the other
    // two columns are destroyed. Links and raw pointers go first, so that nothing refers to a
    // destroyed column.
    if (_overflowColumns.size() > index) {
        if (index == 0)
            m_richTextContent->SetOverflowContentTarget(nullptr);
        else
            _overflowColumns[index - 1]->SetOverflowContentTarget(nullptr);
        m_children.resize(index + 1);
        _overflowColumns.resize(index);
    }
    return QSizeF(width, height);
}

QSizeF RichTextColumns::ArrangeOverride(const QSizeF& finalSize)
{
    double x = 0;
    double height = 0;
    for (RichTextElement* child : m_children) {
        const QSizeF desired = child->DesiredSize();
        child->Arrange(QRectF(x, 0, desired.width(), finalSize.height()));
        x += desired.width();
        height = std::max(height, desired.height());
    }
    return QSizeF(x, height);
}

} // namespace Rad::Iviru::XCanvas::Common
