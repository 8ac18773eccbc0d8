#pragma once
// Simple values written as a kind and a text, so that whole numbers, fractions, truth values and texts stay
// apart when they are kept in a file: "bool" ("true", "false"), "int", "long" (64-bit), "double" (as many
// digits as it takes to read back the same number) and "text".

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

struct TypedText {
    QString kind;
    QString text;
};

// Empty for no value and for values of any other type.
std::optional<TypedText> ToTypedText(const QVariant& value);
// Empty for an unknown kind or a text that is not of that kind.
std::optional<QVariant> FromTypedText(const QString& kind, const QString& text);

} // namespace platform
