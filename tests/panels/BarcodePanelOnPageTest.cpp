// The barcode panel opened by the real designer page's host: typed data and a symbology change reach the
// barcode on the label, one undo takes back the symbology change, and a pending QR text is applied when the
// window loses focus. Screenshots of the docked panel at two window widths are kept as artefacts.
#include "panels/object/ObjectPanels.h"
#include "panels/object/RivozadEdapertiesFlyout.h"
#include "panels/object/SymbologyDefaults.h"

#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"

#include "canvas/XBarcode.h"

#include <QComboBox>
#include <QDir>
#include <QLayout>

namespace {

using namespace designertest;
using ApplicationSettings::RivozadEdapertiesFlyout;

class BarcodePanelOnThePage : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        XSingleton::Instance().SaveUndoState = true;
        ApplicationSettings::RegisterObjectPanels(*page);
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        XSingleton::Instance().QRDelayUpdateBusy = false;
        DesignerPageTest::TearDown();
    }

    std::shared_ptr<XShape> PlaceBarcode(const QString& symbology, const QString& data)
    {
        page->SetNextBarcodeName(symbology);
        std::shared_ptr<XShape> shape = page->CreateShape(LabelPage::ObjectMode::Barcode, QPointF(20, 20));
        shape->x = 20;
        shape->y = 20;
        shape->width = 300;
        shape->height = 120;
        shape->zIndex = 20;
        shape->MainCanvas = page->mainCanvas;
        shape->ReplaceText(data);
        page->AddShapeToCanvas(shape);
        page->AddSelectionToCanvas(shape);
        page->SaveStateForUndo();
        return shape;
    }

    RivozadEdapertiesFlyout* OpenPanel()
    {
        host->PropertiesClick();
        QCoreApplication::processEvents();
        PanelPopup* popup = host->Popup(PanelKind::RivozadEdapertiesFlyout);
        return popup ? dynamic_cast<RivozadEdapertiesFlyout*>(popup->Panel()) : nullptr;
    }

    void Resize(int width)
    {
        page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        page->setMinimumSize(0, 0);
        page->resize(width, 800);
        QCoreApplication::processEvents();
    }

    // Every control fits inside the panel's scrolled area: nothing is cut at the right edge.
    static void ExpectNothingCut(RivozadEdapertiesFlyout& panel, int width)
    {
        const QWidget* viewport = panel.Scroller()->viewport();
        for (const QWidget* w : panel.Scroller()->widget()->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->parentWidget()->isVisible())
                continue;
            const QRect inViewport(w->mapTo(viewport, QPoint(0, 0)), w->size());
            EXPECT_LE(inViewport.right(), viewport->width()) << width << " " << w->objectName().toStdString();
        }
    }

    DockedPanelHost* host = nullptr;
};

TEST_F(BarcodePanelOnThePage, TypedDataAndSymbologyChangeReachTheLabelAndOneUndoTakesTheChangeBack)
{
    PlaceBarcode(QStringLiteral("Code 128 Auto"), QStringLiteral("12345678"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cbBarcode->currentText(), QStringLiteral("Code 128 Auto"));

    panel->TextBoxText->selectAll();
    QTest::keyClicks(panel->TextBoxText, QStringLiteral("590123412345"));
    const auto& barcode = static_cast<const XBarcode&>(*page->SelectionList->first());
    EXPECT_EQ(barcode.TextValue, QStringLiteral("590123412345"));

    const auto states = page->undoShapeListList.size();
    panel->cbBarcode->setCurrentIndex(panel->cbBarcode->findText(QStringLiteral("EAN13")));
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    const auto& changed = static_cast<const XBarcode&>(*page->ShapeList->first());
    EXPECT_EQ(changed.BarcodeName, QStringLiteral("EAN13"));
    // A new symbology starts from its own sample data, shown in the box.
    const auto defaults = ApplicationSettings::Symbology::DefaultsFor(QStringLiteral("EAN13"));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(changed.TextValue, defaults->data);
    EXPECT_EQ(panel->TextBoxText->text(), defaults->data);

    panel->GoBack();
    page->UndoClick();
    ASSERT_EQ(page->ShapeList->size(), 1);
    const auto& restored = static_cast<const XBarcode&>(*page->ShapeList->first());
    EXPECT_EQ(restored.BarcodeName, QStringLiteral("Code 128 Auto"));
    EXPECT_EQ(restored.TextValue, QStringLiteral("590123412345"));
}

TEST_F(BarcodePanelOnThePage, WindowDeactivationAppliesThePendingQrTextOnce)
{
    PlaceBarcode(QStringLiteral("QR Code"), QStringLiteral("old"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->TextBoxText->selectAll();
    QTest::keyClicks(panel->TextBoxText, QStringLiteral("fresh"));
    EXPECT_TRUE(XSingleton::Instance().QRDelayUpdateBusy);
    const auto states = page->undoShapeListList.size();
    EXPECT_EQ(page->SelectionList->first()->TextValue, QStringLiteral("old"));

    host->OnWindowActivated(false);
    EXPECT_FALSE(host->Popup(PanelKind::RivozadEdapertiesFlyout)->IsOpen());
    EXPECT_FALSE(XSingleton::Instance().QRDelayUpdateBusy);
    EXPECT_EQ(page->SelectionList->first()->TextValue, QStringLiteral("fresh"));
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);

    // The next opening works again, and closing it without edits records nothing.
    ASSERT_EQ(OpenPanel(), panel);
    EXPECT_TRUE(host->Popup(PanelKind::RivozadEdapertiesFlyout)->IsOpen());
    panel->GoBack();
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
}

TEST_F(BarcodePanelOnThePage, DockedPanelAtBothWidths)
{
    PlaceBarcode(QStringLiteral("Code 128 Auto"), QStringLiteral("TAG-0042"));
    const QString artefacts = QDir::current().filePath(QStringLiteral("artefacts"));
    QDir().mkpath(artefacts);
    for (const int width : {1280, 800}) {
        Resize(width);
        RivozadEdapertiesFlyout* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->TwoColumns(), width >= 1024);
        EXPECT_EQ(panel->width(), width >= 1024 ? 646 : 368);
        EXPECT_EQ(panel->TextBoxText->text(), QStringLiteral("TAG-0042"));
        QTest::qWait(50);
        ExpectNothingCut(*panel, width);
        EXPECT_TRUE(page->grab().save(artefacts + QStringLiteral("/barcode-panel-%1.png").arg(width)));
        panel->GoBack();
    }
}

// The window narrows and widens again while the panel is open: the panel takes the arrangement of each width.
TEST_F(BarcodePanelOnThePage, AnOpenPanelFollowsTheWindowsWidth)
{
    PlaceBarcode(QStringLiteral("Code 39"), QStringLiteral("SHELF-7"));
    Resize(1280);
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->TwoColumns());
    for (const int width : {800, 1280, 900}) {
        Resize(width);
        QTest::qWait(50);
        EXPECT_EQ(panel->TwoColumns(), width >= 1024) << width;
        EXPECT_EQ(panel->width(), width >= 1024 ? 646 : 368) << width;
        ExpectNothingCut(*panel, width);
    }
    EXPECT_EQ(panel->TextBoxText->text(), QStringLiteral("SHELF-7")) << "arranged, not reloaded";
}

} // namespace
