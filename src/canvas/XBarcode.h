#pragma once
// A one-dimensional barcode drawn with a barcode font, or a QR code drawn as a grid of modules.

#include "barcode/BarcodeFonts.h"
#include "canvas/XShape.h"

#include <QSizeF>

#include <optional>

namespace Rad::Iviru::XCanvas {

class XCanvasSingleton;

// How a symbology name is encoded: the encoder type and the options its row sets; the others keep the values
// of a fresh encoder front.
struct BarcodeSymbology {
    Net::Pellomar::Barcode::BarcodeFonts::BarcodeEnum type;
    Net::Pellomar::Barcode::BarcodeFonts::YesNoEnum extended;
    Net::Pellomar::Barcode::BarcodeFonts::YesNoEnum gs1Compliance;
    bool rectangleBearers;
};

class XBarcode : public XShape {
public:
    // Code 39 of "12345678" in Pello39_S3 at 32, its human-readable line in 24-pixel black Arial; QR level L,
    // mask chosen automatically, modules of 6.
    XBarcode();

    QString KindName() const override { return QStringLiteral("XBarcode"); }
    std::shared_ptr<XShape> Clone() const override;
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override { return BoxGeometry(); }

    // A QR code takes typed text only: ReplaceText applies while its text type is "Enter from Keyboard",
    // ReplacevCardText while it is "Enter from Keyboard : vCard", ReplaceTextType only for those two types.
    // A one-dimensional barcode takes all three.
    void ReplacevCardText(const QString& value) override;
    void ReplaceText(const QString& value) override;
    void ReplaceTextType(std::shared_ptr<Value::TextTypeVO> value) override;

    // Renders a QR code into the print cache and gives it the run's next number; see QRPrintCache.h. Returns when
    // the file is written (or the attempt has failed), so a caller awaits it by calling it.
    void GenerateCache() override;
    // Forgets the rendering; deletes no file.
    void CleanUpCache() override;

    // A QR code's modules take the largest size (MinimumQrModule at the least, so that it still prints) whose
    // symbol with its quiet zone fits a square of `side`, and the box becomes that square; its box follows the
    // symbol when the module size is chosen. One-dimensional barcodes are left alone.
    void SymbolFollowsBox(double side) override;
    void BoxFollowsSymbol() override;
    // A barcode just drawn takes the box the user dragged: a QR code as above, a one-dimensional barcode the
    // largest bar and text sizes the panel offers at which it fits, down to the narrowest bar that prints.
    void FitNewToBox();
    // The narrowest module a fit gives: a QR module of two units (about half a millimetre, four dots of a
    // 203-dpi label printer), a one-dimensional bar of three quarters of a unit (0.2 mm, the usual narrowest
    // bar of labels).
    static constexpr double MinimumQrModule = 2.0;
    static constexpr double MinimumModule = 0.75;

    std::shared_ptr<UIElement> GetNewElement() override;
    std::shared_ptr<UIElement> GetCloneElement() override;
    std::shared_ptr<UIElement> GetElement() override;

    // Builds the element: the box with the barcode, or the failure display of a QR code that cannot be encoded.
    // Writes BarcodeValue, BarcodeHumanReadableValue (one-dimensional), qrcodecx and the rounded width (QR).
    std::shared_ptr<platform::ui::Canvas> GetBorder();
    std::shared_ptr<platform::ui::Canvas> GetQRCanvas() const { return qrcodecx; }

    // What one label shows: for a QR code with a print-cache picture, that picture over the box (decoded once
    // and shared by every label); every other barcode (and a QR code without a picture) draws itself. A label's
    // value that needs more room than the box grows about the box's centre and stays on the label where it fits.
    std::shared_ptr<UIElement> GetPrintElement() override;
    bool PrintCopyOutgrewBox() const override { return m_printOutgrewBox; }

    // A double tap on a QR code goes to the designer's canvas handler (XCanvasSingleton::CanvasDoubleTapped).
    static void barcode_DoubleTapped_1(const QPointF& position);

    bool variateData = false; // set only while a print copy of the element is built
    std::shared_ptr<QImage> renderTargetBitmap; // the print-cache rendering of a QR code
    std::shared_ptr<QImage> bitmapImage; // the print-cache picture as read back from its file
    int CurrentQRCounter = -1; // this object's print-cache file, -1 for none
    std::shared_ptr<platform::ui::Canvas> qrcodecx; // module canvas of the last QR code built

    // The encoding of a symbology name; a name outside the table encodes as Code 128 Auto, "GS1 Databar
    // Stacked" as DataBar 14 (whose symbol is then drawn in two rows). nullopt for "QR Code".
    static std::optional<BarcodeSymbology> SymbologyFor(const QString& barcodeName, int barcodeEmbedded);
    // The barcode font a symbology starts with; `current` for a name outside the table.
    static QString DefaultBarcodeFontName(const QString& barcodeName, int barcodeEmbedded, const QString& current);
    // The QR level letter of an error-correction choice ("M" for an unknown one) and the mask of a mask choice
    // (8, the automatic choice, for "Auto", for a number outside 0 to 8 and for a text that is no number).
    static QString QrLevel(const QString& eccLevel);
    static int QrMask(const QString& mask);
    // What the failure display says for an encoder error code: "Length Exceeded" for the length limit, else
    // "Invalid Data".
    static QString FailureMessage(int errorCode);
    // The box width a QR build keeps: rounded half away from zero, and 198 in place of 199.
    static double QrWidth(double width);
    // The font file the glyph line is drawn with: a packaged family, or an imported barcode font ("Name*") that
    // the font catalogue knows; any other name is replaced by the symbology's default family, and a symbology
    // name of no row always draws in the Code 128 family it is encoded for. Empty when the family's file is not
    // TrueType (the line is then drawn in Arial).
    static QString BarcodeFontFile(const QString& barcodeFontName, const QString& barcodeName, int barcodeEmbedded);

private:
    void RenderIntoCache(XCanvasSingleton& canvas, int dpi);
    QString DataToEncode();
    bool IsVariable() const;
    void DrawOneDimensional(platform::ui::Canvas& border, const QString& data);
    void DrawQr(platform::ui::Canvas& border, const QString& data);
    // Modules across the symbol with its quiet zone; 0 when the data cannot be encoded.
    int QrModulesAcross();
    void DrawFailure(platform::ui::Canvas& border, const QString& message, const QColor& background);
    // The light margin each side of a one-dimensional symbol must keep, in pixels.
    double QuietZoneWidth() const;
    // The narrowest bar of the symbol, in pixels per pixel of barcode font size.
    double ModuleWidthPerFontSize() const;
    // One module at the object's bar size, in pixels.
    double ModuleWidth() const { return BarcodeFontSize * ModuleWidthPerFontSize(); }
    // The box that holds a symbol of this size: the object's own box, grown where the symbol needs more.
    QSizeF GrowToHold(double symbolWidth, double symbolHeight);
    // Places a print copy at the box, its grown drawing centred on the box and kept on the label.
    std::shared_ptr<UIElement> placePrintCopy(std::shared_ptr<UIElement> copy) const;

    QSizeF m_drawnSize; // the box the last build drew in
    bool m_printOutgrewBox = false; // the last print copy's symbol needed more room than the box, at the narrowest

    struct LastQr {
        QString data;
        QString level;
        int mask;
        QString modules;
        bool lengthExceeded;
    };
    std::optional<LastQr> m_lastQr; // the encoder's answer for the last QR data, level and mask
    // The encoder's answer for `text` (" " for none) at the object's level and mask, kept for the next build.
    const LastQr& EncodeQr(const QString& text);
};

} // namespace Rad::Iviru::XCanvas
