// The start paths of the application object, driven with activation arguments as the desktop would give them,
// and the real program started and killed.
#include "app/shell/App.h"
#include "app/shell/MainPage.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "designer/DesignerPageFixture.h"
#include "designer/LabelPage.h"
#include "gallery/GalleryPage.h"
#include "platform/Application.h"
#include "platform/ApplicationData.h"
#include "platform/Window.h"

#include "support/DesignerDocuments.h"
#include "support/FakeDialogs.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

using namespace Rad::Iviru::XCanvas;
using platform::ApplicationExecutionState;
using Rad::Iviru::Util::XSingleton;

namespace {

// Fixture for the start paths. The window, the autosave file and the two singletons outlive a
// single test, so each test begins with no window, no autosave and singleton values the launch has
// to change. The fakes are members, so they are in place for the whole test body.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Window::DestroyCurrent();
        designertest::RemoveAutosave(); // an earlier test's unsaved work would be reopened at start
        // Left over from an earlier path, so that each start path must set them itself.
        XSingleton::Instance().FailSafeOpen = true;
        // A value no launch is expected to leave behind: the tests look for an empty string, which
        // then can only have been written by the start path itself.
        XSingleton::Instance().GalleryAction = QStringLiteral("gallery");
        XSingleton::Instance().POSTERAPP = false;
        XSingleton::Instance().SCRAPBOOKAPP = false;
        // Emptied so that a background found after the launch must have been made by that launch.
        XCanvasSingleton::Instance().LabelBackground.reset();
    }
    // Repeats the window and autosave cleaning of SetUp, because tests outside this fixture run in
    // the same process and would find what was left here.
    void TearDown() override
    {
        platform::Window::DestroyCurrent();
        designertest::RemoveAutosave();
    }

    // The designer greets a first run with its tips; here they are answered without a screen.
    testsupport::FakeMessageDialogs dialogs;
    testsupport::FakePickers pickers;

    // Sets nothing but the previous execution state, the one input by which the launch tests tell
    // a new start, a recovery and an activation of the running program apart.
    static platform::LaunchActivatedEventArgs launch(ApplicationExecutionState previous)
    {
        platform::LaunchActivatedEventArgs args;
        args.PreviousExecutionState = previous;
        return args;
    }

    // A document of two objects, written by a designer page of its own.
    bool WriteTwoObjectDocument(const QString& path)
    {
        // The writer has its own application object and window, both gone when this returns, so
        // the calling test can start from nothing with an App of its own.
        App writer;
        writer.OnLaunched(launch(ApplicationExecutionState::NotRunning));
        LabelPage* page = XCanvasSingleton::Instance().RootPage;
        testsupport::AddRectangle(*page, QRectF(10, 10, 20, 20));
        testsupport::AddRectangle(*page, QRectF(40, 10, 20, 20));
        // Saved while the window still exists, and the result kept in a variable, since the page
        // must not be used once the window is destroyed.
        const bool saved = testsupport::SaveDocumentAs(*page, path, pickers, dialogs);
        platform::Window::DestroyCurrent();
        return saved;
    }

    // Gives null both when the window has no content and when the content is not a Frame, so a
    // test should assert on it before going through it if the start itself is in doubt.
    static platform::Frame* rootFrame()
    {
        return qobject_cast<platform::Frame*>(platform::Window::Current().Content());
    }
};

} // namespace

TEST_F(StartupTest, FirstLaunchOpensTheDesignerWithANewDocument)
{
    App app;
    app.OnLaunched(launch(ApplicationExecutionState::NotRunning));
    ASSERT_NE(rootFrame(), nullptr);
    // The cast gives null for a page of another type, so the assert below checks the kind of page
    // and not just that there is one.
    auto* page = qobject_cast<LabelPage*>(rootFrame()->Content());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(XCanvasSingleton::Instance().RootPage, page);
    // SetUp left this true, so false here shows that an ordinary launch clears it.
    EXPECT_FALSE(XSingleton::Instance().FailSafeOpen);
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QStringLiteral(""));
    EXPECT_NE(XCanvasSingleton::Instance().LabelBackground, nullptr);
    EXPECT_TRUE(platform::Window::Current().isVisible());
}

TEST_F(StartupTest, LaunchAfterTerminationReopensTheAutosave)
{
    // The opposite of what SetUp sets: the true expected below must come from the launch after
    // termination.
    XSingleton::Instance().FailSafeOpen = false;
    App app;
    app.OnLaunched(launch(ApplicationExecutionState::Terminated));
    // Read straight after OnLaunched, with no event loop in between. The page reopens the autosave
    // only once it has loaded, so the flag is still waiting to be acted on.
    EXPECT_TRUE(XSingleton::Instance().FailSafeOpen);
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QStringLiteral(""));
    EXPECT_NE(qobject_cast<LabelPage*>(rootFrame()->Content()), nullptr);
}

// Launches twice on one application object. The frame, page and background are noted after the
// first launch and compared after the second, so a rebuilt window content would show as a
// different pointer even if it looked the same.
TEST_F(StartupTest, LaunchWhileRunningOnlyActivatesTheWindow)
{
    App app;
    app.OnLaunched(launch(ApplicationExecutionState::NotRunning));
    platform::Frame* frame = rootFrame();
    platform::Page* page = frame->Content();
    const auto background = XCanvasSingleton::Instance().LabelBackground;
    // Only the difference matters, as the first launch has already activated the window. The
    // second must add exactly one.
    const int activations = platform::Window::Current().ActivationCount();

    app.OnLaunched(launch(ApplicationExecutionState::Running));
    EXPECT_EQ(rootFrame(), frame);
    EXPECT_EQ(frame->Content(), page);
    EXPECT_EQ(XCanvasSingleton::Instance().LabelBackground, background);
    EXPECT_EQ(platform::Window::Current().ActivationCount(), activations + 1);
}

TEST_F(StartupTest, FileActivationOpensTheFileWithoutAsking)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.labelxml"));
    ASSERT_TRUE(WriteTwoObjectDocument(first));
    // The writer's run may have recorded dialogs of its own, such as the tips. Clearing them makes
    // the emptiness check below speak for the file activation alone.
    dialogs.shown.clear();

    App app;
    platform::FileActivatedEventArgs args;
    // Two files are handed over, and the second is never created on disk. The checks below expect
    // the first one's two objects and its name, so the second must not take its place or raise a
    // question.
    args.Files = {platform::StorageFile(first),
                  platform::StorageFile(folder.filePath(QStringLiteral("second.labelxml")))};
    app.OnFileActivated(args);

    LabelPage* page = XCanvasSingleton::Instance().RootPage;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rootFrame()->Content(), page);
    EXPECT_EQ(page->ShapeList->size(), 2);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, first);
    EXPECT_TRUE(dialogs.shown.isEmpty()); // no question asked
    EXPECT_FALSE(XSingleton::Instance().FailSafeOpen);

    // The page has the window's keyboard: Ctrl+= zooms in.
    const double zoom = page->zoomfactor;
    // The keys go to the native window and not to the page, so the zoom changes only if the page
    // really holds the keyboard focus inside the window.
    QTest::keyPress(platform::Window::Current().windowHandle(), Qt::Key_Control);
    QTest::keyClick(platform::Window::Current().windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyRelease(platform::Window::Current().windowHandle(), Qt::Key_Control);
    EXPECT_GT(page->zoomfactor, zoom);
}

// A file named at start while the last run left unsaved work: the file opens, the unsaved work is kept as a
// document of its own before anything can autosave over it, and the user is asked whether to open it instead.
TEST_F(StartupTest, AFileNamedAtStartOpensAndAPendingRecoveryIsKeptAndOffered)
{
    QTemporaryDir folder;
    platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
    // The recovered copy is expected in the folder of this setting, so it is pointed at the
    // scratch folder for the length of the test.
    settings.setValue(QStringLiteral("DocumentDialogFolder"), folder.path());
    const QString named = folder.filePath(QStringLiteral("job.labelxml"));
    const QString kept = folder.filePath(QStringLiteral("Recovered Label.labelxml"));
    const QString autosave =
        QDir(platform::ApplicationData::Current().LocalFolder()).filePath(LabelPage::AutosaveFileName());
    // Counts the rectangles in a saved document by its text, so files can be checked without
    // opening them in a page.
    auto rectangles = [](const QString& path) {
        return testsupport::FileBytes(path).count("<ShapeType>XRectangle</ShapeType>");
    };
    // The named file holds two rectangles and the unsaved work below three, so a count alone tells
    // which document is open or stored.
    ASSERT_TRUE(WriteTwoObjectDocument(named));

    // Each row gives the state of the last run, the answer to the recovery question, and the
    // outcome: object count, current name, and whether the recovered copy is still on disk. "Keep
    // Both" leaves the two objects of the named file and the copy; "Open Recovered" shows the
    // three recovered objects and the copy is gone.
    const struct {
        const char* name;
        ApplicationExecutionState previous;
        QString answer;
        int shapes;
        QString title;
        bool keptAfter;
    } cases[] = {
        {"kept beside the named file", ApplicationExecutionState::NotRunning, QStringLiteral("Keep Both"), 2, named,
         true},
        {"after a kill, kept beside it", ApplicationExecutionState::Terminated, QStringLiteral("Keep Both"), 2, named,
         true},
        {"opened in its place", ApplicationExecutionState::NotRunning, QStringLiteral("Open Recovered"), 3,
         QStringLiteral("Recovered File"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by the row before would satisfy the existence check without this row having
        // written one.
        QFile::remove(kept);
        {
            // The last run: three rectangles in no document file, autosaved.
            App last;
            last.OnLaunched(launch(ApplicationExecutionState::NotRunning));
            LabelPage* page = XCanvasSingleton::Instance().RootPage;
            for (int i = 0; i < 3; ++i) {
                testsupport::AddRectangle(*page, QRectF(10 + 30 * i, 40, 20, 20));
                page->SaveStateForUndo(); // an edit: the document has changes
            }
            // Stands in for the autosave of the last run. The asserts after it make sure that
            // there is unsaved work to recover before the start under test begins.
            ASSERT_FALSE(page->SaveBeforeClosing().has_value());
            ASSERT_TRUE(page->AutosaveHoldsUnsavedWork());
            platform::Window::DestroyCurrent(); // killed: nothing more is written
        }
        ASSERT_EQ(rectangles(autosave), 3);
        // The texts and titles are matched by index further down, so the two lists must be cleared
        // together.
        dialogs.shown.clear();
        dialogs.titles.clear();
        dialogs.answers = {c.answer};

        App app;
        platform::FileActivatedEventArgs args;
        args.PreviousExecutionState = c.previous;
        args.Files = {platform::StorageFile(named)};
        app.OnFileActivated(args);
        LabelPage* page = XCanvasSingleton::Instance().RootPage;
        ASSERT_NE(page, nullptr);
        // Until the page has loaded, the end of the session writes nothing over the last run's work.
        app.OnSuspending();
        EXPECT_EQ(rectangles(autosave), 3);
        // The question comes only after the page has loaded, which needs the event loop. Up to 200
        // rounds of 10 ms give it about two seconds, and the loop stops as soon as the title
        // appears.
        for (int i = 0; i < 200 && !dialogs.titles.contains(QStringLiteral("Recovered File")); ++i)
            QTest::qWait(10);

        ASSERT_TRUE(dialogs.titles.contains(QStringLiteral("Recovered File")));
        // Entry n of the titles belongs to entry n of the texts. Looking the title up first picks
        // the recovery question even if other dialogs, such as the tips, came before it.
        const QString asked = dialogs.shown.at(dialogs.titles.indexOf(QStringLiteral("Recovered File")));
        EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(kept))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("\"job.labelxml\""))) << asked.toStdString();
        EXPECT_EQ(page->ShapeList->size(), c.shapes);
        EXPECT_EQ(XSingleton::Instance().CurrentFileName, c.title);
        EXPECT_FALSE(XSingleton::Instance().FailSafeOpen);
        EXPECT_EQ(QFileInfo::exists(kept), c.keptAfter);
        if (c.keptAfter) {
            EXPECT_EQ(rectangles(kept), 3); // the last run's work, whole, in a document of its own
        }
        platform::Window::DestroyCurrent();
    }
    // The settings are shared by the whole test program, and the scratch folder is about to
    // vanish.
    settings.remove(QStringLiteral("DocumentDialogFolder"));
}

TEST_F(StartupTest, FileActivationWhileRunningAsksThenOpensInTheRunningWindow)
{
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.labelxml"));
    App app;
    app.OnLaunched(launch(ApplicationExecutionState::NotRunning));
    LabelPage* page = XCanvasSingleton::Instance().RootPage;
    testsupport::AddRectangle(*page, QRectF(10, 10, 20, 20));
    ASSERT_TRUE(testsupport::SaveDocumentAs(*page, other, pickers, dialogs));
    // Empties the page after the save, so the rectangle added next is its only object.
    page->InitAll();
    // No SaveStateForUndo follows, so the page does not count as changed. That is why exactly one
    // question is expected below, and none about saving.
    const auto kept = testsupport::AddRectangle(*page, QRectF(50, 50, 20, 20));
    const int activations = platform::Window::Current().ActivationCount();

    platform::FileActivatedEventArgs args;
    args.PreviousExecutionState = ApplicationExecutionState::Running;
    args.Files = {platform::StorageFile(other)};
    dialogs.shown.clear();
    dialogs.answers = {QStringLiteral("No")};
    app.OnFileActivated(args);
    EXPECT_EQ(XCanvasSingleton::Instance().RootPage, page);
    EXPECT_EQ(rootFrame()->Content(), page);
    EXPECT_EQ(platform::Window::Current().ActivationCount(), activations + 1); // raised
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(page->ShapeList->size(), 1);
    // The same object, not an equal one: after "No" the document in memory has not been touched.
    EXPECT_EQ(page->ShapeList->front(), kept);

    dialogs.answers = {QStringLiteral("Yes")};
    app.OnFileActivated(args);
    EXPECT_EQ(XCanvasSingleton::Instance().RootPage, page);
    ASSERT_EQ(page->ShapeList->size(), 1);
    // The count is 1 before and after opening, so identity and position tell the documents apart:
    // the one drawn here stood at x = 50, the one from the file at x = 10.
    EXPECT_NE(page->ShapeList->front(), kept);
    EXPECT_EQ(page->ShapeList->front()->x, 10);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, other);
}

// A document handed over while the designer holds unsaved changes: after "Open it?" comes the question Open and
// closing ask, and only Save (completed) or Don't Save lets the handed-over document in.
TEST_F(StartupTest, FileActivationWhileRunningAsksAboutUnsavedChanges)
{
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.labelxml"));
    const QString mine = folder.filePath(QStringLiteral("mine.labelxml"));
    App app;
    app.OnLaunched(launch(ApplicationExecutionState::NotRunning));
    LabelPage* page = XCanvasSingleton::Instance().RootPage;
    testsupport::AddRectangle(*page, QRectF(10, 10, 20, 20));
    ASSERT_TRUE(testsupport::SaveDocumentAs(*page, other, pickers, dialogs));

    const QString launched =
        QStringLiteral("A Label file \"other.labelxml\" has been launched. Do you want Tagwright to Open it?");
    const QString unsaved =
        QStringLiteral("Do you want to save the changes to the label before opening other.labelxml?");
    // The answers are used in order, the first for "Open it?" and the second for the unsaved
    // changes. An empty savedTo is a picker closed without a choice. Only the last two rows let
    // the other document in.
    const struct {
        const char* name;
        QStringList answers;
        QString savedTo;
        bool opens;
    } cases[] = {
        {"cancelled at the question", {"Yes", "Cancel"}, {}, false},
        {"save cancelled in its picker", {"Yes", "Save"}, {}, false},
        {"changes given up", {"Yes", "Don't Save"}, {}, true},
        {"changes saved first", {"Yes", "Save", "OK"}, mine, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One page serves all rows, so each starts by dropping what the row before left open.
        page->InitAll();
        // A row that opened the other file leaves its name as the current one. Back to untitled,
        // Save has to go through the picker, which is what the second and fourth rows are about.
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        const auto kept = testsupport::AddRectangle(*page, QRectF(50, 50, 20, 20));
        page->SaveStateForUndo(); // drawn as the user draws: a change
        ASSERT_TRUE(page->HasUnsavedChanges());
        QFile::remove(mine);

        platform::FileActivatedEventArgs args;
        args.PreviousExecutionState = ApplicationExecutionState::Running;
        args.Files = {platform::StorageFile(other)};
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        pickers.saveAnswers = {c.savedTo};
        app.OnFileActivated(args);

        // A minimum, since the saving row has an answer ready for a further dialog. Only the first
        // two texts are compared.
        ASSERT_GE(dialogs.shown.size(), 2);
        EXPECT_EQ(dialogs.shown.mid(0, 2), (QStringList{launched, unsaved}));
        EXPECT_EQ(XCanvasSingleton::Instance().RootPage, page);
        // Both outcomes leave one object, so the branches below decide by identity which document
        // it belongs to.
        ASSERT_EQ(page->ShapeList->size(), 1);
        if (c.opens) {
            EXPECT_NE(page->ShapeList->front(), kept);
            EXPECT_EQ(page->ShapeList->front()->x, 10);
            EXPECT_EQ(XSingleton::Instance().CurrentFileName, other);
            EXPECT_FALSE(page->HasUnsavedChanges());
        } else {
            EXPECT_EQ(page->ShapeList->front(), kept);
            EXPECT_TRUE(page->HasUnsavedChanges());
        }
        // What was saved first is the document the hand-over replaced.
        EXPECT_EQ(QFileInfo(mine).isFile(), !c.savedTo.isEmpty());
        if (!c.savedTo.isEmpty()) {
            // The drawn rectangle is at x = 50 and the one in the other file at x = 10, so this
            // shows that the page's own work was saved before it was replaced.
            EXPECT_TRUE(testsupport::FileBytes(mine).contains("<x>50</x>"));
        }
    }
}

TEST_F(StartupTest, GenericActivationReplacesTheContentOrShowsNothingWithoutArguments)
{
    App app;
    app.OnLaunched(launch(ApplicationExecutionState::NotRunning));
    platform::Frame* launchFrame = rootFrame();

    app.OnActivated(nullptr);
    EXPECT_EQ(rootFrame(), launchFrame); // the MainPage frame is never shown

    // The launch has already cleared the flag. It is raised again so that the last check shows the
    // activation clearing it.
    XSingleton::Instance().FailSafeOpen = true;
    platform::ActivatedEventArgs args;
    app.OnActivated(&args);
    // The old frame may be gone by now; its pointer is only compared, never followed.
    ASSERT_NE(rootFrame(), launchFrame);
    EXPECT_NE(qobject_cast<LabelPage*>(rootFrame()->Content()), nullptr);
    EXPECT_EQ(XCanvasSingleton::Instance().RootPage, rootFrame()->Content());
    EXPECT_FALSE(XSingleton::Instance().FailSafeOpen);
}

TEST_F(StartupTest, NavigationFailureNamesThePage)
{
    App::PageTypes pages = App::PageTypes::Default();
    // Only the factory of the label page is replaced, so the launch takes its normal path until it
    // creates the page. The text thrown here must not be what the caller sees: the error that
    // comes out names the page.
    pages.labelPage.Create = []() -> platform::Page* { throw std::runtime_error("markup failed"); };
    App app(pages);
    try {
        app.OnLaunched(launch(ApplicationExecutionState::NotRunning));
        FAIL() << "the failed navigation was not raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to load Page Rad.Iviru.XCanvas.LabelPage");
    }
}

TEST_F(StartupTest, PosterKindStartsOnTheGalleryUnlessRecovering)
{
    XSingleton::Instance().POSTERAPP = true;
    App app;
    app.OnLaunched(launch(ApplicationExecutionState::NotRunning));
    EXPECT_NE(qobject_cast<GalleryPage*>(rootFrame()->Content()), nullptr) << "the poster kind starts on the gallery";
    EXPECT_EQ(XSingleton::Instance().GalleryAction, QString());
    // Without a window the second launch builds its content anew, so the page found afterwards is
    // not the gallery from the first. POSTERAPP is still true, which shows that recovery outranks
    // the poster kind.
    platform::Window::DestroyCurrent();
    app.OnLaunched(launch(ApplicationExecutionState::Terminated));
    EXPECT_NE(qobject_cast<LabelPage*>(rootFrame()->Content()), nullptr);
    XSingleton::Instance().POSTERAPP = false;
}

TEST_F(StartupTest, SecondLaunchHandsOverToTheRunningInstance)
{
    QTemporaryDir folder;
    // All three application objects get the same folder, which is how the later two find the
    // first.
    platform::Application first({}, folder.path());
    ASSERT_TRUE(first.AcquireInstance());
    App app;
    first.Start(app);
    platform::Page* page = rootFrame()->Content();
    const int activations = platform::Window::Current().ActivationCount();

    platform::Application second({}, folder.path());
    EXPECT_FALSE(second.AcquireInstance());
    // The request reaches the first instance through the event loop of this same process, so the
    // test has to wait for it with events running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform::Window::Current().ActivationCount() > activations; }, 5000));
    EXPECT_EQ(rootFrame()->Content(), page);

    // `tagwright file.labelxml` while the designer runs: the file opens in the running window.
    auto* designer = qobject_cast<LabelPage*>(page);
    ASSERT_NE(designer, nullptr);
    testsupport::AddRectangle(*designer, QRectF(10, 10, 20, 20));
    testsupport::AddRectangle(*designer, QRectF(40, 10, 20, 20));
    const QString document = folder.filePath(QStringLiteral("handed over.labelxml"));
    ASSERT_TRUE(testsupport::SaveDocumentAs(*designer, document, pickers, dialogs));
    // The page is emptied after the save, so the two objects awaited below can only come from the
    // file. It also leaves no changes that would bring up a second question.
    designer->InitAll();
    dialogs.answers = {QStringLiteral("Yes")};
    platform::Application third({QStringLiteral("handed over.labelxml")}, folder.path());
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(folder.path()); // the name is relative to where the second launch was typed
    EXPECT_FALSE(third.AcquireInstance());
    // Restored before the wait, so the running instance does not handle the request with the other
    // folder as its current one. The file is found only if the second launch resolved the name.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(QTest::qWaitFor([&] { return designer->ShapeList->size() == 2; }, 5000));
    EXPECT_EQ(rootFrame()->Content(), page);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, document);
    first.EndCleanly();
}

namespace {

// Starts the real program on its own data folder, without a display, and waits until its run has begun.
class RunningDesigner {
public:
    // The environment must be complete before the start, because a process takes it over at that
    // moment. It stays a member so that a test can start a second process with the same data
    // folder.
    explicit RunningDesigner(const QStringList& arguments = {})
    {
        env.insert(QStringLiteral("TAGWRIGHT_DATA_DIR"), data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Turns off the leak report of AddressSanitizer, which could otherwise change the exit
        // code the tests check. A build without the sanitizer ignores the variable.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TAGWRIGHT_EXECUTABLE), arguments);
    }
    // Ends the program even when a test stopped early, and waits for it so that it no longer
    // writes when the data folder is removed.
    ~RunningDesigner()
    {
        process.kill();
        process.waitForFinished(10000);
    }
    // Once the marker names this process: its run has begun and a termination signal is handled.
    bool started()
    {
        return process.waitForStarted(10000)
               && QTest::qWaitFor(
                   [&] {
                       QFile file(marker());
                       // The first word of the marker is the process id. A marker left by an
                       // earlier run on the same folder holds another id, and an empty file gives
                       // 0, so neither is taken for this run.
                       return file.open(QIODevice::ReadOnly)
                              && file.readAll().split(' ').value(0).toLongLong() == process.processId();
                   },
                   20000);
    }
    QString marker() const { return data.filePath(QStringLiteral("session.marker")); }

    // Declared first and so destroyed last: the folder is removed only after the process object is
    // gone.
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess process;
};

// A font imported in an earlier run is known to the font engine from the start, before any text asks for it.
TEST(StartupFonts, ImportedFontsAreRegisteredAtStart)
{
    const QString folder =
        QDir(platform::ApplicationData::Current().LocalFolder()).filePath(QStringLiteral("ImportedFonts"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString font = QDir(folder).filePath(QStringLiteral("ProbeRestart.ttf"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/fonts/make_probe_font.py"), font,
                                 QStringLiteral("Tagwright Probe Restart")}),
              0);
    // Makes sure that the font is unknown beforehand, or the check after SetupFonts would prove
    // nothing.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Tagwright Probe Restart")));
    App app;
    app.SetupFonts();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Tagwright Probe Restart")));
    XSingleton& state = XSingleton::Instance();
    ASSERT_EQ(state.ImportedFontsListMinusBarcode.size(), 1);
    EXPECT_EQ(state.ImportedFontsListMinusBarcode.first()->ActualName, QStringLiteral("Tagwright Probe Restart"));
    // The file and the singleton's lists outlive this test, so both are put back for the tests
    // that follow.
    QFile::remove(font);
    state.ImportedFontsList.clear();
    state.SortOutBarcodeFontsAndNonBarcodeFonts();
}

} // namespace

TEST(Program, KilledRunMakesTheNextLaunchRecover)
{
    RunningDesigner designer;
    ASSERT_TRUE(designer.started());
    // On Unix this is SIGKILL, which a program cannot handle, so no clean-up of its own can run.
    designer.process.kill();
    // The process must be gone before this one tries to become the instance on the same data
    // folder.
    designer.process.waitForFinished(10000);

    // The next start, in this process, finds the run ended without a clean exit.
    platform::Window::DestroyCurrent();
    XSingleton::Instance().FailSafeOpen = false;
    platform::Application next({}, designer.data.path());
    ASSERT_TRUE(next.AcquireInstance());
    App app;
    next.Start(app);
    EXPECT_EQ(next.PreviousExecutionState(), ApplicationExecutionState::Terminated);
    EXPECT_TRUE(XSingleton::Instance().FailSafeOpen);
    next.EndCleanly();
    platform::Window::DestroyCurrent();
}

TEST(Program, ATerminationSignalAutosavesAndTheNextLaunchRecovers)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("three.labelxml"));
    {
        // The writer, its dialogs and its pickers live only in this block, so the real program
        // starts after the document is complete and the window closed.
        testsupport::FakeMessageDialogs dialogs;
        testsupport::FakePickers pickers;
        platform::Window::DestroyCurrent();
        XSingleton::Instance().FailSafeOpen = false;
        App writer;
        platform::LaunchActivatedEventArgs args;
        writer.OnLaunched(args);
        LabelPage* page = XCanvasSingleton::Instance().RootPage;
        for (int i = 0; i < 3; ++i)
            testsupport::AddRectangle(*page, QRectF(10 + 30 * i, 10, 20, 20));
        ASSERT_TRUE(testsupport::SaveDocumentAs(*page, document, pickers, dialogs));
        platform::Window::DestroyCurrent();
    }
    auto rectangles = [](const QByteArray& bytes) { return bytes.count("<ShapeType>XRectangle</ShapeType>"); };
    ASSERT_EQ(rectangles(testsupport::FileBytes(document)), 3);

    RunningDesigner designer({document});
    ASSERT_TRUE(designer.started());
    // A second program on the same data folder must hand over and exit with success while the
    // first goes on running.
    QProcess second;
    second.setProcessEnvironment(designer.env);
    second.start(QStringLiteral(TAGWRIGHT_EXECUTABLE), {designer.data.filePath(QStringLiteral("a.labelxml"))});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(designer.process.state(), QProcess::Running);

    // SIGTERM: the document is autosaved and the run counts as ended by the system. The next launch, with no
    // file named, reopens the autosave: its own autosave (a new file) holds the same objects.
    const QString autosave = designer.data.filePath(QStringLiteral("CurrentLabel.labelxml"));
    // The inode number tells a newly written autosave from the old file, which equal contents
    // could not. 0 stands for a missing file.
    auto inode = [&] {
        struct stat info = {};
        return ::stat(QFile::encodeName(autosave).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    auto terminate = [&] {
        designer.process.terminate();
        ASSERT_TRUE(designer.process.waitForFinished(30000));
        EXPECT_EQ(designer.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(designer.process.exitCode(), 0);
        // The marker stays although the exit is normal with code 0. This is what lets the next
        // launch see that the run did not end by a clean quit.
        EXPECT_TRUE(QFileInfo::exists(designer.marker()));
        EXPECT_EQ(rectangles(testsupport::FileBytes(autosave)), 3);
    };
    terminate();
    const ino_t first = inode();
    EXPECT_NE(first, ino_t(0));

    // A signal that arrives before the new page has reopened the autosave leaves that file as it is (the
    // run still counts as ended by the system, so the next launch recovers again); once the page has
    // reopened it, the signal writes a new autosave of the same objects.
    bool rewritten = false;
    // Starts and ends the program with growing waits until one run has had time to reopen the
    // autosave, so a fast machine finishes early and a slow one gets up to 8 seconds. Each round
    // also checks, in terminate, that the three rectangles are still there.
    for (int wait : {0, 250, 1000, 3000, 8000}) {
        SCOPED_TRACE(wait);
        // No file is named, so the objects can come only from the autosave. The process object
        // keeps its environment and with it the data folder.
        designer.process.start(QStringLiteral(TAGWRIGHT_EXECUTABLE), QStringList{});
        ASSERT_TRUE(designer.started());
        QTest::qWait(wait);
        terminate();
        if (inode() != first) {
            rewritten = true;
            break;
        }
    }
    EXPECT_TRUE(rewritten);
}

TEST(Program, WithoutAUsableDisplayItSaysSoInOneLineAndFails)
{
    // An X display whose server hangs up on every client: it passes the check that a socket answers, and
    // fails only inside Qt's platform start.
    QLocalServer refusing;
    refusing.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    // Takes the first display number from 600 to 699 whose socket name is free. If all are taken,
    // the assert below stops the test.
    int number = 600;
    while (number < 700 && !refusing.listen(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    ASSERT_TRUE(refusing.isListening());
    QObject::connect(&refusing, &QLocalServer::newConnection, &refusing, [&refusing] {
        while (QLocalSocket* client = refusing.nextPendingConnection()) {
            client->abort();
            // Deleted later and not at once, as this runs inside a signal of the server that owns
            // the socket.
            client->deleteLater();
        }
    });

    const struct {
        const char* name;
        QString display;
    } cases[] = {
        {"no display", QString()},
        {"a display that refuses", QStringLiteral(":%1").arg(number)},
    };
    for (const auto& c : cases) {
        QTemporaryDir data;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Whatever display or platform plugin the tests themselves run with must not reach the
        // program, or it would start normally.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!c.display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), c.display);
        env.insert(QStringLiteral("TAGWRIGHT_DATA_DIR"), data.path());
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess designer;
        designer.setProcessEnvironment(env);
        designer.start(QStringLiteral(TAGWRIGHT_EXECUTABLE), {});
        ASSERT_TRUE(designer.waitForStarted(10000)) << c.name;
        // The refusing server needs the event loop while the program tries it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return designer.state() == QProcess::NotRunning; }, 20000)) << c.name;
        EXPECT_EQ(designer.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(designer.exitCode(), 1) << c.name;
        // Silence would also count as one line, because splitting an empty text gives one empty
        // entry. The search for "display" below rules that out.
        const QStringList lines =
            QString::fromLocal8Bit(designer.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 1) << c.name << ": " << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lines.front().contains(QStringLiteral("display"))) << lines.front().toStdString();
    }
}
