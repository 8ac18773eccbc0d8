#pragma once
// Files that captures land in. A capture is written under a private temporary name in its folder and gets its
// real, unique name only once it is whole, so a failed photo or recording leaves nothing behind.

#include <QByteArray>
#include <QString>

namespace platform::camera {

// The name itself when the folder has no such entry, else "stem (2).ext", "stem (3).ext", ... — the first free.
QString UniqueFileName(const QString& folder, const QString& desiredName);

// A file being written: created exclusively in the folder under a hidden temporary name. Committing renames it
// to the first free name derived from the desired one; destruction without a commit deletes it.
class PendingCaptureFile {
public:
    PendingCaptureFile(const QString& folder, const QString& desiredName);
    ~PendingCaptureFile();
    PendingCaptureFile(const PendingCaptureFile&) = delete;
    PendingCaptureFile& operator=(const PendingCaptureFile&) = delete;

    // Empty when the temporary file could not be created.
    QString TemporaryPath() const { return m_temporary; }
    bool Write(const QByteArray& bytes);
    // The final path, or empty when the rename failed (the temporary file is then deleted).
    QString Commit();
    void Discard();

private:
    QString m_folder;
    QString m_desiredName;
    QString m_temporary;
};

} // namespace platform::camera
