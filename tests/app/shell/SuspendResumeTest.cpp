// Suspension and what follows it, on the application object with the real lifecycle: minimising and restoring
// keep the document in memory, a termination signal saves it and the next launch reopens it, a clean quit
// leaves the next launch a new document.
#include "app/shell/App.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "designer/DesignerPageFixture.h"
#include "designer/LabelPage.h"
#include "platform/Application.h"
#include "platform/ApplicationData.h"
#include "platform/Window.h"

#include "support/DesignerDocuments.h"
#include "support/FakeDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace Rad::Iviru::XCanvas;
using platform::ApplicationExecutionState;
using Rad::Iviru::Util::XSingleton;

namespace {

int Rectangles(const QByteArray& bytes)
{
    return bytes.count("<ShapeType>XRectangle</ShapeType>");
}

class SuspendResumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Window::DestroyCurrent();
        // The autosave lives in the local folder, which this test program owns.
        local = QDir(platform::ApplicationData::Current().LocalFolder());
        RemoveLeftovers();
        XSingleton::Instance().FailSafeOpen = false;
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
    }
    void TearDown() override
    {
        platform::Window::DestroyCurrent();
        // Other tests of this program start pages that would reopen an autosave left here.
        RemoveLeftovers();
    }
    void RemoveLeftovers() const
    {
        designertest::RemoveAutosave();
        QFile::remove(local.filePath(QStringLiteral("session.marker")));
    }

    QString autosave() const { return local.filePath(QStringLiteral("CurrentLabel.labelxml")); }

    // One run of the program in this process: its lifecycle, the application object and the designer page
    // once it has loaded.
    struct Run {
        explicit Run(const QString& folder) : lifecycle({}, folder)
        {
            EXPECT_TRUE(lifecycle.AcquireInstance());
            lifecycle.Start(app);
            page = XCanvasSingleton::Instance().RootPage;
            // The page loads once it is shown; the reopening of an autosave happens then.
            QTest::qWait(50);
            QCoreApplication::processEvents();
        }
        platform::Application lifecycle;
        App app;
        LabelPage* page = nullptr;
    };

    QDir local;
    testsupport::FakeMessageDialogs dialogs;
    testsupport::FakePickers pickers;
};

TEST_F(SuspendResumeTest, SuspendWithoutADesignerPageWritesNothing)
{
    App app;
    ASSERT_EQ(XCanvasSingleton::Instance().RootPage, nullptr);
    app.OnSuspending();
    EXPECT_FALSE(QFileInfo::exists(autosave()));
}

TEST_F(SuspendResumeTest, SuspendBeforeTheAutosaveIsReopenedKeepsIt)
{
    QFile previous(autosave());
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the document of the terminated run");
    previous.close();
    platform::Window::DestroyCurrent();
    App app;
    platform::LaunchActivatedEventArgs args;
    args.PreviousExecutionState = ApplicationExecutionState::Terminated;
    app.OnLaunched(args); // the page exists; it reopens the autosave only once it has loaded
    ASSERT_NE(XCanvasSingleton::Instance().RootPage, nullptr);
    ASSERT_TRUE(XSingleton::Instance().FailSafeOpen);
    app.OnSuspending();
    EXPECT_EQ(testsupport::FileBytes(autosave()), QByteArray("the document of the terminated run"));
    XSingleton::Instance().FailSafeOpen = false;
    app.OnSuspending();
    EXPECT_EQ(Rectangles(testsupport::FileBytes(autosave())), 0);
    EXPECT_TRUE(testsupport::FileBytes(autosave()).startsWith("<?xml"));
}

TEST_F(SuspendResumeTest, MinimiseAndRestoreKeepTheDocumentInMemory)
{
    Run run(local.path());
    ASSERT_NE(run.page, nullptr);
    dialogs.shown.clear(); // the first run's tips
    std::vector<std::shared_ptr<XShape>> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(testsupport::AddRectangle(*run.page, QRectF(10 + 30 * i, 10, 20, 20)));
    run.page->SaveStateForUndo();
    run.page->SaveStateForUndo();
    const auto undo = run.page->undoShapeListList.size();
    XSingleton::Instance().CurrentFileName = QStringLiteral("/labels/kept.labelxml");

    platform::Window& window = platform::Window::Current();
    QSignalSpy suspending(&run.lifecycle, &platform::Application::Suspending);
    QSignalSpy resuming(&run.lifecycle, &platform::Application::Resuming);
    window.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    ASSERT_EQ(suspending.count(), 1);
    EXPECT_EQ(Rectangles(testsupport::FileBytes(autosave())), 3);

    window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    ASSERT_EQ(resuming.count(), 1);
    // Nothing was reopened: the same objects, the same history, the same name.
    ASSERT_EQ(run.page->ShapeList->size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.page->ShapeList->at(i), objects[i]);
    EXPECT_EQ(run.page->undoShapeListList.size(), undo);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("/labels/kept.labelxml"));
    EXPECT_FALSE(XSingleton::Instance().FailSafeOpen);
    EXPECT_FALSE(XSingleton::Instance().Busy);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    run.lifecycle.EndCleanly();
}

TEST_F(SuspendResumeTest, WhatTheNextLaunchOpens)
{
    const struct {
        const char* name;
        bool terminated;
        int objectsNext;
        QString nameNext;
    } cases[] = {
        {"a termination signal, then a launch", true, 3, QStringLiteral("Recovered File")},
        {"a clean quit, then a launch", false, 0, QStringLiteral("<Untitled>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(autosave());
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        {
            Run first(local.path());
            ASSERT_NE(first.page, nullptr);
            for (int i = 0; i < 3; ++i)
                testsupport::AddRectangle(*first.page, QRectF(10 + 30 * i, 10, 20, 20));
            if (c.terminated) {
                std::raise(SIGTERM);
                ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(autosave()); }, 5000));
            } else {
                platform::Window::Current().close();
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(Rectangles(testsupport::FileBytes(autosave())), 3);
            // What the program's entry does when its event loop returns.
            first.lifecycle.EndCleanly();
            platform::Window::DestroyCurrent();
        }
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        Run next(local.path());
        EXPECT_EQ(next.lifecycle.PreviousExecutionState(),
                  c.terminated ? ApplicationExecutionState::Terminated : ApplicationExecutionState::NotRunning);
        ASSERT_NE(next.page, nullptr);
        EXPECT_EQ(next.page->ShapeList->size(), c.objectsNext);
        EXPECT_EQ(XSingleton::Instance().CurrentFileName, c.nameNext);
        EXPECT_FALSE(XSingleton::Instance().FailSafeOpen);
        next.lifecycle.EndCleanly();
        platform::Window::DestroyCurrent();
    }
}

} // namespace
