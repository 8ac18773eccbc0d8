// The camera pages' arithmetic: angles for the preview and the buttons, photo and video orientation, and the
// names and order of stream formats.
#include "camera/CameraOrientation.h"
#include "camera/StreamResolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace Rad::Iviru::Camera;
using platform::camera::DisplayOrientations;
using platform::camera::EncodingProperties;
using platform::camera::SimpleOrientation;
using Rad::Iviru::Util::StreamResolution;

// The photo field holds an EXIF orientation value, where 1 is upright, 3 a half turn, and 6 and 8
// the two quarter turns. The video field holds degrees. In each row both describe the same turn: 6
// goes with 90, 8 with 270 and 3 with 180.
struct CaptureCase {
    const char* name;
    bool external;
    SimpleOrientation device;
    bool nativePortrait;
    bool front;
    quint16 photo;
    int video;
};

// The positions a user holds the device in, with the tags the photo and the video get.
TEST(CameraOrientationTable, PhotosAndVideosAreTaggedWithHowTheDeviceWasHeld)
{
    // The first two rows differ only in the front flag, and that swaps the quarter turn from 8 and
    // 270 to 6 and 90. The external row sets a half turn and both flags and still expects 1 and 0,
    // so being external must win over everything else.
    const CaptureCase cases[] = {
        {"back camera, landscape device turned a quarter", false, SimpleOrientation::Rotated90DegreesCounterclockwise,
         false, false, 8, 270},
        {"front camera, same position", false, SimpleOrientation::Rotated90DegreesCounterclockwise, false, true, 6, 90},
        {"back camera, portrait device upright", false, SimpleOrientation::NotRotated, true, false, 6, 90},
        {"camera without a place on the device", true, SimpleOrientation::Rotated180DegreesCounterclockwise, true, true,
         1, 0},
        {"landscape device upright", false, SimpleOrientation::NotRotated, false, false, 1, 0},
        {"upside down", false, SimpleOrientation::Rotated180DegreesCounterclockwise, false, false, 3, 180},
        {"lying face up", false, SimpleOrientation::Faceup, false, false, 1, 0},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tags are taken from this one result, so a photo and a video made in the same
        // position can't disagree.
        const SimpleOrientation camera = CameraOrientation(c.external, c.device, c.nativePortrait, c.front);
        EXPECT_EQ(ConvertOrientationToPhotoOrientation(camera), c.photo);
        EXPECT_EQ(VideoRotationDegrees(camera), c.video);
    }
}

TEST(CameraOrientationTable, PreviewTurnsForTheDisplayAndAMirroredPreviewTheOtherWay)
{
    struct Case {
        DisplayOrientations display;
        bool mirrored;
        int degrees;
    };
    // Mirroring turns the angle into 360 minus itself, wrapped at 360: Portrait goes from 90 to
    // 270, LandscapeFlipped stays at 180, and Landscape must give 0 and not 360.
    for (const Case& c :
         {Case{DisplayOrientations::Portrait, false, 90}, Case{DisplayOrientations::Portrait, true, 270},
          Case{DisplayOrientations::LandscapeFlipped, true, 180}, Case{DisplayOrientations::Landscape, true, 0},
          Case{DisplayOrientations::Landscape, false, 0}, Case{DisplayOrientations::PortraitFlipped, false, 270}}) {
        EXPECT_EQ(PreviewRotationDegrees(c.display, c.mirrored), c.degrees)
            << int(c.display) << " mirrored " << c.mirrored;
    }
}

TEST(CameraOrientationTable, ButtonsTurnWithTheDevice)
{
    EXPECT_EQ(ButtonRotationDegrees(SimpleOrientation::Rotated90DegreesCounterclockwise, DisplayOrientations::Landscape,
                                    false),
              90);
    EXPECT_EQ(ButtonRotationDegrees(SimpleOrientation::NotRotated, DisplayOrientations::Portrait, true), 0);
    EXPECT_EQ(ButtonRotationDegrees(SimpleOrientation::Faceup, DisplayOrientations::Landscape, false), 0);
    // The flipped display takes a half turn off the device's 270 degrees, which leaves 90.
    EXPECT_EQ(ButtonRotationDegrees(SimpleOrientation::Rotated270DegreesCounterclockwise,
                                    DisplayOrientations::LandscapeFlipped, false),
              90);
}

// The numbers are passed on unchecked, so that tests can build formats with a zero height or a
// zero denominator.
EncodingProperties video(quint32 w, quint32 h, quint32 numerator, quint32 denominator, const char* subtype)
{
    return EncodingProperties{EncodingProperties::Kind::Video, w, h, numerator, denominator,
                              QString::fromLatin1(subtype)};
}

TEST(StreamResolutionTest, NamesRatiosAndFrameRates)
{
    // 1920 / 1080 is 1.777..., shown with two decimals as 1.78. The flag decides whether the frame
    // rate is part of the name.
    const StreamResolution hd(video(1920, 1080, 30, 1, "NV12"));
    EXPECT_EQ(hd.GetFriendlyName(false), QStringLiteral("1920x1080 [1.78] NV12"));
    EXPECT_EQ(StreamResolution(video(1280, 720, 30, 1, "YUY2")).GetFriendlyName(true),
              QStringLiteral("1280x720 [1.78] 30FPS YUY2"));
    // The ratio itself is rounded, not just its text: 640 / 480 gives 1.33 and not 1.333...
    EXPECT_DOUBLE_EQ(StreamResolution(video(640, 480, 30, 1, "MJPG")).AspectRatio(), 1.33);
    EXPECT_DOUBLE_EQ(StreamResolution(video(1280, 800, 30, 1, "MJPG")).AspectRatio(), 1.6);
    // 30000 / 1001 is about 29.97, and the whole-number rate cuts it to 29 instead of rounding to
    // 30.
    EXPECT_EQ(StreamResolution(video(640, 480, 30000, 1001, "MJPG")).FrameRate(), 29u);
    EXPECT_EQ(StreamResolution(video(640, 480, 30, 0, "MJPG")).FrameRate(), 0u) << "no division by zero";
    // A zero height gives NaN and no exception. NaN is unequal even to itself, so an equality
    // check can't be used here.
    EXPECT_TRUE(std::isnan(StreamResolution(video(640, 0, 30, 1, "MJPG")).AspectRatio()));
    const StreamResolution photo(EncodingProperties{EncodingProperties::Kind::Image, 4000, 3000, 0, 1, "JPEG"});
    EXPECT_EQ(photo.FrameRate(), 0u);
    EXPECT_EQ(photo.GetFriendlyName(true), QStringLiteral("4000x3000 [1.33] JPEG")) << "pictures have no rate";
}

TEST(StreamResolutionTest, RefusesWhatIsNoStreamFormat)
{
    // Missing properties and audio are both refused by the constructor, so no object exists for
    // them.
    EXPECT_THROW(StreamResolution{std::nullopt}, std::invalid_argument);
    EXPECT_THROW(StreamResolution(EncodingProperties{EncodingProperties::Kind::Audio, 0, 0, 0, 1, "AAC"}),
                 std::invalid_argument);
}

TEST(ValueConverters, RoundTiesToEvenAndInvert)
{
    // 0.125 and 0.375 are exact in binary, so both are true ties at two decimals. The even
    // neighbour is 0.12 for the first and 0.38 for the second; rounding halves up would give 0.13
    // for the first, and rounding them down 0.37 for the second.
    EXPECT_DOUBLE_EQ(Rad::Iviru::Util::RoundingConverter(0.125), 0.12);
    EXPECT_DOUBLE_EQ(Rad::Iviru::Util::RoundingConverter(0.375), 0.38);
    EXPECT_DOUBLE_EQ(Rad::Iviru::Util::RoundingConverter(16.0 / 9.0), 1.78);
    EXPECT_FALSE(Rad::Iviru::Util::InvertBoolConverter(true));
}

} // namespace
