/*
 * Runs sessions through SuspensionManager with real frames, pages and a file in a local folder.
 * Tests register frames under a key, navigate them to note pages, save, and restore into the same
 * or a new frame; the pages' LoadState and SaveState handlers carry the note in and out of the
 * page state. The session, the known types and the list of loads are shared by the whole process,
 * so the fixture resets them around each test. Results are examined right after SaveAsync and
 * RestoreAsync return, and their failures are unwrapped by innerFailure.
 */
#include "app/pagesupport/SuspensionManager.h"
#include "app/pagesupport/NavigationHelper.h"
#include "app/pagesupport/SessionStateSerializer.h"
#include "support/FullDisk.h"

#include "PageSupportTesting.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Net::Brisvane::Common;
using platform::Frame;
using platform::PageType;

namespace {

// Tests read, replace and remove the saved file directly, so this has to be the name the manager
// itself uses.
const QString FileName = QStringLiteral("_sessionState.xml");

std::vector<std::pair<QString, ObjectDictionary>>& loads()
{
    // Gets one entry for each LoadState event, in order: the page's name and the state it was
    // given, which is null for a page with nothing saved.
    static std::vector<std::pair<QString, ObjectDictionary>> list;
    return list;
}

// A page that keeps the text of its note across navigations and sessions.
class NotePage : public platform::Page {
public:
    explicit NotePage(QString name) : name(std::move(name))
    {
        helper.LoadState.Add([this](NavigationHelper&, LoadStateEventArgs& e) {
            // A plain `name` would mean the constructor's parameter, which hides the member, has
            // been moved from and is not captured.
            loads().emplace_back(this->name, e.PageState);
            if (e.PageState)
                note = e.PageState->value(QStringLiteral("note")).toString();
        });
        // The note is read when the event is raised, not when the handler is added, so text a test
        // sets after navigating is still saved.
        helper.SaveState.Add(
            [this](NavigationHelper&, SaveStateEventArgs& e) { e.PageState->insert(QStringLiteral("note"), note); });
    }
    void OnNavigatedTo(const platform::NavigationEventArgs& e) override { helper.OnNavigatedTo(e); }
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override { helper.OnNavigatedFrom(e); }

    QString name;
    QString note;
    // Declared last, so it is built after the fields its handlers use and destroyed before them.
    NavigationHelper helper{this};
};

// The factory keeps its own copy of the name, because it is called long after this function has
// returned. "A" becomes the type name "Test.Session.A", while the page itself is called just "A".
PageType notePage(const QString& name)
{
    return PageType{QStringLiteral("Test.Session.") + name,
                    [name] { return static_cast<platform::Page*>(new NotePage(name)); }};
}

// The cast is unchecked and holds only because these tests navigate to nothing but note pages. An
// empty frame gives null.
NotePage* shown(const Frame& frame)
{
    return static_cast<NotePage*>(frame.Content());
}

// Every test starts from an empty session in its own local folder, and forgets its frames afterwards.
class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        loads().clear();
        SuspensionManager::SessionState()->clear();
        // Runs again for every test in the process, so the same type names are registered
        // repeatedly.
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")})
            Frame::RegisterPageType(notePage(name));
    }
    void TearDown() override
    {
        // Some tests unregister a frame themselves, and UnregisterFrame throws for a frame that is
        // not registered. The key property tells which ones are left.
        for (Frame* frame : m_registered) {
            if (frame->property(SuspensionManager::FrameSessionStateKeyProperty).isValid())
                SuspensionManager::UnregisterFrame(*frame);
        }
        // A type left in this list would let a later test save a value that it expects to be
        // refused.
        SuspensionManager::KnownTypes().clear();
    }
    // Each frame has its own allocation, so the returned reference stays valid when the vector
    // grows. The frame lives until the fixture is destroyed, even if the test unregisters it and
    // asks for another one with the same key.
    Frame& registered(const QString& key)
    {
        auto& frame = m_frames.emplace_back(std::make_unique<Frame>());
        SuspensionManager::RegisterFrame(*frame, key);
        m_registered.push_back(frame.get());
        return *frame;
    }
    QString filePath() const { return QDir(m_folder.path()).filePath(FileName); }

    // Declared before the frames, so the folder is still there while they are destroyed.
    pagesupporttest::LocalFolder m_folder;
    std::vector<std::unique_ptr<Frame>> m_frames;
    std::vector<Frame*> m_registered;
};

// Returns the exception wrapped inside the manager's own one, so the caller can rethrow it and
// check its type. If nothing is thrown, the test is marked as failed and the result is null; an
// exception of another type passes through.
template <typename F> std::exception_ptr innerFailure(F&& action)
{
    try {
        action();
    } catch (const SuspensionManagerException& e) {
        EXPECT_STREQ(e.what(), "SuspensionManager failed");
        return e.InnerException();
    }
    ADD_FAILURE() << "no SuspensionManagerException";
    return nullptr;
}

} // namespace

TEST_F(Session, AFrameHasOneStateAndAnUnregisteredFramesStateIsNotInTheSession)
{
    Frame frame;
    const ObjectDictionary state = SuspensionManager::SessionStateForFrame(frame);
    EXPECT_EQ(SuspensionManager::SessionStateForFrame(frame), state);
    // The temporary frame lives until the end of this statement, so both frames exist while their
    // states are compared.
    EXPECT_NE(SuspensionManager::SessionStateForFrame(*std::make_unique<Frame>()), state);
    EXPECT_TRUE(SuspensionManager::SessionState()->isEmpty());

    Frame& kept = registered(QStringLiteral("Main"));
    const ObjectDictionary keptState = SuspensionManager::SessionStateForFrame(kept);
    // The session holds the very same dictionary, not a copy, so whatever is put into the frame's
    // state is part of what gets saved.
    EXPECT_EQ(ToObjectDictionary(SuspensionManager::SessionState()->value(QStringLiteral("Main"))), keptState);
}

TEST_F(Session, RegistrationMistakesAreRefusedWithoutChangingAnything)
{
    Frame& frame = registered(QStringLiteral("Main"));
    // Written out instead of using EXPECT_THROW because the message is checked as well as the
    // type.
    try {
        SuspensionManager::RegisterFrame(frame, QStringLiteral("Other"));
        ADD_FAILURE() << "registered twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Frames can only be registered to one session state key");
    }
    EXPECT_EQ(frame.property(SuspensionManager::FrameSessionStateKeyProperty).toString(), QStringLiteral("Main"));

    Frame used;
    // Merely asking for the state is enough to rule out a later registration: the frame now has a
    // dictionary that is not in the session.
    SuspensionManager::SessionStateForFrame(used);
    try {
        SuspensionManager::RegisterFrame(used, QStringLiteral("Late"));
        ADD_FAILURE() << "registered after its state was handed out";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Frames must be either be registered before accessing frame session state, or not registered at all");
    }
    EXPECT_FALSE(used.property(SuspensionManager::FrameSessionStateKeyProperty).isValid());
    EXPECT_FALSE(SuspensionManager::SessionState()->contains(QStringLiteral("Late")));

    EXPECT_THROW(SuspensionManager::UnregisterFrame(used), std::invalid_argument);
}

TEST_F(Session, ARegisteredFramesHistoryAndPageStatesComeBackInTheNextSession)
{
    {
        Frame& frame = registered(QStringLiteral("Main"));
        // The two navigations pass an int and a text, so parameters of both kinds go through the
        // file.
        frame.Navigate(notePage(QStringLiteral("A")), 11);
        shown(frame)->note = QStringLiteral("first page");
        frame.Navigate(notePage(QStringLiteral("B")), QStringLiteral("twelve"));
        // Nothing navigates away from this page before the save, so SaveAsync itself has to
        // collect its note.
        shown(frame)->note = QStringLiteral("page shown while suspending");
        SuspensionManager::SessionState()->insert(QStringLiteral("Unsaved count"), 3);
        SuspensionManager::SaveAsync();
        // Frees the key "Main" for the next frame and takes the old frame's entry out of the
        // session.
        SuspensionManager::UnregisterFrame(frame);
    }
    ASSERT_TRUE(QFile::exists(filePath()));
    // With the session emptied, everything found below must have come from the file.
    SuspensionManager::SessionState()->clear();
    loads().clear();

    SuspensionManager::RestoreAsync();
    EXPECT_EQ(SuspensionManager::SessionState()->value(QStringLiteral("Unsaved count")), QVariant(3));
    // No frame was registered during the restore, so registering under the saved key is what
    // brings the history back: B is shown and A is one step behind.
    Frame& next = registered(QStringLiteral("Main"));
    ASSERT_EQ(next.BackStackDepth(), 1);
    EXPECT_EQ(shown(next)->name, QStringLiteral("B"));
    EXPECT_EQ(shown(next)->note, QStringLiteral("page shown while suspending"));
    next.GoBack();
    EXPECT_EQ(shown(next)->note, QStringLiteral("first page"));
    // B loaded when the frame was registered and A on going back. The second entry is therefore
    // A's, and it must have been given a saved state.
    ASSERT_EQ(loads().size(), 2u);
    EXPECT_NE(loads()[1].second, nullptr);
}

TEST_F(Session, RestoringReplacesTheStateARegisteredFrameHadAndRebuildsItsHistory)
{
    {
        Frame& saved = registered(QStringLiteral("Main"));
        saved.Navigate(notePage(QStringLiteral("A")));
        shown(saved)->note = QStringLiteral("from the file");
        SuspensionManager::SaveAsync();
        SuspensionManager::UnregisterFrame(saved);
    }
    Frame& frame = registered(QStringLiteral("Main"));
    // Holding on to the old dictionary keeps it alive, so the comparison below cannot be fooled by
    // a new one at the same address.
    const ObjectDictionary before = SuspensionManager::SessionStateForFrame(frame);
    before->insert(QStringLiteral("stale"), true);
    loads().clear();

    // This time the frame is registered before the restore, so the restore has to replace its
    // state and navigate it without a new registration.
    SuspensionManager::RestoreAsync();
    const ObjectDictionary after = SuspensionManager::SessionStateForFrame(frame);
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->contains(QStringLiteral("stale")));
    EXPECT_EQ(after, ToObjectDictionary(SuspensionManager::SessionState()->value(QStringLiteral("Main"))));
    ASSERT_NE(shown(frame), nullptr);
    EXPECT_EQ(shown(frame)->note, QStringLiteral("from the file"));
}

TEST_F(Session, RestoringWithoutAFileFailsAndLeavesAnEmptySessionAndTheFramesAsTheyWere)
{
    Frame& frame = registered(QStringLiteral("Main"));
    frame.Navigate(notePage(QStringLiteral("A")));
    SuspensionManager::SessionState()->insert(QStringLiteral("something"), 1);
    const ObjectDictionary frameState = SuspensionManager::SessionStateForFrame(frame);
    platform::Page* page = frame.Content();

    const std::exception_ptr inner = innerFailure([] { SuspensionManager::RestoreAsync(); });
    EXPECT_NE(inner, nullptr);
    // The session is emptied although the restore failed, so even the frame's own entry is gone
    // from it.
    EXPECT_TRUE(SuspensionManager::SessionState()->isEmpty());
    EXPECT_EQ(frame.Content(), page);
    // The frame still has the same state dictionary as before, even though the session has just
    // been found empty.
    EXPECT_EQ(SuspensionManager::SessionStateForFrame(frame), frameState);
}

TEST_F(Session, RestoringADamagedFileFailsWithTheReadingError)
{
    for (const QByteArray& bytes : {QByteArray("<sessionState><item>"), QByteArray("<other/>"), QByteArray()}) {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Put in again each round, so the empty session found afterwards is the work of this
        // restore.
        SuspensionManager::SessionState()->insert(QStringLiteral("before"), 1);
        const std::exception_ptr inner = innerFailure([] { SuspensionManager::RestoreAsync(); });
        EXPECT_THROW(std::rethrow_exception(inner), SessionStateError) << bytes.toStdString();
        EXPECT_TRUE(SuspensionManager::SessionState()->isEmpty());
    }

    // A named pipe in the file's place fails at once instead of blocking the start.
    ASSERT_TRUE(QFile::remove(filePath()));
    // Opening a pipe for reading normally waits until someone opens it for writing. The damaged
    // file was removed first because mkfifo fails when the name is taken.
    ASSERT_EQ(::mkfifo(QFile::encodeName(filePath()).constData(), 0600), 0);
    SuspensionManager::SessionState()->insert(QStringLiteral("before"), 1);
    EXPECT_NE(innerFailure([] { SuspensionManager::RestoreAsync(); }), nullptr);
    EXPECT_TRUE(SuspensionManager::SessionState()->isEmpty());
    ASSERT_TRUE(QFile::remove(filePath()));
}

TEST_F(Session, SavingSkipsFramesThatAreGoneAndStillWritesTheFile)
{
    {
        // Destroyed while still registered. It is not made with registered(), because TearDown
        // would then use a pointer to a frame that no longer exists.
        Frame gone;
        SuspensionManager::RegisterFrame(gone, QStringLiteral("Gone"));
        gone.Navigate(notePage(QStringLiteral("A")));
    }
    SuspensionManager::SessionState()->insert(QStringLiteral("kept"), QStringLiteral("yes"));
    SuspensionManager::SaveAsync();
    SuspensionManager::RestoreAsync();
    EXPECT_EQ(SuspensionManager::SessionState()->value(QStringLiteral("kept")), QVariant(QStringLiteral("yes")));
}

TEST_F(Session, AValueThatCannotBeSavedFailsTheSaveAndKeepsTheEarlierFile)
{
    SuspensionManager::SessionState()->insert(QStringLiteral("n"), 1);
    SuspensionManager::SaveAsync();
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();

    // QPointF is not among the known types yet, so the writer refuses the whole session, including
    // the entry "n" that it could write.
    SuspensionManager::SessionState()->insert(QStringLiteral("point"), QPointF(1, 2));
    std::exception_ptr inner = innerFailure([] { SuspensionManager::SaveAsync(); });
    EXPECT_THROW(std::rethrow_exception(inner), SessionStateError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
    file.close();

    // Once the type is known, the same value is kept and read back.
    SuspensionManager::KnownTypes().push_back(QMetaType::fromType<QPointF>());
    SuspensionManager::SaveAsync();
    SuspensionManager::RestoreAsync();
    EXPECT_EQ(SuspensionManager::SessionState()->value(QStringLiteral("point")), QVariant(QPointF(1, 2)));

    // A navigation parameter that cannot be kept fails the save too.
    Frame& frame = registered(QStringLiteral("Main"));
    // QPointF is a known type by now, yet the save fails: that list covers values in the session,
    // not navigation parameters.
    frame.Navigate(notePage(QStringLiteral("A")), QPointF(3, 4));
    inner = innerFailure([] { SuspensionManager::SaveAsync(); });
    EXPECT_THROW(std::rethrow_exception(inner), std::runtime_error);
}

TEST_F(Session, ASaveOnAFullDiskFailsWithTheReasonAndKeepsTheEarlierFile)
{
    SuspensionManager::SessionState()->insert(QStringLiteral("n"), 1);
    SuspensionManager::SaveAsync();
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();

    // Makes the new content longer than the larger of the two limits below, so neither round has
    // room for it.
    SuspensionManager::SessionState()->insert(QStringLiteral("text"), QString(500, QLatin1Char('t')));
    for (const long long room : {0LL, 100LL}) {
        SCOPED_TRACE(room);
        // Declared outside the block so that the disk limit has ended before the failure is
        // examined and the file is read.
        std::exception_ptr inner;
        {
            testsupport::FullDisk full(m_folder.path(), room);
            inner = innerFailure([] { SuspensionManager::SaveAsync(); });
        }
        try {
            std::rethrow_exception(inner);
        } catch (const std::runtime_error& e) {
            // Only the end of the message is fixed: the file's path, a colon and the system's
            // reason. The wording before it is free.
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(filePath() + QStringLiteral(": ")
                                                             + testsupport::FullDisk::Reason()))
                << e.what();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier);
        file.close();
    }
}

TEST_F(Session, UnregisteringForgetsTheFramesEntry)
{
    Frame& frame = registered(QStringLiteral("Main"));
    SuspensionManager::SessionStateForFrame(frame)->insert(QStringLiteral("x"), 1);
    ASSERT_TRUE(SuspensionManager::SessionState()->contains(QStringLiteral("Main")));
    // Removes the entry from the session but leaves the frame usable, which is why it can still
    // navigate below.
    SuspensionManager::UnregisterFrame(frame);
    EXPECT_FALSE(SuspensionManager::SessionState()->contains(QStringLiteral("Main")));
    // Saving no longer touches the frame: its history is not written.
    frame.Navigate(notePage(QStringLiteral("A")));
    loads().clear();
    SuspensionManager::SaveAsync();
    SuspensionManager::RestoreAsync();
    EXPECT_FALSE(SuspensionManager::SessionState()->contains(QStringLiteral("Main")));
}
