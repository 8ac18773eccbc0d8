#pragma once
// The process-wide application state that is not the canvas: document kind, gallery hand-over, the culture of
// number text, the current sheet and label geometry, grid and units, the variable data, the font lists and
// the busy flags. Every subsystem reads and writes its fields directly.

#include "app/state/CounterVO.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/ExcelVO.h"
#include "app/state/FieldVO.h"
#include "app/state/FontVO.h"
#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "app/state/PeopleVO.h"
#include "platform/StorageFile.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

namespace ApplicationSettings {
class ExcelSDK;
}

namespace Rad::Iviru::Util {

class XSingleton {
public:
    // Data rows and columns that the spreadsheet-column variables can reach.
    static constexpr int EXCELMAXROW = 500;
    static constexpr int EXCELMAXCOLUMN = 20;

    // The one instance, created on first use and never replaced.
    static XSingleton& Instance();

    // The application uses Instance(); a separate object is only for tests that need a fresh state.
    XSingleton();
    XSingleton(const XSingleton&) = delete;
    XSingleton& operator=(const XSingleton&) = delete;
    ~XSingleton();

    // Each replaces its list by the defaults and resets its selection to 0.
    void FieldInit();
    void CounterInit();
    // Both column lists.
    void ExcelInit();

    void ResetToSystemProvider() { provider = systemprovider; }

    // The name of default variable `number` (1-based).
    static QString FieldName(int number);
    static QString CounterName(int number);
    static QString ExcelColumnName(int number);

    // Document kind and edition; fixed for the run. Where both kinds are tested, SCRAPBOOKAPP comes first.
    bool POSTERAPP = false;
    bool POSTERAPPSEPCIALSAVEMODE = false; // leaves picture data out of written documents; never set
    bool POSTERFAILOVER = false; // the remote catalogues use the failover host

    // Hand-over from the gallery pages to the designer page.
    QString GalleryActionSubCategory = QStringLiteral("");
    QString GalleryAction = QStringLiteral(""); // empty: a new document
    QString GalleryLabelFileName = QStringLiteral("");
    platform::StorageFile GalleryLabelFile;
    QString GalleryLayout = QStringLiteral("Portrait");

    bool SCRAPBOOKAPP = false;
    bool TAGWRIGHTAPP = true;
    bool FromWYSIWYG = false; // the gallery was opened from the designer's page setup

    // Culture of number text in documents and in the template table.
    QLocale invariantProvider = QLocale::c();
    QLocale systemprovider = QLocale::system();
    QLocale provider = QLocale::c();

    std::shared_ptr<ApplicationSettings::ExcelSDK> ExcelSDKHandler; // reader of the loaded workbook

    std::shared_ptr<Value::PageVO> PageVO;
    std::shared_ptr<Value::LabelVO> LabelVO;

    bool SnapToGrid = false;
    bool DisplayGrid = false;
    int DivisionsPerInch = 0;
    int UseCount = 0;
    int LaunchCount = 0;
    bool Prompted = false;
    QString Units; // "Inches" or "Centimeters"
    bool SaveUndoState = false; // when false, recording an undo state does nothing

    // Selections of the variable-data panel.
    int SelectedCounter = 0;
    int SelectedField = 0;
    int SelectedVariableFieldType = 0; // 0 counters, 1 spreadsheet columns, 2 free fields
    int SelectedExcelField = 0;

    std::shared_ptr<Value::ExcelFileVO> ExcelFileOne;
    QList<std::shared_ptr<Value::ExcelVO>> ExcelList;
    // The same twenty names again; their aliases head the panel's sample-data table.
    QList<std::shared_ptr<Value::ExcelVO>> ExcelFirstRowRetrieveList;
    QList<std::shared_ptr<Value::FieldVO>> FieldList;
    QList<std::shared_ptr<Value::CounterVO>> CounterList;
    QList<std::shared_ptr<Value::PeopleVO>> PeopleList;
    QList<std::shared_ptr<Value::FontVO>> ImportedFontsList;
    QList<std::shared_ptr<Value::FontVO>> ProblematicFontsList; // font files that failed to load
    QList<std::shared_ptr<Value::FontVO>> ImportedFontsListMinusBarcode;
    QList<std::shared_ptr<Value::FontVO>> ImportedFontsListBarcodeOnly;

    // Family names of the registered barcode fonts.
    QStringList fonts;
    QString ImportedFontsFolder; // path; empty until the font catalogue sets it
    bool TurnOnImportFonts = true;

    // Re-entrancy guards across awaited operations.
    bool QRDelayUpdateBusy = false; // a QR text edit waits for the barcode panel to close
    bool Busy = false; // a long operation runs; the canvas ignores pointer input

    bool FailSafeOpen = false; // the designer page reopens the autosaved document when it loads
    QString CurrentFileName = QStringLiteral("<Untitled>");
    bool GotAdditionalBarcodeFonts = false;
};

} // namespace Rad::Iviru::Util
