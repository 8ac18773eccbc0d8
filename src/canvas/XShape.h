#pragma once
// The record of one object on a label: geometry, rotation, stroke and fill, rounded corners, text and font,
// the font's own fill, the ornament symbol, barcode and QR settings, the picture name, variable-data cursors,
// the visual elements that show it and the state of a pointer drag. Every kind uses the fields that apply
// to it; the others keep their defaults.

#include "app/state/CounterVO.h"
#include "app/state/ExcelVO.h"
#include "app/state/FieldVO.h"
#include "app/state/ListItemVO.h"
#include "canvas/PeopleEnumerator.h"
#include "canvas/XBackground.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace Rad::Iviru::XCanvas {

using platform::ui::UIElement;

class XShape {
public:
    virtual ~XShape() = default;
    XShape(const XShape&) = delete;
    XShape& operator=(const XShape&) = delete;

    // Named colours of the defaults.
    static QColor Black() { return QColor::fromRgba(0xFF000000u); }
    static QColor Transparent() { return QColor::fromRgba(0x00FFFFFFu); }
    static QColor Thistle() { return QColor::fromRgba(0xFFD8BFD8u); }
    static QColor Teal() { return QColor::fromRgba(0xFF008080u); }

    // The kind's short name, as documents record it ("XRectangle" ...).
    virtual QString KindName() const = 0;

    // A new, independent object of the same kind carrying the fields its kind copies; no elements.
    virtual std::shared_ptr<XShape> Clone() const = 0;
    // Whether `other` is of the same kind and holds the same design in every field a document keeps, Clone
    // copies or an element is built from, so that an element built from one shows the other as well. Working
    // state (the drag, the selection, variable-data walks, the elements themselves) is not compared; a field
    // added to the design joins the comparison of its kind.
    virtual bool SameState(const XShape& other) const;

    // The geometry of the shape builder, in canvas coordinates or relative to the box.
    virtual std::shared_ptr<platform::ui::Geometry> GetGeometry() = 0;

    // Adorner builders (selection block below): outline, rotation point, rotation bar, resize handles.
    virtual std::shared_ptr<UIElement> DrawBounding();
    virtual std::shared_ptr<UIElement> DrawRotationPointHandles();
    virtual std::shared_ptr<UIElement> DrawRotationBarHandles();
    virtual std::shared_ptr<UIElement> DrawHandles();

    // Text setters that the barcode refines; here they are Replace setters of TextValue and TextType.
    virtual void ReplacevCardText(const QString& value);
    virtual void ReplaceText(const QString& value);
    virtual void ReplaceTextType(std::shared_ptr<Value::TextTypeVO> value);

    // Print-cache hooks: nothing to do for most kinds.
    virtual void GenerateCache() {}
    virtual void CleanUpCache() {}

    // Element cache: GetElement builds on first use, GetNewElement always rebuilds and caches, GetCloneElement
    // builds one that is not cached (one per label in preview and print).
    virtual std::shared_ptr<UIElement> GetNewElement();
    virtual std::shared_ptr<UIElement> GetCloneElement();
    virtual std::shared_ptr<UIElement> GetElement();
    // What one preview or printed label shows of the object, placed in label coordinates as the designer places
    // its own element: a print copy built the same way (with this label's variable data), turned as the object
    // is. Kinds with a print drawing of their own (a QR code's print-cache picture) give that instead.
    virtual std::shared_ptr<UIElement> GetPrintElement();
    // The element of the object on a preview sheet: the print element unless the kind shows a lighter one on
    // screen. Takes variable data as GetPrintElement does.
    virtual std::shared_ptr<UIElement> GetPreviewElement() { return GetPrintElement(); }
    // The last print or preview copy did not fit the object's box (a label's value too long for it).
    virtual bool PrintCopyOutgrewBox() const { return false; }
    void CleanUpElement() { element.reset(); }
    // The element built last, or null; builds nothing.
    const std::shared_ptr<UIElement>& BuiltElement() const { return element; }
    void SetElement(std::shared_ptr<UIElement> value) { element = std::move(value); }

    // Height over width for aspect-locked resizing; 1 for every kind but pictures.
    virtual double GetInverseAspectRatio() const { return 1.0; }

    // Builds and stores the element and the bounding and handle adorners; puts nothing on the canvas.
    void Setup();

    // Appends a newly built element to MainCanvas and places it.
    void AddShapeToCanvas();
    // z-order of the element and its adorners: rotation bar z - 1, element z, outline z + 1, handles z + 2,
    // rotation point z + 3. Adorners missing so far are built (not shown).
    void SetupZIndex(int z);

    // Hints for a loop that moves many objects: stage 0 fetches the object, stage 1 its element and adorners,
    // stage 2 the scene's records of them (each stage needs the one before done some objects earlier).
    void PrefetchForMove(int stage) const;

    // Sets the box's top-left corner and moves the shared drag anchor there.
    void SetPos(double x, double y);

    // Replace setters: store the value and rebuild what MainCanvas shows, even when the value is unchanged: a
    // shape's Path takes the new drawing over where it stands, other kinds' elements are swapped.
    void ReplaceFontName(const QString& value);
    void ReplaceFontSize(double value);
    void ReplaceFontColor(const QColor& value);
    void ReplaceBold(bool value);
    void ReplaceItalic(bool value);
    void ReplaceWrapping(bool value);
    void ReplaceAlign(const QString& value);
    void ReplaceTextOpacity(double value);
    void ReplaceAutoResize(bool value);
    void ReplaceForcedColoring(bool value);
    void ReplaceFontFillStyle(const QString& value);
    void ReplaceFontStartColor(const QColor& value);
    void ReplaceFontEndColor(const QColor& value);
    void ReplaceFontGradientDirection(const QString& value);
    void ReplaceFontGradientRatio(double value);
    // A new texture record showing the bitmap stretched to the box, holding its stream and file name.
    void ReplaceFontTexturePaint(const QString& fileName, std::shared_ptr<QImage> bitmap,
                                 std::shared_ptr<QIODevice> stream);
    void ReplaceStrokeColor(const QColor& value);
    void ReplaceStrokeThickness(double value);
    void ReplaceStrokeStyle(const QString& value);
    void ReplaceFillColor(const QColor& value);
    void ReplaceFillStyle(const QString& value);
    void ReplaceFillOpacity(double value);
    void ReplaceStartColor(const QColor& value);
    void ReplaceEndColor(const QColor& value);
    void ReplaceGradientDirection(const QString& value);
    void ReplaceGradientRatio(double value);
    void ReplaceIsRoundRect(bool value);
    void ReplaceRadiusX(double value);
    void ReplaceRadiusY(double value);
    void ReplaceRoundTL(bool value);
    void ReplaceRoundTR(bool value);
    void ReplaceRoundBL(bool value);
    void ReplaceRoundBR(bool value);
    void ReplaceBackgroundColor(const QColor& value);
    void ReplaceBarcode(const QString& value);
    // The symbology and its default barcode font (XBarcode::DefaultBarcodeFontName); data and options stay.
    void ReplaceBarcodeName(const QString& value);
    void ReplaceBarcodeCheck(int value);
    void ReplaceBarcodeEmbedded(int value);
    void ReplaceBarcodeFontName(const QString& value);
    void ReplaceBarcodeFontSize(double value);
    void ReplaceBarcodeFontColor(const QColor& value);
    void ReplaceBarcodePointSize(double value);
    void ReplaceECC(const QString& value);
    void ReplaceMask(const QString& value);

    // Where the user sets a box side (a typed width or height, a drawn box): a QR code takes the largest
    // modules whose symbol fits a square of that side. Where the user sets a QR code's module size, its box
    // follows the symbol. Other kinds keep their box as it is.
    virtual void SymbolFollowsBox(double side) { (void)side; }
    virtual void BoxFollowsSymbol() {}

    // Plain accessors: a field and nothing else.
    void SetFillColor(const QColor& value) { fillColor = value; }
    QColor GetFillColor() const { return fillColor; }
    void SetStrokeColor(const QColor& value) { strokeColor = value; }
    QColor GetStrokeColor() const { return strokeColor; }
    void SetStrokeStyle(const QString& value) { strokeStyle = value; }
    QString GetStrokeStyle() const { return strokeStyle; }
    void SetFillStyle(const QString& value) { fillStyle = value; }
    QString GetFillStyle() const { return fillStyle; }
    void SetStartColor(const QColor& value) { startColor = value; }
    QColor GetStartColor() const { return startColor; }
    void SetEndColor(const QColor& value) { endColor = value; }
    QColor GetEndColor() const { return endColor; }
    void SetGradientDirection(const QString& value) { gradientDirection = value; }
    QString GetGradientDirection() const { return gradientDirection; }
    void SetFontFillStyle(const QString& value) { fontfillStyle = value; }
    QString GetFontFillStyle() const { return fontfillStyle; }
    void SetFontStartColor(const QColor& value) { fontstartColor = value; }
    QColor GetFontStartColor() const { return fontstartColor; }
    void SetFontEndColor(const QColor& value) { fontendColor = value; }
    QColor GetFontEndColor() const { return fontendColor; }
    void SetFontGradientDirection(const QString& value) { fontgradientDirection = value; }
    QString GetFontGradientDirection() const { return fontgradientDirection; }
    void SetRotatedAngle(double value) { rotatedAngle = value; }
    double GetRotatedAngle() const { return rotatedAngle; }
    void SetInverseAspectRatio(double value) { InverseAspectRatio = value; }

    // Between the stored line-break token "[newline]" and CR LF; a lone CR or LF is left alone, null stays null.
    static QString ReplaceWithRealNewLine(const QString& s);
    static QString ReplaceWithVirtualNewLine(const QString& s);

    // Variable data. The placeholder of a text type ("<F01>", "<alias>", "<Name>" ...), read from the current
    // aliases; the empty text for a keyboard type or an unknown name.
    QString GetVariableShortName(const std::shared_ptr<Value::TextTypeVO>& textType) const;
    // The text type's value for this object's next label; steps the object's own copy of its field, counter or
    // column, or its walk over the picked contacts. A restart flag that is set makes the walk start over.
    QString GetVariableData(const std::shared_ptr<Value::TextTypeVO>& textType);
    // The value the first label takes, read without stepping anything: what the designer draws for an
    // object fed from data. Null where there is no value yet (no worksheet, no contact picked).
    QString FirstVariableValue(const std::shared_ptr<Value::TextTypeVO>& textType) const;

    // Where the object's variable data stands between two labels: its restart flags, its own copies of the
    // counter, field and column, and its contact walk.
    struct VariableDataMark {
        bool startFreshContact = true;
        bool startFreshCounter = true;
        bool startFreshField = true;
        bool startFreshExcel = true;
        PeopleEnumerator people;
        std::shared_ptr<Value::CounterVO> counter;
        std::shared_ptr<Value::ExcelVO> excel;
        std::shared_ptr<Value::FieldVO> field;
    };
    // The mark of the next label. A restart still pending for the object's own text type is taken now, so
    // that resuming from the mark later gives the same values even after the shared fields were reset.
    VariableDataMark MarkVariableData();
    // Continues from a mark as if the labels after it were the next ones; the mark stays usable.
    void ResumeVariableData(const VariableDataMark& mark);

    // Kept for the kinds' interface; they change nothing.
    void ReconstructElementFromShape() {}
    void mouseDrag() {}

    // The drag anchor shared by all objects: where the current drag step started.
    static QPointF anchor;

    bool StartFreshContact = true;
    bool StartFreshCounter = true;
    bool StartFreshField = true;
    bool StartFreshExcel = true;
    bool MaintainAspectRatio = false;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QColor strokeColor = QColor::fromRgba(0);
    bool isSymbolText = false;
    bool isAutoResize = false;
    QString embellishCategory;
    int embellishChar = 0;
    std::shared_ptr<XBackground> fontTexturePaint;
    bool forcedColoring = false;
    QColor FontColor = QColor::fromRgba(0);
    QColor BackgroundColor = QColor::fromRgba(0);
    QColor BarcodeFontColor = QColor::fromRgba(0);
    QString fontfillStyle;
    QColor fontstartColor = QColor::fromRgba(0);
    QColor fontendColor = QColor::fromRgba(0);
    QString fontgradientDirection;
    double fontGradientRatio = 0;
    QString strokeStyle;
    QString fillStyle;
    QColor startColor = QColor::fromRgba(0);
    QColor endColor = QColor::fromRgba(0);
    QString gradientDirection;
    bool isRoundRect = false;
    double roundRectRadiusX = 0;
    double roundRectRadiusY = 0;
    bool roundRectApplyTopLeft = false;
    bool roundRectApplyTopRight = false;
    bool roundRectApplyBottomLeft = false;
    bool roundRectApplyBottomRight = false;
    QColor fillColor = QColor::fromRgba(0);
    bool Bold = false;
    bool Italic = false;
    bool Wrapping = false;
    QString Align;

protected:
    XShape();

    // The box rectangle (x, y, width, height), unrotated: the geometry of text, barcode and picture objects.
    std::shared_ptr<platform::ui::Geometry> BoxGeometry() const;

public:
    // The Path of the object's geometry with its stroke, dashes, fill (solid, gradient or texture), fill
    // opacity and rotation; stored in `path`.
    std::shared_ptr<platform::ui::Path> DrawPath();
    // The dash pattern of strokeStyle in stroke thicknesses; none for "Solid", an unknown name or none.
    std::optional<QList<double>> CreateDashArray() const;
    // The reduced print copy: geometry, solid stroke and fill, dashes, the whole element at FillOpacity; no
    // gradient, texture or rotation. Not stored.
    std::shared_ptr<platform::ui::Path> ClonePath();

protected:
    // Canvas attachments of the cached element: left x, top y, z-index zIndex.
    void SetupShape();

    // Keep the size away from zero, sign kept: width at least 0.1 in magnitude; height at least 0.1, or 10
    // while the anchor lies above the canvas.
    void CheckAndSetMinimumWidth();
    void CheckAndSetMinimumHeight();

    // The Replace sequence around storing a value: store, rebuild, the new drawing in the old one's place on
    // the canvas (in place, or a swap, either costing the same however many objects the label holds), placed,
    // and the shown adorners around the box the build left.
    template <typename Store> void ReplaceWith(Store&& store)
    {
        const std::shared_ptr<UIElement> old = GetElement();
        const QSizeF box(width, height);
        store();
        ShowInPlaceOf(old, GetNewElement());
        SetupShape();
        AdornersFollowBox(box);
    }
    // A build may change the box (a barcode grows to hold its symbol): adorners shown for a box of the size
    // `before` are redrawn and placed around the current one. Hidden adorners are drawn afresh when shown.
    void AdornersFollowBox(const QSizeF& before);
    // Puts `fresh` on MainCanvas instead of `old`, or appends it when `old` is not shown there. An `old` shown
    // there that can take the drawing of `fresh` over (a shape's Path) does so and stays the element, in its
    // place among the children. Without a canvas nothing is swapped.
    void ShowInPlaceOf(const std::shared_ptr<UIElement>& old, const std::shared_ptr<UIElement>& fresh);

    std::shared_ptr<UIElement> element;
    std::shared_ptr<UIElement> adornerElement;
    std::shared_ptr<UIElement> handlesElement;
    std::shared_ptr<UIElement> rotationHandlesElement;
    std::shared_ptr<UIElement> rotationPointHandlesElement;

public:
    std::shared_ptr<platform::ui::Canvas> MainCanvas;

protected:
    QPointF dxdiff; // working offset of a drag

public:
    bool Selected = false;
    int TempIndex = 0;
    int zIndex = 0;
    int VexDragState = -1;

protected:
    double rotatedAngle = 0;

public:
    bool rotated = false;

protected:
    // Grid settings of the last drag end, for snapping.
    int divisionsPerInch = 4;
    bool snapToGrid = false;

public:
    QString ImageFileName;
    double GradientRatio = 0;
    double StrokeThickness = 0;
    double FillOpacity = 0;
    double TextOpacity = 0;
    QString TextValue;
    std::shared_ptr<Value::TextTypeVO> TextType;
    QString FontName;
    double FontSize = 0;
    QString ECCLevel;
    QString Mask;
    double PointSize = 0;
    QString BarcodeValue;
    QString BarcodeHumanReadableValue;
    QString BarcodeName;
    int BarcodeCheck = 0;
    int BarcodeEmbedded = 0;
    QString BarcodeFontName;
    double BarcodeFontSize = 0;
    std::shared_ptr<platform::ui::Path> path;
    bool DoNotCleanUp = false;

protected:
    // Variable-data working state: the walk over the picked contacts and copies of the counter, spreadsheet
    // column and free field that the text type named at the last restart.
    PeopleEnumerator peopleEnumerator;
    std::shared_ptr<Value::CounterVO> counterVO;
    std::shared_ptr<Value::ExcelVO> excelVO;
    std::shared_ptr<Value::FieldVO> fieldVO;

public:
    double InverseAspectRatio = 0;

    // ---- Selection adorners, hit testing, pointer manipulation, rotation and grid snapping ----
public:
    // Hit codes of ContainsPoint and drag states of VexDragState: the resize handles clockwise from the
    // top-left corner, the rotation point, the body, or nothing. 9 is not used.
    enum HitCode : int {
        HitNone = -1,
        HitBody = 0,
        HitTopLeft = 1,
        HitTop = 2,
        HitTopRight = 3,
        HitRight = 4,
        HitBottomRight = 5,
        HitBottom = 6,
        HitBottomLeft = 7,
        HitLeft = 8,
        HitRotationPoint = 10,
    };

    // What hit tests read of the designer page. The page writes TouchMode at every press (true for touch,
    // false for mouse and pen) and zoomfactor whenever the view's zoom changes.
    struct PointerInput {
        bool TouchMode = false;
        double zoomfactor = 1.0;
    };
    static PointerInput DesignerPointer;

    // Hit code of a canvas point: a resize handle, the rotation point, the body or -1. Rotation is undone
    // first, so the hit squares follow the drawn handles; they grow for touch at a zoom of 3 or less.
    virtual int ContainsPoint(const QPointF& pt) const;
    // 0 when the point lies on the body (edges included, rotation undone), -1 otherwise; handles ignored.
    int ContainsPointSimple(const QPointF& pt) const;
    // True when the point lies strictly inside the unrotated box.
    bool ContainsPoint(double xx, double yy) const;
    // True when the object's bounds (of the turned box when rotated) meet the marquee rectangle.
    bool WithinRectangle(const QRectF& rec) const;

    // The designer's press inputs. ShapeBlocked: some object of the list with a higher zIndex than `shape` has
    // its body at the point. TopShapeAt: among objects whose ContainsPoint is 0 or more and that are not
    // blocked, the one with the highest zIndex (the first of equal ones); null when none.
    static bool ShapeBlocked(const QList<std::shared_ptr<XShape>>& shapes, const XShape& shape, const QPointF& point);
    static std::shared_ptr<XShape> TopShapeAt(const QList<std::shared_ptr<XShape>>& shapes, const QPointF& point);

    // Pointer protocol. mouseDown stores the hit code as the drag state and, on a hit, the point as anchor;
    // mouseMove makes one drag step (move, resize, rotate); mouseUp stores the grid settings, snaps when they
    // say so and ends the drag.
    void mouseDown(const QPointF& point);
    virtual void mouseMove(const QPointF& point);
    void mouseUp(bool snap, int divisions);
    void mouseUp();
    // Keyboard nudge by one unit: "Up", "Down", "Left" or "Right"; refused 150 units beyond the canvas.
    void Move(const QString& direction);
    // True when a body step by d would leave more than 150 units between the object and the canvas. The
    // designer asks every selected object before it moves any, so a group keeps its spacing.
    bool MoveRefused(const QPointF& d) const;
    // One pointer step for the whole selection: when a body step would be refused for any object, no object
    // moves; otherwise each object makes its own step. The designer moves the anchor afterwards.
    static void mouseMoveSelection(const QList<std::shared_ptr<XShape>>& selection, const QPointF& point);

    // With MaintainAspectRatio: height = width x GetInverseAspectRatio(); the second returns the change.
    void SetHeightBaseOnAspectRatio();
    double SetHeightBaseOnAspectRatioAndGetDiffHeight();
    // Fields only, no visual update.
    void OffsetPos(double dx, double dy);
    void SetSize(double newWidth, double newHeight);
    void SetBounds(double newX, double newY, double newWidth, double newHeight);

    // Rotation. Rotate stores the angle and turns the element and the adorners about the box centre (rebuilding
    // the handles); RotateDiff moves the element's turning centre by an offset. SetupRotatedShape is the resize
    // step of a rotated object; SwapHandlesWhenWidthHeightNegative applies the minimum sizes and the handle
    // exchange. ReplaceWidth and ReplaceHeight set the size and rebuild the element and the adorners.
    void Rotate(double angle);
    void RotateDiff(double angle, const QPointF& offset);
    void SetupRotatedShape();
    void SwapHandlesWhenWidthHeightNegative();
    void ReplaceWidth(double value);
    void ReplaceHeight(double value);

    // Adorner elements: Get builds a missing one, GetNew always builds (the old one stays where it is), Set
    // stores.
    std::shared_ptr<UIElement> GetBoundingAdornerElement();
    std::shared_ptr<UIElement> GetNewBoundingAdornerElement();
    void SetBoundingAdornerElement(std::shared_ptr<UIElement> value) { adornerElement = std::move(value); }
    std::shared_ptr<UIElement> GetHandlesElement();
    std::shared_ptr<UIElement> GetNewHandlesElement();
    void SetHandlesElement(std::shared_ptr<UIElement> value) { handlesElement = std::move(value); }
    std::shared_ptr<UIElement> GetRotationBarHandlesElement();
    std::shared_ptr<UIElement> GetNewRotationBarHandlesElement();
    void SetRotationBarHandlesElement(std::shared_ptr<UIElement> value) { rotationHandlesElement = std::move(value); }
    std::shared_ptr<UIElement> GetRotationPointHandlesElement();
    std::shared_ptr<UIElement> GetNewRotationPointHandlesElement();
    void SetRotationPointHandlesElement(std::shared_ptr<UIElement> value)
    {
        rotationPointHandlesElement = std::move(value);
    }

    // The adorner ladder around zIndex.
    int GetBoundingAdornerZIndex() const { return zIndex + 1; }
    int GetHandlesZIndex() const { return zIndex + 2; }
    int GetRotationHandlesZIndex() const { return zIndex - 1; }
    int GetRotationPointHandlesZIndex() const { return zIndex + 3; }

    // Canvas operations of the selection. AddAdornersToCanvas and AddNewAdornersToCanvas show a newly drawn set
    // (turned when rotated), drawn into the adorners still on the canvas, shown or hidden, where there are;
    // RemoveAdornersFromCanvas takes the set off and keeps it. ReplaceHandles and ReplaceRotationPoint rebuild one
    // adorner (upright, in the colour of the current selection count); RotateHandles and RotateRotationHandlePoint turn
    // it.
    void AddAdornersToCanvas();
    void AddNewAdornersToCanvas();
    void RemoveAdornersFromCanvas();
    // The four adorners (outline, handles, rotation bar, rotation point), each drawn first when missing.
    std::array<std::shared_ptr<UIElement>, 4> AdornerElements();
    void ReplaceHandles();
    void ReplaceRotationPoint();
    void RotateHandles();
    void RotateRotationHandlePoint();

    // Grid snapping. SnapToGrid moves the top-left corner onto the grid; SnapResizeToGrid pulls the dragged
    // handle onto it. The point operations snap both coordinates, x only or y only for the given divisions.
    void SnapToGrid();
    void SnapResizeToGrid();
    static QPointF SnapPointToGrid(const QPointF& point, double divisions);
    static QPointF SnapPointHorizontally(const QPointF& point, double divisions);
    static QPointF SnapPointVertically(const QPointF& point, double divisions);
    // Grid divisions as the grid panel offers them: 1 to 10 per inch, 1 to 5 per centimetre; 0 and negative
    // values become 4, larger ones the top of the range.
    static int ClampGridDivisions(int divisions, const QString& units);

protected:
    // Canvas left, top and z-index of one adorner (built when missing) for the current box.
    void SetupBounding();
    void SetupHandles();
    void SetupRotationBar();
    void SetupRotationPoint();
    // Shifts the element and the adorners by d without rebuilding anything, then moves the box.
    void ShiftElements(const QPointF& d);
    // Takes the element and the four adorners off the canvas.
    void RemoveElementAndAdorners();
    // A new element and newly drawn outline, rotation bar, rotation point and handles on the canvas.
    void AddRebuiltElementAndAdorners();
    // Newly drawn outline, rotation bar, rotation point and handles shown in that order (ShowRedrawn).
    void DrawAndAddAdorners();
    // Places the element and the four adorners for the current box.
    void PlaceElementAndAdorners();
    // The bounding outline's element: a black frame of the given size without fill.
    static std::shared_ptr<UIElement> OutlineOf(double outlineWidth, double outlineHeight);
    // The fill of handles and of the rotation point: white when several objects are selected.
    static QColor HandleFill();
    // Takes an element off MainCanvas; one that is not on it is left alone without searching the children.
    void TakeOffCanvas(const std::shared_ptr<UIElement>& shown);
    // Shows a newly drawn adorner in place of the one in `field`: an adorner already on the canvas, shown or
    // hidden there, takes the drawing over where it stands, so that a large canvas is not reordered; otherwise
    // the drawn element is stored and added.
    void ShowRedrawn(std::shared_ptr<UIElement>& field, const std::shared_ptr<UIElement>& drawn);
    // Containment with edges counted inside; a box pulled inside out by its normalised extent.
    static bool RectContains(const QRectF& rect, const QPointF& p);
    // Hit-square half-size for the designer's current input.
    static double HitHalfSize(double handleSize);
    // Table R for an unrotated box, with or without the kept ratio, then the handle exchange.
    void ResizeBy(const QPointF& d, bool keepRatio);
    // The handle exchange after a resize step: negative sides made positive, drag state follows the pointer.
    virtual void ExchangeHandles();
    // A point turned back into the unrotated box's frame.
    QPointF ToBoxFrame(const QPointF& pt) const;
    // Stores a side and rebuilds the element and the adorners (turned again when rotated).
    void ReplaceSize(double& field, double value);
    // The rotation step of drag state 10.
    void RotateTowards(const QPointF& point);
    // One coordinate snapped on a grid of step s with far edge E.
    static double SnapCoordinate(double v, double s, double E);
    static double GridStep(double divisions);
    // The label's far edges across and down, in canvas units (exchanged for Landscape).
    static QSizeF LabelExtent();

protected:
    // The fields every kind's Clone copies: box, z-index, rotation, stroke, fill style, gradient and opacity.
    void CopyBoxStyleTo(XShape& target) const;
    // Those, the fill colour and the corners: what rectangles, ellipses and lines copy.
    void CopyShapeStyleTo(XShape& target) const;
};

} // namespace Rad::Iviru::XCanvas
