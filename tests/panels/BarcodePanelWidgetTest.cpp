// The barcode panel as a widget over recording designers: what it shows when it opens, typed data reaching the
// object, the symbology list, every close path applying a pending QR text once, and the size boxes.
#include "panels/object/RivozadEdapertiesFlyout.h"

#include "FakeEditDesigner.h"
#include "PanelFixtures.h"
#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "designer/PanelHost.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace ApplicationSettings;
using namespace panelstesting;
using Rad::Iviru::Util::XSingleton;

namespace {

// Members are destroyed in reverse order, so the panel goes before the designers and the window
// whose addresses it was given. Keep panel declared last.
class BarcodePanelWidget : public ::testing::Test {
protected:
    // The singleton outlives each test, so the busy flag and the label are set afresh here;
    // otherwise a pending QR edit from one test would show up in the next. The size tests depend
    // on the 4 by 2 label.
    void SetUp() override
    {
        XSingleton& state = XSingleton::Instance();
        state.QRDelayUpdateBusy = false;
        auto label = std::make_shared<Rad::Iviru::Value::LabelVO>();
        label->Width = 4;
        label->Height = 2;
        state.LabelVO = label;
        window.resize(1280, 800);
    }

    // The selection and the window width must be in place before the panel is built and loaded,
    // because the tests read what that load shows. A second call builds the new panel first and
    // then destroys the old one, so a reference from an earlier call is dead afterwards.
    RivozadEdapertiesFlyout& open(std::vector<std::shared_ptr<XShape>> shapes, int windowWidth = 1280)
    {
        window.resize(windowWidth, 800);
        barcodes.select(std::move(shapes));
        panel = std::make_unique<RivozadEdapertiesFlyout>(&barcodes, &edits, &window);
        panel->Load();
        return *panel;
    }

    QWidget window;
    FakeBarcodeDesigner barcodes{XSingleton::Instance()};
    FakeEditDesigner edits;
    std::unique_ptr<RivozadEdapertiesFlyout> panel;
};

TEST_F(BarcodePanelWidget, OpeningOnOneBarcodeShowsItsValuesAndCallsNothing)
{
    auto b = barcodeObject(QStringLiteral("Code 39"), QStringLiteral("HELLO"));
    // Four decimals, so that the position box has to round: 12.3456 must appear as 12.346, written
    // with the locale's decimal separator.
    b->x = 12.3456;
    RivozadEdapertiesFlyout& p = open({b});
    EXPECT_EQ(p.cbBarcode->currentText(), QStringLiteral("Code 39"));
    EXPECT_EQ(p.TextBoxText->text(), QStringLiteral("HELLO"));
    EXPECT_EQ(p.cbType->currentText(), Keyboard);
    EXPECT_TRUE(p.cbType->isEnabled());
    EXPECT_EQ(p.cbFontColor->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(p.cbgFontColor->currentText(), QStringLiteral("Yellow"));
    EXPECT_EQ(p.cbFontSize->currentText(), QStringLiteral("40"));
    EXPECT_EQ(p.Dimensions->XTextBox->text(), QLocale().toString(12.346, 'f', 3));
    // Filling combo boxes and edits makes them emit change signals. An empty log on both designers
    // proves that loading is not mistaken for an edit by the user.
    EXPECT_TRUE(barcodes.calls.isEmpty()) << barcodes.calls.join(' ').toStdString();
    EXPECT_TRUE(edits.calls.isEmpty()) << edits.calls.join(' ').toStdString();
    EXPECT_TRUE(XSingleton::Instance().SaveUndoState);
}

TEST_F(BarcodePanelWidget, TwoMixedBarcodesShowNeutralValues)
{
    RivozadEdapertiesFlyout& p = open(
        {barcodeObject(QStringLiteral("EAN13"), QStringLiteral("1")), barcodeObject(QStringLiteral("Code 93"), "2")});
    // Neither object is a Code 39, so this is the neutral entry and not the first object's
    // symbology.
    EXPECT_EQ(p.cbBarcode->currentText(), QStringLiteral("Code 39"));
    EXPECT_FALSE(p.cbCheckDigit->isChecked());
    EXPECT_TRUE(p.cbCheckDigit->isEnabled());
    // Index -1 is a combo box without a selection. Whichever colour or size is picked next is then
    // a real index change, even the first entry.
    for (QComboBox* list : {p.cbFontColor, p.cbxFontColor, p.cbgFontColor, p.cbFont, p.cbFontSize, p.cbxFontSize})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(p.cbxECC->currentText(), QStringLiteral("L - 7%"));
    EXPECT_EQ(p.cbxMask->currentText(), QStringLiteral("Auto"));
    // The casts give the braced list one element type; a mix of QLineEdit and SizeBox pointers
    // would not compile.
    for (QLineEdit* box :
         {p.Dimensions->XTextBox, p.Dimensions->YTextBox, static_cast<QLineEdit*>(p.Dimensions->WidthTextBox),
          static_cast<QLineEdit*>(p.Dimensions->HeightTextBox)})
        EXPECT_EQ(box->text(), QStringLiteral("--")) << box->objectName().toStdString();
    EXPECT_EQ(p.TextBoxText->text(), QString());
    EXPECT_EQ(p.FillOpacity->caption(), QStringLiteral("Background Opacity"));
    EXPECT_EQ(p.FillOpacity->value(), 1.0);
    EXPECT_FALSE(p.cbType->isEnabled());
    EXPECT_TRUE(barcodes.calls.isEmpty());
}

// Contrast with the QR test below: here nothing waits for the close. Each key applies the whole
// text so far and records its own undo state, so two keys give two pairs of calls.
TEST_F(BarcodePanelWidget, TypedDataReachesACode128AtOnce)
{
    RivozadEdapertiesFlyout& p = open({barcodeObject(QStringLiteral("Code 128 Auto"), QString())});
    QTest::keyClicks(p.TextBoxText, QStringLiteral("AB"));
    EXPECT_EQ(barcodes.calls, (QStringList{"SetText(A)", "undo", "SetText(AB)", "undo"}));
    EXPECT_EQ(barcodes.barcode().TextValue, QStringLiteral("AB"));
    EXPECT_FALSE(XSingleton::Instance().QRDelayUpdateBusy);
}

TEST_F(BarcodePanelWidget, SymbologyListOffersOnlyNamesTheBarcodeObjectDraws)
{
    RivozadEdapertiesFlyout& p = open({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("A"))});
    // A fatal check, because with an empty list the loop below would pass without testing
    // anything.
    ASSERT_EQ(p.cbBarcode->count(), 25);
    for (int i = 0; i < p.cbBarcode->count(); ++i) {
        const QString name = p.cbBarcode->itemText(i);
        // QR Code is accepted by name alone; every other entry must be one that SymbologyFor
        // recognises.
        EXPECT_TRUE(name == QLatin1String("QR Code") || Rad::Iviru::XCanvas::XBarcode::SymbologyFor(name, 0))
            << name.toStdString();
    }
    // findText matches the whole string by default, so an entry such as "Code 128 Auto" does not
    // count as a hit here.
    EXPECT_EQ(p.cbBarcode->findText(QStringLiteral("Code 128")), -1);
}

TEST_F(BarcodePanelWidget, ChoosingASymbologyIsOneUndoState)
{
    RivozadEdapertiesFlyout& p = open({barcodeObject(QStringLiteral("Code 128 Auto"), QStringLiteral("123"))});
    // Setting the index from code emits the same index change as a choice by the user, so the
    // panel's handler runs.
    p.cbBarcode->setCurrentIndex(p.cbBarcode->findText(QStringLiteral("EAN13")));
    EXPECT_EQ(barcodes.undoStates(), 1) << barcodes.calls.join(' ').toStdString();
    EXPECT_EQ(barcodes.barcode().BarcodeName, QStringLiteral("EAN13"));
    // The panel shows the new symbology's controls: the check digit is fixed for EAN13.
    EXPECT_TRUE(p.cbCheckDigit->isChecked());
    EXPECT_FALSE(p.cbCheckDigit->isEnabled());
    EXPECT_EQ(p.cbgFontColor->currentText(), QStringLiteral("Transparent"));
    // A single Undo has to restore the old name, which confirms that the change was not split over
    // several states.
    barcodes.Undo();
    EXPECT_EQ(barcodes.barcode().BarcodeName, QStringLiteral("Code 128 Auto"));
}

// How a panel closes, as the host and the user reach it.
enum class ClosePath { BackButton, OutsideTap, Destruction };

// Each pass builds its own page, popup and panel, but the recording designer is shared. The
// expected count of one therefore relies on select starting a new call log.
TEST_F(BarcodePanelWidget, PendingQrTextIsAppliedOnceOnEveryClosePath)
{
    for (ClosePath path : {ClosePath::BackButton, ClosePath::OutsideTap, ClosePath::Destruction}) {
        SCOPED_TRACE(int(path));
        QWidget page;
        page.resize(1280, 800);
        page.show();
        auto popup = std::make_unique<Rad::Iviru::XCanvas::PanelPopup>(
            Rad::Iviru::XCanvas::PanelKind::RivozadEdapertiesFlyout, &page);
        barcodes.select({barcodeObject(QStringLiteral("QR Code"), QStringLiteral("old"))});
        auto owned = std::make_unique<RivozadEdapertiesFlyout>(&barcodes, &edits, &page);
        // The popup takes ownership below, so this plain pointer is valid only until the popup
        // lets go of the panel. Nothing may use it after a reset.
        RivozadEdapertiesFlyout* p = owned.get();
        popup->SetPanel(std::move(owned));
        // The lambda captures the unique_ptr by reference. reset() empties that pointer before it
        // deletes the popup, so Close must not be called from the panel's destruction.
        p->Close = [&] { popup->Close(); };
        popup->Dock(646);
        popup->Open();
        p->Load();

        // Empties the box of "old" first, so that the keys produce "new" and not "oldnew".
        p->TextBoxText->setText(QString());
        QTest::keyClicks(p->TextBoxText, QStringLiteral("new"));
        EXPECT_TRUE(XSingleton::Instance().QRDelayUpdateBusy);
        EXPECT_FALSE(barcodes.calls.join(' ').contains(QStringLiteral("SetText"))) << "QR data waits for the close";

        switch (path) {
        case ClosePath::BackButton: QTest::mouseClick(p->BackButton(), Qt::LeftButton); break;
        case ClosePath::OutsideTap: QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(100, 400)); break;
        case ClosePath::Destruction: popup.reset(); break;
        }
        // Comparing the whole list rules out both a repeated call and partial texts such as "n" or
        // "ne". The open parenthesis in the filter keeps out setters whose names merely begin with
        // SetText.
        EXPECT_EQ(barcodes.calls.filter(QStringLiteral("SetText(")), QStringList{"SetText(new)"});
        EXPECT_FALSE(XSingleton::Instance().QRDelayUpdateBusy);
        // After the Destruction path the popup is already null and this does nothing; for the
        // other two it destroys a panel that has already closed.
        popup.reset(); // a closed panel going away applies nothing again
        EXPECT_EQ(barcodes.calls.filter(QStringLiteral("SetText(")).size(), 1);
    }
}

TEST_F(BarcodePanelWidget, VCardBoxesComposeTheCardAndTheCloseAppliesIt)
{
    RivozadEdapertiesFlyout& p = open({barcodeObject(QStringLiteral("QR Code"), QString(), VCardSource)});
    // Children of a hidden widget report isVisible() as false, so the panel is shown before the
    // grid is checked.
    p.show();
    EXPECT_TRUE(p.VCARDNAMEGRID->isVisible());
    EXPECT_EQ(p.cbType->currentText(), VCardSource);
    EXPECT_TRUE(p.TextBoxText->isReadOnly());
    QTest::keyClicks(p.vCardBoxes.at(VCardBox::FNTB), QStringLiteral("Ada"));
    QTest::keyClicks(p.vCardBoxes.at(VCardBox::LNTB), QStringLiteral("Lovelace"));
    // The N field puts the last name first, while the FN field checked below has the natural
    // order. Swapped boxes would fail one of them.
    EXPECT_TRUE(p.TextBoxText->text().contains(QStringLiteral("N:Lovelace;Ada;")));
    EXPECT_TRUE(barcodes.calls.filter(QStringLiteral("SetvCardText")).isEmpty());
    // No popup hosts this panel, so the test calls the close handler itself.
    p.Closed();
    const QStringList applied = barcodes.calls.filter(QStringLiteral("SetvCardText("));
    ASSERT_EQ(applied.size(), 1);
    EXPECT_TRUE(applied.first().contains(QStringLiteral("FN:Ada Lovelace")));
    EXPECT_FALSE(XSingleton::Instance().QRDelayUpdateBusy);
}

TEST_F(BarcodePanelWidget, SizeBoxRefusesWhatTheLabelCannotHold)
{
    RivozadEdapertiesFlyout& p = open({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("A"))});
    SizeBox* width = p.Dimensions->WidthTextBox;
    // With the old value selected, the first key replaces it instead of adding to it.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("769"));
    // The box checks after each key: 7 and 76 fit and are applied, 769 is refused and makes no
    // call. The refused values lie just past 192 times the label's sides: 4 x 192 = 768 and 2 x
    // 192 = 384.
    EXPECT_EQ(edits.calls, (QStringList{"SetWidth 7", "SetWidth 76"}));
    EXPECT_EQ(width->textColor(), QColor(Qt::darkRed));
    SizeBox* height = p.Dimensions->HeightTextBox;
    height->setText(QStringLiteral("384.01"));
    EXPECT_EQ(height->textColor(), QColor(Qt::darkRed));
    // Still the two width calls, so the refused height never reached the designer.
    EXPECT_EQ(edits.calls.size(), 2);
}

TEST_F(BarcodePanelWidget, DataBoxWidthFollowsTheColumns)
{
    // 1023 and 1024 sit on either side of the switch to two columns; 800 and 1280 check that the
    // width stays fixed away from it.
    const struct {
        int windowWidth;
        int boxWidth;
    } cases[] = {{1023, 255}, {1024, 535}, {800, 255}, {1280, 535}};
    for (const auto& c : cases) {
        RivozadEdapertiesFlyout& p =
            open({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("A"))}, c.windowWidth);
        EXPECT_EQ(p.TextBoxText->width(), c.boxWidth) << c.windowWidth;
        EXPECT_EQ(p.cbType->width(), c.boxWidth) << c.windowWidth;
        EXPECT_EQ(p.TwoColumns(), c.windowWidth >= 1024);
    }
}

TEST_F(BarcodePanelWidget, EmbeddedTextHidesTheTextGroupUntilUnchecked)
{
    auto b = barcodeObject(QStringLiteral("EAN13"), QStringLiteral("123456789012"));
    b->BarcodeEmbedded = 1;
    RivozadEdapertiesFlyout& p = open({b});
    p.show();
    EXPECT_TRUE(p.cbEmbedded->isChecked());
    EXPECT_FALSE(p.HRTContainer->isVisible());
    p.cbEmbedded->click();
    // Only the first call is compared, so the setter must come before anything else the click
    // records.
    EXPECT_EQ(barcodes.calls.first(), QStringLiteral("SetBarcodeEmbedded(0)"));
    // Turning visible here also shows that the earlier false came from the embedded text and not
    // from a hidden panel.
    EXPECT_TRUE(p.HRTContainer->isVisible());
}

} // namespace
