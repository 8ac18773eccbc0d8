#pragma once
// What the template, custom-sheet and page panels ask of the designer: starting a label on a new sheet,
// rebuilding the page for a changed sheet, the undo history, the page background's fields and picture, and
// reopening the page panel after a picture pick. The designer page implements it (LabelPageSheetDesigner);
// tests may fake it.

#include <QColor>
#include <QString>

#include <memory>

class QIODevice;
class QImage;
class QWidget;

namespace ApplicationSettings {

class SheetPanelDesigner {
public:
    virtual ~SheetPanelDesigner() = default;

    // The widget whose width is the window's.
    virtual QWidget* WindowSource() = 0;

    // A new, empty label on the sheet now in the application state: the page rebuilt, variable data and
    // background started afresh, and the document's identity (file name, save file, stacking) reset.
    virtual void InitAll() = 0;
    // The page rebuilt for the sheet now in the application state; the objects stay.
    virtual void InitAllForCustomTemplate() = 0;
    virtual void ClearUndoRedo() = 0;
    virtual void SaveStateForUndo() = 0;

    // The document's background, one field each.
    virtual QString GetLabelFillStyle() const = 0;
    virtual QColor GetLabelBackgroundColor() const = 0;
    virtual QColor GetLabelGradientStartColor() const = 0;
    virtual QColor GetLabelGradientStopColor() const = 0;
    virtual QString GetLabelGradientDirection() const = 0;
    virtual double GetLabelGradientRatio() const = 0;
    virtual double GetLabelFillOpacity() const = 0;
    virtual QColor GetLabelStrokeColor() const = 0;
    virtual QString GetLabelStrokeStyle() const = 0;
    virtual double GetLabelStrokeThickness() const = 0;
    virtual void SetTemplateBackgroundImageName(const QString& name) = 0;
    virtual void SetTemplateBackgroundImageWithRotatedSupport(std::shared_ptr<QIODevice> stream,
                                                              std::shared_ptr<QImage> bitmap,
                                                              std::shared_ptr<QImage> rotatedBitmap) = 0;

    // Opens the page panel again (after a picker took the window's focus and closed it).
    virtual void Customize() = 0;
};

} // namespace ApplicationSettings
