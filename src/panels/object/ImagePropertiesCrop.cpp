// The picture panel's crop tool: the working copy of the picture as first loaded, the marked rectangle over
// it with its preview, and Done, which cuts the rectangle into a work file and hands it to the designer.

#include "canvas/CropBitmap.h"
#include "designer/PictureFiles.h"
#include "panels/object/CropView.h"
#include "panels/object/ImagePropertiesFlyout.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/PictureExport.h"
#include "panels/object/PicturePanelDesigner.h"
#include "platform/ui/PictureDecoder.h"

#include <QFile>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::CropBitmap;

// Opening the crop tool copies the original picture into a work file, checks its size and fits it
// into the view, whose signals then refresh the size text and the preview. Done cuts from that
// same work file and passes the designer first the crop settings, then the result. An empty
// sourceImageFile means that no crop picture is loaded, and the preview, refit and Done steps test
// it before they act. The grid also houses the filter tool, with m_filterMode telling the two
// apart. OnOffCropGrid changes only what is seen, while closeTool drops the loaded state, so
// leaving an open tool takes both calls.
QString ImagePropertiesFlyout::MinimumSizeMessage(const QString& verb, bool narrow)
{
    // The verb goes in first through %1; the {0} marks mean nothing to arg and stay for the
    // replace below.
    const QString text = narrow ? QStringLiteral("An image smaller than {0}*{0}\n        cannot be %1.").arg(verb)
                                : QStringLiteral("An image smaller than {0}*{0} cannot be %1.").arg(verb);
    // Both marks are filled by the one replace. If CornerSize were 10, the text would read 20*20.
    return QString(text).replace(QStringLiteral("{0}"), QString::number(2 * CornerSize));
}

// Builds the widgets once and leaves them hidden. ToolOpen, OnOffCropGrid and closeTool use these
// pointers directly, so this has to run before them.
QWidget* ImagePropertiesFlyout::makeCropGrid(QWidget* parent)
{
    CropGrid = new QWidget(parent);
    CropGrid->setObjectName(QStringLiteral("CropGrid"));
    auto* grid = new QGridLayout(CropGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    CropLabel = PanelWidgets::MakeCaption(CropGrid, QStringLiteral("CropLabel"), QStringLiteral("Cropping"));
    grid->addWidget(CropLabel, 0, 0, 1, 2);

    auto* sourceGrid = new QWidget(CropGrid);
    sourceGrid->setObjectName(QStringLiteral("sourceGrid"));
    auto* source = new QVBoxLayout(sourceGrid);
    source->setContentsMargins(0, 0, 0, 0);
    originalImageInfoText = PanelWidgets::MakeCaption(sourceGrid, QStringLiteral("originalImageInfoText"), QString());
    source->addWidget(originalImageInfoText);
    sourceInnerGrid = new QWidget(sourceGrid);
    sourceInnerGrid->setObjectName(QStringLiteral("sourceInnerGrid"));
    auto* inner = new QVBoxLayout(sourceInnerGrid);
    inner->setContentsMargins(0, 0, 0, 0);
    imageCanvas = new CropView(CornerSize, sourceInnerGrid);
    inner->addWidget(imageCanvas, 0, Qt::AlignLeft | Qt::AlignTop);
    // Holds the filter tool's unfiltered picture in the same place as the crop view. OnOffCropGrid
    // shows one of the two at a time.
    sourceImage = new QLabel(sourceInnerGrid);
    sourceImage->setObjectName(QStringLiteral("sourceImage"));
    sourceImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sourceImage->hide();
    inner->addWidget(sourceImage, 0, Qt::AlignLeft | Qt::AlignTop);
    source->addWidget(sourceInnerGrid);
    grid->addWidget(sourceGrid, 1, 0);

    auto* previewGrid = new QWidget(CropGrid);
    previewGrid->setObjectName(QStringLiteral("previewGrid"));
    auto* preview = new QVBoxLayout(previewGrid);
    preview->setContentsMargins(0, 0, 0, 0);
    selectInfoInBitmapText =
        PanelWidgets::MakeCaption(previewGrid, QStringLiteral("selectInfoInBitmapText"), QString());
    preview->addWidget(selectInfoInBitmapText);
    previewImage = new QLabel(previewGrid);
    previewImage->setObjectName(QStringLiteral("previewImage"));
    previewImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview->addWidget(previewImage, 1);
    grid->addWidget(previewGrid, 2, 0);

    FiltersResetedLabel = PanelWidgets::MakeCaption(CropGrid, QStringLiteral("FiltersResetedLabel"),
                                                    QStringLiteral("The picture's filter was reset by the crop."));
    FiltersResetedLabel->hide();
    grid->addWidget(FiltersResetedLabel, 3, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    BackButton = PanelWidgets::MakeButton(CropGrid, QStringLiteral("BackButton"), QStringLiteral("back"),
                                          QStringLiteral("Back to the picture's properties (Alt+Left)"));
    BackButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    DoneButton = PanelWidgets::MakeButton(CropGrid, QStringLiteral("DoneButton"), QStringLiteral("apply"),
                                          QStringLiteral("Cut the picture to the marked area (Ctrl+Return)"));
    DoneButton->setText(QStringLiteral("Done"));
    DoneButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The filter's Done button has the same shortcut. Qt ignores shortcuts of hidden widgets, and
    // OnOffCropGrid never shows both buttons together, so the key stays unambiguous.
    DoneButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    buttons->addWidget(BackButton);
    buttons->addWidget(DoneButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->addWidget(makeFilterGrid(CropGrid), 5, 0, 1, 2);
    CropGrid->hide();

    connect(DoneButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::Done_Button_Tapped_1);
    connect(BackButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::BackButtonClicked);
    connect(imageCanvas, &CropView::PreviewNeeded, this, &ImagePropertiesFlyout::UpdatePreviewImage);
    connect(imageCanvas, &CropView::SelectionChanged, this, &ImagePropertiesFlyout::selectedRegion_PropertyChanged);
    return CropGrid;
}

// Asks whether the grid is shown relative to the flyout, not on the screen. A tool left open in a
// flyout that is itself hidden therefore still counts as open, which Unloaded relies on to put the
// grid away.
bool ImagePropertiesFlyout::ToolOpen() const
{
    return CropGrid->isVisibleTo(const_cast<ImagePropertiesFlyout*>(this));
}

// The room for the source picture depends on the column layout, so a layout change alters the
// answer. refitTool compares it with m_fittedArea to notice that.
QSizeF ImagePropertiesFlyout::sourceArea() const
{
    return TwoColumns() ? QSizeF(560, 380) : QSizeF(290, 340);
}

// Mode 0 is the crop tool and any other mode the filter; when isOn is false the mode has no
// effect. Nothing is loaded or released here.
void ImagePropertiesFlyout::OnOffCropGrid(bool isOn, int mode)
{
    statusText->hide();
    HeaderName()->setText(isOn ? (mode == 0 ? QStringLiteral("Crop") : QStringLiteral("Filter Image"))
                               : QStringLiteral("Image Properties"));
    ImageGrid->setVisible(!isOn);
    CropGrid->setVisible(isOn);
    // The crop tool's picture, marked area and preview; or the filter's unfiltered picture beside its list,
    // sliders and live preview.
    const bool crop = isOn && mode == 0;
    const bool filter = isOn && mode != 0;
    for (QWidget* w :
         {static_cast<QWidget*>(imageCanvas), static_cast<QWidget*>(previewImage), static_cast<QWidget*>(DoneButton)})
        w->setVisible(crop);
    sourceImage->setVisible(filter);
    sourceInnerGrid->setVisible(isOn);
    selectInfoInBitmapText->setVisible(isOn);
    FilterGrid->setVisible(filter);
    // The tap handlers test IsUnavailable, so marking the buttons stops a second tool from
    // starting over an open one.
    for (QWidget* button :
         {static_cast<QWidget*>(CropButton), static_cast<QWidget*>(ReplaceButton), static_cast<QWidget*>(FilterButton)})
        SetUnavailable(button, isOn);
}

// Needs exactly one selected object and no open tool. Each failure after the guard goes through
// closeTool, so no half-loaded picture or work file stays behind.
void ImagePropertiesFlyout::Crop_Button_Tapped_1()
{
    if (!m_designer || m_designer->GetSelectionObjectsCount() != 1 || ToolOpen() || IsUnavailable(CropButton))
        return;
    FiltersResetedLabel->hide();
    CropLabel->setText(QStringLiteral("Cropping"));
    // Set before the picture is loaded, because selectedRegion_PropertyChanged ignores calls while
    // it is false.
    isSetupCropOrFilter = true;
    originalImageInfoText->clear();
    selectInfoInBitmapText->clear();
    previewImage->clear();

    // Cropping starts from the original picture rather than from an earlier result, so a new crop
    // can take in areas an older one cut off.
    const std::shared_ptr<QIODevice> original = m_designer->GetOriginalImageFileStream();
    const std::optional<QByteArray> bytes =
        original ? PictureExport::ReadAll(*original, Rad::Iviru::XCanvas::PictureFileLimit) : std::nullopt;
    // A missing stream or a failed read gives an empty name, which the next check treats as
    // failure. A name that is not empty thus also proves that bytes holds a value before it is
    // dereferenced.
    sourceImageFile = bytes ? m_work.Create(QStringLiteral("tempcropimage.png")) : QString();
    QFile copy(m_work.Path(sourceImageFile));
    if (sourceImageFile.isEmpty() || !copy.open(QIODevice::WriteOnly | QIODevice::ExistingOnly)
        || copy.write(*bytes) != bytes->size()) {
        NotifyUser(QStringLiteral("Failed to open the image file."));
        closeTool();
        return;
    }
    // Closing flushes the buffered bytes; the reader opens the file by name and could otherwise
    // see a truncated picture.
    copy.close();
    QImageReader reader(copy.fileName());
    platform::ui::PictureDecoder::Prepare(reader, Rad::Iviru::XCanvas::PictureAllocationLimitMB);
    sourceImagePixels = platform::ui::PictureDecoder::UprightSize(reader);
    if (!sourceImagePixels.isValid() || !reader.canRead()) {
        NotifyUser(QStringLiteral("Failed to open the image file."));
        closeTool();
        return;
    }
    // Each side needs room for two corners. A side of exactly 2 * CornerSize passes, and one pixel
    // less is refused.
    if (2 * CornerSize > sourceImagePixels.height() || 2 * CornerSize > sourceImagePixels.width()) {
        NotifyUser(MinimumSizeMessage(QStringLiteral("cropped"), !TwoColumns()));
        closeTool();
        return;
    }
    OnOffCropGrid(true, 0);
    // Remembers the area this fit was made for, so that refitTool works only when the area has
    // really changed.
    m_fittedArea = sourceArea();
    if (!imageCanvas->SetPicture(copy.fileName(), sourceImagePixels, m_fittedArea)) {
        OnOffCropGrid(false, 0);
        NotifyUser(QStringLiteral("Failed to open the image file."));
        closeTool();
        return;
    }
    originalImageInfoText->setText(
        QStringLiteral(" Size: %1*%2 ").arg(sourceImagePixels.width()).arg(sourceImagePixels.height()));
    // Fills the size text and the preview for the first marked area, without waiting for a signal
    // from the view.
    selectedRegion_PropertyChanged();
    UpdatePreviewImage();
}

// Fits the open tool's picture again after the available area changed, for example from 560 by 380
// to 290 by 340. It returns at once when no tool is open or the area is the same.
void ImagePropertiesFlyout::refitTool()
{
    if (!ToolOpen() || sourceArea() == m_fittedArea)
        return;
    m_fittedArea = sourceArea();
    // The filter only rescales its source picture. Its live preview has a fixed size and does not
    // depend on the area.
    if (m_filterMode) {
        showFilterSource();
        return;
    }
    if (sourceImageFile.isEmpty()
        || !imageCanvas->SetPicture(m_work.Path(sourceImageFile), sourceImagePixels, m_fittedArea))
        return;
    selectedRegion_PropertyChanged();
    UpdatePreviewImage();
}

void ImagePropertiesFlyout::selectedRegion_PropertyChanged()
{
    // selectInfoInBitmapText is shared with the filter tool, which clears this flag, so a signal
    // from the crop view cannot overwrite the filter's text.
    if (!isSetupCropOrFilter)
        return;
    // The marked size can be fractional because it is converted from the view's scale. It is
    // rounded down for display, so 120.9 reads 120.
    const QSizeF size = imageCanvas->PixelSize();
    selectInfoInBitmapText->setText(
        QStringLiteral(" Size: %1*%2").arg(std::floor(size.width())).arg(std::floor(size.height())));
}

// Reads the work file anew for each preview and only ever shrinks. A 600*400 crop over a 300*300
// view gets the smaller of 0.5 and 0.75, so it is shown at 300*200. A crop that fits inside the
// view keeps scale 1, and an empty one skips the division.
void ImagePropertiesFlyout::UpdatePreviewImage()
{
    if (sourceImageFile.isEmpty())
        return;
    const QSizeF crop = imageCanvas->PixelSize();
    const QSizeF canvas = imageCanvas->size();
    double scale = 1.0;
    if (crop.width() > 0 && crop.height() > 0 && (canvas.width() < crop.width() || canvas.height() < crop.height()))
        scale = std::min(canvas.width() / crop.width(), canvas.height() / crop.height());
    const std::shared_ptr<QImage> shown = CropBitmap::GetCroppedBitmapAsync(
        platform::StorageFile(m_work.Path(sourceImageFile)), imageCanvas->PixelStart(), crop, scale);
    previewImage->setPixmap(shown ? QPixmap::fromImage(*shown) : QPixmap());
}

// Cuts at full size, without the preview's scale. It does not close the tool itself, and the work
// file stays uncropped, so another Done would cut from the whole picture again.
void ImagePropertiesFlyout::Done_Button_Tapped_1()
{
    if (!m_designer || sourceImageFile.isEmpty() || !ToolOpen() || m_filterMode)
        return;
    const QString result = m_work.Create(QStringLiteral("finalcropimage.png"));
    if (result.isEmpty()) {
        NotifyUser(QStringLiteral("The cropped picture could not be written."));
        return;
    }
    try {
        CropBitmap::SaveCroppedBitmapAsync(platform::StorageFile(m_work.Path(sourceImageFile)),
                                           platform::StorageFile(m_work.Path(result)), imageCanvas->PixelStart(),
                                           imageCanvas->PixelSize());
    } catch (const Rad::Iviru::XCanvas::CropError&) {
        NotifyUser(QStringLiteral("The cropped picture could not be written."));
        return;
    }
    // Read before SetImageFilterCropInfo replaces the settings below; afterwards the old filter
    // number could not be compared.
    const std::shared_ptr<Rad::Iviru::Value::ImageVO> stored = m_designer->GetImageFilterCropInfo();
    if (stored && stored->filternum != 10)
        FiltersResetedLabel->show();
    // Starts from reset settings rather than a copy of the stored ones, so a new crop drops the
    // earlier filter and its slider values.
    auto settings = std::make_shared<Rad::Iviru::Value::ImageVO>();
    settings->ResetVO();
    // The rectangle is stored in the view's units together with both scales. The filter tool
    // divides one by the other to get back to pixels, so rectangle and scales must come from the
    // same fit.
    const QRectF marked = imageCanvas->Region().SelectedRect();
    settings->hasCropping = true;
    settings->imageCropSelectedRectX = marked.x();
    settings->imageCropSelectedRectY = marked.y();
    settings->imageCropSelectedRectWidth = marked.width();
    settings->imageCropSelectedRectHeight = marked.height();
    settings->imageCropWidthScale = imageCanvas->WidthScale();
    settings->imageCropHeightScale = imageCanvas->HeightScale();
    m_designer->SetImageFilterCropInfo(settings);
    m_designer->SetCroppedImageFile(result);
    // The designer holds the picture now; the result file is not needed any more.
    QFile::remove(m_work.Path(result));
}

// With a tool open, Back returns to the picture's properties, and only without one does it leave
// the panel. The view is refreshed last, once the tool's state is gone.
void ImagePropertiesFlyout::BackButtonClicked()
{
    if (ToolOpen()) {
        OnOffCropGrid(false, 0);
        closeTool();
        refreshShown();
        return;
    }
    GoBack();
}

// Drops the pictures, the flags and the work files of both tools but hides nothing. It may run
// when no tool is open, as the failure paths and Unloaded do. The file name is cleared before the
// files are removed, so later preview calls return early.
void ImagePropertiesFlyout::closeTool()
{
    isSetupCropOrFilter = false;
    m_filterMode = false;
    bitmapCache = QImage();
    m_filterSource = QImage();
    sourceImage->clear();
    xcontrol->clear();
    sourceImageFile.clear();
    previewImage->clear();
    m_work.RemoveAll();
}

// closeTool runs even when no tool is open, so no work files outlast the panel's unloading.
void ImagePropertiesFlyout::Unloaded()
{
    if (ToolOpen())
        OnOffCropGrid(false, 0);
    closeTool();
}

} // namespace ApplicationSettings
