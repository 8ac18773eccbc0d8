#include "app/state/RawTypeFontName.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace Rad::Iviru::Util {

namespace {

constexpr quint16 PreferredFamilyId = 16;
constexpr quint16 FamilyId = 1;
// Far beyond any font (the format's offsets are 32-bit, its largest fonts a few tens of megabytes).
constexpr qint64 MaximumFontFileBytes = qint64(1) << 30;

constexpr quint16 UnicodePlatform = 0;
constexpr quint16 MacintoshPlatform = 1;
constexpr quint16 IsoPlatform = 2;
constexpr quint16 WindowsPlatform = 3;

// Mac OS Roman, bytes 0x80 to 0xFF.
constexpr char16_t macRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

quint16 u16(const QByteArray& bytes, int at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}
quint32 u32(const QByteArray& bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

bool isUtf16(quint16 platform, quint16 encoding)
{
    switch (platform) {
    case UnicodePlatform: return true;
    case WindowsPlatform: return encoding == 0 || encoding == 1 || encoding == 10; // symbol, BMP, full repertoire
    case IsoPlatform: return encoding == 1; // ISO 10646
    default: return false;
    }
}

// The text of a name record in the encoding its platform gives it. Names whose encoding is not one of these
// (the legacy Windows CJK encodings, the other Macintosh scripts) are taken as UTF-8, which keeps their ASCII
// letters.
QString decodeName(const QByteArray& bytes, quint16 platform, quint16 encoding)
{
    QString text;
    if (isUtf16(platform, encoding)) {
        // An odd last byte is half a code unit and is dropped.
        text.reserve(bytes.size() / 2);
        for (int at = 0; at + 1 < bytes.size(); at += 2)
            text.append(QChar(u16(bytes, at)));
    } else if (platform == MacintoshPlatform && encoding == 0) {
        text.reserve(bytes.size());
        for (const char byte : bytes) {
            const auto code = static_cast<unsigned char>(byte);
            text.append(code < 0x80 ? QChar(code) : QChar(macRomanHigh[code - 0x80]));
        }
    } else if (platform == IsoPlatform && encoding == 2) {
        text = QString::fromLatin1(bytes);
    } else {
        text = QString::fromUtf8(bytes);
    }
    return text;
}

// Reads exactly `count` bytes at `position`; nothing when the file holds fewer.
std::optional<QByteArray> readAt(QFile& file, qint64 position, qint64 count)
{
    if (position < 0 || position > file.size() || count > file.size() - position || !file.seek(position))
        return std::nullopt;
    QByteArray bytes = file.read(count);
    if (bytes.size() != count)
        return std::nullopt;
    return bytes;
}

QString readName(QFile& file, const QString& fontType, quint16 wantedId)
{
    const auto offsetTable = readAt(file, 0, 12);
    if (!offsetTable)
        return QString();
    if (fontType == QLatin1String("TrueType") && (u16(*offsetTable, 0) != 1 || u16(*offsetTable, 2) != 0))
        return QString();

    const quint16 tableCount = u16(*offsetTable, 4);
    for (quint16 table = 0; table < tableCount; ++table) {
        const auto entry = readAt(file, 12 + 16 * qint64(table), 16);
        if (!entry)
            return QString();
        if (entry->left(4) != QByteArrayLiteral("name"))
            continue;

        const qint64 nameTable = u32(*entry, 8);
        const auto header = readAt(file, nameTable, 6);
        if (!header)
            return QString();
        const quint16 recordCount = u16(*header, 2);
        const qint64 storage = nameTable + u16(*header, 4);
        for (quint16 index = 0; index < recordCount; ++index) {
            const auto record = readAt(file, nameTable + 6 + 12 * qint64(index), 12);
            if (!record)
                return QString();
            if (u16(*record, 6) != wantedId)
                continue;
            const quint16 length = u16(*record, 8);
            const auto bytes = readAt(file, storage + u16(*record, 10), length);
            if (!bytes)
                return QString();
            QString name = decodeName(*bytes, u16(*record, 0), u16(*record, 2));
            if (name.isEmpty())
                continue; // a record without text: the next one may have it
            // The first record with text decides, even when it holds only U+0000.
            return name.remove(QChar(0));
        }
        return QString();
    }
    return QString();
}

} // namespace

QString RawTypeFontName::GetFontName(const platform::StorageFile& file, const QString& fontType)
{
    const QString preferred = GetRawFontName(file, fontType, QStringLiteral("WindowsPreferred"));
    if (preferred.isEmpty())
        return GetRawFontName(file, fontType, QStringLiteral("FontFamily"));
    return preferred;
}

QString RawTypeFontName::GetRawFontName(const platform::StorageFile& file, const QString& fontType,
                                        const QString& nameKind)
{
    const quint16 wantedId = nameKind == QLatin1String("WindowsPreferred") ? PreferredFamilyId : FamilyId;
    // Devices and pipes are never fonts, and opening one could block.
    QFile font(file.Path());
    if (file.isNull() || !platform::OpenRegularFile(font, MaximumFontFileBytes))
        return QStringLiteral("");
    const QString name = readName(font, fontType, wantedId);
    return name.isNull() ? QStringLiteral("") : name;
}

QByteArray RawTypeFontName::BigEndian(const QByteArray& bytes)
{
    QByteArray swapped(bytes.size(), '\0');
    for (int at = 0; at + 1 < bytes.size(); at += 2) {
        swapped[at] = bytes[at + 1];
        swapped[at + 1] = bytes[at];
    }
    return swapped;
}

} // namespace Rad::Iviru::Util
