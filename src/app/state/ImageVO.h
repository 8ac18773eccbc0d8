#pragma once
// Crop and filter settings of a picture object.

#include "app/state/ValueObject.h"

#include <memory>

namespace Rad::Iviru::Value {

class ImageVO : public ValueObject {
public:
    ImageVO() = default;

    // Back to the values a new picture object has.
    void ResetVO();
    std::shared_ptr<ImageVO> Clone() const { return std::make_shared<ImageVO>(*this); }

    bool operator==(const ImageVO&) const = default;

    bool hasCropping = false;
    // The chosen crop rectangle, and the scale between the shown and the real picture.
    double imageCropSelectedRectX = 0;
    double imageCropSelectedRectY = 0;
    double imageCropSelectedRectWidth = 0;
    double imageCropSelectedRectHeight = 0;
    double imageCropWidthScale = 0;
    double imageCropHeightScale = 0;
    // Index of the chosen filter, then the filters' parameters.
    int filternum = 10;
    double filterBlurAmount = 5;
    double filterDispAmount = 20;
    double filterDilateWidth = 7;
    double filterDilateHeight = 7;
    double filterErodeWidth = 7;
    double filterErodeHeight = 7;
    double filterWaveAmount = 100;
    double filterColorRotation = 0;
    double filterColorRotation2 = 0;
    double filterAzimuth = 20;
    double filterElevation = 0;
    double filterLightPosition = 200;
    double filterSaturationPosition = 100;
    double filterBrightnessPosition = 50;
    double filterHueRotatePosition = 0;
    double filterBlurDirectionPosition = 25;
    double filterDBAmountPosition = 25;
    double filterLightXPosition = 20;
    double filterLightYPosition = 50;
    double filterDepthEPosition = 100;
    double filterBrightEPosition = 70;
};

} // namespace Rad::Iviru::Value
