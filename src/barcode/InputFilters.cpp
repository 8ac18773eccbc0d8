#include "InputFilters.h"

namespace Net::Pellomar::Barcode::InputFilters {

QString keepRange(const QString& text, char16_t first, char16_t last)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last) kept.append(c);
    }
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
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (set.contains(c)) kept.append(c);
    }
    return kept;
}

} // namespace Net::Pellomar::Barcode::InputFilters
