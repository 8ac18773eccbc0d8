/*
 * Drives cameras, the screen and the orientation sensor through Qt and translates their values
 * into the plain camera types. Initialize has to come first in a capture session, as it creates
 * the camera, image capture and recorder that the other calls work on. Photos and recordings
 * finish later: the caller's callback waits in m_pendingPhotos under Qt's capture id, or in
 * m_pendingStops, until a signal connected in Initialize leads to finishPhoto or recordingStopped.
 * Both take callbacks out of the shared store before running them, so a second signal for the same
 * event finds nothing left to call.
 */
#include "platform/camera/QtCamera.h"

#include "platform/ApplicationData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaMetaData>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <QVideoFrameFormat>

#include <cmath>
#include <utility>

#ifdef TAGWRIGHT_HAVE_QT_SENSORS
#include <QOrientationReading>
#include <QOrientationSensor>
#endif

namespace platform::camera {

namespace {

// A camera with an unspecified position gets no panel at all, not Panel::Unknown.
std::optional<Panel> panelOf(QCameraDevice::Position position)
{
    switch (position) {
    case QCameraDevice::FrontFace: return Panel::Front;
    case QCameraDevice::BackFace: return Panel::Back;
    case QCameraDevice::UnspecifiedPosition: break;
    }
    return std::nullopt;
}

// Also serves as the key by which SetMediaStreamProperties finds a format again, so the result
// must depend on the format alone. A rate of 30 becomes 30000/1000 and 29.97 becomes 29970/1000.
EncodingProperties videoProperties(const QCameraFormat& format)
{
    EncodingProperties properties;
    properties.Type = EncodingProperties::Kind::Video;
    // An invalid size has -1 here, which would turn into 4294967295 without the lower bound.
    properties.Width = quint32(std::max(0, format.resolution().width()));
    properties.Height = quint32(std::max(0, format.resolution().height()));
    // Frame rates come as floating point; a thousandth keeps 29.97 apart from 30.
    properties.FrameRateNumerator = quint32(std::lround(std::max(0.f, format.maxFrameRate()) * 1000));
    properties.FrameRateDenominator = 1000;
    properties.Subtype = QVideoFrameFormat::pixelFormatToString(format.pixelFormat());
    return properties;
}

} // namespace

QtMediaCapture::QtMediaCapture() = default;

QtMediaCapture::~QtMediaCapture()
{
    // Auto-removal is off for these work files, so those of unfinished photos would otherwise stay
    // in the temporary folder.
    for (auto& [id, pending] : m_pendingPhotos)
        QFile::remove(pending.second);
}

InitializeResult QtMediaCapture::Initialize(const QString& videoDeviceId)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const auto found = std::find_if(devices.begin(), devices.end(), [&videoDeviceId](const QCameraDevice& device) {
        // The same conversion as in FindAllVideoCaptureDevices, so ids listed there match here.
        return QString::fromUtf8(device.id()) == videoDeviceId;
    });
    if (found == devices.end()) {
        m_error = QStringLiteral("no camera");
        return InitializeResult::Failed;
    }
    m_device = *found;
    m_camera = std::make_unique<QCamera>(m_device);
    if (m_camera->error() != QCamera::NoError) {
        m_error = m_camera->errorString();
        return InitializeResult::Failed;
    }
    m_imageCapture = std::make_unique<QImageCapture>();
    m_imageCapture->setFileFormat(QImageCapture::JPEG);
    m_recorder = std::make_unique<QMediaRecorder>();
    m_session.setCamera(m_camera.get());
    m_session.setImageCapture(m_imageCapture.get());
    m_session.setRecorder(m_recorder.get());
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error != QCamera::NoError)
            Q_EMIT Failed(text);
    });
    connect(m_recorder.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error error, const QString& text) {
                if (error == QMediaRecorder::NoError)
                    return;
                // Waiting stop callbacks hear of the failure before the signal goes out. If the
                // stopped state follows, it finds the list empty and reports nothing twice.
                recordingStopped(false);
                Q_EMIT Failed(text);
            });
    // The recorder finishes its file after stop() has returned; it is whole once the state says stopped.
    connect(m_recorder.get(), &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
        // This also fires when the recorder stops without a StopRecording call; then no callback
        // is waiting and nothing happens.
        if (state == QMediaRecorder::StoppedState)
            recordingStopped(m_recorder->error() == QMediaRecorder::NoError);
    });
    connect(m_imageCapture.get(), &QImageCapture::imageSaved, this, [this](int id, const QString& fileName) {
        QFile file(fileName);
        std::optional<QByteArray> bytes;
        // If the file cannot be opened, the bytes stay unset and the photo counts as failed.
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        finishPhoto(id, std::move(bytes));
    });
    connect(m_imageCapture.get(), &QImageCapture::errorOccurred, this,
            [this](int id, QImageCapture::Error, const QString&) { finishPhoto(id, std::nullopt); });
    return InitializeResult::Initialized;
}

bool QtMediaCapture::StartPreview(QVideoSink* sink)
{
    if (!m_camera)
        return false;
    // The sink is attached before the camera starts, so that the first frames already have
    // somewhere to go.
    m_session.setVideoSink(sink);
    m_camera->start();
    // Catches only an error known at once; later ones arrive through Failed.
    return m_camera->error() == QCamera::NoError;
}

void QtMediaCapture::StopPreview()
{
    if (m_camera)
        m_camera->stop();
    // Done even without a camera, so the session keeps no pointer to the caller's sink after the
    // preview.
    m_session.setVideoSink(nullptr);
}

QList<EncodingProperties> QtMediaCapture::AvailableMediaStreamProperties(StreamType type) const
{
    QList<EncodingProperties> result;
    if (type == StreamType::VideoPreview) {
        for (const QCameraFormat& format : m_device.videoFormats())
            result.append(videoProperties(format));
        return result;
    }
    for (const QSize& size : m_device.photoResolutions()) {
        EncodingProperties properties;
        properties.Type = EncodingProperties::Kind::Image;
        properties.Width = quint32(std::max(0, size.width()));
        properties.Height = quint32(std::max(0, size.height()));
        // Still pictures have no frame rate; zero over the default denominator of 1 stands for
        // that.
        properties.FrameRateNumerator = 0;
        properties.Subtype = QStringLiteral("JPEG");
        result.append(properties);
    }
    return result;
}

void QtMediaCapture::SetMediaStreamProperties(StreamType type, const EncodingProperties& properties)
{
    if (type == StreamType::Photo) {
        if (m_imageCapture)
            m_imageCapture->setResolution(QSize(int(properties.Width), int(properties.Height)));
        return;
    }
    if (!m_camera)
        return;
    // The plain values are matched against freshly converted formats. Formats that differ only in
    // their minimum frame rate convert to equal values, so the first one wins; without a match the
    // camera keeps its current format.
    for (const QCameraFormat& format : m_device.videoFormats()) {
        if (videoProperties(format) == properties) {
            m_camera->setCameraFormat(format);
            return;
        }
    }
}

IsoSpeedControl QtMediaCapture::IsoSpeed() const
{
    IsoSpeedControl control;
    // The defaults tell the page that ISO is unsupported, so the other fields need no values.
    if (!m_camera || !(m_camera->supportedFeatures() & QCamera::Feature::IsoSensitivity))
        return control;
    control.Supported = true;
    // No positive manual value means that the camera picks the sensitivity itself; Value below
    // still reports the one in use.
    control.Auto = m_camera->manualIsoSensitivity() <= 0;
    control.Min = quint32(std::max(0, m_camera->minimumIsoSensitivity()));
    control.Max = quint32(std::max(0, m_camera->maximumIsoSensitivity()));
    control.Step = 1;
    control.Value = quint32(std::max(0, m_camera->isoSensitivity()));
    return control;
}

void QtMediaCapture::SetIsoSpeedAuto()
{
    if (m_camera)
        m_camera->setAutoIsoSensitivity();
}

void QtMediaCapture::SetIsoSpeedValue(quint32 iso)
{
    // Qt takes a signed int, so 3000000000 is capped at 2147483647 instead of turning negative.
    if (m_camera)
        m_camera->setManualIsoSensitivity(int(std::min<quint32>(iso, INT32_MAX)));
}

void QtMediaCapture::CapturePhoto(PhotoCaptured done)
{
    // On this and the other early failures `done` runs before CapturePhoto returns, so callers
    // must be ready for it inside the call.
    if (!m_imageCapture || !m_imageCapture->isReadyForCapture()) {
        done(std::nullopt);
        return;
    }
    // Qt writes the camera's JPEG into a file of its own; it is read back and removed.
    QTemporaryFile work(
        QDir(ApplicationData::Current().TemporaryFolder()).filePath(QStringLiteral("photo-XXXXXX.jpg")));
    // The object only reserves a unique name. It goes out of scope before the picture has been
    // saved, and must not take the file with it.
    work.setAutoRemove(false);
    if (!work.open()) {
        done(std::nullopt);
        return;
    }
    const QString path = work.fileName();
    work.close();
    const int id = m_imageCapture->captureToFile(path);
    // A negative id means that no capture was started, so no signal would ever release this
    // callback or file.
    if (id < 0) {
        QFile::remove(path);
        done(std::nullopt);
        return;
    }
    // From here finishPhoto owns both the callback and the removal of the file.
    m_pendingPhotos[id] = {std::move(done), path};
}

void QtMediaCapture::finishPhoto(int id, std::optional<QByteArray> jpeg)
{
    const auto pending = m_pendingPhotos.find(id);
    // An unknown or already finished id is ignored, which keeps a callback from running twice.
    if (pending == m_pendingPhotos.end())
        return;
    // The callback is moved out and the entry erased before the call, so `done` may start another
    // photo and change the map without touching anything still in use here.
    PhotoCaptured done = std::move(pending->second.first);
    QFile::remove(pending->second.second);
    m_pendingPhotos.erase(pending);
    done(std::move(jpeg));
}

bool QtMediaCapture::StartRecording(const QString& path, int rotationDegrees)
{
    if (!m_recorder)
        return false;
    // Location, format, quality and metadata are all set before record(), so that they apply to
    // this recording.
    m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
    m_recorder->setMediaFormat(QMediaFormat(QMediaFormat::MPEG4));
    m_recorder->setQuality(QMediaRecorder::NormalQuality);
    QMediaMetaData metaData;
    // The rotation is only a tag for players to apply; the frames are not turned here.
    metaData.insert(QMediaMetaData::Orientation, rotationDegrees);
    m_recorder->setMetaData(metaData);
    m_recorder->record();
    return m_recorder->error() == QMediaRecorder::NoError;
}

void QtMediaCapture::StopRecording(RecordingStopped done)
{
    if (!m_recorder) {
        done(false);
        return;
    }
    // A recorder that has already stopped will not change state again, so the answer is given at
    // once.
    if (m_recorder->recorderState() == QMediaRecorder::StoppedState) {
        done(m_recorder->error() == QMediaRecorder::NoError);
        return;
    }
    // Queued before stop(), because a state change reported from within that call would otherwise
    // find no callback.
    m_pendingStops.push_back(std::move(done));
    m_recorder->stop();
}

void QtMediaCapture::recordingStopped(bool clean)
{
    // Emptying the list first lets a callback call StopRecording again without disturbing this
    // loop, and several waiting callers all get the same result.
    const std::vector<RecordingStopped> waiting = std::exchange(m_pendingStops, {});
    for (const RecordingStopped& done : waiting)
        done(clean);
}

QList<DeviceInformation> QtCameraSystem::FindAllVideoCaptureDevices()
{
    QList<DeviceInformation> devices;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        devices.append(
            DeviceInformation{QString::fromUtf8(device.id()), device.description(), panelOf(device.position())});
    return devices;
}

std::unique_ptr<MediaCapture> QtCameraSystem::CreateMediaCapture()
{
    return std::make_unique<QtMediaCapture>();
}

QtDisplayInformation::QtDisplayInformation(QObject* parent) : m_screen(QGuiApplication::primaryScreen())
{
    setParent(parent);
    // The screen's signal is passed on without its argument; listeners ask CurrentOrientation for
    // the new value.
    if (m_screen)
        connect(m_screen, &QScreen::orientationChanged, this, &DisplayInformation::OrientationChanged);
}

// Qt::PrimaryOrientation names no direction of its own, so it is treated as landscape, the same
// fallback as for a missing screen.
DisplayOrientations QtDisplayInformation::FromScreen(Qt::ScreenOrientation orientation)
{
    switch (orientation) {
    case Qt::PortraitOrientation: return DisplayOrientations::Portrait;
    case Qt::InvertedPortraitOrientation: return DisplayOrientations::PortraitFlipped;
    case Qt::InvertedLandscapeOrientation: return DisplayOrientations::LandscapeFlipped;
    case Qt::LandscapeOrientation:
    case Qt::PrimaryOrientation: break;
    }
    return DisplayOrientations::Landscape;
}

DisplayOrientations QtDisplayInformation::CurrentOrientation() const
{
    return m_screen ? FromScreen(m_screen->orientation()) : DisplayOrientations::Landscape;
}

DisplayOrientations QtDisplayInformation::NativeOrientation() const
{
    return m_screen ? FromScreen(m_screen->nativeOrientation()) : DisplayOrientations::Landscape;
}

#ifdef TAGWRIGHT_HAVE_QT_SENSORS
namespace {

// An undefined reading counts as not rotated, so callers always get a usable orientation.
SimpleOrientation fromReading(QOrientationReading::Orientation orientation)
{
    switch (orientation) {
    case QOrientationReading::RightUp: // turned a quarter counter-clockwise: its right edge is on top
        return SimpleOrientation::Rotated90DegreesCounterclockwise;
    case QOrientationReading::TopDown: return SimpleOrientation::Rotated180DegreesCounterclockwise;
    case QOrientationReading::LeftUp: return SimpleOrientation::Rotated270DegreesCounterclockwise;
    case QOrientationReading::FaceUp: return SimpleOrientation::Faceup;
    case QOrientationReading::FaceDown: return SimpleOrientation::Facedown;
    case QOrientationReading::TopUp:
    case QOrientationReading::Undefined: break;
    }
    return SimpleOrientation::NotRotated;
}

class QtOrientationSensor : public OrientationSensor {
public:
    explicit QtOrientationSensor(QObject* parent)
    {
        setParent(parent);
        // The sensor is both a member and a child. Members are destroyed before the QObject base
        // deletes its children, and the sensor then leaves the child list, so it is not deleted
        // twice.
        m_sensor.setParent(this);
        connect(&m_sensor, &QOrientationSensor::readingChanged, this, [this] {
            if (const QOrientationReading* reading = m_sensor.reading())
                Q_EMIT OrientationChanged(fromReading(reading->orientation()));
        });
    }
    // Fails when no backend serves the sensor, which is how DefaultCameraEnvironment learns that
    // the device has none.
    bool Start() { return m_sensor.connectToBackend() && m_sensor.start(); }
    SimpleOrientation GetCurrentOrientation() const override
    {
        const QOrientationReading* reading = m_sensor.reading();
        // Until a first reading exists the device counts as not rotated.
        return reading ? fromReading(reading->orientation()) : SimpleOrientation::NotRotated;
    }

private:
    QOrientationSensor m_sensor;
};

} // namespace
#endif

CameraEnvironment DefaultCameraEnvironment()
{
    // Made once and owned by the application object, so none outlives Qt's teardown.
    static QtCameraSystem cameras;
    // The first call has to come after the application object is created: parent and primary
    // screen are looked up only then, and later calls reuse the result.
    static QtDisplayInformation* display = new QtDisplayInformation(QCoreApplication::instance());
    // Probed once per process. A null result is kept as well, so a sensor that appears later is
    // not noticed.
    static OrientationSensor* sensor = []() -> OrientationSensor* {
#ifdef TAGWRIGHT_HAVE_QT_SENSORS
        auto* candidate = new QtOrientationSensor(QCoreApplication::instance());
        if (candidate->Start())
            return candidate;
        delete candidate;
#endif
        return nullptr;
    }();
    CameraEnvironment environment;
    environment.Cameras = &cameras;
    environment.Display = display;
    environment.Sensor = sensor;
    // Looked up at each call rather than stored, so a folder created or removed meanwhile is taken
    // into account. A configured folder that does not exist counts as none.
    environment.PicturesFolder = [] {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QString();
    };
    environment.LocalFolder = [] { return ApplicationData::Current().LocalFolder(); };
    return environment;
}

} // namespace platform::camera
