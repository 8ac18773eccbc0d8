#include "platform/Application.h"
#include "platform/SessionMarker.h"
#include "platform/SingleInstance.h"

#include "support/QtPrinters.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Starts the stand-in designer on `folder` and returns what it reported of the previous run.
QString runChild(QProcess& child, const QString& folder, const char* mode)
{
    child.start(QStringLiteral(SESSION_CHILD), {folder, QString::fromLatin1(mode)});
    if (!child.waitForStarted(5000) || !child.waitForReadyRead(5000))
        return QStringLiteral("<no answer>");
    return QString::fromLatin1(child.readLine()).trimmed();
}

} // namespace

TEST(SessionMarker, KilledRunIsReportedAsTerminatedOnce)
{
    QTemporaryDir folder;
    QProcess first;
    EXPECT_EQ(runChild(first, folder.path(), "hang"), QStringLiteral("clean"));
    first.kill(); // SIGKILL: no chance to clean up
    first.waitForFinished(5000);

    QProcess second;
    EXPECT_EQ(runChild(second, folder.path(), "clean"), QStringLiteral("terminated"));
    second.waitForFinished(5000);

    QProcess third;
    EXPECT_EQ(runChild(third, folder.path(), "clean"), QStringLiteral("clean"));
    third.waitForFinished(5000);
}

TEST(SessionMarker, MarkerOfARunningInstanceIsNotATermination)
{
    QTemporaryDir folder;
    QProcess running;
    ASSERT_EQ(runChild(running, folder.path(), "hang"), QStringLiteral("clean"));
    SessionMarker marker(folder.path());
    EXPECT_FALSE(marker.Begin());
    marker.End();
    running.kill();
    running.waitForFinished(5000);
}

TEST(SingleInstance, SecondLaunchHandsItsArgumentsToTheFirst)
{
    QTemporaryDir folder;
    const QString key = SingleInstance::KeyForFolder(folder.path());
    SingleInstance first(key);
    ASSERT_TRUE(first.Acquire({}));
    QSignalSpy handedOver(&first, &SingleInstance::ActivationRequested);

    SingleInstance second(key);
    EXPECT_FALSE(second.Acquire({QStringLiteral("/tmp/a.labelxml")}));
    EXPECT_FALSE(second.IsPrimary());

    ASSERT_TRUE(handedOver.wait(5000));
    EXPECT_EQ(handedOver.front().front().toStringList(), QStringList{QStringLiteral("/tmp/a.labelxml")});
}

TEST(SingleInstance, StaleSocketOfAKilledInstanceIsReplaced)
{
    QTemporaryDir folder;
    const QString key = SingleInstance::KeyForFolder(folder.path());
    {
        SingleInstance gone(key);
        ASSERT_TRUE(gone.Acquire({}));
    }
    SingleInstance next(key);
    EXPECT_TRUE(next.Acquire({}));
    EXPECT_TRUE(next.IsPrimary());
}

TEST(Activation, CommandLineFilesMakeAFileActivation)
{
    const auto files = Application::ArgumentsFor({QStringLiteral("label.labelxml")},
                                                 ApplicationExecutionState::NotRunning, QStringLiteral("/home/u"));
    ASSERT_EQ(files->Kind, ActivationKind::File);
    const auto& fileArgs = static_cast<const FileActivatedEventArgs&>(*files);
    ASSERT_EQ(fileArgs.Files.size(), 1);
    EXPECT_EQ(fileArgs.Files.front().Path(), QStringLiteral("/home/u/label.labelxml"));
    EXPECT_EQ(fileArgs.Files.front().FileType(), QStringLiteral(".labelxml"));

    const auto launch = Application::ArgumentsFor({QStringLiteral("--verbose")},
                                                  ApplicationExecutionState::Terminated, QStringLiteral("/"));
    EXPECT_EQ(launch->Kind, ActivationKind::Launch);
    EXPECT_EQ(launch->PreviousExecutionState, ApplicationExecutionState::Terminated);
}
