/*
 * Copies the wanted characters into a buffer as long as the input, then cuts it to what was
 * written; the ASCII and digit filters are ranges handed to keepRange.
 */
#include "InputFilters.h"

namespace Net::Pellomar::Barcode::InputFilters {

QString keepRange(const QString& text, char16_t first, char16_t last)
{
    // Written through the buffer: QString::append(QChar) is a call per character.
    QString kept(text.size(), Qt::Uninitialized);
    QChar* out = kept.data();
    for (const QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last)
            *out++ = c;
    }
    // `out` stands one past the last kept character: "1a2" kept as digits leaves length 2.
    kept.truncate(out - kept.constData());
    return kept;
}

QString keepAscii(const QString& text)
{
    return keepRange(text, 0, 127);
}

QString keepDigits(const QString& text)
{
    return keepRange(text, u'0', u'9');
}

QString keepListed(const QString& text, QStringView set)
{
    QString kept(text.size(), Qt::Uninitialized);
    // Each input character writes at most once, so `out` stays within the buffer.
    QChar* out = kept.data();
    for (const QChar c : text) {
        if (set.contains(c))
            *out++ = c;
    }
    kept.truncate(out - kept.constData());
    return kept;
}

} // namespace Net::Pellomar::Barcode::InputFilters
