/*
 * Joins two designer interfaces in one object, so a picture panel can be handed the same bridge
 * once as its edit designer and once as its picture designer. The page is passed to the
 * LabelPageEditDesigner base by reference and must outlive this object.
 */
#pragma once
// The picture panels' designer calls on the real designer page.

#include "panels/object/LabelPageEditDesigner.h"
#include "panels/object/PicturePanelDesigner.h"

namespace ApplicationSettings {

class LabelPagePictureDesigner : public LabelPageEditDesigner, public PicturePanelDesigner {
public:
    explicit LabelPagePictureDesigner(Rad::Iviru::XCanvas::LabelPage& page) : LabelPageEditDesigner(page) {}

    // The base name is required: an unqualified call would resolve to this override and recurse
    // without end. The same holds for GetFillOpacity below.
    int GetSelectionObjectsCount() const override { return LabelPageEditDesigner::GetSelectionObjectsCount(); }
    double GetFillOpacity() const override { return LabelPageEditDesigner::GetFillOpacity(); }
    double GetX() const override;
    double GetY() const override;
    double GetWidth() const override;
    double GetHeight() const override;
    bool GetMaintainAspectRatio() const override;
    void SetMaintainAspectRatio(bool value) override;
    void SetClipArt(const QString& path) override;
    void SetImage(const QString& path) override;
    void SetCroppedImageFile(const QString& fileName) override;
    QString GetImageFileName() const override;
    std::shared_ptr<QIODevice> GetOriginalImageFileStream() const override;
    std::shared_ptr<Rad::Iviru::Value::ImageVO> GetImageFilterCropInfo() const override;
    void SetImageFilterCropInfo(std::shared_ptr<Rad::Iviru::Value::ImageVO> info) override;
    void SetBusy(bool busy) override;
};

} // namespace ApplicationSettings
