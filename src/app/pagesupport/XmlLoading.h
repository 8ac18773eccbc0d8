#pragma once
// Loading XML that this program reads back: no document type declaration (so no entity of any kind is declared,
// expanded or fetched) and no validation.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace Net::Brisvane::Common {

// Larger texts are refused unparsed; no file the program reads back comes near this.
constexpr qsizetype MaximumXmlBytes = 16 * 1024 * 1024;

// Parses `bytes` into `document`. Returns false, with a message in `error`, for text that is not well-formed
// XML, that declares a document type, is larger than MaximumXmlBytes or nests elements deeper than
// `maximumDepth` (the root at depth 1). All of this is checked while streaming, before any DOM is built:
// building one takes time and stack in proportion to the depth.
bool LoadXmlWithoutDtd(const QByteArray& bytes, QDomDocument& document, QString* error, int maximumDepth = 256);

} // namespace Net::Brisvane::Common
