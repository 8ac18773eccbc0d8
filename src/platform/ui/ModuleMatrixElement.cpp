#include "platform/ui/ModuleMatrixElement.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Devices of pixels (pictures, the screen); printers and PDF files draw vectors.
bool drawsPixels(const QPaintDevice* device)
{
    const int type = device ? device->devType() : 0;
    return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

} // namespace

void ModuleMatrixElement::SetModules(const QString& moduleText)
{
    m_modules = moduleText;
    const qsizetype end = moduleText.indexOf(QLatin1Char('\n'));
    m_size = int(end < 0 ? 0 : end);
    InvalidateVisual();
}

bool ModuleMatrixElement::IsDark(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_size || column >= m_size)
        return false;
    const qsizetype index = qsizetype(m_size + 1) * row + column;
    return index < m_modules.size() && m_modules.at(index) == QLatin1Char('1');
}

QRectF ModuleMatrixElement::ModuleRect(int row, int column) const
{
    return QRectF(Origin.x() + column * Step, Origin.y() + row * Step, ModuleSize, ModuleSize);
}

bool ModuleMatrixElement::IsDrawn(int row, int column) const
{
    const QRectF module = ModuleRect(row, column);
    const double width = std::isfinite(Width()) ? Width() : 0.0;
    const double height = std::isfinite(Height()) ? Height() : 0.0;
    return module.left() >= 0 && module.left() <= width && module.right() <= width && module.top() >= 0
           && module.top() <= height && module.bottom() <= height;
}

std::pair<int, int> ModuleMatrixElement::InsideRange(double origin, double extent) const
{
    // Positions move monotonically with the index, so the modules inside form one contiguous range; it is found
    // by the same comparisons IsDrawn makes, so both agree exactly.
    int first = -1;
    int last = -1;
    for (int i = 0; i < m_size; ++i) {
        const double start = origin + i * Step;
        if (start >= 0 && start <= extent && start + ModuleSize <= extent) {
            if (first < 0)
                first = i;
            last = i + 1;
        }
    }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last};
}

int ModuleMatrixElement::DrawnCount() const
{
    const double width = std::isfinite(Width()) ? Width() : 0.0;
    const double height = std::isfinite(Height()) ? Height() : 0.0;
    const auto [firstColumn, lastColumn] = InsideRange(Origin.x(), width);
    const auto [firstRow, lastRow] = InsideRange(Origin.y(), height);
    int count = 0;
    for (int row = firstRow; row < lastRow; ++row)
        for (int column = firstColumn; column < lastColumn; ++column)
            count += IsDark(row, column);
    return count;
}

void ModuleMatrixElement::drawModuleImage(QPainter& painter, const QColor& ink, int firstRow, int lastRow,
                                          int firstColumn, int lastColumn) const
{
    // One pixel per module, dark where the module is dark, scaled onto the module grid without smoothing: each
    // device pixel takes the module its centre falls in, as a filled rectangle without antialiasing does.
    QImage modules(lastColumn - firstColumn, lastRow - firstRow, QImage::Format_ARGB32_Premultiplied);
    if (modules.isNull())
        return;
    modules.fill(Qt::transparent);
    const QRgb dark = qPremultiply(ink.rgba());
    for (int row = firstRow; row < lastRow; ++row) {
        auto* line = reinterpret_cast<QRgb*>(modules.scanLine(row - firstRow));
        const qsizetype start = qsizetype(m_size + 1) * row;
        for (int column = firstColumn; column < lastColumn; ++column) {
            const qsizetype index = start + column;
            if (index < m_modules.size() && m_modules.at(index) == QLatin1Char('1'))
                line[column - firstColumn] = dark;
        }
    }
    // A cell of the scaled image is one step wide; a module is wider by the overlap. Drawn again shifted by the
    // overlap across, down and both, the image covers exactly the union of the module squares.
    const QRectF grid(ModuleRect(firstRow, firstColumn).topLeft(),
                      QSizeF((lastColumn - firstColumn) * Step, (lastRow - firstRow) * Step));
    const double overlap = std::max(0.0, ModuleSize - Step);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QPointF shift : {QPointF(0, 0), QPointF(overlap, 0), QPointF(0, overlap), QPointF(overlap, overlap)}) {
        painter.drawImage(grid.translated(shift), modules);
        if (overlap == 0)
            break;
    }
}

void ModuleMatrixElement::Render(QPainter& painter) const
{
    const QRectF box = boundingRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const std::shared_ptr<Brush>& layer : Background) {
        if (layer)
            painter.fillRect(box, layer->ToQBrush(box));
    }
    if (Dark && m_size > 0) {
        const QBrush dark = Dark->ToQBrush(box);
        const auto [firstColumn, lastColumn] = InsideRange(Origin.x(), box.width());
        const auto [firstRow, lastRow] = InsideRange(Origin.y(), box.height());
        // Without antialiasing every device pixel is either in a module or not: overlapping neighbours then join
        // without the faint seams that two partly covered edges leave, and each edge is at most half a device
        // pixel from its exact place.
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (firstColumn < lastColumn && firstRow < lastRow && dark.style() == Qt::SolidPattern
            && drawsPixels(painter.device())) {
            drawModuleImage(painter, dark.color(), firstRow, lastRow, firstColumn, lastColumn);
        } else {
            // Printers and PDF files get vectors: each row's runs of dark modules as one rectangle, the union of
            // its overlapping squares, all of them in one call.
            QList<QRectF> runs;
            for (int row = firstRow; row < lastRow; ++row) {
                int column = firstColumn;
                while (column < lastColumn) {
                    if (!IsDark(row, column)) {
                        ++column;
                        continue;
                    }
                    const int start = column;
                    while (column < lastColumn && IsDark(row, column))
                        ++column;
                    runs.append(QRectF(ModuleRect(row, start).topLeft(), ModuleRect(row, column - 1).bottomRight()));
                }
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(dark);
            painter.drawRects(runs.constData(), int(runs.size()));
        }
    }
    painter.restore();
}

void ModuleMatrixElement::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (DoubleTapped) {
        DoubleTapped(event->scenePos());
        event->accept();
        return;
    }
    UIElement::mouseDoubleClickEvent(event);
}

} // namespace platform::ui
