#pragma once
// A file the user or the desktop handed to the program, named by its path.

#include <QString>

namespace platform {

class StorageFile {
public:
    StorageFile() = default;
    explicit StorageFile(QString path);

    bool isNull() const { return m_path.isEmpty(); }
    QString Path() const { return m_path; }
    // The file name with its extension.
    QString Name() const;
    // The extension with its dot (".labelxml"), or the empty text.
    QString FileType() const;

    bool operator==(const StorageFile& other) const = default;

private:
    QString m_path;
};

} // namespace platform
