#pragma once
// The position and size area of a property panel: X and Y shown only, width and height as size boxes.

#include "panels/object/EditControls.h"

#include <QWidget>

class QLineEdit;
class QLabel;

namespace ApplicationSettings {

class DimensionsGroup : public QWidget {
    Q_OBJECT
public:
    DimensionsGroup(ControlContext context, ControlGuard sizeGuard, QWidget* parent = nullptr);

    // The four boxes' texts ("--" for several objects); the caller blocks the signals while filling.
    void Show(const QString& x, const QString& y, const QString& width, const QString& height);

    QLineEdit* XTextBox;
    QLineEdit* YTextBox;
    SizeBox* WidthTextBox;
    SizeBox* HeightTextBox;
    QLabel* YTextBoxLabel;
    QLabel* HeightTextBoxLabel;
};

} // namespace ApplicationSettings
