#include "templates/SheetLimits.h"

#include "templates/LabelTemplateTable.h"

#include <algorithm>
#include <cmath>

namespace Rad::Iviru::XCanvas::Data {

namespace {

constexpr double CentimetresPerInch = 2.54;
// Typed numbers have at most a few decimals; this much slack keeps a bound typed in the other unit inside.
constexpr double Slack = 1e-9;

struct Bounds {
    double low;
    double high;
};

// Page sizes from 0.3 in; labels from 0.1 in, never 0 (a zero-size label lays out nothing and takes no edit).
// The built-in sheets may reach further (two have 32 rows); see bounds().
constexpr std::array<Bounds, SheetLimits::FieldCount> InchBounds{{
    {0.3, 20}, // page width
    {0.3, 30}, // page height
    {0, 10}, // top margin
    {0, 10}, // left margin
    {1, 30}, // rows
    {1, 10}, // columns
    {0.1, 20}, // label width
    {0.1, 30}, // label height
    {0, 10}, // horizontal gap
    {0, 15}, // vertical gap
}};

// The table's column of each field, in field order.
constexpr std::array<LabelTemplateTable::Column, SheetLimits::FieldCount> TableColumns{{
    LabelTemplateTable::PageWidth,
    LabelTemplateTable::PageHeight,
    LabelTemplateTable::TopMargin,
    LabelTemplateTable::LeftMargin,
    LabelTemplateTable::Rows,
    LabelTemplateTable::Columns,
    LabelTemplateTable::LabelWidth,
    LabelTemplateTable::LabelHeight,
    LabelTemplateTable::HorizontalSpace,
    LabelTemplateTable::VerticalSpace,
}};

// The bounds widened to the built-in sheets' extremes, so that every built-in sheet can be typed back in as
// it is stored.
const std::array<Bounds, SheetLimits::FieldCount>& bounds()
{
    static const std::array<Bounds, SheetLimits::FieldCount> widened = [] {
        std::array<Bounds, SheetLimits::FieldCount> b = InchBounds;
        const QLocale c = QLocale::c();
        for (const QStringList& row : LabelTemplateTable::Load())
            for (std::size_t i = 0; i < b.size(); ++i) {
                bool ok = false;
                const double value = c.toDouble(row.at(TableColumns[i]).trimmed(), &ok);
                if (!ok || !std::isfinite(value))
                    continue;
                b[i].low = std::min(b[i].low, value);
                b[i].high = std::max(b[i].high, value);
            }
        return b;
    }();
    return widened;
}

const Bounds& boundsOf(SheetLimits::Field field)
{
    return bounds()[std::size_t(field)];
}

double factor(SheetLimits::Field field, SheetLimits::Unit unit)
{
    return (unit == SheetLimits::Unit::Centimeters && !SheetLimits::IsCount(field)) ? CentimetresPerInch : 1.0;
}

QString number(double value, const QLocale& culture)
{
    QString text = culture.toString(value, 'f', 3);
    // Trailing zeros of the fixed form go, as the default number text has none.
    const QString point = culture.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(culture.zeroDigit()))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

SheetLimits::Unit SheetLimits::UnitOf(const QString& unitsName)
{
    return unitsName == QLatin1String("Centimeters") ? Unit::Centimeters : Unit::Inches;
}

double SheetLimits::LowInches(Field field)
{
    return boundsOf(field).low;
}

double SheetLimits::HighInches(Field field)
{
    return boundsOf(field).high;
}

double SheetLimits::Low(Field field, Unit unit)
{
    return boundsOf(field).low * factor(field, unit);
}

double SheetLimits::High(Field field, Unit unit)
{
    return boundsOf(field).high * factor(field, unit);
}

bool SheetLimits::Accepts(Field field, double valueInUnit, Unit unit)
{
    if (!std::isfinite(valueInUnit))
        return false;
    if (IsCount(field) && valueInUnit != std::floor(valueInUnit))
        return false;
    const double slack = IsCount(field) ? 0.0 : Slack;
    return Low(field, unit) - slack <= valueInUnit && valueInUnit <= High(field, unit) + slack;
}

QString SheetLimits::RangeText(Field field, Unit unit, const QLocale& culture)
{
    return QStringLiteral("(") + number(Low(field, unit), culture) + QStringLiteral("..")
           + number(High(field, unit), culture) + QStringLiteral(")");
}

std::optional<SheetLimits::Field> SheetLimits::Overflow(const Value::PageVO& page, const Value::LabelVO& label)
{
    // A tenth of an inch of slack: one built-in A4 sheet's rows run 0.06 in past its foot, and printers cut
    // off what lies beyond the edge anyway.
    constexpr double tolerance = 0.1;
    const double across = page.LeftMargin + page.Columns * label.Width + (page.Columns - 1) * label.HorizontalSpace;
    if (across > page.Width + tolerance)
        return Field::LabelWidth;
    const double down = page.TopMargin + page.Rows * label.Height + (page.Rows - 1) * label.VerticalSpace;
    if (down > page.Height + tolerance)
        return Field::LabelHeight;
    return std::nullopt;
}

SheetLimits::Result SheetLimits::Read(const std::array<QString, FieldCount>& texts, Unit unit, const QLocale& culture,
                                      const QString& media, const QString& layout)
{
    Result result;
    auto page = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    auto label = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    page->Media = media;
    label->Layout = layout;
    for (int i = 0; i < FieldCount; ++i) {
        const auto field = Field(i);
        const QString text = texts[std::size_t(i)].trimmed();
        bool ok = false;
        double value = 0;
        if (IsCount(field))
            value = culture.toInt(text, &ok);
        else
            value = culture.toDouble(text, &ok);
        if (!ok || !Accepts(field, value, unit)) {
            result.refused = field;
            return result;
        }
        Assign(field, value / factor(field, unit), *page, *label);
    }
    if (const std::optional<Field> over = Overflow(*page, *label)) {
        result.refused = over;
        result.overflow = true;
        return result;
    }
    result.page = std::move(page);
    result.label = std::move(label);
    return result;
}

QString SheetLimits::Text(Field field, double inches, Unit unit, const QLocale& culture)
{
    if (IsCount(field))
        return culture.toString(qlonglong(std::llround(inches)));
    const double shown = std::round(inches * factor(field, unit) * 1000.0) / 1000.0;
    return number(shown, culture);
}

std::array<double, SheetLimits::FieldCount> SheetLimits::Values(const Value::PageVO& page, const Value::LabelVO& label)
{
    return {page.Width,           page.Height, page.TopMargin, page.LeftMargin,       double(page.Rows),
            double(page.Columns), label.Width, label.Height,   label.HorizontalSpace, label.VerticalSpace};
}

void SheetLimits::Assign(Field field, double inches, Value::PageVO& page, Value::LabelVO& label)
{
    switch (field) {
    case Field::PageWidth: page.Width = inches; break;
    case Field::PageHeight: page.Height = inches; break;
    case Field::TopMargin: page.TopMargin = inches; break;
    case Field::LeftMargin: page.LeftMargin = inches; break;
    case Field::Rows: page.Rows = int(inches); break;
    case Field::Columns: page.Columns = int(inches); break;
    case Field::LabelWidth: label.Width = inches; break;
    case Field::LabelHeight: label.Height = inches; break;
    case Field::HorizontalSpace: label.HorizontalSpace = inches; break;
    case Field::VerticalSpace: label.VerticalSpace = inches; break;
    }
}

std::array<QString, SheetLimits::FieldCount> SheetLimits::Texts(const Value::PageVO& page, const Value::LabelVO& label,
                                                                Unit unit, const QLocale& culture)
{
    const std::array<double, FieldCount> values = Values(page, label);
    std::array<QString, FieldCount> texts;
    for (int i = 0; i < FieldCount; ++i)
        texts[std::size_t(i)] = Text(Field(i), values[std::size_t(i)], unit, culture);
    return texts;
}

} // namespace Rad::Iviru::XCanvas::Data
