#pragma once
// The camera page: live preview of the device camera, photos stamped with the device's orientation into the
// "Lumicrate" folder of the user's pictures, MP4 video into the pictures folder, preview and photo formats to
// choose from and the camera's ISO speed, by hand or automatic.

#include "camera/CameraPageCore.h"
#include "camera/StreamResolution.h"

class QCheckBox;
class QComboBox;
class QSlider;

namespace Rad::Iviru::Camera {

class CameraPage : public CameraPageCore {
    Q_OBJECT
public:
    static constexpr const char* TypeName = "Rad.Iviru.Camera.CameraPage";

    // The process's camera, screen and sensor.
    CameraPage();
    CameraPage(platform::camera::CameraEnvironment environment, SystemMediaControls* mediaControls);

    QWidget* IsoGrid = nullptr;
    QComboBox* PreviewSettings = nullptr;
    QComboBox* PhotoSettings = nullptr;
    QSlider* IsoSlider = nullptr;
    QCheckBox* IsoAutoCheckBox = nullptr;

protected:
    QString PhotoFolder() override;
    QString PhotoFileName() const override { return QStringLiteral("Lumicrate.jpeg"); }
    QString VideoFolder() override;
    QString VideoFileName() const override { return QStringLiteral("SimpleVideo.mp4"); }
    void InitializeExtra() override;

private:
    void GetStreamProperties(platform::camera::StreamType type, QComboBox* list);
    void PreviewSettings_Changed();
    void PhotoSettings_Changed();
    void UpdateIsoControlCapabilities();
    void IsoSlider_ValueChanged(int value);
    void IsoAutoCheckBox_CheckedChanged(bool checked);
    std::optional<platform::camera::EncodingProperties> selectedFormat(platform::camera::StreamType type) const;
    void ScanFiles();
    QString picturesFolder();

    QList<Util::StreamResolution> m_previewFormats; // in list order
    QList<Util::StreamResolution> m_photoFormats;
};

} // namespace Rad::Iviru::Camera
