#pragma once
// The vocabulary of the camera stand-in: devices and where they sit on the enclosure, device and display
// orientations, stream formats and the ISO control. Plain values, no Qt Multimedia types.

#include <QString>

#include <optional>

namespace platform::camera {

enum class Panel { Unknown, Front, Back, Top, Bottom, Left, Right };

struct DeviceInformation {
    QString Id;
    QString Name;
    // None when the device does not know where it sits (a plugged-in camera).
    std::optional<Panel> EnclosurePanel;
};

// How the device is held, turned counter-clockwise from its native position.
enum class SimpleOrientation {
    NotRotated,
    Rotated90DegreesCounterclockwise,
    Rotated180DegreesCounterclockwise,
    Rotated270DegreesCounterclockwise,
    Faceup,
    Facedown
};

// One of the display's orientation flags.
enum class DisplayOrientations { None = 0, Landscape = 1, Portrait = 2, LandscapeFlipped = 4, PortraitFlipped = 8 };

enum class StreamType { VideoPreview, Photo };

// One stream format as the camera offers it.
struct EncodingProperties {
    enum class Kind { Image, Video, Audio };
    Kind Type = Kind::Video;
    quint32 Width = 0;
    quint32 Height = 0;
    quint32 FrameRateNumerator = 0;
    quint32 FrameRateDenominator = 1;
    QString Subtype;

    bool operator==(const EncodingProperties&) const = default;
};

struct IsoSpeedControl {
    bool Supported = false;
    bool Auto = true;
    quint32 Min = 0;
    quint32 Max = 0;
    quint32 Step = 1;
    quint32 Value = 0;
};

enum class InitializeResult { Initialized, AccessDenied, Failed };

} // namespace platform::camera
