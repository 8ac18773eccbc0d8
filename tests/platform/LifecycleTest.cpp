#include "platform/Application.h"
#include "platform/SessionMarker.h"
#include "platform/SingleInstance.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <vector>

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

TEST(SessionMarker, MarkerOfAnEarlierBootIsATerminationWhateverRunsUnderItsId)
{
    QFile bootFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    ASSERT_TRUE(bootFile.open(QIODevice::ReadOnly));
    const QByteArray boot = bootFile.readAll().trimmed();
    // Process 1 always runs; only the boot it was recorded in decides.
    const struct {
        QByteArray marker;
        bool terminated;
    } cases[] = {
        {"1 " + boot, false},
        {"1 00000000-0000-0000-0000-000000000000", true},
        {"1", false}, // a marker without a boot id is taken as one of this boot
        {"", true},
        {"garbage", true},
        // Nothing runs under our own id but us: an earlier run under it ended without a clean exit.
        {QByteArray::number(static_cast<qint64>(::getpid())) + ' ' + boot, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        SessionMarker marker(folder.path());
        QFile file(marker.FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.marker);
        file.close();
        EXPECT_EQ(marker.Begin(), c.terminated) << c.marker.constData();
        marker.End();
    }
}

namespace {

QString lockIn(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("instance.lock"));
}

} // namespace

TEST(SingleInstance, SecondLaunchHandsItsArgumentsToTheFirst)
{
    QTemporaryDir folder;
    const QString key = SingleInstance::KeyForFolder(folder.path());
    SingleInstance first(key, lockIn(folder));
    ASSERT_TRUE(first.Acquire({}));
    EXPECT_TRUE(first.IsPrimary());
    QSignalSpy handedOver(&first, &SingleInstance::ActivationRequested);

    SingleInstance second(key, lockIn(folder));
    EXPECT_FALSE(second.Acquire({QStringLiteral("/tmp/a.labelxml")}));
    EXPECT_FALSE(second.IsPrimary());

    ASSERT_TRUE(handedOver.wait(5000));
    EXPECT_EQ(handedOver.front().front().toStringList(), QStringList{QStringLiteral("/tmp/a.labelxml")});
}

TEST(SingleInstance, KilledInstanceLeavesNothingThatBlocksTheNext)
{
    QTemporaryDir folder;
    QProcess killed;
    ASSERT_EQ(runChild(killed, folder.path(), "instance"), QStringLiteral("primary"));
    killed.kill(); // its lock file and socket stay behind
    killed.waitForFinished(5000);

    const QString key = SingleInstance::KeyForFolder(folder.path());
    SingleInstance next(key, lockIn(folder));
    ASSERT_TRUE(next.Acquire({}));
    ASSERT_TRUE(next.IsPrimary());
    QSignalSpy handedOver(&next, &SingleInstance::ActivationRequested);
    // The socket answering now is the new primary's.
    QProcess later;
    EXPECT_EQ(runChild(later, folder.path(), "instance"), QStringLiteral("handed-over"));
    EXPECT_TRUE(handedOver.wait(5000));
    later.waitForFinished(5000);
}

TEST(SingleInstance, LaunchesAtTheSameMomentMakeOnePrimary)
{
    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> launches;
    for (int i = 0; i < 6; ++i) {
        launches.push_back(std::make_unique<QProcess>());
        launches.back()->start(QStringLiteral(SESSION_CHILD), {folder.path(), QStringLiteral("instance")});
    }
    QStringList answers;
    for (auto& launch : launches) {
        launch->waitForReadyRead(10000);
        answers.append(QString::fromLatin1(launch->readLine()).trimmed());
    }
    EXPECT_EQ(answers.count(QStringLiteral("primary")), 1) << answers.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(answers.count(QStringLiteral("handed-over")), 5) << answers.join(QLatin1Char(' ')).toStdString();
    for (auto& launch : launches) {
        launch->kill();
        launch->waitForFinished(5000);
    }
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

    // A folder handed over is no document: the activation carries an absent file.
    QTemporaryDir folder;
    const auto folderArgs =
        Application::ArgumentsFor({folder.path()}, ApplicationExecutionState::NotRunning, QStringLiteral("/"));
    ASSERT_EQ(folderArgs->Kind, ActivationKind::File);
    ASSERT_EQ(static_cast<const FileActivatedEventArgs&>(*folderArgs).Files.size(), 1);
    EXPECT_TRUE(static_cast<const FileActivatedEventArgs&>(*folderArgs).Files.front().isNull());

    const auto launch = Application::ArgumentsFor({QStringLiteral("--verbose")}, ApplicationExecutionState::Terminated,
                                                  QStringLiteral("/"));
    EXPECT_EQ(launch->Kind, ActivationKind::Launch);
    EXPECT_EQ(launch->PreviousExecutionState, ApplicationExecutionState::Terminated);
}
