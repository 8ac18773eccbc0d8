#include "app/pagesupport/XmlLoading.h"

#include <QXmlStreamReader>

namespace Net::Brisvane::Common {

bool LoadXmlWithoutDtd(const QByteArray& bytes, QDomDocument& document, QString* error)
{
    QXmlStreamReader scan(bytes);
    while (!scan.atEnd()) {
        if (scan.readNext() == QXmlStreamReader::DTD) {
            if (error)
                *error = QStringLiteral("document type declarations are not accepted");
            return false;
        }
    }
    if (scan.hasError()) {
        if (error)
            *error = QStringLiteral("line %1, column %2: %3").arg(scan.lineNumber()).arg(scan.columnNumber()).arg(scan.errorString());
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, false, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
        return false;
    }
    return true;
}

} // namespace Net::Brisvane::Common
