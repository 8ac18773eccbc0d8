/*
 * Copies packaged pictures into a new folder below one the user picks, and wraps that copy in a
 * picker, a page cover and a closing dialog. ProcessExport drives the interactive part and hands
 * the file work to CopyPackagedPictures, where helpers list the sources and pass them one by one
 * to copyOne. Failures travel as exceptions up to ProcessExport, which logs the detail and shows a
 * fixed message.
 */
#include "gallery/GalleryExport.h"

#include "gallery/CloudPageTable.h"
#include "platform/ApplicationData.h"
#include "platform/FolderCopy.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>

namespace Rad::Iviru::XCanvas::Data::GalleryExport {

namespace {

// Copies one package file under its own name; a name that is not one plain file name fails the export.
void copyOne(const QString& source, const QDir& target)
{
    // The path is cut to its last component, so "sbClipArt/animals/cat.png" is written as
    // "cat.png".
    const QString name = QFileInfo(source).fileName();
    if (!CloudPageTable::IsSingleName(name))
        throw std::runtime_error("refused file name");
    platform::CopyNewFile(source, target, name);
}

// Names are compared with case. An empty `excluded` leaves nothing out, since no file has an empty
// name.
void copyFilesDirectlyIn(const QString& folder, const QDir& target, const QString& excluded)
{
    for (const QString& name : platform::FilesDirectlyIn(folder)) {
        if (name != excluded)
            copyOne(QDir(folder).filePath(name), target);
    }
}

// Every file below `folder` at any depth, sorted by file name (by path among files of one name, so that the
// order does not depend on the listing).
QStringList filesBelowByName(const QString& folder)
{
    // QDirIterator yields nothing for a missing folder, so without this check the export would
    // report success with no clip art in it.
    if (!QFileInfo(folder).isDir())
        throw std::runtime_error("no such folder");
    QList<QFileInfo> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QFileInfo(it.next()));
    // The order is by name first: "b/ant.png" comes before "a/bee.png". For "a/cat.png" and
    // "b/cat.png" the names tie and the path decides, which keeps the sort the same from run to
    // run.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int byName = QString::compare(a.fileName(), b.fileName());
        return byName != 0 ? byName < 0 : a.filePath() < b.filePath();
    });
    QStringList paths;
    for (const QFileInfo& file : files)
        paths << file.filePath();
    return paths;
}

QString startFolder()
{
    // The remembered folder may have been deleted or never set; in both cases the picker starts in
    // the documents folder.
    const QString last =
        platform::ApplicationData::Current().LocalSettings().stringValue(PickedFolderToken).value_or(QString());
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void showMessage(const QString& content, const QString& title)
{
    platform::MessageDialog dialog(content, title);
    dialog.Commands = {{QStringLiteral("OK"), {}}};
    dialog.ShowAsync();
}

} // namespace

QString TargetFolderName(Flow flow)
{
    return flow == Flow::Scrapbook ? QStringLiteral("ScrapbookImages") : QStringLiteral("PosterImages");
}

QString SuccessText(const QString& picked)
{
    // dirName() gives the last path component, so picking "/home/me/Pictures" names "Pictures" in
    // the text, not the new folder created inside it.
    return QStringLiteral("Export completed successfully in ") + QDir(picked).dirName() + QStringLiteral(" folder.");
}

QString CopyPackagedPictures(Flow flow, const QString& assets, const QString& picked)
{
    // The target is created before any source is looked at, so an export that fails on a missing
    // source still leaves this folder behind.
    const QDir target = platform::CreateUniqueFolder(QDir(picked), TargetFolderName(flow));
    const QDir package(assets);
    if (flow == Flow::Scrapbook) {
        copyFilesDirectlyIn(package.filePath(QStringLiteral("Assets/sbImages")), target, QString());
        // Clip art of every subfolder lands side by side; one name twice fails at its second copy.
        for (const QString& source : filesBelowByName(package.filePath(QStringLiteral("sbClipArt"))))
            copyOne(source, target);
    } else {
        copyFilesDirectlyIn(package.filePath(QStringLiteral("Assets/Images")), target, ExcludedPosterPicture);
    }
    return target.absolutePath();
}

void ProcessExport(Flow flow, const std::function<void(bool)>& turnOnOffCoverUpPage)
{
    platform::FolderPicker picker;
    picker.SuggestedStartLocation = startFolder();
    const QString picked = picker.PickSingleFolderAsync();
    if (picked.isEmpty())
        return;
    turnOnOffCoverUpPage(true);
    bool failed = false;
    try {
        platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
        // The choice is stored before copying starts, so the next pick begins here even when this
        // export fails.
        settings.setValue(PickedFolderToken, picked);
        settings.sync();
        CopyPackagedPictures(flow, platform::ApplicationData::Current().AssetsFolder(), picked);
    } catch (const std::exception& error) {
        qWarning("tagwright: the gallery export stopped: %s", error.what());
        failed = true;
    }
    // Reached after success and after a caught failure alike, so the cover is lifted before the
    // dialog appears and the page does not stay blocked.
    turnOnOffCoverUpPage(false);
    if (failed)
        showMessage(ErrorText, ErrorTitle);
    else
        showMessage(SuccessText(picked), SuccessTitle);
}

Value::XSuccess ProcessIncomingGalleries()
{
    return Value::XSuccess();
}

} // namespace Rad::Iviru::XCanvas::Data::GalleryExport
