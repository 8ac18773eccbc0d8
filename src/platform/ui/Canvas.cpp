#include "platform/ui/Canvas.h"

#include <QGraphicsScene>

#include <algorithm>

namespace platform::ui {

namespace {

void detach(UIElement& element)
{
    element.setParentItem(nullptr);
    // Without a parent the item would stay in the scene as a top-level item.
    if (QGraphicsScene* scene = element.scene())
        scene->removeItem(&element);
}

} // namespace

bool UIElementCollection::Append(const std::shared_ptr<UIElement>& element)
{
    if (!element || element->parentItem())
        return false;
    // The canvas itself or a canvas it sits in would make a loop of parents, which Qt never leaves.
    for (const QGraphicsItem* up = &m_owner; up; up = up->parentItem()) {
        if (up == element.get())
            return false;
    }
    // Re-parenting puts the item last among its siblings, which is what keeps equal z-indices in list order.
    element->setParentItem(&m_owner);
    m_slots.emplace(element.get(), m_items.size());
    m_items.push_back(element);
    return true;
}

bool UIElementCollection::Remove(const std::shared_ptr<UIElement>& element)
{
    if (!element)
        return false;
    const auto slot = m_slots.find(element.get());
    if (slot == m_slots.end())
        return false;
    const size_t place = slot->second;
    m_slots.erase(slot);
    const std::shared_ptr<UIElement> keep = std::move(m_items[place]); // alive until it is detached
    if (place + 1 == m_items.size()) {
        // The last child leaves no gap, nor do the gaps just before it.
        m_items.pop_back();
        while (!m_items.empty() && !m_items.back()) {
            m_items.pop_back();
            --m_gaps;
        }
    } else {
        ++m_gaps;
    }
    if (m_gaps * 2 > m_items.size())
        closeGaps();
    detach(*keep);
    return true;
}

void UIElementCollection::Clear()
{
    std::vector<std::shared_ptr<UIElement>> items;
    items.swap(m_items);
    m_slots.clear();
    m_gaps = 0;
    for (const auto& element : items) {
        if (element)
            detach(*element);
    }
}

void UIElementCollection::closeGaps() const
{
    if (m_gaps == 0)
        return;
    const auto end = std::remove(m_items.begin(), m_items.end(), nullptr);
    m_items.erase(end, m_items.end());
    m_gaps = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        m_slots[m_items[i].get()] = i;
}

const std::shared_ptr<UIElement>& UIElementCollection::at(qsizetype index) const
{
    closeGaps();
    return m_items.at(size_t(index));
}

qsizetype UIElementCollection::IndexOf(const std::shared_ptr<UIElement>& element) const
{
    if (!element)
        return -1;
    const auto slot = m_slots.find(element.get());
    if (slot == m_slots.end())
        return -1;
    closeGaps();
    return qsizetype(m_slots.at(element.get()));
}

Canvas::~Canvas()
{
    m_children.Clear();
}

} // namespace platform::ui
