#pragma once
// A dictionary from text to any value, held by reference: whoever is handed one changes the same dictionary.
// A dictionary stored as a value inside another is held the same way.

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace Net::Brisvane::Common {

using ObjectDictionary = std::shared_ptr<QMap<QString, QVariant>>;

inline ObjectDictionary MakeObjectDictionary()
{
    return std::make_shared<QMap<QString, QVariant>>();
}

// The dictionary a value holds, or null when it holds none.
inline ObjectDictionary ToObjectDictionary(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<ObjectDictionary>() ? value.value<ObjectDictionary>() : nullptr;
}

inline QVariant FromObjectDictionary(const ObjectDictionary& dictionary)
{
    return QVariant::fromValue(dictionary);
}

} // namespace Net::Brisvane::Common
