// The shape panel as the designer opens it for rectangles, ellipses and lines on the real designer page.
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/ObjectPanels.h"
#include "panels/object/ShapePropertiesFlyout.h"

#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"

#include "canvas/XEllipse.h"
#include "support/Artefacts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace {

using namespace designertest;
using ApplicationSettings::ShapePropertiesFlyout;

// Each test selects shapes first and opens the panel afterwards, because the panel shows the
// selection it finds on opening. Edits then go through the panel's own widgets, and the results
// are read from the shapes and from the page's undo list.
class ShapePanelTest : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        // The host is asked for only after the page is open. If it is not a docked host, the
        // assertion ends SetUp and the test body does not run.
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
        ApplicationSettings::RegisterObjectPanels(*page);
    }

    // Adds the new rectangle to the selection without clearing it, so two calls give a selection
    // of two.
    std::shared_ptr<XShape> Rect(double x)
    {
        auto shape = AddRect({x, 20, 80, 60}, int(x));
        page->AddSelectionToCanvas(shape);
        return shape;
    }
    // The reference points to the widget inside the popup. A test that closes the popup calls this
    // again for the next panel.
    ShapePropertiesFlyout& OpenPanel()
    {
        host->PropertiesClick();
        EXPECT_EQ(host->settingsPopup()->Kind(), PanelKind::ShapePropertiesFlyout);
        auto* panel = qobject_cast<ShapePropertiesFlyout*>(host->settingsPopup()->Panel()->Widget());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Asks whether the widget would show if the panel did, so the answer does not depend on the
    // window being on the screen.
    static bool Shown(const ShapePropertiesFlyout& panel, const QWidget* w) { return w->isVisibleTo(&panel); }
    // The X radius slider gives the answer and the eight other controls must agree with it, so a
    // group that is only partly shown fails whichever answer the caller expects.
    static bool CornerControlsShown(const ShapePropertiesFlyout& panel)
    {
        const bool shown = Shown(panel, panel.cbRadiusX);
        for (const QWidget* w :
             QList<const QWidget*>{panel.RadiusXLabel, panel.RadiusYLabel, panel.cbRadiusY, panel.cbRoundTL,
                                   panel.cbRoundTR, panel.cbRoundBL, panel.cbRoundBR, panel.cbRoundTLRabel})
            EXPECT_EQ(Shown(panel, w), shown) << w->objectName().toStdString();
        return shown;
    }
    qsizetype States() const { return page->undoShapeListList.size(); }

    DockedPanelHost* host = nullptr;
};

TEST_F(ShapePanelTest, OneRoundRectangleShowsItsCornersAndCaptions)
{
    const auto rect = Rect(20);
    rect->fillStyle = QStringLiteral("Solid");
    rect->strokeStyle = QStringLiteral("Dash");
    rect->isRoundRect = true;
    rect->roundRectRadiusX = 12.5;
    rect->roundRectRadiusY = 30;
    // The left corners are round and the right ones square, so a list wired to the wrong side
    // shows up below.
    rect->roundRectApplyTopLeft = true;
    rect->roundRectApplyTopRight = false;
    rect->roundRectApplyBottomLeft = true;
    rect->roundRectApplyBottomRight = false;
    // Opening the panel writes the shape's values into lists and sliders. That must not count as
    // an edit, or each look at the panel would add an undo state.
    const qsizetype before = States();
    ShapePropertiesFlyout& panel = OpenPanel();
    EXPECT_EQ(States(), before);
    EXPECT_TRUE(Shown(panel, panel.MainRoundRectGrid));
    EXPECT_EQ(panel.cbRoundRect->currentText(), u"Yes");
    EXPECT_TRUE(CornerControlsShown(panel));
    EXPECT_EQ(panel.RadiusXLabel->text(), u"Radius X - 13%") << "a whole number at load, half away from zero";
    EXPECT_EQ(panel.RadiusYLabel->text(), u"Radius Y - 30%");
    EXPECT_EQ(panel.cbRoundTL->currentText(), u"Round");
    EXPECT_EQ(panel.cbRoundTR->currentText(), u"Square");
    EXPECT_EQ(panel.cbRoundBL->currentText(), u"Round");
    EXPECT_EQ(panel.cbRoundBR->currentText(), u"Square");
    EXPECT_EQ(panel.FillStroke->cbBorderStyle->currentText(), u"Dash");
    EXPECT_FALSE(panel.TPButtonGrid->isVisibleTo(&panel)) << "no texture row for a solid fill";

    panel.cbRadiusX->slider()->setValue(175); // 17.5 %
    EXPECT_DOUBLE_EQ(rect->roundRectRadiusX, 17.5);
    EXPECT_EQ(panel.RadiusXLabel->text(), u"Radius X - 17.5%") << "one decimal after a change";
    // Entry 0 is "Round". This edit and the radius change before it are separate, hence two more
    // undo states.
    panel.cbRoundTR->setCurrentIndex(0);
    EXPECT_TRUE(rect->roundRectApplyTopRight);
    EXPECT_EQ(States(), before + 2);

    const QString artefacts = testsupport::ArtefactsFolder();
    // Lets pending layout and paint events run, so the picture shows the panel after the changes.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->grab().save(artefacts + "/shape-panel-1280.png"));
}

TEST_F(ShapePanelTest, RoundedCornerAreaFollowsTheSelection)
{
    const struct {
        const char* what;
        bool ellipse;
        int rectangles;
        bool area;
    } cases[] = {
        {"one square rectangle", false, 1, true},
        {"two rectangles", false, 2, true},
        {"a rectangle and an ellipse", true, 1, false},
    };
    for (const auto& c : cases) {
        // Rect adds to whatever is selected, so each row has to start from an empty selection.
        page->ClearAllSelection();
        for (int i = 0; i < c.rectangles; ++i)
            Rect(20 + 100 * i);
        if (c.ellipse) {
            auto ellipse = std::make_shared<Rad::Iviru::XCanvas::XEllipse>();
            ellipse->x = 300;
            ellipse->y = 20;
            ellipse->width = 50;
            ellipse->height = 50;
            // The ellipse does not come from the AddRect helper, so its canvas is set by hand
            // before it goes to the page and into the selection.
            ellipse->MainCanvas = page->mainCanvas;
            page->AddShapeToCanvas(ellipse);
            page->AddSelectionToCanvas(ellipse);
        }
        ShapePropertiesFlyout& panel = OpenPanel();
        EXPECT_EQ(Shown(panel, panel.MainRoundRectGrid), c.area) << c.what;
        if (c.area) {
            // Neither a square rectangle nor a pair of rectangles shows more than the "No"/"Yes"
            // list.
            EXPECT_FALSE(CornerControlsShown(panel)) << c.what;
        }
        host->settingsPopup()->Close();
    }
}

TEST_F(ShapePanelTest, YesOnTwoRectanglesRoundsBothAndShowsTheCornerControls)
{
    const auto first = Rect(20);
    const auto second = Rect(140);
    ShapePropertiesFlyout& panel = OpenPanel();
    // No entry is chosen for several rectangles. Choosing "Yes" below is therefore a change of
    // index, without which a QComboBox sends no signal.
    EXPECT_EQ(panel.cbRoundRect->currentIndex(), -1);
    EXPECT_EQ(panel.RadiusXLabel->text(), u"Radius X");
    EXPECT_FALSE(CornerControlsShown(panel));
    // Several objects: neutral values everywhere.
    EXPECT_EQ(panel.FillStroke->BorderThickness->value(), 1.0);
    EXPECT_EQ(panel.FillStroke->BorderThickness->caption(), u"Stroke Thickness");
    EXPECT_EQ(panel.FillOpacity->caption(), u"Fill Opacity");
    EXPECT_EQ(panel.Dimensions->XTextBox->text(), u"--");
    EXPECT_EQ(panel.Dimensions->HeightTextBox->text(), u"--");
    EXPECT_EQ(panel.FillStroke->cbFillStyle->currentIndex(), -1);
    const qsizetype before = States();
    panel.cbRoundRect->setCurrentIndex(panel.cbRoundRect->findText(QStringLiteral("Yes")));
    EXPECT_TRUE(first->isRoundRect);
    EXPECT_TRUE(second->isRoundRect);
    // One choice is one undo state, however many shapes it changes.
    EXPECT_EQ(States(), before + 1);
    // Both rectangles are still selected, yet the controls now show: a choice made in the list
    // counts for more than the rule applied on opening.
    EXPECT_TRUE(CornerControlsShown(panel));
    // A drag of the radius is one undo state.
    const qsizetype beforeDrag = States();
    // The slider works in tenths of a percent, so 100 to 130 moves the radius from 10% to 13% in
    // 31 positions. Pressing the thumb first and releasing it last is what makes these positions
    // one drag.
    QSlider* thumb = panel.cbRadiusX->slider();
    thumb->setSliderDown(true);
    for (int tenths = 100; tenths <= 130; ++tenths)
        thumb->setSliderPosition(tenths);
    thumb->setSliderDown(false);
    EXPECT_EQ(States(), beforeDrag + 1);
    EXPECT_DOUBLE_EQ(first->roundRectRadiusX, 13);
    EXPECT_DOUBLE_EQ(second->roundRectRadiusX, 13);
    EXPECT_EQ(panel.RadiusXLabel->text(), u"Radius X - 13%");
    // Several rectangles: the caption after a change shows the first one's radius.
    panel.cbRadiusY->slider()->setValue(250);
    EXPECT_DOUBLE_EQ(second->roundRectRadiusY, 25);
    EXPECT_EQ(panel.RadiusYLabel->text(), u"Radius Y - 25%");
}

TEST_F(ShapePanelTest, APickedTextureFillsEverySelectedShape)
{
    const auto first = Rect(20);
    const auto second = Rect(140);
    for (const auto& shape : {first, second})
        shape->fillStyle = QStringLiteral("Image");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The spaces in the file name must reach the caption and the shape unchanged.
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("tagwright wood grain.png"));
    ASSERT_TRUE(picture.save(file));
    ShapePropertiesFlyout& panel = OpenPanel();
    // Several objects: the plain fill colour, no texture row, until a fill style is chosen.
    EXPECT_FALSE(panel.TPButtonGrid->isVisibleTo(&panel));
    // The list has no entry chosen for several shapes, so "Image" is a change here even though
    // both shapes already carry that style.
    panel.FillStroke->cbFillStyle->setCurrentIndex(panel.FillStroke->cbFillStyle->findText(QStringLiteral("Image")));
    // The browse button clicked below sits in this part of the panel, so there is no point in
    // going on if the row is hidden.
    ASSERT_TRUE(panel.TPButtonGrid->isVisibleTo(&panel));
    EXPECT_EQ(panel.texturePathText->text(), u"Texture File");

    const qsizetype before = States();
    // The answer has to be queued before the click, which takes it in place of a file picked by a
    // user.
    pickers.openAnswers = {file};
    QTest::mouseClick(panel.texturePathBrowse, Qt::LeftButton);
    EXPECT_EQ(panel.texturePathText->text(), u"tagwright wood grain.png") << "the name, without its folder";
    EXPECT_EQ(States(), before + 1);
    // With only the second shape selected, the texture read back is its own, which shows that the
    // pick went beyond the first shape.
    page->ClearAllSelection();
    page->AddSelectionToCanvas(second);
    EXPECT_EQ(page->GetFontTexturePaint(), u"tagwright wood grain.png");
    QFile::remove(file);
}

TEST_F(ShapePanelTest, ColumnsSwitchAtTheWideWindowWidth)
{
    Rect(20)->isRoundRect = true;
    for (const int width : {1023, 1024}) {
        // The layout's size constraint and the minimum size could both keep the page wider than
        // asked, and the test depends on a single pixel: 1023 is still narrow, 1024 is wide.
        page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        page->setMinimumSize(0, 0);
        page->resize(width, 800);
        QCoreApplication::processEvents();
        ShapePropertiesFlyout& panel = OpenPanel();
        // The panel needs its own round of events after opening, since the positions read below
        // are valid only once it is laid out.
        QCoreApplication::processEvents();
        // Both corners are converted to panel coordinates, so they can be compared whatever their
        // parent widgets are.
        const QPoint left = panel.cbRoundTL->mapTo(&panel, QPoint());
        const QPoint right = panel.cbRoundTR->mapTo(&panel, QPoint());
        if (width == 1024) {
            EXPECT_GT(right.x(), left.x()) << "two columns: beside";
            EXPECT_EQ(right.y(), left.y());
        } else {
            EXPECT_EQ(right.x(), left.x()) << "one column: below";
            EXPECT_GT(right.y(), left.y());
        }
        EXPECT_EQ(panel.TPButtonGrid->maximumWidth(), width == 1024 ? 535 : 255);
        host->settingsPopup()->Close();
    }
}

} // namespace
