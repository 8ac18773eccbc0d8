/*
 * Translates Qt mouse, pen and touch input into PointerArgs in canvas coordinates and passes it to
 * the LabelPage, which does the actual editing. Mouse and pen events come through the mouse
 * handlers, touch through viewportEvent and touch, so a finger is not reported twice. Touch also
 * feeds two recognisers: trackHold turns a long press into a context menu, and twoFingerPan
 * scrolls and reports a pinch. Scrolling and resizing are reported to the page after the base
 * class has handled them.
 */
#include "designer/DesignerView.h"

#include "designer/LabelPage.h"

#include <QContextMenuEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTouchEvent>

#include <cmath>

namespace Rad::Iviru::XCanvas {

namespace {

// Mouse pointer id; touch points count from 2 so that no pointer has the "none" id 0.
constexpr quint32 MousePointerId = 1;

} // namespace

DesignerView::DesignerView(LabelPage& page, QWidget* parent) : QGraphicsView(parent), m_page(page)
{
    // Touch events of a scroll area go to its viewport, so the attribute belongs there and not on
    // the view.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    // With no anchor, Qt does not shift the view by itself when the transform changes.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setDragMode(QGraphicsView::NoDrag);
    // Scene items receive no mouse input from the view; the page gets it through the handlers
    // below.
    setInteractive(false);
    setFocusPolicy(Qt::StrongFocus);
}

// Goes through the transform and not through mapToScene, which takes whole pixels, so fractional
// positions survive. FromCanvas is the inverse; while the page has no cv, both work in scene
// coordinates.
QPointF DesignerView::ToCanvas(const QPointF& viewportPoint) const
{
    const QPointF scenePoint = viewportTransform().inverted().map(viewportPoint);
    if (m_page.cv)
        return m_page.cv->mapFromScene(scenePoint);
    return scenePoint;
}

QPointF DesignerView::FromCanvas(const QPointF& canvasPoint) const
{
    const QPointF scenePoint = m_page.cv ? m_page.cv->mapToScene(canvasPoint) : canvasPoint;
    return viewportTransform().map(scenePoint);
}

// The bars are disabled, not hidden. Setting their value in code still works, so twoFingerPan can
// scroll either way.
void DesignerView::SetScrollBarsShown(bool shown)
{
    m_scrollBarsShown = shown;
    horizontalScrollBar()->setEnabled(shown);
    verticalScrollBar()->setEnabled(shown);
}

std::optional<PointerArgs> DesignerView::mousePointer(QMouseEvent* event) const
{
    const QPointingDevice* device = event->pointingDevice();
    // Touch comes as touch events; the mouse events Qt makes from it would count it twice.
    if (device && device->type() == QInputDevice::DeviceType::TouchScreen)
        return std::nullopt;
    PointerArgs args;
    args.PointerId = MousePointerId;
    args.DeviceType = device && device->type() == QInputDevice::DeviceType::Stylus ? PointerArgs::Device::Pen
                                                                                   : PointerArgs::Device::Mouse;
    args.Position = ToCanvas(event->position());
    return args;
}

void DesignerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (const auto args = mousePointer(event)) {
        m_mouseDown = true;
        m_page.ViewPointerPressed(*args);
    }
    event->accept();
}

// Qt sends press, release, double click, release. Treating the double click as a press gives the
// page two complete press and release pairs before the double tap.
void DesignerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click arrives as this event; the double tap follows its release.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (const auto args = mousePointer(event)) {
        m_mouseDown = true;
        m_doubleTapPending = true;
        m_page.ViewPointerPressed(*args);
    }
    event->accept();
}

void DesignerView::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves with no button held; m_mouseDown drops those.
    if (const auto args = mousePointer(event); args && m_mouseDown)
        m_page.ViewPointerMoved(*args);
    event->accept();
}

void DesignerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A release without a recorded press is not passed on. The flags are cleared before the page
    // is called, so a nested event started by the page finds them already reset.
    if (const auto args = mousePointer(event); args && m_mouseDown) {
        m_mouseDown = false;
        m_page.ViewPointerReleased(*args);
        if (m_doubleTapPending) {
            m_doubleTapPending = false;
            m_page.mainScroller_DoubleTapped_1(*args);
        }
    }
    event->accept();
}

bool DesignerView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Qt sends the later updates of a touch only if its begin event was accepted, so these
        // events are consumed here and not given to the base class.
        touch(static_cast<QTouchEvent*>(event));
        event->accept();
        return true;
    default: return QGraphicsView::viewportEvent(event);
    }
}

// Recognises a long press by a single finger; m_holdPoint is its id, or -1 when there is no
// candidate. The time is checked at release, without a timer, so the menu opens when the finger
// lifts. Moving further than HoldSlop from the start cancels the hold for good.
void DesignerView::trackHold(const QEventPoint& point, bool alone)
{
    switch (point.state()) {
    case QEventPoint::Pressed:
        m_holdPoint = alone ? point.id() : -1;
        m_holdStart = point.position();
        m_holdClock.start();
        break;
    case QEventPoint::Updated:
        if (point.id() == m_holdPoint && QLineF(m_holdStart, point.position()).length() > HoldSlop)
            m_holdPoint = -1;
        break;
    case QEventPoint::Released:
        if (point.id() == m_holdPoint && m_holdClock.elapsed() >= HoldMilliseconds) {
            // After the release has reached the page, outside this event: the menu runs its own loop.
            const QPoint at = point.position().toPoint();
            QMetaObject::invokeMethod(
                this, [this, at] { m_page.MainScroller_RightTapped(at, PointerArgs::Device::Touch); },
                Qt::QueuedConnection);
        }
        if (point.id() == m_holdPoint)
            m_holdPoint = -1;
        break;
    default: break;
    }
}

// For each point, trackHold runs before the page sees a press or move but after it sees a release,
// so the queued menu follows a finished gesture. A second finger ends the hold at once.
void DesignerView::touch(QTouchEvent* event)
{
    twoFingerPan(event);
    const bool alone = event->points().size() == 1;
    if (!alone)
        m_holdPoint = -1;
    for (const QEventPoint& point : event->points()) {
        if (point.state() != QEventPoint::Released)
            trackHold(point, alone);
        PointerArgs args;
        args.PointerId = quint32(point.id()) + 2;
        args.DeviceType = PointerArgs::Device::Touch;
        args.Position = ToCanvas(point.position());
        switch (point.state()) {
        case QEventPoint::Pressed: m_page.ViewPointerPressed(args); break;
        case QEventPoint::Updated: m_page.ViewPointerMoved(args); break;
        case QEventPoint::Released:
            m_page.ViewPointerReleased(args);
            trackHold(point, alone);
            break;
        default: break;
        }
    }
    if (event->type() == QEvent::TouchCancel)
        m_page.mainGrid_PointerExited_1(PointerArgs::Device::Touch);
}

// Follows the first two held points. Scrolling happens with each event, but the zoom is reported
// once, when the gesture ends: fingers 100 apart at the start and 150 at the last update give
// PinchZoom(1.5).
void DesignerView::twoFingerPan(QTouchEvent* event)
{
    const bool ending = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    QList<QPointF> held;
    for (const QEventPoint& point : event->points()) {
        if (point.state() != QEventPoint::Released)
            held.append(point.position());
    }
    // Distances come from the last event with both fingers down, as a lifted finger is no longer
    // in held. The tests for zero avoid a division by zero when both points started in one place.
    if (!m_panEnabled || held.size() < 2 || ending) {
        if (m_lastCentre && m_startDistance > 0 && m_lastDistance > 0)
            m_page.PinchZoom(m_lastDistance / m_startDistance);
        m_lastCentre.reset();
        m_startDistance = m_lastDistance = 0;
        return;
    }
    const QPointF centre = (held.at(0) + held.at(1)) / 2;
    const double distance = std::hypot(held.at(0).x() - held.at(1).x(), held.at(0).y() - held.at(1).y());
    if (m_lastCentre) {
        const QPointF d = centre - *m_lastCentre;
        // Subtracting makes the content follow the fingers: moving them 10 pixels right lowers the
        // value by 10.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - int(std::lround(d.x())));
        verticalScrollBar()->setValue(verticalScrollBar()->value() - int(std::lround(d.y())));
    } else {
        m_startDistance = distance;
    }
    m_lastCentre = centre;
    m_lastDistance = distance;
}

void DesignerView::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for by keyboard is ignored here and so passes on to the parent widget.
    if (event->reason() != QContextMenuEvent::Mouse) {
        event->ignore();
        return;
    }
    event->accept();
    m_page.MainScroller_RightTapped(event->pos(), PointerArgs::Device::Mouse);
}

void DesignerView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_page.mainScroller_SizeChanged();
}

// Runs for scroll bar changes from any source, including twoFingerPan, where one diagonal step can
// notify the page twice, once per bar.
void DesignerView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    m_page.mainScroller_ViewChanged();
}

} // namespace Rad::Iviru::XCanvas
