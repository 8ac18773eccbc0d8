// Picture cropping over any file. Input: a 9-byte header (x, y, width, height as 16-bit numbers, then a scale
// and whether to save the cut), then the picture file.

#include "canvas/CropBitmap.h"
#include "fuzz/FuzzInput.h"

using Rad::Iviru::XCanvas::CropBitmap;
using Rad::Iviru::XCanvas::CropError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 10)
        return 0;
    const auto number = [data](int at) { return double(data[at] | (data[at + 1] << 8)); };
    const QPointF start(number(0), number(2));
    const QSizeF cut(number(4), number(6));
    const double scale = (data[8] & 0x7F) / 32.0;
    const bool save = data[8] & 0x80;
    const platform::StorageFile picture(Fuzzing::AsFile(data + 9, size - 9, QStringLiteral(".img")));

    const auto image = CropBitmap::GetCroppedBitmapAsync(picture, start, cut, scale);
    if (image)
        Fuzzing::Require(!image->isNull(), "a cut that is returned holds pixels");
    if (save) {
        const platform::StorageFile target(Fuzzing::AsFile(nullptr, 0, QStringLiteral(".png")));
        try {
            CropBitmap::SaveCroppedBitmapAsync(picture, target, start, cut);
        } catch (const CropError&) {
        }
    }
    return 0;
}
