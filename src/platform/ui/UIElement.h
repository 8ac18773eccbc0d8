#pragma once
// Base of the visual elements: a scene item with an explicit size, an element opacity, a render transform,
// the three attachments a canvas reads from its children (left, top, z-index), the alignments a border reads
// from its child, and the natural size a layout measures.

#include <QGraphicsItem>
#include <QSizeF>
#include <QTransform>

#include <limits>
#include <optional>

class QPainter;

namespace platform::ui {

class UIElementCollection;

// A turn of `Angle` degrees clockwise about (CenterX, CenterY) of the element's own coordinates.
struct RotateTransform {
    double Angle = 0;
    double CenterX = 0;
    double CenterY = 0;

    QTransform Value() const;
    QPointF TransformPoint(const QPointF& point) const { return Value().map(point); }
    QRectF TransformBounds(const QRectF& rect) const { return Value().mapRect(rect); }
};

// Where an element sits in the slot its parent gives it; Stretch fills the slot unless a size is set.
enum class HorizontalAlignment { Left, Center, Right, Stretch };
enum class VerticalAlignment { Top, Center, Bottom, Stretch };

// Keeps a device-resolution picture of the element on screen, redrawn only when the element changes.
struct BitmapCache {};

class UIElement : public QGraphicsItem {
public:
    UIElement();
    ~UIElement() override;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // NaN means no explicit size, as for an element sized by its content.
    double Width() const { return m_width; }
    void SetWidth(double value);
    double Height() const { return m_height; }
    void SetHeight(double value);

    double Opacity() const { return opacity(); }
    void SetOpacity(double value) { setOpacity(value); }

    const std::optional<platform::ui::RotateTransform>& RenderTransform() const { return m_renderTransform; }
    void SetRenderTransform(std::optional<platform::ui::RotateTransform> value);

    // Canvas attachments; they hold on an element that is on no canvas as well.
    double CanvasLeft() const { return m_left; }
    void SetCanvasLeft(double value);
    double CanvasTop() const { return m_top; }
    void SetCanvasTop(double value);
    // Both at once: the scene hears of one move instead of two.
    void SetCanvasPosition(double left, double top);
    // Hints for a loop that moves many elements, which otherwise waits on memory for each: fetch the element
    // itself, then (once it is at hand) the scene's record of it. They change nothing.
    void PrefetchElement() const;
    void PrefetchSceneRecord() const;
    int CanvasZIndex() const { return m_zIndex; }
    void SetCanvasZIndex(int value);

    platform::ui::HorizontalAlignment HorizontalAlignment() const { return m_horizontal; }
    void SetHorizontalAlignment(platform::ui::HorizontalAlignment value);
    platform::ui::VerticalAlignment VerticalAlignment() const { return m_vertical; }
    void SetVerticalAlignment(platform::ui::VerticalAlignment value);

    const std::optional<BitmapCache>& CacheMode() const { return m_cacheMode; }
    void SetCacheMode(std::optional<BitmapCache> value);

    // The size the element asks for within `available` (which may be infinite): its explicit width and
    // height where set, its content's natural size on the other axes.
    QSizeF Measure(const QSizeF& available) const;
    // The box the element draws itself into when nothing arranges it: its explicit size, or its natural size
    // where it has none.
    QSizeF RenderSize() const;
    // Where the element lands inside `slot` by its alignments and its measured size.
    QRectF ArrangeIn(const QRectF& slot) const;

    // Draws the element into a box of `size` in the painter's coordinates, with its own opacity and render
    // transform; what a parent that lays out its child calls.
    void RenderInSlot(QPainter& painter, const QSizeF& size) const;

    // Tells the element that something it draws is about to change: the scene re-reads its bounds and
    // repaints it, and a parent that lays it out does the same.
    void InvalidateVisual();

    // Takes over what `other` draws (its drawing, size, opacity and render transform) and keeps its own place
    // on its canvas, so that a redrawn element need not be swapped for a new one. False, with nothing changed,
    // when `other` is not of this element's own kind or the kind cannot take a drawing over (the base).
    virtual bool TakeDrawingOf(const UIElement& other);

    // The box (0, 0, Width, Height); empty on an axis without a finite positive size.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Draws the element in its own coordinates; the base draws nothing.
    virtual void Render(QPainter& painter) const;
    // Draws the element into a box of `size`; elements whose drawing depends on their arranged size override
    // it. The base ignores the size and calls Render.
    virtual void RenderContent(QPainter& painter, const QSizeF& size) const;
    // The content's natural size within `available`; the base has none.
    virtual QSizeF MeasureOverride(const QSizeF& available) const;

    // Width, height, opacity and render transform of `other`, not announced: the caller announces once, first.
    void takeBoxOf(const UIElement& other);

    // Grows with every change announced by InvalidateVisual; caches of derived elements compare it.
    quint64 VisualVersion() const { return m_version; }

    // Refuses to become a top-level item of a scene that would delete it: elements are held shared, and a
    // plain QGraphicsScene deletes its top-level items when it goes.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    friend class Border;
    friend class UIElementCollection;

    double m_width = std::numeric_limits<double>::quiet_NaN();
    double m_height = std::numeric_limits<double>::quiet_NaN();
    double m_left = 0;
    double m_top = 0;
    int m_zIndex = 0;
    std::optional<platform::ui::RotateTransform> m_renderTransform;
    platform::ui::HorizontalAlignment m_horizontal = platform::ui::HorizontalAlignment::Stretch;
    platform::ui::VerticalAlignment m_vertical = platform::ui::VerticalAlignment::Stretch;
    std::optional<BitmapCache> m_cacheMode;
    // The border that lays this element out as its child, told of changes; not owned.
    UIElement* m_layoutParent = nullptr;
    // The parent an ongoing setParentItem gives the element: Qt moves it into the parent's scene before it
    // records the parent.
    QGraphicsItem* m_incomingParent = nullptr;
    quint64 m_version = 0;
    // The children list that holds the element and its place there (kept by the list), so that finding a child
    // touches only the child itself.
    const UIElementCollection* m_listedBy = nullptr;
    size_t m_listedAt = 0;
};

} // namespace platform::ui
