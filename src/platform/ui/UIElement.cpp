#include "platform/ui/UIElement.h"

#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace platform::ui {

namespace {

double extent(double value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

} // namespace

QTransform RotateTransform::Value() const
{
    QTransform transform;
    transform.translate(CenterX, CenterY);
    transform.rotate(Angle);
    transform.translate(-CenterX, -CenterY);
    return transform;
}

UIElement::UIElement() = default;

UIElement::~UIElement()
{
    // Children belong to whoever holds them (a canvas holds them shared), never to the scene item tree.
    for (QGraphicsItem* child : childItems())
        child->setParentItem(nullptr);
    if (QGraphicsScene* owner = scene())
        owner->removeItem(this);
}

void UIElement::SetWidth(double value)
{
    prepareGeometryChange();
    m_width = value;
}

void UIElement::SetHeight(double value)
{
    prepareGeometryChange();
    m_height = value;
}

void UIElement::SetRenderTransform(std::optional<platform::ui::RotateTransform> value)
{
    m_renderTransform = value;
    setTransform(value ? value->Value() : QTransform());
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

void UIElement::SetCanvasZIndex(int value)
{
    m_zIndex = value;
    setZValue(value);
}

QRectF UIElement::boundingRect() const { return QRectF(0, 0, extent(m_width), extent(m_height)); }

void UIElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (painter)
        Render(*painter);
}

void UIElement::Render(QPainter&) const {}

} // namespace platform::ui
