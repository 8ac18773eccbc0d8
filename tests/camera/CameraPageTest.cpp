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

#include <cmath>
#include <functional>
#include <tuple>

namespace {

using namespace cameratest;
using Rad::Iviru::Camera::CameraPage;
using Rad::Iviru::Camera::CameraPageCore;
using Rad::Iviru::Camera::SystemMediaControls;

// An empty page to navigate to, so that the camera page stops being the current one.
class PlainPage : public platform::Page {};

// A frame holding a camera page of either kind on a fake camera, with a second page to navigate to.
class CameraPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page is not handed this object, yet the tests emit Suspending and Resuming on it and
        // expect the page to react. It is therefore made before any page is opened.
        lifecycle = std::make_unique<platform::Application>(QStringList{}, data.path());
        // The front camera comes first in the list, so a start on back0 shows that the page chose
        // by panel and did not take the first entry. Tests that need other devices replace the
        // list before calling open.
        script.devices = {DeviceInformation{QStringLiteral("front0"), QStringLiteral("Front"), Panel::Front},
                          DeviceInformation{QStringLiteral("back0"), QStringLiteral("Back"), Panel::Back}};
        environment.Cameras = &cameras;
        environment.Display = &display;
        environment.Sensor = &sensor;
        // The folder is worked out when the page asks, so a test can change withPictures after
        // SetUp. An empty path stands for a machine without a pictures folder.
        environment.PicturesFolder = [this] { return withPictures ? pictures.path() : QString(); };
        environment.LocalFolder = [this] { return local.path(); };
        frame.resize(1024, 640);
        // The frame must really be shown: tests ask isVisible() of controls on the page, which is
        // false as long as a parent window is hidden.
        frame.show();
    }

    // Opens a page of the given kind the way the program does, through a PageType whose factory
    // builds it on the fakes, and returns once its first camera sequence is over. Anything that
    // the start should see, such as devices, formats or a refusal, has to be put in the script
    // before this call.
    template <typename Kind> Kind* open()
    {
        const platform::PageType type{QStringLiteral("camera"), [this] {
                                          return static_cast<platform::Page*>(new Kind(environment, &controls));
                                      }};
        EXPECT_TRUE(frame.Navigate(type));
        // The result is null if the frame shows something else; settle accepts that, and the test
        // then fails on its own use of the page.
        auto* page = dynamic_cast<Kind*>(frame.Content());
        settle(page);
        return page;
    }
    // Navigates forward, which keeps the camera page in the history, so the caller's pointer stays
    // valid. It runs the pending events once and does not wait for the page to be idle; a test
    // with a recorder that is still finishing relies on that.
    void leave()
    {
        frame.Navigate(platform::PageType::Of<PlainPage>(QStringLiteral("plain")));
        QCoreApplication::processEvents();
    }
    // Waits until the page has run every camera sequence it was given.
    static void settle(CameraPageCore* page)
    {
        // Signals still in the queue have to arrive before Idle is asked, or a page that has not
        // yet heard of its next task would count as settled. The wait ends after ten seconds with
        // a failed expectation, and the test goes on from there.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page || page->Idle(); }, 10000)) << "the page never settled";
        QCoreApplication::processEvents();
    }
    // Empties the log as it returns it, so each comparison sees just the calls made since the
    // previous one. Tests also call it without using the result, to drop the calls made by the
    // start.
    QStringList takeLog()
    {
        QStringList log = script.log;
        script.log.clear();
        return log;
    }

    // Members are destroyed in reverse order. The frame is last, so it and the pages in it go
    // first, while the fakes, the script and the folders that the environment points to still
    // exist. FakeCameraSystem is built on the script and must stay below it.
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
    // The comparison is of the whole log in order, so an extra or repeated camera call fails as
    // well as a missing one.
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    EXPECT_TRUE(page->IsPreviewing());
    EXPECT_FALSE(page->MirroringPreview());
    EXPECT_EQ(page->PreviewRotation(), 90) << "portrait display";
    EXPECT_TRUE(page->PhotoButton->isEnabled());
    EXPECT_TRUE(page->VideoButton->isEnabled());
    leave();
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    // Dispose in the log says that the camera was let go; this count says that the capture object
    // is gone too.
    EXPECT_EQ(script.capturesAlive, 0);
}

TEST_F(CameraPageFixture, AFrontCameraAloneIsMirroredAndTurnedTheOtherWay)
{
    script.devices = {DeviceInformation{QStringLiteral("front0"), QStringLiteral("Front"), Panel::Front}};
    CameraPage* page = open<CameraPage>();
    EXPECT_TRUE(page->MirroringPreview());
    // A mirrored picture turns the opposite way, so the quarter turn of 90 degrees becomes 360 -
    // 90 = 270. At 180 degrees both directions meet, which is why the flipped landscape below
    // gives the plain 180.
    EXPECT_EQ(page->PreviewRotation(), 270);
    // m11 is the horizontal scale of the item's transform; below zero it swaps left and right.
    EXPECT_LT(page->PreviewControl->transform().m11(), 0) << "shown mirrored";
    display.Turn(DisplayOrientations::LandscapeFlipped);
    settle(page);
    EXPECT_EQ(page->PreviewRotation(), 180);
}

TEST_F(CameraPageFixture, APluggedInCameraIsNotTurned)
{
    // A device without a panel has no known position on the machine, so the display's orientation
    // says nothing about its picture. The back camera gets 90 degrees on the same display.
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
    // The page object survives the suspension and fills its lists again on resuming, so the old
    // entries have to be removed first. Otherwise the count would be twice the number of formats.
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("PreviewSettings"))->count(), script.previewFormats.size())
        << "lists are not doubled after a resumption";

    // The camera page stays in the history while another page is shown: it must not take the camera.
    leave();
    // Leaving has already released the camera and logged it. With the log emptied, whatever
    // appears below could come only from the two signals.
    takeLog();
    Q_EMIT lifecycle->Suspending();
    Q_EMIT lifecycle->Resuming();
    settle(page);
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(CameraPageFixture, MutingReleasesTheCameraAndUnmutingStartsItAgain)
{
    CameraPage* page = open<CameraPage>();
    takeLog();
    // True reports the sound as muted, which the page treats like a suspension: it stops the
    // preview and then disposes of the capture.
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
    // The fake raises the failure away from the interface thread. The next line must run before
    // any event is processed: the page may act only from its own event loop, so the capture has to
    // be there still. The wait that follows runs that loop and lets the release happen.
    cameras.last->FailFromAnotherThread();
    EXPECT_TRUE(page->HasCapture()) << "nothing is released on the foreign thread";
    EXPECT_TRUE(QTest::qWaitFor([page] { return !page->HasCapture(); }, 5000));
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
    // Without access there is no "start preview" between the two entries, and the capture that was
    // refused is disposed of at once. A kept one would make HasCapture true and stand in the way
    // of the next attempt.
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "dispose"}));
    script.initialize = InitializeResult::Initialized;
    // No muting came before this. The report that sound is on is by itself enough for a page
    // without a capture to try again.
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
    // An empty log means that the page found out from the device list alone, without asking a
    // capture to initialize.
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
    // The larger size comes first although the script lists 640x480 at the top. The text shows the
    // size, the ratio (1280 / 720 = 1.78) and the subtype but not the frame rate, so the formats
    // with 15 and 30 frames read the same and both stay in the list.
    EXPECT_EQ(preview, (QStringList{"1280x720 [1.78] MJPG", "1280x720 [1.78] MJPG", "640x480 [1.33] YUY2"}));
    EXPECT_EQ(page->PhotoSettings->itemText(0), QStringLiteral("3264x2448 [1.33] JPEG"));
    EXPECT_EQ(page->PreviewSettings->currentIndex(), -1) << "nothing chosen for the user";
    takeLog();
    // The field is set directly instead of through Turn, so the page is not told of a new
    // orientation. The 90 degrees expected below therefore belong to the portrait start: the page
    // applies the turn it already knows.
    display.current = DisplayOrientations::PortraitFlipped;
    page->PreviewSettings->setCurrentIndex(1);
    // Setting the index from code does not make a combo box emit activated, which Qt reserves for
    // a choice by the user, so the test emits it. Entries 0 and 1 share a size, and the logged
    // format is the same for either.
    Q_EMIT page->PreviewSettings->activated(1);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"format preview 1280x720"}));
    EXPECT_EQ(page->PreviewRotation(), 90) << "the turn is given again after a format change";
}

TEST_F(CameraPageFixture, IsoSliderTakesItsRangeFirstAndAMoveLeavesAutomatic)
{
    script.iso = IsoSpeedControl{true, true, 100, 3200, 100, 400};
    CameraPage* page = open<CameraPage>();
    // The order in which the page sets these matters. A new QSlider runs from 0 to 99, so a value
    // of 400 given before the range would be cut down to 99 and then raised to the new minimum of
    // 100.
    EXPECT_EQ(page->IsoSlider->minimum(), 100);
    EXPECT_EQ(page->IsoSlider->maximum(), 3200);
    EXPECT_EQ(page->IsoSlider->value(), 400);
    EXPECT_TRUE(page->IsoAutoCheckBox->isChecked());
    EXPECT_TRUE(takeLog().filter("iso").isEmpty()) << "setting up applies nothing";
    // Moving the slider also clears the automatic box, and that must not send a second command:
    // the log holds a single "iso 800".
    page->IsoSlider->setValue(800);
    settle(page);
    EXPECT_FALSE(page->IsoAutoCheckBox->isChecked());
    EXPECT_EQ(takeLog(), (QStringList{"iso 800"}));
    page->IsoAutoCheckBox->setChecked(true);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"iso auto"}));
    // Turning automatic off applies the value the slider still holds, 800, and not the 400 it
    // began with.
    page->IsoAutoCheckBox->setChecked(false);
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"iso 800"}));
}

TEST_F(CameraPageFixture, PhotosLandOrientedUnderUniqueNamesAndAFailedOneLeavesNoFile)
{
    // Set before the page opens, so the page has to read the sensor at its start and cannot rely
    // on a report of a change.
    sensor.current = SimpleOrientation::Rotated90DegreesCounterclockwise;
    CameraPage* page = open<CameraPage>();
    QStringList files;
    // Two photos in a row show the numbering: the second finds the first name taken and gets "
    // (2)".
    for (int i = 0; i < 2; ++i) {
        page->PhotoButton->click();
        settle(page);
        files.append(QFileInfo(page->LastCaptureFile()).fileName());
        QFile photo(page->LastCaptureFile());
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
        // Orientation 8 is one of the EXIF quarter turns. The turn is stored as a tag in the JPEG,
        // and a viewer applies it when it shows the picture.
        EXPECT_EQ(platform::camera::ExifOrientation(photo.readAll()), std::optional<quint16>(8));
    }
    EXPECT_EQ(files, (QStringList{"Lumicrate.jpeg", "Lumicrate (2).jpeg"}));
    EXPECT_EQ(QFileInfo(page->LastCaptureFile()).absolutePath(), QDir(pictures.path()).filePath("Lumicrate"));
    script.photoFails = true;
    page->PhotoButton->click();
    settle(page);
    EXPECT_TRUE(page->LastCaptureFile().isEmpty());
    // Hidden files are counted as well, since a capture that was begun under a private name would
    // otherwise go unnoticed. The two earlier photos are all that may be there.
    EXPECT_EQ(QDir(pictures.filePath("Lumicrate")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(page->VideoButton->isEnabled());
}

TEST_F(CameraPageFixture, RecordingsCarryTheirRotationAndAFailedStartLeavesNoFile)
{
    CameraPage* page = open<CameraPage>();
    takeLog();
    // One button does both: the first click starts a recording and the second stops it. Each click
    // is followed by a settle so that the page has reached its new state before the next one.
    page->VideoButton->click();
    settle(page);
    EXPECT_TRUE(page->IsRecording());
    // isVisibleTo asks about the icon's own state relative to the page, whether or not the window
    // is on the screen.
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
    // The listing covers the whole folder with hidden files, so the failed start may leave neither
    // a second video nor a private file behind.
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SimpleVideo.mp4"});
}

TEST_F(CameraPageFixture, ThePlainPageCapturesIntoThePicturesFolderOrItsOwn)
{
    for (const bool hasPictures : {true, false}) {
        // Has to be set before open, as this page chooses its folder from it. The two rounds use
        // different folders, so the numbering starts anew and the second photo is "(2)" in both.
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
    auto* page = open<CameraStarterKit::MainCameraPage>();
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    controls.ReportSoundLevel(true);
    // The wait on HasCapture gives the release time to begin; settle then lets the rest of the
    // sequence finish before the log is read.
    EXPECT_TRUE(QTest::qWaitFor([page] { return !page->HasCapture(); }, 5000));
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    controls.ReportSoundLevel(false);
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->IsPreviewing(); }, 5000));
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"initialize back0", "start preview"}));
    leave();
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
}

// Renders the icon at a fixed square size, so a quarter turn keeps its width and height, and in a
// fixed pixel format, so two images can be compared pixel by pixel.
QImage IconImage(const QToolButton* button)
{
    return button->icon().pixmap(QSize(40, 40)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(CameraPageFixture, BothCaptureButtonsTurnWithTheDevice)
{
    // The start must give a rotation of 0, because the two images taken next are the unturned
    // references for each case below.
    display.current = DisplayOrientations::Landscape;
    CameraPage* page = open<CameraPage>();
    ASSERT_EQ(page->ButtonRotation(), 0);
    const QImage photo = IconImage(page->PhotoButton), video = IconImage(page->VideoButton);
    ASSERT_FALSE(video.isNull());
    struct Case {
        SimpleOrientation device;
        int degrees;
    };
    // The order of the cases is part of the test. Faceup comes after the 180 degree turn and must
    // keep it; anywhere else it would need another expected value.
    for (const Case& c : {Case{SimpleOrientation::Rotated90DegreesCounterclockwise, 90},
                          Case{SimpleOrientation::Rotated180DegreesCounterclockwise, 180},
                          Case{SimpleOrientation::Faceup, 180}, // lying flat keeps the last turn
                          Case{SimpleOrientation::NotRotated, 0}}) {
        sensor.Report(c.device);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->ButtonRotation() == c.degrees; }, 5000)) << c.degrees;
        // The device turns counterclockwise, and QTransform::rotate turns clockwise on the screen,
        // so the same number of degrees brings the icon upright again. Multiples of 90 move pixels
        // without blending, which allows an exact comparison.
        const QTransform turn = QTransform().rotate(c.degrees);
        EXPECT_EQ(IconImage(page->PhotoButton), photo.transformed(turn)) << c.degrees;
        EXPECT_EQ(IconImage(page->VideoButton), video.transformed(turn)) << c.degrees;
        if (c.degrees != 0) {
            EXPECT_NE(IconImage(page->VideoButton), video) << "the video icon shows which way it turned";
        }
    }
}

TEST_F(CameraPageFixture, ARecordingGetsItsNameOnlyOnceTheRecorderHasStopped)
{
    // Makes the fake hold back the end of a stop until the test calls FinishStop, like a recorder
    // that still has to write the end of its file.
    script.stopWaits = true;
    CameraPage* page = open<CameraPage>();
    const QString final = pictures.filePath(QStringLiteral("SimpleVideo.mp4"));
    const auto hidden = [this] {
        // Private names start with a dot, so the filter needs QDir::Hidden to list them.
        return QDir(pictures.path()).entryList({".SimpleVideo-*"}, QDir::Files | QDir::Hidden);
    };

    // Stopped with the button: the file keeps its private name until the recorder says it is done.
    page->VideoButton->click();
    settle(page);
    ASSERT_TRUE(page->IsRecording());
    page->VideoButton->click();
    // settle would be wrong here: the page stays busy until FinishStop, and the wait would run
    // into its limit and fail.
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->Idle()) << "the stop waits for the recorder";
    EXPECT_FALSE(QFileInfo::exists(final));
    EXPECT_EQ(hidden().size(), 1);
    page->PhotoButton->click(); // a photo asked for meanwhile waits its turn
    EXPECT_TRUE(page->LastCaptureFile().isEmpty());
    cameras.last->FinishStop();
    settle(page);
    QFile video(final);
    ASSERT_TRUE(video.open(QIODevice::ReadOnly));
    // The content is compared in full, since a file renamed too early would be lacking its last
    // part.
    EXPECT_EQ(video.readAll(), QByteArray("fake mp4 moov")) << "renamed after the recorder wrote its last part";
    EXPECT_TRUE(hidden().isEmpty());

    // Leaving while recording: the camera is released only after the recorder has finished the file.
    page->VideoButton->click();
    settle(page);
    takeLog();
    leave();
    // leave returns while the page is still waiting, so the log ends at the stop. Stopping the
    // preview or disposing now would take the camera from under the recorder.
    EXPECT_EQ(takeLog(), QStringList{"stop recording"});
    EXPECT_EQ(script.capturesAlive, 1);
    cameras.last->FinishStop();
    settle(page);
    EXPECT_EQ(takeLog(), (QStringList{"stop preview", "dispose"}));
    EXPECT_TRUE(QFileInfo::exists(pictures.filePath(QStringLiteral("SimpleVideo (2).mp4"))));
}

TEST_F(CameraPageFixture, ARecorderThatNeverSaysItStoppedHoldsThePageOnlyForTheBound)
{
    script.stopWaits = true;
    CameraPage* page = open<CameraPage>();
    // FinishStop is never called in this test, so this bound is what ends the wait. It has to stay
    // well below the time settle allows, or settle would fail first.
    page->SetRecordingStopBound(300);
    page->VideoButton->click();
    settle(page);
    page->VideoButton->click();
    settle(page);
    EXPECT_FALSE(page->IsRecording());
    // After the bound the page stops waiting, but it still gives the file its final name and does
    // not discard it.
    EXPECT_EQ(QFileInfo(page->LastCaptureFile()).fileName(), QStringLiteral("SimpleVideo.mp4"))
        << "kept as the recorder left it";
    EXPECT_TRUE(page->VideoButton->isEnabled());
    EXPECT_TRUE(page->StartRecordingIcon->isVisibleTo(page));
}

TEST_F(CameraPageFixture, APageGoneWhileTheRecorderFinishesStillStoresTheRecording)
{
    // Puts a page into the history ahead of the camera page, so that GoBack has somewhere to go.
    // Going back drops the page it leaves, whereas navigating forward would keep it.
    frame.Navigate(platform::PageType::Of<PlainPage>(QStringLiteral("plain")));
    script.stopWaits = true;
    // QPointer becomes null when the page is deleted, which is how the test learns that it is
    // gone.
    QPointer<CameraPage> page = open<CameraPage>();
    page->VideoButton->click();
    settle(page);
    page->VideoButton->click();
    QCoreApplication::processEvents();
    // Fetched while the page still exists. The pointer stays usable because the capture outlives
    // the page, but only until the count of live captures falls to zero.
    FakeMediaCapture* capture = cameras.last;
    frame.GoBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 5000));
    EXPECT_EQ(script.capturesAlive, 1) << "the capture lives on to finish the file";
    capture->FinishStop();
    // Once the file is finished nothing holds the capture any longer, so it must release itself
    // even though no page is there to do it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.capturesAlive == 0; }, 5000));
    QFile video(pictures.filePath(QStringLiteral("SimpleVideo.mp4")));
    ASSERT_TRUE(video.open(QIODevice::ReadOnly));
    EXPECT_EQ(video.readAll(), QByteArray("fake mp4 moov"));
}

TEST_F(CameraPageFixture, AFailedStartIsSaidOnThePageAndARefusedOneIsNot)
{
    script.initialize = InitializeResult::Failed;
    CameraPage* page = open<CameraPage>();
    EXPECT_FALSE(page->HasCapture());
    EXPECT_TRUE(page->CameraStatus->isVisible());
    // The part after the colon is the reason reported by the capture, put into the page's own
    // sentence.
    EXPECT_EQ(page->CameraProblem(), QStringLiteral("The camera could not be started: the device is busy."));
    script.initialize = InitializeResult::Initialized;
    controls.ReportSoundLevel(false);
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->IsPreviewing(); }, 5000));
    EXPECT_FALSE(page->CameraStatus->isVisible()) << "a camera that starts clears the report";
    leave();
    // A refusal also leaves the page without a capture, but it was someone's decision and not a
    // fault, so a newly opened page shows no report.
    script.initialize = InitializeResult::AccessDenied;
    page = open<CameraPage>();
    EXPECT_FALSE(page->CameraStatus->isVisible());
}

// Where the fake frame's white bar (upright in the camera's picture) lies in the shot's preview area, and how
// much of that area shows the frame's green.
struct PreviewSeen {
    // The smallest rectangle around the white pixels found. It starts out invalid and stays so if
    // there are none, which the caller uses to tell that no frame has been drawn yet.
    QRect bar;
    double green = 0;
};

// Looks at each pixel of the area once and sorts it into white, frame colour or neither. The
// margins of 200 for white and 40 per channel for the colour leave room for the blending that
// scaling causes at the edges. The area must lie inside the shot.
PreviewSeen LookAtPreview(const QImage& shot, const QRect& preview, const QColor& frameColour)
{
    PreviewSeen seen;
    int green = 0;
    // The loops include the last row and column, because QRect::bottom() and right() name the last
    // pixel inside the rectangle.
    for (int y = preview.top(); y <= preview.bottom(); ++y) {
        for (int x = preview.left(); x <= preview.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Joining one-pixel rectangles grows the bar to its outer bounds, so a single white
            // pixel elsewhere in the area would stretch it.
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                seen.bar |= QRect(x, y, 1, 1);
            else if (std::abs(c.red() - frameColour.red()) < 40 && std::abs(c.green() - frameColour.green()) < 40
                     && std::abs(c.blue() - frameColour.blue()) < 40)
                ++green;
        }
    }
    // A share from 0 to 1. The division is done in double, as whole numbers would give 0 for
    // anything but a full area; the area must not be empty.
    seen.green = double(green) / (double(preview.width()) * preview.height());
    return seen;
}

TEST_F(CameraPageFixture, ScreenshotsShowTheTurnedPreviewAndTheControls)
{
    const QString artefacts = testsupport::ArtefactsFolder();
    CameraPage* page = open<CameraPage>();
    // A portrait display turns the preview a quarter: the upright bar lies across; in landscape it stands.
    for (const auto& [orientation, name, across] : {std::tuple{DisplayOrientations::Portrait, "portrait", true},
                                                    std::tuple{DisplayOrientations::Landscape, "landscape", false}}) {
        display.Turn(orientation);
        settle(page);
        // Read again for each orientation and used as page coordinates, the same ones that the
        // grabbed image has.
        const QRect preview = page->PreviewView->geometry();
        QImage shot;
        PreviewSeen seen;
        // A new frame reaches the screen some time after the turn, so each round grabs the page
        // again and judges the shape of the bar. The image and the measurements of the last round
        // are kept for the checks and messages below.
        const bool shown = QTest::qWaitFor(
            [&] {
                shot = page->grab().toImage();
                seen = LookAtPreview(shot, preview, script.frameColour);
                return seen.bar.isValid()
                       && (across ? seen.bar.width() > 2 * seen.bar.height()
                                  : seen.bar.height() > 2 * seen.bar.width());
            },
            5000);
        // Saved before the result is judged, so a failure leaves a picture to look at too.
        EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/camera-page-%1.png").arg(QLatin1String(name))));
        EXPECT_TRUE(shown) << name << ": the bar lies at " << seen.bar.x() << "," << seen.bar.y() << " "
                           << seen.bar.width() << "x" << seen.bar.height();
        // The frame fills the preview's middle, and the bar stands in the middle of the frame.
        EXPECT_GT(seen.green, 0.3) << name;
        // The two centres may differ by a sixth of the preview's height, counted as horizontal
        // plus vertical distance: 80 pixels for a preview 480 high.
        EXPECT_LT((seen.bar.center() - preview.center()).manhattanLength(), preview.height() / 6) << name;
        for (QToolButton* button : {page->PhotoButton, page->VideoButton}) {
            EXPECT_TRUE(button->isVisible() && button->isEnabled()) << name;
            EXPECT_FALSE(button->icon().isNull()) << name;
            // The button's corner is mapped to the page first, since its own position is relative
            // to whatever widget holds it. No control may cover the preview.
            EXPECT_FALSE(preview.intersects(QRect(button->mapTo(page, QPoint()), button->size()))) << name;
        }
        EXPECT_TRUE(page->StartRecordingIcon->isVisible()) << name;
        EXPECT_FALSE(page->StopRecordingIcon->isVisible()) << name;
        EXPECT_FALSE(page->CameraStatus->isVisible()) << name;
    }
}

// The real stand-in: the test machines have no camera, so the page stays silent and makes no capture object.
TEST(CameraPageOnQtMultimedia, WithoutAVideoDeviceThereIsNoCaptureObject)
{
    platform::camera::QtCameraSystem system;
    // The test is about a machine without a camera, so it is skipped where there is one.
    if (!system.FindAllVideoCaptureDevices().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    platform::camera::CameraEnvironment environment = platform::camera::DefaultCameraEnvironment();
    platform::Frame frame;
    frame.show();
    // The factory holds its own copy of the environment. The null second argument opens the page
    // without media controls, so muting plays no part here.
    const platform::PageType type{QStringLiteral("camera"), [environment] {
                                      return static_cast<platform::Page*>(new CameraPage(environment, nullptr));
                                  }};
    ASSERT_TRUE(frame.Navigate(type));
    auto* page = dynamic_cast<CameraPage*>(frame.Content());
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->HasCapture());
    EXPECT_FALSE(page->PhotoButton->isEnabled());
    // Qt ignores click() on a disabled button, so no capture is asked for and the file name stays
    // empty.
    page->PhotoButton->click(); // nothing to take a photo with: nothing happens
    EXPECT_TRUE(page->LastCaptureFile().isEmpty());
}

// The Qt Multimedia capture itself, asked for a device the machine does not have (this one has none at all):
// it starts, says "no camera", refuses every capture and goes without leaving anything running.
class PhantomCameraSystem : public platform::camera::CameraSystem {
public:
    QList<DeviceInformation> FindAllVideoCaptureDevices() override
    {
        // Reports a device that the real system does not have. The page therefore goes on to make
        // a capture and fails there, instead of stopping at an empty list.
        return {DeviceInformation{QStringLiteral("tagwright-phantom-camera"), QStringLiteral("Phantom"), Panel::Back}};
    }
    std::unique_ptr<platform::camera::MediaCapture> CreateMediaCapture() override
    {
        // Counting here shows whether the page asked for a capture, even after it has thrown that
        // capture away.
        ++made;
        return m_real.CreateMediaCapture();
    }
    int made = 0;

private:
    platform::camera::QtCameraSystem m_real;
};

TEST(CameraPageOnQtMultimedia, TheQtCaptureOfAMissingDeviceSaysNoCameraThroughThePage)
{
    {
        // The capture is tried alone first, in a block of its own, so it is destroyed before the
        // page below makes another one.
        platform::camera::QtMediaCapture capture;
        EXPECT_EQ(capture.Initialize(QStringLiteral("tagwright-phantom-camera")), InitializeResult::Failed);
        EXPECT_EQ(capture.ErrorString(), QStringLiteral("no camera"));
        EXPECT_FALSE(capture.StartPreview(nullptr));
        // Stopping a preview that never started has to be harmless, as a release may follow a
        // failed start.
        capture.StopPreview();
        // The outer optional tells whether the callback ran at all, the inner one whether it
        // brought a picture. Here it must run before CapturePhoto returns, and with nothing
        // inside.
        std::optional<std::optional<QByteArray>> photo;
        capture.CapturePhoto([&](std::optional<QByteArray> jpeg) { photo = std::move(jpeg); });
        ASSERT_TRUE(photo.has_value());
        EXPECT_FALSE(photo->has_value());
        QTemporaryDir folder;
        EXPECT_FALSE(capture.StartRecording(folder.filePath(QStringLiteral("v.mp4")), 0));
        std::optional<bool> stopped;
        // The callback comes even though no recording was running, with false for an unclean end.
        // A caller that waits for it would otherwise wait in vain.
        capture.StopRecording([&](bool clean) { stopped = clean; });
        EXPECT_EQ(stopped, std::optional<bool>(false));
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }

    QTemporaryDir data;
    platform::Application lifecycle(QStringList{}, data.path());
    PhantomCameraSystem cameras;
    platform::camera::CameraEnvironment environment = platform::camera::DefaultCameraEnvironment();
    environment.Cameras = &cameras;
    // Sends captures to the temporary folder, where the last check of this test can look for
    // anything left behind.
    environment.PicturesFolder = [&data] { return data.path(); };
    platform::Frame frame;
    frame.show();
    const platform::PageType type{QStringLiteral("camera"), [environment] {
                                      return static_cast<platform::Page*>(new CameraPage(environment, nullptr));
                                  }};
    ASSERT_TRUE(frame.Navigate(type));
    QPointer<CameraPage> page = dynamic_cast<CameraPage*>(frame.Content());
    ASSERT_TRUE(page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->Idle(); }, 5000));
    EXPECT_EQ(cameras.made, 1) << "the Qt capture was made and asked";
    EXPECT_FALSE(page->HasCapture()) << "a capture that cannot start is not kept";
    EXPECT_TRUE(page->CameraStatus->isVisible());
    // The ending is the capture's ErrorString from the first part, so the reason has travelled
    // from Qt's side to the page.
    EXPECT_EQ(page->CameraProblem(), QStringLiteral("The camera could not be started: no camera."));
    EXPECT_FALSE(page->PhotoButton->isEnabled());
    EXPECT_FALSE(page->VideoButton->isEnabled());

    // It ends cleanly: leaving runs the page's release, and the page goes with nothing left behind.
    frame.Navigate(platform::PageType::Of<PlainPage>(QStringLiteral("plain")));
    // The page is in the history now and still exists, so it can be asked whether its release is
    // over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->Idle(); }, 5000));
    // Leaving must not try the camera again, so the count stays where the first start left it.
    EXPECT_EQ(cameras.made, 1);
    EXPECT_TRUE(QDir(data.path()).entryList({"*.mp4", "*.jpeg"}, QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
