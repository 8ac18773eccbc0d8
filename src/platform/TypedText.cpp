/*
 * Turns a variant into a kind and a text, and back. The two functions mirror each other, so a kind
 * written by one needs its branch in the other to be read again.
 */
#include "platform/TypedText.h"

namespace platform {

std::optional<TypedText> ToTypedText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return TypedText{QStringLiteral("bool"), value.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    case QMetaType::Int: return TypedText{QStringLiteral("int"), QString::number(value.toInt())};
    case QMetaType::LongLong: return TypedText{QStringLiteral("long"), QString::number(value.toLongLong())};
    // 17 significant digits bring any finite double back exactly: 0.1 is written as
    // 0.10000000000000001.
    case QMetaType::Double: return TypedText{QStringLiteral("double"), QString::number(value.toDouble(), 'g', 17)};
    case QMetaType::QString: return TypedText{QStringLiteral("text"), value.toString()};
    default: return std::nullopt;
    }
}

std::optional<QVariant> FromTypedText(const QString& kind, const QString& text)
{
    bool ok = false;
    if (kind == QLatin1String("bool")) {
        // The match is exact: "True" or "1" falls through to the empty result.
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return QVariant(text == QLatin1String("true"));
    } else if (kind == QLatin1String("int")) {
        // Overflow clears ok as well: 2147483648 is refused as "int" but read as "long".
        const int number = text.toInt(&ok);
        if (ok)
            return QVariant(number);
    } else if (kind == QLatin1String("long")) {
        const qlonglong number = text.toLongLong(&ok);
        if (ok)
            return QVariant(number);
    } else if (kind == QLatin1String("double")) {
        const double number = text.toDouble(&ok);
        if (ok)
            return QVariant(number);
    } else if (kind == QLatin1String("text")) {
        return QVariant(text);
    }
    return std::nullopt;
}

} // namespace platform
