#pragma once
// How many labels and sheets a build fills, from the kind of variable data the design uses, the template and
// the three number boxes (start position, number of labels, number of sheets).

#include <QString>

#include <optional>

namespace Rad::Iviru::XCanvas {

// What the counts of a first build depend on besides the template.
struct DesignDataUse {
    bool variableData = false; // some text or barcode does not take its text from the keyboard
    bool contacts = false;
    bool spreadsheet = false;
    int pickedContacts = 0;
    int worksheetRows = 0; // the header row included
    bool firstRowAsAlias = true;
};

// The texts a count writes into the boxes; a box without a text is left as it is.
struct BoxTexts {
    QString start;
    std::optional<QString> labels;
    QString sheets;
};

class LabelCounts {
public:
    // Sheets for `numLabels` labels from position `startLabel` (0-based) of the first sheet; 0 when the sheet
    // has no positions.
    static int SheetsFor(int numLabels, int startLabel, int perPage);

    // The counts of a first build: one label per picked contact, one per spreadsheet data row (as many as one
    // job holds), or full sheets. A worksheet without data rows fills no label.
    BoxTexts ComputeNumbersForInit(const DesignDataUse& use, int perPage);
    // The counts after a box change: "StartLabel", "NumLabel" or any other text (the sheet-count box).
    BoxTexts ComputeNumbers(const QString& fromWhere, int perPage);

    int numPages = 1;
    int numLabels = 1;
    int numLabelsSpecifiedByUser = 1;
    int startLabelSpecifiedByUser = 1;
    int numCopies = 1;
    int startLabel = 0;
    // What the last first build could not fill: a bound worksheet without data rows, or the data rows beyond
    // what one job holds.
    bool noDataRows = false;
    int rowsLeftOut = 0;

private:
    BoxTexts Texts(bool withLabels) const;
};

} // namespace Rad::Iviru::XCanvas
