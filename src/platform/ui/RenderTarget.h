#pragma once
// The one way elements are drawn off screen: preview sheets, printing, PDF and PNG export all paint
// through here, and the designer's scene paints the same elements on screen.

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace platform::ui {

class UIElement;

// Paints the element and everything on it (a canvas's children by z-index, then by order) into `target` of
// the painter: the element's box (0, 0, RenderSize) is stretched onto it and what lies outside the box is cut
// off. The element's render transform applies, its canvas attachments do not.
void RenderElement(QPainter& painter, const UIElement& element, const QRectF& target);

// A transparent picture of `pixelSize` showing the element's box stretched over it, tagged with `dpi`
// (dots per inch, kept in the picture for PNG files). An empty size, or one past 32768 pixels a side or 200
// million pixels in all, gives a null picture.
QImage RenderToImage(const UIElement& element, const QSize& pixelSize, double dpi = 96.0);

// The same at `dpi`: one canvas unit of 1/96 inch becomes dpi / 96 pixels, the size rounded up.
QImage RenderToImage(const UIElement& element, double dpi);

} // namespace platform::ui
