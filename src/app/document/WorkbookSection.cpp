/*
 * Writes the workbook section of a document and reads it back into the model. Loading takes the
 * stored choices first, then opens the embedded Base64 with a new reader, replaces the stored
 * sheet names with those the reader finds, and hands one sheet to ReadExcelWorkSheet. That step
 * relies on Reader and FirstRowAsAlias already being set in the model's WorkbookState, which both
 * loading functions change in place. A WorkbookReadError raised while the embedded workbook is
 * opened or read reaches the caller of the load as a DocumentReadError.
 */
#include "app/document/WorkbookSection.h"

#include "app/document/DocumentNumbers.h"
#include "app/document/DocumentReadError.h"
#include "app/state/XSingleton.h"
#include "spreadsheet/ExcelSDK.h"
#include "spreadsheet/WorksheetContent.h"

namespace Rad::Iviru::XCanvas::WorkbookSection {

namespace {

void resetWorksheetData(WorkbookState& workbook)
{
    workbook.WorkSheetList.clear();
    workbook.SelectedWorkSheetName = QStringLiteral("");
    workbook.NumRowsInSelectedWorksheet = 0;
    workbook.NumColumnsInSelectedWorksheet = 0;
}

} // namespace

// The Worksheet elements keep the list's order, and loading appends them in that order.
// ExcelBase64 is left out when no workbook is held, which loading treats the same as an empty one.
void SaveExcelFileProperties(DocumentXmlWriter& xml, const WorkbookState& workbook)
{
    xml.Start(QStringLiteral("ExcelFileOne"));
    xml.Text(QStringLiteral("FileName"), workbook.FileName);
    xml.Bool(QStringLiteral("FirstRowAsAlias"), workbook.FirstRowAsAlias);
    for (const QString& name : workbook.WorkSheetList)
        xml.Text(QStringLiteral("Worksheet"), name.isNull() ? QStringLiteral("") : name);
    xml.Text(QStringLiteral("SelectedWorksheet"), workbook.SelectedWorkSheetName);
    if (workbook.HoldsWorkbook())
        xml.Text(QStringLiteral("ExcelBase64"), workbook.Base64);
    xml.End();
}

void ReadExcelWorkSheet(const QString& name, DocumentModel& model)
{
    WorkbookState& workbook = model.Workbook;
    const std::shared_ptr<ApplicationSettings::ExcelSDK>& reader = workbook.Reader;
    if (!reader || reader->unableToOpenFile || !reader->excelArchive)
        throw DocumentReadError(QStringLiteral("The document's workbook does not open"));

    // Read before the first write to the model, so an exception here leaves the earlier counts,
    // aliases and cells in place.
    const ApplicationSettings::WorksheetContent content =
        ApplicationSettings::WorksheetContent::Read(*reader, name, workbook.FirstRowAsAlias);
    workbook.NumRowsInSelectedWorksheet = content.rows;
    workbook.NumColumnsInSelectedWorksheet = content.columns;
    // The columns take their aliases from the worksheet, whatever the document's column nodes said.
    model.ExcelList = DocumentModel::InitialExcelColumns();
    // A second call, not a copy of ExcelList: the lists hold pointers, and copied ones would share
    // columns whose aliases must differ below.
    model.ExcelFirstRowRetrieveList = DocumentModel::InitialExcelColumns();
    for (int column = 0; column < Util::XSingleton::EXCELMAXCOLUMN; ++column) {
        // The worksheet content has to supply an alias for every column up to EXCELMAXCOLUMN,
        // however few columns the sheet uses.
        const QString& alias = content.aliases.at(column);
        model.ExcelFirstRowRetrieveList[column]->Alias = alias;
        // With the alias "Name" and FirstRowAsAlias off, the retrieve list gets "Name" and
        // ExcelList gets empty text; with it on, both get "Name".
        model.ExcelList[column]->Alias = workbook.FirstRowAsAlias ? alias : QStringLiteral("");
    }
    workbook.Cells = content.cells;
}

void LoadExcelFileOne(const XmlElement& element, DocumentModel& model)
{
    WorkbookState& workbook = model.Workbook;
    if (const XmlElement* fileName = element.Child(u"FileName"))
        workbook.FileName = fileName->Text();
    // A missing element keeps the value the model already has; one that is present but does not
    // parse ends the load.
    if (const XmlElement* firstRow = element.Child(u"FirstRowAsAlias")) {
        const std::optional<bool> value = DocumentText::ParseBoolStrict(firstRow->Text());
        if (!value)
            throw DocumentReadError(QStringLiteral("\"FirstRowAsAlias\" is not True or False"));
        workbook.FirstRowAsAlias = *value;
    }
    // The names below are appended, so the list has to be emptied first or names from an earlier
    // state would remain in front.
    resetWorksheetData(workbook);
    for (const XmlElement& child : element.Children()) {
        if (child.Name() == u"Worksheet")
            workbook.WorkSheetList.append(child.Text());
    }
    if (const XmlElement* selected = element.Child(u"SelectedWorksheet"))
        workbook.SelectedWorkSheetName = selected->Text();

    // A document without a workbook has none: the workbook of the document open before must not stay, or the
    // next save would put it into this one.
    workbook.Cells.reset();
    const XmlElement* embedded = element.Child(u"ExcelBase64");
    if (!embedded || embedded->Text().isEmpty()) {
        workbook.Base64 = QString();
        workbook.Reader.reset();
        return;
    }

    workbook.Base64 = embedded->Text();
    workbook.Reader = std::make_shared<ApplicationSettings::ExcelSDK>();
    ApplicationSettings::ExcelSDK& reader = *workbook.Reader;
    reader.isFirstRowHeader = workbook.FirstRowAsAlias;
    try {
        // OpenFile returns true on failure, so its result goes straight into the flag that
        // ReadExcelWorkSheet checks.
        reader.unableToOpenFile = reader.OpenFile(workbook.Base64);
        if (!reader.unableToOpenFile) {
            reader.IterateWorksheetNames();
            reader.ReadSharedStrings();
            reader.m_stream.reset();
        }

        // Copied before the reset, which clears the selected name along with the stored sheet
        // list.
        const QString remembered = workbook.SelectedWorkSheetName;
        resetWorksheetData(workbook);
        QString firstSheet;
        QString sheetOfFirstId;
        if (reader.worksheetNames) {
            for (const auto& [id, name] : *reader.worksheetNames) {
                workbook.WorkSheetList.append(name);
                if (firstSheet.isNull())
                    firstSheet = name;
                if (id == u"rId1")
                    sheetOfFirstId = name;
            }
        }
        // Some writers number their sheets from "rId2"; their first sheet stands in for "rId1".
        const QString fallback = !sheetOfFirstId.isEmpty() ? sheetOfFirstId : firstSheet;
        // The remembered sheet goes first, then "rId1", then the first one listed. With nothing
        // remembered and the loop giving "rId2" Sales and "rId3" Costs, sheetOfFirstId stays empty
        // and Sales is read.
        const QString sheet = !remembered.isEmpty() ? remembered : fallback;
        // With no name to go by, the selection stays empty, both counts stay 0 and Cells stays
        // reset.
        if (!sheet.isEmpty()) {
            workbook.SelectedWorkSheetName = sheet;
            ReadExcelWorkSheet(sheet, model);
        }
    } catch (const ApplicationSettings::WorkbookReadError& error) {
        throw DocumentReadError(QStringLiteral("The document's workbook cannot be read: ")
                                + QString::fromStdString(error.what()));
    }
}

} // namespace Rad::Iviru::XCanvas::WorkbookSection
