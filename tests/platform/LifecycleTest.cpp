/*
 * Tests what survives between runs of a program and between two running copies of it, mostly with
 * real child processes sharing a temporary folder. A child gets the folder and a mode, and prints
 * one line once it has taken its place. The tests read that line before they kill the child or
 * start the next one, which keeps the order of events fixed. Session markers tell a killed run
 * from a clean one, and single-instance locks choose one primary. The last test needs no child and
 * turns command lines into activation arguments.
 */
#include "platform/Application.h"
#include "platform/SessionMarker.h"
#include "platform/SingleInstance.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Starts the stand-in designer on `folder` and returns what it reported of the previous run.
QString runChild(QProcess& child, const QString& folder, const char* mode)
{
    child.start(QStringLiteral(SESSION_CHILD), {folder, QString::fromLatin1(mode)});
    // Both waits are bounded, so a child that fails to start or stays silent gives a text that no
    // expectation matches instead of stalling the tests. Once the line is here, whatever the child
    // did before printing it is done.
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
    // The first process must be gone before the second looks at the folder, or its marker would
    // still belong to a running instance.
    first.waitForFinished(5000);

    QProcess second;
    EXPECT_EQ(runChild(second, folder.path(), "clean"), QStringLiteral("terminated"));
    second.waitForFinished(5000);

    QProcess third;
    // The second run ended by itself, so the termination it reported must not show up again in the
    // third.
    EXPECT_EQ(runChild(third, folder.path(), "clean"), QStringLiteral("clean"));
    third.waitForFinished(5000);
}

TEST(SessionMarker, MarkerOfARunningInstanceIsNotATermination)
{
    QTemporaryDir folder;
    QProcess running;
    ASSERT_EQ(runChild(running, folder.path(), "hang"), QStringLiteral("clean"));
    SessionMarker marker(folder.path());
    // Begin returns true for a run that was terminated. The child is still alive in the same
    // folder, so the marker it left must give false.
    EXPECT_FALSE(marker.Begin());
    marker.End();
    running.kill();
    running.waitForFinished(5000);
}

TEST(SessionMarker, MarkerNobodyHoldsIsATerminationWhateverItNames)
{
    QFile bootFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    ASSERT_TRUE(bootFile.open(QIODevice::ReadOnly));
    // The kernel ends the boot id with a newline, which trimmed removes before the id goes into a
    // marker line.
    const QByteArray boot = bootFile.readAll().trimmed();
    // Process 1 always runs, and so do we: a process id alone proves nothing, only the held lock does.
    const QByteArray markers[] = {
        "1 " + boot, "1 00000000-0000-0000-0000-000000000000",
        "1",         "",
        "garbage",   QByteArray::number(static_cast<qint64>(::getpid())) + ' ' + boot,
    };
    // Each text gets a folder of its own, so no marker from an earlier round can influence the
    // next. Empty and unreadable texts must count as a termination just like well-formed ones.
    for (const QByteArray& text : markers) {
        QTemporaryDir folder;
        SessionMarker marker(folder.path());
        // The marker object exists first only to tell the path. The file is written and closed
        // before Begin, so Begin finds it with nobody holding it.
        QFile file(marker.FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        EXPECT_TRUE(marker.Begin()) << text.constData();
        marker.End();
    }
}

namespace {

// A stand-in designer started without anyone to reap it: once killed it stays a zombie, whose process id still
// answers kill(pid, 0), until ReapZombie.
struct UnreapedChild {
    // Both members stay at -1 until there is something to release, which is what the destructor
    // tests for.
    pid_t pid = -1;
    int output = -1;

    UnreapedChild(const QString& folder, const char* mode)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, and its copy of the read
        // end is closed.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        // argv points into these two byte arrays, so they have to live until posix_spawn has
        // returned.
        const QByteArray program = QByteArrayLiteral(SESSION_CHILD);
        const QByteArray where = QFile::encodeName(folder);
        char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(where.constData()),
                        const_cast<char*>(mode), nullptr};
        // After a failed spawn the content of pid is unspecified, so it is set back to -1 by hand.
        if (posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ) != 0)
            pid = -1;
        // The parent gives up its write end after the spawn. Otherwise a child that died without
        // printing would leave FirstLine waiting for an end of file that never comes.
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        output = pipeFds[0];
    }
    ~UnreapedChild()
    {
        // The check matters because kill with a pid of -1 signals every process this user may
        // signal. A child that is already a zombie goes the same way: the signal changes nothing
        // and waitpid reaps it.
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (output >= 0)
            ::close(output);
    }
    QString FirstLine() const
    {
        QByteArray line;
        char c;
        // Reading byte by byte stops exactly at the newline. It also ends after 64 characters, at
        // end of file or on an error, and then returns what has arrived so far, possibly nothing.
        while (line.size() < 64 && ::read(output, &c, 1) == 1 && c != '\n')
            line += c;
        return QString::fromLatin1(line);
    }
    // Kills the child and waits until it is a zombie, without reaping it.
    bool KillAndLeaveUnreaped() const
    {
        ::kill(pid, SIGKILL);
        siginfo_t info{};
        // WNOWAIT reports the exit but leaves the child waitable, so it remains a zombie. Signal 0
        // only asks whether the process id is still taken, which confirms it.
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == 0 && ::kill(pid, 0) == 0;
    }
};

} // namespace

TEST(SessionMarker, KilledRunLeftUnreapedIsATerminationAndBlocksNoInstance)
{
    QTemporaryDir folder;
    UnreapedChild session(folder.path(), "hang");
    ASSERT_GT(session.pid, 0);
    ASSERT_EQ(session.FirstLine(), QStringLiteral("clean"));
    UnreapedChild instance(folder.path(), "instance");
    ASSERT_EQ(instance.FirstLine(), QStringLiteral("primary"));
    // Both children have to be zombies before the checks start, so that their process ids still
    // look alive while their locks are gone.
    ASSERT_TRUE(session.KillAndLeaveUnreaped());
    ASSERT_TRUE(instance.KillAndLeaveUnreaped());

    SessionMarker marker(folder.path());
    EXPECT_TRUE(marker.Begin());
    SingleInstance next(SingleInstance::KeyForFolder(folder.path()), folder.filePath(QStringLiteral("instance.lock")));
    ASSERT_TRUE(next.Acquire({}));
    // Against a zombie holder the launch would wait for an answer in vain and run without listening.
    EXPECT_TRUE(next.IsPrimary());
    marker.End();
}

namespace {

// Instances meet only if they share both key and lock file. Keeping the file in the temporary
// folder separates the tests from each other.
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
    // The spy is connected before the second launch, so the signal cannot slip by unseen.
    QSignalSpy handedOver(&first, &SingleInstance::ActivationRequested);

    SingleInstance second(key, lockIn(folder));
    // Both objects live in this one process, so the lock has to keep out a second holder even
    // there. False tells the caller that its arguments went to the first instance.
    EXPECT_FALSE(second.Acquire({QStringLiteral("/tmp/a.labelxml")}));
    EXPECT_FALSE(second.IsPrimary());

    // The spy waits for a further emission, so this passes only if the signal comes after Acquire
    // of the second has returned, when the event loop runs.
    ASSERT_TRUE(handedOver.wait(5000));
    EXPECT_EQ(handedOver.front().front().toStringList(), QStringList{QStringLiteral("/tmp/a.labelxml")});
}

TEST(SingleInstance, KilledInstanceLeavesNothingThatBlocksTheNext)
{
    QTemporaryDir folder;
    QProcess killed;
    // Waiting for the answer makes sure the child really became primary before it is killed.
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
    // runChild blocks without running this process's event loop. The later launch therefore
    // reports its success first, and the wait below then lets the signal arrive.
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
        // start returns without waiting for the process, so the six launches overlap and compete
        // for the lock.
        launches.back()->start(QStringLiteral(SESSION_CHILD), {folder.path(), QStringLiteral("instance")});
    }
    QStringList answers;
    for (auto& launch : launches) {
        launch->waitForReadyRead(10000);
        answers.append(QString::fromLatin1(launch->readLine()).trimmed());
    }
    // One primary and five handed over account for all six launches. A launch that gave no answer
    // adds an empty text and makes one of the counts fall short.
    EXPECT_EQ(answers.count(QStringLiteral("primary")), 1) << answers.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(answers.count(QStringLiteral("handed-over")), 5) << answers.join(QLatin1Char(' ')).toStdString();
    for (auto& launch : launches) {
        launch->kill();
        launch->waitForFinished(5000);
    }
}

TEST(Activation, CommandLineFilesMakeAFileActivation)
{
    // A relative name is resolved against the folder in the last argument, so label.labelxml under
    // /home/u becomes /home/u/label.labelxml. The test creates no such file.
    const auto files = Application::ArgumentsFor({QStringLiteral("label.labelxml")},
                                                 ApplicationExecutionState::NotRunning, QStringLiteral("/home/u"));
    // The kind must be asserted before the static_cast below, which checks nothing itself.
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

    // An argument that is an option names no file, so this is a plain launch, and the previous
    // state is passed on unchanged.
    const auto launch = Application::ArgumentsFor({QStringLiteral("--verbose")}, ApplicationExecutionState::Terminated,
                                                  QStringLiteral("/"));
    EXPECT_EQ(launch->Kind, ActivationKind::Launch);
    EXPECT_EQ(launch->PreviousExecutionState, ApplicationExecutionState::Terminated);
}
