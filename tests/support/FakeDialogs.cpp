/*
 * Puts scripted answers in the place of dialogs, menus and pickers. Each fake registers itself as
 * the presenter when built and sets the presenter to null when destroyed, without bringing back an
 * earlier one, so two of the same kind must not overlap. A request is recorded first and then
 * answered from the front of a queue, which means that answers must be listed in the order in
 * which the program asks.
 */
#include "support/FakeDialogs.h"

#include <gtest/gtest.h>

namespace testsupport {

FakeMessageDialogs::FakeMessageDialogs()
{
    platform::MessageDialog::SetPresenter(this);
}

FakeMessageDialogs::~FakeMessageDialogs()
{
    platform::MessageDialog::SetPresenter(nullptr);
}

int FakeMessageDialogs::Present(const platform::MessageDialog& dialog)
{
    shown.append(dialog.Content);
    titles.append(dialog.Title);
    QStringList labels;
    for (const platform::UICommand& command : dialog.Commands)
        labels << command.Label;
    commands.append(labels);
    if (answers.isEmpty())
        return dialog.DefaultCommandIndex;
    // The answer is used up even when no command matches, so the next dialog gets the next label.
    // With commands Yes and No, the answer No returns 1.
    const QString answer = answers.takeFirst();
    for (int i = 0; i < dialog.Commands.size(); ++i)
        if (dialog.Commands[i].Label == answer)
            return i;
    // A script that answers with a command the dialog does not offer is a broken test, not a default answer.
    ADD_FAILURE() << "dialog \"" << dialog.Content.toStdString() << "\" has no command \"" << answer.toStdString()
                  << "\"";
    return dialog.DefaultCommandIndex;
}

FakePopupMenus::FakePopupMenus()
{
    platform::PopupMenu::SetPresenter(this);
}

FakePopupMenus::~FakePopupMenus()
{
    platform::PopupMenu::SetPresenter(nullptr);
}

int FakePopupMenus::Present(const platform::PopupMenu& menu, QWidget*, QPoint point)
{
    QStringList items;
    for (const platform::UICommand& command : menu.Commands)
        items << command.Label;
    shown.append(items);
    points.append(point);
    // Runs after the menu is recorded and before its answer is taken, so the callback can inspect
    // `shown` or still add the answer for this very menu.
    if (whileShown)
        whileShown();
    const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
    if (answer.isEmpty())
        return -1;
    if (!items.contains(answer))
        ADD_FAILURE() << "menu has no item \"" << answer.toStdString() << "\"";
    // A label that is not in the menu gives -1, the same result as a dismissed menu.
    return static_cast<int>(items.indexOf(answer));
}

FakePickers::FakePickers()
{
    platform::PickerPresenter::Set(this);
}

FakePickers::~FakePickers()
{
    platform::PickerPresenter::Set(nullptr);
}

namespace {
// An empty entry is consumed like any other: a queue of an empty path and then a real one cancels
// the first picker and answers the second.
platform::StorageFile next(QStringList& queue)
{
    const QString path = queue.isEmpty() ? QString() : queue.takeFirst();
    return path.isEmpty() ? platform::StorageFile() : platform::StorageFile(path);
}
} // namespace

platform::StorageFile FakePickers::PickOpen(const platform::FileOpenPicker& picker)
{
    lastOpenFilter = picker.FileTypeFilter;
    lastStartLocation = picker.SuggestedStartLocation;
    // The picker's settings are already stored and the queue is not yet read, so the callback can
    // check the first and fill the second.
    if (whilePicking)
        whilePicking();
    return next(openAnswers);
}

platform::StorageFile FakePickers::PickSave(const platform::FileSavePicker& picker)
{
    lastSuggestedFileName = picker.SuggestedFileName;
    lastStartLocation = picker.SuggestedStartLocation;
    if (whilePicking)
        whilePicking();
    return next(saveAnswers);
}

QString FakePickers::PickFolder(const platform::FolderPicker& picker)
{
    lastStartLocation = picker.SuggestedStartLocation;
    if (whilePicking)
        whilePicking();
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

} // namespace testsupport
