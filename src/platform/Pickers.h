#pragma once
// File and folder pickers.

#include "platform/StorageFile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace platform {

class FileOpenPicker {
public:
    // Extensions with their dot (".labelxml"); "*" or an empty list allows every file.
    QStringList FileTypeFilter;
    QString SuggestedStartLocation;
    QString CommitButtonText;

    // The picked file, or a null file when the user cancelled.
    StorageFile PickSingleFileAsync() const;
};

class FileSavePicker {
public:
    QString SuggestedFileName;
    QString SuggestedStartLocation;
    // Choices shown to the user: a name and its extensions with their dot.
    QList<QPair<QString, QStringList>> FileTypeChoices;
    QString DefaultFileExtension;

    // The chosen file (with the default extension added when the user typed none), or a null file.
    StorageFile PickSaveFileAsync() const;
};

class FolderPicker {
public:
    QString SuggestedStartLocation;
    // The chosen folder, or the empty text.
    QString PickSingleFolderAsync() const;
};

// Shows the pickers; tests install a scripted one.
class PickerPresenter {
public:
    virtual ~PickerPresenter() = default;
    virtual StorageFile PickOpen(const FileOpenPicker& picker) = 0;
    virtual StorageFile PickSave(const FileSavePicker& picker) = 0;
    virtual QString PickFolder(const FolderPicker& picker) = 0;

    // Installs a presenter (not owned); nullptr restores the Qt one.
    static void Set(PickerPresenter* presenter);
    static PickerPresenter& Current();
};

} // namespace platform
