// The grid and units panel against a recording designer: what it shows when it opens, the divisions it stores
// for what is typed per unit, the unit change and its calls in order, the switches, the fit list and the help
// link. The bounds per unit are checked as a table.
#include "panels/document/GridPropertiesFlyout.h"

#include "app/state/GridDivisions.h"
#include "app/state/XSingleton.h"
#include "panels/document/GridPanelDesigner.h"
#include "panels/object/PanelWidgets.h"
#include "platform/ApplicationData.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

using namespace ApplicationSettings;
using Rad::Iviru::Util::XSingleton;
namespace Grid = Rad::Iviru::Util::GridDivisions;

namespace {

// Drives the real grid panel while a recorder stands in for the designer behind it, so that a test
// can compare both the shared XSingleton state and the exact order of the calls an edit causes.
// The fixture resets that state before each test; whatever a test wants the panel to show has to
// be in the state before Open, which builds and loads a new panel and then empties the record.
// Tests then edit the panel's controls and read the state and the calls back. The table of
// divisions needs no panel and goes straight to the parsing and caption functions.
class FakeGridDesigner : public GridPanelDesigner {
public:
    QStringList calls;
    bool fontsInUse = false;
    void InitForGrid() override { calls << "InitForGrid"; }
    void SetupLocalSettings() override { calls << "SetupLocalSettings"; }
    void Redraw() override { calls << "Redraw"; }
    void InitAllForDrawGridLinesToggle() override { calls << "InitAllForDrawGridLinesToggle"; }
    void FitAction(const QString& fit) override { calls << "FitAction " + fit; }
    void ResetDataSource() override { calls << "ResetDataSource"; }
    // The one answer the fake gives back. A test sets it through fontsInUse, and asking leaves no
    // entry in calls, so the expected lists hold commands only.
    bool GotUseImportedFonts() const override { return fontsInUse; }
    // The switch is recorded as a number, so the expected lists read "Cover 1" for on and "Cover
    // 0" for off.
    void TurnOnOffCoverUpPage(bool on) override { calls << QStringLiteral("Cover %1").arg(on); }
    void OnOffBarcodeButton(bool on) override { calls << QStringLiteral("BarcodeButton %1").arg(on); }
    void ClearUndoRedo() override { calls << "ClearUndoRedo"; }
    // Just the last part of the address is kept, so the expected call does not depend on the
    // folder the help lies in.
    void LaunchUri(const QUrl& address) override { calls << "Launch " + address.fileName(); }
};

class GridPanel : public ::testing::Test {
protected:
    // XSingleton outlives a test, so every value the tests rely on is set again here. Snap starts
    // on and display off, so switching each one over is a real change, and the empty font list is
    // what makes importing available.
    void SetUp() override
    {
        XSingleton& state = XSingleton::Instance();
        state.Units = Grid::Inches;
        state.DivisionsPerInch = 4;
        state.SnapToGrid = true;
        state.DisplayGrid = false;
        state.ImportedFontsList.clear();
        window.resize(1280, 800);
    }
    // A second call replaces the panel and destroys the earlier one, so a reference from an
    // earlier Open must not be used after it.
    GridPropertiesFlyout& Open()
    {
        panel = std::make_unique<GridPropertiesFlyout>(&designer, &window);
        panel->Load();
        panel->show();
        // Emptied after loading and showing, so a test's list starts with its own first edit.
        designer.calls.clear();
        return *panel;
    }
    // Members are destroyed in reverse order: the panel goes first, while the designer and the
    // window whose addresses it was given still exist. Keep panel declared last.
    QWidget window;
    FakeGridDesigner designer;
    std::unique_ptr<GridPropertiesFlyout> panel;
};

TEST(GridDivisions, BoundsPerUnit)
{
    // A refused text gives 4 in either unit. Surrounding blanks are accepted, fractions are not.
    // Unit names are matched with their case: "inches" refuses 8, which "Inches" would take under
    // 1..10, and "Millimeters" still accepts 3.
    const struct {
        const char* units;
        const char* typed;
        int stored;
    } cases[] = {
        {"Inches", "1", 1},      {"Inches", "10", 10},    {"Inches", "0", 4},          {"Inches", "11", 4},
        {"Inches", "-3", 4},     {"Inches", "abc", 4},    {"Inches", "", 4},           {"Inches", "2.5", 4},
        {"Inches", " 7 ", 7},    {"Inches", "30000", 4},  {"Inches", "2000000000", 4}, {"Centimeters", "5", 5},
        {"Centimeters", "6", 4}, {"Centimeters", "1", 1}, {"Centimeters", "0", 4},     {"inches", "8", 4},
        {"Millimeters", "3", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Grid::Parse(QString::fromLatin1(c.typed), QString::fromLatin1(c.units), QLocale::c()), c.stored)
            << c.units << " '" << c.typed << "'";
    EXPECT_EQ(Grid::Caption(Grid::Inches), QStringLiteral("Divisions per Inch (1..10)"));
    EXPECT_EQ(Grid::Caption(Grid::Centimeters), QStringLiteral("Divisions per Centimeter (1..5)"));
}

TEST_F(GridPanel, OpensWithTheStateItShows)
{
    // The centimetre round uses 3 rather than 4, so the box cannot pass by showing the number
    // every refused text falls back to.
    for (const bool inches : {true, false}) {
        XSingleton::Instance().Units = inches ? Grid::Inches : Grid::Centimeters;
        XSingleton::Instance().DivisionsPerInch = inches ? 4 : 3;
        GridPropertiesFlyout& p = Open();
        EXPECT_EQ(p.UnitsComboBox->count(), 2);
        EXPECT_EQ(p.UnitsComboBox->currentIndex(), inches ? 0 : 1);
        EXPECT_EQ(p.DivisionsTextBox->text(), inches ? QStringLiteral("4") : QStringLiteral("3"));
        EXPECT_EQ(p.DivisionsTextBlock->text(), inches ? QStringLiteral("Divisions per Inch (1..10)")
                                                       : QStringLiteral("Divisions per Centimeter (1..5)"));
        EXPECT_TRUE(p.SnapToGridToggle->isChecked());
        EXPECT_FALSE(p.DisplayGridToggle->isChecked());
        EXPECT_EQ(p.FitList->count(), 3);
        // isVisibleTo asks about the panel alone, so the answer does not need the outer window,
        // which the fixture leaves hidden.
        EXPECT_FALSE(p.HelpButton->isVisibleTo(&p));
        EXPECT_TRUE(p.ImportButton->isVisibleTo(&p));
        // Opening never rebuilds the catalogue nor stores anything.
        EXPECT_TRUE(designer.calls.isEmpty()) << designer.calls.join(' ').toStdString();
    }
}

TEST_F(GridPanel, TypedDivisionsAreStoredWithinTheUnitsBoundsAndTheBoxKeepsTheText)
{
    const struct {
        bool inches;
        const char* typed;
        int stored;
    } cases[] = {{true, "0", 4},   {true, "11", 4}, {true, "abc", 4}, {true, "", 4},
                 {true, "10", 10}, {false, "6", 4}, {false, "5", 5}};
    // "11" passes through "1", which is within bounds, and must still end at 4 instead of staying
    // at 1. The refused text itself stays in the box.
    for (const auto& c : cases) {
        XSingleton::Instance().Units = c.inches ? Grid::Inches : Grid::Centimeters;
        GridPropertiesFlyout& p = Open();
        // Emptying the box is an edit too, so the record is cleared after it and holds the typed
        // keys alone.
        p.DivisionsTextBox->selectAll();
        p.DivisionsTextBox->del();
        designer.calls.clear();
        QTest::keyClicks(p.DivisionsTextBox, QString::fromLatin1(c.typed));
        EXPECT_EQ(XSingleton::Instance().DivisionsPerInch, c.stored) << c.typed;
        EXPECT_EQ(p.DivisionsTextBox->text(), QString::fromLatin1(c.typed));
        if (*c.typed) {
            // Each key may bring its own group of calls, so only the last three are compared.
            EXPECT_EQ(designer.calls.mid(designer.calls.size() - 3),
                      (QStringList{"InitForGrid", "SetupLocalSettings", "Redraw"}))
                << c.typed;
        }
    }
}

TEST_F(GridPanel, AUnitChangeRechecksTheCountAndRebuildsTheCatalogue)
{
    XSingleton::Instance().DivisionsPerInch = 8;
    GridPropertiesFlyout& p = Open();
    // 8 is allowed per inch but not per centimetre, where the bound is 5, so the change of unit
    // has to bring the count back to 4.
    p.UnitsComboBox->setCurrentIndex(1);
    XSingleton& state = XSingleton::Instance();
    EXPECT_EQ(state.Units, Grid::Centimeters);
    EXPECT_EQ(state.DivisionsPerInch, 4);
    EXPECT_EQ(p.DivisionsTextBox->text(), QStringLiteral("4"));
    EXPECT_EQ(p.DivisionsTextBlock->text(), QStringLiteral("Divisions per Centimeter (1..5)"));
    // The whole list is compared: rewriting the box from 8 to 4 must not add a second group of
    // calls. ResetDataSource comes between the two calls that typed divisions also make.
    EXPECT_EQ(designer.calls, (QStringList{"InitForGrid", "ResetDataSource", "SetupLocalSettings", "Redraw"}));

    // 3 per centimetre stay 3 per inch; back to centimetres they stay 3.
    p.DivisionsTextBox->setText(QStringLiteral("3"));
    p.UnitsComboBox->setCurrentIndex(0);
    EXPECT_EQ(state.Units, Grid::Inches);
    EXPECT_EQ(state.DivisionsPerInch, 3);
    EXPECT_EQ(p.DivisionsTextBox->text(), QStringLiteral("3"));
}

TEST_F(GridPanel, SwitchesFitAndHelp)
{
    GridPropertiesFlyout& p = Open();
    p.DisplayGridToggle->setChecked(true);
    EXPECT_TRUE(XSingleton::Instance().DisplayGrid);
    p.SnapToGridToggle->setChecked(false);
    EXPECT_FALSE(XSingleton::Instance().SnapToGrid);
    // Three calls for two switches: the display switch stores and then redraws the grid lines, the
    // snap switch just stores.
    EXPECT_EQ(designer.calls,
              (QStringList{"SetupLocalSettings", "InitAllForDrawGridLinesToggle", "SetupLocalSettings"}));

    designer.calls.clear();
    p.FitButton->click(); // nothing chosen: nothing happens
    for (int row = 0; row < 3; ++row) {
        p.FitList->setCurrentRow(row);
        p.FitButton->click();
    }
    EXPECT_EQ(designer.calls, (QStringList{"FitAction Fit Width", "FitAction Fit Height", "FitAction Fit Both"}));

    // A tap beside the controls takes the focus from the divisions box.
    QApplication::setActiveWindow(&p);
    p.DivisionsTextBox->setFocus();
    // A widget has the focus only in the active window, hence the activation above. Without this
    // check the later one would pass for a box that had not been focused at all.
    ASSERT_TRUE(p.DivisionsTextBox->hasFocus());
    QTest::mouseClick(p.Scroller()->widget(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(p.DivisionsTextBox->hasFocus());

    designer.calls.clear();
    p.HelpXButton->click();
    EXPECT_EQ(designer.calls, QStringList{"Launch ImportingFonts.html"});
    EXPECT_TRUE(QFileInfo::exists(GridPropertiesFlyout::HelpAddress().toLocalFile()));
    // One click dims both forms of the link to half opacity, though just one of them was pressed.
    EXPECT_DOUBLE_EQ(PanelWidgets::Opacity(*p.HelpXButton), 0.5);
    EXPECT_DOUBLE_EQ(PanelWidgets::Opacity(*p.HelpButton), 0.5);
    p.HelpXButton->click();
    EXPECT_EQ(designer.calls.size(), 2) << "the dimmed link still works";
}

TEST_F(GridPanel, FontCommandsOfferedByWhatIsImportedAndStoppedByFontsInUse)
{
    testsupport::FakeMessageDialogs dialogs;
    testsupport::FakePickers pickers;
    XSingleton& state = XSingleton::Instance();
    state.ImportedFontsFolder = QDir(platform::ApplicationData::Current().LocalFolder()).filePath("ImportedFonts");
    // Fonts left by an earlier run would still be in the folder when its emptiness is checked at
    // the end.
    QDir(state.ImportedFontsFolder).removeRecursively();
    QTemporaryDir source;
    // One font under two file names: the import counts files, not families, so two are reported
    // and listed.
    for (const char* name : {"First.ttf", "Second.ttf"})
        ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", QDir(source.path()).filePath(name)));

    GridPropertiesFlyout& p = Open();
    EXPECT_FALSE(PanelPage::IsUnavailable(p.ImportButton));
    EXPECT_TRUE(PanelPage::IsUnavailable(p.ClearButton));

    // In use: the warning, however it is dismissed, ends the import before any folder is asked for.
    designer.fontsInUse = true;
    pickers.folderAnswers = {source.path()};
    p.ImportButton->click();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.value(0).contains("still in use"));
    // The unused answer stays queued and serves the second import below.
    EXPECT_EQ(pickers.folderAnswers.size(), 1) << "no folder was asked for";
    EXPECT_EQ(designer.calls, (QStringList{"BarcodeButton 0", "Cover 0"})) << "the closing rule ran";

    designer.fontsInUse = false;
    designer.calls.clear();
    dialogs.shown.clear();
    p.ImportButton->click();
    EXPECT_EQ(dialogs.shown, QStringList{"2 Fonts imported successfully."});
    EXPECT_EQ(p.ImportedFontsList->count(), 2);
    EXPECT_TRUE(p.ImportedFontsList->item(0)->text().startsWith("DejaVu Sans\nFile : First.ttf"));
    // The cover goes up before the import and comes off as the last call. The refused import above
    // has no "Cover 1", since it stopped before that point.
    EXPECT_EQ(designer.calls, (QStringList{"Cover 1", "BarcodeButton 0", "Cover 0"}));
    EXPECT_FALSE(state.Busy);

    // Reopened: removal is offered, importing is not (and does nothing but close).
    GridPropertiesFlyout& again = Open();
    EXPECT_TRUE(PanelPage::IsUnavailable(again.ImportButton));
    EXPECT_FALSE(PanelPage::IsUnavailable(again.ClearButton));
    again.ImportButton->click();
    EXPECT_EQ(state.ImportedFontsList.size(), 2);

    dialogs.shown.clear();
    designer.calls.clear();
    dialogs.answers = {"Cancel"};
    again.ClearButton->click();
    EXPECT_EQ(state.ImportedFontsList.size(), 2);
    // A declined removal leaves no calls at all, unlike a refused import, which still runs its
    // closing calls.
    EXPECT_TRUE(designer.calls.isEmpty()) << designer.calls.join(' ').toStdString();

    designer.fontsInUse = true;
    dialogs.shown.clear();
    again.ClearButton->click();
    EXPECT_EQ(dialogs.shown.size(), 1) << "only the warning, no confirmation";
    EXPECT_EQ(state.ImportedFontsList.size(), 2);

    designer.fontsInUse = false;
    dialogs.shown.clear();
    dialogs.answers = {"Ok"};
    again.ClearButton->click();
    // Entry 0 is the question answered with "Ok"; the success message follows it as entry 1.
    EXPECT_EQ(dialogs.shown.value(1), QStringLiteral("Imported Fonts removed successfully."));
    EXPECT_TRUE(state.ImportedFontsList.isEmpty());
    EXPECT_EQ(again.ImportedFontsList->count(), 0);
    // The undo history goes first, before the other calls of the removal; those are left open
    // here.
    EXPECT_TRUE(designer.calls.startsWith("ClearUndoRedo"));
    EXPECT_TRUE(QDir(state.ImportedFontsFolder).entryList(QDir::Files).isEmpty());
}

} // namespace
