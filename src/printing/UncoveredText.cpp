/*
 * Collects the characters of a design's texts that no font can draw and words the message about
 * them. Find takes each text's typed value, or the rows of its workbook column from columnValues,
 * and asks the text which characters it cannot cover.
 */
#include "printing/UncoveredText.h"

#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "canvas/XText.h"

#include <QStringList>

#include <algorithm>

namespace Rad::Iviru::XCanvas {

namespace {

const QString KeyboardType = QStringLiteral("Enter from Keyboard");
const QString ColumnPrefix = QStringLiteral("Excel Column ");

// The data rows of the workbook column a text type names ("Excel Column 03 : ECL03 (Name)"); none for any
// other type or without a worksheet.
QStringList columnValues(const QString& typeName, const Util::XSingleton& state)
{
    if (!typeName.startsWith(ColumnPrefix) || !state.ExcelFileOne)
        return {};
    bool ok = false;
    // The two digits count from 1, so "Excel Column 03" gives column 2. Text that is no number is
    // caught by ok below.
    const int column = typeName.mid(ColumnPrefix.size(), 2).toInt(&ok) - 1;
    const Value::ExcelFileVO& file = *state.ExcelFileOne;
    // A header row is not data: 11 rows with the first as alias leave 10.
    const int rows =
        std::min(file.NumRowsInSelectedWorksheet - (file.FirstRowAsAlias ? 1 : 0), int(Util::XSingleton::EXCELMAXROW));
    if (!ok || column < 0 || column >= Util::XSingleton::EXCELMAXCOLUMN || rows <= 0)
        return {};
    const QList<QStringList>& table = Value::ExcelFileVO::ValueList();
    QStringList values;
    // The stated row count may exceed the table, and a row may be shorter than the column asked
    // for; such a row adds nothing.
    for (int row = 0; row < rows && row < table.size(); ++row)
        if (column < table[row].size())
            values.append(table[row][column]);
    return values;
}

} // namespace

QString UncoveredText::Find(const XShapeCollection& shapes, const Util::XSingleton& state)
{
    QString uncovered;
    for (const std::shared_ptr<XShape>& shape : shapes) {
        // The cast gives null for a null entry as well as for a shape that is not a text.
        const auto* text = dynamic_cast<const XText*>(shape.get());
        // Ornaments draw in fonts of their own that hold every symbol offered.
        if (!text || text->isSymbolText)
            continue;
        // A text without a type counts as typed.
        const QStringList values = !text->TextType || text->TextType->Name == KeyboardType
                                       ? QStringList{text->TextValue}
                                       : columnValues(text->TextType->Name, state);
        for (const QString& value : values)
            for (const char32_t c : text->UncoveredCharacters(value).toUcs4()) {
                // Whole code points are compared, so a character beyond U+FFFF stays one character
                // instead of two surrogates.
                const QString one = QString::fromUcs4(&c, 1);
                if (!uncovered.contains(one))
                    uncovered += one;
            }
    }
    return uncovered;
}

QString UncoveredText::Message(const QString& uncovered)
{
    QStringList named;
    for (const char32_t c : uncovered.toUcs4())
        named.append(
            QStringLiteral("%1 (U+%2)")
                .arg(QString::fromUcs4(&c, 1), QString::number(uint(c), 16).toUpper().rightJustified(4, u'0')));
    return QStringLiteral("No font installed on this computer has these characters, so they would print as "
                          "nothing: %1. Install a font that has them, or change the text.")
        .arg(named.join(QStringLiteral(", ")));
}

} // namespace Rad::Iviru::XCanvas
