#pragma once
// The variable-data panel: the document's ten counters, ten free fields and twenty spreadsheet columns. It
// keeps no working copy: every edit goes straight into the application state, and alias edits re-label the
// objects bound to the variable. The spreadsheet area attaches one workbook, shows its worksheets and a
// 5 x 5 sample, and fills the cell table the column variables print from.

#include "panels/document/VariableDataDesigner.h"
#include "panels/document/WorkbookAttachment.h"
#include "panels/object/PanelPage.h"
#include "panels/object/PanelWidgets.h"

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace ApplicationSettings {

class FieldsPropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    FieldsPropertiesFlyout(VariableDataDesigner* designer, Rad::Iviru::Util::XSingleton& state, QWidget* windowSource);
    ~FieldsPropertiesFlyout() override;

    // ---- Frame ----
    QLabel* TypeLabel;
    QComboBox* cbType;
    QLabel* SecondRowLabel;
    QLabel* FieldNameLabel;
    QComboBox* cbFieldName;
    QLabel* FieldAliasLabel;
    QLineEdit* FieldAlias;
    QWidget* CounterGird;
    QWidget* ExcelGird;
    QLabel* CounterPropertiesName;
    QWidget* FlyoutContentDimensions;

    // ---- Counters ----
    QLineEdit* StartTextBox;
    QLineEdit* StepTextBox;
    QComboBox* cbIncDecName;
    QComboBox* cbLength;
    QComboBox* cbPadding;
    QLabel* CustomLabel;
    QLineEdit* CustomPadTextBox;
    QLineEdit* PrefixTextBox;
    QLineEdit* SuffixTextBox;
    QLineEdit* MinRolloverTextBox;
    QLineEdit* MaxRolloverTextBox;
    QPlainTextEdit* SamplesTextBox;
    QToolButton* GenerateButton;

    // ---- Spreadsheet ----
    QLabel* SpreadsheetLabel;
    QLineEdit* SpreadsheetFilenameBox;
    QToolButton* SelectExcelButton;
    QToolButton* ClearExcelButton;
    QLabel* WorksheetLabel;
    QComboBox* WorksheetCombo;
    QCheckBox* FirstRowAsAliasChecked;
    QLabel* ExcelSamplesLabel;
    QScrollArea* SDViewer;
    std::array<std::array<QLabel*, 5>, 5> SampleCells; // SD00 .. SD44: [grid row][column]

    // The colour of a number box's text: dark red while it holds a number that was refused.
    static QColor BoxTextColour(const QLineEdit& box);

    // Handlers, reachable as the controls reach them.
    void SelectExcelButton_Tapped();
    void ClearExcelButton_Tapped();
    void GenerateButton_Tapped_1();

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;
    bool KeyboardMayScroll() const override;

private:
    bool mayAct(bool busyGuard) const;
    void Setup();
    void GenerateCounterFields();
    void GenerateFieldFields();
    void GenerateExcelFields();
    void InitWorksheets();
    void ShowSamples();
    void LoadCounterValues(int index);
    void SetCounterValues();
    void LoadFieldValues(int index);
    void LoadExcelValues(int index);
    void ShowPadBox(Rad::Iviru::Value::CounterVO::PadTypeEnum pad, const QString& custom);
    void SetNumberBoxLengths(int length, bool cut);

    void cbType_SelectionChanged(int index);
    void cbFieldName_SelectionChanged(int index);
    void FieldAlias_TextChanged();
    void CounterText_Changed(bool busyGuard);
    void cbPadding_SelectionChanged(int index);
    void cbLength_SelectionChanged(int index);
    void WorksheetCombo_SelectionChanged(int index);
    void FirstRowAsAliasChecked_Checked();

    VariableDataDesigner* m_designer;
    Rad::Iviru::Util::XSingleton& m_state;
    WorkbookAttachment m_workbook;
    QGridLayout* m_frameGrid;
    std::vector<PanelWidgets::MovablePair> m_pairs;
    QFrame* m_samplesBorder;
    QWidget* m_excelButtons;
};

// The panel on the real designer page and the application state.
std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeFieldsPanel(Rad::Iviru::XCanvas::LabelPage& page);

} // namespace ApplicationSettings
