#pragma once
// The crop tool's picture: the working copy shown at its fit scale with the marked rectangle, the dimmed
// rest and four corner handles. Every pointer that presses a handle moves that corner (mouse, pen and each
// touch point on its own, so two fingers move two corners at once); a press inside the rectangle drags it,
// and two touch points inside it pinch it. The rectangle lives in the crop region model, in display units.

#include "canvas/SelectedRegion.h"

#include <QImage>
#include <QMap>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace ApplicationSettings {

class CropView : public QWidget {
    Q_OBJECT
public:
    CropView(double cornerSize, QWidget* parent = nullptr);
    ~CropView() override;

    // The fit scale of a picture of `pixels` in an area of `area`: 1 when it fits with room in both
    // directions, else the smaller ratio.
    static double FitScale(QSizeF area, QSize pixels);

    // Shows the picture of the file at the fit scale for `area`; the marked rectangle becomes the whole
    // picture. False when the file does not decode.
    bool SetPicture(const QString& path, QSize pixelSize, QSizeF area);

    Rad::Iviru::XCanvas::SelectedRegion& Region() { return m_region; }
    double WidthScale() const;
    double HeightScale() const;
    // The marked rectangle in picture pixels (start point and size).
    QPointF PixelStart() const;
    QSizeF PixelSize() const;
    // Where a corner handle is drawn, in the view's coordinates.
    QRectF CornerRect(const QString& corner) const;

Q_SIGNALS:
    // A drag or pinch ended: the preview follows.
    void PreviewNeeded();
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Pointer {
        QString corner; // empty: the pointer drags the rectangle
        QPointF last;
    };
    QString cornerAt(QPointF p) const;
    void press(int id, QPointF p);
    void move(int id, QPointF p);
    void release(int id);
    void pinch(const QMap<int, QPointF>& now);

    double m_cornerSize;
    QImage m_shown;
    QSize m_pixels;
    Rad::Iviru::XCanvas::SelectedRegion m_region;
    Rad::Iviru::XCanvas::SelectedRegion::HandlerId m_changed{};
    QMap<int, Pointer> m_pointers; // pointerPositionHistory, by pointer id (mouse: -1)
};

} // namespace ApplicationSettings
