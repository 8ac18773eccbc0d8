// Tools and object creation: the tool buttons, the objects a creation rectangle makes with the page's current
// style, pictures from a file or the clip-art library, and the editing commands the keyboard reaches.

#include "designer/LabelPage.h"
#include "designer/PictureFiles.h"

#include "app/document/DocumentWriter.h"
#include "app/state/XSingleton.h"
#include "canvas/RAStream.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "designer/ClipArtFiles.h"
#include "designer/DesignerView.h"
#include "designer/PictureFiles.h"
#include "designer/UndoHistory.h"
#include "platform/ApplicationData.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QToolButton>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

// ---- Tool buttons ----

void LabelPage::ResetButtons()
{
    // The hand tool looks active, every creation tool inactive.
    HandButton->setChecked(true);
    // Only the look of the buttons changes, not the edit mode. A caller that activates a creation
    // tool has to check its button after this call.
    for (QToolButton* tool :
         {RectangleButton, EllipseButton, LineButton, TextButton, ImageButton, BarcodeButton, SymbolButton})
        tool->setChecked(false);
}

void LabelPage::SetHandClick()
{
    // This acts only on the way out of two-finger mode. In HAND or CREATE it returns at once and
    // keeps the selection, so callers that want another tool set the mode themselves.
    if (editMode != EditMode::NONE)
        return;
    ResetButtons();
    ClearAllSelection();
    // The editing handlers take the view's events again.
    m_twoFinger = false;
    mainScroller->SetPanEnabled(false);
    HandButton->setChecked(true);
    editMode = EditMode::HAND;
    multiTap = false;
}

void LabelPage::SetHandClickAndResetPointerID()
{
    // The pointer id and Control are cleared even when SetHandClick returned early.
    SetHandClick();
    currentPointerID = 0;
    controlKey = false;
}

void LabelPage::HandClick()
{
    SetHandClick();
    currentPointerID = 0;
    controlKey = false;
    if (XSingleton::Instance().QRDelayUpdateBusy) {
        ResetButtons();
        return;
    }
    editMode = EditMode::HAND;
    objectMode = ObjectMode::RECTANGLE;
    ResetButtons();
}

void LabelPage::showCreationTool(QToolButton* button, ObjectMode mode)
{
    // This comes first so that two-finger mode is left. Otherwise the mode would become CREATE
    // while the view still dropped every press.
    SetHandClick();
    currentPointerID = 0;
    controlKey = false;
    if (XSingleton::Instance().QRDelayUpdateBusy) {
        // The tool stays as it was; the button the click toggled shows that again.
        button->setChecked(editMode == EditMode::CREATE && objectMode == mode);
        return;
    }
    editMode = EditMode::CREATE;
    objectMode = mode;
    // ResetButtons shows the hand tool as active, so the two lines after it have to follow and
    // turn that around.
    ResetButtons();
    HandButton->setChecked(false);
    button->setChecked(true);
}

void LabelPage::RectangleClick()
{
    showCreationTool(RectangleButton, ObjectMode::RECTANGLE);
}
void LabelPage::EllipseClick()
{
    showCreationTool(EllipseButton, ObjectMode::ELLIPSE);
}
void LabelPage::LineClick()
{
    showCreationTool(LineButton, ObjectMode::LINE);
}
void LabelPage::TextClick()
{
    showCreationTool(TextButton, ObjectMode::TEXT);
}
void LabelPage::ImageClick()
{
    showCreationTool(ImageButton, ObjectMode::IMAGE);
}
void LabelPage::BarcodeClick()
{
    showCreationTool(BarcodeButton, ObjectMode::Barcode);
}
void LabelPage::SymbolClick()
{
    showCreationTool(SymbolButton, ObjectMode::Symbol);
}

void LabelPage::OnOffBarcodeButton(bool on)
{
    // The button is hidden only when SCRAPBOOKAPP is set and on is false; in all other cases it is
    // shown.
    BarcodeButton->setVisible(!(XSingleton::Instance().SCRAPBOOKAPP && !on));
}

void LabelPage::SetNextBarcodeName(const QString& name)
{
    // The name is kept for the barcodes created later, and CreateShape reads it each time. The
    // tooltip mentions it only when it is not Code 39.
    m_nextBarcodeName = name;
    QString tip = QStringLiteral("Barcode: drag on the label to place one (arrow: choose the kind)");
    if (name != QLatin1String("Code 39"))
        tip += QStringLiteral(" (next: ") + name + QLatin1Char(')');
    BarcodeButton->setToolTip(tip);
}

// ---- Creation ----

std::shared_ptr<XShape> LabelPage::CreateShape(ObjectMode om, const QPointF& pt)
{
    std::shared_ptr<XShape> shape;
    switch (om) {
    case ObjectMode::RECTANGLE: shape = std::make_shared<XRectangle>(); break;
    case ObjectMode::ELLIPSE: shape = std::make_shared<XEllipse>(); break;
    case ObjectMode::LINE: shape = std::make_shared<XLine>(); break;
    case ObjectMode::TEXT: {
        auto text = std::make_shared<XText>();
        text->isSymbolText = false;
        shape = text;
        break;
    }
    case ObjectMode::Symbol: {
        auto text = std::make_shared<XText>();
        text->InitializeSymbolText();
        shape = text;
        break;
    }
    case ObjectMode::Barcode: {
        auto barcode = std::make_shared<XBarcode>();
        // A new barcode already has a name of its own, so the replacement is skipped when that is
        // the one wanted.
        if (m_nextBarcodeName != barcode->BarcodeName)
            barcode->ReplaceBarcodeName(m_nextBarcodeName);
        shape = barcode;
        break;
    }
    case ObjectMode::IMAGE: {
        // While this is set, keys are ignored and the grid's clean-up handlers do nothing. A
        // pointer leaving for the dialog would otherwise remove the marquee, whose size is still
        // needed below.
        DisplayingPopup = true;
        platform::MessageDialog question(
            QStringLiteral("Do you want to add an Image from File or the Clip Art library?"), QStringLiteral("Prompt"));
        for (const char* label : {"File", "ClipArt", "Cancel"})
            question.Commands.append(platform::UICommand{QString::fromLatin1(label), {}});
        // The index counts from 0 in the list above, so 2 is Cancel.
        question.CancelCommandIndex = 2;
        const QString answer = question.ShowAsync().Label;
        // Any other answer becomes an empty type, no object is made, and the function returns
        // null.
        imageType = answer == QLatin1String("File") || answer == QLatin1String("ClipArt") ? answer : QString();
        if (imageType == QLatin1String("File")) {
            try {
                // With null passed in, a cancelled picker or a refused picture comes back as null,
                // so a result that is not null is an XImage and the cast below holds.
                shape = CreateImage(nullptr);
            } catch (const std::exception&) {
                shape.reset();
            }
            if (shape)
                static_cast<XImage&>(*shape).ImageType = QStringLiteral("File");
            DisplayingPopup = false;
        } else if (imageType == QLatin1String("ClipArt")) {
            shape = CreateClipArt(nullptr);
            if (shape) {
                static_cast<XImage&>(*shape).ImageType = QStringLiteral("ClipArt");
                // The clip-art panel lets the user pick the picture. It opens for the new object once that is
                // placed and selected, as the creation ends; and only where the panels are hosted.
                internalTrigger = m_panelHost != nullptr;
                // The call is queued because the object is not yet on the label or selected at
                // this point. releaseCreate does both after this function returns, and the panel
                // opens once events are handled again.
                if (internalTrigger)
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            // The host is checked again, as it may have gone between the queueing
                            // and the call.
                            if (m_panelHost && internalTrigger)
                                m_panelHost->PropertiesClick();
                            internalTrigger = false;
                        },
                        Qt::QueuedConnection);
            }
            DisplayingPopup = false;
        } else {
            DisplayingPopup = false;
        }
        break;
    }
    }
    if (!shape)
        return nullptr;

    shape->SetPos(pt.x(), pt.y());
    // The drawn rectangle gives the size. Without one, the current default width and height are
    // used.
    shape->width = marquee ? marquee->Width() : currentShapeWidth;
    shape->height = marquee ? marquee->Height() : currentShapeHeight;
    shape->fillColor = currentFillColor;
    shape->strokeColor = currentStrokeColor;
    shape->StrokeThickness = currentStrokeThickness;
    shape->strokeStyle = currentStrokeStyle;
    shape->fillStyle = currentFillStyle;
    shape->startColor = currentStartColor;
    shape->endColor = currentEndColor;
    shape->gradientDirection = currentGradientDirection;
    shape->GradientRatio = currentGradientRatio;
    shape->fontfillStyle = QStringLiteral("Solid");
    shape->fontstartColor = XShape::Thistle();
    shape->fontendColor = XShape::Teal();
    shape->fontgradientDirection = QStringLiteral("Horizontal");
    shape->fontGradientRatio = 50;
    // This has to follow the copying of the current style above, which would otherwise give text,
    // barcodes and symbols an outline.
    if (om == ObjectMode::TEXT || om == ObjectMode::Barcode || om == ObjectMode::Symbol)
        shape->StrokeThickness = 0;
    // A new barcode starts inside the box the user dragged, not at sizes that may run past it.
    if (om == ObjectMode::Barcode)
        static_cast<XBarcode&>(*shape).FitNewToBox();
    shape->Selected = true;
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    shape->zIndex = DocumentWriter::TakeTopZIndex(canvasState.CurrentZIndex, *ShapeList);
    // The canvas has to be set before the object is selected, since hiding adorners compares it
    // with the page's own canvas.
    shape->MainCanvas = mainCanvas;
    return shape;
}

std::shared_ptr<XShape> LabelPage::newPicture(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream) const
{
    // Sized like the creation rectangle, the picture stretched over it.
    auto image = std::make_shared<XImage>();
    // The same rule as in CreateShape, so the size does not change when that function sets it
    // again.
    image->width = marquee ? marquee->Width() : currentShapeWidth;
    image->height = marquee ? marquee->Height() : currentShapeHeight;
    image->SetImage(std::move(bitmap), std::move(stream));
    return image;
}

// Returns the given object unchanged when the user cancels or the file cannot be loaded, so a
// caller that passes an existing picture keeps it.
std::shared_ptr<XShape> LabelPage::CreateImage(std::shared_ptr<XShape> shape)
{
    XSingleton& state = XSingleton::Instance();
    // While this is set, presses and releases on the label are ignored, although the picker and
    // the warning may let events run.
    state.Busy = true;
    struct BusyScope {
        XSingleton& state;
        // The flag is cleared on every way out, including an exception, which CreateShape catches.
        // Left set, it would make the label deaf to the pointer.
        ~BusyScope() { state.Busy = false; }
    } busy{state};

    platform::FileOpenPicker picker;
    picker.SuggestedStartLocation = QStringLiteral("PicturesLibrary");
    picker.FileTypeFilter = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                             QStringLiteral(".bmp"), QStringLiteral(".tif"),  QStringLiteral(".tiff")};
    const platform::StorageFile file = picker.PickSingleFileAsync();
    if (file.isNull())
        return shape;
    QString why;
    const std::optional<LoadedPicture> picture = LoadPicture(file.Path(), &why);
    if (!picture) {
        // Refused now, with the reason, rather than lost from the document when it is saved.
        platform::MessageDialog refusal(why, QStringLiteral("Warning"));
        refusal.Commands.append({QStringLiteral("OK"), 0});
        refusal.ShowAsync();
        return shape;
    }

    // newPicture makes an XImage in every case, so the cast needs no check.
    auto image = std::static_pointer_cast<XImage>(newPicture(picture->bitmap, picture->stream));
    // The picture travels inside the document; only its name is kept, never where it lay on this disk.
    image->ImageFileName = QFileInfo(file.Path()).fileName();
    SetInverseAspectRatioForShape(*image, *picture->bitmap);
    return image;
}

std::shared_ptr<XShape> LabelPage::CreateClipArt(std::shared_ptr<XShape> shape)
{
    const bool scrapbook = XSingleton::Instance().SCRAPBOOKAPP;
    const QString path = ClipArtFiles::DefaultPicture(platform::ApplicationData::Current().AssetsFolder(), scrapbook);
    const std::optional<LoadedPicture> picture = LoadPicture(path);
    if (!picture)
        return shape;
    auto image = newPicture(picture->bitmap, picture->stream);
    const QFileInfo info(path);
    // The name keeps the last folder and the file, joined by a backslash. A picture at
    // Animals/cat.png below the library is stored as Animals\cat.png, and GetClipArtFile resolves
    // such a name against the library root again.
    image->ImageFileName = info.dir().dirName() + QLatin1Char('\\') + info.fileName();
    return image;
}

platform::StorageFile LabelPage::GetClipArtFile(const XShape& object) const
{
    const QString root =
        ClipArtFiles::Root(platform::ApplicationData::Current().AssetsFolder(), XSingleton::Instance().SCRAPBOOKAPP);
    const QString path = ClipArtFiles::Resolve(root, object.ImageFileName);
    // A name that cannot be resolved gives a default StorageFile, so callers have to test the
    // result.
    return path.isEmpty() ? platform::StorageFile() : platform::StorageFile(path);
}

void LabelPage::AddShapeToCanvas(const std::shared_ptr<XShape>& shape)
{
    // Without a canvas the object is not put in the list either, so the list holds no object from
    // here that was never drawn.
    if (!mainCanvas)
        return;
    ShapeList->append(shape);
    shape->AddShapeToCanvas();
}

void LabelPage::RedrawHandlesInCorrectColor()
{
    const qsizetype count = SelectionList->size();
    for (qsizetype i = 0; i < count; ++i) {
        const std::shared_ptr<XShape>& shape = SelectionList->at(i);
        // The handles and the rotation point are replaced first and then turned to the object's
        // angle, as the new ones have to be rotated again.
        shape->ReplaceHandles();
        shape->RotateHandles();
        shape->ReplaceRotationPoint();
        shape->RotateRotationHandlePoint();
    }
}

void LabelPage::SetInverseAspectRatioForShape(XShape& picture, const QImage& bitmap)
{
    // Height divided by width: a bitmap of 400 by 300 gives 0.75. A bitmap without width gives 1.0
    // instead of a division by zero, and the casts keep the fraction.
    picture.InverseAspectRatio = bitmap.width() <= 0 ? 1.0 : double(bitmap.height()) / double(bitmap.width());
}

// ---- Editing commands ----

void LabelPage::SaveStateForUndo()
{
    // Changed also while recording is held back: the state recorded later is not the only change.
    NoteDocumentChanged();
    if (!XSingleton::Instance().SaveUndoState)
        return;
    // The history object is temporary and works on the page's two lists, which hold the states
    // between calls. The snapshot shows the label as it is now, so callers make their change
    // first.
    UndoHistory(undoShapeListList, redoShapeListList).Record(UndoHistory::Snapshot(*ShapeList));
    updateHistoryButtons();
}

void LabelPage::DeleteSelectedShapes()
{
    // Only ShapeList shrinks inside the loop; the selection being walked is cleared afterwards.
    // Redrawing and recording the undo state are left to the callers.
    for (const std::shared_ptr<XShape>& shape : *SelectionList) {
        shape->RemoveAdornersFromCanvas();
        if (mainCanvas)
            mainCanvas->Children().Remove(shape->GetElement());
        ShapeList->removeAll(shape);
        shape->Selected = false;
    }
    SelectionList->clear();
}

void LabelPage::DeleteClick()
{
    // When this leaves two-finger mode it also clears the selection, and the check below then
    // finds nothing to delete.
    SetHandClick();
    currentPointerID = 0;
    controlKey = false;
    // An empty selection ends here, so no undo state is recorded for a deletion that changed
    // nothing.
    if (XSingleton::Instance().QRDelayUpdateBusy || SelectionList->isEmpty())
        return;
    DeleteSelectedShapes();
    RedrawPage();
    SaveStateForUndo();
}

} // namespace Rad::Iviru::XCanvas
