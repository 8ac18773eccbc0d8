/*
 * Turns display and device orientations into the angles and tags used for preview, buttons, photos
 * and videos. The two enum-to-degree conversions are the base of the other angle functions, while
 * CameraOrientation corrects the device orientation into a value of the same type that the photo
 * and video conversions accept. The functions keep no state, and angles come out as 0, 90, 180 or
 * 270.
 */
#include "camera/CameraOrientation.h"

namespace Rad::Iviru::Camera {

int ConvertDisplayOrientationToDegrees(DisplayOrientations orientation)
{
    switch (orientation) {
    case DisplayOrientations::Portrait: return 90;
    case DisplayOrientations::LandscapeFlipped: return 180;
    case DisplayOrientations::PortraitFlipped: return 270;
    case DisplayOrientations::Landscape:
    case DisplayOrientations::None: break;
    }
    return 0;
}

int ConvertDeviceOrientationToDegrees(SimpleOrientation orientation)
{
    switch (orientation) {
    case SimpleOrientation::Rotated90DegreesCounterclockwise: return 90;
    case SimpleOrientation::Rotated180DegreesCounterclockwise: return 180;
    case SimpleOrientation::Rotated270DegreesCounterclockwise: return 270;
    case SimpleOrientation::NotRotated:
    case SimpleOrientation::Faceup:
    case SimpleOrientation::Facedown: break;
    }
    return 0;
}

SimpleOrientation CameraOrientation(bool externalCamera, SimpleOrientation device, bool nativePortrait,
                                    bool mirroringPreview)
{
    if (externalCamera)
        return SimpleOrientation::NotRotated;
    SimpleOrientation result = device;
    // One quarter turn back, wrapping at zero: NotRotated becomes 270 and 90 becomes NotRotated.
    // Faceup and Facedown stay as they are and later count as 0 degrees.
    if (nativePortrait) {
        switch (device) {
        case SimpleOrientation::NotRotated: result = SimpleOrientation::Rotated270DegreesCounterclockwise; break;
        case SimpleOrientation::Rotated90DegreesCounterclockwise: result = SimpleOrientation::NotRotated; break;
        case SimpleOrientation::Rotated180DegreesCounterclockwise:
            result = SimpleOrientation::Rotated90DegreesCounterclockwise;
            break;
        case SimpleOrientation::Rotated270DegreesCounterclockwise:
            result = SimpleOrientation::Rotated180DegreesCounterclockwise;
            break;
        case SimpleOrientation::Faceup:
        case SimpleOrientation::Facedown: break;
        }
    }
    // Must follow the step above. An unrotated portrait device gives 270 there and 90 here;
    // swapping first would leave it at 270.
    if (mirroringPreview) {
        if (result == SimpleOrientation::Rotated90DegreesCounterclockwise)
            result = SimpleOrientation::Rotated270DegreesCounterclockwise;
        else if (result == SimpleOrientation::Rotated270DegreesCounterclockwise)
            result = SimpleOrientation::Rotated90DegreesCounterclockwise;
    }
    return result;
}

// Code 8 for a 90 degree turn matches the 270 that VideoRotationDegrees gives for the same input.
quint16 ConvertOrientationToPhotoOrientation(SimpleOrientation orientation)
{
    switch (orientation) {
    case SimpleOrientation::Rotated90DegreesCounterclockwise: return 8;
    case SimpleOrientation::Rotated180DegreesCounterclockwise: return 3;
    case SimpleOrientation::Rotated270DegreesCounterclockwise: return 6;
    case SimpleOrientation::NotRotated:
    case SimpleOrientation::Faceup:
    case SimpleOrientation::Facedown: break;
    }
    return 1;
}

int VideoRotationDegrees(SimpleOrientation cameraOrientation)
{
    // A full turn is written as none: players read 360 as an angle they do not expect.
    return (360 - ConvertDeviceOrientationToDegrees(cameraOrientation)) % 360;
}

int PreviewRotationDegrees(DisplayOrientations display, bool mirroringPreview)
{
    const int degrees = ConvertDisplayOrientationToDegrees(display);
    // The remainder keeps an unturned mirrored preview at 0 instead of 360.
    return mirroringPreview ? (360 - degrees) % 360 : degrees;
}

int ButtonRotationDegrees(SimpleOrientation device, DisplayOrientations display, bool nativePortrait)
{
    int d = ConvertDeviceOrientationToDegrees(device);
    const int s = ConvertDisplayOrientationToDegrees(display);
    if (nativePortrait)
        d -= 90;
    // d can be -90, and a C++ remainder keeps the sign, so 360 is added first: an unrotated
    // portrait device on a Landscape display gives 270.
    return (360 + s + d) % 360;
}

} // namespace Rad::Iviru::Camera
