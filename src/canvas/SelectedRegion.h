#pragma once
// The model of an interactive crop selection: a rectangle given by its top-left and bottom-right corners,
// kept inside an outer rectangle (the shown picture) and not smaller than a minimum by the moves that the
// crop views make, with a change notification for every value that really changes.

#include "app/state/PropertyChangedEvent.h"

#include <QRectF>
#include <QString>

namespace Rad::Iviru::XCanvas {

class SelectedRegion {
public:
    using PropertyChangedHandler = Value::PropertyChangedEvent<SelectedRegion>::Handler;
    using HandlerId = Value::PropertyChangedEvent<SelectedRegion>::HandlerId;

    // The tags of the crop views' corner handles, passed to UpdateCorner.
    static const QString TopLeftCornerName;
    static const QString TopRightCornerName;
    static const QString BottomLeftCornerName;
    static const QString BottomRightCornerName;

    SelectedRegion() = default;
    virtual ~SelectedRegion();
    SelectedRegion(const SelectedRegion&) = delete;
    SelectedRegion& operator=(const SelectedRegion&) = delete;

    HandlerId AddPropertyChanged(PropertyChangedHandler handler) { return PropertyChanged.Add(std::move(handler)); }
    void RemovePropertyChanged(HandlerId id) { PropertyChanged.Remove(id); }

    // Used by the three-argument UpdateCorner and by the zoom of UpdateSelectedRect; no notification.
    double MinSelectRegionSize() const { return m_minSelectRegionSize; }
    void SetMinSelectRegionSize(double value) { m_minSelectRegionSize = value; }

    // The four edges. The setters store a different value and notify with the property's name; they apply
    // no bounds.
    double TopLeftCornerCanvasLeft() const { return topLeftCornerCanvasLeft; }
    void SetTopLeftCornerCanvasLeft(double value);
    double TopLeftCornerCanvasTop() const { return topLeftCornerCanvasTop; }
    void SetTopLeftCornerCanvasTop(double value);
    double BottomRightCornerCanvasLeft() const { return bottomRightCornerCanvasLeft; }
    void SetBottomRightCornerCanvasLeft(double value);
    double BottomRightCornerCanvasTop() const { return bottomRightCornerCanvasTop; }
    void SetBottomRightCornerCanvasTop(double value);

    // Only its width and height bound the moves; its origin is taken to be (0, 0).
    const QRectF& OuterRect() const { return outerRect; }
    void SetOuterRect(const QRectF& value);

    // The rectangle spanned by the corners, refreshed after every corner change. Setting it leaves the
    // corners alone.
    const QRectF& SelectedRect() const { return selectedRect; }
    void SetSelectedRect(const QRectF& value);

    // Assigns the four edges in this order, as their setters do.
    void ResetCorner(double topLeftCornerCanvasLeft, double topLeftCornerCanvasTop, double bottomRightCornerCanvasLeft,
                     double bottomRightCornerCanvasTop);

    // Moves the named corner by the update, keeping it inside the outer rectangle and the minimum size away
    // from the opposite corner. Throws std::invalid_argument for a name other than the four corner names.
    void UpdateCorner(const QString& cornerName, double leftUpdate, double topUpdate);
    void UpdateCorner(const QString& cornerName, double leftUpdate, double topUpdate, double minWidthSize,
                      double minHeightSize);

    // Zooms the selection about its centre by `scale` (never below the minimum size), then moves it by the
    // update without changing its size, stopping at the outer rectangle.
    void UpdateSelectedRect(double scale, double leftUpdate, double topUpdate);

    // Multiplies all four edges by `scale`, without bounds, in the order that keeps the top-left corner from
    // passing the bottom-right one.
    void ResizeSelectedRect(double scale);

    Value::PropertyChangedEvent<SelectedRegion> PropertyChanged;

protected:
    // Raises the event, then refreshes SelectedRect after a change of an edge.
    virtual void OnPropertyChanged(const QString& propertyName);

private:
    static double ValidateValue(double tempValue, double from, double to);
    void setEdge(double& edge, double value, const QString& propertyName);
    void moveEdge(void (SelectedRegion::*setter)(double), double value, double from, double to, double extent);

    double m_minSelectRegionSize = 0;
    double topLeftCornerCanvasLeft = 0;
    double topLeftCornerCanvasTop = 0;
    double bottomRightCornerCanvasLeft = 0;
    double bottomRightCornerCanvasTop = 0;
    QRectF outerRect;
    QRectF selectedRect;
};

} // namespace Rad::Iviru::XCanvas
