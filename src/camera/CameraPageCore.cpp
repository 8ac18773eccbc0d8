/*
 * Opens a camera for the page, shows its preview, takes photos, records video and releases the
 * device again. Navigation, suspend and resume, muting, button presses and device failures are put
 * through runSequence, a first-in, first-out queue whose next entry starts only when the current
 * one has called its finished callback, so a release cannot overtake a photo or a recording being
 * stored. _isInitialized, _isPreviewing and _isRecording say how far the capture has come, and the
 * buttons are drawn from them. An exception in a sequence ends in recover, which releases the
 * camera. Callbacks that may outlast the page hold a QPointer to it.
 */
#include "camera/CameraPageCore.h"

#include "platform/Application.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "platform/camera/CaptureFiles.h"
#include "platform/camera/PhotoOrientation.h"

#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace Rad::Iviru::Camera {

using platform::camera::DeviceInformation;
using platform::camera::DisplayOrientations;
using platform::camera::InitializeResult;
using platform::camera::MediaCapture;
using platform::camera::Panel;
using platform::camera::PendingCaptureFile;
using platform::camera::SimpleOrientation;

namespace {

// A camera that never answers must not hold the page's other sequences for ever.
constexpr int PhotoTimeoutMs = 15000;

// The 18 by 18 pixmap matches the geometry the constructor gives the labels. A square stands for a
// running recording, a disc for none.
QPixmap recordingMark(bool recording)
{
    QPixmap mark(18, 18);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x21, 0x21));
    if (recording)
        painter.drawRect(QRectF(3, 3, 12, 12));
    else
        painter.drawEllipse(QRectF(1, 1, 16, 16));
    return mark;
}

} // namespace

// Only builds the widgets and wires the buttons. The device is not opened before OnNavigatedTo, so
// a page can be constructed without taking the camera from another.
CameraPageCore::CameraPageCore(platform::camera::CameraEnvironment environment, SystemMediaControls* mediaControls,
                               QWidget* parent)
    : platform::Page(parent), m_environment(std::move(environment)), m_mediaControls(mediaControls)
{
    // Queued connections copy their arguments into an event, and for that Qt must know the type of
    // the sensor's signal argument.
    qRegisterMetaType<platform::camera::SimpleOrientation>();
    setObjectName(QStringLiteral("pageRoot"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);

    m_scene = new QGraphicsScene(this);
    PreviewView = new QGraphicsView(m_scene, this);
    PreviewView->setObjectName(QStringLiteral("PreviewView"));
    PreviewView->setBackgroundBrush(Qt::black);
    PreviewView->setFrameShape(QFrame::NoFrame);
    PreviewView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PreviewView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent: addItem hands the item to the scene, which in turn is a child of
    // the page.
    PreviewControl = new QGraphicsVideoItem();
    PreviewControl->setObjectName(QStringLiteral("PreviewControl"));
    m_scene->addItem(PreviewControl);
    m_grid->addWidget(PreviewView, 0, 0);

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("CaptureColumn"));
    side->setFixedWidth(280);
    m_side = new QVBoxLayout(side);
    m_side->setContentsMargins(16, 16, 16, 16);
    m_side->setSpacing(12);
    const QString icons = platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/");
    PhotoButton = new QToolButton(side);
    PhotoButton->setObjectName(QStringLiteral("PhotoButton"));
    PhotoButton->setIcon(QIcon(icons + QStringLiteral("photos.svg")));
    PhotoButton->setToolTip(QStringLiteral("Take a photo (Space)"));
    PhotoButton->setShortcut(QKeySequence(Qt::Key_Space));
    VideoButton = new QToolButton(side);
    VideoButton->setObjectName(QStringLiteral("VideoButton"));
    VideoButton->setIcon(QIcon(icons + QStringLiteral("video.svg")));
    VideoButton->setToolTip(QStringLiteral("Start or stop recording a video (R)"));
    VideoButton->setShortcut(QKeySequence(Qt::Key_R));
    for (QToolButton* button : {PhotoButton, VideoButton}) {
        button->setMinimumSize(72, 72);
        button->setIconSize(QSize(40, 40));
        // Both buttons stay off until UpdateCaptureControls finds a running preview. A disabled
        // button ignores its shortcut too, so Space and R do nothing before then.
        button->setEnabled(false);
        m_side->addWidget(button, 0, Qt::AlignHCenter);
    }
    StartRecordingIcon = new QLabel(VideoButton);
    StartRecordingIcon->setObjectName(QStringLiteral("StartRecordingIcon"));
    StartRecordingIcon->setPixmap(recordingMark(false));
    StopRecordingIcon = new QLabel(VideoButton);
    StopRecordingIcon->setObjectName(QStringLiteral("StopRecordingIcon"));
    StopRecordingIcon->setPixmap(recordingMark(true));
    StopRecordingIcon->hide();
    // The mark sits in the button's corner, beside the turning icon.
    for (QLabel* mark : {StartRecordingIcon, StopRecordingIcon}) {
        // The marks lie on top of the video button. Without this attribute a click on one would
        // land on the label instead of the button.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setGeometry(50, 4, 18, 18);
    }
    CameraStatus = new QLabel(side);
    CameraStatus->setObjectName(QStringLiteral("CameraStatus"));
    // The label can show an error string supplied by the device. As plain text, characters such as
    // < are shown as they are and not read as markup.
    CameraStatus->setTextFormat(Qt::PlainText);
    CameraStatus->setWordWrap(true);
    CameraStatus->hide();
    m_side->addWidget(CameraStatus);
    m_grid->addWidget(side, 0, 1);

    connect(PhotoButton, &QToolButton::clicked, this, &CameraPageCore::PhotoButton_Tapped);
    connect(VideoButton, &QToolButton::clicked, this, &CameraPageCore::VideoButton_Tapped);
}

// Signals are cut first, so that no handler is called on a page being taken down. Then comes the
// recording and last the capture, which is either destroyed here or left to the completion
// callback in StopRecordingAsync, which deletes it once it finds the page gone.
CameraPageCore::~CameraPageCore()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_lifecycle))
        disconnect(connection);
    UnregisterEventHandlers();
    m_recording.reset(); // an unfinished recording is not kept
    if (_mediaCapture && m_stopping == _mediaCapture.get()) {
        // A stopped recording is still being finished: the capture lives on until its file is stored, then
        // goes of itself (StopRecordingAsync).
        disconnect(_mediaCapture.get(), nullptr, this, nullptr);
        [[maybe_unused]] MediaCapture* finishing = _mediaCapture.release();
    }
    _mediaCapture.reset();
}

bool CameraPageCore::IsCurrentPage() const
{
    return GetFrame() && GetFrame()->Content() == this;
}

// ---- Navigation and lifecycle ----

void CameraPageCore::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    platform::Page::OnNavigatedTo(e);
    // Only the page on screen listens: pages left in the history never fight for the device.
    if (m_lifecycle.isEmpty()) {
        // The list is filled only when empty, so a second arrival without a departure between does
        // not connect the handlers twice and start the camera twice on each resume.
        if (auto* lifecycle = platform::Application::Current()) {
            m_lifecycle.append(
                connect(lifecycle, &platform::Application::Suspending, this, &CameraPageCore::Application_Suspending));
            m_lifecycle.append(
                connect(lifecycle, &platform::Application::Resuming, this, &CameraPageCore::Application_Resuming));
        }
    }
    startCamera();
}

void CameraPageCore::OnNavigatedFrom(const platform::NavigationEventArgs& e)
{
    platform::Page::OnNavigatedFrom(e);
    // The application's signals are cut at once, while the release of the camera is queued and may
    // have to wait for a photo or a recording.
    for (const QMetaObject::Connection& connection : std::as_const(m_lifecycle))
        disconnect(connection);
    m_lifecycle.clear();
    stopCamera();
}

void CameraPageCore::startCamera()
{
    // The orientation is read first because opening the camera starts the preview, and the preview
    // is turned by _displayOrientation.
    runSequence([this] {
        SetupUiAsync();
        InitializeCameraAsync();
    });
}

void CameraPageCore::stopCamera()
{
    // The sequence counts as finished only when the release is, which may be after a recording has
    // been stored. A start queued meanwhile, for example by a quick resume, therefore finds the
    // device free.
    runSequence([this](std::function<void()> finished) {
        CleanupCameraAsync([this, finished] {
            CleanupUiAsync();
            finished();
        });
    });
}

void CameraPageCore::Application_Resuming()
{
    if (!IsCurrentPage())
        return;
    startCamera();
}

void CameraPageCore::Application_Suspending()
{
    if (!IsCurrentPage())
        return;
    stopCamera();
}

void CameraPageCore::SetupUiAsync()
{
    // The desktop keeps no auto-rotation preference and has no status bar to hide.
    _displayOrientation =
        m_environment.Display ? m_environment.Display->CurrentOrientation() : DisplayOrientations::Landscape;
    if (m_environment.Sensor)
        _deviceOrientation = m_environment.Sensor->GetCurrentOrientation();
    RegisterEventHandlers();
    SetupUiExtra();
}

void CameraPageCore::CleanupUiAsync()
{
    UnregisterEventHandlers();
}

void CameraPageCore::RegisterEventHandlers()
{
    // Old connections go first, so setting up twice in a row, as when a resume follows a start
    // without a stop, still leaves one connection per signal.
    UnregisterEventHandlers();
    // Sensor and media controls may report on other threads: their handlers are queued to this one.
    if (m_environment.Sensor) {
        m_platformEvents.append(connect(m_environment.Sensor, &platform::camera::OrientationSensor::OrientationChanged,
                                        this, &CameraPageCore::OrientationSensor_OrientationChanged,
                                        Qt::QueuedConnection));
        UpdateButtonOrientation();
    }
    if (m_environment.Display)
        m_platformEvents.append(connect(m_environment.Display,
                                        &platform::camera::DisplayInformation::OrientationChanged, this,
                                        &CameraPageCore::DisplayInformation_OrientationChanged, Qt::QueuedConnection));
    if (m_mediaControls)
        m_platformEvents.append(connect(m_mediaControls, &SystemMediaControls::SoundLevelChanged, this,
                                        &CameraPageCore::SystemMediaControls_PropertyChanged, Qt::QueuedConnection));
}

void CameraPageCore::UnregisterEventHandlers()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_platformEvents))
        disconnect(connection);
    m_platformEvents.clear();
}

// ---- Camera start and release ----

std::optional<DeviceInformation> CameraPageCore::FindCameraDeviceByPanelAsync(Panel panel)
{
    // Prefers a camera on the wanted panel and falls back to the first one found, so a desktop
    // webcam that reports no panel is still used. Nothing is returned only if there is no camera
    // at all.
    if (!m_environment.Cameras)
        return std::nullopt;
    const QList<DeviceInformation> devices = m_environment.Cameras->FindAllVideoCaptureDevices();
    for (const DeviceInformation& device : devices) {
        if (device.EnclosurePanel && *device.EnclosurePanel == panel)
            return device;
    }
    if (devices.isEmpty())
        return std::nullopt;
    return devices.first();
}

void CameraPageCore::InitializeCameraAsync()
{
    // A capture that exists is kept. This makes a repeated start harmless: it neither opens the
    // device again nor cuts a running preview.
    if (_mediaCapture)
        return;
    const std::optional<DeviceInformation> device = FindCameraDeviceByPanelAsync(Panel::Back);
    if (!device)
        return; // no camera: nothing to show, nothing to say
    _mediaCapture = m_environment.Cameras->CreateMediaCapture();
    if (!_mediaCapture)
        return;
    // The capture object's events may come from its own threads, and from a capture object released since.
    MediaCapture* capture = _mediaCapture.get();
    connect(
        capture, &MediaCapture::RecordLimitationExceeded, this,
        [this, capture] {
            if (_mediaCapture.get() == capture)
                MediaCapture_RecordLimitationExceeded();
        },
        Qt::QueuedConnection);
    connect(
        capture, &MediaCapture::Failed, this,
        [this, capture] {
            if (_mediaCapture.get() == capture)
                MediaCapture_Failed();
        },
        Qt::QueuedConnection);

    const InitializeResult result = capture->Initialize(device->Id);
    if (result != InitializeResult::Initialized) {
        // A refused access is the user's own choice and is not remarked on; another failure is said.
        const QString reason = capture->ErrorString();
        // Only the result Failed yields a text, with a general one if the device gives no reason.
        // Other results pass an empty string, which also clears a message left by an earlier
        // attempt.
        showProblem(result != InitializeResult::Failed ? QString()
                    : reason.isEmpty()                 ? QStringLiteral("the device cannot be opened")
                                                       : reason);
        // Refused or failed: the capture object goes, so that the next start (after un-muting or resuming)
        // tries again instead of finding a dead one.
        disposeCapture();
        return;
    }
    showProblem(QString());
    _isInitialized = true;
    // Without a known panel, how the camera is mounted relative to the screen is unknown. It then
    // counts as external, and SetPreviewRotationAsync leaves its preview unturned.
    if (!device->EnclosurePanel || *device->EnclosurePanel == Panel::Unknown) {
        _externalCamera = true;
    } else {
        _externalCamera = false;
        _mirroringPreview = *device->EnclosurePanel == Panel::Front;
    }
    // The order counts: UpdateCaptureControls reads _isPreviewing, which StartPreviewAsync sets,
    // and InitializeExtra asks the opened device for its formats.
    StartPreviewAsync();
    UpdateCaptureControls();
    InitializeExtra();
}

void CameraPageCore::StartPreviewAsync()
{
    // Mirroring negates x, so a point at 100 moves to -100. Qt keeps this transform apart from the
    // item's rotation, so layoutPreview can turn the item later without undoing the mirror image.
    PreviewControl->setTransform(_mirroringPreview ? QTransform::fromScale(-1, 1) : QTransform());
    // The exception is caught in nextSequence, whose recover releases the half-started camera and
    // updates the buttons.
    if (!_mediaCapture->StartPreview(PreviewControl->videoSink()))
        throw std::runtime_error("the camera preview did not start");
    _isPreviewing = true;
    SetPreviewRotationAsync();
}

void CameraPageCore::SetPreviewRotationAsync()
{
    if (_externalCamera)
        return;
    // The preview item turns; the frames themselves are never rotated.
    m_previewRotation = PreviewRotationDegrees(_displayOrientation, _mirroringPreview);
    layoutPreview();
}

void CameraPageCore::StopPreviewAsync()
{
    // The flag falls before the call, so it is already down if stopping the preview throws.
    _isPreviewing = false;
    if (_mediaCapture)
        _mediaCapture->StopPreview();
}

// Releases the camera from whatever stage it has reached and then calls `then`. With nothing open,
// `then` still runs at once, which callers rely on to finish their sequence. While a recording
// runs, the release waits for StopRecordingAsync and comes later.
void CameraPageCore::CleanupCameraAsync(std::function<void()> then)
{
    auto release = [this, then = std::move(then)] {
        if (_isInitialized) {
            if (_isPreviewing)
                StopPreviewAsync();
            _isInitialized = false;
        }
        disposeCapture();
        then();
    };
    // The capture goes only once the recorder has finished the file, or the recording would be cut.
    if (_isInitialized && _isRecording)
        StopRecordingAsync(std::move(release));
    else
        release();
}

void CameraPageCore::disposeCapture()
{
    if (!_mediaCapture)
        return;
    // Disconnecting does not withdraw calls that are already queued. Those are dropped by the
    // handlers themselves, which compare their capture pointer with the current one.
    disconnect(_mediaCapture.get(), nullptr, this, nullptr);
    _mediaCapture.reset();
    _isPreviewing = false;
    _isInitialized = false;
}

// Tries the orderly release first, which also stores a running recording. If that throws as well,
// the recording is given up and the capture destroyed directly. Either way `finished` is called,
// since the queue would otherwise stand still.
void CameraPageCore::recover(const std::function<void()>& finished)
{
    try {
        CleanupCameraAsync([this, finished] {
            UpdateCaptureControls();
            finished();
        });
        // `finished` may still be outstanding here, waiting for the recorder. Calling it now would
        // let the next sequence begin on a capture that is still closing.
        return;
    } catch (...) {
        m_recording.reset();
        _isRecording = false;
        disposeCapture();
    }
    UpdateCaptureControls();
    finished();
}

void CameraPageCore::showProblem(const QString& problem)
{
    // The reason is set into a sentence: "device busy" reads "The camera could not be started:
    // device busy." An empty reason clears the label and hides it, so CameraProblem returns an
    // empty string.
    CameraStatus->setText(problem.isEmpty() ? QString()
                                            : QStringLiteral("The camera could not be started: %1.").arg(problem));
    CameraStatus->setVisible(!problem.isEmpty());
}

QString CameraPageCore::CameraProblem() const
{
    return CameraStatus->text();
}

// ---- Orientation ----

void CameraPageCore::DisplayInformation_OrientationChanged()
{
    // The orientation is read when the sequence runs, not when the signal came. If the screen
    // turns twice during a photo, both queued runs use the latest position.
    runSequence([this] {
        if (m_environment.Display)
            _displayOrientation = m_environment.Display->CurrentOrientation();
        if (_isPreviewing)
            SetPreviewRotationAsync();
        UpdateButtonOrientation();
    });
}

void CameraPageCore::OrientationSensor_OrientationChanged(SimpleOrientation orientation)
{
    // A device lying flat does not say which edge is up, so the last upright orientation stays. A
    // device held in portrait and then laid on a table keeps its buttons and photos in portrait.
    if (orientation == SimpleOrientation::Faceup || orientation == SimpleOrientation::Facedown)
        return;
    _deviceOrientation = orientation;
    UpdateButtonOrientation();
}

void CameraPageCore::UpdateButtonOrientation()
{
    // Without a display the native orientation counts as not portrait, here and in
    // GetCameraOrientation. Both must judge it alike, or the buttons and the stored pictures would
    // follow different rules.
    const bool nativePortrait =
        m_environment.Display && m_environment.Display->NativeOrientation() == DisplayOrientations::Portrait;
    m_buttonRotation = ButtonRotationDegrees(_deviceOrientation, _displayOrientation, nativePortrait);
    paintButtons();
}

SimpleOrientation CameraPageCore::GetCameraOrientation() const
{
    const bool nativePortrait =
        m_environment.Display && m_environment.Display->NativeOrientation() == DisplayOrientations::Portrait;
    return CameraOrientation(_externalCamera, _deviceOrientation, nativePortrait, _mirroringPreview);
}

void CameraPageCore::paintButtons()
{
    // A widget cannot turn; its icon can. Both buttons turn by the one angle.
    const QString icons = platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/");
    for (const auto& [button, name] : {std::pair{PhotoButton, "photos.svg"}, std::pair{VideoButton, "video.svg"}}) {
        // The icon is loaded afresh for each turn because m_buttonRotation is an absolute angle.
        // Turning the shown icon further would add up, 90 and then 180 giving 270, and would blur
        // it a little more each time.
        QPixmap icon = QIcon(icons + QLatin1String(name)).pixmap(QSize(40, 40));
        if (!icon.isNull() && m_buttonRotation != 0)
            icon = icon.transformed(QTransform().rotate(m_buttonRotation), Qt::SmoothTransformation);
        button->setIcon(QIcon(icon));
    }
}

// ---- Controls ----

void CameraPageCore::UpdateCaptureControls()
{
    // The buttons are derived from the state flags alone, so this has to be called after a change
    // to them. It can be repeated without harm.
    PhotoButton->setEnabled(_isPreviewing);
    VideoButton->setEnabled(_isPreviewing);
    StartRecordingIcon->setVisible(!_isRecording);
    StopRecordingIcon->setVisible(_isRecording);
    // Some devices cannot take a photo while recording. For them the photo button is disabled and
    // made invisible during a recording and comes back at the next call after it.
    if (_isInitialized && _mediaCapture && !_mediaCapture->ConcurrentRecordAndPhotoSupported()) {
        PhotoButton->setEnabled(!_isRecording);
        setOpacity(PhotoButton, PhotoButton->isEnabled() ? 1 : 0, m_photoButtonOpacity);
    }
}

// An opacity of 0 makes the widget invisible but keeps its place in the layout, where hide() would
// let its neighbours move. The widget owns its effect, and setting another one or nullptr deletes
// the one before. `store` keeps the value last set.
void CameraPageCore::setOpacity(QWidget* widget, double opacity, double& store)
{
    store = opacity;
    if (opacity >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

void CameraPageCore::SystemMediaControls_PropertyChanged(bool muted)
{
    if (!IsCurrentPage())
        return;
    runSequence([this, muted](std::function<void()> finished) {
        // Muting releases only the camera and leaves the orientation and media handlers connected.
        // This page can therefore still hear the sound come back, and un-muting needs to open the
        // camera but not set up the rest.
        if (muted) {
            CleanupCameraAsync(finished);
            return;
        }
        if (!_isInitialized)
            InitializeCameraAsync();
        finished();
    });
}

void CameraPageCore::MediaCapture_Failed()
{
    runSequence([this](std::function<void()> finished) {
        // The buttons are updated inside the callback because the flags they are drawn from are
        // settled only after the release.
        CleanupCameraAsync([this, finished] {
            UpdateCaptureControls();
            finished();
        });
    });
}

void CameraPageCore::MediaCapture_RecordLimitationExceeded()
{
    runSequence([this](std::function<void()> finished) {
        // The user may have stopped the recording while this report was waiting in the queue.
        // There is then nothing to stop, but the sequence must still be finished.
        if (!_isRecording) {
            finished();
            return;
        }
        StopRecordingAsync([this, finished] {
            UpdateCaptureControls();
            finished();
        });
    });
}

// ---- Capture ----

void CameraPageCore::PhotoButton_Tapped()
{
    TakePhotoAsync();
}

void CameraPageCore::VideoButton_Tapped()
{
    runSequence([this](std::function<void()> finished) {
        // Start or stop is decided when the sequence runs, not at the press. Two quick presses
        // thus start a recording and then stop it, where a decision at the press would have
        // started it twice.
        if (_isRecording) {
            StopRecordingAsync([this, finished] {
                UpdateCaptureControls();
                finished();
            });
            return;
        }
        StartRecordingAsync();
        // Called whether or not the recording started: StartRecordingAsync leaves _isRecording
        // false if it gives up, and the button then keeps its start mark.
        UpdateCaptureControls();
        finished();
    });
}

void CameraPageCore::TakePhotoAsync()
{
    runSequence([this](std::function<void()> finished) {
        if (!_isInitialized || !_mediaCapture) {
            finished();
            return;
        }
        // If the device cannot do both at once, the video button is disabled and invisible until
        // `complete` brings it back.
        const bool together = _mediaCapture->ConcurrentRecordAndPhotoSupported();
        VideoButton->setEnabled(together);
        setOpacity(VideoButton, together ? 1 : 0, m_videoButtonOpacity);

        // The flag is shared by the copies of `complete` held by the timer and the camera, so the
        // first caller wins. A picture that arrives after the 15000 ms have passed is dropped,
        // since the queue has moved on by then.
        auto done = std::make_shared<bool>(false);
        QPointer<CameraPageCore> self(this);
        auto complete = [self, done, finished](std::optional<QByteArray> jpeg) {
            if (*done || !self)
                return;
            *done = true;
            CameraPageCore& page = *self;
            try {
                // Cleared first and set only by a successful Commit, so an empty value tells of a
                // photo that was not stored, be it for want of a picture, a failed stamp or a
                // failed write.
                page.m_lastCaptureFile.clear();
                if (jpeg) {
                    const quint16 orientation = ConvertOrientationToPhotoOrientation(page.GetCameraOrientation());
                    // The orientation goes into the file's EXIF block; the picture data is not re-encoded.
                    if (const std::optional<QByteArray> stamped =
                            platform::camera::WithExifOrientation(*jpeg, orientation)) {
                        PendingCaptureFile file(page.PhotoFolder(), page.PhotoFileName());
                        if (file.Write(*stamped))
                            page.m_lastCaptureFile = file.Commit();
                    }
                }
            } catch (...) {
                // `complete` may be called from a timer or the camera, outside the try block in
                // nextSequence. The exception is held here so that the button is restored and
                // `finished` is still called.
                page.m_lastCaptureFile.clear();
            }
            page.VideoButton->setEnabled(true);
            page.setOpacity(page.VideoButton, 1, page.m_videoButtonOpacity);
            finished();
        };
        // The timer is set before the capture begins, so the limit also covers a device that
        // accepts the request and then stays silent.
        QTimer::singleShot(PhotoTimeoutMs, this, [complete] { complete(std::nullopt); });
        _mediaCapture->CapturePhoto(complete);
    });
}

void CameraPageCore::StartRecordingAsync()
{
    if (!_isInitialized || !_mediaCapture)
        return;
    auto file = std::make_unique<PendingCaptureFile>(VideoFolder(), VideoFileName());
    // An empty path means there is no file to record into, so the recorder is not started.
    if (file->TemporaryPath().isEmpty())
        return;
    const int rotation = VideoRotationDegrees(GetCameraOrientation());
    if (!_mediaCapture->StartRecording(file->TemporaryPath(), rotation))
        return; // the file goes with `file`
    // The file and the flag are kept only once the recorder runs. The returns above therefore
    // leave the page exactly as it was, not recording.
    m_recording = std::move(file);
    _isRecording = true;
}

// Ends the recording and calls `then` when the file is settled, usually after this method has
// returned. If the page is destroyed in between, `then` is not called, but the file is still
// stored. _isRecording falls at once, so a later cleanup does not stop the recorder a second time.
void CameraPageCore::StopRecordingAsync(std::function<void()> then)
{
    _isRecording = false;
    // The callback below is copied for the timer and the recorder, and a unique_ptr cannot be
    // captured in something copied. Shared ownership keeps the pending file alive until the last
    // copy is gone.
    const std::shared_ptr<PendingCaptureFile> recording(m_recording.release());
    if (!_mediaCapture) {
        if (recording)
            m_lastCaptureFile.clear();
        then();
        return;
    }
    // The recorder finishes the file after the stop returns: it gets its real name only once the recorder
    // says it has stopped, or after the bound, kept as the recorder left it.
    MediaCapture* capture = _mediaCapture.get();
    // Tells the destructor that this capture is still writing and must not be destroyed along with
    // the page.
    m_stopping = capture;
    auto done = std::make_shared<bool>(false);
    QPointer<CameraPageCore> self(this);
    auto complete = [self, done, recording, then = std::move(then), capture](bool clean) {
        // The recorder and the timer both call this. exchange sets the flag and returns its old
        // value, so the second call ends here and the file is committed only once.
        if (std::exchange(*done, true))
            return;
        // This comes before the check for the page, so a good recording gets its name even if the
        // page is gone. If the recorder reports failure, nothing is committed and the name stays
        // empty.
        const QString file = recording && clean ? recording->Commit() : QString();
        if (!self) {
            capture->deleteLater(); // the page went meanwhile and left the capture to finish the file
            return;
        }
        self->m_stopping = nullptr;
        if (recording)
            self->m_lastCaptureFile = file;
        then();
    };
    // The timer belongs to the capture and not to the page, so the limit still holds after the
    // page is destroyed and ends if the capture goes first.
    QTimer::singleShot(m_recordingStopBoundMs, capture, [complete] { complete(true); });
    capture->StopRecording(complete);
}

// ---- Sequences ----

void CameraPageCore::runSequence(std::function<void()> sequence)
{
    // Wraps a step that is done when it returns. If it throws, `finished` is not called here;
    // recover does so in its place.
    runSequence([sequence = std::move(sequence)](std::function<void()> finished) {
        sequence();
        finished();
    });
}

void CameraPageCore::runSequence(std::function<void(std::function<void()>)> sequence)
{
    // While a sequence runs, including when one queues another from inside itself, the new one is
    // only stored. The loop in nextSequence or the late `finished` call picks it up.
    m_sequences.push_back(std::move(sequence));
    if (!m_sequenceRunning)
        nextSequence();
}

void CameraPageCore::nextSequence()
{
    while (!m_sequenceRunning && !m_sequences.empty()) {
        // Taken out of the queue and marked as running before it is called, because the sequence
        // may add to the queue and must not be started again from within.
        auto sequence = std::move(m_sequences.front());
        m_sequences.pop_front();
        m_sequenceRunning = true;
        // The number lets a late `finished` be recognised. If photo 7 was ended by recover and
        // sequence 8 is running, the callback of 7 finds 8 and does nothing; otherwise it would
        // end a sequence that is not its own.
        const quint64 number = ++m_sequenceNumber;
        // Tells whether `finished` is called during the call or later. During it, the loop simply
        // goes on, so a long row of short sequences runs without nesting; later, the loop has
        // ended and nextSequence must be called anew.
        auto synchronous = std::make_shared<bool>(true);
        QPointer<CameraPageCore> self(this);
        auto finished = [self, number, synchronous] {
            if (!self || self->m_sequenceNumber != number || !self->m_sequenceRunning)
                return;
            self->m_sequenceRunning = false;
            if (!*synchronous)
                self->nextSequence(); // finished later, from a callback: the loop below has returned
        };
        try {
            sequence(finished);
        } catch (...) {
            // A failure must never leave the page: release the camera and show the controls as they are.
            recover(finished);
        }
        *synchronous = false;
    }
}

// ---- Layout ----

void CameraPageCore::layoutPreview()
{
    // For a quarter turn width and height are swapped beforehand: in an area of 800x600 the item
    // is laid out as 600x800 and covers 800x600 once turned by 90 degrees. At 0 or 180 degrees the
    // size is used as it is.
    const QSizeF area = PreviewView->viewport()->size();
    const bool quarter = m_previewRotation % 180 != 0;
    PreviewControl->setSize(quarter ? area.transposed() : area);
    // The centre depends on the size just set, so it is worked out afterwards. Turning about the
    // corner instead would swing the picture away from its place.
    PreviewControl->setTransformOriginPoint(PreviewControl->boundingRect().center());
    PreviewControl->setRotation(m_previewRotation);
    // The scene's bounds follow the turned and possibly mirrored item, since mirroring moves it to
    // negative x. fitInView then scales the view to it.
    m_scene->setSceneRect(PreviewControl->sceneBoundingRect());
    PreviewView->fitInView(PreviewControl, Qt::KeepAspectRatio);
}

void CameraPageCore::resizeEvent(QResizeEvent* event)
{
    platform::Page::resizeEvent(event);
    // The item's size comes from the viewport, so it is laid out again at each change of size,
    // with the rotation last set.
    layoutPreview();
}

} // namespace Rad::Iviru::Camera
