/*
 * Prints Qt strings, byte arrays, lists and optional strings as text in GoogleTest messages; the
 * overloads are global because Qt's types are.
 */
#pragma once
// Readable GoogleTest output for Qt value types.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
inline void PrintTo(const std::optional<QString>& s, std::ostream* os)
{
    // A set value prints in quotes, which tells it from nullopt.
    if (s)
        PrintTo(*s, os);
    else
        *os << "nullopt";
}
