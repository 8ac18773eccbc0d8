// Changing the symbology of selected barcodes: the defaults of each symbology, its barcode font, the
// controls the change shows and hides, and one undo step for the whole change.
#include "PanelFixtures.h"

#include "app/state/BarcodeFontRegistration.h"
#include "platform/ui/RenderTarget.h"
#include "platform/ui/UIElement.h"
#include "support/BarcodeOracles.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace ApplicationSettings;
using namespace panelstesting;

using Panel = PanelUnderTest;

// Each row is checked in both directions: the change must bring every field to its default, and
// one Undo must bring the starting values back. A field changed outside the recorded step would
// show up in the second half.
TEST(SymbologyChange, EverySymbologyGetsItsDefaultsAndFontInOneUndoStep)
{
    // embedded and check are compared with the integer fields BarcodeEmbedded and BarcodeCheck,
    // textSize with the size of the readable text, and barSize with the size of the barcode font.
    const struct {
        const char* name;
        const char* data;
        int embedded, check, textSize, barSize;
        const char* font;
    } rows[] = {
        {"Code 39", "12345678", 0, 1, 24, 32, "Pello39_S3"},
        {"Code 39 ASCII", "12345678", 0, 1, 24, 32, "Pello39_S3"},
        {"Code 93", "12345678", 0, 1, 24, 32, "Pello93_S3"},
        {"Codabar", "A12345678B", 0, 0, 24, 32, "PelloCodabar_S3"},
        {"EAN13", "12345678", 1, 1, 24, 32, "PelloUPCEAN_HRBS3"},
        {"EAN8", "12345678", 1, 1, 24, 32, "PelloUPCEAN_HRBS3"},
        {"UPCA", "12345678", 1, 1, 24, 32, "PelloUPCEAN_HRBS3"},
        {"UPCE", "12345678", 1, 1, 18, 32, "PelloUPCEAN_HRBS3"},
        {"EXT2", "12345678", 1, 1, 24, 32, "PelloUPCEAN_HRTS3"},
        {"EXT5", "12345678", 1, 1, 24, 32, "PelloUPCEAN_HRTS3"},
        {"Code 128 Auto", "12345678", 0, 1, 24, 32, "Pello128_S3"},
        {"Code 128 A", "12345678", 0, 1, 24, 32, "Pello128_S3"},
        {"Code 128 B", "12345678", 0, 1, 24, 32, "Pello128_S3"},
        {"Code 128 C", "12345678", 0, 1, 24, 32, "Pello128_S3"},
        {"I2of5", "12345678", 0, 1, 24, 32, "PelloI2of5_S3"},
        {"ITF14 (Top/Bottom)", "12345678", 0, 1, 24, 32, "PelloITF_S3"},
        {"ITF14 (Rectangle)", "12345678", 0, 1, 24, 32, "PelloITF_S3"},
        {"Modified Plessy", "12345678", 0, 1, 24, 32, "PelloMSI_S3"},
        {"Industrial 2 of 5", "12345678", 0, 1, 24, 32, "PelloIND2of5_S3"},
        {"GS1 Databar 14", "12401234567898", 0, 1, 16, 32, "PelloGS1D_S3"},
        {"GS1 Databar Limited", "15012345678907", 0, 1, 14, 32, "PelloGS1D_S3"},
        {"GS1 Databar Expanded", "(01)90012345678908(3103)001750", 0, 1, 16, 32, "PelloGS1D_S3"},
        {"UCCEAN (GS1 128)", "(10)12345678", 0, 1, 24, 32, "Pello128_S3"},
        {"POSTNET", "12345678", 0, 1, 12, 12, "PelloPostnet"},
        {"QR Code", "12345678", 0, 0, 30, 40, "PelloQR"},
    };
    // A symbology added to Symbology::Names() without a row here fails at once. Only the counts
    // are compared, so the names themselves are checked by the loop.
    ASSERT_EQ(std::size(rows), size_t(Symbology::Names().size()));
    for (const auto& r : rows) {
        const QString name = QLatin1String(r.name);
        SCOPED_TRACE(r.name);
        // A new panel for each row keeps the undo count at one change. The object starts as Code
        // 39, so the first row picks the symbology it already has, and the defaults must still be
        // applied.
        Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("ABC"))});
        panel.chooseSymbology(name);
        XBarcode& b = panel.designer.barcode();
        EXPECT_EQ(b.BarcodeName, name);
        EXPECT_EQ(b.TextValue, QLatin1String(r.data));
        EXPECT_EQ(b.BarcodeEmbedded, r.embedded);
        EXPECT_EQ(b.BarcodeCheck, r.check);
        EXPECT_EQ(b.FontSize, r.textSize);
        EXPECT_EQ(b.BarcodeFontSize, r.barSize);
        EXPECT_EQ(b.BarcodeFontName, QLatin1String(r.font));
        EXPECT_EQ(b.FontName, QStringLiteral("Arial"));
        EXPECT_EQ(b.FontColor, QColor(Qt::black));
        EXPECT_EQ(b.BarcodeFontColor, QColor(Qt::black));
        // fromRgba keeps the alpha byte, so 0x00FFFFFF is a fully transparent white; the QColor
        // constructor taking a QRgb would ignore that alpha. QR Code alone gets an opaque white.
        EXPECT_EQ(b.fillColor, name == Symbology::QrCode ? QColor(Qt::white) : QColor::fromRgba(0x00FFFFFFu));
        EXPECT_EQ(panel.designer.undoStates(), 1) << panel.designer.calls.join(QLatin1Char(' ')).toStdString();
        // The undo state must be the last call. One taken earlier would miss the setters that
        // follow it.
        EXPECT_EQ(panel.designer.calls.last(), QStringLiteral("undo"));
        EXPECT_EQ(panel.state.SaveUndoState, true);

        panel.designer.Undo();
        // Fetched again rather than read through b, so the check does not rely on Undo keeping the
        // same object.
        const XBarcode& back = panel.designer.barcode();
        EXPECT_EQ(back.BarcodeName, QStringLiteral("Code 39"));
        EXPECT_EQ(back.TextValue, QStringLiteral("ABC"));
        EXPECT_EQ(back.FontName, QStringLiteral("Courier"));
        // The starting sizes 30 and 40 differ from the defaults of every row except QR Code, whose
        // defaults are the same two numbers, so that row alone would not notice sizes left
        // unrestored.
        EXPECT_EQ(back.FontSize, 30);
        EXPECT_EQ(back.BarcodeFontSize, 40);
        EXPECT_EQ(back.BarcodeCheck, 0);
        EXPECT_EQ(back.fillColor, QColor(Qt::yellow));
        EXPECT_EQ(back.BarcodeFontName, QStringLiteral("Pello39_S3"));
    }
}

TEST(SymbologyChange, ControlsOfThePresets)
{
    // One panel goes through all the choices below, so the order matters: each choice must also
    // take back what the one before it showed, hid or locked.
    Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("ABC"))});
    panel.chooseSymbology(QStringLiteral("EAN13"));
    const BarcodePanelModel& m = panel.model;
    EXPECT_FALSE(m.HRTContainerVisible);
    EXPECT_TRUE(m.ExtendedLabelVisible);
    EXPECT_TRUE(m.cbEmbedded.visible);
    EXPECT_TRUE(m.cbEmbedded.value());
    EXPECT_TRUE(m.cbCheckDigit.value());
    // The check digit box has three states in this test: ticked and locked for EAN13, unticked and
    // locked for Codabar, ticked and free for Code 39.
    EXPECT_FALSE(m.cbCheckDigit.enabled);
    // The size list holds an index counted from FirstSize, so size 24 is stored as 24 - FirstSize.
    EXPECT_EQ(m.cbxFontSize.value() + BarcodePanelModel::FirstSize, 24);
    EXPECT_EQ(m.barcodeFonts.at(m.cbFont.value()), QStringLiteral("PelloUPCEAN_HRBS3"));

    panel.chooseSymbology(QStringLiteral("Codabar"));
    EXPECT_TRUE(m.HRTContainerVisible);
    EXPECT_FALSE(m.cbEmbedded.visible);
    EXPECT_FALSE(m.cbCheckDigit.value());
    EXPECT_FALSE(m.cbCheckDigit.enabled);
    panel.chooseSymbology(QStringLiteral("Code 39"));
    EXPECT_TRUE(m.cbCheckDigit.value());
    EXPECT_TRUE(m.cbCheckDigit.enabled);

    panel.chooseSymbology(QStringLiteral("QR Code"));
    EXPECT_TRUE(m.cbxECCVisible);
    EXPECT_TRUE(m.cbPointSizeVisible);
    EXPECT_FALSE(m.cbFont.visible);
    EXPECT_EQ(m.textMaxLength, 200);
    EXPECT_EQ(m.selectedTypeName(), Keyboard);
    // Leaving QR Code must hide its error correction list, bring the font list back and lower the
    // text limit from 200 to 100.
    panel.chooseSymbology(QStringLiteral("Code 128 Auto"));
    EXPECT_FALSE(m.cbxECCVisible);
    EXPECT_TRUE(m.cbFont.visible);
    EXPECT_EQ(m.textMaxLength, 100);
    EXPECT_EQ(m.InputLabel, QStringLiteral("Input"));
}

// The data a symbology change puts in scans as it stands: Codabar's carries its start and stop characters.
TEST(SymbologyChange, DefaultDataScans)
{
    // The bars are drawn with a font, so the families must be registered before rendering;
    // otherwise Qt would fall back to some other family.
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    // The Code 39 check character is the sum of the character values modulo 43. For 12345678 that
    // is 1+2+...+8 = 36, and value 36 is "-", which gives "12345678-".
    const struct {
        const char* name;
        const char* read;
    } rows[] = {
        {"Codabar", "A12345678B"},
        {"Code 39", "12345678-"}, // its check character, which zbar passes on
        {"Code 128 Auto", "12345678"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("ABC"))});
        panel.chooseSymbology(QLatin1String(r.name));
        XBarcode& b = panel.designer.barcode();
        const auto element = b.GetNewElement();
        const QImage symbol = platform::ui::RenderToImage(*element, 300);
        ASSERT_FALSE(symbol.isNull());
        // Leaves a white margin of 40 pixels on each side, as a reader needs a quiet zone around
        // the bars: a 200 by 100 symbol gives a 280 by 180 label. The white also stands behind the
        // symbol, whose default fill is transparent.
        QImage label(symbol.size() + QSize(80, 80), QImage::Format_RGB32);
        label.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, which ends the painting
        // before the label is read.
        QPainter(&label).drawImage(40, 40, symbol);
        const auto read = testsupport::zbarDecodeOne(label);
        // A failed read compares as "nothing", so the failure message shows it instead of the test
        // reading an empty optional.
        EXPECT_EQ(read.value_or("nothing"), QByteArray(r.read));
    }
}

TEST(SymbologyChange, UnchangedControlsCallNothing)
{
    // A barcode already at the Code 128 defaults: only the symbology itself is set.
    auto b = barcodeObject(QStringLiteral("Code 128 Auto"), QStringLiteral("12345678"));
    // These values repeat the Code 128 Auto row of the defaults table. If a default changes there,
    // it has to change here too, or an extra setter call appears in the list.
    b->FontName = QStringLiteral("Arial");
    b->FontColor = b->BarcodeFontColor = QColor(Qt::black);
    b->fillColor = QColor::fromRgba(0x00FFFFFFu);
    b->FontSize = 24;
    b->BarcodeFontSize = 32;
    b->BarcodeCheck = 1;
    b->BarcodeFontName = QStringLiteral("Pello128_S3");
    Panel panel({b});
    panel.chooseSymbology(QStringLiteral("Code 128 Auto"));
    // Besides the name, the embedded flag is written as well, and the undo state still closes the
    // change.
    EXPECT_EQ(panel.designer.calls, QStringList({"SetBarcodeEmbedded(0)", "SetBarcodeName(Code 128 Auto)", "undo"}));
}

TEST(SymbologyChange, VCardSourceBecomesKeyboardInTheSameUndoStep)
{
    // The text source has to change along with the symbology here, and that extra change must not
    // add an undo state of its own.
    Panel panel(
        {barcodeObject(QStringLiteral("QR Code"), QStringLiteral("BEGIN:VCARD[newline]END:VCARD"), VCardSource)});
    panel.chooseSymbology(QStringLiteral("Code 128 B"));
    XBarcode& b = panel.designer.barcode();
    EXPECT_EQ(b.TextType->Name, Keyboard);
    EXPECT_EQ(b.TextValue, QStringLiteral("12345678"));
    EXPECT_EQ(b.BarcodeName, QStringLiteral("Code 128 B"));
    EXPECT_EQ(panel.designer.undoStates(), 1) << panel.designer.calls.join(QLatin1Char(' ')).toStdString();
}

TEST(SymbologyChange, SeveralBarcodesChangeTogetherInOneStep)
{
    // The two objects differ in symbology and text, so equal results show that the defaults reach
    // the whole selection and not just the first object.
    Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("A")),
                 barcodeObject(QStringLiteral("EAN13"), QStringLiteral("590123412345"))});
    panel.chooseSymbology(QStringLiteral("POSTNET"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(panel.designer.barcode(i).BarcodeName, QStringLiteral("POSTNET"));
        EXPECT_EQ(panel.designer.barcode(i).TextValue, QStringLiteral("12345678"));
        EXPECT_EQ(panel.designer.barcode(i).FontSize, 12);
    }
    EXPECT_EQ(panel.designer.undoStates(), 1) << panel.designer.calls.join(QLatin1Char(' ')).toStdString();
}

TEST(SymbologyChange, NoSelectionOrNoDesignerOnlyResets)
{
    Rad::Iviru::Util::XSingleton state;
    // The flag must still be set after a handler that had nothing to do, or later changes would
    // record no undo state.
    state.SaveUndoState = true;
    BarcodePanelModel alone(nullptr, state);
    alone.cbBarcode.set(3);
    EXPECT_TRUE(state.SaveUndoState);
    EXPECT_EQ(alone.cbxFont.value(), -1);

    Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("ABC"))});
    panel.model.cbBarcode.setSilently(-1);
    // Called directly with no symbology chosen: no setter may run and no undo state may be
    // recorded.
    panel.model.cbBarcode_SelectionChanged_1();
    EXPECT_EQ(panel.designer.calls, QStringList());
    EXPECT_TRUE(panel.state.SaveUndoState);
}

TEST(SymbologyChange, PredictedFonts)
{
    // Names are matched with case, so "code 39" gets the fallback Arial, as unknown and empty
    // names do. QR Code gets Arial here too, so the PelloQR expected after a symbology change does
    // not come from this function.
    const std::pair<const char*, const char*> cases[] = {
        {"QR Code", "Arial"},
        {"Unknown", "Arial"},
        {"", "Arial"},
        {"GS1 Databar Truncated", "PelloGS1DTR"},
        {"GS1 Databar Stacked", "PelloGS1DST"},
        {"code 39", "Arial"},
        {"EXT5", "PelloUPCEAN_HRTS3"},
    };
    for (const auto& [name, family] : cases)
        EXPECT_EQ(Symbology::PredictBarcodeFotName(QLatin1String(name)), QLatin1String(family)) << name;
}

TEST(SymbologyChange, MissingFamilyLeavesTheFontAlone)
{
    Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("ABC"))});
    // The list is cut to one family, so the Pello93_S3 that Code 93 wants cannot be found.
    panel.model.barcodeFonts = {QStringLiteral("Pello39_S3")};
    // The old index pointed into the longer list, so it is set again to match the only entry left.
    panel.model.cbFont.setSilently(0);
    panel.chooseSymbology(QStringLiteral("Code 93"));
    EXPECT_EQ(panel.model.cbFont.value(), 0);
    // The opening bracket is part of the search, so a setter whose name merely starts with
    // SetBarcodeFont does not match.
    EXPECT_FALSE(panel.designer.calls.join(QLatin1Char(' ')).contains(QStringLiteral("SetBarcodeFont(")));
}
