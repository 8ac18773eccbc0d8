/*
 * Sizes, places and draws elements of a Qt graphics scene. Drawing has two ways in: the scene
 * calls paint, which ends in Render, while a parent that lays out its child calls RenderInSlot,
 * which ends in RenderContent with the size given. Both pass through drawAsOneLayer. Measure joins
 * the explicit size with MeasureOverride, and ArrangeIn builds on Measure. A change to what is
 * drawn or measured must be announced through InvalidateVisual before it is stored, and the news
 * climbs the chain of layout parents.
 */
#include "platform/ui/UIElement.h"

#include "platform/ui/ElementScene.h"
#include "platform/ui/Property.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QtDebug>

#include <cmath>

namespace platform::ui {

namespace {

// NaN, infinite, zero and negative sizes all become 0: 25 stays 25, NaN and -3 give 0.
double extent(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// Any finite number counts as set, even a negative one, so a width of -3 measures as 0 and does
// not fall back to the natural width.
bool isSet(double value)
{
    return std::isfinite(value);
}

// Offset of an extent inside a slot by an alignment's share of the free room (negative when it overflows).
double alignedOffset(double room, double share)
{
    // With 40 free, a share of 0.5 shifts by 20; with a room of -10, a share of 1 shifts by -10,
    // which keeps the far edges together.
    return room * share;
}

// Layers larger than this many pixels are not made; the element is drawn straight instead.
constexpr qint64 LargestLayer = 16 * 1024 * 1024;

bool drawsPixels(const QPaintDevice* device)
{
    return device && (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap);
}

// Draws with the painter's opacity applied to the drawing as a whole, as one layer: where the element's own
// parts overlap (a stroke over its fill, text over its background) the lower part does not show through.
// Printers and PDF files get the drawing as it is, with the opacity on each part, so that it stays vector.
template <typename Draw> void drawAsOneLayer(QPainter& painter, const QRectF& bounds, Draw&& draw)
{
    const double opacity = painter.opacity();
    if (opacity >= 1.0 || !drawsPixels(painter.device())) {
        draw(painter);
        return;
    }
    if (opacity <= 0.0)
        return;
    // The layer covers only the device pixels that the drawing can reach: the mapped bounds, cut
    // to the device and to the clip.
    QRectF reach = painter.worldTransform().mapRect(bounds);
    const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
    reach = reach.intersected(device);
    if (painter.hasClipping())
        reach = reach.intersected(painter.worldTransform().mapRect(painter.clipBoundingRect()));
    // Rounds outward, so that partly covered edge pixels stay in the layer: 0.4 to 10.2 becomes 0
    // to 11.
    const QRect pixels = reach.toAlignedRect();
    if (pixels.isEmpty())
        return;
    // Widened before multiplying, so that a huge area cannot overflow int. A layer of 4096 by 4096
    // is exactly at the limit and is still made.
    if (qint64(pixels.width()) * pixels.height() > LargestLayer) {
        draw(painter);
        return;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    {
        // The inner painter starts at full opacity, so the parts cover each other properly; the
        // scope ends it before the layer is drawn.
        QPainter inner(&layer);
        inner.setRenderHints(painter.renderHints());
        // The shift acts after the world transform, in device pixels: with pixels.left() at 30,
        // device column 35 lands in layer column 5.
        inner.setTransform(painter.worldTransform() * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        draw(inner);
    }
    // The layer is already in device pixels, so the transform must not act a second time. The
    // painter still holds its opacity, which is applied here, once, to the whole picture.
    painter.save();
    painter.resetTransform();
    painter.drawImage(pixels.topLeft(), layer);
    painter.restore();
}

} // namespace

void NotifyElementChanging(UIElement& owner)
{
    owner.InvalidateVisual();
}

QTransform RotateTransform::Value() const
{
    QTransform transform;
    // Qt applies the last call first: the point moves to the centre's origin, turns and moves
    // back. At 90 degrees about (10, 10), the point (20, 10) goes to (10, 20).
    transform.translate(CenterX, CenterY);
    transform.rotate(Angle);
    transform.translate(-CenterX, -CenterY);
    return transform;
}

UIElement::UIElement() = default;

UIElement::~UIElement()
{
    // Children belong to whoever holds them (a canvas holds them shared), never to the scene item tree.
    QGraphicsScene* owner = scene();
    // QGraphicsItem's destructor deletes the children it still has, so they are detached first.
    // childItems returns a copy, which the loop can outlive changes to. A detached child stays in
    // the scene as a top-level item until it is removed as well.
    for (QGraphicsItem* child : childItems()) {
        child->setParentItem(nullptr);
        if (owner && child->scene() == owner)
            owner->removeItem(child);
    }
    if (owner)
        owner->removeItem(this);
}

// Call it before the change: prepareGeometryChange needs the old bounds still in force to clear
// the old area. The parent is told because its own drawing and size may depend on this element.
void UIElement::InvalidateVisual()
{
    ++m_version;
    prepareGeometryChange();
    update();
    if (m_layoutParent)
        m_layoutParent->InvalidateVisual();
}

void UIElement::SetWidth(double value)
{
    InvalidateVisual();
    m_width = value;
}

void UIElement::SetHeight(double value)
{
    InvalidateVisual();
    m_height = value;
}

// The element's own version stays as it is, since its drawing in its own coordinates does not
// change; only the parent's picture does. The value is kept besides setTransform because
// RenderInSlot applies it itself.
void UIElement::SetRenderTransform(std::optional<platform::ui::RotateTransform> value)
{
    m_renderTransform = value;
    setTransform(value ? value->Value() : QTransform());
    if (m_layoutParent)
        m_layoutParent->InvalidateVisual();
}

void UIElement::SetCanvasLeft(double value)
{
    m_left = value;
    setPos(m_left, m_top);
}

void UIElement::SetCanvasTop(double value)
{
    m_top = value;
    setPos(m_left, m_top);
}

void UIElement::PrefetchElement() const
{
    const char* at = reinterpret_cast<const char*>(this);
    // The shared owner's count sits just before an element made with make_shared.
    __builtin_prefetch(at - 16);
    __builtin_prefetch(at);
    // An element that does not begin on a cache line runs into the next one; its byte 63 brings
    // that line in too.
    __builtin_prefetch(at + 63);
}

void UIElement::PrefetchSceneRecord() const
{
    // What a move reads of Qt's record of the item: position, flags, scene and parent, in its first lines.
    const char* record = reinterpret_cast<const char*>(d_ptr.data());
    // Seven steps of 64 bytes, offsets 0 to 384. Reading d_ptr touches the element itself, which
    // is why PrefetchElement comes first. A prefetch past the record's end does not fault.
    for (int line = 0; line < 7; ++line)
        __builtin_prefetch(record + 64 * line);
}

void UIElement::SetCanvasPosition(double left, double top)
{
    m_left = left;
    m_top = top;
    setPos(m_left, m_top);
}

void UIElement::SetCanvasZIndex(int value)
{
    m_zIndex = value;
    setZValue(value);
}

void UIElement::SetHorizontalAlignment(platform::ui::HorizontalAlignment value)
{
    InvalidateVisual();
    m_horizontal = value;
}

void UIElement::SetVerticalAlignment(platform::ui::VerticalAlignment value)
{
    InvalidateVisual();
    m_vertical = value;
}

void UIElement::SetCacheMode(std::optional<BitmapCache> value)
{
    m_cacheMode = value;
    setCacheMode(value ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache);
}

QSizeF UIElement::Measure(const QSizeF& available) const
{
    // Each axis is decided alone. With Width 100, no Height and 300 by 200 available, the content
    // is measured within 100 by 200; if it answers 80 by 20, the result is 100 by 20.
    const QSizeF constraint(isSet(m_width) ? extent(m_width) : available.width(),
                            isSet(m_height) ? extent(m_height) : available.height());
    const QSizeF natural = MeasureOverride(constraint);
    return QSizeF(isSet(m_width) ? extent(m_width) : natural.width(),
                  isSet(m_height) ? extent(m_height) : natural.height());
}

QSizeF UIElement::RenderSize() const
{
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return Measure(QSizeF(unbounded, unbounded));
}

QRectF UIElement::ArrangeIn(const QRectF& slot) const
{
    const QSizeF wanted = Measure(slot.size());
    double width = wanted.width();
    double height = wanted.height();
    if (m_horizontal == platform::ui::HorizontalAlignment::Stretch && !isSet(m_width))
        width = slot.width();
    if (m_vertical == platform::ui::VerticalAlignment::Stretch && !isSet(m_height))
        height = slot.height();
    // Stretch shares the 0.5 of Center, which matters once a size is set: a width of 100 in a slot
    // 200 wide starts 50 from the left.
    const double across = m_horizontal == platform::ui::HorizontalAlignment::Left    ? 0.0
                          : m_horizontal == platform::ui::HorizontalAlignment::Right ? 1.0
                                                                                     : 0.5;
    const double down = m_vertical == platform::ui::VerticalAlignment::Top      ? 0.0
                        : m_vertical == platform::ui::VerticalAlignment::Bottom ? 1.0
                                                                                : 0.5;
    return QRectF(slot.left() + alignedOffset(slot.width() - width, across),
                  slot.top() + alignedOffset(slot.height() - height, down), width, height);
}

void UIElement::RenderInSlot(QPainter& painter, const QSizeF& size) const
{
    if (!isVisible())
        return;
    painter.save();
    // setOpacity replaces the painter's value, so the two are multiplied: 0.5 inside 0.5 draws at
    // 0.25.
    painter.setOpacity(painter.opacity() * opacity());
    if (m_renderTransform)
        painter.setTransform(m_renderTransform->Value(), true);
    // Joined with the bounds, so that a drawing reaching beyond its slot is not cut off at the
    // layer's edge.
    const QRectF reach = boundingRect().united(QRectF(QPointF(0, 0), size));
    drawAsOneLayer(painter, reach, [&](QPainter& target) { RenderContent(target, size); });
    painter.restore();
}

bool UIElement::TakeDrawingOf(const UIElement&)
{
    return false;
}

void UIElement::takeBoxOf(const UIElement& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    setOpacity(other.opacity());
    // Skipped when neither side has a transform, which spares the scene and the parent a needless
    // notice.
    if (m_renderTransform || other.m_renderTransform)
        SetRenderTransform(other.m_renderTransform);
}

QRectF UIElement::boundingRect() const
{
    return QRectF(0, 0, extent(m_width), extent(m_height));
}

void UIElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The scene has already put the item's transform and opacity on the painter, so neither is
    // applied here as RenderInSlot does.
    if (painter)
        drawAsOneLayer(*painter, boundingRect(), [this](QPainter& target) { Render(target); });
}

void UIElement::Render(QPainter&) const
{
}

void UIElement::RenderContent(QPainter& painter, const QSizeF&) const
{
    Render(painter);
}

QSizeF UIElement::MeasureOverride(const QSizeF&) const
{
    return QSizeF(0, 0);
}

QVariant UIElement::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemParentChange)
        m_incomingParent = value.value<QGraphicsItem*>();
    else if (change == ItemParentHasChanged)
        m_incomingParent = nullptr;
    else if (change == ItemSceneChange) {
        auto* target = value.value<QGraphicsScene*>();
        // During setParentItem the new parent is known only from m_incomingParent; at other times
        // parentItem is right. A child of another element may enter, since that element's
        // destructor lets its children go instead of deleting them.
        const QGraphicsItem* parent = m_incomingParent ? m_incomingParent : parentItem();
        const bool ownedByParent = dynamic_cast<const UIElement*>(parent) != nullptr;
        if (target && !ownedByParent && !dynamic_cast<ElementScene*>(target)) {
            qWarning("platform::ui: a plain QGraphicsScene would delete this shared element; it stays out. "
                     "Show elements in an ElementScene.");
            // Qt takes the returned value as the scene to join, so null keeps the element out.
            // Leaving a scene arrives with a null target and is not refused.
            return QVariant::fromValue<QGraphicsScene*>(nullptr);
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

} // namespace platform::ui
