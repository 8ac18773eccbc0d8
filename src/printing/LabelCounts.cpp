#include "printing/LabelCounts.h"

#include "printing/NumberBoxRules.h"

#include <algorithm>
#include <cmath>

namespace Rad::Iviru::XCanvas {

int LabelCounts::SheetsFor(int numLabels, int startLabel, int perPage)
{
    // A sheet without rows or columns would be a division by zero; it holds no labels, so no sheets.
    if (perPage <= 0 || numLabels <= 0)
        return 0;
    if (startLabel <= 0)
        return numLabels / perPage + (numLabels % perPage ? 1 : 0);
    // The first sheet holds what is left after the start position; when everything fits there the quotient
    // lies in (-1, 0] and its ceiling is 0.
    const double rest = double(numLabels) - double(perPage - startLabel);
    return int(std::ceil(rest / perPage)) + 1;
}

BoxTexts LabelCounts::Texts(bool withLabels) const
{
    BoxTexts texts;
    texts.start = QString::number(startLabel + 1);
    if (withLabels)
        texts.labels = QString::number(numLabels);
    texts.sheets = QString::number(numPages);
    return texts;
}

BoxTexts LabelCounts::ComputeNumbersForInit(const DesignDataUse& use, int perPage)
{
    startLabel = 0;
    noDataRows = false;
    rowsLeftOut = 0;
    if (use.variableData && use.contacts) {
        numCopies = 1;
        numLabels = std::max(1, use.pickedContacts);
        numPages = SheetsFor(numLabels, 0, perPage);
    } else if (use.variableData && use.spreadsheet) {
        numCopies = 1;
        // Every row prints unless asked otherwise; a blank label for a worksheet without rows would be a
        // failure that looks like a print.
        const int dataRows = std::max(0, use.worksheetRows - (use.firstRowAsAlias ? 1 : 0));
        const int limit = NumberBoxRules::LabelLimit(perPage, 1);
        noDataRows = dataRows == 0;
        numLabels = std::min(dataRows, limit);
        rowsLeftOut = dataRows - numLabels;
        numPages = perPage > 0 ? std::max(1, SheetsFor(numLabels, 0, perPage)) : 0;
    } else {
        numPages = perPage > 0 ? numCopies : 0;
        numLabels = numCopies * perPage;
    }
    return Texts(true);
}

BoxTexts LabelCounts::ComputeNumbers(const QString& fromWhere, int perPage)
{
    if (fromWhere == QLatin1String("StartLabel")) {
        numCopies = 1;
        numLabels = std::max(1, numLabels);
        startLabel = startLabelSpecifiedByUser - 1;
        numPages = SheetsFor(numLabels, startLabel, perPage);
        return Texts(false);
    }
    if (fromWhere == QLatin1String("NumLabel")) {
        numCopies = 1;
        numLabels = std::max(1, numLabelsSpecifiedByUser);
        startLabel = startLabelSpecifiedByUser - 1;
        numPages = SheetsFor(numLabels, startLabel, perPage);
        return Texts(true);
    }
    startLabel = 0;
    numPages = perPage > 0 ? numCopies : 0;
    numLabels = numCopies * perPage;
    return Texts(true);
}

} // namespace Rad::Iviru::XCanvas
