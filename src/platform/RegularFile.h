#pragma once
// Reading files that come from outside the program. A path may name a named pipe, a device or a socket, whose
// reading blocks or never ends, or a file far larger than any the program writes: these are refused before a
// byte is read.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace platform {

// Opens `file` (its file name set) for reading when its path names a regular file, following symbolic links,
// of at most `maxBytes` bytes. Opening never blocks. False, with a message in `error`, otherwise.
bool OpenRegularFile(QFile& file, qint64 maxBytes, QString* error = nullptr);

// The whole content of such a file; nullopt, with a message in `error`, when it is missing, not a regular
// file, larger than `maxBytes` or cannot be read completely.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* error = nullptr);

} // namespace platform
