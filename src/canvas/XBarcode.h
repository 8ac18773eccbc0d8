#pragma once
// A one-dimensional barcode drawn with a barcode font, or a QR code drawn as a grid of modules.

#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

class XBarcode : public XShape {
public:
    // Code 39 of "12345678" in Pello39_S3 at 32, its human-readable line in 24-pixel black Arial; QR level L,
    // mask chosen automatically, modules of 6.
    XBarcode();

    QString KindName() const override { return QStringLiteral("XBarcode"); }
    std::shared_ptr<XShape> Clone() const override;
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override { return BoxGeometry(); }

    bool variateData = false; // set only while a print copy of the element is built
    std::shared_ptr<QImage> renderTargetBitmap; // the print-cache rendering of a QR code
    std::shared_ptr<QImage> bitmapImage;
    int CurrentQRCounter = -1; // this object's print-cache file, -1 for none
    std::shared_ptr<platform::ui::Canvas> qrcodecx; // module canvas of the last QR code built
};

} // namespace Rad::Iviru::XCanvas
