#pragma once
// The camera as the camera pages use it: devices to choose from, one capture session per chosen device, the
// display's orientation and the device's orientation sensor. Qt Multimedia, QScreen and Qt Sensors stand
// behind the default implementations (QtCamera.h); tests give the pages fakes.

#include "platform/camera/CameraTypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QVideoSink;

namespace platform::camera {

// A capture session on one device. Failed and RecordLimitationExceeded may be emitted on any thread; the pages
// connect them queued, so their handlers always run on the interface thread.
class MediaCapture : public QObject {
    Q_OBJECT
public:
    using PhotoCaptured = std::function<void(std::optional<QByteArray> jpeg)>;
    using RecordingStopped = std::function<void(bool clean)>;

    ~MediaCapture() override = default;

    virtual InitializeResult Initialize(const QString& videoDeviceId) = 0;
    // Why Initialize failed, in words a page can show ("no camera"); empty when it did not fail.
    virtual QString ErrorString() const { return {}; }

    // Frames go to the sink until StopPreview. Returns false when the preview cannot start.
    virtual bool StartPreview(QVideoSink* sink) = 0;
    virtual void StopPreview() = 0;

    virtual QList<EncodingProperties> AvailableMediaStreamProperties(StreamType type) const = 0;
    virtual void SetMediaStreamProperties(StreamType type, const EncodingProperties& properties) = 0;

    // False when a photo cannot be taken while a recording runs.
    virtual bool ConcurrentRecordAndPhotoSupported() const = 0;

    virtual IsoSpeedControl IsoSpeed() const = 0;
    virtual void SetIsoSpeedAuto() = 0;
    virtual void SetIsoSpeedValue(quint32 iso) = 0;

    // Takes one JPEG photo; `done` runs once on the interface thread, with the bytes as the camera delivered
    // them, or none when the capture failed.
    virtual void CapturePhoto(PhotoCaptured done) = 0;

    // Records MP4 video into the file until StopRecording, tagged with the rotation in degrees. Returns false
    // when the recording cannot start.
    virtual bool StartRecording(const QString& path, int rotationDegrees) = 0;
    // Asks the recording to stop. `done` runs once on the interface thread when the recorder has finished
    // the file, with false when the recording did not end cleanly; until then the file is still being written.
    virtual void StopRecording(RecordingStopped done) = 0;

Q_SIGNALS:
    void Failed(const QString& message);
    void RecordLimitationExceeded();
};

class CameraSystem {
public:
    virtual ~CameraSystem() = default;
    virtual QList<DeviceInformation> FindAllVideoCaptureDevices() = 0;
    virtual std::unique_ptr<MediaCapture> CreateMediaCapture() = 0;
};

class DisplayInformation : public QObject {
    Q_OBJECT
public:
    virtual DisplayOrientations CurrentOrientation() const = 0;
    virtual DisplayOrientations NativeOrientation() const = 0;
Q_SIGNALS:
    void OrientationChanged();
};

// May report on any thread.
class OrientationSensor : public QObject {
    Q_OBJECT
public:
    virtual SimpleOrientation GetCurrentOrientation() const = 0;
Q_SIGNALS:
    void OrientationChanged(platform::camera::SimpleOrientation orientation);
};

// What a camera page works with. The sensor is null on devices without one.
struct CameraEnvironment {
    CameraSystem* Cameras = nullptr;
    DisplayInformation* Display = nullptr;
    OrientationSensor* Sensor = nullptr;
    // The user's pictures folder, or empty when the user has none.
    std::function<QString()> PicturesFolder;
    // The program's own folder, where captures go when there is no pictures folder.
    std::function<QString()> LocalFolder;
};

// The process's real camera, screen and sensor (the sensor only where Qt Sensors finds one).
CameraEnvironment DefaultCameraEnvironment();

} // namespace platform::camera

Q_DECLARE_METATYPE(platform::camera::SimpleOrientation)
