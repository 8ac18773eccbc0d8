/*
 * Reads the tab-separated resource into rows of text cells, leaving the conversion of numbers to
 * the caller.
 */
#include "templates/LabelTemplateTable.h"

#include <QFile>

namespace Rad::Iviru::XCanvas::Data {

QList<QStringList> LabelTemplateTable::Load()
{
    QFile file(QStringLiteral(":/templates/LabelTemplates.tsv"));
    QList<QStringList> rows;
    // Without the resource the result is an empty list, which gives a catalogue without
    // categories.
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Cells keep their blanks: trailing blanks belong to the identifiers.
        QStringList cells = line.split(QLatin1Char('\t'));
        // This also drops the single empty cell that a final line break leaves.
        if (cells.size() == ColumnCount)
            rows.append(std::move(cells));
    }
    return rows;
}

} // namespace Rad::Iviru::XCanvas::Data
