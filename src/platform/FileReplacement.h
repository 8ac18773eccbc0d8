#pragma once
// Replacing a file only with complete new content. On a full disk a buffered write can fail unseen while the
// rename that ends a QSaveFile still succeeds, putting an empty or cut file in place of the old one. Here every
// write is checked as it reaches the disk, and the rename happens only when all of it did; otherwise the old
// file stays as it was and the reason is the system's own ("No space left on device").

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

namespace platform {

class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement(); // not committed: the old file stays, the new content is dropped
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Starts the new content beside the file. False, with Reason(), when it cannot be created.
    bool Open();
    // Where the new content goes (open after Open). A write that fails makes this and every later write fail.
    QIODevice& Device();
    // Everything written reaches the disk, then the new file takes the old one's place. False, the old file
    // intact, with Reason(), when any write or the replacement failed.
    bool Commit();
    // Drops the new content; the old file stays.
    void Cancel();
    // Why a write or the last step failed, in the system's words; empty when nothing failed.
    QString Reason() const;
    QString Path() const { return m_path; }

    // The whole content at once: none when the file now holds `bytes`, else why it still holds what it held.
    static std::optional<QString> Write(const QString& path, const QByteArray& bytes);
    // The same with the content of the file at `source`, read piece by piece.
    static std::optional<QString> CopyFrom(const QString& source, const QString& path);

private:
    class Writer;
    QString m_path;
    std::unique_ptr<Writer> m_writer;
    QString m_reason;
};

} // namespace platform
