/*
 * Builds ten caption, range and box cells from one table and keeps them in arrays indexed by
 * Field, so a box, its labels and its SheetLimits rule share one index. Fill writes a sheet into
 * the boxes and remembers both the texts and the exact values. Check resets the marks, hands the
 * texts to SheetLimits::Read, and then either marks the one refused field or puts the remembered
 * values back for boxes that still show their filled text. The range labels are hidden by
 * transparency, not by visibility, so marking a field does not shift the layout.
 */
#include "panels/document/GeometryForm.h"

#include "app/state/XSingleton.h"
#include "panels/object/PanelWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::Data::SheetLimits;

namespace {

struct FieldLook {
    const char* name;
    const char* caption;
    const char* tip;
};

// The order must follow SheetLimits::Field, because the constructor uses the same index for this
// table and for Field(i). A row out of place would put a caption above another field's box. The
// names are prefixes of the object names: "Rows" gives RowsGrid, RowsTBL, RowsERR and RowsTextBox.
constexpr std::array<FieldLook, SheetLimits::FieldCount> Looks{{
    {"PageWidth", "Page Width", "Width of the sheet"},
    {"PageHeight", "Page Height", "Height of the sheet"},
    {"TopMargin", "Top Margin", "From the top edge of the sheet to the first row of labels"},
    {"LeftMargin", "Left Margin", "From the left edge of the sheet to the first column of labels"},
    {"Rows", "Rows", "Rows of labels on the sheet"},
    {"Columns", "Columns", "Columns of labels on the sheet"},
    {"LabelWidth", "Label Width", "Width of one label"},
    {"LabelHeight", "Label Height", "Height of one label"},
    {"HS", "Horizontal Gap", "Gap between two labels side by side"},
    {"VS", "Vertical Gap", "Gap between two labels one above the other"},
}};

// IsMarked compares against this very colour, so Mark has to go on using it for the caption.
const QColor DarkRed(0x8B, 0x00, 0x00);

void setForeground(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

GeometryForm::GeometryForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GeometryForm"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(24);
    m_grid->setVerticalSpacing(8);
    const QLocale& culture = XSingleton::Instance().systemprovider;
    for (int i = 0; i < FieldCount; ++i) {
        const FieldLook& look = Looks[std::size_t(i)];
        const QString name = QString::fromLatin1(look.name);
        auto* cell = new QWidget(this);
        cell->setObjectName(name + QStringLiteral("Grid"));
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* head = new QHBoxLayout;
        auto* caption = new QLabel(QString::fromLatin1(look.caption), cell);
        caption->setObjectName(name + QStringLiteral("TBL"));
        // The bounds in inches are only a first text; Mark writes them again in the unit in use
        // before the label becomes visible.
        auto* range = new QLabel(SheetLimits::RangeText(Field(i), Unit::Inches, culture), cell);
        range->setObjectName(name + QStringLiteral("ERR"));
        head->addWidget(caption);
        head->addWidget(range, 1);
        auto* box = new QLineEdit(cell);
        box->setObjectName(name + QStringLiteral("TextBox"));
        box->setMinimumHeight(44);
        box->setToolTip(QString::fromLatin1(look.tip));
        column->addLayout(head);
        column->addWidget(box);
        m_boxes[std::size_t(i)] = box;
        m_captions[std::size_t(i)] = caption;
        m_ranges[std::size_t(i)] = range;
        m_cells[std::size_t(i)] = cell;
    }
    // The loop puts no cell into the grid, so this call gives them their first places; InitColors
    // then hides the range texts.
    Arrange(false);
    InitColors();
}

void GeometryForm::Fill(const Rad::Iviru::Value::PageVO& page, const Rad::Iviru::Value::LabelVO& label, Unit unit)
{
    // The culture here must be the one Check reads with, or a filled decimal separator could be
    // refused on the way back.
    const auto texts = SheetLimits::Texts(page, label, unit, XSingleton::Instance().systemprovider);
    for (int i = 0; i < FieldCount; ++i)
        m_boxes[std::size_t(i)]->setText(texts[std::size_t(i)]);
    // Kept for Check, which compares box texts with these. Until the first Fill they are null
    // strings, and Check then takes the typed numbers alone.
    m_filledTexts = texts;
    m_filledValues = SheetLimits::Values(page, label);
}

std::array<QString, GeometryForm::FieldCount> GeometryForm::Texts() const
{
    std::array<QString, FieldCount> texts;
    for (int i = 0; i < FieldCount; ++i)
        texts[std::size_t(i)] = m_boxes[std::size_t(i)]->text();
    return texts;
}

SheetLimits::Result GeometryForm::Check(Unit unit, const QString& media, const QString& layout)
{
    InitColors();
    const std::array<QString, FieldCount> texts = Texts();
    // Read reports at most one refused field, so at most one is marked. On refusal the method
    // returns before page and label are dereferenced below.
    SheetLimits::Result result = SheetLimits::Read(texts, unit, XSingleton::Instance().systemprovider, media, layout);
    if (result.refused) {
        Mark(*result.refused, unit, result.overflow);
        return result;
    }
    // An untouched box keeps the exact value it was filled from: three shown decimals would move every label
    // of a long sheet a little further from where the stored sheet has it.
    for (int i = 0; i < FieldCount; ++i)
        if (!m_filledTexts[std::size_t(i)].isNull() && texts[std::size_t(i)] == m_filledTexts[std::size_t(i)])
            SheetLimits::Assign(Field(i), m_filledValues[std::size_t(i)], *result.page, *result.label);
    return result;
}

void GeometryForm::InitColors()
{
    for (int i = 0; i < FieldCount; ++i) {
        setForeground(m_captions[std::size_t(i)], Qt::black);
        // Transparent: the range text keeps its place but cannot be seen.
        setForeground(m_ranges[std::size_t(i)], QColor(0, 0, 0, 0));
        QLineEdit* box = m_boxes[std::size_t(i)];
        // Setting the style sheet also removes the red border left by Mark. A read-only rows or
        // columns box gets its grey back here, because the style sheet is replaced as a whole.
        box->setStyleSheet(box->isReadOnly() && SheetLimits::IsCount(Field(i))
                               ? QStringLiteral("QLineEdit { background: lightgray; }")
                               : QString());
    }
}

void GeometryForm::Mark(Field field, Unit unit, bool overflow)
{
    const std::size_t i = std::size_t(field);
    // With overflow the number itself may lie within its bounds, so the text names the page
    // instead of repeating the range.
    m_ranges[i]->setText(overflow ? QStringLiteral("(labels do not fit the page)")
                                  : SheetLimits::RangeText(field, unit, XSingleton::Instance().systemprovider));
    setForeground(m_captions[i], DarkRed);
    setForeground(m_ranges[i], DarkRed);
    m_boxes[i]->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #8B0000; }"));
}

bool GeometryForm::IsMarked(Field field) const
{
    return m_captions[std::size_t(field)]->palette().color(QPalette::WindowText) == DarkRed;
}

void GeometryForm::SetCountsReadOnly(bool readOnly)
{
    for (Field field : {Field::Rows, Field::Columns}) {
        QLineEdit* box = Box(field);
        box->setReadOnly(readOnly);
        box->setStyleSheet(readOnly ? QStringLiteral("QLineEdit { background: lightgray; }") : QString());
        PanelWidgets::SetOpacity(*box, readOnly ? 0.5 : 1.0);
    }
}

void GeometryForm::SetPageReadOnly(bool readOnly)
{
    for (Field field : {Field::PageWidth, Field::PageHeight, Field::TopMargin, Field::LeftMargin}) {
        Box(field)->setReadOnly(readOnly);
        PanelWidgets::SetOpacity(*Box(field), readOnly ? 0.5 : 1.0);
    }
}

void GeometryForm::SetLabelFieldsShown(bool shown)
{
    for (int i = int(Field::Rows); i < FieldCount; ++i)
        m_cells[std::size_t(i)]->setVisible(shown);
}

// May be called again at each change of width. removeWidget only takes a cell out of the layout;
// the form still owns it. In two columns index 5 goes to row 2, column 1; in one column it goes to
// row 5, column 0.
void GeometryForm::Arrange(bool twoColumns)
{
    for (QWidget* cell : m_cells)
        m_grid->removeWidget(cell);
    for (int i = 0; i < FieldCount; ++i) {
        if (twoColumns)
            m_grid->addWidget(m_cells[std::size_t(i)], i / 2, i % 2);
        else
            m_grid->addWidget(m_cells[std::size_t(i)], i, 0);
    }
    // The grid remembers stretch factors, so going back to one column must reset this one, or the
    // empty second column would still claim width.
    m_grid->setColumnStretch(1, twoColumns ? 1 : 0);
}

} // namespace ApplicationSettings
