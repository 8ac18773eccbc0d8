// The QR encoder with any text, level and mask. Input: level, mask, then the text as UTF-16.

#include "barcode/qr/BarcodeException.h"
#include "barcode/qr/QR.h"
#include "fuzz/FuzzInput.h"

using namespace Net::Pellomar::BarcodeFonts2D;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const QString levels[] = {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("Q"),
                                     QStringLiteral("H"), QStringLiteral(""),  QStringLiteral("x")};
    // The 6 must match the number of entries in levels.
    const QString& level = levels[data[0] % 6];
    // Gives masks from -1 to 10: byte 0 becomes -1, byte 255 becomes 2.
    const int mask = int(data[1] % 12) - 1;
    QString text;
    // Low byte first; an odd last byte is dropped, and unpaired surrogates get through.
    for (size_t at = 2; at + 1 < size; at += 2)
        text.append(QChar(char16_t(data[at] | (data[at + 1] << 8))));

    QR qr(text, level, mask);
    const QString symbol = qr.Encode();
    if (!symbol.isEmpty())
        Fuzzing::Require(qr.Version() >= 1 && qr.Version() <= 40, "a symbol has a version from 1 to 40");
    qr.Verify(text, 0);
    // BarcodeException is accepted from this call alone; from the one above it would end the run.
    try {
        qr.Verify(text, 1);
    } catch (const BarcodeException&) {
    }
    return 0;
}
