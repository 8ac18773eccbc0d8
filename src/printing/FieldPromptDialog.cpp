/*
 * Asks for the field values of a run of labels, one label at a time. The constructor builds a
 * hidden row for each field number, then shows the rows of the fields that the shapes use. Each
 * edit goes straight into the field in the shared state under the current label, so moving between
 * labels only has to read the values back. The check box sets one override per field instead, and
 * cancelling clears what was entered. Continue records which way the user last went.
 */
#include "printing/FieldPromptDialog.h"

#include "app/state/XSingleton.h"
#include "canvas/DesignQueries.h"
#include "platform/ApplicationData.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// Field numbers count from 1, so k = 1 reads index 0. Null comes back for a number outside the
// list as well as for an empty entry, and callers test for both at once.
std::shared_ptr<Value::FieldVO> fieldAt(XSingleton& state, int k)
{
    return k >= 1 && k <= state.FieldList.size() ? state.FieldList.at(k - 1) : nullptr;
}

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& text, const QString& tip,
                           const QString& icon)
{
    auto* button = new QPushButton(QIcon(platform::ApplicationData::Current().AssetsFolder()
                                         + QStringLiteral("/icons/preview/") + icon + QStringLiteral(".svg")),
                                   text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setMinimumSize(120, 48);
    return button;
}

} // namespace

FieldPromptDialog::FieldPromptDialog(int labels, bool share, const XShapeCollection& shapes, QWidget* parent)
    : FieldPromptDialog(labels, share, shapes, XSingleton::Instance(), parent)
{
}

// Fewer than one label is treated as one. The widgets must be built before ContentDialog_Loaded,
// which fills and sizes them.
FieldPromptDialog::FieldPromptDialog(int labels, bool share, const XShapeCollection& shapes, XSingleton& state,
                                     QWidget* parent)
    : QDialog(parent), numLabels(std::max(1, labels)), sharing(share), m_shapes(shapes), m_state(state)
{
    InitializeComponent();
    ContentDialog_Loaded();
}

void FieldPromptDialog::InitializeComponent()
{
    setObjectName(QStringLiteral("FieldPromptDialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Field values"));
    auto* outer = new QVBoxLayout(this);
    ContentBorder = new QFrame(this);
    ContentBorder->setObjectName(QStringLiteral("ContentBorder"));
    outer->addWidget(ContentBorder);
    auto* content = new QVBoxLayout(ContentBorder);

    labelTextBlock = new QLabel(ContentBorder);
    labelTextBlock->setObjectName(QStringLiteral("labelTextBlock"));
    QFont titleFont = labelTextBlock->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    labelTextBlock->setFont(titleFont);
    content->addWidget(labelTextBlock);

    PromptViewer = new QScrollArea(ContentBorder);
    PromptViewer->setObjectName(QStringLiteral("PromptViewer"));
    PromptViewer->setWidgetResizable(true);
    PromptViewer->setFrameShape(QFrame::NoFrame);
    PromptPanel = new QWidget(PromptViewer);
    PromptPanel->setObjectName(QStringLiteral("PromptPanel"));
    auto* prompts = new QVBoxLayout(PromptPanel);
    // A row is made for every number, shown or not, so that both arrays are full and later loops
    // need no null checks on the widgets.
    for (int k = 1; k <= FieldCount; ++k) {
        // Padded to two digits: 3 reads "Field F03" until an alias replaces it.
        auto* header = new QLabel(QStringLiteral("Field F%1").arg(k, 2, 10, QLatin1Char('0')), PromptPanel);
        auto* box = new QLineEdit(PromptPanel);
        box->setObjectName(QStringLiteral("Prompt%1").arg(k));
        box->setMinimumHeight(40);
        header->setBuddy(box);
        header->hide();
        box->hide();
        prompts->addWidget(header);
        prompts->addWidget(box);
        PromptHeaders[size_t(k - 1)] = header;
        Prompts[size_t(k - 1)] = box;
        // k is captured by value, so each box reports its own field number.
        connect(box, &QLineEdit::textChanged, this, [this, k](const QString& text) { Prompt_TextChanged(k, text); });
    }
    // Takes up the spare height, so that a few rows stay together at the top.
    prompts->addStretch(1);
    PromptViewer->setWidget(PromptPanel);
    content->addWidget(PromptViewer, 1);

    useForRestCheckBox = new QCheckBox(QStringLiteral("Use for the rest of the labels"), ContentBorder);
    useForRestCheckBox->setObjectName(QStringLiteral("useForRestCheckBox"));
    useForRestCheckBox->setToolTip(QStringLiteral("Give every remaining label the values shown"));
    useForRestCheckBox->setMinimumHeight(40);
    content->addWidget(useForRestCheckBox);
    connect(useForRestCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            useForRestCheckBox_Checked();
        else
            useForRestCheckBox_Unchecked();
    });

    auto* buttons = new QHBoxLayout();
    Previous = commandButton(this, QStringLiteral("Previous"), QStringLiteral("Previous"),
                             QStringLiteral("The previous label (Alt+P)"), QStringLiteral("back"));
    Previous->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
    Next = commandButton(this, QStringLiteral("Next"), QStringLiteral("Next"),
                         QStringLiteral("The next label, or finish on the last (Enter)"), QStringLiteral("next"));
    Next->setDefault(true);
    Cancel = commandButton(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"),
                           QStringLiteral("Discard the values and go back (Esc)"), QStringLiteral("cancel"));
    buttons->addWidget(Previous);
    buttons->addStretch(1);
    buttons->addWidget(Cancel);
    buttons->addWidget(Next);
    outer->addLayout(buttons);
    connect(Previous, &QPushButton::clicked, this, &FieldPromptDialog::PreviousTapped);
    connect(Next, &QPushButton::clicked, this, &FieldPromptDialog::NextTapped);
    connect(Cancel, &QPushButton::clicked, this, &FieldPromptDialog::CancelTapped);
}

int FieldPromptDialog::PromptCount() const
{
    return int(std::count(m_shown.begin(), m_shown.end(), true));
}

void FieldPromptDialog::ContentDialog_Loaded()
{
    // ScrapBook wins when both flags are set.
    if (m_state.SCRAPBOOKAPP || m_state.POSTERAPP) {
        useForRestCheckBox->setText(QStringLiteral("Use for the rest of the pages"));
        labelText = m_state.SCRAPBOOKAPP ? QStringLiteral("ScrapBook ") : QStringLiteral("Poster ");
    }
    if (sharing)
        printLabel = QStringLiteral("Generate");
    ContentBorder->setFixedWidth(460);
    PromptViewer->setFixedWidth(440);
    PromptPanel->setFixedWidth(430);
    UpdateTitle();
    for (int k = 1; k <= FieldCount; ++k) {
        const std::shared_ptr<Value::FieldVO> field = fieldAt(m_state, k);
        // A row is shown only when the field exists and the shapes use its data; the others stay
        // hidden and do not count towards the height.
        if (!field || !DesignQueries::GotFieldDataAt(m_shapes, k))
            continue;
        // Comes before this dialog reads or stores a value of the field.
        field->SetNumLabelList(numLabels);
        if (!field->Alias.isEmpty())
            PromptHeaders[size_t(k - 1)]->setText(field->Alias);
        // Kept apart from the widgets' own visibility, which Qt reports as false until the dialog
        // itself is on screen.
        m_shown[size_t(k - 1)] = true;
        PromptHeaders[size_t(k - 1)]->show();
        Prompts[size_t(k - 1)]->show();
    }
    const int n = PromptCount();
    // The frame grows with the rows up to four; from there the viewer scrolls. Three rows give 340
    // and 290, and no rows get the smallest size.
    const auto [border, viewer] = n >= 4   ? std::pair{450, 400}
                                  : n == 3 ? std::pair{340, 290}
                                  : n == 2 ? std::pair{260, 230}
                                           : std::pair{200, 170};
    ContentBorder->setFixedHeight(border);
    PromptViewer->setFixedHeight(viewer);
    SetButtonStates();
    RefreshPrompts();
}

void FieldPromptDialog::SetButtonStates()
{
    // With three labels, label 1 has Previous off, label 2 has both ways open, and label 3 puts
    // printLabel on the Next button. NextTapped reads that text to decide whether to finish.
    const bool last = numLabels == 1 || currentLabel >= numLabels;
    Previous->setEnabled(numLabels != 1 && currentLabel > 1);
    Next->setEnabled(true);
    Next->setText(last ? printLabel : QStringLiteral("Next"));
}

void FieldPromptDialog::UpdateTitle()
{
    labelTextBlock->setText(labelText + QString::number(currentLabel) + QStringLiteral(" / ")
                            + QString::number(numLabels));
}

void FieldPromptDialog::Prompt_TextChanged(int k, const QString& text)
{
    // setText in RefreshPrompts also emits textChanged. Without this check, a box left blank
    // because its value equals the field's name would write that blank over the stored value.
    if (m_refreshing)
        return;
    if (const std::shared_ptr<Value::FieldVO> field = fieldAt(m_state, k))
        field->SetValue(currentLabel - 1, text);
}

void FieldPromptDialog::RefreshPrompts()
{
    // Held for the whole loop, since every setText may raise a change. It must be cleared again at
    // the end, or later typing would not be stored.
    m_refreshing = true;
    bool focused = false;
    for (int k = 1; k <= FieldCount; ++k) {
        if (!m_shown[size_t(k - 1)])
            continue;
        QLineEdit* box = Prompts[size_t(k - 1)];
        // Only the first shown box takes the focus, so typing can start at once after each move to
        // another label.
        if (!focused) {
            box->setFocus(Qt::OtherFocusReason);
            focused = true;
        }
        const std::shared_ptr<Value::FieldVO> field = fieldAt(m_state, k);
        const QString value = field ? field->GetValue(currentLabel - 1) : QString();
        // A value equal to the field's own name is shown as a blank box, ready for typing.
        box->setText(field && value == field->Name ? QString() : value);
    }
    m_refreshing = false;
}

void FieldPromptDialog::useForRestCheckBox_Checked()
{
    Previous->setEnabled(false);
    // With this text on the button, the next tap finishes from any label, not only from the last.
    Next->setText(printLabel);
    // Every box: an edit made while the values apply to the rest would otherwise be lost.
    for (QLineEdit* box : Prompts)
        box->setEnabled(false);
    // Copies the text now in the boxes. The boxes are disabled above, so the copies stay in step
    // with what is shown until the box is unticked.
    for (int k = 1; k <= FieldCount; ++k) {
        if (const std::shared_ptr<Value::FieldVO> field = fieldAt(m_state, k))
            field->overrideValue = Prompts[size_t(k - 1)]->text();
    }
}

void FieldPromptDialog::useForRestCheckBox_Unchecked()
{
    for (QLineEdit* box : Prompts)
        box->setEnabled(true);
    // Goes through the whole list, as ticking the box may have set an override on fields that have
    // no row on show.
    for (const std::shared_ptr<Value::FieldVO>& field : m_state.FieldList) {
        if (field)
            field->overrideValue = QStringLiteral("");
    }
    // Works out Previous and the text of Next again from the current label, undoing what ticking
    // the box changed.
    SetButtonStates();
}

void FieldPromptDialog::CancelTapped()
{
    // Resets every field in the shared state, not only those shown, because the values were
    // written there while the user typed.
    for (const std::shared_ptr<Value::FieldVO>& field : m_state.FieldList) {
        if (!field)
            continue;
        field->currentNum = 0;
        field->currentValueList = QStringList();
        field->overrideValue = QStringLiteral("");
    }
    Continue = false;
    // The base class is named on purpose: a plain reject() would come back here through the
    // override and never end.
    QDialog::reject();
}

// Esc and closing the window arrive here, so they discard the values just as the Cancel button
// does.
void FieldPromptDialog::reject()
{
    CancelTapped();
}

void FieldPromptDialog::NextTapped()
{
    Continue = true;
    // The button's text is the state: it equals printLabel on the last label or while the values
    // apply to the rest. printLabel must therefore differ from "Next", or the first tap would
    // finish.
    if (Next->text() == printLabel) {
        accept();
        return;
    }
    // The label number changes first, because the three calls below read it.
    currentLabel = std::min(numLabels, currentLabel + 1);
    RefreshPrompts();
    UpdateTitle();
    SetButtonStates();
}

void FieldPromptDialog::PreviousTapped()
{
    Continue = true;
    // Also covers a direct call while the button is off, as on label 1 or with the box ticked: the
    // label stays where it is.
    if (!Previous->isEnabled())
        return;
    currentLabel = std::max(1, currentLabel - 1);
    RefreshPrompts();
    UpdateTitle();
    SetButtonStates();
}

} // namespace Rad::Iviru::XCanvas
