/*
 * Attaches a picked workbook to the document, switches between its worksheets and forgets it
 * again. Both reading paths gather a sheet through readSheet into a local WorksheetContent first,
 * and apply then writes it to the shared state: the counts, the aliases and the cell table.
 * ReadExcelFile works with a fresh reader and installs it in ExcelSDKHandler near its end;
 * ReadExcelWorkSheet reuses the installed one and so needs a workbook attached before. Aliases
 * meant for the labels pass through SetExcelAliasForNode, which stores them and tells the
 * designer.
 */
#include "panels/document/WorkbookAttachment.h"

#include "app/state/XSingleton.h"
#include "panels/document/VariableDataDesigner.h"
#include "platform/ApplicationData.h"
#include "platform/FileReplacement.h"
#include "platform/MessageDialog.h"
#include "platform/RegularFile.h"
#include "spreadsheet/ExcelSDK.h"
#include "spreadsheet/WorksheetContent.h"

#include <QDir>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::ExcelFileVO;

WorkbookAttachment::WorkbookAttachment(XSingleton& state, VariableDataDesigner* designer)
    : m_state(state), m_designer(designer)
{
}

QString WorkbookAttachment::CopyPath(const platform::StorageFile& picked)
{
    // The comparison ignores case, so "Prices.XLSM" is copied to ExcelFileOne.xlsm; a file of
    // another type, or of none, becomes ExcelFileOne.xlsx. The fixed base name means that a later
    // workbook of the same type replaces the earlier copy.
    const QString type = picked.FileType().compare(QStringLiteral(".xlsm"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral(".xlsm")
                             : QStringLiteral(".xlsx");
    return QDir(platform::ApplicationData::Current().LocalFolder()).filePath(QStringLiteral("ExcelFileOne") + type);
}

// Turning a missing part into the exception the reader itself uses lets the callers handle both
// failures in one catch, before they have changed any state.
WorksheetContent WorkbookAttachment::readSheet(ExcelSDK& reader, const QString& name, bool firstRowAsAlias)
{
    WorksheetContent content = WorksheetContent::Read(reader, name, firstRowAsAlias);
    // A listed sheet whose part is missing would read as an empty sheet; for the user it is one that failed.
    if (!content.found)
        throw WorkbookReadError("The workbook holds no data for it");
    return content;
}

// Expects FirstRowAsAlias to hold the choice the content was read with, because it decides below
// whether the aliases reach the labels.
void WorkbookAttachment::apply(const WorksheetContent& content)
{
    ExcelFileVO& file = *m_state.ExcelFileOne;
    file.NumRowsInSelectedWorksheet = content.rows;
    file.NumColumnsInSelectedWorksheet = content.columns;
    // The chosen column is carried across ExcelInit, so that a change of sheet does not move the
    // user's selection.
    const int selectedColumn = m_state.SelectedExcelField;
    m_state.ExcelInit();
    m_state.SelectedExcelField = selectedColumn;
    for (int column = 0; column < XSingleton::EXCELMAXCOLUMN; ++column) {
        const QString& alias = content.aliases.at(column);
        // The first-row text is stored whatever the switch says, since the sample grid takes its
        // aliases from this list; the labels get an empty alias while the switch is off.
        m_state.ExcelFirstRowRetrieveList[column]->Alias = alias;
        SetExcelAliasForNode(column, file.FirstRowAsAlias ? alias : QStringLiteral(""));
    }
    // The row count comes from the content, but the columns run to EXCELMAXCOLUMN, so each row of
    // cells must hold at least that many entries.
    for (int row = 0; row < content.cells.size(); ++row)
        for (int column = 0; column < XSingleton::EXCELMAXCOLUMN; ++column)
            ExcelFileVO::SetupCell(row, column, content.cells.at(row).at(column));
}

bool WorkbookAttachment::ReadExcelFile(const platform::StorageFile& picked)
{
    // Gives false back, so that a failing step can show the message and leave in one return
    // statement.
    const auto refuse = [] {
        platform::MessageDialog dialog(ReadErrorText, ReadErrorTitle);
        dialog.Commands.append({QStringLiteral("OK"), {}});
        dialog.ShowAsync();
        return false;
    };
    const std::optional<QByteArray> bytes = platform::ReadRegularFile(picked.Path(), ExcelSDK::MaxWorkbookFileBytes);
    if (!bytes)
        return refuse();

    auto reader = std::make_shared<ExcelSDK>();
    QStringList sheets;
    WorksheetContent content;
    try {
        // A true result of OpenBytes means that the workbook could not be opened.
        if (reader->OpenBytes(*bytes))
            return refuse();
        reader->IterateWorksheetNames();
        reader->ReadSharedStrings();
        reader->m_stream.reset();
        if (reader->worksheetNames)
            for (const auto& entry : *reader->worksheetNames)
                sheets << entry.second;
        if (sheets.isEmpty())
            return refuse();
        // The sheet the list shows selected is the one read.
        content = readSheet(*reader, sheets.first(), m_state.ExcelFileOne->FirstRowAsAlias);
    } catch (const WorkbookReadError&) {
        return refuse();
    }

    // The copy in the local folder is replaced only by a workbook that reads.
    if (const std::optional<QString> reason = platform::FileReplacement::Write(CopyPath(picked), *bytes)) {
        platform::MessageDialog dialog(QStringLiteral("The workbook could not be copied to \"%1\": %2")
                                           .arg(QDir::toNativeSeparators(CopyPath(picked)), *reason),
                                       ReadErrorTitle);
        dialog.Commands.append({QStringLiteral("OK"), {}});
        dialog.ShowAsync();
        return false;
    }

    // Must come before the assignments below: it empties the stored bytes, the reader, the file
    // name and the sheet list, and would wipe the new workbook if it ran after them.
    ClearExcelSettings();
    ExcelSDK::base64str.setBytes(*bytes);
    reader->excelFile = platform::StorageFile(CopyPath(picked));
    m_state.ExcelSDKHandler = reader;
    ExcelFileVO& file = *m_state.ExcelFileOne;
    file.InitWorkSheet();
    for (const QString& sheet : sheets)
        ExcelFileVO::AddWorkSheet(sheet);
    // Names the sheet that was read into content above; SetFirstRowAsAlias later reads again by
    // this name.
    file.SelectedWorkSheetName = sheets.first();
    apply(content);
    file.FileName = picked.Name();
    return true;
}

bool WorkbookAttachment::ReadExcelWorkSheet(const QString& name)
{
    // The local pointer shares ownership, so the reader lives until this call ends even if the
    // state lets go of it.
    const std::shared_ptr<ExcelSDK> reader = m_state.ExcelSDKHandler;
    if (!reader || reader->unableToOpenFile)
        return false;
    const QString kept = m_state.ExcelFileOne->SelectedWorkSheetName;
    try {
        const WorksheetContent content = readSheet(*reader, name, m_state.ExcelFileOne->FirstRowAsAlias);
        // Set after readSheet has returned, so a sheet that throws leaves the old name selected.
        m_state.ExcelFileOne->SelectedWorkSheetName = name;
        apply(content);
    } catch (const WorkbookReadError& error) {
        // The reader goes back to the sheet the labels print, so that the samples show it again; the cell
        // table and the selection were never touched.
        try {
            readSheet(*reader, kept, m_state.ExcelFileOne->FirstRowAsAlias);
        } catch (const WorkbookReadError&) {
        }
        platform::MessageDialog dialog(SheetReadErrorText(name, kept, QString::fromStdString(error.what())),
                                       ReadErrorTitle);
        dialog.Commands.append({QStringLiteral("OK"), {}});
        dialog.ShowAsync();
        return false;
    }
    return true;
}

QString WorkbookAttachment::SheetReadErrorText(const QString& sheet, const QString& kept, const QString& reason)
{
    // A reason "No data" becomes "No data."; an empty one adds no full stop, and the last trim
    // then removes the blank left before %3.
    QString why = reason.trimmed();
    if (!why.isEmpty() && !why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    // Passing the three texts in one arg call replaces them in a single pass, so a sheet named
    // "%2" is printed as it is.
    return QStringLiteral("The worksheet \"%1\" could not be read; the labels keep the worksheet \"%2\". %3")
        .arg(sheet, kept, why)
        .trimmed();
}

bool WorkbookAttachment::SetFirstRowAsAlias(bool on)
{
    if (!HasWorksheets())
        return false;
    ExcelFileVO& file = *m_state.ExcelFileOne;
    const bool before = file.FirstRowAsAlias;
    // The switch is set before the reading because ReadExcelWorkSheet and apply both take the
    // choice from the file object; a failure puts the old value back.
    file.FirstRowAsAlias = on;
    if (ReadExcelWorkSheet(file.SelectedWorkSheetName))
        return true;
    file.FirstRowAsAlias = before;
    return false;
}

bool WorkbookAttachment::ConfirmAndClear()
{
    platform::MessageDialog dialog(ClearText, ClearTitle);
    dialog.Commands.append({QStringLiteral("Cancel"), {}});
    dialog.Commands.append({QStringLiteral("OK"), {}});
    dialog.DefaultCommandIndex = 1;
    dialog.CancelCommandIndex = 0;
    // Comparing with the OK label makes each other way of closing the dialog count as a refusal.
    if (dialog.ShowAsync().Label != u"OK")
        return false;
    ClearExcelSettings();
    return true;
}

void WorkbookAttachment::ClearExcelSettings()
{
    ExcelFileVO& file = *m_state.ExcelFileOne;
    file.FileName = QStringLiteral("");
    ExcelSDK::base64str.clear();
    m_state.ExcelSDKHandler.reset();
    file.InitWorkSheet();
    for (int column = 0; column < XSingleton::EXCELMAXCOLUMN; ++column) {
        if (column < m_state.ExcelFirstRowRetrieveList.size())
            m_state.ExcelFirstRowRetrieveList[column]->Alias = QStringLiteral("");
        SetExcelAliasForNode(column, QStringLiteral(""));
    }
}

// The index counts from 0 while the column name counts from 1, so index 0 asks for
// ExcelColumnName(1). Without a designer just the stored alias changes.
void WorkbookAttachment::SetExcelAliasForNode(int index, const QString& alias)
{
    if (index < 0 || index >= XSingleton::EXCELMAXCOLUMN || index >= m_state.ExcelList.size())
        return;
    m_state.ExcelList[index]->Alias = alias;
    if (m_designer)
        m_designer->ResetExcelText(XSingleton::ExcelColumnName(index + 1), alias);
}

bool WorkbookAttachment::HasWorksheets() const
{
    // Asks the worksheet list and not the reader, as a document opened from a file may have sheets
    // but no reader.
    return !ExcelFileVO::GetWorkSheets().isEmpty();
}

VariableDataRules::SampleGrid WorkbookAttachment::Samples() const
{
    const ExcelFileVO& file = *m_state.ExcelFileOne;
    QStringList aliases;
    for (int column = 0; column < 5 && column < m_state.ExcelFirstRowRetrieveList.size(); ++column)
        aliases << m_state.ExcelFirstRowRetrieveList[column]->Alias;
    const std::shared_ptr<ExcelSDK> reader = m_state.ExcelSDKHandler;
    // A document opened from a file has the cell table but may have no reader: the table holds the same texts.
    const auto data = [&reader](int row, int column) {
        if (reader)
            return reader->RetrieveDataStrings(row, column);
        // Qt's value() gives an empty text for a row or column the table does not hold, so a small
        // sheet needs no range check here.
        return ExcelFileVO::ValueList().value(row).value(column);
    };
    return VariableDataRules::MakeSampleGrid(file.FirstRowAsAlias, file.NumRowsInSelectedWorksheet,
                                             file.NumColumnsInSelectedWorksheet, aliases, data);
}

} // namespace ApplicationSettings
