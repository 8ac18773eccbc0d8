/*
 * Makes empty files in one folder and remembers their names, so that RemoveAll, which the
 * destructor also runs, deletes those and no others. Callers hold plain names and turn them into
 * paths with Path. SweepStale needs no object: it goes by name pattern and age alone.
 */
#include "panels/object/PictureWorkFiles.h"

#include "platform/ApplicationData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ApplicationSettings {

namespace {

QString folderOrTemporary(const QString& folder)
{
    return folder.isEmpty() ? platform::ApplicationData::Current().TemporaryFolder() : folder;
}

} // namespace

PictureWorkFiles::PictureWorkFiles(QString folder) : m_folder(folderOrTemporary(folder))
{
}

PictureWorkFiles::~PictureWorkFiles()
{
    RemoveAll();
}

QString PictureWorkFiles::Create(const QString& baseName)
{
    const QFileInfo base(baseName);
    for (int n = 1; n < 1000; ++n) {
        const QString name =
            n == 1 ? baseName : QStringLiteral("%1 (%2).%3").arg(base.completeBaseName()).arg(n).arg(base.suffix());
        QFile file(Path(name));
        // NewOnly fails on any existing entry, a link included: nothing outside is ever opened or truncated.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_created.append(name);
            return name;
        }
        // A failed open with nothing of that name present points to the folder, so further numbers
        // would fail too. The link test is separate because exists() follows links and is false
        // for a dangling one.
        if (!QFileInfo::exists(file.fileName()) && !QFileInfo(file.fileName()).isSymLink())
            return {}; // the folder itself is not writable
    }
    return {};
}

QString PictureWorkFiles::Path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

void PictureWorkFiles::RemoveAll()
{
    for (const QString& name : std::as_const(m_created))
        QFile::remove(Path(name));
    m_created.clear();
}

bool PictureWorkFiles::IsWorkFileName(const QString& name)
{
    // Has to accept the " (2)" form that Create builds; files under a base name not listed here
    // are left by SweepStale.
    static const QRegularExpression pattern(
        QStringLiteral("^(tempcropimage|finalcropimage|prefilterimage|destimage|filteredImg)( \\(\\d+\\))?\\.png$"));
    return pattern.match(name).hasMatch();
}

void PictureWorkFiles::SweepStale(const QString& folder, qint64 olderThanSeconds)
{
    const QDir dir(folderOrTemporary(folder));
    const QDateTime now = QDateTime::currentDateTime();
    // A time stamp in the future gives a negative secsTo, so with a positive age limit that file
    // stays.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
        if (IsWorkFileName(entry.fileName()) && entry.lastModified().secsTo(now) >= olderThanSeconds)
            QFile::remove(entry.filePath());
}

} // namespace ApplicationSettings
