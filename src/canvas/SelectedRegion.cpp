/*
 * Holds a crop selection as four edges and reports its changes. An edge change runs from a setter
 * through setEdge to OnPropertyChanged, which raises the event and then derives the selected
 * rectangle from the corners. UpdateCorner and UpdateSelectedRect reach the setters through
 * moveEdge, which clamps to the outer rectangle's size; ResetCorner and ResizeSelectedRect call
 * them unbounded. The outer rectangle has to be set before a bounded move: with its initial zero
 * size a moved edge lands on 0.
 */
#include "canvas/SelectedRegion.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Rad::Iviru::XCanvas {

namespace {

const QString TopLeftCornerCanvasLeftPropertyName = QStringLiteral("TopLeftCornerCanvasLeft");
const QString TopLeftCornerCanvasTopPropertyName = QStringLiteral("TopLeftCornerCanvasTop");
const QString BottomRightCornerCanvasLeftPropertyName = QStringLiteral("BottomRightCornerCanvasLeft");
const QString BottomRightCornerCanvasTopPropertyName = QStringLiteral("BottomRightCornerCanvasTop");
const QString OutterRectPropertyName = QStringLiteral("OuterRect");
const QString SelectedRectPropertyName = QStringLiteral("SelectedRect");

// Exact comparison: QRectF's own operator is fuzzy, and a change too small for it is still a change.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

} // namespace

const QString SelectedRegion::TopLeftCornerName = QStringLiteral("TopLeftCorner");
const QString SelectedRegion::TopRightCornerName = QStringLiteral("TopRightCorner");
const QString SelectedRegion::BottomLeftCornerName = QStringLiteral("BottomLeftCorner");
const QString SelectedRegion::BottomRightCornerName = QStringLiteral("BottomRightCorner");

SelectedRegion::~SelectedRegion() = default;

void SelectedRegion::setEdge(double& edge, double value, const QString& propertyName)
{
    if (edge == value)
        return;
    edge = value;
    OnPropertyChanged(propertyName);
}

void SelectedRegion::SetTopLeftCornerCanvasLeft(double value)
{
    setEdge(topLeftCornerCanvasLeft, value, TopLeftCornerCanvasLeftPropertyName);
}

void SelectedRegion::SetTopLeftCornerCanvasTop(double value)
{
    setEdge(topLeftCornerCanvasTop, value, TopLeftCornerCanvasTopPropertyName);
}

void SelectedRegion::SetBottomRightCornerCanvasLeft(double value)
{
    setEdge(bottomRightCornerCanvasLeft, value, BottomRightCornerCanvasLeftPropertyName);
}

void SelectedRegion::SetBottomRightCornerCanvasTop(double value)
{
    setEdge(bottomRightCornerCanvasTop, value, BottomRightCornerCanvasTopPropertyName);
}

// The corners are not clamped again here: an edge beyond a smaller new size stays there until a
// bounded move pulls it in.
void SelectedRegion::SetOuterRect(const QRectF& value)
{
    if (sameRect(outerRect, value))
        return;
    outerRect = value;
    OnPropertyChanged(OutterRectPropertyName);
}

void SelectedRegion::SetSelectedRect(const QRectF& value)
{
    if (sameRect(selectedRect, value))
        return;
    selectedRect = value;
    OnPropertyChanged(SelectedRectPropertyName);
}

void SelectedRegion::OnPropertyChanged(const QString& propertyName)
{
    // Handlers of an edge change run while SelectedRect still holds the previous rectangle; the
    // new one is announced separately below.
    PropertyChanged.Raise(*this, propertyName);

    if (propertyName == TopLeftCornerCanvasLeftPropertyName || propertyName == TopLeftCornerCanvasTopPropertyName
        || propertyName == BottomRightCornerCanvasLeftPropertyName
        || propertyName == BottomRightCornerCanvasTopPropertyName) {
        // Corners set out of order (left past right, top past bottom) still span a rectangle of positive size.
        const double left = std::min(topLeftCornerCanvasLeft, bottomRightCornerCanvasLeft);
        const double top = std::min(topLeftCornerCanvasTop, bottomRightCornerCanvasTop);
        const QRectF spanned(left, top, std::abs(bottomRightCornerCanvasLeft - topLeftCornerCanvasLeft),
                             std::abs(bottomRightCornerCanvasTop - topLeftCornerCanvasTop));
        // This enters OnPropertyChanged again with "SelectedRect", which is none of the four edge
        // names, so the recursion ends there.
        SetSelectedRect(spanned);
    }
}

// Handlers can see a mix of old and new edges: going from 0..50 to 60..100 across, the first step
// leaves left at 60 and right at 50, and SelectedRect spans 50 to 60 until the right edge follows.
void SelectedRegion::ResetCorner(double topLeftCornerCanvasLeft, double topLeftCornerCanvasTop,
                                 double bottomRightCornerCanvasLeft, double bottomRightCornerCanvasTop)
{
    SetTopLeftCornerCanvasLeft(topLeftCornerCanvasLeft);
    SetTopLeftCornerCanvasTop(topLeftCornerCanvasTop);
    SetBottomRightCornerCanvasLeft(bottomRightCornerCanvasLeft);
    SetBottomRightCornerCanvasTop(bottomRightCornerCanvasTop);
}

// The upper bound is applied last and so wins when the range is reversed: 5 in 10..3 becomes 10,
// then 3. NaN fails both comparisons and comes back unchanged, which moveEdge relies on.
double SelectedRegion::ValidateValue(double tempValue, double from, double to)
{
    if (from > tempValue)
        tempValue = from;
    if (tempValue > to)
        tempValue = to;
    return tempValue;
}

void SelectedRegion::moveEdge(void (SelectedRegion::*setter)(double), double value, double from, double to,
                              double extent)
{
    double edge = ValidateValue(value, from, to);
    // A move by NaN is no move: the edge would otherwise be lost.
    if (std::isnan(edge))
        return;
    // When the minimum does not fit in the room left (a pinch on a selection that already fills the outer
    // rectangle), the edge still stays inside; a selection past the picture could not be cropped.
    if (edge > extent)
        edge = extent;
    // With the right edge at 10 and a minimum of 20, the left edge's upper bound is 10 - 20 = -10;
    // this brings it back to 0.
    if (edge < 0)
        edge = 0;
    (this->*setter)(edge);
}

void SelectedRegion::UpdateCorner(const QString& cornerName, double leftUpdate, double topUpdate)
{
    UpdateCorner(cornerName, leftUpdate, topUpdate, m_minSelectRegionSize, m_minSelectRegionSize);
}

void SelectedRegion::UpdateCorner(const QString& cornerName, double leftUpdate, double topUpdate, double minWidthSize,
                                  double minHeightSize)
{
    // Bottom-right is the corner with neither flag, so it needs its own test; otherwise an unknown
    // name would move it. The check comes before any edge changes.
    const bool left = cornerName == TopLeftCornerName || cornerName == BottomLeftCornerName;
    const bool top = cornerName == TopLeftCornerName || cornerName == TopRightCornerName;
    if (!left && !top && cornerName != BottomRightCornerName)
        throw std::invalid_argument(QStringLiteral("cornerName: %1  is not recognized.").arg(cornerName).toStdString());

    const double W = outerRect.width();
    const double H = outerRect.height();
    if (left)
        moveEdge(&SelectedRegion::SetTopLeftCornerCanvasLeft, topLeftCornerCanvasLeft + leftUpdate, 0,
                 bottomRightCornerCanvasLeft - minWidthSize, W);
    else
        moveEdge(&SelectedRegion::SetBottomRightCornerCanvasLeft, bottomRightCornerCanvasLeft + leftUpdate,
                 topLeftCornerCanvasLeft + minWidthSize, W, W);
    if (top)
        moveEdge(&SelectedRegion::SetTopLeftCornerCanvasTop, topLeftCornerCanvasTop + topUpdate, 0,
                 bottomRightCornerCanvasTop - minHeightSize, H);
    else
        moveEdge(&SelectedRegion::SetBottomRightCornerCanvasTop, bottomRightCornerCanvasTop + topUpdate,
                 topLeftCornerCanvasTop + minHeightSize, H, H);
}

void SelectedRegion::UpdateSelectedRect(double scale, double leftUpdate, double topUpdate)
{
    const double w = bottomRightCornerCanvasLeft - topLeftCornerCanvasLeft;
    const double h = bottomRightCornerCanvasTop - topLeftCornerCanvasTop;
    // Half the growth goes to each side: width 100 at scale 1.2 gives 10, so both edges move out
    // by 10. A scale below 1 moves them in.
    const double dx = (scale - 1) * w * 0.5;
    const double dy = (scale - 1) * h * 0.5;
    // The zoomed size is the minimum for the move, so the trailing edge cannot close up on a
    // stopped leading one. It also regains growth cut off at a border: 0..100 at scale 1.2 in a
    // width of 200 zooms to 0..110, and the move then pushes the right edge to 120, even for an
    // update of 0.
    const double minW = std::max(m_minSelectRegionSize, w * scale);
    const double minH = std::max(m_minSelectRegionSize, h * scale);

    if (scale != 1) {
        UpdateCorner(TopLeftCornerName, -dx, -dy, m_minSelectRegionSize, m_minSelectRegionSize);
        UpdateCorner(BottomRightCornerName, dx, dy, m_minSelectRegionSize, m_minSelectRegionSize);
    }

    // The zoom above stays in effect. Without this test moveEdge would skip just the NaN axis and
    // still move the other.
    if (std::isnan(leftUpdate) || std::isnan(topUpdate))
        return;
    // The corner leading the move goes first, so that it stops at the border before the trailing one follows.
    const auto move = [&](const QString& leading, const QString& trailing) {
        // Moving 100..180 right by 50 in a width of 200, the right edge stops at 200, then the
        // left aims at 150 and stops at 200 - 80 = 120. Going first, the left edge would be held
        // at 180 - 80 = 100.
        UpdateCorner(leading, leftUpdate, topUpdate, minW, minH);
        UpdateCorner(trailing, leftUpdate, topUpdate, minW, minH);
    };
    if (leftUpdate >= 0 && topUpdate >= 0)
        move(BottomRightCornerName, TopLeftCornerName);
    else if (leftUpdate >= 0)
        move(TopRightCornerName, BottomLeftCornerName);
    else if (topUpdate >= 0)
        move(BottomLeftCornerName, TopRightCornerName);
    else
        move(TopLeftCornerName, BottomRightCornerName);
}

void SelectedRegion::ResizeSelectedRect(double scale)
{
    if (scale > 1) {
        // Edges 40 and 60 at scale 2 pass through 40 and 120; left first would give 80 and 60.
        SetBottomRightCornerCanvasLeft(bottomRightCornerCanvasLeft * scale);
        SetBottomRightCornerCanvasTop(bottomRightCornerCanvasTop * scale);
        SetTopLeftCornerCanvasLeft(topLeftCornerCanvasLeft * scale);
        SetTopLeftCornerCanvasTop(topLeftCornerCanvasTop * scale);
    } else {
        // At scale 0.5 the same edges pass through 20 and 60; right first would give 40 and 30.
        // Scale 1 also comes here and changes nothing.
        SetTopLeftCornerCanvasLeft(topLeftCornerCanvasLeft * scale);
        SetTopLeftCornerCanvasTop(topLeftCornerCanvasTop * scale);
        SetBottomRightCornerCanvasLeft(bottomRightCornerCanvasLeft * scale);
        SetBottomRightCornerCanvasTop(bottomRightCornerCanvasTop * scale);
    }
}

} // namespace Rad::Iviru::XCanvas
