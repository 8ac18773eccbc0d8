// The camera pages against a programmable camera: one test per row of the lifecycle (navigation, suspension
// while another page is shown, muting, a failure raised on another thread, a refused access), the format lists,
// the ISO control, captures into unique files, and the real Qt Multimedia stand-in on a machine without a
// camera. Screenshots of the page with the fake's preview are kept as artefacts.
#include "camera/CameraPage.h"
#include "FakeCamera.h"
#include "camera/MainCameraPage.h"
#include "platform/Application.h"
#include "platform/Frame.h"
#include "platform/camera/PhotoOrientation.h"
#include "platform/camera/QtCamera.h"
#include "support/Artefacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cameratest;
using Rad::Iviru::Camera::CameraPage;
using Rad::Iviru::Camera::CameraPageCore;
using Rad::Iviru::Camera::SystemMediaControls;

class PlainPage : public platform::Page {};

// A frame holding a camera page of either kind on a fake camera, with a second page to navigate to.
class CameraPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        lifecycle = std::make_unique<platform::Application>(QStringList{}, data.path());
        script.devices = {DeviceInformation{QStringLiteral("front0"), QStringLiteral("Front"), Panel::Front},
                          DeviceInformation{QStringLiteral("back0"), QStringLiteral("Back"), Panel::Back}};
        environment.Cameras = &cameras;
        environment.Display = &display;
        environment.Sensor = &sensor;
        environment.PicturesFolder = [this] { return withPictures ? pictures.path() : QString(); };
        environment.LocalFolder = [this] { return local.path(); };
        frame.resize(1024, 640);
        frame.show();
    }

    template <typename Kind> Kind* open()
    {
        const platform::PageType type{QStringLiteral("camera"), [this] {
                                          return static_cast<platform::Page*>(new Kind(environment, &controls));
                                      }};
        EXPECT_TRUE(frame.Navigate(type));
        auto* page = dynamic_cast<Kind*>(frame.Content());
        settle(page);
        return page;
    }
    void leave()
    {
        frame.Navigate(platform::PageType::Of<PlainPage>(QStringLiteral("plain")));
        QCoreApplication::processEvents();
    }
    static void settle(CameraPageCore* page)
    {
        for (int i = 0; i < 50 && page && !page->Idle(); ++i)
            QTest::qWait(10);
        QCoreApplication::processEvents();
    }
    QStringList takeLog()
    {
        QStringList log = script.log;
        script.log.clear();
        return log;
    }

    QTemporaryDir data, pictures, local;
    bool withPictures = true;
    std::unique_ptr<platform::Application> lifecycle;
    CameraScript script;
    FakeCameraSystem cameras{script};
    FakeDisplay display;
    FakeSensor sensor;
    SystemMediaControls controls;
    CameraEnvironment environment;
    platform::Frame frame;
};

TEST_F(CameraPageFixture, NavigationStartsTheBackCameraAndLeavingReleasesIt)
{
    CameraPage* page = open<CameraPage>();
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    EXPECT_TRUE(page->IsPreviewing());
    EXPECT_FALSE(page->MirroringPreview());
    EXPECT_EQ(page->PreviewRotation(), 90) << "portrait display";
    EXPECT_TRUE(page->PhotoButton->isEnabled());
    EXPECT_TRUE(page->VideoButton->isEnabled());
    leave();
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    EXPECT_EQ(script.capturesAlive, 0);
}

TEST_F(CameraPageFixture, AFrontCameraAloneIsMirroredAndTurnedTheOtherWay)
{
    script.devices = {DeviceInformation{QStringLiteral("front0"), QStringLiteral("Front"), Panel::Front}};
    CameraPage* page = open<CameraPage>();
    EXPECT_TRUE(page->MirroringPreview());
    EXPECT_EQ(page->PreviewRotation(), 270);
    EXPECT_LT(page->PreviewControl->transform().m11(), 0) << "shown mirrored";
    display.Turn(DisplayOrientations::LandscapeFlipped);
    settle(page);
    EXPECT_EQ(page->PreviewRotation(), 180);
}

TEST_F(CameraPageFixture, APluggedInCameraIsNotTurned)
{
    script.devices = {DeviceInformation{QStringLiteral("usb"), QStringLiteral("USB"), std::nullopt}};
    CameraPage* page = open<CameraPage>();
    EXPECT_TRUE(page->ExternalCamera());
    EXPECT_EQ(page->PreviewRotation(), 0);
}

TEST_F(CameraPageFixture, SuspensionAndResumptionActOnlyOnTheCurrentPage)
{
    CameraPage* page = open<CameraPage>();
    takeLog();
    Q_EMIT lifecycle->Suspending();
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    Q_EMIT lifecycle->Resuming();
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("PreviewSettings"))->count(), script.previewFormats.size())
        << "lists are not doubled after a resumption";

    // The camera page stays in the history while another page is shown: it must not take the camera.
    leave();
    takeLog();
    Q_EMIT lifecycle->Suspending();
    Q_EMIT lifecycle->Resuming();
    QTest::qWait(20);
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(CameraPageFixture, MutingReleasesTheCameraAndUnmutingStartsItAgain)
{
    CameraPage* page = open<CameraPage>();
    takeLog();
    controls.ReportSoundLevel(true);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    EXPECT_FALSE(page->PhotoButton->isEnabled() && page->IsPreviewing());
    controls.ReportSoundLevel(false);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
}

TEST_F(CameraPageFixture, AFailureOnAnotherThreadIsHandledOnTheInterfaceThread)
{
    CameraPage* page = open<CameraPage>();
    takeLog();
    cameras.last->FailFromAnotherThread();
    EXPECT_TRUE(page->HasCapture()) << "nothing is released on the foreign thread";
    QTest::qWait(20);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    EXPECT_FALSE(page->PhotoButton->isEnabled());
    EXPECT_FALSE(page->VideoButton->isEnabled());
}

TEST_F(CameraPageFixture, ARefusedAccessLeavesNoDeadCaptureAndUnmutingTriesAgain)
{
    script.initialize = InitializeResult::AccessDenied;
    CameraPage* page = open<CameraPage>();
    EXPECT_FALSE(page->HasCapture());
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "dispose"}));
    script.initialize = InitializeResult::Initialized;
    controls.ReportSoundLevel(false);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    EXPECT_TRUE(page->IsPreviewing());
}

TEST_F(CameraPageFixture, NoCameraMeansNoCaptureObjectAndNoMessage)
{
    script.devices.clear();
    CameraPage* page = open<CameraPage>();
    EXPECT_FALSE(page->HasCapture());
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_FALSE(page->PhotoButton->isEnabled());
}

TEST_F(CameraPageFixture, FormatListsAreSortedNamedAndApplied)
{
    script.previewFormats = {EncodingProperties{EncodingProperties::Kind::Video, 640, 480, 30, 1, "YUY2"},
                             EncodingProperties{EncodingProperties::Kind::Video, 1280, 720, 15, 1, "MJPG"},
                             EncodingProperties{EncodingProperties::Kind::Video, 1280, 720, 30, 1, "MJPG"}};
    script.photoFormats = {EncodingProperties{EncodingProperties::Kind::Image, 1600, 1200, 0, 1, "JPEG"},
                           EncodingProperties{EncodingProperties::Kind::Image, 3264, 2448, 0, 1, "JPEG"}};
    CameraPage* page = open<CameraPage>();
    QStringList preview;
    for (int i = 0; i < page->PreviewSettings->count(); ++i)
        preview.append(page->PreviewSettings->itemText(i));
    EXPECT_EQ(preview, (QStringList{"1280x720 [1.78] MJPG", "1280x720 [1.78] MJPG", "640x480 [1.33] YUY2"}));
    EXPECT_EQ(page->PhotoSettings->itemText(0), QStringLiteral("3264x2448 [1.33] JPEG"));
    EXPECT_EQ(page->PreviewSettings->currentIndex(), -1) << "nothing chosen for the user";
    takeLog();
    display.current = DisplayOrientations::PortraitFlipped;
    page->PreviewSettings->setCurrentIndex(1);
    Q_EMIT page->PreviewSettings->activated(1);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"format preview 1280x720"}));
    EXPECT_EQ(page->PreviewRotation(), 90) << "the turn is given again after a format change";
}

TEST_F(CameraPageFixture, IsoSliderTakesItsRangeFirstAndAMoveLeavesAutomatic)
{
    script.iso = IsoSpeedControl{true, true, 100, 3200, 100, 400};
    CameraPage* page = open<CameraPage>();
    EXPECT_EQ(page->IsoSlider->minimum(), 100);
    EXPECT_EQ(page->IsoSlider->maximum(), 3200);
    EXPECT_EQ(page->IsoSlider->value(), 400);
    EXPECT_TRUE(page->IsoAutoCheckBox->isChecked());
    EXPECT_TRUE(takeLog().filter("iso").isEmpty()) << "setting up applies nothing";
    page->IsoSlider->setValue(800);
    settle(page);
    EXPECT_FALSE(page->IsoAutoCheckBox->isChecked());
    EXPECT_EQ(takeLog(), (QStringList{"iso 800"}));
    page->IsoAutoCheckBox->setChecked(true);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"iso auto"}));
    page->IsoAutoCheckBox->setChecked(false);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"iso 800"}));
}

TEST_F(CameraPageFixture, PhotosLandOrientedUnderUniqueNamesAndAFailedOneLeavesNoFile)
{
    sensor.current = SimpleOrientation::Rotated90DegreesCounterclockwise;
    CameraPage* page = open<CameraPage>();
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        page->PhotoButton->click();
        settle(page);
        files.append(QFileInfo(page->LastCaptureFile()).fileName());
        QFile photo(page->LastCaptureFile());
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
        EXPECT_EQ(platform::camera::ExifOrientation(photo.readAll()), std::optional<quint16>(8));
    }
    EXPECT_EQ(files, (QStringList{"Lumicrate.jpeg", "Lumicrate (2).jpeg"}));
    EXPECT_EQ(QFileInfo(page->LastCaptureFile()).absolutePath(), QDir(pictures.path()).filePath("Lumicrate"));
    script.photoFails = true;
    page->PhotoButton->click();
    settle(page);
    EXPECT_TRUE(page->LastCaptureFile().isEmpty());
    EXPECT_EQ(QDir(pictures.filePath("Lumicrate")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(page->VideoButton->isEnabled());
}

TEST_F(CameraPageFixture, RecordingsCarryTheirRotationAndAFailedStartLeavesNoFile)
{
    CameraPage* page = open<CameraPage>();
    takeLog();
    page->VideoButton->click();
    settle(page);
    EXPECT_TRUE(page->IsRecording());
    EXPECT_TRUE(page->StopRecordingIcon->isVisibleTo(page));
    page->VideoButton->click();
    settle(page);
    EXPECT_FALSE(page->IsRecording());
    EXPECT_EQ(takeLog(), (QStringList{"record rotation 0", "stop recording"})) << "a landscape device, upright";
    EXPECT_EQ(QFileInfo(page->LastCaptureFile()).fileName(), QStringLiteral("SimpleVideo.mp4"));
    script.recordingFails = true;
    page->VideoButton->click();
    settle(page);
    EXPECT_FALSE(page->IsRecording());
    EXPECT_TRUE(page->StartRecordingIcon->isVisibleTo(page));
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SimpleVideo.mp4"});
}

TEST_F(CameraPageFixture, ThePlainPageCapturesIntoThePicturesFolderOrItsOwn)
{
    for (const bool hasPictures : {true, false}) {
        withPictures = hasPictures;
        auto* page = open<CameraStarterKit::MainCameraPage>();
        EXPECT_EQ(page->CaptureFolder(), hasPictures ? pictures.path() : local.path());
        page->PhotoButton->click();
        settle(page);
        page->PhotoButton->click();
        settle(page);
        EXPECT_EQ(QFileInfo(page->LastCaptureFile()).fileName(), QStringLiteral("SimplePhoto (2).jpg"));
        EXPECT_EQ(QFileInfo(page->LastCaptureFile()).absolutePath(), page->CaptureFolder());
        leave();
    }
}

TEST_F(CameraPageFixture, ThePlainPageFollowsTheSameLifecycle)
{
    open<CameraStarterKit::MainCameraPage>();
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    controls.ReportSoundLevel(true);
    QTest::qWait(20);
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    controls.ReportSoundLevel(false);
    QTest::qWait(20);
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    leave();
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
}

TEST_F(CameraPageFixture, ScreenshotsWithThePreviewInBothOrientations)
{
    const QString artefacts = testsupport::ArtefactsFolder();
    CameraPage* page = open<CameraPage>();
    for (const auto& [orientation, name] : {std::pair{DisplayOrientations::Portrait, "portrait"},
                                            std::pair{DisplayOrientations::Landscape, "landscape"}}) {
        display.Turn(orientation);
        settle(page);
        QTest::qWait(50);
        const QImage shot = page->grab().toImage();
        EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/camera-page-%1.png").arg(QLatin1String(name))));
        // The preview shows the fake's green frame somewhere in the preview area.
        const QColor centre = shot.pixelColor(page->PreviewView->geometry().center() + QPoint(30, 30));
        EXPECT_GT(centre.green(), centre.red()) << name;
    }
}

// The real stand-in: the test machines have no camera, so the page stays silent and makes no capture object.
TEST(CameraPageOnQtMultimedia, WithoutAVideoDeviceThereIsNoCaptureObject)
{
    platform::camera::QtCameraSystem system;
    if (!system.FindAllVideoCaptureDevices().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    platform::camera::CameraEnvironment environment = platform::camera::DefaultCameraEnvironment();
    platform::Frame frame;
    frame.show();
    const platform::PageType type{QStringLiteral("camera"), [environment] {
                                      return static_cast<platform::Page*>(new CameraPage(environment, nullptr));
                                  }};
    ASSERT_TRUE(frame.Navigate(type));
    auto* page = dynamic_cast<CameraPage*>(frame.Content());
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->HasCapture());
    EXPECT_FALSE(page->PhotoButton->isEnabled());
    page->PhotoButton->click(); // nothing to take a photo with: nothing happens
    EXPECT_TRUE(page->LastCaptureFile().isEmpty());
}

} // namespace
