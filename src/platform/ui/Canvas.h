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
// Qt keeps its own list of an item's children: taking one out of the middle costs time in the number of its
// siblings, and so does the next addition, which renumbers them all. Replace therefore leaves the old element
// where it is in Qt's list, hidden (parked), and only adds the new one; the parked ones are let go all at once,
// with Qt's list rebuilt in one pass, when they outnumber the children.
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
    // Remove(old) then Append(fresh) in constant time: `fresh` becomes the last child (stacked as an appended
    // child is), `old` is no child any more and is not drawn, though Qt may keep it as a hidden child item for a
    // while. False, with nothing changed, when `old` is no child or `fresh` could not be appended.
    bool Replace(const std::shared_ptr<UIElement>& old, const std::shared_ptr<UIElement>& fresh);
    // Remove of each, in time linear in the number of children however many are taken (those that are no
    // children are passed over).
    void RemoveMany(const std::vector<std::shared_ptr<UIElement>>& elements);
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
    friend class Canvas;

    void closeGaps() const;
    // Whether the element is parked here; a parked element is detached for good (false when it is not).
    bool isParked(const UIElement* element) const { return m_parked.count(element) != 0; }
    bool releaseParked(const UIElement* element);
    // Lets the taken elements and every parked one go, in one sweep over Qt's list of children.
    void detachGone(const std::vector<std::shared_ptr<UIElement>>& taken);
    // Takes every element off Qt's list of children, front to back, parked ones too.
    void detachAll();
    // Takes the child at `place` out of the list; its element is returned, still Qt's child.
    std::shared_ptr<UIElement> takeOut(size_t place);
    bool acceptable(const std::shared_ptr<UIElement>& element);

    Canvas& m_owner;
    // In order, with null where a child was removed since the gaps were last closed.
    mutable std::vector<std::shared_ptr<UIElement>> m_items;
    // Each child's place in m_items.
    mutable std::unordered_map<const UIElement*, size_t> m_slots;
    mutable size_t m_gaps = 0;
    // Replaced elements still in Qt's list, hidden, with whether they were visible before.
    struct Parked {
        std::shared_ptr<UIElement> element;
        bool visible = true;
    };
    std::unordered_map<const UIElement*, Parked> m_parked;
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
