/*
 * Reads the bytes twice: a streaming pass looks for reasons to refuse them, and only when it finds
 * none does a second pass build the DOM.
 */
#include "app/pagesupport/XmlLoading.h"

#include <QXmlStreamReader>

namespace Net::Brisvane::Common {

bool LoadXmlWithoutDtd(const QByteArray& bytes, QDomDocument& document, QString* error, int maximumDepth)
{
    if (bytes.size() > MaximumXmlBytes) {
        if (error)
            *error = QStringLiteral("larger than %1 bytes").arg(MaximumXmlBytes);
        return false;
    }
    QXmlStreamReader scan(bytes);
    int depth = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        if (token == QXmlStreamReader::DTD) {
            if (error)
                *error = QStringLiteral("document type declarations are not accepted");
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
        // With maximumDepth 2, a root and its child pass, while a grandchild raises depth to 3 and
        // is refused. Siblings do not add up, since each end token takes its level off again.
        if (token == QXmlStreamReader::StartElement && ++depth > maximumDepth) {
            if (error)
                *error = QStringLiteral("line %1: elements nested deeper than %2 levels")
                             .arg(scan.lineNumber())
                             .arg(maximumDepth);
            return false;
        }
    }
    // The loop also ends at the first syntax error, so only this test tells a complete document
    // from a broken one.
    if (scan.hasError()) {
        if (error)
            *error = QStringLiteral("line %1, column %2: %3")
                         .arg(scan.lineNumber())
                         .arg(scan.columnNumber())
                         .arg(scan.errorString());
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    // The false turns namespace processing off: a prefix stays part of the tag name.
    if (!document.setContent(bytes, false, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
        return false;
    }
    return true;
}

} // namespace Net::Brisvane::Common
