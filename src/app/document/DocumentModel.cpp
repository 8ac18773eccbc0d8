/*
 * Carries a whole document as one value between the application singletons and the reader or
 * writer. FromApplicationState gathers the state for a save, ForReading starts from that same
 * snapshot and replaces what a new document must not inherit, and InstallIntoApplicationState puts
 * a finished model back. Copying is shallow: page, label, objects and list entries are shared
 * pointers, so a change made through a gathered model reaches the open document. That is why
 * ForReading assigns new objects instead of editing the ones it was given.
 */
#include "app/document/DocumentModel.h"

#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "spreadsheet/ExcelSDK.h"

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// Builds count separate entries, passing the numbers 1 to count, not 0 to count - 1, to the naming
// function. A count of zero gives an empty list.
template <typename VO> QList<std::shared_ptr<VO>> namedList(int count, QString (*name)(int))
{
    QList<std::shared_ptr<VO>> list;
    for (int number = 1; number <= count; ++number) {
        auto entry = std::make_shared<VO>();
        entry->Name = name(number);
        list.append(std::move(entry));
    }
    return list;
}

} // namespace

QList<std::shared_ptr<Value::FieldVO>> DocumentModel::InitialFields()
{
    return namedList<Value::FieldVO>(10, &XSingleton::FieldName);
}

QList<std::shared_ptr<Value::CounterVO>> DocumentModel::InitialCounters()
{
    return namedList<Value::CounterVO>(10, &XSingleton::CounterName);
}

QList<std::shared_ptr<Value::ExcelVO>> DocumentModel::InitialExcelColumns()
{
    return namedList<Value::ExcelVO>(XSingleton::EXCELMAXCOLUMN, &XSingleton::ExcelColumnName);
}

DocumentModel DocumentModel::FromApplicationState(const DesignerInternals& internals)
{
    const XSingleton& app = XSingleton::Instance();
    const XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    DocumentModel model;
    model.Culture = app.provider;
    // A missing page or label is replaced in the model only, so the writer has an object to work
    // on while the application state stays null.
    model.PageVO = app.PageVO ? app.PageVO : std::make_shared<Value::PageVO>();
    model.LabelVO = app.LabelVO ? app.LabelVO : std::make_shared<Value::LabelVO>();
    model.LabelBackground = canvas.LabelBackground;
    if (canvas.XShapeList)
        model.ShapeList = *canvas.XShapeList;
    model.DivisionsPerInch = app.DivisionsPerInch;
    model.SaveUndoState = app.SaveUndoState;
    model.DisplayGrid = app.DisplayGrid;
    model.SnapToGrid = app.SnapToGrid;
    model.Units = app.Units;
    model.Internals = internals;
    // The canvas state owns this counter, so its value overrides whatever the passed internals
    // hold.
    model.Internals.CurrentZIndex = canvas.CurrentZIndex;
    model.PeopleList = app.PeopleList;
    model.SelectedField = app.SelectedField;
    model.SelectedCounter = app.SelectedCounter;
    model.SelectedExcelField = app.SelectedExcelField;
    model.SelectedVariableFieldType = app.SelectedVariableFieldType;
    model.FieldList = app.FieldList;
    model.CounterList = app.CounterList;
    model.ExcelList = app.ExcelList;
    model.ExcelFirstRowRetrieveList = app.ExcelFirstRowRetrieveList;

    WorkbookState& workbook = model.Workbook;
    // With no workbook object these five fields keep their defaults; the sheet names, the encoded
    // workbook and the reader are held elsewhere and are copied regardless.
    if (const auto& file = app.ExcelFileOne) {
        workbook.FileName = file->FileName;
        workbook.FirstRowAsAlias = file->FirstRowAsAlias;
        workbook.SelectedWorkSheetName = file->SelectedWorkSheetName;
        workbook.NumRowsInSelectedWorksheet = file->NumRowsInSelectedWorksheet;
        workbook.NumColumnsInSelectedWorksheet = file->NumColumnsInSelectedWorksheet;
    }
    workbook.WorkSheetList = Value::ExcelFileVO::GetWorkSheets();
    workbook.Base64 = ApplicationSettings::ExcelSDK::base64str;
    workbook.Reader = app.ExcelSDKHandler;
    return model;
}

DocumentModel DocumentModel::ForReading(const DesignerInternals& internals)
{
    // What is not reassigned below, such as units, grid settings and the workbook, keeps the open
    // document's value until the reader sets it.
    DocumentModel model = FromApplicationState(internals);
    // The C locale writes a decimal point whatever the user's language, so 1.5 does not depend on
    // regional settings. The install leaves this culture behind.
    model.Culture = QLocale::c();
    model.PageVO = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    model.LabelVO = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    // A copy, so that a failed read leaves the open document's background as it was.
    model.LabelBackground = model.LabelBackground ? model.LabelBackground->Clone() : std::make_shared<XBackground>();
    // Empties the model's own list; the page's collection keeps its objects.
    model.ShapeList.clear();
    model.PeopleList.clear();
    model.SelectedField = 0;
    model.SelectedCounter = 0;
    model.SelectedExcelField = 0;
    model.SelectedVariableFieldType = 0;
    model.FieldList = InitialFields();
    model.CounterList = InitialCounters();
    model.ExcelList = InitialExcelColumns();
    // Built a second time rather than copied from ExcelList, since a copy would share its entries
    // and a change to a column in one list would show in the other.
    model.ExcelFirstRowRetrieveList = InitialExcelColumns();
    return model;
}

DesignerInternals DocumentModel::InstallIntoApplicationState() const
{
    XSingleton& app = XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    app.PageVO = PageVO;
    app.LabelVO = LabelVO;
    canvas.LabelBackground = LabelBackground;
    // The objects are assigned into the existing collection instead of swapping the pointer, so
    // whoever already holds that collection sees the new document. A new one is made only when
    // there is none.
    if (!canvas.XShapeList)
        canvas.XShapeList = std::make_shared<XShapeCollection>();
    *canvas.XShapeList = ShapeList;
    canvas.CurrentZIndex = Internals.CurrentZIndex;
    app.DivisionsPerInch = DivisionsPerInch;
    app.SaveUndoState = SaveUndoState;
    app.DisplayGrid = DisplayGrid;
    app.SnapToGrid = SnapToGrid;
    app.Units = Units;
    app.PeopleList = PeopleList;
    app.FieldList = FieldList;
    app.CounterList = CounterList;
    app.ExcelList = ExcelList;
    app.ExcelFirstRowRetrieveList = ExcelFirstRowRetrieveList;
    app.SelectedField = SelectedField;
    app.SelectedCounter = SelectedCounter;
    app.SelectedExcelField = SelectedExcelField;
    app.SelectedVariableFieldType = SelectedVariableFieldType;

    if (!app.ExcelFileOne)
        app.ExcelFileOne = std::make_shared<Value::ExcelFileVO>();
    Value::ExcelFileVO& file = *app.ExcelFileOne;
    // The list of sheets is started over before the document's names are added, so this call has
    // to precede the loop.
    file.InitWorkSheet();
    for (const QString& name : Workbook.WorkSheetList)
        Value::ExcelFileVO::AddWorkSheet(name);
    file.FileName = Workbook.FileName;
    file.FirstRowAsAlias = Workbook.FirstRowAsAlias;
    file.SelectedWorkSheetName = Workbook.SelectedWorkSheetName;
    file.NumRowsInSelectedWorksheet = Workbook.NumRowsInSelectedWorksheet;
    file.NumColumnsInSelectedWorksheet = Workbook.NumColumnsInSelectedWorksheet;
    ApplicationSettings::ExcelSDK::base64str = Workbook.Base64;
    app.ExcelSDKHandler = Workbook.Reader;
    // The cell table is static and set up afresh here, so it must come before the cells are filled
    // in.
    Value::ExcelFileVO::InitExcelStaticTable();
    // Cells is left unset by FromApplicationState, and then the table stays as initialised. Row
    // and column count from zero and each row has its own length: rows of 3 and 1 cells fill
    // (0,0), (0,1), (0,2) and (1,0).
    if (Workbook.Cells) {
        for (int row = 0; row < Workbook.Cells->size(); ++row) {
            const QStringList& cells = Workbook.Cells->at(row);
            for (int column = 0; column < cells.size(); ++column)
                Value::ExcelFileVO::SetupCell(row, column, cells.at(column));
        }
    }
    // The designer's own part cannot be installed here, so it goes back to the caller, who adjusts
    // the zoom and passes it to the host.
    return Internals;
}

void ResetWorkbookState()
{
    XSingleton& app = XSingleton::Instance();
    ApplicationSettings::ExcelSDK::base64str = QString();
    app.ExcelSDKHandler.reset();
    // A new object replaces the old one instead of being cleared in place, so anyone still holding
    // the old workbook keeps its values. The static cell table is shared by all and has to be
    // reset separately.
    app.ExcelFileOne = std::make_shared<Value::ExcelFileVO>();
    Value::ExcelFileVO::InitExcelStaticTable();
}

} // namespace Rad::Iviru::XCanvas
