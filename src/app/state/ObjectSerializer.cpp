#include "app/state/ObjectSerializer.h"

#include <QDomDocument>
#include <QDomElement>

#include <array>
#include <utility>

namespace Rad::Iviru::Util {

namespace {

const QString RootName = QStringLiteral("ArrayOfFontVO");
const QString EntryName = QStringLiteral("FontVO");
const QString NewLine = QStringLiteral("\r\n");

// The fields in the order in which they are written.
using Field = QString Value::FontVO::*;
const std::array<std::pair<const char*, Field>, 4> fields{{
    {"Name", &Value::FontVO::Name},
    {"ActualName", &Value::FontVO::ActualName},
    {"Description", &Value::FontVO::Description},
    {"FileType", &Value::FontVO::FileType},
}};

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        // A bare CR would come back as a line feed, since readers normalise line ends.
        case '\r': out += QLatin1String("&#xD;"); break;
        default: out += c;
        }
    }
    return out;
}

[[noreturn]] void fail(const QString& why) { throw SerializationError(why.toStdString()); }

bool inNoNamespace(const QDomElement& element) { return element.namespaceURI().isEmpty(); }

std::shared_ptr<Value::FontVO> entryFrom(const QDomElement& element)
{
    auto entry = std::make_shared<Value::FontVO>();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!inNoNamespace(child))
            continue;
        for (const auto& [name, field] : fields) {
            if (child.localName() != QLatin1String(name))
                continue;
            if (!child.firstChildElement().isNull())
                fail(QStringLiteral("The element \"%1\" holds elements instead of text").arg(child.localName()));
            const QString text = child.text();
            (*entry).*field = text.isNull() ? QStringLiteral("") : text;
        }
    }
    return entry;
}

} // namespace

bool XmlCanHold(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text.at(at).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (at + 1 >= text.size() || !QChar::isLowSurrogate(text.at(at + 1).unicode()))
                return false;
            ++at;
            continue;
        }
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
                             || (c >= 0xE000 && c <= 0xFFFD);
        if (!allowed)
            return false;
    }
    return true;
}

template <>
QString ObjectSerializer<FontVOCollection>::ToXml(const FontVOCollection& value)
{
    QString xml = QLatin1Char('<') + RootName
                  + QStringLiteral(" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                   " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
    if (value.isEmpty())
        return xml + QStringLiteral(" />");
    xml += QLatin1Char('>');
    for (const auto& entry : value) {
        xml += NewLine + QStringLiteral("  <") + EntryName + QLatin1Char('>');
        if (entry) {
            for (const auto& [name, field] : fields) {
                const QString& text = (*entry).*field;
                if (text.isNull())
                    continue;
                if (!XmlCanHold(text))
                    fail(QStringLiteral("The text of \"%1\" holds a character that XML cannot carry")
                             .arg(QLatin1String(name)));
                const QString tag = QLatin1String(name);
                xml += NewLine + QStringLiteral("    <") + tag;
                xml += text.isEmpty() ? QStringLiteral(" />")
                                      : QLatin1Char('>') + escaped(text) + QStringLiteral("</") + tag + QLatin1Char('>');
            }
        }
        xml += NewLine + QStringLiteral("  </") + EntryName + QLatin1Char('>');
    }
    return xml + NewLine + QStringLiteral("</") + RootName + QLatin1Char('>');
}

template <>
FontVOCollection ObjectSerializer<FontVOCollection>::FromXml(const QString& xml)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(xml, true, &error, &line, &column))
        fail(QStringLiteral("Not an XML document (line %1, column %2): %3").arg(line).arg(column).arg(error));
    // Our files never carry a document type; one that does may declare entities, which are not for us to expand.
    if (!document.doctype().name().isEmpty())
        fail(QStringLiteral("A document type declaration is not accepted"));
    const QDomElement root = document.documentElement();
    if (root.localName() != RootName || !inNoNamespace(root))
        fail(QStringLiteral("The root element is not \"%1\"").arg(RootName));

    FontVOCollection entries;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.localName() == EntryName && inNoNamespace(child))
            entries.append(entryFrom(child));
    }
    return entries;
}

} // namespace Rad::Iviru::Util
