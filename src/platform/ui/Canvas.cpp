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
    m_items.push_back(element);
    return true;
}

bool UIElementCollection::Remove(const std::shared_ptr<UIElement>& element)
{
    const auto found = std::find(m_items.begin(), m_items.end(), element);
    if (found == m_items.end())
        return false;
    const std::shared_ptr<UIElement> keep = *found; // alive until it is detached
    m_items.erase(found);
    detach(*keep);
    return true;
}

void UIElementCollection::Clear()
{
    std::vector<std::shared_ptr<UIElement>> items;
    items.swap(m_items);
    for (const auto& element : items)
        detach(*element);
}

qsizetype UIElementCollection::IndexOf(const std::shared_ptr<UIElement>& element) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), element);
    return found == m_items.end() ? -1 : qsizetype(found - m_items.begin());
}

Canvas::~Canvas()
{
    m_children.Clear();
}

} // namespace platform::ui
