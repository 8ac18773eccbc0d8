#pragma once
// What the desktop tells the program when it starts or reactivates it.

#include "platform/StorageFile.h"

#include <QList>
#include <QString>

namespace platform {

// The state the program was in before this activation. Only Running and Terminated are told apart here:
// Running when another instance already holds the single-instance lock, Terminated when the previous run
// left its session marker behind (it was killed or crashed).
enum class ApplicationExecutionState {
    NotRunning = 0,
    Running = 1,
    Suspended = 2,
    Terminated = 3,
    ClosedByUser = 4,
};

enum class ActivationKind {
    Launch,
    File,
};

struct ActivatedEventArgs {
    virtual ~ActivatedEventArgs() = default;
    ActivationKind Kind = ActivationKind::Launch;
    ApplicationExecutionState PreviousExecutionState = ApplicationExecutionState::NotRunning;
};

struct LaunchActivatedEventArgs : ActivatedEventArgs {
    QString Arguments;
};

struct FileActivatedEventArgs : ActivatedEventArgs {
    FileActivatedEventArgs() { Kind = ActivationKind::File; }
    QList<StorageFile> Files;
};

} // namespace platform
