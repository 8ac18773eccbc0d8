#include "app/state/ObjectSerializer.h"

#include <QXmlStreamReader>

#include <array>
#include <utility>

namespace Rad::Iviru::Util {

namespace {

const QString RootName = QStringLiteral("ArrayOfFontVO");
const QString EntryName = QStringLiteral("FontVO");
const QString NewLine = QStringLiteral("\r\n");
// A list of font files is a few kilobytes; these are far beyond it.
constexpr qsizetype MaximumTextLength = 16 * 1024 * 1024;
constexpr int MaximumDepth = 64;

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

[[noreturn]] void fail(const QString& why)
{
    throw SerializationError(why.toStdString());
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
        const bool allowed =
            c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (!allowed)
            return false;
    }
    return true;
}

template <> QString ObjectSerializer<FontVOCollection>::ToXml(const FontVOCollection& value)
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
                xml += text.isEmpty()
                           ? QStringLiteral(" />")
                           : QLatin1Char('>') + escaped(text) + QStringLiteral("</") + tag + QLatin1Char('>');
            }
        }
        xml += NewLine + QStringLiteral("  </") + EntryName + QLatin1Char('>');
    }
    return xml + NewLine + QStringLiteral("</") + RootName + QLatin1Char('>');
}

template <> FontVOCollection ObjectSerializer<FontVOCollection>::FromXml(const QString& xml)
{
    // Read as a stream, never as a DOM: a DOM reader drops texts made only of blanks, and building one for a
    // deeply nested file takes time and stack in proportion to its depth.
    if (xml.size() > MaximumTextLength)
        fail(QStringLiteral("The text is too long for a list of fonts"));
    QXmlStreamReader reader(xml);
    FontVOCollection entries;
    std::shared_ptr<Value::FontVO> entry; // the entry being read, null inside other elements
    Field field = nullptr; // the field being read, null inside other elements
    QString text;
    int depth = 0; // of the open element, the root at 1
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Our files never carry one; it may declare entities, which are not for us to expand.
            fail(QStringLiteral("A document type declaration is not accepted"));
        case QXmlStreamReader::EntityReference:
            fail(QStringLiteral("An entity that is not declared: %1").arg(reader.name()));
        case QXmlStreamReader::StartElement: {
            if (++depth > MaximumDepth)
                fail(QStringLiteral("Elements nested too deeply"));
            const bool ours = reader.namespaceUri().isEmpty();
            if (depth == 1) {
                if (reader.name() != RootName || !ours)
                    fail(QStringLiteral("The root element is not \"%1\"").arg(RootName));
            } else if (depth == 2) {
                entry = reader.name() == EntryName && ours ? std::make_shared<Value::FontVO>() : nullptr;
                if (entry)
                    entries.append(entry);
            } else if (depth == 3 && entry && ours) {
                for (const auto& [name, member] : fields) {
                    if (reader.name() == QLatin1String(name))
                        field = member;
                }
                text.clear();
            } else if (depth == 4 && field) {
                fail(QStringLiteral("The element \"%1\" holds elements instead of text").arg(reader.name()));
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (field && depth == 3)
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (field && depth == 3) {
                (*entry).*field = text.isNull() ? QStringLiteral("") : text;
                field = nullptr;
            }
            --depth;
            break;
        default: break;
        }
    }
    if (reader.hasError())
        fail(QStringLiteral("Not an XML document (line %1, column %2): %3")
                 .arg(reader.lineNumber())
                 .arg(reader.columnNumber())
                 .arg(reader.errorString()));
    return entries;
}

} // namespace Rad::Iviru::Util
