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
// with Qt's list rebuilt in one pass, when they outnumber the children. Hide does the same for an element that
// is to be shown again (a selection's adorners): Append shows it again where it was, at no cost in the number
// of children.
class UIElementCollection {
public:
    explicit UIElementCollection(Canvas& owner) : m_owner(owner) {}
    UIElementCollection(const UIElementCollection&) = delete;
    UIElementCollection& operator=(const UIElementCollection&) = delete;

    // Adds the element as the last child. An element already on a canvas, none, the canvas itself or one of the
    // canvases it sits in is refused (false). An element hidden here (Hide) is shown again instead, in the place
    // it had among the children (so among equal z-indices it is not moved to the front).
    bool Append(const std::shared_ptr<UIElement>& element);
    // Takes the element off; false when it is not a child (nothing changes then, but for an element hidden
    // here, which is let go).
    bool Remove(const std::shared_ptr<UIElement>& element);
    // Takes the element off as Remove does, but keeps it, hidden, for Append to show again in constant time.
    // The canvas lets go of hidden elements on Clear, on Remove, on an Append elsewhere, and of those that no one
    // else holds any more from time to time. False when the element is no child.
    bool Hide(const std::shared_ptr<UIElement>& element);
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
    bool Contains(const std::shared_ptr<UIElement>& element) const { return element && element->m_listedBy == this; }

private:
    friend class Canvas;

    void closeGaps() const;
    // Lets an element parked or hidden here go (false when it is neither).
    bool releaseParked(const UIElement* element);
    // Puts an element in the list; `order` is its place in Qt's list of children.
    void insert(const std::shared_ptr<UIElement>& element, quint64 order);
    // Lets the taken elements and every parked one go, in one sweep over Qt's list of children.
    void detachGone(const std::vector<std::shared_ptr<UIElement>>& taken);
    // Takes every element off Qt's list of children, front to back, parked ones too.
    void detachAll();
    // Takes the child at `place` out of the list; its element is returned, still Qt's child.
    std::shared_ptr<UIElement> takeOut(size_t place);
    // Tells every child that this list no longer holds it.
    void unlistAll();
    bool acceptable(const std::shared_ptr<UIElement>& element);

    Canvas& m_owner;
    struct Entry {
        std::shared_ptr<UIElement> element;
        // Grows with every addition to Qt's list, so that sorting by it gives Qt's order of the children.
        quint64 order = 0;
    };
    // In order, with null where a child was removed since the gaps were last closed; out of order after an
    // element was shown again, until the gaps are closed. Each child knows its place here.
    mutable std::vector<Entry> m_items;
    mutable size_t m_gaps = 0;
    mutable bool m_unsorted = false;
    quint64 m_nextOrder = 0;
    // Elements still in Qt's list, hidden, with whether they were visible before: replaced ones (parked), and
    // those kept to be shown again (hidden).
    struct Parked {
        std::shared_ptr<UIElement> element;
        bool visible = true;
        quint64 order = 0;
    };
    std::unordered_map<const UIElement*, Parked> m_parked;
    std::unordered_map<const UIElement*, Parked> m_hidden;
    // The number of hidden elements at which those no one else holds are looked for again.
    size_t m_hiddenSweepAt = 0;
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
    static void SetPosition(UIElement& element, double left, double top) { element.SetCanvasPosition(left, top); }
    static void SetZIndex(UIElement& element, int value) { element.SetCanvasZIndex(value); }
    static int GetZIndex(const UIElement& element) { return element.CanvasZIndex(); }

private:
    UIElementCollection m_children;
};

} // namespace platform::ui
