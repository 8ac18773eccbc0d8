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
#include <optional>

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

    // Font catalogue. Every comparison of names is exact (case-sensitive). A barcode object names its font by a
    // short name ("Pello128_S3"); the registered family and its file carry "Pellomar" in place of "Pello"; a
    // trailing "*" marks a barcode font taken from the imported fonts.

    // How an imported text font is shown and stored on objects: "Alpha (a.ttf)".
    static QString ImportedFontDisplayName(const Value::FontVO& font);
    // The short name with its leading "Pello" replaced by "Pellomar"; other names unchanged.
    static QString RegisteredBarcodeFontName(const QString& shortName);

    // Splits ImportedFontsList, in order, into ImportedFontsListBarcodeOnly (Name is a registered barcode
    // family) and ImportedFontsListMinusBarcode.
    void SortOutBarcodeFontsAndNonBarcodeFonts();
    // GotAdditionalBarcodeFonts := some imported font is a registered barcode family.
    void SetupGotAdditionalBarcodeFonts();
    // For each problem entry, removes the first imported font of the same Name.
    void RemoveProblematicFonts();
    // Drops the problem entries whose Name no imported font has any more, and rewrites the list file when it
    // dropped one. Entries are compared by name only; no path is ever made from them.
    void SyncProblematicFonts();

    // The file name without its last four characters is a registered barcode family.
    bool IsBarcodeFont(const QString& fileName) const;
    // One of the ten system text fonts.
    static bool ThisIsStandardFont(const QString& name);
    // A system text font or a packaged barcode font; in the poster and scrapbook kinds also a packaged poster
    // or scrapbook font file name.
    bool ThisFontIsAStandardFont(const QString& name) const;
    bool ImportedFontsListGotThisFont(const QString& displayName) const;
    bool ThisIsImportedTextFont(const QString& displayName) const;
    // The file type of the imported text font of that display name; ".ttf" when there is none.
    QString GetFileType(const QString& displayName) const;
    bool ImportedFontsListGotThisBarcodeFont(const QString& registeredName) const;
    // `markedShortName` is a short name followed by "*" ("Pello128_S3*").
    bool ImportedFontsListBarcodeOnlyGotThisFont(const QString& markedShortName) const;
    // `markedRegisteredName` is a registered name followed by "*"; ".ttf" when no imported barcode font has it.
    QString GetBarcodeFileType(const QString& markedRegisteredName) const;
    // The registered name of a short name from the table of embeddable barcode fonts is among the imported fonts.
    bool RegisteredBarcodeFontCanBeFound(const QString& shortName) const;

    // The name of default variable `number` (1-based).
    static QString FieldName(int number);
    static QString CounterName(int number);
    static QString ExcelColumnName(int number);
    // The column number a spreadsheet-column name carries in its two characters at 13 and 14 (the "01" of
    // "Excel Column 01 : ECL01"): none for a name shorter than that form, 0 when they are no number.
    static std::optional<int> ExcelColumnNumber(const QString& name);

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
