#pragma once
// The grid and units panel: the unit of rulers and catalogue, the grid's divisions per unit, the grid display
// and snap switches, the fit commands, a help link, and the imported-font section (import from a folder,
// remove, the list of imported fonts). Every change is applied at once and stored in the local settings; none
// records an undo state.

#include "panels/object/PanelPage.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace ApplicationSettings {

class GridPanelDesigner;

class GridPropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    GridPropertiesFlyout(GridPanelDesigner* designer, QWidget* windowSource);
    ~GridPropertiesFlyout() override;

    // The help page's address: the setting "FontImportHelpPage" when set, else the packaged page.
    static QUrl HelpAddress();

    // ---- Controls ----
    QComboBox* UnitsComboBox;
    QLabel* DivisionsTextBlock;
    QLineEdit* DivisionsTextBox;
    QCheckBox* DisplayGridToggle;
    QLabel* SnapToGridLabel;
    QCheckBox* SnapToGridToggle;
    QLabel* FitLabelText;
    QListWidget* FitList;
    QToolButton* FitButton;
    QLabel* ImportedFontsLabel;
    QToolButton* HelpXButton;
    QToolButton* ClearButton;
    QToolButton* ImportButton;
    QListWidget* ImportedFontsList;
    QToolButton* HelpButton;

    // ---- Handlers ----
    void UnitsComboBox_SelectionChanged_1();
    void HandleDivisions(const QString& text);
    void DisplayGridToggle_Toggled_1(bool on);
    void SnapToGridToggle_Toggled_1(bool on);
    void FitClick();
    void Button_Tapped_1();
    // A tap on the panel's background: the focus goes to the snap switch, away from the divisions box.
    void Grid_Tapped_1();
    void LoadImportedFonts();
    void SetupImmportClearButtons();
    void ImportFonts();
    void ClearImportedFonts();

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;
    bool KeyboardMayScroll() const override;
    // A press that no control takes is a tap on the panel's background.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The closing rule of both font commands, however they end.
    void endFontCommand();
    // Shows the in-use warning when an imported font is in use; true when the command may go on.
    bool fontsNotInUse();

    GridPanelDesigner* rootPage;
    QWidget* m_switchesBox = nullptr;
    QGridLayout* m_switches = nullptr;
    QList<QWidget*> m_sections;
    QHBoxLayout* m_fitRow = nullptr;
    QHBoxLayout* m_fontButtons = nullptr;
    bool proceedClear = true;
    bool proceedImport = true;
};

} // namespace ApplicationSettings
