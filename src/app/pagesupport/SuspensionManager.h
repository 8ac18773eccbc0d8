#pragma once
// The process-wide store of session state: one dictionary that can be saved to "_sessionState.xml" in the
// local application folder and read back, and a state dictionary for every navigation frame.
//
// A frame registered under a session key keeps its state inside the session dictionary, under that key, with
// its navigation history under "Navigation"; both travel with the session file. An unregistered frame's state
// lives on the frame only and ends with it.

#include "app/pagesupport/ObjectDictionary.h"

#include "platform/Frame.h"

#include <QMetaType>

#include <exception>
#include <stdexcept>
#include <vector>

namespace Net::Brisvane::Common {

class SuspensionManagerException : public std::runtime_error {
public:
    SuspensionManagerException();
    explicit SuspensionManagerException(std::exception_ptr innerException);

    // The failure that stopped the save or restore, or null.
    std::exception_ptr InnerException() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

class SuspensionManager {
public:
    static const char* const sessionStateFilename;
    // Names of the frame properties that hold a frame's session key and its state dictionary.
    static const char* const FrameSessionStateKeyProperty;
    static const char* const FrameSessionStateProperty;

    // The session dictionary itself; RestoreAsync replaces it with a new one.
    static ObjectDictionary SessionState();
    // Types beyond the built-in ones whose values the session file may hold (see SessionStateSerializer).
    static std::vector<QMetaType>& KnownTypes();

    // The frame's state dictionary: the same one on every call for the same frame.
    static ObjectDictionary SessionStateForFrame(platform::Frame& frame);

    // Throws std::logic_error when the frame has a session key already, or when its state was handed out
    // before; otherwise registers it and rebuilds its history from the session state. Throws std::runtime_error
    // when the kept history cannot be rebuilt (the frame stays registered).
    static void RegisterFrame(platform::Frame& frame, const QString& sessionStateKey);
    // Forgets the frame and its entry in the session state. Throws std::invalid_argument for a frame that has
    // no session key.
    static void UnregisterFrame(platform::Frame& frame);

    // Keeps the history of the registered frames and writes the session file. Throws
    // SuspensionManagerException around the cause when anything fails.
    static void SaveAsync();
    // Reads the session file and rebuilds the registered frames from it. Throws SuspensionManagerException
    // around the cause when anything fails; a file that cannot be read leaves an empty session state.
    static void RestoreAsync();

private:
    static void SaveFrameNavigationState(platform::Frame& frame);
    static void RestoreFrameNavigationState(platform::Frame& frame);
};

} // namespace Net::Brisvane::Common
