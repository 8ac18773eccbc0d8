#pragma once
// One stream format of the camera as the format lists show it, and the two small value conversions of the
// camera pages.

#include "platform/camera/CameraTypes.h"

#include <QString>

#include <optional>

namespace Rad::Iviru::Util {

class StreamResolution {
public:
    // Throws std::invalid_argument for absent properties or properties that are neither image nor video.
    explicit StreamResolution(const std::optional<platform::camera::EncodingProperties>& properties);

    const platform::camera::EncodingProperties& EncodingProperties() const { return _properties; }
    quint32 Width() const { return _properties.Width; }
    quint32 Height() const { return _properties.Height; }
    // Whole frames per second, rounded down; 0 for pictures and for a rate without a denominator.
    quint32 FrameRate() const;
    // Width over height to two places, ties to even; not a number for a height of 0.
    double AspectRatio() const;
    // "1920x1080 [1.78] NV12", or with the frame rate "1280x720 [1.78] 30FPS YUY2".
    QString GetFriendlyName(bool showFrameRate) const;

private:
    platform::camera::EncodingProperties _properties;
};

// Rounds to two decimal places, ties to the even neighbour (0.125 gives 0.12, 0.375 gives 0.38).
double RoundingConverter(double value);
inline bool InvertBoolConverter(bool value)
{
    return !value;
}

} // namespace Rad::Iviru::Util
