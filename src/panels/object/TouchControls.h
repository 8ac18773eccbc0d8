#pragma once
// Lists and sliders of the panels sized for a finger, and kept from the wheel while they lack focus: the wheel
// over a tall panel scrolls it instead of changing whatever list or slider is under the pointer.

#include <QObject>

class QAbstractScrollArea;
class QWidget;

namespace ApplicationSettings::TouchControls {

// Rows of list popups and slider handles are at least this tall (the boxes are 44, the buttons 48).
inline constexpr int MinimumTarget = 40;

// Gives every list and slider under `root` touch-sized popup rows and handles, and sends a wheel turned over
// one without focus to `scroller`. Safe to call again after controls were added.
void Prepare(QWidget& root, QAbstractScrollArea* scroller);

// The wheel guard `Prepare` installs; exposed so that a control made later can be guarded alone.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    explicit WheelGuard(QAbstractScrollArea* scroller, QObject* parent);
    void Guard(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea* m_scroller;
};

} // namespace ApplicationSettings::TouchControls
