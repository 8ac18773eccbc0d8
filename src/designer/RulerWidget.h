#pragma once
// One ruler beside the label view: it paints the ticks and numbers it was last given.

#include "designer/PageGeometry.h"

#include <QFont>
#include <QWidget>

namespace Rad::Iviru::XCanvas {

class RulerWidget : public QWidget {
    Q_OBJECT
public:
    RulerWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The numbers' font: 12 pixels of the symbol font, or the nearest the system has.
    static QFont NumberFont();
    static QSizeF MeasureNumber(const QString& text);

    void SetMarks(PageGeometry::RulerMarks marks);
    const PageGeometry::RulerMarks& Marks() const { return m_marks; }
    // Where the ruler's ticks start: its height for the horizontal ruler, its width for the vertical one.
    double Base() const { return m_base; }
    void SetBase(double value) { m_base = value; }

Q_SIGNALS:
    void PointerReleased();
    // The ruler's marks reach as far as it did: the page computes new ones for its new length.
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Orientation m_orientation;
    PageGeometry::RulerMarks m_marks;
    double m_base = 25;
};

} // namespace Rad::Iviru::XCanvas
