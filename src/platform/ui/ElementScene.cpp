/*
 * Shares ownership of elements with a QGraphicsScene, which on its own would delete them as raw
 * items. AddElement and RemoveElement keep a list of shared pointers in step with the scene, and
 * both clear and the destructor detach elements before the base class deletes what remains.
 */
#include "platform/ui/ElementScene.h"

#include "platform/ui/UIElement.h"

#include <algorithm>

namespace platform::ui {

ElementScene::~ElementScene()
{
    // Every element leaves before QGraphicsScene's destructor deletes the items that are left.
    releaseElements();
}

void ElementScene::clear()
{
    releaseElements();
    QGraphicsScene::clear();
}

void ElementScene::releaseElements()
{
    for (QGraphicsItem* item : items()) {
        auto* element = dynamic_cast<UIElement*>(item);
        // An element below another element leaves with its parent, which keeps that tree whole.
        if (element && !dynamic_cast<UIElement*>(element->parentItem())) {
            element->setParentItem(nullptr);
            removeItem(element);
        }
    }
    std::vector<std::shared_ptr<UIElement>> held;
    held.swap(m_held);
}

void ElementScene::AddElement(std::shared_ptr<UIElement> element)
{
    if (!element || element->scene() == this)
        return;
    addItem(element.get());
    // Held only if the scene really took it.
    if (element->scene() == this)
        m_held.push_back(std::move(element));
}

bool ElementScene::RemoveElement(const std::shared_ptr<UIElement>& element)
{
    const auto found = std::find(m_held.begin(), m_held.end(), element);
    if (found == m_held.end())
        return false;
    // Keeps the element alive through removeItem, whatever happens to the caller's reference.
    const std::shared_ptr<UIElement> keep = *found;
    m_held.erase(found);
    if (keep->scene() == this)
        removeItem(keep.get());
    return true;
}

} // namespace platform::ui
