#pragma once
// Documents made by the designer page itself for the tests of opening, saving and recovery: rectangles put on
// the label as creation puts them, saved through the Save command with scripted pickers and dialogs.
// Header only: the support library does not link the designer.

#include "app/state/XCanvasSingleton.h"
#include "canvas/XRectangle.h"
#include "designer/LabelPage.h"
#include "support/FakeDialogs.h"

#include <QFile>
#include <QRectF>

#include <memory>

namespace testsupport {

inline std::shared_ptr<Rad::Iviru::XCanvas::XShape> AddRectangle(Rad::Iviru::XCanvas::LabelPage& page,
                                                                 const QRectF& box)
{
    auto shape = std::make_shared<Rad::Iviru::XCanvas::XRectangle>();
    shape->x = box.x();
    shape->y = box.y();
    shape->width = box.width();
    shape->height = box.height();
    shape->zIndex = Rad::Iviru::XCanvas::XCanvasSingleton::Instance().CurrentZIndex += 20;
    shape->StrokeThickness = 1;
    shape->strokeColor = QColor(Qt::black);
    shape->MainCanvas = page.mainCanvas;
    page.AddShapeToCanvas(shape);
    return shape;
}

// Saves the page's document into `path` with the Save command, answered by the scripted pickers and dialogs
// the test has installed; true when the success message came.
inline bool SaveDocumentAs(Rad::Iviru::XCanvas::LabelPage& page, const QString& path, FakePickers& pickers,
                           FakeMessageDialogs& dialogs)
{
    pickers.saveAnswers = {path};
    const qsizetype before = dialogs.shown.size();
    page.SaveClick();
    return dialogs.shown.size() == before + 1
           && dialogs.shown.last() == QStringLiteral("Label file has been saved successfully.");
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
