/*
 * Holds the variable-data panel's choice lists, the conversions between list positions and counter
 * settings, and the sample texts. The index functions rely on the order of the name lists, so a
 * list and its conversions must change together. Apart from Samples, which steps the counter it is
 * given, the functions work only from their arguments and fixed names.
 */
#include "panels/document/VariableDataRules.h"

#include "app/state/XSingleton.h"

namespace ApplicationSettings::VariableDataRules {

using Rad::Iviru::Util::XSingleton;

namespace {

// Numbers start at 1, so the name for number n sits at index n - 1; a count of zero gives an empty
// list.
template <typename Name> QStringList numbered(int count, Name name)
{
    QStringList names;
    for (int number = 1; number <= count; ++number)
        names << name(number);
    return names;
}

} // namespace

QStringList KindNames(bool posterOrScrapbook)
{
    if (posterOrScrapbook)
        return {QStringLiteral("Counter")};
    return {QStringLiteral("Counter"), QStringLiteral("Excel Spreadsheet"), QStringLiteral("Field")};
}

QStringList CounterNames()
{
    return numbered(10, XSingleton::CounterName);
}

QStringList FieldNames()
{
    return numbered(10, XSingleton::FieldName);
}

QStringList ExcelColumnNames()
{
    return numbered(XSingleton::EXCELMAXCOLUMN, XSingleton::ExcelColumnName);
}

QStringList StepOperationNames()
{
    return {QStringLiteral("Increment"), QStringLiteral("Decrement")};
}

QStringList LengthNames()
{
    return numbered(int(CounterVO::MaxLength), [](int n) { return QString::number(n); });
}

QStringList PaddingNames()
{
    return {QStringLiteral("Pad Zeros"), QStringLiteral("Pad Spaces"), QStringLiteral("No Padding"),
            QStringLiteral("Custom Padding")};
}

QString CounterPropertiesCaption(int index)
{
    // The index is zero-based and the name is not: 2 gives "Counter : C03 Properties", while -1, a
    // combo box without a selection, gives the plain caption.
    if (index < 0 || index > 19)
        return QStringLiteral("Counter Properties");
    return QStringLiteral("Counter : C%1 Properties").arg(index + 1, 2, 10, QLatin1Char('0'));
}

int StepOperationIndex(CounterVO::StepOperationEnum operation)
{
    return operation == CounterVO::StepOperationEnum::Increment ? 0 : 1;
}

CounterVO::StepOperationEnum StepOperationAt(int index)
{
    // Any index but 0 means Decrement, including -1.
    return index == 0 ? CounterVO::StepOperationEnum::Increment : CounterVO::StepOperationEnum::Decrement;
}

int LengthIndex(qint64 length)
{
    // The list starts at "1", so length 3 is at index 2; clamping comes first to keep a stored
    // length within the list.
    return int(CounterVO::ClampedLength(length) - 1);
}

int PaddingIndex(CounterVO::PadTypeEnum pad)
{
    switch (pad) {
    case CounterVO::PadTypeEnum::Zeros: return 0;
    case CounterVO::PadTypeEnum::Space: return 1;
    case CounterVO::PadTypeEnum::None: return 2;
    case CounterVO::PadTypeEnum::Custom: return 3;
    }
    // Reached only by a value outside the enumeration; -1 selects nothing in a combo box.
    return -1;
}

std::optional<CounterVO::PadTypeEnum> PaddingAt(int index)
{
    switch (index) {
    case 0: return CounterVO::PadTypeEnum::Zeros;
    case 1: return CounterVO::PadTypeEnum::Space;
    case 2: return CounterVO::PadTypeEnum::None;
    case 3: return CounterVO::PadTypeEnum::Custom;
    default: return std::nullopt;
    }
}

QString PadBoxText(CounterVO::PadTypeEnum pad, const QString& custom)
{
    switch (pad) {
    case CounterVO::PadTypeEnum::Zeros: return QStringLiteral("0");
    case CounterVO::PadTypeEnum::Space: return QStringLiteral(" ");
    case CounterVO::PadTypeEnum::None: return QStringLiteral("");
    case CounterVO::PadTypeEnum::Custom: return custom;
    }
    return custom;
}

std::optional<qint64> ParseCounterNumber(const QString& text, const QLocale& locale)
{
    QLocale plain = locale;
    // Grouped input is refused and not read as a number: in an English locale "1000" parses and
    // "1,000" does not. Text that is empty or too large for 64 bits also gives no value.
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const qint64 value = plain.toLongLong(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString CounterNumberText(qint64 value, const QLocale& locale)
{
    QLocale plain = locale;
    // Leaves out the separators that ParseCounterNumber rejects, so text written here can be read
    // back in the same locale.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value);
}

QString Samples(CounterVO& counter)
{
    // The caller's counter is rewound to its start and then advanced ten times, so pass a copy if
    // its running value matters.
    counter.currentValue = counter.Start;
    counter.Initial = true;
    QStringList values;
    for (int label = 0; label < 10; ++label)
        values << counter.GetNextValue();
    return values.join(QLatin1Char('\n'));
}

SampleGrid MakeSampleGrid(bool firstRowAsAlias, int rows, int columns, const QStringList& aliases,
                          const std::function<QString(int row, int column)>& data)
{
    SampleGrid grid;
    // Without data the callback is never called. With data it is asked for all five columns and up
    // to five rows, even when the source has fewer, so it must cope with positions past the end.
    const bool hasData = rows > 0 && columns > 0;
    const auto cut = [](const QString& text) { return text.left(SampleTextLength); };
    for (int column = 0; column < 5; ++column) {
        grid.columnBackground[std::size_t(column)] =
            column % 2 == 0 ? QColor(0xD3, 0xD3, 0xD3) : QColor(0xF5, 0xF5, 0xF5); // LightGray, WhiteSmoke
        if (firstRowAsAlias && rows >= 1) {
            // A column beyond the alias list gets an empty heading, because value() returns a
            // default string there.
            grid.cells[0][std::size_t(column)] = {cut(aliases.value(column)), true};
        }
        // With a header row the grid shows data rows 0..3 below it, else data rows 0..4.
        const int firstGridRow = firstRowAsAlias ? 1 : 0;
        for (int gridRow = firstGridRow; gridRow < 5; ++gridRow) {
            const int dataRow = gridRow - firstGridRow;
            grid.cells[std::size_t(gridRow)][std::size_t(column)].text =
                hasData ? cut(data(dataRow, column)) : QString();
        }
    }
    return grid;
}

} // namespace ApplicationSettings::VariableDataRules
