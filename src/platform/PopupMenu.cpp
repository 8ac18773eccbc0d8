/*
 * Shows a menu of commands and waits for the choice. ShowAsync passes the menu to the installed
 * presenter, or to a QMenu when none is set, and turns the returned index into a command or into
 * nothing.
 */
#include "platform/PopupMenu.h"

#include <QMenu>
#include <QPointer>

namespace platform {

namespace {

class QtMenuPresenter : public PopupMenu::Presenter {
public:
    int Present(const PopupMenu& menu, QWidget* anchor, QPoint point) override
    {
        if (menu.Commands.isEmpty())
            return -1;
        // On the heap: the anchor may go while the menu runs its loop, and takes the menu with it.
        QPointer<QMenu> popup = new QMenu(anchor);
        popup->setObjectName(QStringLiteral("PopupMenu"));
        // Rows a finger can hit.
        popup->setStyleSheet(QStringLiteral("QMenu::item { min-height: 32px; padding: 6px 28px 6px 20px; }"));
        QList<QAction*> actions;
        for (const UICommand& command : menu.Commands)
            actions.append(popup->addAction(command.Label));
        // QMenu::exec expects screen coordinates; without an anchor the point is taken as one
        // already.
        const QPoint global = anchor ? anchor->mapToGlobal(point) : point;
        QAction* picked = popup->exec(global);
        // The menu was destroyed with its anchor, and its actions with it, so neither may be
        // touched now.
        if (!popup)
            return -1;
        // Actions follow the order of Commands; a dismissed menu gives a null action, which is not
        // found and yields -1.
        const int index = static_cast<int>(actions.indexOf(picked));
        delete popup;
        return index;
    }
};

PopupMenu::Presenter*& presenterSlot()
{
    static PopupMenu::Presenter* presenter = nullptr;
    return presenter;
}

} // namespace

void PopupMenu::SetPresenter(Presenter* presenter)
{
    presenterSlot() = presenter;
}

std::optional<UICommand> PopupMenu::ShowAsync(QWidget* anchor, QPoint point)
{
    static QtMenuPresenter qtPresenter;
    Presenter* presenter = presenterSlot() ? presenterSlot() : &qtPresenter;
    const int picked = presenter->Present(*this, anchor, point);
    // Covers both the dismissed menu and an index no command has.
    if (picked < 0 || picked >= Commands.size())
        return std::nullopt;
    return Commands[picked];
}

} // namespace platform
