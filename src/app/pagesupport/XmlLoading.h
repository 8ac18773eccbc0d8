#pragma once
// Loading XML that this program reads back: no document type declaration (so no entity of any kind is declared,
// expanded or fetched) and no validation.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace Net::Brisvane::Common {

// Parses `bytes` into `document`. Returns false, with a message in `error`, for text that is not well-formed
// XML or that declares a document type.
bool LoadXmlWithoutDtd(const QByteArray& bytes, QDomDocument& document, QString* error);

} // namespace Net::Brisvane::Common
