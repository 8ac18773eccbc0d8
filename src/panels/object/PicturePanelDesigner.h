#pragma once
// What the picture and clip-art panels need of the designer page beyond the shared edit controls: the first
// selected object's placement and settings, and the picture setters. Each setter applies to every selected
// picture and records one undo state while XSingleton.SaveUndoState is set.

#include "app/state/ImageVO.h"

#include <QIODevice>
#include <QString>

#include <memory>

namespace ApplicationSettings {

class PicturePanelDesigner {
public:
    virtual ~PicturePanelDesigner() = default;

    virtual int GetSelectionObjectsCount() const = 0;
    // The first selected object's values (canvas units); 0 and false when nothing is selected.
    virtual double GetX() const = 0;
    virtual double GetY() const = 0;
    virtual double GetWidth() const = 0;
    virtual double GetHeight() const = 0;
    virtual bool GetMaintainAspectRatio() const = 0;
    virtual double GetFillOpacity() const = 0;
    virtual void SetMaintainAspectRatio(bool value) = 0;

    // Packaged clip art, by the path the clip-art panel lists (only a file inside the library is read).
    virtual void SetClipArt(const QString& path) = 0;
    // A picture file the user picked: it becomes the picture as first loaded; crop and filter settings reset.
    virtual void SetImage(const QString& path) = 0;
    // A crop or filter result: a plain file name inside the work folder.
    virtual void SetCroppedImageFile(const QString& fileName) = 0;

    // The first selected picture's file name, its bytes as first loaded (null when none) and its crop and
    // filter settings (null when it has none).
    virtual QString GetImageFileName() const = 0;
    virtual std::shared_ptr<QIODevice> GetOriginalImageFileStream() const = 0;
    virtual std::shared_ptr<Rad::Iviru::Value::ImageVO> GetImageFilterCropInfo() const = 0;
    virtual void SetImageFilterCropInfo(std::shared_ptr<Rad::Iviru::Value::ImageVO> info) = 0;
    // The designer's cover while a long operation runs.
    virtual void SetBusy(bool busy) = 0;
};

} // namespace ApplicationSettings
