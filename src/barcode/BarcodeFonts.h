#pragma once
// The front of the one-dimensional encoders: data, symbology and options in; glyph string and readable texts out.

#include <QString>

namespace Net::Pellomar::Barcode {

class BarcodeFonts {
public:
    enum class BarcodeEnum : qint32 {
        Code128Auto = 0,
        Code128A = 1,
        Code128B = 2,
        Code128C = 3,
        Code39 = 4,
        Code39ASCII = 5,
        Code93 = 6,
        CodeCodabar = 7,
        EAN13 = 8,
        EAN8 = 9,
        EXT2 = 10,
        EXT5 = 11,
        I2of5 = 12,
        Industrial2of5 = 13,
        ITF14 = 14,
        ModifiedPlessy = 15,
        POSTNET = 16,
        UCCEAN = 17,
        UPCA = 18,
        UPCE = 19,
        GS1Databar14 = 20,
        GS1DatabarTruncated = 21,
        GS1DatabarLimited = 22,
        GS1DatabarExpanded = 23,
    };
    // The zero value asks: a fresh front adds check characters, extended EAN/UPC texts and GS1 separators.
    enum class YesNoEnum : qint32 { Yes = 0, No = 1 };
    enum class EANStandardsEnum : qint32 { None = 0, ISBN = 1, ISBN13 = 2, ISSN = 3 };

    // Texts come back by reference: a caller that only reads one pays no reference-count update.
    const QString& get_Data() const { return data; }
    void set_Data(const QString& value) { data = value; }
    BarcodeEnum get_BarcodeType() const { return barcodeType; }
    void set_BarcodeType(BarcodeEnum value) { barcodeType = value; }
    YesNoEnum get_CheckDigit() const { return checkDigit; }
    void set_CheckDigit(YesNoEnum value) { checkDigit = value; }
    YesNoEnum get_GS1Compliance() const { return gS1Compliance; }
    void set_GS1Compliance(YesNoEnum value) { gS1Compliance = value; }
    YesNoEnum get_Extended() const { return extended; }
    void set_Extended(YesNoEnum value) { extended = value; }
    const QString& get_HumanText() const { return humanText; }
    void set_HumanText(const QString& value) { humanText = value; }
    const QString& get_EANText() const { return eANText; }
    void set_EANText(const QString& value) { eANText = value; }
    bool get_RectangleBearers() const { return rectangleBearers; }
    void set_RectangleBearers(bool value) { rectangleBearers = value; }
    const QString& get_EncodedData() const { return encodedData; }
    void set_EncodedData(const QString& value) { encodedData = value; }
    EANStandardsEnum get_EANStandards() const { return eANStandards; }
    void set_EANStandards(EANStandardsEnum value) { eANStandards = value; }

    // Encodes `Data` as `BarcodeType`: writes `EncodedData` and `HumanText` (and `EANText` for an EAN-13).
    // A type outside the enumeration leaves every output as it was.
    void encode();

private:
    QString data;
    BarcodeEnum barcodeType = BarcodeEnum::Code128Auto;
    YesNoEnum checkDigit = YesNoEnum::Yes;
    YesNoEnum gS1Compliance = YesNoEnum::Yes;
    YesNoEnum extended = YesNoEnum::Yes;
    QString humanText;
    QString eANText;
    bool rectangleBearers = false;
    QString encodedData;
    EANStandardsEnum eANStandards = EANStandardsEnum::None;
};

} // namespace Net::Pellomar::Barcode
