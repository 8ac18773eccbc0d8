#pragma once
// Everything a document file holds, as one value apart from the application state. The reader fills a fresh
// model and the open installs it only when the whole file has been read; the writer writes one captured
// from the open document.

#include "app/document/DesignerInternals.h"
#include "app/state/CounterVO.h"
#include "app/state/ExcelVO.h"
#include "app/state/FieldVO.h"
#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "app/state/PeopleVO.h"
#include "app/state/XCanvasSingleton.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ApplicationSettings {
class ExcelSDK;
}

namespace Rad::Iviru::XCanvas {

// The workbook of the spreadsheet-column variables and the user's choices about it.
struct WorkbookState {
    QString FileName = QStringLiteral(".xlsx or .xlsm");
    bool FirstRowAsAlias = true;
    QString SelectedWorkSheetName = QStringLiteral("");
    int NumRowsInSelectedWorksheet = 0;
    int NumColumnsInSelectedWorksheet = 0;
    QStringList WorkSheetList;
    // The workbook file's bytes as Base64; null or empty when no workbook is held.
    QString Base64;
    std::shared_ptr<ApplicationSettings::ExcelSDK> Reader;
    // The data rows of the read worksheet (rows 0 to 499, columns 0 to 19); none when none was read.
    std::optional<QList<QStringList>> Cells;

    bool HoldsWorkbook() const { return !Base64.isEmpty(); }
};

struct DocumentModel {
    // The fresh state of a new document's variable lists.
    static QList<std::shared_ptr<Value::FieldVO>> InitialFields();
    static QList<std::shared_ptr<Value::CounterVO>> InitialCounters();
    static QList<std::shared_ptr<Value::ExcelVO>> InitialExcelColumns();

    // The open document as the application state holds it, sharing its objects (the writer renumbers the
    // objects' z-indexes in place). `internals` is the designer's part.
    static DocumentModel FromApplicationState(const DesignerInternals& internals);
    // The starting point of a read: the values that absent elements keep (a copy of the page background, the
    // document settings, the designer state, the workbook), and new geometry, lists and objects.
    static DocumentModel ForReading(const DesignerInternals& internals);

    // Makes this the open document of the application state: geometry, background, objects (into the shared
    // object list, which is created when there is none), settings, variable data and workbook. Returns the
    // designer's part.
    DesignerInternals InstallIntoApplicationState() const;

    QLocale Culture = QLocale::c(); // the culture the numbers are written in
    std::shared_ptr<Value::PageVO> PageVO = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    std::shared_ptr<Value::LabelVO> LabelVO = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    std::shared_ptr<XBackground> LabelBackground; // may be absent
    XShapeCollection ShapeList;

    int DivisionsPerInch = 4;
    bool SaveUndoState = true;
    bool DisplayGrid = true;
    bool SnapToGrid = false;
    QString Units = QStringLiteral("Inches");
    DesignerInternals Internals;
    // What the read refused, replaced, changed or left out, one sentence each, for the user to be told once the
    // document is open.
    QStringList Notices;

    QList<std::shared_ptr<Value::PeopleVO>> PeopleList;
    int SelectedField = 0;
    int SelectedCounter = 0;
    int SelectedExcelField = 0;
    int SelectedVariableFieldType = 0;
    QList<std::shared_ptr<Value::FieldVO>> FieldList = InitialFields();
    QList<std::shared_ptr<Value::CounterVO>> CounterList = InitialCounters();
    QList<std::shared_ptr<Value::ExcelVO>> ExcelList = InitialExcelColumns();
    QList<std::shared_ptr<Value::ExcelVO>> ExcelFirstRowRetrieveList = InitialExcelColumns();
    WorkbookState Workbook;
};

// Forgets the workbook of the spreadsheet-column variables: no bytes, no reader, a new description, an
// empty worksheet list and the placeholder cell table. New documents start so, and so does an opened
// document that carries no workbook, so that no save embeds a workbook the document never had.
void ResetWorkbookState();

} // namespace Rad::Iviru::XCanvas
