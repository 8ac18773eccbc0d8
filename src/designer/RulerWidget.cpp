/*
 * Paints a ruler from marks computed elsewhere and reports resizes and mouse releases as signals.
 * It works out no positions itself: the marks handed in are stored and drawn at the next paint
 * event. Measuring and painting take their font from the same function, so a measured number has
 * the size it is drawn with.
 */
#include "designer/RulerWidget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace Rad::Iviru::XCanvas {

RulerWidget::RulerWidget(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), m_orientation(orientation)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, PageGeometry::White());
    setPalette(p);
}

QFont RulerWidget::NumberFont()
{
    QFont font(QStringLiteral("Segoe UI Symbol"));
    font.setPixelSize(12);
    return font;
}

QSizeF RulerWidget::MeasureNumber(const QString& text)
{
    // Built at the first call and kept for later ones; font metrics need the application object to
    // exist by then.
    static const QFontMetricsF metrics(NumberFont());
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

void RulerWidget::SetMarks(PageGeometry::RulerMarks marks)
{
    m_marks = std::move(marks);
    update();
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(PageGeometry::Black(), 1));
    const bool horizontal = m_orientation == Qt::Horizontal;
    for (const PageGeometry::RulerTick& tick : m_marks.ticks) {
        // Ticks run from the base towards zero: with base 25 and length 10, a horizontal tick goes
        // from y 25 up to y 15.
        if (horizontal)
            painter.drawLine(QPointF(tick.position, m_base), QPointF(tick.position, m_base - tick.length));
        else
            painter.drawLine(QPointF(m_base, tick.position), QPointF(m_base - tick.length, tick.position));
    }
    painter.setFont(NumberFont());
    const QFontMetricsF metrics(NumberFont());
    // Text is drawn from its baseline, but the marks give the top left corner, so the ascent is
    // added to y.
    for (const PageGeometry::RulerNumber& number : m_marks.numbers)
        painter.drawText(number.topLeft + QPointF(0, metrics.ascent()), number.text);
}

void RulerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}

void RulerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    Q_EMIT PointerReleased();
}

} // namespace Rad::Iviru::XCanvas
