// The picture panel's filter tool: one of sixteen filters with its sliders, a live preview of a reduced copy,
// Done, which renders the filter at full size onto white and hands it to the designer, and the export of the
// filtered picture in the format its file name says.

#include "canvas/CropBitmap.h"
#include "designer/PictureFiles.h"
#include "panels/object/CropView.h"
#include "panels/object/EditControls.h"
#include "panels/object/ImagePropertiesFlyout.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/PictureExport.h"
#include "panels/object/PictureFilters.h"
#include "panels/object/PicturePanelDesigner.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"
#include "platform/ui/PictureDecoder.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Value::ImageVO;
namespace Filters = PictureFilters;

namespace {

// Opening the filter tool loads the stored settings into the list and sliders, rebuilds the
// cropped but unfiltered picture, and keeps it whole for display and possibly reduced for the live
// preview. Each change of filter or slider redraws that preview. Done and Export rebuild the
// picture at full size and render it through the same slider-reading method. Done then gives the
// designer settings and picture, while Export writes a file and leaves the designer's picture
// alone. The option sliders, their labels and Filters::Options() share one index order, which the
// code depends on throughout.
constexpr int PreviewWidth = 240;
// Together with the width this fixes the size of both the preview label and the pixmap drawn for
// it. The limits 238 and 338 used further down are these two sizes less 2.
constexpr int PreviewHeight = 340;

// Puts the shared allocation limit on each decode in this tool. Callers test the result with
// isNull.
QImage Decode(const QByteArray& bytes)
{
    return platform::ui::PictureDecoder::Decode(bytes, Rad::Iviru::XCanvas::PictureAllocationLimitMB);
}

} // namespace

// Creates a label and a slider for each option up front; changing the filter later only shows or
// hides them. The grid starts hidden, and OnOffCropGrid reveals it.
QWidget* ImagePropertiesFlyout::makeFilterGrid(QWidget* parent)
{
    FilterGrid = new QWidget(parent);
    FilterGrid->setObjectName(QStringLiteral("FilterGrid"));
    auto* column = new QVBoxLayout(FilterGrid);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PanelWidgets::MakeCaption(FilterGrid, QStringLiteral("FiltersLabel"), QStringLiteral("Filters")));
    cbFilter = PanelWidgets::MakeList(FilterGrid, QStringLiteral("cbFilter"), QStringLiteral("The filter applied"));
    column->addWidget(cbFilter);
    auto* options = new QGridLayout;
    const QList<Filters::Option>& all = Filters::Options();
    for (int i = 0; i < all.size(); ++i) {
        auto* label = new QLabel(all.at(i).caption, FilterGrid);
        label->setObjectName(QString(all.at(i).name).replace(QStringLiteral("slider"), QStringLiteral("label")));
        auto* slider = new QSlider(Qt::Horizontal, FilterGrid);
        slider->setObjectName(all.at(i).name);
        slider->setRange(int(all.at(i).minimum), int(all.at(i).maximum));
        slider->setMinimumHeight(TouchHeight);
        slider->setToolTip(all.at(i).caption);
        // Each option takes two grid rows, the label above its slider: option 3 uses rows 6 and 7.
        options->addWidget(label, 2 * i, 0);
        options->addWidget(slider, 2 * i + 1, 0);
        // Labels and sliders are appended in option order, so a parameter index from ParametersOf
        // can be used directly on both lists.
        optionLabels.append(label);
        optionSliders.append(slider);
        // valueChanged also fires when code sets a value, which is why the opening step blocks
        // signals while it restores the sliders.
        connect(slider, &QSlider::valueChanged, this, &ImagePropertiesFlyout::DrawFrame);
    }
    column->addLayout(options);
    xcontrol = new QLabel(FilterGrid);
    xcontrol->setObjectName(QStringLiteral("xcontrol"));
    xcontrol->setFixedSize(PreviewWidth, PreviewHeight);
    xcontrol->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(xcontrol);
    auto* buttons = new QHBoxLayout;
    DoneFilterButton = PanelWidgets::MakeButton(FilterGrid, QStringLiteral("DoneFilterButton"), QStringLiteral("apply"),
                                                QStringLiteral("Give the picture this filter (Ctrl+Return)"));
    DoneFilterButton->setText(QStringLiteral("Done"));
    DoneFilterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    DoneFilterButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    ExportFilterButton =
        PanelWidgets::MakeButton(FilterGrid, QStringLiteral("ExportFilterButton"), QStringLiteral("export"),
                                 QStringLiteral("Save the filtered picture to a file (Ctrl+Shift+E)"));
    ExportFilterButton->setText(QStringLiteral("Export"));
    ExportFilterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ExportFilterButton->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    buttons->addWidget(DoneFilterButton);
    buttons->addWidget(ExportFilterButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    FilterGrid->hide();

    // The items are added before the handler is connected, because adding to an empty list selects
    // its first entry and would otherwise run the handler during construction.
    cbFilter->addItems(Filters::Names());
    connect(cbFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        SetupFilterUI(index, true);
        DrawFrame();
    });
    connect(DoneFilterButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::DoneFilter_Button_Tapped_1);
    connect(ExportFilterButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::ExportFilter_Button_Tapped_1);
    return FilterGrid;
}

// A filter uses at most two options. A negative index marks an unused one and matches no slider,
// so a filter without parameters shows none. With isOn false all of them are hidden.
void ImagePropertiesFlyout::SetupFilterUI(int index, bool isOn)
{
    const Filters::Parameters p = Filters::ParametersOf(index);
    for (int i = 0; i < optionSliders.size(); ++i) {
        const bool shown = isOn && (i == p.first || i == p.second);
        optionSliders.at(i)->setVisible(shown);
        optionLabels.at(i)->setVisible(shown);
    }
}

// Preview, Done and Export all render through here, so they differ only in the picture passed in.
// An unused parameter is passed as 0 without touching the slider list.
QImage ImagePropertiesFlyout::FilteredWithSliders(const QImage& picture) const
{
    const int n = cbFilter->currentIndex();
    const Filters::Parameters p = Filters::ParametersOf(n);
    const double s1 = p.first >= 0 ? optionSliders.at(p.first)->value() : 0;
    const double s2 = p.second >= 0 ? optionSliders.at(p.second)->value() : 0;
    return Filters::Render(picture, n, s1, s2);
}

void ImagePropertiesFlyout::DrawFrame()
{
    // Slider and list signals can arrive while no filter picture is loaded; there is nothing to
    // draw then.
    if (bitmapCache.isNull() || !m_filterMode)
        return;
    const QImage frame = FilteredWithSliders(bitmapCache);
    // Kept as doubles so that the divisions below give fractions and not whole numbers.
    const double bw = frame.width(), bh = frame.height();
    double scale = 1.0;
    // A frame under 238 wide and under 338 high is drawn at its own size; others are fitted whole.
    // A 480*340 frame gets the smaller of 0.5 and 1, so it is drawn at 240*170.
    if (!(bw < 2 && bh < 2) && !(bw < 238 && bh < 338))
        scale = std::min(PreviewWidth / bw, PreviewHeight / bh);
    QPixmap canvas(PreviewWidth, PreviewHeight);
    // A new pixmap's content is undefined, so the margins around a smaller frame must be cleared
    // first.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Centres the frame: one drawn at 240*170 starts at 0, 85. Rounding in the scale could make a
    // margin slightly negative, and max keeps it at 0.
    const double dx = std::max(0.0, (PreviewWidth - scale * bw) / 2),
                 dy = std::max(0.0, (PreviewHeight - scale * bh) / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(dx, dy, scale * bw, scale * bh), frame);
    painter.end();
    xcontrol->setPixmap(canvas);
}

// Returns the original picture at full size with the stored crop applied and no filter, or a null
// image on failure. Starting from the original keeps a second filter from being laid over the
// first. It uses m_designer without a test, so callers check it beforehand.
QImage ImagePropertiesFlyout::SetupCommonCroppedImagePreFilter()
{
    const std::shared_ptr<QIODevice> original = m_designer->GetOriginalImageFileStream();
    const std::optional<QByteArray> bytes =
        original ? PictureExport::ReadAll(*original, Rad::Iviru::XCanvas::PictureFileLimit) : std::nullopt;
    if (!bytes)
        return {};
    QImage picture = Decode(*bytes);
    // Both scales must be above 0 because they are divisors below. Without a usable stored crop
    // the whole picture is returned.
    const std::shared_ptr<ImageVO> settings = m_designer->GetImageFilterCropInfo();
    if (!picture.isNull() && settings && settings->hasCropping && settings->imageCropWidthScale > 0
        && settings->imageCropHeightScale > 0) {
        // The stored crop, in pixels, as the crop tool cut it (CropBitmap's rounding).
        const QString copy = m_work.Create(QStringLiteral("prefilterimage.png"));
        const QString cut = m_work.Create(QStringLiteral("destimage.png"));
        QFile file(m_work.Path(copy));
        if (copy.isEmpty() || cut.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly)
            || file.write(*bytes) != bytes->size())
            return {};
        // The crop routine reads this file by its path, so the buffered bytes must be flushed
        // first.
        file.close();
        try {
            // Dividing by the scales turns view units into pixels. With a width scale of 0.5, a
            // stored x of 60 and width of 150 become pixel 120 and 300 pixels.
            Rad::Iviru::XCanvas::CropBitmap::SaveCroppedBitmapAsync(
                platform::StorageFile(m_work.Path(copy)), platform::StorageFile(m_work.Path(cut)),
                QPointF(settings->imageCropSelectedRectX / settings->imageCropWidthScale,
                        settings->imageCropSelectedRectY / settings->imageCropHeightScale),
                QSizeF(settings->imageCropSelectedRectWidth / settings->imageCropWidthScale,
                       settings->imageCropSelectedRectHeight / settings->imageCropHeightScale));
        } catch (const Rad::Iviru::XCanvas::CropError&) {
            return {};
        }
        QFile result(m_work.Path(cut));
        // The cut picture replaces the whole one. If the file cannot be opened the result is null,
        // so callers never get the uncropped picture by mistake.
        picture = result.open(QIODevice::ReadOnly) ? Decode(result.readAll()) : QImage();
    }
    return picture;
}

// Opens the tool with the filter and slider values stored for the one selected object, or with
// reset values when none are stored. The grid is shown only after the picture has been read and
// found large enough.
void ImagePropertiesFlyout::Filter_Button_Tapped_1()
{
    if (!m_designer || m_designer->GetSelectionObjectsCount() != 1 || ToolOpen() || IsUnavailable(FilterButton))
        return;
    const std::shared_ptr<ImageVO> stored = m_designer->GetImageFilterCropInfo();
    ImageVO settings = stored ? *stored : ImageVO();
    if (!stored)
        settings.ResetVO();
    {
        // Signals are held back while stored values go in, so the controls do not each start a
        // redraw. SetupFilterUI and DrawFrame at the end do that work once.
        const QSignalBlocker blocker(cbFilter);
        for (int i = 0; i < optionSliders.size(); ++i) {
            const QSignalBlocker sliderBlocker(optionSliders.at(i));
            // Each option names the settings field it edits through a pointer to member. The value
            // is cut to a whole number, and the slider limits it to its range.
            optionSliders.at(i)->setValue(int(settings.*(Filters::Options().at(i).field)));
        }
        // A stored number outside 0 to 15 falls back to Original, so the list never ends up
        // without a selection.
        cbFilter->setCurrentIndex(settings.filternum >= 0 && settings.filternum < 16 ? settings.filternum
                                                                                     : Filters::Original);
    }
    // Silences the crop view's size handler, since the filter writes its own text into the same
    // label.
    isSetupCropOrFilter = false;
    const QImage picture = SetupCommonCroppedImagePreFilter();
    if (picture.isNull()) {
        NotifyUser(QStringLiteral("Failed to open the image file."));
        closeTool();
        return;
    }
    if (2 * CornerSize > picture.height() || 2 * CornerSize > picture.width()) {
        NotifyUser(MinimumSizeMessage(QStringLiteral("filtered"), !TwoColumns()));
        closeTool();
        return;
    }
    bool reduced = false;
    const QSize small = Filters::ReducedSize(picture.size(), &reduced);
    // The live preview filters this copy on each slider move, so a smaller one keeps dragging
    // responsive. The aspect ratio can be ignored because ReducedSize has already settled both
    // sides.
    bitmapCache = reduced ? picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : picture;
    // Set before the first DrawFrame, which returns without it, and before the tool opens, so that
    // refitTool takes the filter's path.
    m_filterMode = true;
    m_filterSource = picture;
    OnOffCropGrid(true, 1);
    m_fittedArea = sourceArea();
    showFilterSource();
    CropLabel->setText(QStringLiteral("Filtering"));
    const QString size = QStringLiteral(" %1*%2 ").arg(small.width()).arg(small.height());
    originalImageInfoText->setText(size + (reduced ? QStringLiteral(" (Sampled)") : QString()));
    selectInfoInBitmapText->setText(size + (reduced ? QStringLiteral(" (Approximate)") : QString()));
    SetupFilterUI(cbFilter->currentIndex(), true);
    DrawFrame();
}

// Also called by refitTool, so it scales from the full picture each time and repeated fits do not
// add up blur.
void ImagePropertiesFlyout::showFilterSource()
{
    if (m_filterSource.isNull())
        return;
    // Shown as it is when it is small, else fitted whole into the area.
    const QSize pixels = m_filterSource.size();
    // Both sides must be under the limits. A 200*400 picture is too high, so in an area of 290 by
    // 340 it is shown at 170*340.
    const bool small = pixels.height() < 338 && pixels.width() < 238;
    const QSizeF area = sourceArea();
    const QImage shown = small ? m_filterSource
                               : m_filterSource.scaled(QSize(int(area.width()), int(area.height())),
                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation);
    sourceImage->setPixmap(QPixmap::fromImage(shown));
    // The label takes the exact size of the scaled picture, so an earlier, larger fit leaves no
    // empty space.
    sourceImage->setFixedSize(shown.size());
}

// Disables the buttons and the filter list and marks the designer busy. Each call with true needs
// a matching call with false on every way out, or the controls stay disabled.
void ImagePropertiesFlyout::OnProgress(bool isOn)
{
    for (QWidget* w : {static_cast<QWidget*>(DoneFilterButton), static_cast<QWidget*>(ExportFilterButton),
                       static_cast<QWidget*>(cbFilter), static_cast<QWidget*>(BackButton)})
        w->setEnabled(!isOn);
    if (m_designer)
        m_designer->SetBusy(isOn);
}

// Builds the picture again instead of using bitmapCache, which may be a reduced copy good enough
// only for the preview.
void ImagePropertiesFlyout::DoneFilter_Button_Tapped_1()
{
    if (!m_designer || !m_filterMode)
        return;
    OnProgress(true);
    const QImage picture = SetupCommonCroppedImagePreFilter();
    if (picture.isNull() || 2 * CornerSize > picture.height() || 2 * CornerSize > picture.width()) {
        if (!picture.isNull())
            NotifyUser(MinimumSizeMessage(QStringLiteral("filtered"), !TwoColumns()));
        OnProgress(false);
        return;
    }
    const QString result = m_work.Create(QStringLiteral("filteredImg.png"));
    // WriteImage returns an error text on failure and nothing on success, so a true result here
    // means that the file was not written.
    if (result.isEmpty() || PictureExport::WriteImage(m_work.Path(result), FilteredWithSliders(picture))) {
        NotifyUser(QStringLiteral("The filtered picture could not be written."));
        OnProgress(false);
        return;
    }
    const std::shared_ptr<ImageVO> stored = m_designer->GetImageFilterCropInfo();
    // Works on a clone so the crop fields carry over to the new settings. Losing them would make
    // the next opening show the uncropped picture.
    auto settings = stored ? stored->Clone() : std::make_shared<ImageVO>();
    if (!stored)
        settings->ResetVO();
    // Stores every slider, including those the chosen filter does not use, so their values return
    // when the tool is opened again.
    for (int i = 0; i < optionSliders.size(); ++i)
        (*settings).*(Filters::Options().at(i).field) = optionSliders.at(i)->value();
    settings->filternum = cbFilter->currentIndex();
    // The settings first: the designer's undo state then carries them.
    m_designer->SetImageFilterCropInfo(settings);
    m_designer->SetCroppedImageFile(result);
    QFile::remove(m_work.Path(result));
    OnProgress(false);
}

// Asks for the target first, so a cancelled dialog costs no decoding or rendering. The filter
// settings held by the designer are not changed.
void ImagePropertiesFlyout::ExportFilter_Button_Tapped_1()
{
    if (!m_designer || !m_filterMode)
        return;
    // The picker offers a single type, taken from the picture's present file name, which also
    // supplies the default extension.
    const PictureExport::FileTypeChoice choice = PictureExport::ChoiceForName(m_designer->GetImageFileName());
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation = QStringLiteral("DocumentsLibrary");
    picker.SuggestedFileName = QStringLiteral("Preview");
    picker.FileTypeChoices = {{choice.name, {choice.extension}}};
    picker.DefaultFileExtension = choice.extension;
    const platform::StorageFile target = picker.PickSaveFileAsync();
    if (target.isNull())
        return;
    const QImage picture = SetupCommonCroppedImagePreFilter();
    if (picture.isNull()) {
        NotifyUser(QStringLiteral("The picture could not be read."));
        return;
    }
    if (2 * CornerSize > picture.height() || 2 * CornerSize > picture.width()) {
        // In the narrow layout the message has a line break followed by eight spaces, and this
        // takes one away. The wide text has no break and passes unchanged.
        NotifyUser(QString(MinimumSizeMessage(QStringLiteral("filtered"), !TwoColumns()))
                       .replace(QStringLiteral("\n        "), QStringLiteral("\n       ")));
        return;
    }
    // Encoded as the chosen name says, whatever the picture was.
    if (const std::optional<QString> error = PictureExport::WriteImage(target.Path(), FilteredWithSliders(picture))) {
        // WriteImage supplies the text itself, so the user sees the particular reason for the
        // failure.
        NotifyUser(*error);
        return;
    }
    platform::MessageDialog dialog(QStringLiteral("Filtered file exported successfully."), QStringLiteral("Success"));
    dialog.Commands = {{QStringLiteral("OK"), 0}};
    dialog.ShowAsync();
}

} // namespace ApplicationSettings
