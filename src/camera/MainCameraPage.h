#pragma once
// The plain camera page: the camera page's preview, orientation and capture without format lists or ISO
// control. Photos ("SimplePhoto.jpg") and videos ("SimpleVideo.mp4") go into the user's pictures folder, or
// the program's own folder where the user has none.

#include "camera/CameraPageCore.h"

namespace CameraStarterKit {

class MainCameraPage : public Rad::Iviru::Camera::CameraPageCore {
    Q_OBJECT
public:
    static constexpr const char* TypeName = "CameraStarterKit.MainCameraPage";

    MainCameraPage();
    MainCameraPage(platform::camera::CameraEnvironment environment,
                   Rad::Iviru::Camera::SystemMediaControls* mediaControls);

    // Where captures go; empty until the page was first set up.
    QString CaptureFolder() const { return _captureFolder; }

protected:
    QString PhotoFolder() override { return _captureFolder; }
    QString PhotoFileName() const override { return QStringLiteral("SimplePhoto.jpg"); }
    QString VideoFolder() override { return _captureFolder; }
    QString VideoFileName() const override { return QStringLiteral("SimpleVideo.mp4"); }
    void SetupUiExtra() override;

private:
    QString _captureFolder;
};

} // namespace CameraStarterKit
