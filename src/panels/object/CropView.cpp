/*
 * Shows a picture fitted to an area and turns mouse and touch input into changes of a marked
 * rectangle. A press is tested against the handles and the rectangle once and stored under its
 * pointer id; later moves become deltas for the region model, whose change handler repaints the
 * view and emits SelectionChanged. A release forgets the pointer and emits PreviewNeeded.
 * SetPicture has to succeed first, because it gives the model its bounds and the view the two
 * sizes from which PixelStart and PixelSize convert display units to picture pixels.
 */
#include "panels/object/CropView.h"

#include "canvas/CropBitmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

#include <cmath>

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::CropBitmap;
using Rad::Iviru::XCanvas::SelectedRegion;

namespace {

constexpr int MouseId = -1;

} // namespace

CropView::CropView(double cornerSize, QWidget* parent) : QWidget(parent), m_cornerSize(cornerSize)
{
    setObjectName(QStringLiteral("imageCanvas"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(false);
    // The rectangle may shrink to half a handle: a corner size of 40 gives a minimum of 20. move()
    // hands the same minimum back for both directions.
    m_region.SetMinSelectRegionSize(cornerSize * 0.5);
    m_changed = m_region.AddPropertyChanged([this](const SelectedRegion&, const QString&) {
        update();
        Q_EMIT SelectionChanged();
    });
}

CropView::~CropView()
{
    // The handler captures this view, so it is taken out before the widget is torn down.
    m_region.RemovePropertyChanged(m_changed);
}

double CropView::FitScale(QSizeF area, QSize pixels)
{
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return 1.0;
    // Both sides must be strictly larger to skip scaling. An area of 400 x 300 and a picture of
    // 800 x 400 give the ratios 0.5 and 0.75, so 0.5 is used.
    if (area.height() > pixels.height() && area.width() > pixels.width())
        return 1.0;
    const double w = area.width() / pixels.width();
    const double h = area.height() / pixels.height();
    double scale = std::min(w, h);
    // An area with one empty side still gets a usable scale from the other: 0 x 300 for a picture
    // of 600 x 600 gives 0.5. With both sides empty the result is 1.
    if (scale <= 0)
        scale = std::max(w, h);
    return scale > 0 ? scale : 1.0;
}

// A picture that does not decode returns before any member is set, so the previous picture and its
// marked rectangle stay as they were.
bool CropView::SetPicture(const QString& path, QSize pixelSize, QSizeF area)
{
    const double scale = FitScale(area, pixelSize);
    const std::shared_ptr<QImage> shown =
        CropBitmap::GetCroppedBitmapAsync(platform::StorageFile(path), QPointF(0, 0), QSizeF(pixelSize), scale);
    if (!shown || shown->isNull())
        return false;
    m_pixels = pixelSize;
    m_shown = *shown;
    setFixedSize(m_shown.size());
    // The shown picture has its size: the whole of it is marked.
    m_region.SetOuterRect(QRectF(0, 0, m_shown.width(), m_shown.height()));
    m_region.ResetCorner(0, 0, m_shown.width(), m_shown.height());
    update();
    return true;
}

// Measured from the image really shown, so its rounding to whole display pixels is included and
// the two directions can differ slightly. Before a picture is set the scale is 1, which keeps the
// divisions in PixelStart and PixelSize defined.
double CropView::WidthScale() const
{
    return m_pixels.width() > 0 ? double(m_shown.width()) / m_pixels.width() : 1.0;
}

double CropView::HeightScale() const
{
    return m_pixels.height() > 0 ? double(m_shown.height()) / m_pixels.height() : 1.0;
}

// With a width scale of 0.5, a rectangle starting at display x 50 starts at picture x 100. The
// result is not rounded and can be fractional.
QPointF CropView::PixelStart() const
{
    const QRectF r = m_region.SelectedRect();
    return {r.x() / WidthScale(), r.y() / HeightScale()};
}

QSizeF CropView::PixelSize() const
{
    const QRectF r = m_region.SelectedRect();
    return {r.width() / WidthScale(), r.height() / HeightScale()};
}

// The square is centred on the corner, so half of it lies outside the rectangle: a corner at (100,
// 60) with size 40 covers (80, 40) to (120, 80). A name that is none of the first three counts as
// the bottom right corner.
QRectF CropView::CornerRect(const QString& corner) const
{
    const double left = m_region.TopLeftCornerCanvasLeft(), top = m_region.TopLeftCornerCanvasTop();
    const double right = m_region.BottomRightCornerCanvasLeft(), bottom = m_region.BottomRightCornerCanvasTop();
    QPointF at;
    if (corner == SelectedRegion::TopLeftCornerName)
        at = {left, top};
    else if (corner == SelectedRegion::TopRightCornerName)
        at = {right, top};
    else if (corner == SelectedRegion::BottomLeftCornerName)
        at = {left, bottom};
    else
        at = {right, bottom};
    const double half = m_cornerSize / 2;
    return QRectF(at - QPointF(half, half), QSizeF(m_cornerSize, m_cornerSize));
}

// The handles overlap when the rectangle is small; the first match in this order wins.
QString CropView::cornerAt(QPointF p) const
{
    for (const QString& corner : {SelectedRegion::TopLeftCornerName, SelectedRegion::TopRightCornerName,
                                  SelectedRegion::BottomLeftCornerName, SelectedRegion::BottomRightCornerName})
        if (CornerRect(corner).contains(p))
            return corner;
    return {};
}

void CropView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_shown);
    const QRectF marked = m_region.SelectedRect();
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath inside;
    inside.addRect(marked);
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 110));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(marked);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QString& corner : {SelectedRegion::TopLeftCornerName, SelectedRegion::TopRightCornerName,
                                  SelectedRegion::BottomLeftCornerName, SelectedRegion::BottomRightCornerName}) {
        // The circle is drawn 8 units inside the square that takes presses, so a size of 40 shows
        // a circle of 24 with a margin that still grabs.
        const QRectF handle = CornerRect(corner).adjusted(8, 8, -8, -8);
        painter.setPen(QPen(QColor(0x2B, 0x2B, 0x2B), 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(handle);
    }
}

// The role is fixed here for the whole drag: crossing another handle later does not change it.
void CropView::press(int id, QPointF p)
{
    const QString corner = cornerAt(p);
    if (corner.isEmpty() && !m_region.SelectedRect().contains(p))
        return;
    m_pointers.insert(id, {corner, p});
}

void CropView::move(int id, QPointF p)
{
    auto it = m_pointers.find(id);
    if (it == m_pointers.end())
        return; // a pointer that pressed no handle changes nothing
    const QPointF delta = p - it->last;
    it->last = p;
    if (!it->corner.isEmpty())
        m_region.UpdateCorner(it->corner, delta.x(), delta.y(), m_region.MinSelectRegionSize(),
                              m_region.MinSelectRegionSize());
    else
        m_region.UpdateSelectedRect(1.0, delta.x(), delta.y());
}

// A pointer that grabbed something emits even if it never moved; with two fingers down, each lift
// emits once.
void CropView::release(int id)
{
    if (m_pointers.remove(id) > 0)
        Q_EMIT PreviewNeeded();
}

void CropView::pinch(const QMap<int, QPointF>& now)
{
    // Two points dragging the rectangle: the change of their distance zooms it, their centre moves it.
    QList<int> ids;
    for (auto it = m_pointers.cbegin(); it != m_pointers.cend(); ++it)
        if (it->corner.isEmpty() && now.contains(it.key()))
            ids.append(it.key());
    // Only points that moved in this event are counted. If one finger rests, or three are inside
    // the rectangle, each moved point drags on its own.
    if (ids.size() != 2) {
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            move(it.key(), it.value());
        return;
    }
    const QPointF a0 = m_pointers[ids[0]].last, b0 = m_pointers[ids[1]].last;
    const QPointF a1 = now[ids[0]], b1 = now[ids[1]];
    const double before = std::hypot(b0.x() - a0.x(), b0.y() - a0.y());
    const double after = std::hypot(b1.x() - a1.x(), b1.y() - a1.y());
    const QPointF shift = (a1 + b1) / 2 - (a0 + b0) / 2;
    // A distance growing from 100 to 150 zooms by 1.5. Two points that started at the same place
    // give no ratio, so they only shift.
    m_region.UpdateSelectedRect(before > 0 ? after / before : 1.0, shift.x(), shift.y());
    m_pointers[ids[0]].last = a1;
    m_pointers[ids[1]].last = b1;
    // Fingers holding corners keep working during a pinch.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!ids.contains(it.key()))
            move(it.key(), it.value());
}

void CropView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press(MouseId, event->position());
    event->accept();
}

void CropView::mouseMoveEvent(QMouseEvent* event)
{
    move(MouseId, event->position());
    event->accept();
}

void CropView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release(MouseId);
    event->accept();
}

bool CropView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        // Moves are collected and handled after the loop, because pinch() needs both fingers' new
        // positions together.
        QMap<int, QPointF> moved;
        for (const QEventPoint& point : touch->points()) {
            const int id = point.id();
            switch (point.state()) {
            case QEventPoint::Pressed: press(id, point.position()); break;
            case QEventPoint::Updated: moved.insert(id, point.position()); break;
            case QEventPoint::Released: release(id); break;
            default: break;
            }
        }
        if (!moved.isEmpty())
            pinch(moved);
        // A cancelled touch drops the remaining pointers without asking for a preview.
        if (event->type() == QEvent::TouchCancel)
            m_pointers.clear();
        // Accepting the touch keeps its later updates coming here and stops Qt from also sending
        // it as mouse events.
        event->accept();
        return true;
    }
    default: return QWidget::event(event);
    }
}

} // namespace ApplicationSettings
