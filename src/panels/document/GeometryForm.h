#pragma once
// The ten numbers of a label sheet as a form: page width and height, top and left margins, rows, columns,
// label width and height, horizontal and vertical gaps, each with its caption and a range text that shows
// only when the number is refused. Shared by the custom-sheet form and the page panel; the rules are
// SheetLimits'.

#include "templates/SheetLimits.h"

#include <QWidget>

#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace ApplicationSettings {

class GeometryForm : public QWidget {
    Q_OBJECT
public:
    using Field = Rad::Iviru::XCanvas::Data::SheetLimits::Field;
    using Unit = Rad::Iviru::XCanvas::Data::SheetLimits::Unit;
    static constexpr int FieldCount = Rad::Iviru::XCanvas::Data::SheetLimits::FieldCount;

    explicit GeometryForm(QWidget* parent);

    // The boxes show the sheet in the unit. A box still showing what Fill wrote gives the sheet's own value
    // back to Check, not its rounded text.
    void Fill(const Rad::Iviru::Value::PageVO& page, const Rad::Iviru::Value::LabelVO& label, Unit unit);
    std::array<QString, FieldCount> Texts() const;
    // Reads the boxes in the unit: the records, or the first refused field marked (InitColors first).
    Rad::Iviru::XCanvas::Data::SheetLimits::Result Check(Unit unit, const QString& media, const QString& layout);

    // Every caption black, every range text hidden.
    void InitColors();
    // The caption and the range text of the field in dark red; the range text gives the unit's bounds, or
    // says that the labels do not fit the page.
    void Mark(Field field, Unit unit, bool overflow);
    bool IsMarked(Field field) const;

    // Rows and columns of a label roll cannot be typed: read-only, light grey, half opacity.
    void SetCountsReadOnly(bool readOnly);
    // The four page boxes read-only at half opacity (the page panel's background view).
    void SetPageReadOnly(bool readOnly);
    // The six label numbers (rows to vertical gap) shown or hidden; the four page numbers always show.
    void SetLabelFieldsShown(bool shown);
    // Side by side in pairs from 1024 wide, else one below the other.
    void Arrange(bool twoColumns);

    QLineEdit* Box(Field field) const { return m_boxes[std::size_t(field)]; }
    QLabel* Caption(Field field) const { return m_captions[std::size_t(field)]; }
    QLabel* RangeLabel(Field field) const { return m_ranges[std::size_t(field)]; }

private:
    std::array<QLineEdit*, FieldCount> m_boxes{};
    std::array<QLabel*, FieldCount> m_captions{};
    std::array<QLabel*, FieldCount> m_ranges{};
    std::array<QWidget*, FieldCount> m_cells{};
    QGridLayout* m_grid = nullptr;
    std::array<QString, FieldCount> m_filledTexts{};
    std::array<double, FieldCount> m_filledValues{};
};

} // namespace ApplicationSettings
