#pragma once
// The controls the picture and clip-art panels share: position and size, keep aspect ratio and the picture's
// opacity, filled from the first selected object ("--", unchecked and 1 for several).

#include "panels/object/EditControls.h"

#include <QWidget>

class QCheckBox;

namespace ApplicationSettings {

class DimensionsGroup;
class PicturePanelDesigner;

class PictureControls : public QWidget {
    Q_OBJECT
public:
    // `opacityPrefix` is the slider's caption before its value ("Image Opacity - ").
    PictureControls(const QString& opacityPrefix, ControlContext context, PicturePanelDesigner* designer,
                    QWidget* parent = nullptr);

    // The caller blocks signals and undo recording meanwhile (the panels' loaded pattern).
    void Load(bool single);

    DimensionsGroup* Dimensions;
    QCheckBox* cbAspectRatio;
    PropertySlider* FillOpacity;

private:
    void cbAspectRatio_Checked_1(bool checked);

    PicturePanelDesigner* m_designer;
    QString m_bareCaption; // the caption for several objects: the prefix without " - "
};

} // namespace ApplicationSettings
