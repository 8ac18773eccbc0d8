#pragma once
// Scripted stand-ins for the message dialog and the pickers. Each installs itself while it lives.

#include "platform/MessageDialog.h"
#include "platform/Pickers.h"
#include "platform/PopupMenu.h"

#include <QStringList>

#include <functional>

namespace testsupport {

// Answers each dialog with the next label of `answers` (the default command when none is left; a label the
// dialog does not offer fails the test) and records the content of every dialog shown.
class FakeMessageDialogs : public platform::MessageDialog::Presenter {
public:
    FakeMessageDialogs();
    ~FakeMessageDialogs() override;
    int Present(const platform::MessageDialog& dialog) override;

    QStringList answers;
    QStringList shown;
    QStringList titles; // of every dialog shown
    QList<QStringList> commands; // the labels every dialog offered
};

// Answers each popup menu with the next label of `answers` (dismissed when none is left, or for the empty
// label; a label the menu does not offer fails the test), records the items and place of every menu shown and
// runs `whileShown` while a menu is open.
class FakePopupMenus : public platform::PopupMenu::Presenter {
public:
    FakePopupMenus();
    ~FakePopupMenus() override;
    int Present(const platform::PopupMenu& menu, QWidget* anchor, QPoint point) override;

    QStringList answers;
    QList<QStringList> shown;
    QList<QPoint> points;
    std::function<void()> whileShown;
};

// Answers each picker with the next path of its queue; an empty path (or an empty queue) cancels.
class FakePickers : public platform::PickerPresenter {
public:
    FakePickers();
    ~FakePickers() override;
    platform::StorageFile PickOpen(const platform::FileOpenPicker& picker) override;
    platform::StorageFile PickSave(const platform::FileSavePicker& picker) override;
    QString PickFolder(const platform::FolderPicker& picker) override;

    QStringList openAnswers;
    QStringList saveAnswers;
    QStringList folderAnswers;
    QStringList lastOpenFilter;
    QString lastSuggestedFileName;
    QString lastStartLocation; // of the last open, save or folder picker
    std::function<void()> whilePicking; // runs while a picker is open
};

} // namespace testsupport
