#pragma once
// Reads the family name of a TrueType or OpenType font from the bytes of its file: offset table, table
// directory, "name" table. No font service is asked, so a file that no font engine accepts still gets an answer.

#include "platform/StorageFile.h"

#include <QByteArray>
#include <QString>

namespace Rad::Iviru::Util {

class RawTypeFontName {
public:
    // The preferred (typographic) family name, or when there is none the family name, or the empty string.
    // fontType is "TrueType" (the container version must be 1.0) or "OpenType".
    static QString GetFontName(const platform::StorageFile& file, const QString& fontType);

    // The first name of one kind: "WindowsPreferred" (name ID 16) or any other text (name ID 1). The empty
    // string when the file has none, cannot be read or is damaged; reading never goes past what the file holds.
    static QString GetRawFontName(const platform::StorageFile& file, const QString& fontType, const QString& nameKind);

    // A copy with the bytes of each pair exchanged; an odd last byte becomes 0.
    static QByteArray BigEndian(const QByteArray& bytes);
};

} // namespace Rad::Iviru::Util
