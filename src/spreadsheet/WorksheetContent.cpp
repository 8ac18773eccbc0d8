/*
 * Has the reader load one worksheet and copies the result into a block of fixed size, so that a
 * caller can index aliases and cells without looking at the sheet's real size.
 */
#include "spreadsheet/WorksheetContent.h"

#include "app/state/XSingleton.h"
#include "spreadsheet/ExcelSDK.h"

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;

WorksheetContent WorksheetContent::Read(ExcelSDK& reader, const QString& name, bool firstRowAsAlias)
{
    // Stays empty when the names are not read or none matches; the reading below runs all the
    // same, and found tells the outcome.
    QString relationshipId = QStringLiteral("");
    if (reader.worksheetNames)
        for (const auto& [id, sheet] : *reader.worksheetNames)
            if (sheet == name)
                relationshipId = id;
    reader.isFirstRowHeader = firstRowAsAlias;
    reader.DoWorksheetReading(relationshipId);
    // The cells are read; the inflated worksheet part is only memory now.
    reader.m_stream.reset();

    WorksheetContent content;
    content.found = reader.worksheetEntry.has_value();
    content.rows = reader.numRows;
    // A count of 19 or less passes through unchanged, and so does the -1 of an undetermined size.
    content.columns = reader.numColumns > 19 ? XSingleton::EXCELMAXCOLUMN : reader.numColumns;
    for (int column = 0; column < XSingleton::EXCELMAXCOLUMN; ++column)
        content.aliases << (column < reader.headers.size() ? FormattedHeader(reader.headers.at(column))
                                                           : QStringLiteral(""));
    content.cells.reserve(XSingleton::EXCELMAXROW);
    for (int row = 0; row < XSingleton::EXCELMAXROW; ++row) {
        QStringList cells;
        cells.reserve(XSingleton::EXCELMAXCOLUMN);
        for (int column = 0; column < XSingleton::EXCELMAXCOLUMN; ++column)
            cells << reader.RetrieveDataStrings(row, column);
        content.cells << std::move(cells);
    }
    return content;
}

QString WorksheetContent::FormattedHeader(const QString& header)
{
    // A sheet's own header that begins like a generated name is dropped as well.
    if (header.isEmpty() || header.startsWith(QStringLiteral("___Field")))
        return QStringLiteral("");
    return header.size() < 15 ? header : header.left(15);
}

} // namespace ApplicationSettings
