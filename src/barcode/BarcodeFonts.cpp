/*
 * Turns the stored data and options into a glyph string and a readable text by handing them to the
 * encoder for the chosen symbology. Callers set the fields first, call encode(), then read the
 * outputs. One switch picks the encoder type, and run() covers those that need nothing beyond a
 * single mcode call, while the two GS1 encoders with a different call pattern are spelled out in
 * their cases. Nothing is cached, so a changed option shows only after another encode().
 */
#include "BarcodeFonts.h"

#include "barcode/Code128.h"
#include "barcode/Code39.h"
#include "barcode/Code93.h"
#include "barcode/CodeCodabar.h"
#include "barcode/EAN.h"
#include "barcode/EANAddOn.h"
#include "barcode/ModifiedPlessy.h"
#include "barcode/POSTNET.h"
#include "barcode/TwoOfFive.h"
#include "barcode/UCC.h"
#include "barcode/UPC.h"
#include "barcode/databar/GS1Databar14.h"
#include "barcode/databar/GS1DatabarExpanded.h"
#include "barcode/databar/GS1DatabarLimited.h"

namespace Net::Pellomar::Barcode {

namespace {

// Runs one encoder and hands back its two texts.
template <typename Encoder, typename... Flags>
void run(QString& encoded, QString& human, const QString& data, Flags... flags)
{
    // A new encoder per call means no state carries over between symbols. mcode must come first,
    // because it produces the readable text that takeHumanText then hands over.
    Encoder encoder;
    encoded = encoder.mcode(data, flags...);
    human = encoder.takeHumanText();
}

} // namespace

void BarcodeFonts::encode()
{
    // Yes has the value 0 in YesNoEnum, so casting the enum would invert the option; the encoders
    // get 1 for yes.
    const qint32 check = checkDigit == YesNoEnum::Yes ? 1 : 0;
    const qint32 extendedFlag = extended == YesNoEnum::Yes ? 1 : 0;

    switch (barcodeType) {
    case BarcodeEnum::Code128Auto: run<Code128Auto>(encodedData, humanText, data); break;
    case BarcodeEnum::Code128A: run<Code128A>(encodedData, humanText, data); break;
    case BarcodeEnum::Code128B: run<Code128B>(encodedData, humanText, data); break;
    case BarcodeEnum::Code128C: run<Code128C>(encodedData, humanText, data); break;
    case BarcodeEnum::Code39: run<Code39>(encodedData, humanText, data, check); break;
    case BarcodeEnum::Code39ASCII: run<Code39ASCII>(encodedData, humanText, data, check); break;
    case BarcodeEnum::Code93: run<Code93>(encodedData, humanText, data, check); break;
    case BarcodeEnum::CodeCodabar: run<CodeCodabar>(encodedData, humanText, data); break;
    case BarcodeEnum::EAN13:
        run<EAN13>(encodedData, humanText, data, extendedFlag);
        // Derived from the data as typed, which each of them normalises as the symbol does.
        switch (eANStandards) {
        case EANStandardsEnum::ISBN: eANText = EAN13::GetISBN(data); break;
        case EANStandardsEnum::ISBN13: eANText = EAN13::GetISBN13(data); break;
        case EANStandardsEnum::ISSN: eANText = EAN13::GetISSN(data); break;
        // Without a standard, eANText keeps whatever it held before, as it does for the other
        // symbologies.
        case EANStandardsEnum::None: break;
        }
        break;
    case BarcodeEnum::EAN8: run<EAN8>(encodedData, humanText, data); break;
    case BarcodeEnum::EXT2: run<EXT2>(encodedData, humanText, data); break;
    case BarcodeEnum::EXT5: run<EXT5>(encodedData, humanText, data); break;
    case BarcodeEnum::I2of5: run<I2of5>(encodedData, humanText, data, check, qint32(0)); break;
    case BarcodeEnum::Industrial2of5: run<Industrial2of5>(encodedData, humanText, data, check); break;
    // Shares the encoder of I2of5; only this type can pass 1 as the last flag, so rectangleBearers
    // has no effect on a plain I2of5 symbol.
    case BarcodeEnum::ITF14: run<I2of5>(encodedData, humanText, data, check, qint32(rectangleBearers ? 1 : 0)); break;
    case BarcodeEnum::ModifiedPlessy: run<ModifiedPlessy>(encodedData, humanText, data, check); break;
    case BarcodeEnum::POSTNET: run<POSTNET>(encodedData, humanText, data); break;
    case BarcodeEnum::UPCA: run<UPCA>(encodedData, humanText, data, extendedFlag); break;
    case BarcodeEnum::UPCE: run<UPCE>(encodedData, humanText, data, extendedFlag); break;
    case BarcodeEnum::UCCEAN: {
        UCC encoder;
        // The separator option is a setter on the encoder, not an mcode argument, and has to be
        // set before mcode runs, which run() has no place for.
        encoder.setGS1Compliance(gS1Compliance == YesNoEnum::Yes ? 1 : 0);
        encodedData = encoder.mcode(data);
        humanText = encoder.takeHumanText();
        break;
    }
    // The truncated symbol is the same glyph string shown in a shorter font.
    case BarcodeEnum::GS1Databar14:
    case BarcodeEnum::GS1DatabarTruncated: run<GS1Databar14>(encodedData, humanText, data, qint32(0)); break;
    case BarcodeEnum::GS1DatabarLimited: run<GS1DatabarLimited>(encodedData, humanText, data); break;
    case BarcodeEnum::GS1DatabarExpanded: {
        // The entry point here is encode, not mcode, so run() cannot be used.
        GS1DatabarExpanded encoder;
        encodedData = encoder.encode(data, 0);
        humanText = encoder.takeHumanText();
        break;
    }
    default: break;
    }
}

} // namespace Net::Pellomar::Barcode
