#pragma once
// The crop and filter tools' work files: created exclusively in the program's private temporary folder under
// the tools' names ("finalcropimage.png", then "finalcropimage (2).png" ...), removed when the tool closes,
// and swept at start-up when an earlier run ended before it could remove them.

#include <QString>
#include <QStringList>

namespace ApplicationSettings {

class PictureWorkFiles {
public:
    // In the temporary folder of platform::ApplicationData unless another folder is given.
    explicit PictureWorkFiles(QString folder = {});
    ~PictureWorkFiles();
    PictureWorkFiles(const PictureWorkFiles&) = delete;
    PictureWorkFiles& operator=(const PictureWorkFiles&) = delete;

    // A new empty file named `baseName` or its first free variant, created so that no existing file (or link)
    // is opened; its plain name, or the empty text when none could be made.
    QString Create(const QString& baseName);
    QString Path(const QString& name) const;
    // Removes every file this object created.
    void RemoveAll();
    const QStringList& Created() const { return m_created; }

    // Removes the work files (by the tools' names) in the folder that were last written at least
    // `olderThanSeconds` ago: a file an open tool is using right now is not stale.
    static void SweepStale(const QString& folder = {}, qint64 olderThanSeconds = 600);
    // Whether a plain file name is one of the tools' work-file names or their variants.
    static bool IsWorkFileName(const QString& name);

private:
    QString m_folder;
    QStringList m_created;
};

} // namespace ApplicationSettings
