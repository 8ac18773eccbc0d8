#pragma once
// The document's spreadsheet workbook as the variable-data panel attaches, switches and forgets it: the picked
// file is read by a reader of its own and replaces the working workbook only once it has been read whole, so a
// file that cannot be read leaves the workbook, its aliases and what the next save embeds as they were. A
// worksheet is read completely before any of the state changes. No widgets: the panel shows what this leaves
// in the application state.

#include "panels/document/VariableDataRules.h"
#include "platform/StorageFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace ApplicationSettings {

class ExcelSDK;
class WorksheetContent;
class VariableDataDesigner;

class WorkbookAttachment {
public:
    WorkbookAttachment(Rad::Iviru::Util::XSingleton& state, VariableDataDesigner* designer);

    inline static const QString ReadErrorTitle = QStringLiteral("Error");
    inline static const QString ReadErrorText = QStringLiteral("Tagwright is unable to read this Excel file.");
    inline static const QString ClearTitle = QStringLiteral("Clear Excel Settings");
    inline static const QString ClearText =
        QStringLiteral("Please confirm that you want to to clear all the Excel settings.");
    inline static const QString EmptyFileName = QStringLiteral(".xlsx or .xlsm");

    // The picked file's copy in the local folder: "ExcelFileOne" and the picked file's type.
    static QString CopyPath(const platform::StorageFile& picked);

    // Reads the picked workbook and, when it has a worksheet that reads, makes it the document's workbook: the
    // copy in the local folder, the reader, the worksheet list, the first listed sheet read into the aliases
    // and the cell table, the file name. Otherwise shows the read error and changes nothing.
    bool ReadExcelFile(const platform::StorageFile& picked);
    // Reads a worksheet of the loaded workbook. When it cannot be read nothing changes (the selected sheet,
    // the samples and the cell table stay on the previous sheet), the user is told which sheet and why, and
    // the result is false.
    bool ReadExcelWorkSheet(const QString& name);
    // The message of a worksheet that could not be read, naming the sheet kept.
    static QString SheetReadErrorText(const QString& sheet, const QString& kept, const QString& reason);
    // The first-row switch: the aliases come from the first row or are emptied, and the sheet is read again
    // with the new header choice. False (the switch as it was) when the sheet cannot be read again.
    bool SetFirstRowAsAlias(bool on);
    // Asks first; true when the user confirmed and the workbook is forgotten.
    bool ConfirmAndClear();
    // Forgets the workbook: file name, the stored file, the reader, the worksheet list and the aliases. The cell
    // table and the first-row choice stay.
    void ClearExcelSettings();

    // Stores one column's alias and re-labels the objects bound to that column; nothing above index 19.
    void SetExcelAliasForNode(int index, const QString& alias);

    bool HasWorksheets() const;
    // The 5 x 5 sample of the selected worksheet.
    VariableDataRules::SampleGrid Samples() const;

private:
    // Reads the whole worksheet without changing any state; throws WorkbookReadError, also for a listed sheet
    // the workbook holds no part for.
    static WorksheetContent readSheet(ExcelSDK& reader, const QString& name, bool firstRowAsAlias);
    void apply(const WorksheetContent& content);

    Rad::Iviru::Util::XSingleton& m_state;
    VariableDataDesigner* m_designer;
};

} // namespace ApplicationSettings
