#pragma once
// The XML form of a session dictionary.
//
// Values may be: none (an invalid QVariant), truth values, 32- and 64-bit integers, doubles, texts, and nested
// dictionaries (ObjectDictionary); plus values of the extra known types, which are kept in their QDataStream
// form and must be registered by name with the meta-type system so that reading can find them again. Texts
// keep every UTF-16 code unit: one that XML cannot carry as it is is written base64-encoded.
//
// <sessionState>
//   <item><key>Frame</key><value type="dictionary"><item>...</item></value></item>
//   <item><key>Count</key><value type="int">3</value></item>
// </sessionState>

#include "app/pagesupport/ObjectDictionary.h"

#include <QByteArray>
#include <QMetaType>

#include <stdexcept>
#include <vector>

namespace Net::Brisvane::Common {

// A value that cannot be written, or bytes that are not a session dictionary.
class SessionStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SessionStateSerializer {
public:
    // UTF-8 XML. Throws SessionStateError for a value of a type it cannot keep, and for a dictionary that
    // holds itself.
    static QByteArray Write(const ObjectDictionary& dictionary, const std::vector<QMetaType>& knownTypes);
    // Throws SessionStateError.
    static ObjectDictionary Read(const QByteArray& xml, const std::vector<QMetaType>& knownTypes);
};

} // namespace Net::Brisvane::Common
