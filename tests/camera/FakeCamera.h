#pragma once
// A programmable camera for the camera pages: devices on chosen panels (or none), an initialisation that
// succeeds, is refused or fails, generated JPEG photos, small recordings, format lists and ISO control, and
// failures raised from a thread of their own. Every call on a capture object is written to one log.

#include "platform/camera/MediaCapture.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <memory>

namespace cameratest {

using namespace platform::camera;

struct CameraScript {
    QList<DeviceInformation> devices;
    InitializeResult initialize = InitializeResult::Initialized;
    QList<EncodingProperties> previewFormats;
    QList<EncodingProperties> photoFormats;
    IsoSpeedControl iso;
    bool concurrent = true;
    bool photoFails = false;
    bool recordingFails = false;
    // The recorder reports its stop only when told (FinishStop), or never.
    bool stopWaits = false;
    QColor frameColour = QColor(40, 160, 90);
    QStringList log;
    int capturesAlive = 0;
};

class FakeMediaCapture : public MediaCapture {
public:
    explicit FakeMediaCapture(CameraScript& script) : m_script(script) { ++m_script.capturesAlive; }
    ~FakeMediaCapture() override
    {
        --m_script.capturesAlive;
        m_script.log.append(QStringLiteral("dispose"));
    }

    InitializeResult Initialize(const QString& id) override
    {
        m_script.log.append(QStringLiteral("initialize ") + id);
        return m_script.initialize;
    }
    QString ErrorString() const override
    {
        return m_script.initialize == InitializeResult::Failed ? QStringLiteral("the device is busy") : QString();
    }
    bool StartPreview(QVideoSink* sink) override;
    void StopPreview() override { m_script.log.append(QStringLiteral("stop preview")); }
    QList<EncodingProperties> AvailableMediaStreamProperties(StreamType type) const override
    {
        return type == StreamType::VideoPreview ? m_script.previewFormats : m_script.photoFormats;
    }
    void SetMediaStreamProperties(StreamType type, const EncodingProperties& p) override
    {
        m_script.log.append(QStringLiteral("format %1 %2x%3")
                                .arg(type == StreamType::VideoPreview ? "preview" : "photo")
                                .arg(p.Width)
                                .arg(p.Height));
    }
    bool ConcurrentRecordAndPhotoSupported() const override { return m_script.concurrent; }
    IsoSpeedControl IsoSpeed() const override { return m_script.iso; }
    void SetIsoSpeedAuto() override { m_script.log.append(QStringLiteral("iso auto")); }
    void SetIsoSpeedValue(quint32 iso) override { m_script.log.append(QStringLiteral("iso %1").arg(iso)); }
    void CapturePhoto(PhotoCaptured done) override;
    bool StartRecording(const QString& path, int rotation) override;
    void StopRecording(RecordingStopped done) override;
    // The recorder has finished the file it was stopped on.
    void FinishStop();
    bool StopPending() const { return bool(m_stopped); }

    // Raises Failed from a thread that is not the interface thread.
    void FailFromAnotherThread();

    static QByteArray Jpeg(const QColor& colour, QSize size = QSize(64, 48));

private:
    CameraScript& m_script;
    QString m_recordingPath;
    RecordingStopped m_stopped;
};

class FakeCameraSystem : public CameraSystem {
public:
    explicit FakeCameraSystem(CameraScript& script) : m_script(script) {}
    QList<DeviceInformation> FindAllVideoCaptureDevices() override { return m_script.devices; }
    std::unique_ptr<MediaCapture> CreateMediaCapture() override
    {
        auto capture = std::make_unique<FakeMediaCapture>(m_script);
        last = capture.get();
        return capture;
    }
    FakeMediaCapture* last = nullptr;

private:
    CameraScript& m_script;
};

class FakeDisplay : public DisplayInformation {
public:
    DisplayOrientations current = DisplayOrientations::Portrait;
    DisplayOrientations native = DisplayOrientations::Landscape;
    DisplayOrientations CurrentOrientation() const override { return current; }
    DisplayOrientations NativeOrientation() const override { return native; }
    void Turn(DisplayOrientations to)
    {
        current = to;
        Q_EMIT OrientationChanged();
    }
};

class FakeSensor : public OrientationSensor {
public:
    SimpleOrientation current = SimpleOrientation::NotRotated;
    SimpleOrientation GetCurrentOrientation() const override { return current; }
    void Report(SimpleOrientation to)
    {
        current = to;
        Q_EMIT OrientationChanged(to);
    }
};

} // namespace cameratest
