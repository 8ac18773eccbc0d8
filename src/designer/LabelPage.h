#pragma once
// The designer page: the one editing page, owner of the open document. It shows the label canvas with its
// background, border, grid and rulers in a scrolling view, turns pointer, touch and key input into object
// creation and editing, and offers the tools and commands in a bar at the bottom.

#include "app/document/DocumentHost.h"
#include "app/state/ImageVO.h"
#include "app/state/ListItemVO.h"
#include "app/state/XCanvasSingleton.h"
#include "designer/OffLabelMarks.h"
#include "designer/PageGeometry.h"
#include "designer/PictureFiles.h"
#include "designer/PointerArgs.h"
#include "platform/CoreWindow.h"
#include "platform/Frame.h"
#include "platform/MessageDialog.h"
#include "platform/Page.h"
#include "platform/SettingsContainer.h"
#include "platform/StorageFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ElementScene.h"
#include "platform/ui/Path.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QGraphicsRectItem;
class QIODevice;
class QImage;
class QGridLayout;
class QScrollArea;
class QTimer;
class QToolButton;
class QWidget;

namespace Rad::Iviru::XCanvas {

class DesignerView;
class DocumentHost;
class LabelCanvas;
class RulerWidget;
class XImage;
class XShape;
namespace PictureFiles {
struct LoadedPicture;
}

// What the page asks of the panel host, which comes with the panels: opening the properties panel of the
// selection. Without one, the page opens no panel.
class PanelHost {
public:
    virtual ~PanelHost() = default;
    virtual void PropertiesClick() = 0;
    // Open panels hand over what they still hold back (a QR text waits for its panel to close) without closing.
    virtual void ApplyPendingPanelEdits() {}
};

class LabelPage : public platform::Page {
    Q_OBJECT
public:
    static constexpr auto TypeName = "Rad.Iviru.XCanvas.LabelPage";

    // Documents store both by member name.
    enum class EditMode { NONE = 0, HAND = 1, CREATE = 2, MOVE = 3, SIZE = 4, ROTATE = 5 };
    enum class ObjectMode { RECTANGLE = 0, ELLIPSE = 1, LINE = 2, TEXT = 3, IMAGE = 4, Barcode = 5, Symbol = 6 };

    LabelPage();
    ~LabelPage() override;

    // ---- Document files: open and save commands, gallery openings, autosave and recovery, picture export ----
    // (LabelPageFiles.cpp)
    void OpenClick();
    void SaveClick();
    // Gallery openings: true when done (also when there was nothing to open), false after the fallback.
    bool BrowseOpen(const platform::StorageFile& file);
    bool CloudOpen(const QString& fileName);
    bool AssetOpen(const QString& fileName);
    // The file of that name in the catalogue folder of XSingleton.GalleryAction, or in the package's sample
    // documents; a null file when there is none (or the name is not a plain file name).
    platform::StorageFile GetCloudFileForLoading(const QString& fileName) const;
    platform::StorageFile GetAssetFileForLoading(const QString& fileName) const;
    // Every opening that fails without a message of its own ends here: the default template, a new document.
    void OpenFailureFallback();
    // Runs the opening pageRoot_Loaded was asked for: a gallery hand-over, else the reopening of the autosave.
    void OpenHandedOverDocument();
    // Keeps the autosave of the last run beside a file named at start, and asks whether to open it instead.
    void OfferRecoveryBesideHandedOverFile();
    // Until the page has loaded after a file named at start, the autosave may be the last run's unsaved work.
    bool AutosaveBelongsToLastRun() const { return m_fileHandedOverAtStart; }

    // The autosave file of the document kind, directly in the local application folder.
    static QString AutosaveFileName();
    // Writes the open document into the autosave file (the previous one stays until the new one is
    // complete) with the document's real file name beside it. Returns why it failed.
    std::optional<QString> SaveBeforeClosing();
    platform::StorageFile GetPackagedFileForSaving(const QString& fileName) const;
    // A null file when the local folder holds no such file.
    platform::StorageFile GetPackagedFileForLoading(const QString& fileName) const;
    // Reopens the autosaved document; false after the fallback.
    bool SafeOpen(const QString& fileName);
    // Opens a document handed over by the desktop; with dontAskOpenLabel the user is not asked first.
    bool ActivateOpen(const platform::StorageFile& file, bool dontAskOpenLabel);
    void ActivateOpenCommandInvokedHandler(const platform::UICommand& command);
    void WarningCommandInvokedHandler(const platform::UICommand& command);
    void SaveSuccessCommandInvokedHandler(const platform::UICommand& command);
    void SaveCommandInvokedHandler(const platform::UICommand& command);
    void OpenCommandInvokedHandler(const platform::UICommand& command);
    void SetError();
    bool GotUseFontsThatIsNotAvailable() const;
    // Copies the package's pictures into a new folder inside a folder the user picks.
    void ExportClick();
    void TurnOnOffCoverUpPage(bool on);
    // The document's name, in XSingleton.CurrentFileName and the window title ("<Untitled>": none shown).
    // A document that was just opened, saved or started is unchanged; a recovered one is not in any file.
    void SetDocumentName(const QString& name);
    // Changes since the document was last saved or opened; the title marks them with an asterisk.
    bool HasUnsavedChanges() const { return m_unsaved; }
    // An edit was recorded: the title marks it and the autosave is written once the edits pause.
    void NoteDocumentChanged();
    // Frames the barcodes whose box runs past the label (after every change, opening and template change);
    // returns how many are framed.
    int MarkBarcodesOffTheLabel();
    // Asks Save / Don't Save / Cancel when there are unsaved changes; true when the window may close.
    bool ConfirmClose();
    // The same question before another step that would replace the document ("closing"); true when it may go
    // on: nothing unsaved, saved, or Don't Save (`declined` then set; the changes still count as unsaved).
    bool ConfirmUnsavedChanges(const QString& before, bool* declined = nullptr);
    // Whether the autosave file holds changes that were never saved in a document file.
    bool AutosaveHoldsUnsavedWork() const;
    // The pause after the last edit before the autosave is written.
    static constexpr int AutosaveDelayMs = 3000;
    QTimer* AutosaveTimer = nullptr;
    // The folder the Open and Save dialogs start in: the last one used, else Documents, else the home folder.
    QString DocumentDialogFolder() const;
    QWidget* CoverUpPage = nullptr;
    QToolButton* ExportButton = nullptr;
    // ---- end of document files ----

    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

    // Start-up once the page is shown: first undo state, gallery hand-over or the reopening after an
    // unclean end, first-run tips, the rating check, the objects' caches let go.
    void pageRoot_Loaded();
    void GotoState();
    // Below this width the bar shows only the commands that work.
    static constexpr int WideBarWidth = 1260;
    // The width of a command button, and the least it takes where the bar is short of room.
    static constexpr int WideButtonWidth = 52;
    static constexpr int NarrowButtonWidth = 40;

    // ---- Page view ----
    void InitAll();
    void InitPage();
    std::shared_ptr<platform::ui::Canvas> CreateNewCanvas(double width, double height);
    void DrawGridLines(platform::ui::Canvas& canvas, int divisions);
    void SetupGridLinesOpacityBaseOnBackgroundColor(platform::ui::UIElement& line) const;
    void RedrawRulerHorz(bool scrolled);
    void RedrawRulerVert(bool scrolled);
    void RedrawPage();
    void ReconstructCanvasFromShapeList();
    // Puts a newly built element of the object on the canvas at the object's place and z-index.
    void ShowOnCanvas(XShape& shape);
    void ReconstructCanvasSelection();
    void mainScroller_SizeChanged();
    void mainScroller_ViewChanged();
    void ScrollBarInvisible();
    void ScrollBarVisible();
    // The label's size in canvas units, exchanged for a Landscape layout.
    QSizeF LabelExtent() const;

    // ---- Start values, fit factors and zoom steps ----
    void InitValues();
    // Never below MinimumFitFactor, so a tiny window still gives a usable zoom.
    double ComputeFitWidthZommFactor() const;
    double ComputeFitHeightZommFactor() const;
    static constexpr double MinimumFitFactor = 0.05;
    void ZoomInClick();
    void ZoomOutClick();
    // The label border's dash pattern for the page background's stroke style; none for a solid line.
    static std::optional<QList<double>> CreateDashArray(const QString& strokeStyle);

    // ---- Pointer input, selection and keys ----
    void cv_PointerPressed(const PointerArgs& e);
    void cv_PointerMoved(const PointerArgs& e);
    void cv_PointerReleased(const PointerArgs& e);
    void cv_PointerReleasedDuringTwoFinger(const PointerArgs& e);
    void mainScroller_DoubleTapped_1(const PointerArgs& e);
    void mainScroller_ManipulationDelta();
    void CoreWindow_KeyDown(platform::AcceleratorKeyEventArgs& e);
    void CoreWindow_KeyUp(platform::AcceleratorKeyEventArgs& e);
    void Grid_PointerReleased_1();
    void mainGrid_PointerExited_1(PointerArgs::Device device);
    void BottomBar_PointerReleased_1();
    void RulerHorzCanvas_PointerReleased_1();

    // The view's pointer events, routed as the attached handlers are: in two-finger mode only a release
    // reaches the page, and it ends that mode.
    void ViewPointerPressed(const PointerArgs& e);
    void ViewPointerMoved(const PointerArgs& e);
    void ViewPointerReleased(const PointerArgs& e);
    // The zoom of a finished pinch: the zoom step nearest to the factor scaled by the fingers' change of
    // distance.
    void PinchZoom(double scale);
    bool InTwoFingerMode() const { return m_twoFinger; }

    void HandleInputMode(const PointerArgs& e);
    bool ShapeBlocked(const XShape& shape, const QPointF& p) const;
    bool FoundInSelection(const std::shared_ptr<XShape>& shape) const;
    void AddSelectionToCanvas(const std::shared_ptr<XShape>& shape);
    void ClearAllSelection();
    void ClearCanvasSelectionAdorners();
    void SelectAll();
    void SetAllSelectedMoveState();
    void MoveSelectedShapes(const QString& direction);
    void CleanUpDontReset();

    // ---- Tools and object creation ----
    void HandClick();
    void RectangleClick();
    void EllipseClick();
    void LineClick();
    void TextClick();
    void ImageClick();
    void BarcodeClick();
    void SymbolClick();
    void SetHandClick();
    void SetHandClickAndResetPointerID();
    void ResetButtons();
    void OnOffBarcodeButton(bool on);
    std::shared_ptr<XShape> CreateShape(ObjectMode om, const QPointF& pt);
    std::shared_ptr<XShape> CreateImage(std::shared_ptr<XShape> shape);
    std::shared_ptr<XShape> CreateClipArt(std::shared_ptr<XShape> shape);
    // The packaged clip-art file behind a clip-art object, or a null file when its name does not lead to one.
    platform::StorageFile GetClipArtFile(const XShape& object) const;
    void AddShapeToCanvas(const std::shared_ptr<XShape>& shape);
    void RedrawHandlesInCorrectColor();
    static void SetInverseAspectRatioForShape(XShape& picture, const QImage& bitmap);
    // The symbology of the next barcode the barcode tool creates ("Code 39" unless chosen otherwise).
    QString NextBarcodeName() const { return m_nextBarcodeName; }
    void SetNextBarcodeName(const QString& name);

    // ---- Editing commands the keyboard and the bar reach ----
    // Records the document as one undo state (nothing while XSingleton.SaveUndoState is off) and forgets
    // the redo states.
    void SaveStateForUndo();
    // Takes the selected objects off the label.
    void DeleteSelectedShapes();
    void DeleteClick();

    // ==== Editing: history, clipboard and context menu, stacking, alignment, fitting, view settings ====
    // Undo and Redo show the state before (or after) the current one: every object cloned afresh, clip art
    // read again from the package. The page changes only once the whole state has been built; a state that
    // cannot be built (its clip art is missing) leaves page and history as they were and says so.
    void UndoClick();
    void LoadStateForUndo();
    void RedoClick();
    void ClearUndoRedo();
    // True while Undo or Redo builds a state; further Undo and Redo clicks are ignored meanwhile.
    bool UndoRedoBusy() const { return m_historyBusy; }
    // Reads a clip-art picture for a state shown again; LoadPicture of the file unless replaced.
    std::function<std::optional<LoadedPicture>(const platform::StorageFile&)> ReadClipArt;

    void CopyClick();
    void CutClick();
    void PasteClick();
    void XAMLPasteClick();
    void AddShapesIntoClipboard();
    void RefreshCanvas();
    // Paste moves the whole pasted group by one offset within 25 units on each axis, from two draws of this
    // source (numbers in [0, 1)); the global generator unless replaced.
    std::function<double()> PasteRandom;
    static constexpr double PasteSpread = 50.0;

    // The context menu's commands: for a selection, else "Paste" when the clipboard holds objects, else none.
    static QStringList ContextMenuItems(bool selection, bool clipboard, bool phone);
    QStringList ContextMenuItems() const;
    // Opens the context menu at a point of the view's viewport and runs the chosen command.
    void MainScroller_RightTapped(const QPoint& viewportPoint, PointerArgs::Device device);
    // The menu key: the context menu at the centre of the selection, or of the view when nothing is selected.
    void ContextMenuKey();
    // Runs one context-menu command by its text.
    void RunContextCommand(const QString& command);

    // Stacking: each command records an undo state only when the order changed.
    void OrderAction(const QString& action);
    void OrderUp() { OrderAction(QStringLiteral("Up")); }
    void OrderFront() { OrderAction(QStringLiteral("Front")); }
    void OrderDown() { OrderAction(QStringLiteral("Down")); }
    void OrderBack() { OrderAction(QStringLiteral("Back")); }
    void UpClick();
    void DownClick();
    void FrontClick();
    void BackClick();
    void SwapShape(XShape& a, XShape& b);

    // Alignment with each other ("Left", "Right", "Top", "Bottom") and with the label's edges ("Left Margin"
    // ...); records no undo state.
    void AlignAction(const QString& action);
    void AlignShapeLeft() { AlignAction(QStringLiteral("Left")); }
    void AlignShapeRight() { AlignAction(QStringLiteral("Right")); }
    void AlignShapeTop() { AlignAction(QStringLiteral("Top")); }
    void AlignShapeBottom() { AlignAction(QStringLiteral("Bottom")); }
    void AlignLeft() { AlignAction(QStringLiteral("Left Margin")); }
    void AlignRight() { AlignAction(QStringLiteral("Right Margin")); }
    void AlignTop() { AlignAction(QStringLiteral("Top Margin")); }
    void AlignBottom() { AlignAction(QStringLiteral("Bottom Margin")); }

    // Fitting sets the zoom to a fit factor, unclamped, and rebuilds the view; no undo state.
    void FitAction(const QString& action);
    void FitWidth();
    void FitHeight();
    void FitBoth();
    void FitClickWidth() { FitAction(QStringLiteral("Fit Width")); }
    void FitClickHeight() { FitAction(QStringLiteral("Fit Height")); }
    void FitClickBoth() { FitAction(QStringLiteral("Fit Both")); }
    // Places every object again and renews adorners and rulers, after a change of units or divisions.
    void Redraw();

    // Start values without new lists: after the display-grid toggle (zoom kept) and after a customised
    // template (start zoom); both use margins of 96.
    void InitValuesForDrawGridLinesToggle();
    void InitValuesForCustomizeTemplate();
    void InitAllForDrawGridLinesToggle();
    void InitForGrid();
    // Writes the four grid settings to the local settings.
    void SetupLocalSettings();
    bool SnapToGrid() const;
    void SetSnapToGrid(bool value);
    bool DisplayGrid() const;
    void SetDisplayGrid(bool value);
    QString Units() const;
    void SetUnits(const QString& value);
    int DivisionsPerInch() const;
    void SetDivisionsPerInch(int value);

private:
    QToolButton* makeArrangeButton();
    void editKey(int key);
    // The hand tool, no pointer, no Ctrl; false while the barcode panel holds back a QR text.
    bool commandPrelude();
    bool showState(const XShapeCollection& state);
    // What the canvas's own elements (background, border, grid) were built from, and how many there are.
    struct CanvasFurniture {
        QSizeF extent;
        QString layout;
        std::shared_ptr<XBackground> background;
        bool grid = false;
        int divisions = 0;
        QString units;
        qsizetype count = 0;
        QList<int> zIndices;
    };
    // The canvas's furniture as InitPage would build it now; count and z-indices are left empty.
    CanvasFurniture currentFurniture() const;
    // Whether the canvas holds its furniture as it would be built now and, besides it, only the objects'
    // elements: only then can a state be shown by swapping the objects that differ.
    bool canvasKeepsFurniture() const;
    void stackingCommand(int command);
    void fitAt(double z);
    void resetViewValues(double margins);
    bool m_historyBusy = false;
    bool m_propertyDrag = false;
    bool m_propertyDragChanged = false;
    // ==== end of the editing block ====

public:
    // ---- Variable-data queries and the hand-over to the preview ----
    // Whether some text or barcode object takes its text from a free field, a spreadsheet column, a contact
    // item, anything but the keyboard, or free field n (1 to 10).
    bool GotFieldData() const;
    bool GotExcelData() const;
    bool GotContactData() const;
    bool GotVariableData() const;
    bool GotFieldDataAt(int n) const;
    // Prepares every object's print data (the QR print cache) and shows the preview page with the design.
    void PreviewClick();
    // Shows the stand-alone printing page with the design; no command leads here.
    void PrintClick();
    // The pages the two hand-overs lead to; they live above the designer, so the application sets them.
    platform::PageType PreviewPageType;
    platform::PageType PrintingPageType;

    // ---- Selection property bridge ----
    // What the property panels read and change. A getter answers for the first selected object, or a fixed
    // default when nothing is selected; a setter gives the value to every selected object, rebuilds each
    // one's element in place and records one undo state for the whole change.
    static QColor BridgeWhite() { return QColor::fromRgba(0xFFFFFFFFu); }
    static QColor BridgeSteelBlue() { return QColor::fromRgba(0xFF4682B4u); }

    // A slider drag is one user action: between BeginPropertyDrag and EndPropertyDrag the setters apply each
    // value without recording, and the end records one state when anything changed. Keyboard and wheel steps
    // outside a drag record one state each, as every other setter call does.
    void BeginPropertyDrag();
    void EndPropertyDrag();
    bool PropertyDragInProgress() const { return m_propertyDrag; }

    double GetX() const;
    double GetY() const;
    double GetWidth() const;
    void SetWidth(double value);
    double GetHeight() const;
    void SetHeight(double value);
    bool GetMaintainAspectRatio() const;
    void SetMaintainAspectRatio(bool value);
    QColor GetStrokeColor() const;
    void SetStrokeColor(const QColor& value);
    QString GetStrokeStyle() const;
    void SetStrokeStyle(const QString& value);
    double GetStrokeThickness() const;
    void SetStrokeThickness(double value);
    QColor GetFillColor() const;
    void SetFillColor(const QColor& value);
    QString GetFillStyle() const;
    void SetFillStyle(const QString& value);
    double GetFillOpacity() const;
    void SetFillOpacity(double value);
    QColor GetStartColor() const;
    void SetStartColor(const QColor& value);
    QColor GetEndColor() const;
    void SetEndColor(const QColor& value);
    QString GetGradientDirection() const;
    void SetGradientDirection(const QString& value);
    double GetGradientRatio() const;
    void SetGradientRatio(double value);
    QColor GetBackgroundColor() const;
    void SetBackgroundColor(const QColor& value);
    bool GetIsRoundRect() const;
    void SetIsRoundRect(bool value);
    double GetRadiusX() const;
    void SetRadiusX(double value);
    double GetRadiusY() const;
    void SetRadiusY(double value);
    bool GetRoundTL() const;
    void SetRoundTL(bool value);
    bool GetRoundTR() const;
    void SetRoundTR(bool value);
    bool GetRoundBL() const;
    void SetRoundBL(bool value);
    bool GetRoundBR() const;
    void SetRoundBR(bool value);
    QString GetText() const;
    void SetText(const QString& value);
    void SetvCardText(const QString& value);
    std::shared_ptr<Value::TextTypeVO> GetTextType() const;
    // Each object gets a record of its own, named by TrimTextType.
    void SetTextType(const Value::TextTypeVO& textType);
    QString GetFont() const;
    void SetFont(const QString& value);
    double GetFontSize() const;
    void SetFontSize(double value);
    QColor GetFontColor() const;
    void SetFontColor(const QColor& value);
    bool GetBold() const;
    void SetBold(bool value);
    bool GetItalic() const;
    void SetItalic(bool value);
    bool GetWrapping() const;
    void SetWrapping(bool value);
    QString GetAlign() const;
    void SetAlign(const QString& value);
    double GetTextOpacity() const;
    void SetTextOpacity(double value);
    bool GetAutoResize() const;
    void SetAutoResize(bool value);
    bool GetForcedColoring() const;
    void SetForcedColoring(bool value);
    QString GetFontFillStyle() const;
    void SetFontFillStyle(const QString& value);
    QColor GetFontStartColor() const;
    void SetFontStartColor(const QColor& value);
    QColor GetFontEndColor() const;
    void SetFontEndColor(const QColor& value);
    QString GetFontGradientDirection() const;
    void SetFontGradientDirection(const QString& value);
    double GetFontGradientRatio() const;
    void SetFontGradientRatio(double value);
    QString GetFontTexturePaint() const;
    void SetFontTexturePaint(const QString& fileName, std::shared_ptr<QImage> bitmap,
                             std::shared_ptr<QIODevice> stream);
    bool GetIsSymbolText() const;
    int GetEmbellishmentChar() const;
    void SetEmbellishmentChar(int value);
    QString GetEmbellishmentCategory() const;
    void SetEmbellishmentCategory(const QString& value);
    QString GetBarcodeName() const;
    void SetBarcodeName(const QString& value);
    QString GetBarcodeFont() const;
    void SetBarcodeFont(const QString& value);
    double GetBarcodeFontSize() const;
    void SetBarcodeFontSize(double value);
    QColor GetBarcodeFontColor() const;
    void SetBarcodeFontColor(const QColor& value);
    int GetBarcodeCheck() const;
    void SetBarcodeCheck(int value);
    int GetBarcodeEmbedded() const;
    // Switches the barcode font family to the embedded or plain EAN/UPC family first.
    void SetBarcodeEmbedded(int value);
    QString GetECC() const;
    void SetECC(const QString& value);
    QString GetMask() const;
    void SetMask(const QString& value);
    double GetBarcodePointSize() const;
    void SetBarcodePointSize(double value);
    QString GetImageFileName() const;
    // The picture getters answer only when the first selected object is a picture; otherwise null.
    std::shared_ptr<QIODevice> GetImageFileStream() const;
    std::shared_ptr<QIODevice> GetOriginalImageFileStream() const;
    std::shared_ptr<Value::ImageVO> GetImageFilterCropInfo() const;
    // The first selected picture only; no rebuild and no undo state (SetCroppedImageFile follows).
    void SetImageFilterCropInfo(std::shared_ptr<Value::ImageVO> info);

    // The page background: one field each, no redraw, no undo state.
    QString GetLabelFillStyle() const;
    void SetLabelFillStyle(const QString& value);
    QColor GetLabelBackgroundColor() const;
    void SetLabelBackgroundColor(const QColor& value);
    double GetLabelFillOpacity() const;
    void SetLabelFillOpacity(double value);
    QColor GetLabelStrokeColor() const;
    void SetLabelStrokeColor(const QColor& value);
    QString GetLabelStrokeStyle() const;
    void SetLabelStrokeStyle(const QString& value);
    double GetLabelStrokeThickness() const;
    void SetLabelStrokeThickness(double value);
    QString GetLabelGradientDirection() const;
    void SetLabelGradientDirection(const QString& value);
    double GetLabelGradientRatio() const;
    void SetLabelGradientRatio(double value);
    QColor GetLabelGradientStartColor() const;
    void SetLabelGradientStartColor(const QColor& value);
    QColor GetLabelGradientStopColor() const;
    void SetLabelGradientStopColor(const QColor& value);

    // Selection queries.
    int GetSelectionObjectsCount() const;
    int CountNumberOfShapesInSelection() const;
    int CountNumberOfRectInSelection() const;
    bool IsSimpleRoundRectUI() const;
    bool GetSelectionObjectsAllQRCode() const;

    // Text-type names. TrimTextType drops the alias suffix of counter and spreadsheet-column names, the form
    // objects store. TextTypeNameCompare: the same source, that is the same stem once an optional " (alias)"
    // suffix is set aside; an empty name matches nothing.
    static QString TrimTextType(const QString& name);
    static bool TextTypeNameCompare(const QString& a, const QString& b);
    // Gives the text to every object of the label whose text type matches the name; no undo state.
    void ResetCounterText(const QString& name, const QString& text);
    void ResetExcelText(const QString& name, const QString& text) { ResetCounterText(name, text); }
    void ResetFieldText(const QString& name, const QString& text) { ResetCounterText(name, text); }

    // ---- Picture and background setters ----
    // Every selected picture gets the picture of a file; each opens and decodes it on its own, so no two
    // pictures share a stream or bitmap. One undo state after the last. Busy is held throughout and the
    // target pictures are taken before the first read; objects that are not pictures are left alone, and a
    // file that cannot be read or decoded changes nothing.
    // From a picked file; the crop and filter settings start again from the new picture.
    void SetImage(const platform::StorageFile& file);
    // From packaged clip art named as documents store it ("category\\file.png"); crop, filter and ratio stay.
    void SetImage(const QString& clipArtName);
    // From a crop or filter result in the temporary folder (a plain file name); the picture as first loaded is
    // kept for later edits and the height follows the new ratio when the aspect ratio is kept.
    void SetCroppedImageFile(const QString& filename);
    // The page background's picture: no redraw, no undo state. Null arguments remove the picture.
    void SetTemplateBackgroundImageName(const QString& name);
    void SetTemplateBackgroundImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream);
    void SetTemplateBackgroundImageWithRotatedSupport(std::shared_ptr<QIODevice> stream, std::shared_ptr<QImage> bitmap,
                                                      std::shared_ptr<QImage> rotatedBitmap);

    // Where panels attach; not owned.
    void SetPanelHost(PanelHost* host) { m_panelHost = host; }
    PanelHost* CurrentPanelHost() const { return m_panelHost; }
    // The gallery start page of the poster and scrapbook kinds, set by the application; without a way to
    // make one (the label kind has no gallery) nothing happens. True when the gallery is shown.
    platform::PageType GalleryPageType;
    bool NavigateToGallery();
    // Whether the gallery's paper is A4 (else Letter), asked when the gallery hands over a new poster or
    // scrapbook page; set by the application with the gallery page. Letter when unset.
    std::function<bool()> GalleryPaperIsA4;
    // The gallery's New: an empty page on one sheet of the gallery's paper in its layout, with that paper's units.
    void CreateNewFromGallery();

    // ---- Fields ----
    platform::SettingsContainer* localSettings = nullptr;
    const QString LOCALSETTINGSSNAPTOGRID = QStringLiteral("SNAPTOGRID");
    const QString LOCALSETTINGSDISPLAYGRID = QStringLiteral("DISPLAYGRID");
    const QString LOCALSETTINGSUNITS = QStringLiteral("UNITS");
    const QString LOCALSETTINGSGRIDSIZE = QStringLiteral("DIVISIONS");
    const QString LOCALSETTINGSUSECOUNT = QStringLiteral("USECOUNT");
    const QString LOCALSETTINGSLAUNCHCOUNT = QStringLiteral("LAUNCHCOUNT");
    const QString LOCALSETTINGSPROMPTED = QStringLiteral("PROMPTED");
    const int LAUNCHCOUNTLIMIT = 7;
    const int USECOUNTLIMIT = 5;
    bool displayTips = false;

    std::shared_ptr<XShapeCollection> ShapeList;
    std::shared_ptr<XShapeCollection> SelectionList;
    std::shared_ptr<XShapeCollection> NotSelectionList;
    std::shared_ptr<XShapeCollection> ClipboardList;
    QList<XShapeCollection> undoShapeListList;
    QList<XShapeCollection> redoShapeListList;
    platform::StorageFile currentSaveFile;

    EditMode editMode = EditMode::HAND;
    ObjectMode objectMode = ObjectMode::RECTANGLE;
    QString selectedPhoneShape;
    QString imageType;
    bool internalTrigger = false;
    QColor currentStrokeColor;
    QColor currentFillColor;
    QColor currentStartColor;
    QColor currentEndColor;
    double currentStrokeThickness = 1.0;
    double currentShapeWidth = 96.0;
    double currentShapeHeight = 48.0;
    QString currentStrokeStyle;
    QString currentFillStyle;
    QString currentGradientDirection;
    double currentGradientRatio = 50.0;

    double zoomfactor = 1.0;
    double canvasMarginsX = 72.0;
    double canvasMarginsY = 72.0;
    int canvasBorderThickness = 0;
    double rulerWidth = 25.0;
    double rulerHeight = 25.0;
    int rulerdivisions = 10;
    std::shared_ptr<platform::ui::Canvas> mainCanvas;
    std::optional<CanvasFurniture> m_furniture; // of mainCanvas
    OffLabelMarks m_offLabelMarks; // frames over the barcodes that run past the label
    std::shared_ptr<platform::ui::Canvas> cv;
    int blockrulerH = 0;
    int blockrulerV = 0;
    QRect windowBounds;

    bool controlKey = false;
    bool goodRelease = false;
    bool failSafeRequired = false;
    bool previouslyGotSelection = false;
    bool releaseinAction = false;
    bool TouchMode = false;
    bool objectsStartedMoving = false;
    bool multiTap = false;
    bool NoCleanUpFromContextMenu = false;
    bool NoCleanupFromPasteClick = false;
    bool canMove = true;
    quint32 currentPointerID = 0;
    int marqueeStart = 0;
    int marqueeEnd = 0;
    std::shared_ptr<platform::ui::Path> marquee;
    std::shared_ptr<platform::ui::Path> storeMarquee;

    double settingsWidth = 346.0;
    bool clearGridFlyout = false;
    bool DisplayingPopup = false;

    bool proceedActivateOpen = false;
    bool m_fileHandedOverAtStart = false; // a file was handed over before the page loaded
    bool proceedOpen = false;
    bool proceedNew = false;
    QString proceedSave;

    // ---- Named elements ----
    QWidget* mainGrid = nullptr;
    DesignerView* mainScroller = nullptr;
    RulerWidget* RulerHorzCanvas = nullptr;
    RulerWidget* RulerVertCanvas = nullptr;
    QWidget* BottomBar = nullptr;
    QToolButton* HandButton = nullptr;
    QToolButton* RectangleButton = nullptr;
    QToolButton* EllipseButton = nullptr;
    QToolButton* LineButton = nullptr;
    QToolButton* TextButton = nullptr;
    QToolButton* ImageButton = nullptr;
    QToolButton* BarcodeButton = nullptr;
    QToolButton* SymbolButton = nullptr;
    QToolButton* ZoomOutButton = nullptr;
    QToolButton* ZoomInButton = nullptr;
    QToolButton* DeleteButton = nullptr;
    QToolButton* UndoButton = nullptr;
    QToolButton* RedoButton = nullptr;
    QToolButton* CopyButton = nullptr;
    QToolButton* CutButton = nullptr;
    QToolButton* PasteButton = nullptr;
    QToolButton* NewButton = nullptr;
    QToolButton* OpenButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* PrintButton = nullptr;
    QToolButton* PropertyButton = nullptr;
    QToolButton* GridSetupButton = nullptr;
    // The top right row beside help: the document's counters and fields, contacts, and the size panel.
    QToolButton* SetupFieldsCommandButton = nullptr;
    QToolButton* ImportContactsCommandButton = nullptr;
    QToolButton* SetupPhotosCommandButton = nullptr;
    QToolButton* ArrangeButton = nullptr; // stacking, alignment and fitting

    // Every button of the command bar, for checks that each carries an icon and a tool tip.
    QList<QToolButton*> CommandButtons() const { return m_commandButtons; }
    // The top right row, right to left after help and the standards button.
    QList<QToolButton*> AppBarButtons() const { return m_appBarButtons; }
    // The scene that shows the label canvas.
    platform::ui::ElementScene* Scene() const { return m_scene; }
    // Whether a touch move waits for its delay.
    bool TouchMoveWaiting() const;

protected:
    void OnLoaded() override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QToolButton* makeButton(const QString& name, const QString& icon, const QString& tip, bool checkable);
    void showCreationTool(QToolButton* button, ObjectMode mode);
    void removeMarquee();
    std::shared_ptr<platform::ui::Path> newMarquee(bool rubberBand) const;
    void sizeMarquee(const QPointF& q);
    void moveSelectionTo(const QPointF& q);
    void endAllDrags();
    void releaseHand(const PointerArgs& e);
    void releaseCreate(const PointerArgs& e);
    void enterTwoFingerMode(bool fromPress);
    void detachCanvasFromScene();
    // Scales and places the label canvas for the zoom factor, with the white grid and the scene around it.
    void placeCanvas(platform::ui::Canvas& canvas);
    QSize WindowSize() const;
    double StartZoom() const;
    double rulerStep() const;
    void redrawAtZoom(double z);
    void zoomStep(bool up);
    std::shared_ptr<XShape> newPicture(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream) const;
    // Bridge helpers: the first selected object or null; every selected object (a copy taken once), then
    // the one undo state of the change.
    XShape* firstSelected() const;
    void applyToSelection(const std::function<void(XShape&)>& change);
    // The one place a bridge change records its undo state.
    void recordBridgeChange();
    // The selected pictures, taken once before a picture operation reads any file.
    QList<std::shared_ptr<XImage>> selectedPictures() const;
    // Under Busy: each selected picture gets the picture of the file at `path` (read for each; none when the
    // path is empty or the file unreadable), then one undo state.
    void replacePictures(const QString& path, const std::function<void(XImage&, const LoadedPicture&)>& apply);

    void InitializeDocumentCommands(); // LabelPageFiles.cpp
    void updateDocumentTitle();
    // Once the page is shown: the first undo state is no change, and closing the window asks about changes.
    void documentStarts();
    // Undo, Redo and Paste are available only when there is something to undo, redo or paste.
    void updateHistoryButtons();
    void rememberDialogFolder(const QString& path);
    bool m_unsaved = false;
    std::unique_ptr<DocumentHost> m_documentHost;
    QList<QToolButton*> m_commandButtons;
    QList<QToolButton*> m_appBarButtons;
    platform::ui::ElementScene* m_scene = nullptr;
    QGraphicsRectItem* canvasGrid = nullptr; // owned by the scene
    QGridLayout* m_gridLayout = nullptr;
    QScrollArea* m_bottomBarScroller = nullptr;
    PanelHost* m_panelHost = nullptr;
    QString m_nextBarcodeName = QStringLiteral("Code 39");
    bool m_twoFinger = false; // the editing handlers are detached
    QTimer* m_touchDelay = nullptr;
    QPointF m_pendingTouchMove;
    QMetaObject::Connection m_keyDown;
    QMetaObject::Connection m_keyUp;
    bool m_contentLoaded = false;
    double m_startZoom = 0; // the start zoom InitValues chose, for the window size it knew then
};

} // namespace Rad::Iviru::XCanvas
