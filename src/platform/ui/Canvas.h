#pragma once
// A panel whose children sit at their left and top attachments, stacked by z-index and, among equal
// z-indices, by their order in the children collection (later ones in front).

#include "platform/ui/UIElement.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::ui {

class Canvas;

// The children of one canvas. It holds them shared, so an element lives while some list still needs it.
// Appending, removing and finding a child take constant time, so that rebuilding every object of a large
// label stays linear: a removed child leaves a gap that is closed, all gaps at once, when they make up half
// of the list or when a position is asked for.
class UIElementCollection {
public:
    explicit UIElementCollection(Canvas& owner) : m_owner(owner) {}
    UIElementCollection(const UIElementCollection&) = delete;
    UIElementCollection& operator=(const UIElementCollection&) = delete;

    // Adds the element as the last child. An element already on a canvas, none, the canvas itself or one of the
    // canvases it sits in is refused (false).
    bool Append(const std::shared_ptr<UIElement>& element);
    // Takes the element off; false when it is not a child (nothing changes then).
    bool Remove(const std::shared_ptr<UIElement>& element);
    void Clear();

    qsizetype Count() const { return qsizetype(m_items.size() - m_gaps); }
    const std::shared_ptr<UIElement>& at(qsizetype index) const;
    // -1 when the element is not a child.
    qsizetype IndexOf(const std::shared_ptr<UIElement>& element) const;
    bool Contains(const std::shared_ptr<UIElement>& element) const
    {
        return element && m_slots.count(element.get()) != 0;
    }

private:
    void closeGaps() const;

    Canvas& m_owner;
    // In order, with null where a child was removed since the gaps were last closed.
    mutable std::vector<std::shared_ptr<UIElement>> m_items;
    // Each child's place in m_items.
    mutable std::unordered_map<const UIElement*, size_t> m_slots;
    mutable size_t m_gaps = 0;
};

class Canvas : public UIElement {
public:
    Canvas() : m_children(*this) {}
    ~Canvas() override;

    UIElementCollection& Children() { return m_children; }
    const UIElementCollection& Children() const { return m_children; }

    static void SetLeft(UIElement& element, double value) { element.SetCanvasLeft(value); }
    static double GetLeft(const UIElement& element) { return element.CanvasLeft(); }
    static void SetTop(UIElement& element, double value) { element.SetCanvasTop(value); }
    static double GetTop(const UIElement& element) { return element.CanvasTop(); }
    static void SetZIndex(UIElement& element, int value) { element.SetCanvasZIndex(value); }
    static int GetZIndex(const UIElement& element) { return element.CanvasZIndex(); }

private:
    UIElementCollection m_children;
};

} // namespace platform::ui
