/*
 * Extends the camera page with two format lists and an ISO slider, and turns what the user picks
 * into settings of the capture device. InitializeExtra, which the base class calls once the
 * preview runs, fills the lists and sets the slider from what the device reports. Later choices go
 * through runSequence, so they wait their turn behind starts, stops and photos, and look at
 * Capture() again when they run because the camera may have gone by then. Entry i of a list and
 * element i of its format array are the same format, so both must be filled together.
 */
#include "camera/CameraPage.h"

#include "camera/StreamResolution.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace Rad::Iviru::Camera {

using platform::camera::StreamType;
using Util::StreamResolution;

namespace {

constexpr const char* PhotoFolderName = "Lumicrate";

QComboBox* formatList(const QString& name, const QString& tip, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    list->setMinimumHeight(44);
    list->setFocusPolicy(Qt::StrongFocus); // the wheel changes a format only once the list has focus
    return list;
}

} // namespace

CameraPage::CameraPage() : CameraPage(platform::camera::DefaultCameraEnvironment(), nullptr)
{
}

CameraPage::CameraPage(platform::camera::CameraEnvironment environment, SystemMediaControls* mediaControls)
    : CameraPageCore(std::move(environment), mediaControls, nullptr)
{
    // The new widgets are parented to the widget that holds the side layout, so they have an owner
    // before the loop below places them.
    QWidget* column = SideColumn()->parentWidget();
    auto* previewCaption = new QLabel(QStringLiteral("Preview format"), column);
    PreviewSettings =
        formatList(QStringLiteral("PreviewSettings"), QStringLiteral("Format of the live preview"), column);
    auto* photoCaption = new QLabel(QStringLiteral("Photo format"), column);
    PhotoSettings = formatList(QStringLiteral("PhotoSettings"), QStringLiteral("Size of the photos taken"), column);
    IsoGrid = new QWidget(column);
    IsoGrid->setObjectName(QStringLiteral("IsoGrid"));
    auto* iso = new QVBoxLayout(IsoGrid);
    iso->setContentsMargins(0, 0, 0, 0);
    iso->addWidget(new QLabel(QStringLiteral("ISO speed"), IsoGrid));
    IsoSlider = new QSlider(Qt::Horizontal, IsoGrid);
    IsoSlider->setObjectName(QStringLiteral("IsoSlider"));
    IsoSlider->setToolTip(QStringLiteral("ISO speed set by hand"));
    IsoSlider->setMinimumHeight(44);
    IsoSlider->setFocusPolicy(Qt::StrongFocus);
    IsoAutoCheckBox = new QCheckBox(QStringLiteral("Automatic"), IsoGrid);
    IsoAutoCheckBox->setObjectName(QStringLiteral("IsoAutoCheckBox"));
    IsoAutoCheckBox->setToolTip(QStringLiteral("Let the camera choose the ISO speed"));
    IsoAutoCheckBox->setMinimumHeight(44);
    iso->addWidget(IsoSlider);
    iso->addWidget(IsoAutoCheckBox);
    for (QWidget* widget : {static_cast<QWidget*>(previewCaption), static_cast<QWidget*>(PreviewSettings),
                            static_cast<QWidget*>(photoCaption), static_cast<QWidget*>(PhotoSettings), IsoGrid})
        SideColumn()->addWidget(widget);
    SideColumn()->addStretch(1);

    // QComboBox::activated fires only for the user's choice, so filling a list sets off nothing.
    // The slider's valueChanged and the box's toggled also fire for changes made in code, which is
    // why those are wrapped in QSignalBlocker.
    connect(PreviewSettings, &QComboBox::activated, this, [this] { PreviewSettings_Changed(); });
    connect(PhotoSettings, &QComboBox::activated, this, [this] { PhotoSettings_Changed(); });
    connect(IsoSlider, &QSlider::valueChanged, this, &CameraPage::IsoSlider_ValueChanged);
    connect(IsoAutoCheckBox, &QCheckBox::toggled, this, &CameraPage::IsoAutoCheckBox_CheckedChanged);
}

QString CameraPage::picturesFolder()
{
    // An unset function and an empty answer are treated alike: both lead on to the local folder.
    QString pictures = Environment().PicturesFolder ? Environment().PicturesFolder() : QString();
    if (pictures.isEmpty() && Environment().LocalFolder)
        pictures = Environment().LocalFolder();
    return pictures;
}

QString CameraPage::PhotoFolder()
{
    // The folder is created before its path is handed out, so a photo still finds it if it was
    // deleted while the camera ran.
    ScanFiles();
    return QDir(picturesFolder()).filePath(QString::fromLatin1(PhotoFolderName));
}

QString CameraPage::VideoFolder()
{
    return picturesFolder();
}

void CameraPage::ScanFiles()
{
    QDir(picturesFolder()).mkpath(QString::fromLatin1(PhotoFolderName));
}

void CameraPage::InitializeExtra()
{
    // Needs a live Capture(): the base class calls this only after the device has been opened and
    // its preview started.
    GetStreamProperties(StreamType::VideoPreview, PreviewSettings);
    GetStreamProperties(StreamType::Photo, PhotoSettings);
    ScanFiles();
    UpdateIsoControlCapabilities();
}

void CameraPage::GetStreamProperties(StreamType type, QComboBox* list)
{
    QList<StreamResolution> formats;
    for (const platform::camera::EncodingProperties& properties : Capture()->AvailableMediaStreamProperties(type))
        formats.append(StreamResolution(properties));
    // Largest picture first, then the faster frame rate: 1920x1080 (2,073,600 pixels) comes before
    // 1280x720 (921,600). Full ties keep the device's order. The product is formed in 64 bits so
    // that large sizes do not overflow.
    std::stable_sort(formats.begin(), formats.end(), [](const StreamResolution& a, const StreamResolution& b) {
        const quint64 pixelsA = quint64(a.Height()) * a.Width();
        const quint64 pixelsB = quint64(b.Height()) * b.Width();
        if (pixelsA != pixelsB)
            return pixelsA > pixelsB;
        return a.FrameRate() > b.FrameRate();
    });
    // Each start of the camera lists its formats afresh rather than adding them again.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const StreamResolution& format : formats)
        list->addItem(format.GetFriendlyName(false));
    // Adding to an empty combo box selects its first entry. The selection is taken back, as no
    // format has been chosen yet, and selectedFormat then answers with nothing.
    list->setCurrentIndex(-1);
    (type == StreamType::VideoPreview ? m_previewFormats : m_photoFormats) = formats;
}

std::optional<platform::camera::EncodingProperties> CameraPage::selectedFormat(StreamType type) const
{
    const QComboBox* list = type == StreamType::VideoPreview ? PreviewSettings : PhotoSettings;
    const QList<StreamResolution>& formats = type == StreamType::VideoPreview ? m_previewFormats : m_photoFormats;
    const int index = list->currentIndex();
    if (index < 0 || index >= formats.size())
        return std::nullopt;
    return formats[index].EncodingProperties();
}

void CameraPage::PreviewSettings_Changed()
{
    // The format is copied now, at the moment of choice. The sequence may run later, when a
    // restart has refilled the list and the same index could mean another format.
    const std::optional<platform::camera::EncodingProperties> format = selectedFormat(StreamType::VideoPreview);
    if (!format)
        return;
    runSequence([this, format] {
        if (!Capture())
            return;
        Capture()->SetMediaStreamProperties(StreamType::VideoPreview, *format);
        // A new format comes without the turn the preview had: give it again.
        SetPreviewRotationAsync();
    });
}

void CameraPage::PhotoSettings_Changed()
{
    const std::optional<platform::camera::EncodingProperties> format = selectedFormat(StreamType::Photo);
    if (!format)
        return;
    runSequence([this, format] {
        if (Capture())
            Capture()->SetMediaStreamProperties(StreamType::Photo, *format);
    });
}

void CameraPage::UpdateIsoControlCapabilities()
{
    const platform::camera::IsoSpeedControl iso = Capture()->IsoSpeed();
    if (!iso.Supported)
        return;
    // The slider gets its range before its value, and neither change is taken for the user's choice.
    {
        const QSignalBlocker quiet(IsoSlider);
        // The device reports unsigned values and the slider takes int: 3,000,000,000 becomes
        // 2,147,483,647 instead of turning negative. A step of 0 is raised to 1 below, so the
        // arrow keys still move the slider.
        IsoSlider->setRange(int(std::min<quint32>(iso.Min, INT_MAX)), int(std::min<quint32>(iso.Max, INT_MAX)));
        IsoSlider->setSingleStep(int(std::max<quint32>(1, std::min<quint32>(iso.Step, INT_MAX))));
        IsoSlider->setValue(int(std::min<quint32>(iso.Value, INT_MAX)));
    }
    const QSignalBlocker quiet(IsoAutoCheckBox);
    IsoAutoCheckBox->setChecked(iso.Auto);
}

void CameraPage::IsoSlider_ValueChanged(int value)
{
    // Moving the slider is choosing a value by hand.
    {
        // Without the blocker, unticking the box would run its own handler and queue a second
        // write of the ISO value.
        const QSignalBlocker quiet(IsoAutoCheckBox);
        IsoAutoCheckBox->setChecked(false);
    }
    runSequence([this, value] {
        if (Capture() && IsInitialized())
            Capture()->SetIsoSpeedValue(quint32(std::max(0, value)));
    });
}

void CameraPage::IsoAutoCheckBox_CheckedChanged(bool checked)
{
    runSequence([this, checked] {
        if (!Capture() || !IsInitialized())
            return;
        // Unticking the box returns to the value the slider shows when the sequence runs, so
        // slider and camera agree again.
        if (checked)
            Capture()->SetIsoSpeedAuto();
        else
            Capture()->SetIsoSpeedValue(quint32(std::max(0, IsoSlider->value())));
    });
}

} // namespace Rad::Iviru::Camera
