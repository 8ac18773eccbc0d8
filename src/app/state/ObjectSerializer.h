#pragma once
// Turns a value into XML text and back, in the form that lists of font entries take on disk.

#include "app/state/FontVO.h"

#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

namespace Rad::Iviru::Util {

// Text that is not such a document, or a value that XML cannot carry.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T> class ObjectSerializer {
public:
    // Indented by two blanks a level, CR LF line ends, no XML declaration.
    static QString ToXml(const T& value);
    // Throws SerializationError.
    static T FromXml(const QString& xml);
};

using FontVOCollection = QList<std::shared_ptr<Value::FontVO>>;

// "ArrayOfFontVO" holding one "FontVO" per entry with "Name", "ActualName", "Description" and "FileType"; an
// absent (null) field is left out, an empty one is an empty element. ToXml throws when a field holds a character
// that XML 1.0 cannot carry (XmlCanHold).
template <> QString ObjectSerializer<FontVOCollection>::ToXml(const FontVOCollection& value);
template <> FontVOCollection ObjectSerializer<FontVOCollection>::FromXml(const QString& xml);

// True when every character of `text` may stand in an XML 1.0 document.
bool XmlCanHold(const QString& text);

} // namespace Rad::Iviru::Util
