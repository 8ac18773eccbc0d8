#pragma once
// The workbook inside documents ("ExcelFileOne"): the user's choices and the workbook file itself as Base64.
// Reading opens the embedded workbook with a reader of its own, so nothing of the open document changes until
// the whole document has been read.

#include "app/document/DocumentModel.h"
#include "app/document/DocumentXmlWriter.h"
#include "app/document/XmlTree.h"

namespace Rad::Iviru::XCanvas::WorkbookSection {

void SaveExcelFileProperties(DocumentXmlWriter& xml, const WorkbookState& workbook);

// Reads the section into the model; the embedded workbook is opened and its chosen worksheet (or the first
// one) read into the model's cell table and column aliases. Throws DocumentReadError.
void LoadExcelFileOne(const XmlElement& element, DocumentModel& model);

// Loads that worksheet of the model's workbook reader into its cell table and column aliases.
void ReadExcelWorkSheet(const QString& name, DocumentModel& model);

} // namespace Rad::Iviru::XCanvas::WorkbookSection
