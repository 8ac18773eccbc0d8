// The grid panel opened by the real designer page: units and divisions survive a restart of the page, the grid
// is drawn in centimetres at the pitch a ruler gives (measured in the pixels of the view; a screenshot is kept),
// and a font imported through the panel is what a text prints with, embedded (pdffonts).
#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"
#include "panels/document/DocumentPanels.h"
#include "panels/document/GridPropertiesFlyout.h"
#include "panels/object/ObjectPanels.h"

#include "canvas/XText.h"
#include "platform/ui/RenderTarget.h"
#include "support/Artefacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

using namespace designertest;
using ApplicationSettings::GridPropertiesFlyout;

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class GridPanelOnThePage : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        OpenRegistered();
    }
    void OpenRegistered()
    {
        Open();
        ApplicationSettings::RegisterObjectPanels(*page);
        ApplicationSettings::RegisterDocumentPanels(*page);
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
    }
    GridPropertiesFlyout* OpenPanel()
    {
        host->GridSetup();
        QCoreApplication::processEvents();
        PanelPopup* popup = host->Popup(PanelKind::GridPropertiesFlyout);
        return popup ? dynamic_cast<GridPropertiesFlyout*>(popup->Panel()) : nullptr;
    }
    DockedPanelHost* host = nullptr;
};

// A wide window widens the one column of controls to 565 and sets the two grid switches side by side in
// equal halves of it; a narrow one keeps 280 and puts the snap switch below the display switch. The font
// section stays below the grid settings, and nothing is cut at either width.
TEST_F(GridPanelOnThePage, DockedAtBothWidthsWithNothingCut)
{
    const QString artefacts = testsupport::ArtefactsFolder();
    const struct {
        int window;
        int column;
    } cases[] = {{1280, 565}, {1024, 565}, {1023, 280}};
    for (const auto& c : cases) {
        page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        page->setMinimumSize(0, 0);
        page->resize(c.window, 800);
        QCoreApplication::processEvents();
        GridPropertiesFlyout* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->TwoColumns(), c.window >= 1024);
        QTest::qWait(50);
        const QWidget* viewport = panel->Scroller()->viewport();
        const auto at = [&](const QWidget* w) { return QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()); };
        for (const QWidget* w : panel->Scroller()->widget()->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            EXPECT_LE(at(w).right(), viewport->width()) << c.window << " " << w->objectName().toStdString();
        }
        const int left = at(panel->UnitsComboBox).left();
        for (const QWidget* w : std::initializer_list<const QWidget*>{panel->UnitsComboBox, panel->DivisionsTextBox,
                                                                      panel->ImportedFontsList}) {
            EXPECT_EQ(w->width(), c.column) << c.window << " " << w->objectName().toStdString();
            EXPECT_EQ(at(w).left(), left) << c.window << " " << w->objectName().toStdString();
        }
        // The fit list and its button together take the column's width.
        EXPECT_LE(at(panel->FitButton).right() - left + 1, c.column) << c.window;
        EXPECT_GT(at(panel->FitList).width(), c.column * 3 / 4) << c.window;
        EXPECT_GT(at(panel->ImportedFontsLabel).top(), at(panel->FitList).bottom()) << c.window;

        const QRect display = at(panel->DisplayGridToggle);
        const QRect snap = at(panel->SnapToGridToggle);
        if (panel->TwoColumns()) {
            EXPECT_EQ(snap.top(), display.top()) << c.window;
            EXPECT_EQ(display.left(), left) << c.window;
            // Equal halves, within the odd pixel of 565.
            const int first = snap.left() - left;
            const int second = c.column - first;
            EXPECT_LE(std::abs(first - second), 1) << c.window << ": halves " << first << " and " << second;
        } else {
            EXPECT_EQ(snap.left(), display.left()) << c.window;
            EXPECT_GT(snap.top(), display.bottom()) << c.window;
        }
        EXPECT_TRUE(page->grab().save(artefacts + QStringLiteral("/grid-panel-%1.png").arg(c.window)));
        panel->GoBack();
    }
}

TEST_F(GridPanelOnThePage, UnitsAndDivisionsSurviveARestart)
{
    GridPropertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->UnitsComboBox->setCurrentIndex(1);
    panel->DivisionsTextBox->setText(QStringLiteral("2"));
    panel->DisplayGridToggle->setChecked(true);
    panel->GoBack();
    EXPECT_FALSE(XSingleton::Instance().Busy);

    page.reset();
    XSingleton& state = XSingleton::Instance();
    state.Units = QStringLiteral("Inches");
    state.DivisionsPerInch = 4;
    state.DisplayGrid = false;
    OpenRegistered();
    EXPECT_EQ(state.Units, QStringLiteral("Centimeters"));
    EXPECT_EQ(state.DivisionsPerInch, 2);
    EXPECT_TRUE(state.DisplayGrid);
    GridPropertiesFlyout* reopened = OpenPanel();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->UnitsComboBox->currentIndex(), 1);
    EXPECT_EQ(reopened->DivisionsTextBox->text(), QStringLiteral("2"));
    reopened->GoBack();
}

// Vertical grid lines along one row of the view: their mean pitch in pixels is half a centimetre at the zoom.
TEST_F(GridPanelOnThePage, TheGridIsDrawnInCentimetres)
{
    GridPropertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->DisplayGridToggle->setChecked(true);
    panel->UnitsComboBox->setCurrentIndex(1);
    panel->DivisionsTextBox->setText(QStringLiteral("2"));
    panel->GoBack();
    QTest::qWait(50);
    const QString artefacts = testsupport::ArtefactsFolder();
    EXPECT_TRUE(page->grab().save(artefacts + QStringLiteral("/designer-centimetres.png")));

    const QImage shown = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double pitch = page->zoomfactor * 96.0 / 2.54 / 2.0;
    // Half way between two horizontal lines, across the first three centimetres of the label.
    const int row = At(QPointF(0, 96.0 / 2.54 / 4.0)).y();
    const int from = At(QPointF(2, 0)).x();
    const int to = At(QPointF(3 * 96.0 / 2.54 + 2, 0)).x();
    std::vector<double> lines;
    for (int x = from; x <= to; ++x) {
        // A grid line darkens the white label a little; anti-aliasing may spread it over two pixels.
        if (qGray(shown.pixel(x, row)) < 245) {
            if (!lines.empty() && x - lines.back() < 2.5)
                lines.back() = (lines.back() + x) / 2.0;
            else
                lines.push_back(x);
        }
    }
    ASSERT_GE(lines.size(), 5u) << "grid lines found along the row";
    const double measured = (lines.back() - lines.front()) / double(lines.size() - 1);
    EXPECT_NEAR(measured, pitch, 0.75) << "zoom " << page->zoomfactor;
}

TEST_F(GridPanelOnThePage, AnImportedFontPrintsEmbedded)
{
    QTemporaryDir source;
    const QString font = QDir(source.path()).filePath(QStringLiteral("Probe.ttf"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/fonts/make_probe_font.py"), font,
                                 QStringLiteral("Tagwright Probe Print")}),
              0);
    XSingleton& state = XSingleton::Instance();
    state.ImportedFontsList.clear();
    state.SortOutBarcodeFontsAndNonBarcodeFonts();
    pickers.folderAnswers = {source.path()};
    GridPropertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->ImportButton->click();
    ASSERT_EQ(dialogs.shown.value(0), QStringLiteral("1 Fonts imported successfully."));
    panel->GoBack();
    ASSERT_EQ(state.ImportedFontsListMinusBarcode.size(), 1);

    auto text = std::make_shared<XText>();
    text->FontName = XSingleton::ImportedFontDisplayName(*state.ImportedFontsListMinusBarcode.first());
    text->FontSize = 40;
    text->TextValue = QStringLiteral("Probe");
    text->width = 300;
    text->height = 80;
    const auto element = text->GetNewElement();
    ASSERT_NE(element, nullptr);
    const QString pdf = QDir(source.path()).filePath(QStringLiteral("printed.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        platform::ui::RenderElement(painter, *element, QRectF(0, 0, 3000, 800));
    }
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("TagwrightProbePrint"))) << fonts.toStdString();
    for (const QString& line : fonts.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("TagwrightProbePrint"))) {
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "embedded: " << line.toStdString();
        }

    // Tidy: the next tests start without imported fonts.
    dialogs.answers = {QStringLiteral("Ok")};
    panel = OpenPanel();
    panel->ClearButton->click();
    panel->GoBack();
    EXPECT_TRUE(state.ImportedFontsList.isEmpty());
}

} // namespace
