// The barcode front over every type and option with any data. Input: type, options, then the data as UTF-16.

#include "barcode/BarcodeFonts.h"
#include "fuzz/FuzzInput.h"

using Net::Pellomar::Barcode::BarcodeFonts;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t options = data[1];
    QString text;
    for (size_t at = 2; at + 1 < size; at += 2)
        text.append(QChar(char16_t(data[at] | (data[at + 1] << 8))));

    BarcodeFonts front;
    front.set_BarcodeType(BarcodeFonts::BarcodeEnum(data[0] % 24));
    front.set_CheckDigit(options & 1 ? BarcodeFonts::YesNoEnum::No : BarcodeFonts::YesNoEnum::Yes);
    front.set_GS1Compliance(options & 2 ? BarcodeFonts::YesNoEnum::No : BarcodeFonts::YesNoEnum::Yes);
    front.set_Extended(options & 4 ? BarcodeFonts::YesNoEnum::No : BarcodeFonts::YesNoEnum::Yes);
    front.set_RectangleBearers(options & 8);
    front.set_EANStandards(BarcodeFonts::EANStandardsEnum((options >> 4) & 3));
    front.set_Data(text);
    front.encode();
    // A front is used again for the next text.
    front.set_Data(text.left(text.size() / 2));
    front.encode();
    return 0;
}
