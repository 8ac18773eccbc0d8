#pragma once
// The scrolling view of the label canvas. It turns mouse, pen and touch events on its viewport into the
// page's pointer handlers with positions on the label canvas, pans and pinch-zooms with two fingers while the
// page is in two-finger mode, and reports its size and scroll changes.

#include "designer/PointerArgs.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QHash>

#include <optional>

class QContextMenuEvent;
class QEventPoint;
class QMouseEvent;
class QTouchEvent;

namespace Rad::Iviru::XCanvas {

class LabelPage;

class DesignerView : public QGraphicsView {
    Q_OBJECT
public:
    DesignerView(LabelPage& page, QWidget* parent = nullptr);

    // A viewport point on the label canvas, in canvas units.
    QPointF ToCanvas(const QPointF& viewportPoint) const;
    // A label-canvas point in the view's viewport coordinates.
    QPointF FromCanvas(const QPointF& canvasPoint) const;

    // While hidden the bars take no input; the view keeps its layout so the label does not jump mid-drag.
    void SetScrollBarsShown(bool shown);
    bool ScrollBarsShown() const { return m_scrollBarsShown; }

    // Scrolling by two fingers, allowed in two-finger mode only.
    void SetPanEnabled(bool enabled) { m_panEnabled = enabled; }
    bool PanEnabled() const { return m_panEnabled; }

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // A right click opens the page's context menu; the menu key reaches the page as a key.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::optional<PointerArgs> mousePointer(QMouseEvent* event) const;
    void touch(QTouchEvent* event);
    void twoFingerPan(QTouchEvent* event);
    // Press-and-hold: one finger held still this long, then lifted, asks for the context menu.
    void trackHold(const QEventPoint& point, bool alone);

    LabelPage& m_page;
    bool m_scrollBarsShown = true;
    bool m_panEnabled = false;
    bool m_mouseDown = false;
    bool m_doubleTapPending = false;
    std::optional<QPointF> m_lastCentre;
    double m_startDistance = 0;
    double m_lastDistance = 0;
    int m_holdPoint = -1;
    QPointF m_holdStart;
    QElapsedTimer m_holdClock;

public:
    static constexpr int HoldMilliseconds = 600;
    static constexpr double HoldSlop = 12.0;
};

} // namespace Rad::Iviru::XCanvas
