#pragma once
// The on-screen keyboard of the current view. A desktop session has none, so the pane never raises its events
// here; panels still attach to it, so that a device with a keyboard of its own could drive them.

#include <QObject>

namespace platform {

class InputPane : public QObject {
    Q_OBJECT
public:
    static InputPane& GetForCurrentView();

    // How many handlers the Showing and Hiding events have (each panel attaches one per event while it lives).
    int ShowingHandlerCount() const;
    int HidingHandlerCount() const;

Q_SIGNALS:
    // The keyboard appeared and covers this many pixels at the bottom of the view.
    void Showing(double occludedHeight);
    void Hiding();

private:
    InputPane() = default;
};

} // namespace platform
