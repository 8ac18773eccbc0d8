/*
 * Shows the grid settings and the imported fonts, and carries changes to them into XSingleton and
 * on to the designer page. A widget's signal passes the acceptChanges test, its handler stores the
 * new value in XSingleton, and only then is the designer told to rebuild, save or redraw from it.
 * pageRoot_Loaded goes the other way and fills the widgets from XSingleton. The two font commands
 * check that no imported font is in use, let FontImport do the work while the page is covered, and
 * leave through endFontCommand, which lifts the cover and clears Busy.
 */
#include "panels/document/GridPropertiesFlyout.h"

#include "app/state/FontCatalogue.h"
#include "app/state/GridDivisions.h"
#include "app/state/XSingleton.h"
#include "panels/document/FontImport.h"
#include "panels/document/GridPanelDesigner.h"
#include "panels/object/PanelWidgets.h"
#include "platform/ApplicationData.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
namespace Grid = Rad::Iviru::Util::GridDivisions;

namespace {

const QString InUseText = QStringLiteral("There are one or more imported fonts that are still in use. Please ensure "
                                         "these fonts are not in use before you proceed.");
constexpr int BoxHeight = 44;

QCheckBox* makeSwitch(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setMinimumHeight(BoxHeight);
    return box;
}

QListWidget* makeListBox(QWidget* parent, const QString& name, const QString& tip)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    // Rows a finger can pick.
    list->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 40px; }"));
    return list;
}

// ShowAsync hands back the chosen command as its result, as ClearImportedFonts relies on; here
// there is one button and the answer is dropped.
void showMessage(const QString& text, const QString& title)
{
    platform::MessageDialog dialog(text, title);
    dialog.Commands = {{QStringLiteral("Ok"), 0}};
    dialog.ShowAsync();
}

// Falls back to the home folder when the documents folder does not exist, so that the folder
// picker gets a usable starting place.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

// The designer may be null: the handlers test rootPage before they use it. Signals are connected
// at the end, so the values given to widgets while they are built reach no handler.
GridPropertiesFlyout::GridPropertiesFlyout(GridPanelDesigner* designer, QWidget* windowSource)
    : PanelPage(QStringLiteral("Grid and Units"), windowSource), rootPage(designer)
{
    setObjectName(QStringLiteral("GridPropertiesFlyout"));
    using PanelWidgets::MakeButton;
    using PanelWidgets::MakeCaption;

    QWidget* first = new QWidget(this);
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    firstLayout->addWidget(MakeCaption(first, QStringLiteral("UnitsLabel"), QStringLiteral("Units")));
    UnitsComboBox = PanelWidgets::MakeList(first, QStringLiteral("UnitsComboBox"),
                                           QStringLiteral("Unit of the rulers and of the label sizes"));
    firstLayout->addWidget(UnitsComboBox);
    DivisionsTextBlock = MakeCaption(first, QStringLiteral("DivisionsTextBlock"), Grid::Caption(Grid::Inches));
    firstLayout->addWidget(DivisionsTextBlock);
    DivisionsTextBox = new QLineEdit(first);
    DivisionsTextBox->setObjectName(QStringLiteral("DivisionsTextBox"));
    DivisionsTextBox->setToolTip(QStringLiteral("Grid lines per unit"));
    DivisionsTextBox->setMinimumHeight(BoxHeight);
    DivisionsTextBox->setInputMethodHints(Qt::ImhDigitsOnly);
    firstLayout->addWidget(DivisionsTextBox);

    // The two grid switches, side by side in equal halves of the column in a wide window.
    m_switchesBox = new QWidget(first);
    auto* switches = new QGridLayout(m_switchesBox);
    switches->setContentsMargins(0, 0, 0, 0);
    DisplayGridToggle = makeSwitch(first, QStringLiteral("DisplayGridToggle"), QStringLiteral("Display Grid"),
                                   QStringLiteral("Draw the grid on the label"));
    // The snap caption and switch get no cell here, since their place depends on the width;
    // SetupDynamicFlyout puts them into the grid, which also makes them children of m_switchesBox.
    SnapToGridLabel = MakeCaption(first, QStringLiteral("SnapToGridLabel"), QStringLiteral("Snap to Grid"));
    SnapToGridToggle = makeSwitch(first, QStringLiteral("SnapToGridToggle"), QStringLiteral("On"),
                                  QStringLiteral("Objects snap to the grid as they move and size"));
    switches->addWidget(MakeCaption(first, QStringLiteral("DisplayGridLabel"), QStringLiteral("Grid")), 0, 0);
    switches->addWidget(DisplayGridToggle, 1, 0);
    firstLayout->addWidget(m_switchesBox);
    m_switches = switches;

    FitLabelText = MakeCaption(first, QStringLiteral("FitLabelText"), QStringLiteral("Fit Label"));
    firstLayout->addWidget(FitLabelText);
    auto* fitRow = new QHBoxLayout;
    FitList = makeListBox(first, QStringLiteral("FitList"), QStringLiteral("How the label fits the window"));
    // FitClick turns the row number into a fit name through its own table, so the order here and
    // there must stay the same.
    FitList->addItems({QStringLiteral("Fit Width"), QStringLiteral("Fit Height"), QStringLiteral("Fit Both")});
    // Three rows of the 40 pixels set in makeListBox, plus 6, make 126, so the three choices show
    // without scrolling.
    FitList->setFixedHeight(3 * 40 + 6);
    FitButton = MakeButton(first, QStringLiteral("FitButton"), QStringLiteral("fit"),
                           QStringLiteral("Fit the label to the window as chosen"));
    fitRow->addWidget(FitList);
    fitRow->addWidget(FitButton, 0, Qt::AlignTop);
    firstLayout->addLayout(fitRow);
    m_fitRow = fitRow;
    // One column of controls at any width: a wide window widens the controls and sets the switches side by
    // side, the fonts stay below the grid settings.
    WideGroup()->addWidget(first);
    m_sections.append(first);

    QWidget* second = new QWidget(this);
    auto* secondLayout = new QVBoxLayout(second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    auto* fontHeader = new QHBoxLayout;
    ImportedFontsLabel = MakeCaption(second, QStringLiteral("ImportedFontsLabel"), QStringLiteral("Imported Fonts"));
    HelpXButton = MakeButton(second, QStringLiteral("HelpXButton"), QStringLiteral("help"),
                             QStringLiteral("How to import fonts (opens the help page)"));
    fontHeader->addWidget(ImportedFontsLabel, 1);
    fontHeader->addWidget(HelpXButton);
    secondLayout->addLayout(fontHeader);
    auto* fontButtons = new QHBoxLayout;
    ImportButton = MakeButton(second, QStringLiteral("ImportButton"), QStringLiteral("import"),
                              QStringLiteral("Import the TrueType fonts of a folder"));
    ImportButton->setText(QStringLiteral("Import Fonts"));
    ImportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ClearButton = MakeButton(second, QStringLiteral("ClearButton"), QStringLiteral("remove"),
                             QStringLiteral("Remove the imported fonts"));
    ClearButton->setText(QStringLiteral("Remove Imported Fonts"));
    ClearButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fontButtons->addWidget(ImportButton);
    fontButtons->addWidget(ClearButton);
    fontButtons->addStretch(1);
    secondLayout->addLayout(fontButtons);
    m_fontButtons = fontButtons;
    ImportedFontsList = makeListBox(second, QStringLiteral("ImportedFontsList"), QStringLiteral("The imported fonts"));
    ImportedFontsList->setMinimumHeight(160);
    secondLayout->addWidget(ImportedFontsList);
    HelpButton = MakeButton(second, QStringLiteral("HelpButton"), QStringLiteral("help"),
                            QStringLiteral("How to import fonts (opens the help page)"));
    secondLayout->addWidget(HelpButton);
    WideGroup()->addWidget(second);
    m_sections.append(second);

    // The imported-font section is offered; the second help link stands in for it only when it is not.
    const bool fonts = XSingleton::Instance().TurnOnImportFonts;
    // Both help buttons lead to Button_Tapped_1 and hang on the same flag with opposite sense, so
    // exactly one of them is offered.
    HelpButton->setVisible(!fonts);
    for (QWidget* w :
         std::initializer_list<QWidget*>{HelpXButton, ImportedFontsLabel, ClearButton, ImportButton, ImportedFontsList})
        w->setVisible(fonts);

    // The four setting signals are ignored while acceptChanges is false, so code can set a widget
    // without storing the value again or rebuilding the page.
    connect(UnitsComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (acceptChanges)
            UnitsComboBox_SelectionChanged_1();
    });
    connect(DivisionsTextBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (acceptChanges)
            HandleDivisions(text);
    });
    connect(DisplayGridToggle, &QCheckBox::toggled, this, [this](bool on) {
        if (acceptChanges)
            DisplayGridToggle_Toggled_1(on);
    });
    connect(SnapToGridToggle, &QCheckBox::toggled, this, [this](bool on) {
        if (acceptChanges)
            SnapToGridToggle_Toggled_1(on);
    });
    connect(FitButton, &QToolButton::clicked, this, &GridPropertiesFlyout::FitClick);
    // Activating a row does the same as the button; merely selecting one changes nothing until the
    // button is pressed.
    connect(FitList, &QListWidget::itemActivated, this, &GridPropertiesFlyout::FitClick);
    connect(HelpXButton, &QToolButton::clicked, this, &GridPropertiesFlyout::Button_Tapped_1);
    connect(HelpButton, &QToolButton::clicked, this, &GridPropertiesFlyout::Button_Tapped_1);
    connect(ImportButton, &QToolButton::clicked, this, &GridPropertiesFlyout::ImportFonts);
    connect(ClearButton, &QToolButton::clicked, this, &GridPropertiesFlyout::ClearImportedFonts);
}

// Closing happens here, while the object is still a GridPropertiesFlyout; from the base destructor
// virtual calls would no longer reach this class's overrides.
GridPropertiesFlyout::~GridPropertiesFlyout()
{
    CloseIfOpen();
}

// A non-empty FontImportHelpPage setting replaces the help page in the assets folder. It is taken
// as a URL as it stands, while the built-in path is turned into a file URL.
QUrl GridPropertiesFlyout::HelpAddress()
{
    const QString set =
        platform::ApplicationData::Current().LocalSettings().value(QStringLiteral("FontImportHelpPage")).toString();
    if (!set.isEmpty())
        return QUrl(set);
    return QUrl::fromLocalFile(
        QDir(platform::ApplicationData::Current().AssetsFolder()).filePath(QStringLiteral("help/ImportingFonts.html")));
}

// Needs acceptChanges to be false while it runs. Otherwise clearing a filled unit list gives index
// -1, which the handler stores as centimeters, and adding the items selects row 0, which it stores
// as inches, both before state.Units is read below.
void GridPropertiesFlyout::pageRoot_Loaded()
{
    XSingleton& state = XSingleton::Instance();
    if (state.SCRAPBOOKAPP)
        FitLabelText->setText(QStringLiteral("Fit Scrapbook Page"));
    else if (state.POSTERAPP)
        FitLabelText->setText(QStringLiteral("Fit Poster"));
    // Off while the widgets are filled, because showing stored values is no change to undo. The
    // end of the method sets it to true whatever it was before.
    state.SaveUndoState = false;
    SnapToGridToggle->setChecked(state.SnapToGrid);
    DisplayGridToggle->setChecked(state.DisplayGrid);
    DivisionsTextBox->setText(QString::number(state.DivisionsPerInch));
    UnitsComboBox->clear();
    UnitsComboBox->addItems({Grid::Inches, Grid::Centimeters});
    const bool inches = Grid::IsInches(state.Units);
    UnitsComboBox->setCurrentIndex(inches ? 0 : 1);
    // Set directly, because the unit handler that normally changes this caption does not run
    // during loading.
    DivisionsTextBlock->setText(Grid::Caption(inches ? Grid::Inches : Grid::Centimeters));
    // Undoes the dimming that Button_Tapped_1 leaves on the help buttons.
    PanelWidgets::SetOpacity(*HelpXButton, 1.0);
    PanelWidgets::SetOpacity(*HelpButton, 1.0);
    LoadImportedFonts();
    state.SaveUndoState = true;
    SetupImmportClearButtons();
}

// Can run again at each change of width: the values set for one form are set again for the other.
// The wide form makes the column 565 pixels and the narrow one 280, which leaves the fit list 509
// or 224 beside its button.
void GridPropertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    const bool two = TwoColumns();
    const int width = two ? 565 : 280;
    for (QWidget* w : std::initializer_list<QWidget*>{UnitsComboBox, DivisionsTextBox, ImportedFontsList})
        w->setFixedWidth(width);
    for (QWidget* section : std::as_const(m_sections))
        section->setFixedWidth(width);
    m_switchesBox->setFixedWidth(width);
    // The fit button stands beside its list within the column.
    FitList->setFixedWidth(width - 56);
    // Taken out first so that neither widget is left with two cells. In the wide form they go to
    // rows 0 and 1 of column 2, level with the display switch; in the narrow form to rows 2 and 3
    // of column 0, below it.
    m_switches->removeWidget(SnapToGridLabel);
    m_switches->removeWidget(SnapToGridToggle);
    m_switches->addWidget(SnapToGridLabel, two ? 0 : 2, two ? 2 : 0);
    m_switches->addWidget(SnapToGridToggle, two ? 1 : 3, two ? 2 : 0);
    m_switches->setColumnStretch(0, 1);
    // Equal stretch on columns 0 and 2 gives the halves; the narrow form must set it back to 0, or
    // the empty column would keep its share.
    m_switches->setColumnStretch(2, two ? 1 : 0);
    m_switches->setHorizontalSpacing(0);
    m_fitRow->setContentsMargins(0, 0, two ? 0 : 5, 0);
    m_fontButtons->setContentsMargins(0, 0, two ? 0 : 5, 0);
}

bool GridPropertiesFlyout::KeyboardMayScroll() const
{
    // Off a phone the content moves only while the divisions box does not have focus.
    return !DivisionsTextBox->hasFocus();
}

void GridPropertiesFlyout::Grid_Tapped_1()
{
    // The desktop has no phone form, where the tap would leave the focus alone.
    SnapToGridToggle->setFocus(Qt::MouseFocusReason);
}

// Gets the presses that no child widget took. Moving the focus to the snap switch takes it from
// the divisions box, after which KeyboardMayScroll allows scrolling again.
void GridPropertiesFlyout::mousePressEvent(QMouseEvent* event)
{
    Grid_Tapped_1();
    PanelPage::mousePressEvent(event);
}

// Keeps the typed count when it is valid for the new unit, and otherwise puts Grid::Fallback into
// both the box and the store. The unit must be stored first, since the range check and the caption
// depend on it.
void GridPropertiesFlyout::UnitsComboBox_SelectionChanged_1()
{
    if (!rootPage)
        return;
    XSingleton& state = XSingleton::Instance();
    const bool inches = UnitsComboBox->currentIndex() == 0;
    state.Units = inches ? Grid::Inches : Grid::Centimeters;
    DivisionsTextBlock->setText(Grid::Caption(state.Units));
    bool ok = false;
    // Reads the box and not the stored count: HandleDivisions may have stored a fallback while the
    // box still shows what was typed. Empty or non-numeric text leaves ok false.
    const int typed = QLocale().toInt(DivisionsTextBox->text().trimmed(), &ok);
    int count = typed;
    if (!ok || !Grid::InRange(typed, state.Units)) {
        count = Grid::Fallback;
        // Without the blocker, setText would run HandleDivisions and rebuild, save and redraw the
        // page once more before the calls below do it.
        const QSignalBlocker quiet(DivisionsTextBox);
        DivisionsTextBox->setText(QString::number(count));
    }
    state.DivisionsPerInch = count;
    // Called once unit and count are both stored, so the designer does not see a new unit with an
    // old count. ResetDataSource is needed only here, because the catalogue's size texts depend on
    // the unit and not on the divisions.
    rootPage->InitForGrid();
    rootPage->ResetDataSource();
    rootPage->SetupLocalSettings();
    rootPage->Redraw();
}

// Runs at each change of the text, so half-typed numbers arrive too. The box is not corrected
// here, which would disturb the typing.
void GridPropertiesFlyout::HandleDivisions(const QString& text)
{
    if (!rootPage)
        return;
    XSingleton& state = XSingleton::Instance();
    // The box keeps what was typed; only the stored count falls back.
    state.DivisionsPerInch = Grid::Parse(text, state.Units);
    rootPage->InitForGrid();
    rootPage->SetupLocalSettings();
    rootPage->Redraw();
}

void GridPropertiesFlyout::DisplayGridToggle_Toggled_1(bool on)
{
    if (!rootPage)
        return;
    XSingleton::Instance().DisplayGrid = on;
    // The settings are saved before the page is rebuilt; both calls come after the new value is in
    // XSingleton.
    rootPage->SetupLocalSettings();
    rootPage->InitAllForDrawGridLinesToggle();
}

// Stores the choice and saves it. Snapping draws nothing by itself, so the page is neither rebuilt
// nor redrawn.
void GridPropertiesFlyout::SnapToGridToggle_Toggled_1(bool on)
{
    if (!rootPage)
        return;
    XSingleton::Instance().SnapToGrid = on;
    rootPage->SetupLocalSettings();
}

void GridPropertiesFlyout::FitClick()
{
    static const char* const fits[] = {"Fit Width", "Fit Height", "Fit Both"};
    // The row is -1 while nothing is chosen, and the command then does nothing. The bounds check
    // also protects the table from a row added to the list alone.
    const int index = FitList->currentRow();
    if (!rootPage || index < 0 || index > 2)
        return;
    rootPage->FitAction(QLatin1String(fits[index]));
}

void GridPropertiesFlyout::Button_Tapped_1()
{
    if (rootPage)
        rootPage->LaunchUri(HelpAddress());
    PanelWidgets::SetOpacity(*HelpXButton, 0.5);
    PanelWidgets::SetOpacity(*HelpButton, 0.5);
}

// Rebuilds the list from XSingleton and skips null entries. An item made with the list as its
// parent adds itself. The actual name is also kept as item data, because the visible text joins it
// with the description on a second line.
void GridPropertiesFlyout::LoadImportedFonts()
{
    ImportedFontsList->clear();
    for (const auto& font : XSingleton::Instance().ImportedFontsList) {
        if (!font)
            continue;
        auto* item = new QListWidgetItem(font->ActualName + QLatin1Char('\n') + font->Description, ImportedFontsList);
        item->setData(Qt::UserRole, font->ActualName);
        item->setToolTip(font->Description);
    }
}

// Looks only at whether the list is empty, so exactly one of the two commands is available after
// each call.
void GridPropertiesFlyout::SetupImmportClearButtons()
{
    const auto& list = XSingleton::Instance().ImportedFontsList;
    // Importing replaces the list: it is offered while nothing is imported, removal while something is.
    SetUnavailable(ImportButton, !list.isEmpty());
    SetUnavailable(ClearButton, list.isEmpty());
}

// Returns true when the command may go on, which includes having no designer page, as nothing can
// then be drawn with an imported font. Otherwise it shows the warning itself, so callers just
// return.
bool GridPropertiesFlyout::fontsNotInUse()
{
    if (!rootPage || !rootPage->GotUseImportedFonts())
        return true;
    // However the warning is dismissed, the command stops.
    showMessage(InUseText, QStringLiteral("Error"));
    return false;
}

// The common end of both font commands, run by their Closing objects. It may run when no cover was
// put up, so it must stay harmless in that case. The barcode button follows the flag as it stands
// after the import or removal.
void GridPropertiesFlyout::endFontCommand()
{
    XSingleton& state = XSingleton::Instance();
    if (rootPage) {
        rootPage->OnOffBarcodeButton(state.GotAdditionalBarcodeFonts);
        rootPage->TurnOnOffCoverUpPage(false);
    }
    state.Busy = false;
}

void GridPropertiesFlyout::ImportFonts()
{
    // Declared before the first check, so each return below passes through endFontCommand. The
    // destructor runs after the closing message has been answered, which keeps the page covered
    // until then.
    struct Closing {
        GridPropertiesFlyout* panel;
        ~Closing() { panel->endFontCommand(); }
    } closing{this};
    if (IsUnavailable(ImportButton))
        return;
    proceedImport = fontsNotInUse();
    if (!proceedImport)
        return;
    XSingleton& state = XSingleton::Instance();
    state.Busy = false;
    const QString folder = QDir(platform::ApplicationData::Current().LocalFolder())
                               .filePath(Rad::Iviru::Util::FontCatalogue::FolderName());
    QDir().mkpath(folder);
    // The folder itself is tested instead of mkpath's result; without it nothing could be copied,
    // so the command ends before asking for a source.
    if (!QDir(folder).exists()) {
        showMessage(QStringLiteral("The folder for imported fonts cannot be created."), QStringLiteral("Error"));
        return;
    }
    // ImportFolder requires this to be set, as it is the target of the copies.
    state.ImportedFontsFolder = folder;

    platform::FolderPicker picker;
    picker.SuggestedStartLocation = documentsFolder();
    const QString picked = picker.PickSingleFolderAsync();
    // An empty path means that the picker was cancelled. The cover goes up only after this, so
    // cancelling leaves the page and the stored folder as they were.
    if (picked.isEmpty())
        return;
    if (rootPage)
        rootPage->TurnOnOffCoverUpPage(true);
    platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
    settings.setValue(QStringLiteral("PickedFolderToken"), picked);
    settings.sync();

    const FontImport::ImportReport report = FontImport::ImportFolder(state, picked);
    // The list is refreshed before the message appears, so the panel already shows the result
    // while the message is open.
    LoadImportedFonts();
    showMessage(FontImport::ImportMessage(state, report), QStringLiteral("Success"));
}

// Asks twice before deleting: first whether the fonts are in use, then for confirmation. Up to
// that point nothing is changed, which is why the Closing object is created only after the answer.
void GridPropertiesFlyout::ClearImportedFonts()
{
    if (IsUnavailable(ClearButton))
        return;
    proceedClear = fontsNotInUse();
    if (!proceedClear)
        return;
    platform::MessageDialog confirm(QStringLiteral("Are you sure that you want to remove the imported fonts?"),
                                    QStringLiteral("Confirmation"));
    confirm.Commands = {{QStringLiteral("Cancel"), 0}, {QStringLiteral("Ok"), 1}};
    // Default and cancel both point to index 0, Cancel, so removal needs a deliberate Ok. The test
    // below compares the label, so the text there must match the command's.
    confirm.DefaultCommandIndex = 0;
    confirm.CancelCommandIndex = 0;
    if (confirm.ShowAsync().Label != QLatin1String("Ok"))
        return;

    struct Closing {
        GridPropertiesFlyout* panel;
        ~Closing() { panel->endFontCommand(); }
    } closing{this};
    XSingleton& state = XSingleton::Instance();
    if (rootPage) {
        // The history goes first, because an undo step could bring back an object drawn with a
        // font that is about to be deleted.
        rootPage->ClearUndoRedo();
        rootPage->TurnOnOffCoverUpPage(true);
    }
    state.Busy = true;
    const QString folder = QDir(platform::ApplicationData::Current().LocalFolder())
                               .filePath(Rad::Iviru::Util::FontCatalogue::FolderName());
    QDir().mkpath(folder);
    // A folder that cannot be created does not end the command here, unlike in ImportFonts: the
    // path is emptied and RemoveImportedFonts is still called.
    state.ImportedFontsFolder = QDir(folder).exists() ? folder : QString();
    const FontImport::RemovalReport report = FontImport::RemoveImportedFonts(state);
    LoadImportedFonts();
    // The title depends on the deletions: one file that could not be deleted is enough for
    // "Error", even if the others went.
    showMessage(FontImport::RemovalMessage(report),
                report.failed.isEmpty() ? QStringLiteral("Success") : QStringLiteral("Error"));
}

} // namespace ApplicationSettings
