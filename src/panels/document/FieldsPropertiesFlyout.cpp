/*
 * Lets the user set up three kinds of variable data: counters (kind 0), spreadsheet columns (kind
 * 1) and fields (kind 2). The chosen kind and entry live in the shared state, from which Setup
 * rebuilds the lists and the Load methods fill the boxes; the handlers write edits back to the
 * records there and tell the designer about a changed alias. Signal blockers, the acceptChanges
 * flag and the shared Busy flag keep the panel's own writes from being taken for input. Reading
 * and clearing workbooks is left to m_workbook.
 */
#include "panels/document/FieldsPropertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "designer/LabelPage.h"
#include "panels/object/EditControls.h"
#include "panels/object/PanelWidgets.h"
#include "platform/Pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::CounterVO;
using Rad::Iviru::Value::ExcelFileVO;
namespace Rules = VariableDataRules;

namespace {

// The page's bridge, made before the panel and gone after it.
struct FieldsBridge {
    explicit FieldsBridge(Rad::Iviru::XCanvas::LabelPage& page) : bridge(page) {}
    LabelPageVariableDataDesigner bridge;
};

// FieldsBridge comes first among the bases so that the designer exists before the panel stores its
// address, and still exists while ~FieldsPropertiesFlyout closes the panel.
class PageFieldsPanel : private FieldsBridge, public FieldsPropertiesFlyout {
public:
    explicit PageFieldsPanel(Rad::Iviru::XCanvas::LabelPage& page)
        : FieldsBridge(page), FieldsPropertiesFlyout(&bridge, XSingleton::Instance(), &page)
    {
    }
};

const QColor RefusedText(Qt::darkRed); // as the size boxes show a refused size
const QColor LightGray(0xD3, 0xD3, 0xD3);

QLineEdit* makeBox(QWidget* parent, const QString& name, const QString& tip)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setMinimumHeight(TouchHeight);
    return box;
}

// Changes only the text role of the box's own palette and keeps its other colours. BoxTextColour
// reads the same role back.
void setTextColour(QLineEdit& box, const QColor& colour)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, colour);
    box.setPalette(palette);
}

// Replaces the entries without telling the handlers. Unblocked, clear and addItems would each
// report a changed index, as Qt selects the first entry added to an empty list. A selected value
// of -1 leaves the list without a choice.
void refill(QComboBox* list, const QStringList& items, int selected)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(selected);
}

// A grid of two movable caption-and-control columns.
QGridLayout* pairRow(QVBoxLayout* into)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    PanelWidgets::PairColumns(*grid);
    into->addLayout(grid);
    return grid;
}

} // namespace

// Builds the widgets of all three kinds once, and connects the signals last, so nothing set during
// construction reaches a handler. Setup later shows and hides what the current kind needs.
FieldsPropertiesFlyout::FieldsPropertiesFlyout(VariableDataDesigner* designer, XSingleton& state, QWidget* windowSource)
    : PanelPage(QStringLiteral("Variable Data"), windowSource), m_designer(designer), m_state(state),
      m_workbook(state, designer)
{
    setObjectName(QStringLiteral("FieldsPropertiesFlyout"));
    m_state.SaveUndoState = false;
    SetMagicScrollHeight(500);
    QVBoxLayout* wide = WideGroup();

    // ---- Kind and variable ----
    QGridLayout* kindRow = pairRow(wide);
    TypeLabel = PanelCaption(QStringLiteral("TypeLabel"), QStringLiteral("Type"), this);
    cbType = TouchList(QStringLiteral("cbType"), QStringLiteral("What kind of variable data to set up"), this);
    kindRow->addWidget(TypeLabel, 0, 0, 1, 3);
    kindRow->addWidget(cbType, 1, 0, 1, 3);
    SecondRowLabel = PanelCaption(QStringLiteral("SecondRowLabel"), QStringLiteral("Field"), this);
    QFont heading = SecondRowLabel->font();
    heading.setBold(true);
    SecondRowLabel->setFont(heading);
    wide->addWidget(SecondRowLabel);
    m_frameGrid = pairRow(wide);
    FieldNameLabel = PanelCaption(QStringLiteral("FieldNameLabel"), QStringLiteral("Name"), this);
    cbFieldName = TouchList(QStringLiteral("cbFieldName"), QStringLiteral("The variable to set up"), this);
    FieldAliasLabel = PanelCaption(QStringLiteral("FieldAliasLabel"), QStringLiteral("Alias"), this);
    FieldAlias = makeBox(this, QStringLiteral("FieldAlias"),
                         QStringLiteral("A name of your own for the variable; bound objects show it"));
    // Only the name is placed here. The alias caption and box go into m_pairs below, because their
    // cells depend on whether the panel has one or two columns.
    m_frameGrid->addWidget(FieldNameLabel, 0, 0);
    m_frameGrid->addWidget(cbFieldName, 1, 0);

    // ---- Counters (the field kind shows only the name and alias of this area's frame) ----
    CounterGird = new QWidget(this);
    CounterGird->setObjectName(QStringLiteral("CounterGird"));
    auto* counterLayout = new QVBoxLayout(CounterGird);
    counterLayout->setContentsMargins(0, 8, 0, 0);
    CounterPropertiesName = PanelCaption(QStringLiteral("CounterPropertiesName"), QString(), CounterGird);
    CounterPropertiesName->setFont(heading);
    counterLayout->addWidget(CounterPropertiesName);
    FlyoutContentDimensions = new QWidget(CounterGird);
    FlyoutContentDimensions->setObjectName(QStringLiteral("FlyoutContentDimensions"));
    auto* dimensions = new QVBoxLayout(FlyoutContentDimensions);
    dimensions->setContentsMargins(0, 0, 0, 0);
    counterLayout->addWidget(FlyoutContentDimensions);
    wide->addWidget(CounterGird);

    // These boxes start with the panel as parent. Placing them in the grids inside
    // FlyoutContentDimensions makes Qt reparent them, so hiding that one widget hides the counter
    // settings as a whole.
    StartTextBox = makeBox(this, QStringLiteral("StartTextBox"), QStringLiteral("The value of the first label"));
    StepTextBox = makeBox(this, QStringLiteral("StepTextBox"), QStringLiteral("How much the value changes per label"));
    cbIncDecName = TouchList(QStringLiteral("cbIncDecName"), QStringLiteral("Count up or down"), this);
    cbLength =
        TouchList(QStringLiteral("cbLength"), QStringLiteral("The least number of characters of the number"), this);
    cbPadding =
        TouchList(QStringLiteral("cbPadding"), QStringLiteral("What fills a short number up to its length"), this);
    CustomLabel = PanelCaption(QStringLiteral("CustomLabel"), QStringLiteral("Pad Character"), this);
    CustomPadTextBox =
        makeBox(this, QStringLiteral("CustomPadTextBox"), QStringLiteral("The text a short number is filled with"));
    PrefixTextBox = makeBox(this, QStringLiteral("PrefixTextBox"), QStringLiteral("Text in front of the number"));
    SuffixTextBox = makeBox(this, QStringLiteral("SuffixTextBox"), QStringLiteral("Text after the number"));
    MinRolloverTextBox =
        makeBox(this, QStringLiteral("MinRolloverTextBox"), QStringLiteral("The value after the largest one"));
    MaxRolloverTextBox =
        makeBox(this, QStringLiteral("MaxRolloverTextBox"), QStringLiteral("The largest value before starting again"));
    // This only suggests a number keyboard to the input method and rejects nothing;
    // SetCounterValues decides whether the text is a number.
    for (QLineEdit* box : {StartTextBox, StepTextBox, MinRolloverTextBox, MaxRolloverTextBox})
        box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The left and right lists are matched by position, so both need the same length and order:
    // entry 3 puts the padding list beside the pad character box.
    const std::vector<std::pair<QWidget*, QWidget*>> leftPairs = {
        {PanelCaption(QStringLiteral("StartTBL"), QStringLiteral("Start"), this), StartTextBox},
        {PanelCaption(QStringLiteral("StepTBL"), QStringLiteral("Step"), this), StepTextBox},
        {PanelCaption(QStringLiteral("PrefixLabel"), QStringLiteral("Prefix"), this), PrefixTextBox},
        {PanelCaption(QStringLiteral("PaddingLabel"), QStringLiteral("Padding"), this), cbPadding},
        {PanelCaption(QStringLiteral("MinRollLabel"), QStringLiteral("Rollover Minimum"), this), MinRolloverTextBox},
    };
    const std::vector<std::pair<QWidget*, QWidget*>> rightPairs = {
        {PanelCaption(QStringLiteral("StepOperationLabel"), QStringLiteral("Step Operation"), this), cbIncDecName},
        {PanelCaption(QStringLiteral("LengthLabel"), QStringLiteral("Length"), this), cbLength},
        {PanelCaption(QStringLiteral("SuffixLabel"), QStringLiteral("Suffix"), this), SuffixTextBox},
        {CustomLabel, CustomPadTextBox},
        {PanelCaption(QStringLiteral("MaxRollLabel"), QStringLiteral("Rollover Maximum"), this), MaxRolloverTextBox},
    };
    m_pairs.push_back({m_frameGrid, FieldAliasLabel, FieldAlias});
    // The left half has a fixed place in its grid, caption above control. The right half is only
    // recorded in m_pairs, for SetupDynamicFlyout to place.
    for (std::size_t row = 0; row < leftPairs.size(); ++row) {
        QGridLayout* grid = pairRow(dimensions);
        grid->addWidget(leftPairs[row].first, 0, 0);
        grid->addWidget(leftPairs[row].second, 1, 0);
        m_pairs.push_back({grid, rightPairs[row].first, rightPairs[row].second});
    }
    dimensions->addWidget(PanelCaption(QStringLiteral("ShowSampleLabel"), QStringLiteral("Samples"), this));
    auto* sampleRow = new QHBoxLayout;
    SamplesTextBox = new QPlainTextEdit(this);
    SamplesTextBox->setObjectName(QStringLiteral("SamplesTextBox"));
    SamplesTextBox->setReadOnly(true);
    SamplesTextBox->setToolTip(QStringLiteral("The values of the first ten labels"));
    // Room for ten lines, one for each sample: a line spacing of 16 gives 10 * 16 + 12 = 172
    // pixels.
    SamplesTextBox->setMinimumHeight(10 * fontMetrics().lineSpacing() + 12);
    GenerateButton = PanelWidgets::MakeButton(this, QStringLiteral("GenerateButton"), QStringLiteral("samples"),
                                              QStringLiteral("Show the values of the first ten labels (Ctrl+G)"));
    GenerateButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    sampleRow->addWidget(SamplesTextBox, 1);
    sampleRow->addWidget(GenerateButton, 0, Qt::AlignTop);
    dimensions->addLayout(sampleRow);

    // ---- Spreadsheet ----
    ExcelGird = new QWidget(this);
    ExcelGird->setObjectName(QStringLiteral("ExcelGird"));
    auto* excel = new QVBoxLayout(ExcelGird);
    excel->setContentsMargins(0, 8, 0, 0);
    SpreadsheetLabel = PanelCaption(QStringLiteral("SpreadsheetLabel"), QStringLiteral("Workbook"), ExcelGird);
    SpreadsheetFilenameBox = makeBox(ExcelGird, QStringLiteral("SpreadsheetFilenameBox"),
                                     QStringLiteral("The workbook the spreadsheet columns come from"));
    SpreadsheetFilenameBox->setReadOnly(true);
    SpreadsheetFilenameBox->setPlaceholderText(WorkbookAttachment::EmptyFileName);
    m_excelButtons = new QWidget(ExcelGird);
    m_excelButtons->setObjectName(QStringLiteral("ExcelButtonPanel"));
    auto* buttons = new QHBoxLayout(m_excelButtons);
    buttons->setContentsMargins(0, 5, 0, 0);
    SelectExcelButton =
        PanelWidgets::MakeButton(m_excelButtons, QStringLiteral("SelectExcelButton"), QStringLiteral("browse"),
                                 QStringLiteral("Attach a workbook (.xlsx, .xlsm) (Ctrl+O)"));
    SelectExcelButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    SelectExcelButton->setText(QStringLiteral("Select"));
    SelectExcelButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ClearExcelButton = PanelWidgets::MakeButton(m_excelButtons, QStringLiteral("ClearExcelButton"),
                                                QStringLiteral("clear"), QStringLiteral("Forget the workbook"));
    ClearExcelButton->setText(QStringLiteral("Clear"));
    ClearExcelButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons->addWidget(SelectExcelButton);
    buttons->addWidget(ClearExcelButton);
    buttons->addStretch(1);
    WorksheetLabel = PanelCaption(QStringLiteral("WorksheetLabel"), QStringLiteral("Worksheet"), ExcelGird);
    WorksheetCombo =
        TouchList(QStringLiteral("WorksheetCombo"), QStringLiteral("The worksheet the columns come from"), ExcelGird);
    FirstRowAsAliasChecked = new QCheckBox(QStringLiteral("First row as alias"), ExcelGird);
    FirstRowAsAliasChecked->setObjectName(QStringLiteral("FirstRowAsAliasChecked"));
    FirstRowAsAliasChecked->setToolTip(QStringLiteral("The first row names the columns and is not printed"));
    FirstRowAsAliasChecked->setMinimumHeight(TouchHeight);
    ExcelSamplesLabel = PanelCaption(QStringLiteral("ExcelSamplesLabel"), QStringLiteral("Samples"), ExcelGird);
    SDViewer = new QScrollArea(ExcelGird);
    SDViewer->setObjectName(QStringLiteral("SDViewer"));
    SDViewer->setWidgetResizable(true);
    m_samplesBorder = new QFrame;
    m_samplesBorder->setObjectName(QStringLiteral("ExcelSamplesBorder"));
    m_samplesBorder->setFrameShape(QFrame::Box);
    auto* samples = new QGridLayout(m_samplesBorder);
    samples->setSpacing(0);
    samples->setContentsMargins(1, 1, 1, 1);
    // Builds the 25 sample cells once; ShowSamples later changes only their text and colours. The
    // object name is made of row and column, so row 2, column 3 is "SD23".
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            auto* cell = new QLabel(m_samplesBorder);
            cell->setObjectName(QStringLiteral("SD%1%2").arg(row).arg(column));
            cell->setMinimumSize(100, 32);
            cell->setAutoFillBackground(true);
            cell->setMargin(4);
            samples->addWidget(cell, row, column);
            SampleCells[std::size_t(row)][std::size_t(column)] = cell;
        }
    // The frame was made without a parent; from here on the scroll area owns it.
    SDViewer->setWidget(m_samplesBorder);
    SDViewer->setMinimumHeight(5 * 32 + 24);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpreadsheetLabel, SpreadsheetFilenameBox, m_excelButtons, WorksheetLabel,
                                         WorksheetCombo, FirstRowAsAliasChecked, ExcelSamplesLabel, SDViewer})
        excel->addWidget(w);
    wide->addWidget(ExcelGird);

    // ---- Wiring ----
    connect(cbType, &QComboBox::currentIndexChanged, this, &FieldsPropertiesFlyout::cbType_SelectionChanged);
    connect(cbFieldName, &QComboBox::currentIndexChanged, this, &FieldsPropertiesFlyout::cbFieldName_SelectionChanged);
    connect(FieldAlias, &QLineEdit::textChanged, this, &FieldsPropertiesFlyout::FieldAlias_TextChanged);
    // These three boxes pass false, so an edit in them is stored even while the shared state is
    // busy. The other counter inputs pass true and are ignored then.
    for (QLineEdit* box : {StartTextBox, CustomPadTextBox, MaxRolloverTextBox})
        connect(box, &QLineEdit::textChanged, this, [this] { CounterText_Changed(false); });
    for (QLineEdit* box : {StepTextBox, MinRolloverTextBox, PrefixTextBox, SuffixTextBox})
        connect(box, &QLineEdit::textChanged, this, [this] { CounterText_Changed(true); });
    connect(cbIncDecName, &QComboBox::currentIndexChanged, this, [this] { CounterText_Changed(true); });
    connect(cbPadding, &QComboBox::currentIndexChanged, this, &FieldsPropertiesFlyout::cbPadding_SelectionChanged);
    connect(cbLength, &QComboBox::currentIndexChanged, this, &FieldsPropertiesFlyout::cbLength_SelectionChanged);
    connect(GenerateButton, &QToolButton::clicked, this, &FieldsPropertiesFlyout::GenerateButton_Tapped_1);
    connect(SelectExcelButton, &QToolButton::clicked, this, &FieldsPropertiesFlyout::SelectExcelButton_Tapped);
    connect(ClearExcelButton, &QToolButton::clicked, this, &FieldsPropertiesFlyout::ClearExcelButton_Tapped);
    connect(WorksheetCombo, &QComboBox::currentIndexChanged, this,
            &FieldsPropertiesFlyout::WorksheetCombo_SelectionChanged);
    connect(FirstRowAsAliasChecked, &QCheckBox::toggled, this, &FieldsPropertiesFlyout::FirstRowAsAliasChecked_Checked);
}

std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeFieldsPanel(Rad::Iviru::XCanvas::LabelPage& page)
{
    return std::make_unique<PageFieldsPanel>(page);
}

// Closes the panel while its widgets and the page adapter, which belongs to an earlier base, are
// still there.
FieldsPropertiesFlyout::~FieldsPropertiesFlyout()
{
    CloseIfOpen();
}

QColor FieldsPropertiesFlyout::BoxTextColour(const QLineEdit& box)
{
    return box.palette().color(QPalette::Text);
}

// The common gate of the handlers. Without a designer, or while the panel is changing itself,
// input is dropped; the shared Busy flag counts only when busyGuard is true. So with Busy set,
// mayAct(false) can still say yes where mayAct(true) says no.
bool FieldsPropertiesFlyout::mayAct(bool busyGuard) const
{
    return m_designer && acceptChanges && !(busyGuard && m_state.Busy);
}

// Scrolling for the keyboard is refused while the alias, start or step box has the focus. Focus in
// another box, such as the prefix, does not stop it.
bool FieldsPropertiesFlyout::KeyboardMayScroll() const
{
    return !FieldAlias->hasFocus() && !StartTextBox->hasFocus() && !StepTextBox->hasFocus();
}

// ---- Filling ----

void FieldsPropertiesFlyout::pageRoot_Loaded()
{
    // The constructor clears this too; doing it again on loading covers a change made in between.
    m_state.SaveUndoState = false;
    Setup();
    // Setup leaves the counter controls on their defaults, so the stored counter has to be loaded
    // after it. The spreadsheet kind needs no branch, because Setup already loads its column
    // through GenerateExcelFields.
    if (m_state.SelectedVariableFieldType == 0)
        LoadCounterValues(m_state.SelectedCounter);
    else if (m_state.SelectedVariableFieldType == 2)
        LoadFieldValues(m_state.SelectedField);
}

// Rebuilds the panel for the kind in the shared state: first the type list, then which widgets
// show, then the entries of that kind. Callers store the new kind before calling it, and for
// counters they call LoadCounterValues afterwards.
void FieldsPropertiesFlyout::Setup()
{
    SamplesTextBox->clear();
    refill(cbType, Rules::KindNames(m_state.POSTERAPP || m_state.SCRAPBOOKAPP), -1);
    // The poster and scrapbook kinds offer counters only; a document that was showing another kind shows them.
    if (m_state.SelectedVariableFieldType >= cbType->count() && m_state.SelectedVariableFieldType <= 2)
        m_state.SelectedVariableFieldType = 0;
    // A kind outside 0 to 2 ends here, with the type list showing no choice and the other widgets
    // as they were, apart from the emptied samples.
    const int kind = m_state.SelectedVariableFieldType;
    if (kind < 0 || kind > 2)
        return;
    {
        const QSignalBlocker blocker(cbType);
        cbType->setCurrentIndex(kind);
    }
    CounterGird->setVisible(kind != 1);
    ExcelGird->setVisible(kind == 1);
    const bool counters = kind == 0;
    // For fields the counter area stays visible but both widgets in it are hidden, which leaves
    // the name and alias above it.
    if (kind != 1) {
        CounterPropertiesName->setVisible(counters);
        FlyoutContentDimensions->setVisible(counters);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{FieldNameLabel, cbFieldName, FieldAliasLabel, FieldAlias})
        w->setVisible(kind != 1);
    // For the spreadsheet kind these are not switched on here, because InitWorksheets shows them
    // only when a workbook is loaded.
    if (kind != 1)
        for (QWidget* w : std::initializer_list<QWidget*>{WorksheetCombo, WorksheetLabel, ExcelSamplesLabel, SDViewer})
            w->setVisible(false);
    SecondRowLabel->setText(kind == 1 ? QStringLiteral("Spreadsheet") : QStringLiteral("Field"));
    if (kind == 0) {
        GenerateCounterFields();
    } else if (kind == 1) {
        InitWorksheets();
        GenerateExcelFields();
    } else {
        GenerateFieldFields();
    }
}

// Fills the counter lists and selects defaults, not the stored counter; LoadCounterValues replaces
// them afterwards. Row 4 of the length list stands for a length of 5, as SetCounterValues stores
// the row plus one.
void FieldsPropertiesFlyout::GenerateCounterFields()
{
    refill(cbFieldName, Rules::CounterNames(), 0);
    CounterPropertiesName->setText(Rules::CounterPropertiesCaption(0));
    refill(cbIncDecName, Rules::StepOperationNames(), 0);
    refill(cbLength, Rules::LengthNames(), 4);
    refill(cbPadding, Rules::PaddingNames(), 0);
}

// Selects the first field and then, if the stored number is 0 to 9, moves to that one and shows
// its alias. Otherwise the first name stays selected and the alias box keeps its text.
void FieldsPropertiesFlyout::GenerateFieldFields()
{
    refill(cbFieldName, Rules::FieldNames(), 0);
    if (m_state.SelectedField >= 0 && m_state.SelectedField < 10)
        LoadFieldValues(m_state.SelectedField);
}

// Fills the column names although InitWorksheets has hidden that list, since its current row still
// marks the selected column for the handlers.
void FieldsPropertiesFlyout::GenerateExcelFields()
{
    refill(cbFieldName, Rules::ExcelColumnNames(), 0);
    if (m_state.SelectedExcelField >= 0 && m_state.SelectedExcelField < XSingleton::EXCELMAXCOLUMN)
        LoadExcelValues(m_state.SelectedExcelField);
    // Without the blocker, setting the check mark would emit toggled and so look like a request to
    // reread the workbook.
    const QSignalBlocker blocker(FirstRowAsAliasChecked);
    FirstRowAsAliasChecked->setChecked(m_state.ExcelFileOne->FirstRowAsAlias);
    const QString& name = m_state.ExcelFileOne->FileName;
    // The name is shown only together with loaded worksheets; otherwise the box is emptied so that
    // its placeholder text appears.
    SpreadsheetFilenameBox->setText(m_workbook.HasWorksheets() ? name : QString());
}

// Shows the worksheet controls and samples only when the loaded workbook has sheets, and marks the
// clear button to match. Without sheets the hidden list gets the single entry "Empty", which
// WorksheetCombo_SelectionChanged tells apart by asking HasWorksheets.
void FieldsPropertiesFlyout::InitWorksheets()
{
    const QStringList sheets = ExcelFileVO::GetWorkSheets();
    const bool loaded = !sheets.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{FieldNameLabel, cbFieldName, FieldAliasLabel, FieldAlias})
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{ExcelSamplesLabel, SDViewer, FirstRowAsAliasChecked,
                                                      WorksheetCombo, WorksheetLabel})
        w->setVisible(loaded);
    SetUnavailable(ClearExcelButton, !loaded);
    if (!loaded) {
        refill(WorksheetCombo, {QStringLiteral("Empty")}, 0);
        return;
    }
    // Row 0 is the fallback when no name is stored or no sheet has it. For the sheets A, B, B and
    // the stored name B the result is row 2.
    int selected = 0;
    const QString& name = m_state.ExcelFileOne->SelectedWorkSheetName;
    if (!name.isEmpty())
        for (int i = 0; i < sheets.size(); ++i)
            if (sheets.at(i) == name)
                selected = i; // the last equal entry
    refill(WorksheetCombo, sheets, selected);
    ShowSamples();
}

// Redraws the cells from the workbook's sample grid. Header cells are white on black; the others
// are black on the background colour of their column.
void FieldsPropertiesFlyout::ShowSamples()
{
    const Rules::SampleGrid grid = m_workbook.Samples();
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            QLabel* cell = SampleCells[std::size_t(row)][std::size_t(column)];
            const Rules::SampleCell& sample = grid.cells[std::size_t(row)][std::size_t(column)];
            cell->setText(sample.text);
            QPalette palette = cell->palette();
            palette.setColor(QPalette::Window,
                             sample.header ? QColor(Qt::black) : grid.columnBackground[std::size_t(column)]);
            palette.setColor(QPalette::WindowText, sample.header ? QColor(Qt::white) : QColor(Qt::black));
            cell->setPalette(palette);
        }
}

// Lets the user type a pad text only for the custom type; for other types the box is grey and
// read-only and shows the text that goes with the type. Setting the text emits textChanged, so
// callers block the box's signals first.
void FieldsPropertiesFlyout::ShowPadBox(CounterVO::PadTypeEnum pad, const QString& custom)
{
    const bool editable = pad == CounterVO::PadTypeEnum::Custom;
    CustomPadTextBox->setReadOnly(!editable);
    QPalette palette = CustomPadTextBox->palette();
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : LightGray);
    CustomPadTextBox->setPalette(palette);
    CustomLabel->setText(editable ? QStringLiteral("Custom Pad Character") : QStringLiteral("Pad Character"));
    CustomPadTextBox->setText(Rules::PadBoxText(pad, custom));
}

// Limits the four number boxes to the counter length. With length 3 and the text "12345", cut
// shortens it to "123" and the limit is 3; without cut the text stays and the limit becomes 5,
// because setMaxLength would otherwise shorten the text itself. Callers block the signals of the
// boxes.
void FieldsPropertiesFlyout::SetNumberBoxLengths(int length, bool cut)
{
    for (QLineEdit* box : {StartTextBox, StepTextBox, MaxRolloverTextBox, MinRolloverTextBox}) {
        if (cut && box->text().size() > length)
            box->setText(box->text().left(length));
        // A longer stored number is shown whole; the limit is for what is typed.
        box->setMaxLength(std::max<int>(length, int(box->text().size())));
    }
}

// Shows one counter in the boxes. Signals stay blocked until the method returns; otherwise the
// first box filled would run SetCounterValues and write the remaining boxes, still showing the
// previous counter, into the new one.
void FieldsPropertiesFlyout::LoadCounterValues(int index)
{
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* w : std::initializer_list<QWidget*>{cbFieldName, FieldAlias, StartTextBox, StepTextBox, cbIncDecName,
                                                      cbLength, cbPadding, CustomPadTextBox, PrefixTextBox,
                                                      SuffixTextBox, MinRolloverTextBox, MaxRolloverTextBox})
        blockers.push_back(std::make_unique<QSignalBlocker>(w));
    // The name list and caption follow the index even when there is no counter for it; the other
    // boxes then keep their contents.
    cbFieldName->setCurrentIndex(index);
    CounterPropertiesName->setText(Rules::CounterPropertiesCaption(index));
    if (index < 0 || index >= m_state.CounterList.size() || !m_state.CounterList[index])
        return;
    const CounterVO& c = *m_state.CounterList[index];
    const QLocale& locale = m_state.provider;
    FieldAlias->setText(c.Alias);
    const int length = int(CounterVO::ClampedLength(c.Length));
    // The limit left by the previous counter could cut a longer number short as it is filled in,
    // so it is raised first and set for this counter at the end. Black removes the mark of a
    // number refused earlier.
    for (QLineEdit* box : {StartTextBox, StepTextBox, MaxRolloverTextBox, MinRolloverTextBox}) {
        box->setMaxLength(32767);
        setTextColour(*box, QColor(Qt::black));
    }
    StartTextBox->setText(Rules::CounterNumberText(c.Start, locale));
    StepTextBox->setText(Rules::CounterNumberText(c.Step, locale));
    cbIncDecName->setCurrentIndex(Rules::StepOperationIndex(c.StepOperation));
    cbLength->setCurrentIndex(Rules::LengthIndex(c.Length));
    PrefixTextBox->setText(c.Prefix);
    SuffixTextBox->setText(c.Suffix);
    // A pad type that has no row in the list gives a negative index; the padding list and the pad
    // box then stay as they are.
    if (const int pad = Rules::PaddingIndex(c.PadType); pad >= 0) {
        cbPadding->setCurrentIndex(pad);
        ShowPadBox(c.PadType, c.CustomPadChar);
    }
    MaxRolloverTextBox->setText(Rules::CounterNumberText(c.RolloverMax, locale));
    MinRolloverTextBox->setText(Rules::CounterNumberText(c.RolloverMin, locale));
    SetNumberBoxLengths(length, false);
}

// Writes the counter boxes into the counter chosen in the name list, whichever of them changed. It
// therefore relies on the boxes showing that same counter, which LoadCounterValues sees to. The
// designer is not told here; FieldAlias_TextChanged does that for an alias.
void FieldsPropertiesFlyout::SetCounterValues()
{
    const int index = cbFieldName->currentIndex();
    if (index < 0 || index >= m_state.CounterList.size() || !m_state.CounterList[index])
        return;
    CounterVO& c = *m_state.CounterList[index];
    const QLocale& locale = m_state.provider;
    // Each number box is stored on its own: a refused one turns dark red and keeps the counter's old value,
    // the others are written all the same.
    const auto number = [&locale](QLineEdit* box, qint64& field) {
        const std::optional<qint64> value = Rules::ParseCounterNumber(box->text(), locale);
        setTextColour(*box, value ? QColor(Qt::black) : RefusedText);
        if (value)
            field = *value;
    };
    c.Alias = FieldAlias->text().isNull() ? QStringLiteral("") : FieldAlias->text();
    number(StartTextBox, c.Start);
    number(StepTextBox, c.Step);
    c.StepOperation = Rules::StepOperationAt(cbIncDecName->currentIndex());
    // Row 0 stands for one character, so row 4 stores a length of 5.
    c.Length = cbLength->currentIndex() + 1;
    c.Prefix = PrefixTextBox->text();
    c.Suffix = SuffixTextBox->text();
    // A row without a pad type leaves the counter's type unchanged.
    if (const std::optional<CounterVO::PadTypeEnum> pad = Rules::PaddingAt(cbPadding->currentIndex()))
        c.PadType = *pad;
    c.CustomPadChar = CustomPadTextBox->text();
    number(MinRolloverTextBox, c.RolloverMin);
    number(MaxRolloverTextBox, c.RolloverMax);
}

// Selects the field and shows its alias. Both widgets are blocked, so this neither runs
// cbFieldName_SelectionChanged again nor writes the alias back. An index without a field changes
// only the selection.
void FieldsPropertiesFlyout::LoadFieldValues(int index)
{
    const QSignalBlocker names(cbFieldName);
    cbFieldName->setCurrentIndex(index);
    if (index < 0 || index >= m_state.FieldList.size() || !m_state.FieldList[index])
        return;
    const QSignalBlocker alias(FieldAlias);
    FieldAlias->setText(m_state.FieldList[index]->Alias);
}

// Works as LoadFieldValues does, on the spreadsheet columns.
void FieldsPropertiesFlyout::LoadExcelValues(int index)
{
    const QSignalBlocker names(cbFieldName);
    cbFieldName->setCurrentIndex(index);
    if (index < 0 || index >= m_state.ExcelList.size() || !m_state.ExcelList[index])
        return;
    const QSignalBlocker alias(FieldAlias);
    FieldAlias->setText(m_state.ExcelList[index]->Alias);
}

// ---- Layout ----

void FieldsPropertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    const bool two = TwoColumns();
    // Right-hand pairs beside their partners in two columns, below them in one.
    PanelWidgets::PlacePairs(m_pairs, two);
    // The width limit follows the column count, so that these wide controls do not stretch the
    // panel.
    const int width = two ? 535 : 255;
    for (QWidget* w : std::initializer_list<QWidget*>{cbType, SpreadsheetFilenameBox, WorksheetCombo, m_excelButtons})
        w->setMaximumWidth(width);
    // Five cells of at least 100 pixels need a little over 500, which fits into 535 but not into
    // 253; only the one-column layout may therefore scroll sideways.
    SDViewer->setMaximumWidth(two ? 535 : 253);
    SDViewer->setHorizontalScrollBarPolicy(two ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// ---- Handlers ----

void FieldsPropertiesFlyout::cbType_SelectionChanged(int index)
{
    if (!mayAct(true) || index < 0)
        return;
    // Input is shut off while the panel is rebuilt, and it has to be turned on again at the end,
    // or the panel would stay deaf. The new kind is stored before Setup because Setup reads it
    // from the shared state.
    acceptChanges = false;
    m_state.SelectedVariableFieldType = index;
    Setup();
    if (index == 0)
        LoadCounterValues(m_state.SelectedCounter);
    else if (index == 1)
        LoadExcelValues(m_state.SelectedExcelField);
    else
        LoadFieldValues(m_state.SelectedField);
    SetupDynamicFlyout();
    acceptChanges = true;
}

void FieldsPropertiesFlyout::cbFieldName_SelectionChanged(int index)
{
    // An index of -1 means that the list has no choice, so there is nothing to load.
    if (!mayAct(true) || index < 0)
        return;
    switch (cbType->currentIndex()) {
    case 0:
        // The samples belong to the counter shown before, so they are removed. Loading blocks the
        // name list, which keeps this handler from being entered again, and the stored index
        // brings the same counter back when the panel next loads.
        SamplesTextBox->clear();
        LoadCounterValues(index);
        m_state.SelectedCounter = index;
        break;
    case 1:
        LoadExcelValues(index);
        m_state.SelectedExcelField = index;
        break;
    case 2:
        LoadFieldValues(index);
        m_state.SelectedField = index;
        break;
    default: break;
    }
}

// Stores the alias in the record of the current kind and then passes the entry's list name and the
// new alias to the designer, once for every change of the text. For counters SetCounterValues does
// the storing, so the other counter boxes are written along with it.
void FieldsPropertiesFlyout::FieldAlias_TextChanged()
{
    if (!mayAct(true))
        return;
    const int index = cbFieldName->currentIndex();
    if (index < 0)
        return;
    const QString name = cbFieldName->currentText();
    QString alias = FieldAlias->text();
    if (alias.isNull())
        alias = QStringLiteral(""); // an emptied alias is stored as empty text
    switch (cbType->currentIndex()) {
    case 0:
        SetCounterValues();
        m_designer->ResetCounterText(name, alias);
        break;
    case 1:
        if (index < m_state.ExcelList.size())
            m_state.ExcelList[index]->Alias = alias;
        m_designer->ResetExcelText(name, alias);
        break;
    case 2:
        if (index < m_state.FieldList.size())
            m_state.FieldList[index]->Alias = alias;
        m_designer->ResetFieldText(name, alias);
        break;
    default: break;
    }
}

// The counter boxes count as input only while the counter kind is chosen. busyGuard is handed on
// to mayAct and decides whether a busy state blocks the change.
void FieldsPropertiesFlyout::CounterText_Changed(bool busyGuard)
{
    if (mayAct(busyGuard) && cbType->currentIndex() == 0)
        SetCounterValues();
}

// Shows the pad text that goes with the new type, then stores type and text in one go. The box is
// blocked meanwhile, since its textChanged would store the counter a first time halfway through. A
// custom type starts from the proposed text, not from the counter's earlier one.
void FieldsPropertiesFlyout::cbPadding_SelectionChanged(int index)
{
    if (!mayAct(true))
        return;
    const std::optional<CounterVO::PadTypeEnum> pad = Rules::PaddingAt(index);
    if (!pad)
        return;
    {
        const QSignalBlocker blocker(CustomPadTextBox);
        ShowPadBox(*pad, Rules::ProposedCustomPad);
    }
    SetCounterValues();
}

// Applies a new length to the number boxes and stores the result. Choosing row 2 means length 3,
// so a start of "12345" is cut to "123" and saved that way. Blocking the boxes turns up to four
// cuts into a single store.
void FieldsPropertiesFlyout::cbLength_SelectionChanged(int index)
{
    if (!mayAct(true) || index < 0)
        return;
    {
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QLineEdit* box : {StartTextBox, StepTextBox, MaxRolloverTextBox, MinRolloverTextBox})
            blockers.push_back(std::make_unique<QSignalBlocker>(box));
        SetNumberBoxLengths(index + 1, true);
    }
    SetCounterValues();
}

void FieldsPropertiesFlyout::GenerateButton_Tapped_1()
{
    if (!mayAct(true))
        return;
    const int index = cbFieldName->currentIndex();
    if (cbType->currentIndex() != 0 || index < 0 || index >= m_state.CounterList.size())
        return;
    // Reloading first puts the stored values back into the boxes, replacing a number that was
    // refused and shown in dark red. The samples, which come from the stored counter, then match
    // what the boxes show.
    LoadCounterValues(index);
    SamplesTextBox->setPlainText(Rules::Samples(*m_state.CounterList[index]));
}

void FieldsPropertiesFlyout::SelectExcelButton_Tapped()
{
    if (!mayAct(true))
        return;
    // Both guards are up while the picker is open and the workbook is read, so changes arriving
    // meanwhile are dropped by the handlers that test them.
    acceptChanges = false;
    m_state.Busy = true;
    platform::FileOpenPicker picker;
    picker.FileTypeFilter = {QStringLiteral(".xlsx"), QStringLiteral(".xlsm")};
    picker.SuggestedStartLocation = QStringLiteral("DocumentsLibrary");
    const platform::StorageFile picked = picker.PickSingleFileAsync();
    // An empty path means that no file was picked, and the current workbook is left alone. The
    // cover is shown only around the reading itself.
    if (!picked.Path().isEmpty()) {
        m_designer->TurnOnOffCoverUpPage(true);
        m_workbook.ReadExcelFile(picked);
        m_designer->TurnOnOffCoverUpPage(false);
    }
    m_state.Busy = false;
    acceptChanges = true;
    // Runs after a cancelled pick too, and only once both guards are down again, so that handlers
    // started from it are not turned away.
    m_designer->FieldsSetup();
}

// InitWorksheets marks the button unavailable while no workbook is loaded, so the question is
// asked only when there is one to forget. The guards and the closing FieldsSetup follow the same
// order as in SelectExcelButton_Tapped, whatever the answer was.
void FieldsPropertiesFlyout::ClearExcelButton_Tapped()
{
    if (!mayAct(true) || IsUnavailable(ClearExcelButton))
        return;
    acceptChanges = false;
    m_state.Busy = true;
    m_workbook.ConfirmAndClear();
    m_state.Busy = false;
    acceptChanges = true;
    m_designer->FieldsSetup();
}

void FieldsPropertiesFlyout::WorksheetCombo_SelectionChanged(int index)
{
    // HasWorksheets also rules out the "Empty" entry, which is not a sheet and must not be read as
    // one.
    if (!mayAct(true) || index < 0 || !m_workbook.HasWorksheets())
        return;
    m_state.Busy = true;
    acceptChanges = false;
    if (!m_workbook.ReadExcelWorkSheet(WorksheetCombo->itemText(index))) {
        // The list goes back to the sheet the labels still print.
        const QSignalBlocker blocker(WorksheetCombo);
        const int kept = WorksheetCombo->findText(m_state.ExcelFileOne->SelectedWorkSheetName);
        // findText gives -1 when the stored sheet is not in the list; the first entry is selected
        // then.
        WorksheetCombo->setCurrentIndex(kept >= 0 ? kept : 0);
    }
    ShowSamples();
    m_state.Busy = false;
    acceptChanges = true; // the panel goes on taking input without being opened again
}

// Applies the check mark to the workbook. If that is refused, the box goes back to the stored
// setting with its signals blocked, so that the correction does not count as another click. The
// samples are redrawn either way.
void FieldsPropertiesFlyout::FirstRowAsAliasChecked_Checked()
{
    if (!mayAct(true) || !m_workbook.HasWorksheets())
        return;
    m_state.Busy = true;
    acceptChanges = false;
    if (!m_workbook.SetFirstRowAsAlias(FirstRowAsAliasChecked->isChecked())) {
        const QSignalBlocker blocker(FirstRowAsAliasChecked);
        FirstRowAsAliasChecked->setChecked(m_state.ExcelFileOne->FirstRowAsAlias);
    }
    ShowSamples();
    m_state.Busy = false;
    acceptChanges = true;
}

} // namespace ApplicationSettings
