#pragma once
// The bounds of a label sheet typed into a form: page size, margins, rows, columns, label size and gaps. One
// set of bounds, in inches; centimetres are the same bounds converted, so a sheet accepted in one unit stays
// accepted in the other. Non-finite values are refused. Pure rules, no widgets: the custom-sheet form, the
// page geometry panel and the document reader share them.

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"

#include <QLocale>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace Rad::Iviru::XCanvas::Data {

class SheetLimits {
public:
    // The fields in the order a form checks them.
    enum class Field {
        PageWidth,
        PageHeight,
        TopMargin,
        LeftMargin,
        Rows,
        Columns,
        LabelWidth,
        LabelHeight,
        HorizontalSpace,
        VerticalSpace,
    };
    static constexpr int FieldCount = 10;

    enum class Unit { Inches, Centimeters };
    // "Centimeters" selects centimetres; any other text inches.
    static Unit UnitOf(const QString& unitsName);

    // Inclusive bounds in inches (rows and columns: counts), wide enough for every built-in sheet.
    static double LowInches(Field field);
    static double HighInches(Field field);
    static bool IsCount(Field field) { return field == Field::Rows || field == Field::Columns; }

    // The bounds in the unit: counts as they are, lengths converted (1 in = 2.54 cm).
    static double Low(Field field, Unit unit);
    static double High(Field field, Unit unit);
    // Finite and lo <= value <= hi in the unit (a hair of rounding allowed at the ends); counts also whole.
    static bool Accepts(Field field, double valueInUnit, Unit unit);
    // "(0.3..20)" or "(0.762..50.8)", in the culture's number text; counts "(1..32)".
    static QString RangeText(Field field, Unit unit, const QLocale& culture);

    // Whether the labels of the sheet lie on the page: margin plus the labels and the gaps between them, in
    // both directions. Which field to mark when they do not: the label width or height, else none.
    static std::optional<Field> Overflow(const Value::PageVO& page, const Value::LabelVO& label);

    // The outcome of reading a form: either both records (units "IN", lengths in inches) or the first field
    // refused, with whether it was refused for not fitting the page.
    struct Result {
        std::shared_ptr<Value::PageVO> page;
        std::shared_ptr<Value::LabelVO> label;
        std::optional<Field> refused;
        bool overflow = false;
        bool Accepted() const { return !refused.has_value(); }
    };
    // Reads the ten texts in field order: each parsed by `culture` (counts as whole numbers) and checked in
    // the unit; the first failure stops the reading. Then the fit on the page. `media` and `layout` are copied
    // into the records.
    static Result Read(const std::array<QString, FieldCount>& texts, Unit unit, const QLocale& culture,
                       const QString& media, const QString& layout);

    // The field's text in a form: counts as whole numbers, lengths in the unit rounded to 3 decimals (halves
    // away from zero), in the culture's number text.
    static QString Text(Field field, double inches, Unit unit, const QLocale& culture);
    // The ten values of a sheet in field order, lengths in inches; and one of them stored back.
    static std::array<double, FieldCount> Values(const Value::PageVO& page, const Value::LabelVO& label);
    static void Assign(Field field, double inches, Value::PageVO& page, Value::LabelVO& label);
    // The ten texts of a sheet, in field order.
    static std::array<QString, FieldCount> Texts(const Value::PageVO& page, const Value::LabelVO& label, Unit unit,
                                                 const QLocale& culture);
};

} // namespace Rad::Iviru::XCanvas::Data
