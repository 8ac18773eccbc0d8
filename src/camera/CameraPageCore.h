#pragma once
// What both camera pages share: choosing and starting the device camera, the mirrored and rotated preview,
// capture buttons that turn with the device, starting and releasing the camera on navigation, suspension,
// resumption, muting and failure, and photo and video capture into unique files. The pages differ in where
// their captures go and in what they set up after the preview starts.
//
// Camera work runs on the interface thread one sequence at a time: events from the platform's threads are
// queued to it, and a sequence that arrives while another one waits for the camera runs after it.

#include "camera/CameraOrientation.h"
#include "platform/Page.h"
#include "platform/camera/MediaCapture.h"

#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class QGraphicsScene;
class QGraphicsVideoItem;
class QGraphicsView;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace platform::camera {
class PendingCaptureFile;
}

namespace Rad::Iviru::Camera {

// The system's sound level, for pages that let the camera go while the sound is muted. The desktop has no
// such service; tests report levels through it.
class SystemMediaControls : public QObject {
    Q_OBJECT
public:
    void ReportSoundLevel(bool muted) { Q_EMIT SoundLevelChanged(muted); }
Q_SIGNALS:
    void SoundLevelChanged(bool muted);
};

class CameraPageCore : public platform::Page {
    Q_OBJECT
public:
    // The stream rotation attribute's identifier, kept with the recordings' rotation.
    static constexpr const char* RotationKey = "C380465D-2271-428C-9B83-ECEA3B4A85C1";

    CameraPageCore(platform::camera::CameraEnvironment environment, SystemMediaControls* mediaControls,
                   QWidget* parent);
    ~CameraPageCore() override;

    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

    // The page's state, for the controls and for tests.
    bool IsInitialized() const { return _isInitialized; }
    bool IsPreviewing() const { return _isPreviewing; }
    bool IsRecording() const { return _isRecording; }
    bool MirroringPreview() const { return _mirroringPreview; }
    bool ExternalCamera() const { return _externalCamera; }
    bool HasCapture() const { return _mediaCapture != nullptr; }
    int PreviewRotation() const { return m_previewRotation; }
    int ButtonRotation() const { return m_buttonRotation; }
    double VideoButtonOpacity() const { return m_videoButtonOpacity; }
    double PhotoButtonOpacity() const { return m_photoButtonOpacity; }
    // The file the last capture became, or empty when it failed.
    QString LastCaptureFile() const { return m_lastCaptureFile; }
    // No sequence is running or waiting.
    bool Idle() const { return !m_sequenceRunning && m_sequences.empty(); }
    // Why the camera could not be started, as the page shows it; empty while nothing failed.
    QString CameraProblem() const;

    // How long a stopped recording waits for the recorder to finish its file before it is kept as it is.
    static constexpr int DefaultRecordingStopBoundMs = 10000;
    void SetRecordingStopBound(int milliseconds) { m_recordingStopBoundMs = milliseconds; }

    QToolButton* PhotoButton = nullptr;
    QToolButton* VideoButton = nullptr;
    QLabel* StartRecordingIcon = nullptr;
    QLabel* StopRecordingIcon = nullptr;
    QLabel* CameraStatus = nullptr;
    QGraphicsView* PreviewView = nullptr;
    QGraphicsVideoItem* PreviewControl = nullptr;

protected:
    // The folder and name of photos and videos.
    virtual QString PhotoFolder() = 0;
    virtual QString PhotoFileName() const = 0;
    virtual QString VideoFolder() = 0;
    virtual QString VideoFileName() const = 0;
    // Runs at the end of the view's set-up.
    virtual void SetupUiExtra() {}
    // Runs once the preview has started and the controls are updated.
    virtual void InitializeExtra() {}
    // The page in the frame is this kind of page.
    bool IsCurrentPage() const;

    // The column beside the preview, under the capture buttons, for a page's own controls.
    QVBoxLayout* SideColumn() const { return m_side; }

    platform::camera::MediaCapture* Capture() const { return _mediaCapture.get(); }
    const platform::camera::CameraEnvironment& Environment() const { return m_environment; }

    void SetupUiAsync();
    void CleanupUiAsync();
    void InitializeCameraAsync();
    // Releases the camera; `then` runs once a running recording has been finished and stored.
    void CleanupCameraAsync(std::function<void()> then);
    void SetPreviewRotationAsync();
    void UpdateCaptureControls();
    void UpdateButtonOrientation();
    platform::camera::SimpleOrientation GetCameraOrientation() const;

    // Runs a camera sequence after the ones before it; `finished` must be called once it is over. A sequence
    // that throws releases the camera and restores the controls.
    void runSequence(std::function<void(std::function<void()> finished)> sequence);
    void runSequence(std::function<void()> sequence);

    void resizeEvent(QResizeEvent* event) override;

private:
    void Application_Suspending();
    void Application_Resuming();
    void RegisterEventHandlers();
    void UnregisterEventHandlers();
    std::optional<platform::camera::DeviceInformation> FindCameraDeviceByPanelAsync(platform::camera::Panel panel);
    void StartPreviewAsync();
    void StopPreviewAsync();
    void TakePhotoAsync();
    void StartRecordingAsync();
    void StopRecordingAsync(std::function<void()> then);
    void DisplayInformation_OrientationChanged();
    void OrientationSensor_OrientationChanged(platform::camera::SimpleOrientation orientation);
    void SystemMediaControls_PropertyChanged(bool muted);
    void MediaCapture_Failed();
    void MediaCapture_RecordLimitationExceeded();
    void PhotoButton_Tapped();
    void VideoButton_Tapped();

    // Set up the view and start the camera; release the camera and restore the view.
    void startCamera();
    void stopCamera();
    void nextSequence();
    void recover(const std::function<void()>& finished);
    void showProblem(const QString& problem);
    void disposeCapture();
    void layoutPreview();
    void setOpacity(QWidget* widget, double opacity, double& store);
    void paintButtons();

    platform::camera::CameraEnvironment m_environment;
    QPointer<SystemMediaControls> m_mediaControls;
    platform::camera::SimpleOrientation _deviceOrientation = platform::camera::SimpleOrientation::NotRotated;
    platform::camera::DisplayOrientations _displayOrientation = platform::camera::DisplayOrientations::Portrait;
    std::unique_ptr<platform::camera::MediaCapture> _mediaCapture;
    bool _isInitialized = false;
    bool _isPreviewing = false;
    bool _isRecording = false;
    bool _mirroringPreview = false;
    bool _externalCamera = false;

    std::unique_ptr<platform::camera::PendingCaptureFile> m_recording;
    // The capture whose recorder is finishing a recording's file, while it does.
    QPointer<platform::camera::MediaCapture> m_stopping;
    int m_recordingStopBoundMs = DefaultRecordingStopBoundMs;
    QString m_lastCaptureFile;
    int m_previewRotation = 0;
    int m_buttonRotation = 0;
    double m_videoButtonOpacity = 1;
    double m_photoButtonOpacity = 1;
    bool m_uiSetUp = false;
    QList<QMetaObject::Connection> m_lifecycle; // suspend and resume, held while the page is current
    QList<QMetaObject::Connection> m_platformEvents;

    std::deque<std::function<void(std::function<void()>)>> m_sequences;
    bool m_sequenceRunning = false;
    quint64 m_sequenceNumber = 0;

    QGraphicsScene* m_scene = nullptr;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_side = nullptr;
};

} // namespace Rad::Iviru::Camera
