#include "app/document/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace Rad::Iviru::XCanvas {

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.isSequential())
        return std::nullopt;
    const qint64 size = file.size();
    if (size < 0 || size > maxBytes)
        return std::nullopt;
    // One byte more than promised tells a file that grew while it was read.
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

} // namespace Rad::Iviru::XCanvas
