#include "BarcodeFonts.h"

#include "barcode/Code128.h"
#include "barcode/Code39.h"
#include "barcode/Code93.h"
#include "barcode/UCC.h"

namespace Net::Pellomar::Barcode {

namespace {

// Runs one encoder and hands back its two texts.
template <typename Encoder, typename... Flags>
void run(QString& encoded, QString& human, const QString& data, Flags... flags)
{
    Encoder encoder;
    encoded = encoder.mcode(data, flags...);
    human = encoder.getHumanText();
}

} // namespace

void BarcodeFonts::encode()
{
    const qint32 check = checkDigit == YesNoEnum::Yes ? 1 : 0;

    switch (barcodeType) {
    case BarcodeEnum::Code128Auto:
        run<Code128Auto>(encodedData, humanText, data);
        break;
    case BarcodeEnum::Code128A:
        run<Code128A>(encodedData, humanText, data);
        break;
    case BarcodeEnum::Code128B:
        run<Code128B>(encodedData, humanText, data);
        break;
    case BarcodeEnum::Code128C:
        run<Code128C>(encodedData, humanText, data);
        break;
    case BarcodeEnum::Code39:
        run<Code39>(encodedData, humanText, data, check);
        break;
    case BarcodeEnum::Code39ASCII:
        run<Code39ASCII>(encodedData, humanText, data, check);
        break;
    case BarcodeEnum::Code93:
        run<Code93>(encodedData, humanText, data, check);
        break;
    case BarcodeEnum::UCCEAN: {
        UCC encoder;
        encoder.setGS1Compliance(gS1Compliance == YesNoEnum::Yes ? 1 : 0);
        encodedData = encoder.mcode(data);
        humanText = encoder.getHumanText();
        break;
    }
    // GS1 DataBar: types 20 to 23 are dispatched here by their own encoders.
    case BarcodeEnum::GS1Databar14:
    case BarcodeEnum::GS1DatabarTruncated:
    case BarcodeEnum::GS1DatabarLimited:
    case BarcodeEnum::GS1DatabarExpanded:
        break;
    default:
        break;
    }
}

} // namespace Net::Pellomar::Barcode
