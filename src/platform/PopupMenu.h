#pragma once
// A context menu of labelled commands, shown at a point and waited for until it closes.

#include "platform/MessageDialog.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace platform {

class PopupMenu {
public:
    QList<UICommand> Commands;

    // Shows the menu at `point` in `anchor`'s coordinates and returns when it has closed: the picked command, or
    // none when it was dismissed. A menu without commands shows nothing.
    std::optional<UICommand> ShowAsync(QWidget* anchor, QPoint point);

    // Shows menus; tests install a scripted one.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        // Returns the index of the picked command in menu.Commands, or -1 for a dismissed menu.
        virtual int Present(const PopupMenu& menu, QWidget* anchor, QPoint point) = 0;
    };
    // Installs a presenter (not owned); nullptr restores the Qt one.
    static void SetPresenter(Presenter* presenter);
};

} // namespace platform
