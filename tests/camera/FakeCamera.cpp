/*
 * Plays a camera for tests: m_script says how calls turn out, and its log collects the preview,
 * photo and recording calls in order. Photos and, unless stopWaits is set, stopped recordings are
 * answered through the event loop, so a test must run events before it expects the callback. With
 * stopWaits, the stop is completed by calling FinishStop.
 */
#include "FakeCamera.h"

#include <QBuffer>
#include <QFile>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <thread>
#include <utility>

namespace cameratest {

QByteArray FakeMediaCapture::Jpeg(const QColor& colour, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // The white diagonal makes a turned or mirrored picture recognisable.
    for (int x = 0; x < size.width(); ++x)
        picture.setPixelColor(x, x * size.height() / size.width(), Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return bytes;
}

bool FakeMediaCapture::StartPreview(QVideoSink* sink)
{
    m_script.log.append(QStringLiteral("start preview"));
    if (!sink)
        return true;
    QVideoFrame frame(QVideoFrameFormat(QSize(160, 120), QVideoFrameFormat::Format_BGRX8888));
    // The QImage paints straight into the mapped frame, so the frame is unmapped only after the
    // last pixel.
    if (frame.map(QVideoFrame::WriteOnly)) {
        QImage view(frame.bits(0), 160, 120, frame.bytesPerLine(0), QImage::Format_RGB32);
        view.fill(m_script.frameColour);
        // An arrow pointing up in the camera's picture shows how the preview is turned.
        for (int y = 20; y < 100; ++y)
            for (int x = 75; x < 85; ++x)
                view.setPixelColor(x, y, Qt::white);
        frame.unmap();
    }
    sink->setVideoFrame(frame);
    return true;
}

void FakeMediaCapture::CapturePhoto(PhotoCaptured done)
{
    m_script.log.append(QStringLiteral("capture photo"));
    // Delivered later, as a real camera does.
    const bool fails = m_script.photoFails;
    // Copied now, so later changes to the script don't affect a photo already asked for.
    const QColor colour = m_script.frameColour;
    QTimer::singleShot(0, this, [done = std::move(done), fails, colour] {
        done(fails ? std::nullopt : std::optional<QByteArray>(Jpeg(colour)));
    });
}

bool FakeMediaCapture::StartRecording(const QString& path, int rotation)
{
    m_script.log.append(QStringLiteral("record rotation %1").arg(rotation));
    if (m_script.recordingFails)
        return false;
    m_recordingPath = path;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("fake mp4") == 8;
}

void FakeMediaCapture::StopRecording(RecordingStopped done)
{
    m_script.log.append(QStringLiteral("stop recording"));
    m_stopped = std::move(done);
    if (m_script.stopWaits)
        return;
    // A recorder finishes its file a moment after the stop, as a real one does.
    QTimer::singleShot(0, this, [this] { FinishStop(); });
}

void FakeMediaCapture::FinishStop()
{
    // Without a waiting callback there is nothing to finish, so a repeated call does no harm.
    if (!m_stopped)
        return;
    QFile file(m_recordingPath);
    if (file.open(QIODevice::Append))
        file.write(" moov"); // the part a recorder writes last
    // The callback is taken out before it runs, so it can't be called twice.
    std::exchange(m_stopped, {})(!m_recordingPath.isEmpty());
}

void FakeMediaCapture::FailFromAnotherThread()
{
    // The join means the signal has been emitted on return; receivers with queued connections
    // still need the event loop.
    std::thread([this] { Q_EMIT Failed(QStringLiteral("the device went away")); }).join();
}

} // namespace cameratest
