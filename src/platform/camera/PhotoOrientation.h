#pragma once
// Stamps a JPEG with the orientation it was taken in, without touching its picture data: the EXIF block is
// written or updated in place and every other byte of the file stays as it was.

#include <QByteArray>

#include <optional>

namespace platform::camera {

// The JPEG with an EXIF orientation tag of `orientation` (1, 3, 6 or 8 in practice). Other EXIF tags of the
// picture are kept. None when the bytes are not a JPEG or the EXIF block would not fit its segment.
std::optional<QByteArray> WithExifOrientation(const QByteArray& jpeg, quint16 orientation);

// The orientation tag of a JPEG, or none when it has none (for tests and diagnostics).
std::optional<quint16> ExifOrientation(const QByteArray& jpeg);

} // namespace platform::camera
