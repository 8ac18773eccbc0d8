#pragma once
// The small drawing of a label sheet that the template, custom-sheet and page panels show: the sheet scaled
// into a box of at most 200 pixels, its labels placed row by row. The layout is pure arithmetic; the drawing
// is a canvas of the element layer, painted by the same path as the designer's label and the printed sheet.

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

#include <QGraphicsView>
class QWidget;

namespace Rad::Iviru::Value {
class LabelVO;
class PageVO;
} // namespace Rad::Iviru::Value

namespace Rad::Iviru::XCanvas {
class XBackground;
}

namespace platform::ui {
class Brush;
class Canvas;
class ElementScene;
} // namespace platform::ui

namespace ApplicationSettings::SheetPreview {

// Label rolls: the four roll media names.
bool IsLabelRollOneByOne(const QString& media);

enum class Style {
    // Template and custom-sheet panels: a landscape layout turns the sheet and its labels.
    Template,
    // Page panel: the sheet is laid out as stored, then the whole drawing turns by -90 degrees.
    Geometry,
};

struct Layout {
    QSizeF box; // the drawing's size (the sheet fitted into it)
    double kx = 1; // sheet pixels per drawing pixel
    double ky = 1;
    QList<QRectF> labels; // the labels that are drawn, in drawing coordinates
    bool rotated = false; // turn the drawing by -90 degrees about its centre
};

Layout Compute(const Rad::Iviru::Value::PageVO& page, const Rad::Iviru::Value::LabelVO& label, Style style);

// The gradient's start and end points of a direction name, relative to the label, for either layout.
std::pair<QPointF, QPointF> GradientPoints(const QString& direction, bool landscape);

// The fill of the page panel's labels from a working background: gradient, picture (the turned one for a
// landscape layout; white without a file name) or solid, at the background's fill opacity.
std::shared_ptr<platform::ui::Brush> LabelFill(const Rad::Iviru::XCanvas::XBackground& background, bool landscape);

// The drawing: a white sheet of the box's size with white labels outlined in black 0.5 thick; with a
// background, labels filled and outlined as the page panel shows them.
std::shared_ptr<platform::ui::Canvas> Build(const Layout& layout, const Rad::Iviru::XCanvas::XBackground* background,
                                            bool landscape);

// Shows a drawing: a view over its own scene, the drawing at a margin of 10.
class View {
public:
    explicit View(QWidget* parent, const QString& name);
    ~View();
    QGraphicsView* Widget() const { return m_view; }
    void Show(std::shared_ptr<platform::ui::Canvas> drawing);
    const std::shared_ptr<platform::ui::Canvas>& Drawing() const { return m_drawing; }

private:
    std::unique_ptr<platform::ui::ElementScene> m_scene;
    QPointer<QGraphicsView> m_view;
    std::shared_ptr<platform::ui::Canvas> m_drawing;
};

} // namespace ApplicationSettings::SheetPreview
