// Opening the barcode panel: one barcode shows its values, several show neutral ones, and nothing is recorded.
#include "PanelFixtures.h"

#include <gtest/gtest.h>

using namespace ApplicationSettings;
using namespace panelstesting;

namespace {

// Loads the model from deliberately unfavourable flags, so that the tests can see that loading
// sets them right. The locale is fixed because the number texts depend on it.
struct Panel : PanelUnderTest {
    const QLocale english{QLocale::English, QLocale::UnitedStates};

    explicit Panel(std::vector<std::shared_ptr<XShape>> shapes)
    {
        // Starts off so that a true value after loading proves that loading switched it on.
        state.SaveUndoState = false;
        // The selection has to be in place before the load, which takes the values to show from
        // it.
        designer.select(std::move(shapes));
        state.QRDelayUpdateBusy = true; // left by an earlier panel
        model.pageRoot_Loaded(english);
    }
};

// A barcode whose values all have a visible counterpart in the panel. The position and the opacity
// have more decimals than are shown, to exercise the rounding.
std::shared_ptr<XBarcode> withCheck(const QString& symbology, int check)
{
    auto b = barcodeObject(symbology, QStringLiteral("123"));
    b->BarcodeCheck = check;
    b->BarcodeFontName = QStringLiteral("Pello128_S3");
    b->FontName = QStringLiteral("Georgia");
    b->BarcodeFontSize = 24;
    b->x = 1.23456;
    b->FillOpacity = 0.25;
    return b;
}

} // namespace

TEST(BarcodePanelLoading, OneBarcodeShowsItsValues)
{
    // Just Code 39 follows the stored check digit and lets the user change it. For the others the
    // symbology decides and the box is disabled: EAN13 stored with 0 is still shown checked,
    // Codabar stored with 1 unchecked.
    const struct {
        const char* symbology;
        int stored;
        bool checked, enabled;
    } cases[] = {
        {"Code 39", 0, false, true},  {"Code 39", 1, true, true},     {"EAN13", 0, true, false},
        {"Codabar", 1, false, false}, {"Code 128 B", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbology);
        Panel panel({withCheck(QLatin1String(c.symbology), c.stored)});
        const BarcodePanelModel& m = panel.model;
        EXPECT_EQ(m.selectedBarcodeName(), QLatin1String(c.symbology));
        EXPECT_EQ(m.cbCheckDigit.value(), c.checked);
        EXPECT_EQ(m.cbCheckDigit.enabled, c.enabled);
        EXPECT_EQ(m.barcodeFonts.value(m.cbFont.value()), QStringLiteral("Pello128_S3"));
        EXPECT_EQ(m.barcodeFonts.first(), QStringLiteral("Arial"));
        EXPECT_EQ(m.textFonts.value(m.cbxFont.value()), QStringLiteral("Georgia"));
        // The list holds whole sizes from FirstSize on, so index plus FirstSize is the size.
        EXPECT_EQ(m.cbFontSize.value() + BarcodePanelModel::FirstSize, 24);
        EXPECT_EQ(m.cbxFontColor.value(), QColor(Qt::red));
        // Positions are rounded to three decimals, 1.23456 to 1.235, and the opacity to one, 0.25
        // to 0.3.
        EXPECT_EQ(m.XText, QStringLiteral("1.235"));
        EXPECT_EQ(m.FillOpacityCaption, QStringLiteral("Background Opacity - 0.3"));
        EXPECT_EQ(m.TextBoxText.value(), QStringLiteral("123"));
        EXPECT_TRUE(m.cbTypeEnabled);
        EXPECT_TRUE(panel.designer.calls.isEmpty());
        EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
        EXPECT_TRUE(panel.state.SaveUndoState);
        EXPECT_TRUE(m.acceptChanges);
    }
    auto odd = withCheck(QStringLiteral("Code 39"), 0);
    // 24.5 lies between two entries, so no size is selected instead of a nearby one being shown as
    // the object's.
    odd->BarcodeFontSize = 24.5;
    Panel panel({odd});
    EXPECT_EQ(panel.model.cbFontSize.value(), -1);
}

TEST(BarcodePanelLoading, TwoMixedBarcodesShowNeutralValues)
{
    // The two differ in symbology and check digit, so no value of either may be shown as if it
    // held for both.
    Panel panel({withCheck(QStringLiteral("EAN13"), 1), withCheck(QStringLiteral("Codabar"), 0)});
    const BarcodePanelModel& m = panel.model;
    EXPECT_EQ(m.selectedBarcodeName(), QStringLiteral("Code 39"));
    EXPECT_FALSE(m.cbCheckDigit.value());
    EXPECT_TRUE(m.cbCheckDigit.enabled);
    // An invalid colour means that none is selected.
    for (const auto* colour : {&m.cbFontColor, &m.cbxFontColor, &m.cbgFontColor})
        EXPECT_FALSE(colour->value().isValid());
    EXPECT_EQ(m.cbFont.value(), -1);
    EXPECT_EQ(m.cbxFont.value(), -1);
    EXPECT_EQ(m.cbFontSize.value(), -1);
    EXPECT_EQ(m.cbxFontSize.value(), -1);
    EXPECT_EQ(m.cbPointSize, -1);
    EXPECT_EQ(m.cbxECC, 0);
    EXPECT_EQ(m.cbxMask, 8);
    for (const QString& box : {m.XText, m.YText, m.WidthText, m.HeightText})
        EXPECT_EQ(box, QStringLiteral("--"));
    EXPECT_EQ(m.TextBoxText.value(), QString());
    EXPECT_EQ(m.FillOpacity, 1.0);
    EXPECT_EQ(m.FillOpacityCaption, QStringLiteral("Background Opacity"));
    EXPECT_FALSE(m.cbTypeEnabled);
    EXPECT_TRUE(panel.designer.calls.isEmpty());
    EXPECT_EQ(panel.designer.undoStates(), 0);
}

TEST(BarcodePanelLoading, TwoQrCodesGetTheQrLayout)
{
    Panel panel({barcodeObject(QStringLiteral("QR Code"), QStringLiteral("a")),
                 barcodeObject(QStringLiteral("QR Code"), QStringLiteral("b"))});
    // With one symbology in common the panel shows its name and its settings, but leaves level and
    // source unselected at -1. A mixed selection shows 0 for the level instead.
    EXPECT_EQ(panel.model.selectedBarcodeName(), QStringLiteral("QR Code"));
    EXPECT_TRUE(panel.model.cbxECCVisible);
    EXPECT_EQ(panel.model.cbxECC, -1);
    EXPECT_EQ(panel.model.cbType.value(), -1);
    EXPECT_TRUE(panel.designer.calls.isEmpty());
}

// The module size list runs from 1 to 32; a size fitted to a box, between two of them, shows as it is.
TEST(BarcodePanelLoading, AQrCodesModuleSizeShowsAlsoWhenFitted)
{
    // The index is the size minus 2, so 2 to 32 give 0 to 30. A size without an entry selects
    // nothing and is written out with two decimals, so 3.3103448 becomes "3.31".
    const struct {
        double size;
        int index;
        const char* shown;
    } cases[] = {{2, 0, ""}, {3, 1, ""}, {12, 10, ""}, {32, 30, ""}, {3.3103448, -1, "3.31"}, {1, -1, "1.00"}};
    for (const auto& c : cases) {
        auto qr = barcodeObject(QStringLiteral("QR Code"), QStringLiteral("a"));
        qr->PointSize = c.size;
        Panel panel({qr});
        panel.model.pageRoot_Loaded(QLocale::c());
        EXPECT_EQ(panel.model.cbPointSize, c.index) << c.size;
        EXPECT_EQ(panel.model.PointSizeShown, QString::fromLatin1(c.shown)) << c.size;
    }
}

TEST(BarcodePanelLoading, EmbeddedTextHidesTheTextGroupUntilUnchecked)
{
    auto ean = withCheck(QStringLiteral("EAN13"), 1);
    // Text embedded in the barcode has no use for separate text settings, so their group starts
    // hidden.
    ean->BarcodeEmbedded = 1;
    Panel panel({ean});
    EXPECT_TRUE(panel.model.cbEmbedded.visible);
    EXPECT_TRUE(panel.model.cbEmbedded.value());
    EXPECT_FALSE(panel.model.HRTContainerVisible);
    // Unlike loading, a change of the box runs its handler: the object is updated, an undo state
    // is recorded and the group follows the new value in both directions.
    panel.model.cbEmbedded.set(false);
    EXPECT_EQ(panel.designer.calls, QStringList({"SetBarcodeEmbedded(0)", "undo"}));
    EXPECT_TRUE(panel.model.HRTContainerVisible);
    panel.model.cbEmbedded.set(true);
    EXPECT_FALSE(panel.model.HRTContainerVisible);
}
