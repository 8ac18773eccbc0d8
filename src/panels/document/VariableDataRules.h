#pragma once
// Rules of the variable-data panel that need no widget: the names of its lists, how the counter controls map
// to a counter's fields, the number boxes' parsing, the ten sample values and the 5 x 5 sample grid of a
// worksheet.

#include "app/state/CounterVO.h"

#include <QColor>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace ApplicationSettings::VariableDataRules {

using Rad::Iviru::Value::CounterVO;

// The kind list: "Counter" alone in the poster and scrapbook kinds.
QStringList KindNames(bool posterOrScrapbook);
QStringList CounterNames(); // "Counter : C01" .. "Counter : C10"
QStringList FieldNames(); // "Field : F01" .. "Field : F10"
QStringList ExcelColumnNames(); // "Excel Column 01 : ECL01" .. "Excel Column 20 : ECL20"
QStringList StepOperationNames(); // "Increment", "Decrement"
QStringList LengthNames(); // "1" .. "12"
QStringList PaddingNames(); // "Pad Zeros", "Pad Spaces", "No Padding", "Custom Padding"

// "Counter : C01 Properties" .. "Counter : C20 Properties" for 0..19, else "Counter Properties".
QString CounterPropertiesCaption(int index);

// List index <-> field.
int StepOperationIndex(CounterVO::StepOperationEnum operation);
CounterVO::StepOperationEnum StepOperationAt(int index);
// The length list's index of a stored length, clamped to the list.
int LengthIndex(qint64 length);
// The pad list's index of a pad type (-1 for a value no entry shows), and the pad type of an index.
int PaddingIndex(CounterVO::PadTypeEnum pad);
std::optional<CounterVO::PadTypeEnum> PaddingAt(int index);
// What the read-only pad box shows for a pad type; the custom text for Custom.
QString PadBoxText(CounterVO::PadTypeEnum pad, const QString& custom);
// The text "Custom Padding" proposes.
inline const QString ProposedCustomPad = QStringLiteral("x");

// A number box's text as a 64-bit integer: plain decimal of the culture, optional surrounding blanks and a
// leading sign, no group separators; none for anything else.
std::optional<qint64> ParseCounterNumber(const QString& text, const QLocale& locale);
QString CounterNumberText(qint64 value, const QLocale& locale);

// The first ten values of the counter from its start, joined by line feeds; the counter keeps the running
// state of the tenth.
QString Samples(CounterVO& counter);

// The 5 x 5 sample grid of a worksheet.
struct SampleCell {
    QString text;
    bool header = false; // white on a black column: the first row serves as the columns' aliases
};
struct SampleGrid {
    std::array<std::array<SampleCell, 5>, 5> cells; // [grid row][column]
    std::array<QColor, 5> columnBackground;
};
inline constexpr int SampleTextLength = 15;
// `data(row, column)` gives the text of a data row (0 is the first row below a header row). `aliases` are the
// first-row aliases of the five columns; `rows` the worksheet's row count. Texts are cut to 15 characters.
SampleGrid MakeSampleGrid(bool firstRowAsAlias, int rows, int columns, const QStringList& aliases,
                          const std::function<QString(int row, int column)>& data);

} // namespace ApplicationSettings::VariableDataRules
