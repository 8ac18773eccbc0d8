#include "platform/ui/Canvas.h"

#include <QGraphicsScene>

#include <algorithm>
#include <unordered_set>

namespace platform::ui {

namespace {

void detach(UIElement& element)
{
    element.setParentItem(nullptr);
    // Without a parent the item would stay in the scene as a top-level item.
    if (QGraphicsScene* scene = element.scene())
        scene->removeItem(&element);
}

// Fewer parked elements than this are never worth a rebuild of Qt's list.
constexpr size_t ParkedBeforeCompacting = 64;

} // namespace

bool UIElementCollection::acceptable(const std::shared_ptr<UIElement>& element)
{
    if (!element)
        return false;
    // An element parked or hidden by the canvas it was on is free to go anywhere.
    if (auto* holder = dynamic_cast<Canvas*>(element->parentItem()))
        holder->Children().releaseParked(element.get());
    if (element->parentItem())
        return false;
    // The canvas itself or a canvas it sits in would make a loop of parents, which Qt never leaves.
    for (const QGraphicsItem* up = &m_owner; up; up = up->parentItem()) {
        if (up == element.get())
            return false;
    }
    return true;
}

void UIElementCollection::insert(const std::shared_ptr<UIElement>& element, quint64 order)
{
    if (!m_items.empty() && m_items.back().order > order)
        m_unsorted = true;
    element->m_listedBy = this;
    element->m_listedAt = m_items.size();
    m_items.push_back(Entry{element, order});
}

bool UIElementCollection::Append(const std::shared_ptr<UIElement>& element)
{
    if (element) {
        const auto hidden = m_hidden.find(element.get());
        if (hidden != m_hidden.end()) {
            const Parked kept = std::move(hidden->second);
            m_hidden.erase(hidden);
            kept.element->setVisible(kept.visible);
            insert(kept.element, kept.order);
            return true;
        }
    }
    if (!acceptable(element))
        return false;
    // Re-parenting puts the item last among its siblings, which is what keeps equal z-indices in list order.
    element->setParentItem(&m_owner);
    insert(element, m_nextOrder++);
    return true;
}

std::shared_ptr<UIElement> UIElementCollection::takeOut(size_t place)
{
    std::shared_ptr<UIElement> taken = std::move(m_items[place].element);
    taken->m_listedBy = nullptr;
    if (place + 1 == m_items.size()) {
        // The last child leaves no gap, nor do the gaps just before it.
        m_items.pop_back();
        while (!m_items.empty() && !m_items.back().element) {
            m_items.pop_back();
            --m_gaps;
        }
    } else {
        ++m_gaps;
    }
    if (m_gaps * 2 > m_items.size())
        closeGaps();
    return taken;
}

bool UIElementCollection::Remove(const std::shared_ptr<UIElement>& element)
{
    if (!element)
        return false;
    if (!Contains(element)) {
        if (m_hidden.count(element.get()))
            releaseParked(element.get());
        return false;
    }
    const std::shared_ptr<UIElement> keep = takeOut(element->m_listedAt); // alive until it is detached
    detach(*keep);
    return true;
}

bool UIElementCollection::Hide(const std::shared_ptr<UIElement>& element)
{
    if (!element)
        return false;
    if (!Contains(element))
        return false;
    const quint64 order = m_items[element->m_listedAt].order;
    std::shared_ptr<UIElement> kept = takeOut(element->m_listedAt);
    const bool visible = kept->isVisible();
    kept->setVisible(false);
    const UIElement* key = kept.get();
    m_hidden.emplace(key, Parked{std::move(kept), visible, order});
    // Hidden elements that no one else holds are let go now and then, as rarely as their number doubles.
    if (m_hidden.size() >= std::max(m_hiddenSweepAt, ParkedBeforeCompacting))
        detachGone({});
    return true;
}

bool UIElementCollection::Replace(const std::shared_ptr<UIElement>& old, const std::shared_ptr<UIElement>& fresh)
{
    if (!old || old == fresh || !Contains(old) || !acceptable(fresh))
        return false;
    const std::shared_ptr<UIElement> parked = takeOut(old->m_listedAt);
    m_parked.emplace(parked.get(), Parked{parked, parked->isVisible()});
    parked->setVisible(false);
    fresh->setParentItem(&m_owner);
    insert(fresh, m_nextOrder++);
    if (m_parked.size() >= ParkedBeforeCompacting && m_parked.size() > size_t(Count()))
        detachGone({});
    return true;
}

void UIElementCollection::RemoveMany(const std::vector<std::shared_ptr<UIElement>>& elements)
{
    std::vector<std::shared_ptr<UIElement>> taken;
    for (const auto& element : elements) {
        if (!element)
            continue;
        if (Contains(element))
            taken.push_back(takeOut(element->m_listedAt));
    }
    // A few go one by one (each costs time in the number of siblings); more cost less with Qt's list built
    // again once.
    if (taken.size() * 16 <= m_items.size()) {
        for (const auto& element : taken)
            detach(*element);
        return;
    }
    detachGone(taken);
}

bool UIElementCollection::releaseParked(const UIElement* element)
{
    for (auto* kept : {&m_parked, &m_hidden}) {
        const auto found = kept->find(element);
        if (found == kept->end())
            continue;
        const Parked parked = std::move(found->second);
        kept->erase(found);
        parked.element->setVisible(parked.visible);
        detach(*parked.element);
        return true;
    }
    return false;
}

void UIElementCollection::detachAll()
{
    // In Qt's own order each child leaves from the front of Qt's list, which costs nothing per sibling.
    for (QGraphicsItem* child : m_owner.childItems()) {
        if (auto* element = dynamic_cast<UIElement*>(child))
            detach(*element);
    }
    for (auto* kept : {&m_parked, &m_hidden}) {
        for (auto& [element, parked] : *kept)
            parked.element->setVisible(parked.visible);
    }
}

void UIElementCollection::detachGone(const std::vector<std::shared_ptr<UIElement>>& taken)
{
    std::unordered_set<const UIElement*> gone;
    for (const auto& element : taken)
        gone.insert(element.get());
    // Kept in the list but taken from Qt's until the sweep is done: the hidden elements no one else holds.
    std::vector<std::shared_ptr<UIElement>> unheld;
    for (auto kept = m_hidden.begin(); kept != m_hidden.end();) {
        if (kept->second.element.use_count() == 1) {
            kept->second.element->setVisible(kept->second.visible);
            gone.insert(kept->first);
            unheld.push_back(std::move(kept->second.element));
            kept = m_hidden.erase(kept);
        } else {
            ++kept;
        }
    }
    m_hiddenSweepAt = 2 * m_hidden.size();
    for (auto& [element, parked] : m_parked) {
        parked.element->setVisible(parked.visible);
        gone.insert(element);
    }
    // All taken before any is added again, in Qt's order: Qt renumbers the siblings once, at the next addition.
    for (QGraphicsItem* child : m_owner.childItems()) {
        auto* element = dynamic_cast<UIElement*>(child);
        if (element && gone.count(element))
            detach(*element);
    }
    m_parked.clear();
}

void UIElementCollection::unlistAll()
{
    for (const Entry& entry : m_items) {
        if (entry.element)
            entry.element->m_listedBy = nullptr;
    }
}

void UIElementCollection::Clear()
{
    detachAll();
    unlistAll();
    std::vector<Entry> items;
    items.swap(m_items);
    m_gaps = 0;
    m_unsorted = false;
    m_parked.clear();
    m_hidden.clear();
    m_hiddenSweepAt = 0;
}

void UIElementCollection::closeGaps() const
{
    if (m_gaps == 0 && !m_unsorted)
        return;
    const auto end = std::remove_if(m_items.begin(), m_items.end(), [](const Entry& e) { return !e.element; });
    m_items.erase(end, m_items.end());
    if (m_unsorted) {
        std::sort(m_items.begin(), m_items.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
        m_unsorted = false;
    }
    m_gaps = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].element->m_listedAt = i;
}

const std::shared_ptr<UIElement>& UIElementCollection::at(qsizetype index) const
{
    closeGaps();
    return m_items.at(size_t(index)).element;
}

qsizetype UIElementCollection::IndexOf(const std::shared_ptr<UIElement>& element) const
{
    if (!Contains(element))
        return -1;
    closeGaps();
    return qsizetype(element->m_listedAt);
}

Canvas::~Canvas()
{
    m_children.detachAll();
    m_children.unlistAll();
}

} // namespace platform::ui
