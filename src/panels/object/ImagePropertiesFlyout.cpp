/*
 * Fills the panel from the selected picture and runs its Export and Replace buttons. The
 * constructor builds the widgets once, and pageRoot_Loaded sets what is visible, enabled and
 * filled in from the application kind and the selection. Export copies the designer's original
 * picture stream to a file the user picks. Replace hands a checked file to the designer, fills the
 * panel again and restarts the crop or filter tool if one was open. Failures in both are shown in
 * the panel's status line, and the designer pointer may be null, so it is tested before use.
 */
#include "panels/object/ImagePropertiesFlyout.h"

#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "designer/PictureFiles.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/PictureControls.h"
#include "panels/object/PictureExport.h"
#include "panels/object/PicturePanelDesigner.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>
#include <vector>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::XCanvasSingleton;

namespace {

// Sets the designer's picking flag for its lifetime, so an early return cannot leave it set.
class PickingFlag {
public:
    PickingFlag() { XCanvasSingleton::Instance().FromSelectImageNoCleanUp = true; }
    // Writes false rather than the value found before, so two of these must not be alive at once:
    // the inner one would clear the flag for the outer.
    ~PickingFlag() { XCanvasSingleton::Instance().FromSelectImageNoCleanUp = false; }
    PickingFlag(const PickingFlag&) = delete;
    PickingFlag& operator=(const PickingFlag&) = delete;
};

bool PosterOrScrapbook()
{
    const XSingleton& state = XSingleton::Instance();
    return state.SCRAPBOOKAPP || state.POSTERAPP;
}

void ShowSuccess(const QString& text)
{
    platform::MessageDialog dialog(text, QStringLiteral("Success"));
    dialog.Commands = {{QStringLiteral("OK"), 0}};
    dialog.ShowAsync();
}

} // namespace

// The order of the calls sets the order on the panel: status line, tool view, picture boxes, then
// the button row. Widgets get a Qt parent here, which owns and deletes them.
ImagePropertiesFlyout::ImagePropertiesFlyout(EditControlsDesigner* edit, PicturePanelDesigner* designer,
                                             QWidget* windowSource)
    : PanelPage(QStringLiteral("Image Properties"), windowSource), m_designer(designer)
{
    setObjectName(QStringLiteral("ImagePropertiesFlyout"));
    QVBoxLayout* first = FirstGroup();
    QWidget* content = first->parentWidget();
    statusText = PanelWidgets::MakeCaption(content, QStringLiteral("statusText"), QString());
    statusText->setStyleSheet(QStringLiteral("color: #8B0000;"));
    statusText->hide();
    WideGroup()->addWidget(statusText);
    WideGroup()->addWidget(makeCropGrid(content));

    ImageGrid = new QWidget(content);
    ImageGrid->setObjectName(QStringLiteral("ImageGrid"));
    auto* image = new QVBoxLayout(ImageGrid);
    image->setContentsMargins(0, 0, 0, 0);
    image->addWidget(
        PanelWidgets::MakeCaption(ImageGrid, QStringLiteral("FilenameLabel"), QStringLiteral("File Name")));
    FilenameTextBox = new QLineEdit(ImageGrid);
    FilenameTextBox->setObjectName(QStringLiteral("FilenameTextBox"));
    FilenameTextBox->setReadOnly(true);
    FilenameTextBox->setToolTip(QStringLiteral("The picture's file name"));
    FilenameTextBox->setMinimumHeight(TouchHeight);
    image->addWidget(FilenameTextBox);
    Picture = new PictureControls(QStringLiteral("Image Opacity - "), ControlContext(edit, this), designer, ImageGrid);
    image->addWidget(Picture);
    first->addWidget(ImageGrid);

    ECRStackedButtonPanel = new QWidget(content);
    ECRStackedButtonPanel->setObjectName(QStringLiteral("ECRStackedButtonPanel"));
    // A plain QBoxLayout whose direction can be changed later; SetupDynamicFlyout turns it from a
    // row into a column and casts to this type.
    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight, ECRStackedButtonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Makes one button and appends it to the row, so buttons stand in the order of the calls
    // below. The captures are references to locals, so the lambda must not outlive the
    // constructor.
    auto button = [&](const QString& name, const QString& icon, const QString& text, const QString& tip) {
        QToolButton* b = PanelWidgets::MakeButton(ECRStackedButtonPanel, name, icon, tip);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFixedWidth(130);
        buttons->addWidget(b);
        return b;
    };
    ExportButton = button(QStringLiteral("ExportButton"), QStringLiteral("export"), QStringLiteral("Export"),
                          QStringLiteral("Save the picture as first loaded to a file (Ctrl+E)"));
    // Set after the text, because QAbstractButton::setText replaces the shortcut with the one
    // found in the text, or clears it.
    ExportButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    CropButton = button(QStringLiteral("CropButton"), QStringLiteral("crop"), QStringLiteral("Crop"),
                        QStringLiteral("Cut the picture to a part of it (Ctrl+K)"));
    CropButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    FilterButton = button(QStringLiteral("FilterButton"), QStringLiteral("filter"), QStringLiteral("Filter"),
                          QStringLiteral("Give the picture one of sixteen filters (Ctrl+L)"));
    FilterButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    ReplaceButton = button(QStringLiteral("ReplaceButton"), QStringLiteral("replace"), QStringLiteral("Replace"),
                           QStringLiteral("Replace the selected pictures with a picture file (Ctrl+R)"));
    ReplaceButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    buttons->addStretch(1);
    SecondGroup()->addWidget(ECRStackedButtonPanel);

    connect(ExportButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::Export_Button_Tapped_1);
    connect(ReplaceButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::Replace_Button_Tapped_1);
    connect(CropButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::Crop_Button_Tapped_1);
    connect(FilterButton, &QToolButton::clicked, this, &ImagePropertiesFlyout::Filter_Button_Tapped_1);
}

ImagePropertiesFlyout::~ImagePropertiesFlyout()
{
    // Closed here, while this class's members and overrides still exist; in the base destructor a
    // virtual call would no longer reach this class.
    CloseIfOpen();
}

void ImagePropertiesFlyout::pageRoot_Loaded()
{
    statusText->hide();
    // The label kind shows the file name, position, size and Replace only.
    const bool full = PosterOrScrapbook();
    Picture->cbAspectRatio->setVisible(full);
    Picture->FillOpacity->setVisible(full);
    ExportButton->setVisible(full);
    CropButton->setVisible(full);
    FilterButton->setVisible(full);

    // Also covers the null designer: the later uses of m_designer here are reached only when this
    // is true. With none or several pictures selected the name shows as "--" and Export, Crop and
    // Filter are disabled, while Replace stays enabled.
    const bool single = m_designer && m_designer->GetSelectionObjectsCount() == 1;
    Picture->Load(single);
    FilenameTextBox->setText(single ? m_designer->GetImageFileName() : QStringLiteral("--"));
    ExportButton->setEnabled(single);
    CropButton->setEnabled(single);
    FilterButton->setEnabled(single);
    // Both tool views start switched off each time the panel loads.
    OnOffCropGrid(false, 0);
    SetupFilterUI(0, false);
}

void ImagePropertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    // The cast relies on the constructor having given this widget a QBoxLayout.
    auto* buttons = static_cast<QBoxLayout*>(ECRStackedButtonPanel->layout());
    if (TwoColumns()) {
        buttons->setDirection(QBoxLayout::LeftToRight);
        buttons->setAlignment(Qt::AlignRight);
    } else {
        buttons->setDirection(QBoxLayout::TopToBottom);
        buttons->setAlignment(Qt::AlignLeft);
    }
    // Done last, so that an open tool's picture is fitted to the new arrangement.
    refitTool();
}

// The message stays up until something hides the line, as loading the panel and a replacement file
// that passes its check do.
void ImagePropertiesFlyout::NotifyUser(const QString& message)
{
    statusText->setText(message);
    statusText->setVisible(true);
}

void ImagePropertiesFlyout::Export_Button_Tapped_1()
{
    // Tested again because the method can be called without the button, whose disabled state would
    // otherwise stop it.
    if (!m_designer || m_designer->GetSelectionObjectsCount() != 1)
        return;
    const std::shared_ptr<QIODevice> source = m_designer->GetOriginalImageFileStream();
    // A missing stream and a failed read both end as nullopt and give the same message. Reading
    // comes before the file picker, so nobody chooses a target for a picture that cannot be read.
    const std::optional<QByteArray> bytes =
        source ? PictureExport::ReadAll(*source, Rad::Iviru::XCanvas::PictureFileLimit) : std::nullopt;
    if (!bytes) {
        NotifyUser(QStringLiteral("The picture could not be read."));
        return;
    }
    // The type is worked out from the bytes and the file name and is the only one offered, since
    // the bytes are written as they are, with no conversion.
    const PictureExport::FileTypeChoice choice = PictureExport::ChoiceForBytes(*bytes, m_designer->GetImageFileName());
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation = QStringLiteral("DocumentsLibrary");
    picker.SuggestedFileName = QStringLiteral("image");
    picker.FileTypeChoices = {{choice.name, {choice.extension}}};
    picker.DefaultFileExtension = choice.extension;
    const platform::StorageFile target = picker.PickSaveFileAsync();
    // No file was chosen; this ends quietly, without a message.
    if (target.isNull())
        return;
    // WriteFile returns an error text on failure and nothing on success, so entering the branch
    // means the export failed.
    if (const std::optional<QString> error = PictureExport::WriteFile(target.Path(), *bytes)) {
        NotifyUser(*error);
        return;
    }
    ShowSuccess(QStringLiteral("Image file exported successfully."));
}

// Unlike Export this asks for no single selection, so it also works with several pictures
// selected.
void ImagePropertiesFlyout::Replace_Button_Tapped_1()
{
    if (!m_designer)
        return;
    // Declared outside the block so that the choice outlives the flag, which is cleared as soon as
    // the picker returns and before the designer is changed.
    platform::StorageFile file;
    {
        const PickingFlag flag;
        platform::FileOpenPicker picker;
        picker.SuggestedStartLocation = QStringLiteral("PicturesLibrary");
        picker.FileTypeFilter = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                                 QStringLiteral(".tif")};
        file = picker.PickSingleFileAsync();
    }
    if (file.isNull())
        return;
    // Checked before anything changes: a rejected file leaves the picture and an open tool as they
    // were.
    if (const std::optional<QString> problem = PictureExport::CheckPicture(file.Path())) {
        NotifyUser(*problem);
        return;
    }
    statusText->hide();
    // The open tool's marked area and working copy belong to the picture being replaced: the tool starts
    // again on the new one.
    const bool cropping = ToolOpen() && !m_filterMode, filtering = ToolOpen() && m_filterMode;
    // The two values above are taken before closing, as ToolOpen() could not tell afterwards which
    // tool to start again. With the filter tool open, cropping is false and filtering true, so
    // Filter_Button_Tapped_1 runs at the end.
    if (ToolOpen()) {
        OnOffCropGrid(false, 0);
        closeTool();
    }
    // The new picture must be in the designer before the boxes are refilled and the tool restarts,
    // since both take their picture from there.
    m_designer->SetImage(file.Path());
    refreshShown();
    if (cropping)
        Crop_Button_Tapped_1();
    else if (filtering)
        Filter_Button_Tapped_1();
}

void ImagePropertiesFlyout::refreshShown()
{
    // Refilling the boxes must reach no setter.
    const QList<QWidget*> controls = ImageGrid->findChildren<QWidget*>();
    // Each blocker lasts until the method returns, when the vector destroys it and the widget's
    // earlier signal state comes back. The search is recursive, so the controls nested in Picture
    // are covered too.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* control : controls)
        blockers.push_back(std::make_unique<QSignalBlocker>(control));
    // With two pictures selected this is false: the name becomes "--" and the opacity caption
    // loses its value.
    const bool single = m_designer && m_designer->GetSelectionObjectsCount() == 1;
    FilenameTextBox->setText(single ? m_designer->GetImageFileName() : QStringLiteral("--"));
    Picture->Load(single);
    if (!single)
        Picture->FillOpacity->setCaption(QStringLiteral("Image Opacity"));
}

} // namespace ApplicationSettings
