/*
 * Keeps one process-wide session dictionary and ties the registered frames to it. A save copies
 * the history of each living frame into that frame's own dictionary, which sits inside the session
 * dictionary, and then writes the whole to the session file. A restore puts the dictionary read
 * from the file in its place, drops what the frames had cached and rebuilds their histories. A
 * frame has to be registered before its state is first asked for, because the first request fixes
 * where that state lives.
 */
#include "app/pagesupport/SuspensionManager.h"

#include "app/pagesupport/SessionStateSerializer.h"

#include "platform/ApplicationData.h"
#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <algorithm>

namespace Net::Brisvane::Common {

namespace {

struct Store {
    // Must not be null: SessionStateForFrame and UnregisterFrame use it unchecked.
    ObjectDictionary sessionState = MakeObjectDictionary();
    std::vector<QMetaType> knownTypes;
    std::vector<QPointer<platform::Frame>> registeredFrames; // does not keep a frame alive
};

Store& store()
{
    // Built on the first call, so code that runs during static initialization elsewhere can
    // already use it.
    static Store instance;
    return instance;
}

const QString NavigationKey = QStringLiteral("Navigation");
// Page states are small; a larger file is damaged and is not read into memory.
constexpr qint64 MaximumSessionFileBytes = 16 * 1024 * 1024;

QString sessionFilePath()
{
    return QDir(platform::ApplicationData::Current().LocalFolder())
        .filePath(QString::fromLatin1(SuspensionManager::sessionStateFilename));
}

} // namespace

SuspensionManagerException::SuspensionManagerException() : std::runtime_error("SuspensionManager failed")
{
}

SuspensionManagerException::SuspensionManagerException(std::exception_ptr innerException)
    : std::runtime_error("SuspensionManager failed"), m_inner(std::move(innerException))
{
}

const char* const SuspensionManager::sessionStateFilename = "_sessionState.xml";
const char* const SuspensionManager::FrameSessionStateKeyProperty = "_FrameSessionStateKey";
const char* const SuspensionManager::FrameSessionStateProperty = "_FrameSessionState";

ObjectDictionary SuspensionManager::SessionState()
{
    return store().sessionState;
}

std::vector<QMetaType>& SuspensionManager::KnownTypes()
{
    return store().knownTypes;
}

// Looks first at the dictionary cached on the frame, then at the session entry under the frame's
// key. Whatever is found or made is cached on the frame, so later calls no longer consult the
// session dictionary.
ObjectDictionary SuspensionManager::SessionStateForFrame(platform::Frame& frame)
{
    if (ObjectDictionary state = ToObjectDictionary(frame.property(FrameSessionStateProperty)))
        return state;

    ObjectDictionary state;
    const QVariant key = frame.property(FrameSessionStateKeyProperty);
    if (key.isValid()) {
        ObjectDictionary& session = store().sessionState;
        state = ToObjectDictionary(session->value(key.toString()));
        // The new dictionary is put into the session at once, so that what callers add to it later
        // is part of the next save.
        if (!state) {
            state = MakeObjectDictionary();
            session->insert(key.toString(), FromObjectDictionary(state));
        }
    } else {
        state = MakeObjectDictionary();
    }
    frame.setProperty(FrameSessionStateProperty, FromObjectDictionary(state));
    return state;
}

void SuspensionManager::RegisterFrame(platform::Frame& frame, const QString& sessionStateKey)
{
    if (frame.property(FrameSessionStateKeyProperty).isValid())
        throw std::logic_error("Frames can only be registered to one session state key");
    // State handed out earlier lies outside the session dictionary, and being cached it would hide
    // the session entry: the history kept under the key would not be found.
    if (frame.property(FrameSessionStateProperty).isValid())
        throw std::logic_error(
            "Frames must be either be registered before accessing frame session state, or not registered at all");
    // The key has to be set before the restore, which finds the frame's session entry through it.
    frame.setProperty(FrameSessionStateKeyProperty, sessionStateKey);
    store().registeredFrames.emplace_back(&frame);
    RestoreFrameNavigationState(frame);
}

void SuspensionManager::UnregisterFrame(platform::Frame& frame)
{
    const QVariant key = frame.property(FrameSessionStateKeyProperty);
    if (!key.isValid())
        throw std::invalid_argument("Value cannot be null. (Parameter 'key')");
    store().sessionState->remove(key.toString());
    auto& frames = store().registeredFrames;
    // Entries of frames destroyed since the last removal are swept out along with this one.
    frames.erase(
        std::remove_if(frames.begin(), frames.end(),
                       [&frame](const QPointer<platform::Frame>& weak) { return !weak || weak.data() == &frame; }),
        frames.end());
}

void SuspensionManager::SaveFrameNavigationState(platform::Frame& frame)
{
    ObjectDictionary state = SessionStateForFrame(frame);
    const std::optional<QString> navigation = frame.GetNavigationState();
    // Without a history the whole save ends here, before the file is written, so the session file
    // of an earlier save stays as it was.
    if (!navigation)
        throw std::runtime_error("the frame's history holds a parameter that cannot be kept");
    state->insert(NavigationKey, *navigation);
}

void SuspensionManager::RestoreFrameNavigationState(platform::Frame& frame)
{
    ObjectDictionary state = SessionStateForFrame(frame);
    const auto navigation = state->constFind(NavigationKey);
    // No kept history is the normal case for a key seen for the first time; the frame is left as
    // it is.
    if (navigation == state->constEnd())
        return;
    // The type is tested first because toString would also turn a number into a text and pass that
    // on as a history.
    if (navigation->typeId() != QMetaType::QString || !frame.SetNavigationState(navigation->toString()))
        throw std::runtime_error("the kept history of the frame cannot be rebuilt");
}

// Despite the name, the work is finished when this returns, and failures are thrown to the caller
// directly.
void SuspensionManager::SaveAsync()
{
    try {
        for (const QPointer<platform::Frame>& weak : store().registeredFrames) {
            if (weak)
                SaveFrameNavigationState(*weak);
        }
        const QByteArray bytes = SessionStateSerializer::Write(store().sessionState, store().knownTypes);
        if (const std::optional<QString> error = platform::FileReplacement::Write(sessionFilePath(), bytes))
            throw std::runtime_error(
                ("cannot write the session state file " + sessionFilePath() + ": " + *error).toStdString());
    } catch (...) {
        throw SuspensionManagerException(std::current_exception());
    }
}

void SuspensionManager::RestoreAsync()
{
    store().sessionState = MakeObjectDictionary();
    try {
        QString error;
        const std::optional<QByteArray> bytes =
            platform::ReadRegularFile(sessionFilePath(), MaximumSessionFileBytes, &error);
        if (!bytes)
            throw std::runtime_error(("cannot read the session state file: " + error).toStdString());
        store().sessionState = SessionStateSerializer::Read(*bytes, store().knownTypes);

        // A copy is walked, so that a frame registered or unregistered during a rebuild cannot
        // invalidate the iterators. The weak pointers in the copy still turn null when a frame is
        // destroyed meanwhile.
        const std::vector<QPointer<platform::Frame>> frames = store().registeredFrames;
        for (const QPointer<platform::Frame>& weak : frames) {
            if (!weak)
                continue;
            // An invalid value removes the property. Otherwise SessionStateForFrame would return
            // the cached dictionary of the replaced session and the history just read would be
            // ignored.
            weak->setProperty(FrameSessionStateProperty, QVariant());
            RestoreFrameNavigationState(*weak);
        }
    } catch (...) {
        throw SuspensionManagerException(std::current_exception());
    }
}

} // namespace Net::Brisvane::Common
