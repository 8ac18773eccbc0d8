/*
 * Builds barcode objects with known values and opens a barcode panel model on them without the
 * real panel. PanelUnderTest ties the pieces together: open() selects the objects in the recording
 * designer, openOn() copies the first one's values into the controls, and the log is then cleared.
 * After that a test acts through the choose helpers or the model and reads the designer's calls
 * and objects.
 */
#pragma once
// Barcode objects and a barcode panel model opened on them, as the panel's loading would fill it.

#include "FakeBarcodeDesigner.h"
#include "support/QtPrinters.h"

#include "panels/object/BarcodePanelModel.h"
#include "panels/object/SymbologyDefaults.h"

namespace panelstesting {

inline const QString Keyboard = QStringLiteral("Enter from Keyboard");
inline const QString VCardSource = QStringLiteral("Enter from Keyboard : vCard");

// Paired properties get different values, such as red and blue or sizes 30 and 40, so that a
// mix-up of text font and barcode font shows in a test.
inline std::shared_ptr<XBarcode> barcodeObject(const QString& symbology, const QString& data,
                                               const QString& source = Keyboard)
{
    auto b = std::make_shared<XBarcode>();
    b->BarcodeName = symbology;
    b->TextValue = data;
    // A null QString as source gives an object without a text type; an empty but non-null string
    // still creates one.
    b->TextType = source.isNull() ? nullptr : std::make_shared<Rad::Iviru::Value::TextTypeVO>(source);
    b->BarcodeFontName =
        symbology == QLatin1String("QR Code") ? QStringLiteral("PelloQR") : QStringLiteral("Pello39_S3");
    b->FontName = QStringLiteral("Courier");
    b->FontColor = QColor(Qt::red);
    b->BarcodeFontColor = QColor(Qt::blue);
    b->fillColor = QColor(Qt::yellow);
    b->FontSize = 30;
    b->BarcodeFontSize = 40;
    b->ECCLevel = QStringLiteral("Q - 25%");
    b->Mask = QStringLiteral("3");
    b->PointSize = 6;
    b->width = b->height = 150;
    return b;
}

// Every barcode family the font list offers, and a text font or two.
inline QStringList barcodeFamilies()
{
    return {QStringLiteral("Pello39_S3"),        QStringLiteral("Pello93_S3"),        QStringLiteral("PelloCodabar_S3"),
            QStringLiteral("PelloI2of5_S3"),     QStringLiteral("PelloMSI_S3"),       QStringLiteral("PelloITF_S3"),
            QStringLiteral("PelloUPCEAN_HRBS3"), QStringLiteral("PelloUPCEAN_HRTS3"), QStringLiteral("PelloIND2of5_S3"),
            QStringLiteral("PelloPostnet"),      QStringLiteral("Pello128_S3"),       QStringLiteral("PelloGS1D_S3"),
            QStringLiteral("PelloGS1DTR"),       QStringLiteral("PelloGS1DST"),       QStringLiteral("PelloQR")};
}

// The controls show the first object's values, as when the panel has just opened on it.
inline void openOn(ApplicationSettings::BarcodePanelModel& m, const XBarcode& b)
{
    using ApplicationSettings::BarcodePanelModel;
    // The font lists must be filled before the indexOf calls below, which would otherwise give -1.
    m.textFonts = {QStringLiteral("Arial"), QStringLiteral("Courier")};
    m.barcodeFonts = barcodeFamilies();
    // The symbology is set before ResetBarcodeForInit(), so that the reset runs with the object's
    // own barcode chosen.
    m.cbBarcode.setSilently(int(m.barcodeNames.indexOf(b.BarcodeName)));
    m.ResetBarcodeForInit();
    m.TextBoxText.setSilently(b.TextValue);
    m.cbxFont.setSilently(int(m.textFonts.indexOf(b.FontName)));
    m.cbFont.setSilently(int(m.barcodeFonts.indexOf(b.BarcodeFontName)));
    // The size lists run in steps of one from FirstSize, so the index is the distance from it: a
    // size equal to FirstSize is index 0, and 30 is index 30 - FirstSize.
    m.cbxFontSize.setSilently(int(b.FontSize) - BarcodePanelModel::FirstSize);
    m.cbFontSize.setSilently(int(b.BarcodeFontSize) - BarcodePanelModel::FirstSize);
    m.cbxFontColor.setSilently(b.FontColor);
    m.cbFontColor.setSilently(b.BarcodeFontColor);
    m.cbgFontColor.setSilently(b.fillColor);
    m.cbCheckDigit.setSilently(b.BarcodeCheck != 0);
    m.cbEmbedded.setSilently(b.BarcodeEmbedded != 0);
    if (b.BarcodeName == QLatin1String("QR Code"))
        m.SetQRBarcodeUI();
}

// A barcode panel model on a recording designer, with undo recording on as after the panel's loading.
struct PanelUnderTest {
    // Declared first because the designer and the model are both built on this state and must be
    // destroyed before it.
    Rad::Iviru::Util::XSingleton state;
    FakeBarcodeDesigner designer{state};
    ApplicationSettings::BarcodePanelModel model{&designer, state};

    PanelUnderTest() { state.SaveUndoState = true; }
    // Delegates first, so SaveUndoState is already on when the objects are opened.
    explicit PanelUnderTest(std::vector<std::shared_ptr<XShape>> shapes) : PanelUnderTest() { open(std::move(shapes)); }
    void open(std::vector<std::shared_ptr<XShape>> shapes)
    {
        // Needs at least one object, and the first must be an XBarcode, because the next line
        // opens the model on it.
        designer.select(std::move(shapes));
        openOn(model, designer.barcode());
        // Drops calls made while opening, so that a test sees only its own.
        designer.calls.clear();
    }
    void chooseSymbology(const QString& symbology)
    {
        model.cbBarcode.setSilently(int(model.barcodeNames.indexOf(symbology)));
        // The silent change above does not run the handler, so it is called here, once.
        model.cbBarcode_SelectionChanged_1();
    }
    void chooseSource(const QString& name) { model.cbType.set(int(model.typeNames.indexOf(name))); }
};

} // namespace panelstesting
