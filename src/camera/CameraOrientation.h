#pragma once
// The angle arithmetic of the camera pages: how far the preview turns for the display, how far the capture
// buttons turn for the device, and which orientation photos and videos are tagged with. No widgets.

#include "platform/camera/CameraTypes.h"

#include <QtGlobal>

namespace Rad::Iviru::Camera {

using platform::camera::DisplayOrientations;
using platform::camera::SimpleOrientation;

// Portrait 90, landscape flipped 180, portrait flipped 270, everything else 0.
int ConvertDisplayOrientationToDegrees(DisplayOrientations orientation);
// The counter-clockwise turn; lying face up or down counts as not turned.
int ConvertDeviceOrientationToDegrees(SimpleOrientation orientation);

// How the camera's picture is turned against the device: not at all for an external camera; a device whose
// natural position is portrait is one step behind; a front camera swaps the quarter turns.
SimpleOrientation CameraOrientation(bool externalCamera, SimpleOrientation device, bool nativePortrait,
                                    bool mirroringPreview);
// The EXIF orientation: 1, 8, 3 or 6.
quint16 ConvertOrientationToPhotoOrientation(SimpleOrientation orientation);
// The rotation a recording is tagged with, 0 to 270.
int VideoRotationDegrees(SimpleOrientation cameraOrientation);

// The turn of the preview for the display; a mirrored preview turns the other way.
int PreviewRotationDegrees(DisplayOrientations display, bool mirroringPreview);
// The turn of the capture buttons, so they stay upright as the device turns.
int ButtonRotationDegrees(SimpleOrientation device, DisplayOrientations display, bool nativePortrait);

} // namespace Rad::Iviru::Camera
