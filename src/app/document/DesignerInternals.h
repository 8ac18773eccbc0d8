#pragma once
// The designer's tool and view state that travels inside documents, as plain values. The designer copies its
// fields into one of these for a save and takes them back after an open.

#include <QColor>
#include <QString>

namespace Rad::Iviru::XCanvas {

struct DesignerInternals {
    // The designer's tool mode and the kind of object its creation tool makes, with the members' numbers.
    enum class EditMode { NONE = 0, HAND = 1, CREATE = 2, MOVE = 3, SIZE = 4, ROTATE = 5 };
    enum class ObjectMode { RECTANGLE = 0, ELLIPSE = 1, LINE = 2, TEXT = 3, IMAGE = 4, Barcode = 5, Symbol = 6 };

    static QString EditModeName(EditMode mode);
    static QString ObjectModeName(ObjectMode mode);

    bool operator==(const DesignerInternals&) const = default;

    double rulerWidth = 0;
    double rulerHeight = 0;
    int rulerdivisions = 0;
    EditMode editMode = EditMode::HAND;
    ObjectMode objectMode = ObjectMode::RECTANGLE;
    QColor currentStrokeColor = QColor::fromRgba(0xFF000000u);
    QString currentStrokeStyle = QStringLiteral("Solid");
    QString currentFillStyle = QStringLiteral("Solid");
    QColor currentStartColor = QColor::fromRgba(0xFFFFFFFFu);
    QColor currentEndColor = QColor::fromRgba(0xFF4682B4u);
    QString currentGradientDirection = QStringLiteral("Forward Diagonal");
    double currentGradientRatio = 50;
    QColor currentFillColor = QColor::fromRgba(0x00FFFFFFu);
    double currentStrokeThickness = 1;
    double currentShapeWidth = 0;
    double currentShapeHeight = 0;
    double zoomfactor = 1;
    double canvasMarginsX = 0;
    double canvasMarginsY = 0;
    int canvasBorderThickness = 0;
    // Not the designer's own: the canvas state's z-index of the next new object.
    int CurrentZIndex = 0;
};

} // namespace Rad::Iviru::XCanvas
