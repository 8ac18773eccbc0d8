#pragma once
// The application's one window. Its content is the root frame. It reports the moments that stand for
// suspension here (closing or minimising) and for resumption (shown again after one of them).

#include <QMainWindow>
#include <QPointer>

#include <functional>

namespace platform {

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);

    // The process's window, created on first use.
    static Window& Current();
    static bool Exists();
    // Closes and deletes the process's window, if any; the next Current() makes a new one.
    static void DestroyCurrent();

    QWidget* Content() const;
    // Shows `content` in the window; the window takes ownership, the previous content is deleted.
    void SetContent(QWidget* content);

    // Shows the window and brings it to the front.
    void Activate();

    // Asked before the user's close goes ahead (false keeps the window open), so that unsaved work can be
    // saved first. Not asked once the run is ending anyway (AskNoMore).
    std::function<bool()> CloseGuard;
    // Asks the guard as a close would: true when the run may end.
    bool MayClose();
    // The system ends the run (a termination signal, a session that ends without interaction).
    void AskNoMore() { m_askNoMore = true; }

    // Counts activations; tests read it to tell a mere activation from a new start.
    int ActivationCount() const { return m_activations; }

Q_SIGNALS:
    void Suspending();
    void Resuming();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int m_activations = 0;
    bool m_suspended = false;
    bool m_askNoMore = false;
    bool m_placed = false;
    bool m_fitFrame = false;

    // The first activation restores the last window's geometry, else fits the frame into the screen.
    void restoreOrFit();
    void fitFrameIntoScreen();
    void fitContentIntoScreen();
    void fitFrameSoon(int tries);
};

} // namespace platform
