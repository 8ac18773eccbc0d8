#pragma once
// Rows of dark and light modules stacked one above the other, each row as tall as it says (a stacked
// one-dimensional symbol). Modules are `ModuleWidth` wide; the element's box is the symbol's.

#include "platform/ui/Brush.h"
#include "platform/ui/UIElement.h"

#include <QList>
#include <QString>

#include <memory>

namespace platform::ui {

class ModuleRowsElement : public UIElement {
public:
    struct Row {
        QString modules; // '1' dark, '0' light
        double height; // in modules
    };

    // Sets the rows and sizes the element to them: the longest row wide, the rows' heights added up.
    void SetRows(QList<Row> rows, double moduleWidth);
    const QList<Row>& Rows() const { return m_rows; }
    double ModuleWidth() const { return m_moduleWidth; }

    std::shared_ptr<Brush> Dark;

protected:
    void Render(QPainter& painter) const override;

private:
    QList<Row> m_rows;
    double m_moduleWidth = 1;
};

} // namespace platform::ui
