#include "app/state/FontVO.h"

#include <stdexcept>

namespace Rad::Iviru::Value {

namespace {

int compareNames(const QString& a, const QString& b)
{
    const int byCulture = QString::localeAwareCompare(a, b);
    if (byCulture != 0)
        return byCulture;
    // Collations may rank distinct names equal; keep them apart so that the order stays total.
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

int FontVO::CompareTo(const ValueObject* other) const
{
    const auto* font = dynamic_cast<const FontVO*>(other);
    if (!font)
        throw std::invalid_argument("Object is not FontVO");
    return compareNames(Name, font->Name);
}

int FontCategoryVO::CompareTo(const ValueObject* other) const
{
    const auto* category = dynamic_cast<const FontCategoryVO*>(other);
    if (!category)
        throw std::invalid_argument("Object is not FontCategoryVO");
    return compareNames(Name, category->Name);
}

} // namespace Rad::Iviru::Value
