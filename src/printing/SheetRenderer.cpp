/*
 * Draws an element tree through a temporary graphics scene into any painter, or onto a white
 * picture. The scene only borrows the element, so it must come without parent or scene and is
 * taken out again before the scene is destroyed.
 */
#include "printing/SheetRenderer.h"

#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace Rad::Iviru::XCanvas {

void SheetRenderer::Paint(QPainter& painter, platform::ui::UIElement& element, const QSizeF& size,
                          const QRectF& target)
{
    if (element.parentItem() || element.scene())
        return; // only a tree of its own can be lent to a scene
    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene.addItem(&element);
    const QRectF source(0, 0, size.width(), size.height());
    scene.setSceneRect(source);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Where source and target differ in proportion, the drawing is stretched to fill the target.
    scene.render(&painter, target, source, Qt::IgnoreAspectRatio);
    painter.restore();
    // The element belongs to its holder, never to the scene.
    scene.removeItem(&element);
}

QImage SheetRenderer::ToImage(platform::ui::UIElement& element, const QSizeF& size, const QSize& pixels, double dpi)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // 300 dpi gives 300 / 0.0254 = 11811 dots per metre, rounded.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    Paint(painter, element, size, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

} // namespace Rad::Iviru::XCanvas
