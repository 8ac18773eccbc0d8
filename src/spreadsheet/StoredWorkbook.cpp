/*
 * Turns stored base64 text into a workbook's bytes and back, keeping at most one of the two
 * members filled, so that text that fails to decode is still stored again as it came.
 */
#include "spreadsheet/StoredWorkbook.h"

#include <optional>

namespace ApplicationSettings {

std::optional<QByteArray> decodeStoredBase64(QStringView base64)
{
    QByteArray text;
    text.reserve(base64.size());
    for (const QChar c : base64) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        // Checked before the narrowing to char, which would turn U+0141 into 'A'.
        if (c.unicode() > 0x7F)
            return std::nullopt;
        text.append(char(c.unicode()));
    }
    auto decoded = QByteArray::fromBase64Encoding(std::move(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

StoredWorkbook& StoredWorkbook::operator=(const QString& base64)
{
    clear();
    if (std::optional<QByteArray> bytes = decodeStoredBase64(base64))
        m_bytes = std::move(*bytes);
    else
        m_undecodable = base64;
    return *this;
}

void StoredWorkbook::setBytes(QByteArray bytes)
{
    // toBase64() prefers the undecodable text, so leaving it would hide the new bytes.
    m_undecodable.clear();
    m_bytes = std::move(bytes);
}

void StoredWorkbook::clear()
{
    m_bytes.clear();
    m_undecodable.clear();
}

QString StoredWorkbook::toBase64() const
{
    if (!m_undecodable.isEmpty())
        return m_undecodable;
    return QString::fromLatin1(m_bytes.toBase64());
}

} // namespace ApplicationSettings
