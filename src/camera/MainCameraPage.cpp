/*
 * Gives the base camera page one capture folder for photos and videos alike, chosen in
 * SetupUiExtra and handed out by the folder overrides.
 */
#include "camera/MainCameraPage.h"

#include <QVBoxLayout>

namespace CameraStarterKit {

MainCameraPage::MainCameraPage() : MainCameraPage(platform::camera::DefaultCameraEnvironment(), nullptr)
{
}

MainCameraPage::MainCameraPage(platform::camera::CameraEnvironment environment,
                               Rad::Iviru::Camera::SystemMediaControls* mediaControls)
    : CameraPageCore(std::move(environment), mediaControls, nullptr)
{
    SideColumn()->addStretch(1);
}

void MainCameraPage::SetupUiExtra()
{
    // Each callback is tested before it is called, so an environment that sets neither leaves the
    // folder empty.
    const QString pictures = Environment().PicturesFolder ? Environment().PicturesFolder() : QString();
    _captureFolder =
        !pictures.isEmpty() ? pictures : (Environment().LocalFolder ? Environment().LocalFolder() : QString());
}

} // namespace CameraStarterKit
