#pragma once
// Reading outside files whole: regular files only (never a pipe or a device, which could block), up to a
// size.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Rad::Iviru::XCanvas {

// The whole file, or none when it is missing, not a regular file, larger than maxBytes or cannot be read
// completely.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);

} // namespace Rad::Iviru::XCanvas
