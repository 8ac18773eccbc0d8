#include "canvas/XBarcode.h"

namespace Rad::Iviru::XCanvas {

XBarcode::XBarcode()
{
    TextValue = QStringLiteral("12345678");
    BarcodeName = QStringLiteral("Code 39");
    BarcodeValue = QStringLiteral("*12345678*");
    BarcodeHumanReadableValue = QStringLiteral("*12345678*");
    FontSize = 24;
    BarcodeFontSize = 32;
    BarcodeCheck = 0;
    BarcodeEmbedded = 0;
    FontName = QStringLiteral("Arial");
    BarcodeFontName = QStringLiteral("Pello39_S3");
    StrokeThickness = 0;
    FontColor = Black();
    BarcodeFontColor = Black();
    BackgroundColor = Transparent();
    ECCLevel = QStringLiteral("L - 7%");
    PointSize = 6;
    Mask = QStringLiteral("Auto");
}

std::shared_ptr<XShape> XBarcode::Clone() const
{
    auto copy = std::make_shared<XBarcode>();
    CopyBoxStyleTo(*copy);
    copy->fillColor = fillColor;

    copy->TextValue = TextValue;
    copy->TextType = TextType; // the same choice record
    copy->BarcodeName = BarcodeName;
    copy->BarcodeValue = BarcodeValue;
    copy->BarcodeHumanReadableValue = BarcodeHumanReadableValue;
    copy->BarcodeCheck = BarcodeCheck;
    copy->BarcodeEmbedded = BarcodeEmbedded;

    copy->FontName = FontName;
    copy->FontSize = FontSize;
    copy->FontColor = FontColor;
    copy->BarcodeFontName = BarcodeFontName;
    copy->BarcodeFontSize = BarcodeFontSize;
    copy->BarcodeFontColor = BarcodeFontColor;
    copy->BackgroundColor = BackgroundColor;

    copy->ECCLevel = ECCLevel;
    copy->Mask = Mask;
    copy->PointSize = PointSize;
    return copy;
}

} // namespace Rad::Iviru::XCanvas
