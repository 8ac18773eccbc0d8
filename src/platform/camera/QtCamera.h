/*
 * Puts the camera interfaces on Qt classes: one class lists the devices and creates capture
 * objects, another runs a capture, and a third reads orientation from a screen. A capture object
 * goes to its caller as a unique_ptr, and the device is named only later, through Initialize.
 * Photo and stop results come back through callbacks, which the capture object holds in two
 * containers.
 */
#pragma once
// The camera stand-in over Qt Multimedia, the screen's orientation over QScreen, and the orientation sensor
// over Qt Sensors where the build has it and the machine reports one.

#include "platform/camera/MediaCapture.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QPointer>

#include <map>
#include <vector>

class QScreen;

namespace platform::camera {

class QtMediaCapture : public MediaCapture {
    Q_OBJECT
public:
    QtMediaCapture();
    ~QtMediaCapture() override;

    InitializeResult Initialize(const QString& videoDeviceId) override;
    QString ErrorString() const override { return m_error; }
    bool StartPreview(QVideoSink* sink) override;
    void StopPreview() override;
    QList<EncodingProperties> AvailableMediaStreamProperties(StreamType type) const override;
    void SetMediaStreamProperties(StreamType type, const EncodingProperties& properties) override;
    bool ConcurrentRecordAndPhotoSupported() const override { return true; }
    IsoSpeedControl IsoSpeed() const override;
    void SetIsoSpeedAuto() override;
    void SetIsoSpeedValue(quint32 iso) override;
    void CapturePhoto(PhotoCaptured done) override;
    bool StartRecording(const QString& path, int rotationDegrees) override;
    void StopRecording(RecordingStopped done) override;

private:
    // No value in `jpeg` means there is no picture, which stays distinct from an empty byte array.
    void finishPhoto(int id, std::optional<QByteArray> jpeg);
    void recordingStopped(bool clean);

    QString m_error;
    QCameraDevice m_device;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_imageCapture;
    std::unique_ptr<QMediaRecorder> m_recorder;
    // Declared after the camera, image capture and recorder, so it is destroyed before them;
    // moving it above them would reverse that.
    QMediaCaptureSession m_session;
    std::map<int, std::pair<PhotoCaptured, QString>> m_pendingPhotos; // by capture id: callback, work file
    // A list, so more than one stop callback can wait at once.
    std::vector<RecordingStopped> m_pendingStops;
};

class QtCameraSystem : public CameraSystem {
public:
    QList<DeviceInformation> FindAllVideoCaptureDevices() override;
    std::unique_ptr<MediaCapture> CreateMediaCapture() override;
};

class QtDisplayInformation : public DisplayInformation {
    Q_OBJECT
public:
    explicit QtDisplayInformation(QObject* parent);
    DisplayOrientations CurrentOrientation() const override;
    DisplayOrientations NativeOrientation() const override;

    static DisplayOrientations FromScreen(Qt::ScreenOrientation orientation);

private:
    // Becomes null by itself when the screen is deleted, so test it before each use.
    QPointer<QScreen> m_screen;
};

} // namespace platform::camera
