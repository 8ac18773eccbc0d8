/*
 * Runs the open, save and folder pickers through one replaceable presenter. Each picker method
 * copies its picker, resolves the start location to a folder and passes the copy to the current
 * presenter, which is either the installed one or the Qt file dialogs. Cancelling comes back as a
 * null file or an empty text. The installed presenter is a process-wide pointer, looked up again
 * for each pick.
 */
#include "platform/Pickers.h"

#include "platform/KnownFolders.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

namespace {

// Builds the pattern list of a Qt name filter: ".png" and ".jpg" become "*.png *.jpg". A lone "*"
// is kept, as prefixing it would give "**".
QString patternsOf(const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& ext : extensions)
        patterns.append(ext == QLatin1String("*") ? QStringLiteral("*") : QLatin1Char('*') + ext);
    return patterns.join(QLatin1Char(' '));
}

class QtPickerPresenter : public PickerPresenter {
public:
    StorageFile PickOpen(const FileOpenPicker& picker) override
    {
        QString filter;
        // An empty filter makes the dialog list every file, so one "*" among the extensions
        // overrides the others.
        if (!picker.FileTypeFilter.isEmpty() && !picker.FileTypeFilter.contains(QStringLiteral("*")))
            filter = QStringLiteral("Files (%1)").arg(patternsOf(picker.FileTypeFilter));
        const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                          picker.SuggestedStartLocation, filter);
        return path.isEmpty() ? StorageFile() : StorageFile(path);
    }

    StorageFile PickSave(const FileSavePicker& picker) override
    {
        QStringList filters;
        for (const auto& choice : picker.FileTypeChoices)
            filters.append(QStringLiteral("%1 (%2)").arg(choice.first, patternsOf(choice.second)));
        QString start = picker.SuggestedStartLocation;
        // Folder and name are joined into one path, "/home/u" and "a" giving "/home/u/a", because
        // selectFile below takes both the directory and the name from it.
        if (!picker.SuggestedFileName.isEmpty())
            start = start.isEmpty() ? picker.SuggestedFileName : start + QLatin1Char('/') + picker.SuggestedFileName;
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        // Drops the leading dot, so ".labelxml" is set as "labelxml".
        if (!picker.DefaultFileExtension.isEmpty())
            dialog.setDefaultSuffix(picker.DefaultFileExtension.mid(1));
        if (!start.isEmpty())
            dialog.selectFile(start);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return StorageFile(dialog.selectedFiles().constFirst());
    }

    QString PickFolder(const FolderPicker& picker) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(),
                                                 picker.SuggestedStartLocation);
    }
};

PickerPresenter*& presenterSlot()
{
    static PickerPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

void PickerPresenter::Set(PickerPresenter* presenter)
{
    presenterSlot() = presenter;
}

PickerPresenter& PickerPresenter::Current()
{
    static QtPickerPresenter qtPresenter;
    return presenterSlot() ? *presenterSlot() : qtPresenter;
}

// Every picker is shown with a real folder: a library name given to a file dialog is a relative path.
StorageFile FileOpenPicker::PickSingleFileAsync() const
{
    // The method is const and the caller's picker keeps its library name; only the copy gets the
    // resolved folder.
    FileOpenPicker shown = *this;
    shown.SuggestedStartLocation = KnownFolders::Resolve(SuggestedStartLocation);
    return PickerPresenter::Current().PickOpen(shown);
}

StorageFile FileSavePicker::PickSaveFileAsync() const
{
    FileSavePicker shown = *this;
    shown.SuggestedStartLocation = KnownFolders::Resolve(SuggestedStartLocation);
    // The extension is checked here too, since an installed presenter need not add one: "a" with
    // default ".labelxml" becomes "a.labelxml". A null file passes through untouched.
    StorageFile file = PickerPresenter::Current().PickSave(shown);
    if (!file.isNull() && file.FileType().isEmpty() && !DefaultFileExtension.isEmpty())
        return StorageFile(file.Path() + DefaultFileExtension);
    return file;
}

QString FolderPicker::PickSingleFolderAsync() const
{
    FolderPicker shown = *this;
    shown.SuggestedStartLocation = KnownFolders::Resolve(SuggestedStartLocation);
    return PickerPresenter::Current().PickFolder(shown);
}

} // namespace platform
