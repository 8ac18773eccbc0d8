/*
 * Puts document values into an XML stream as leaf elements, formatting numbers in one culture that
 * is fixed at construction. Texts pass through XmlSafe first, and what it removes collects in the
 * writer for the later report. The device is not owned and must outlive the writer. StartDocument
 * comes first and EndDocument last, with each Start matched by an End between them.
 */
#include "app/document/DocumentXmlWriter.h"

#include "app/document/DocumentNumbers.h"

namespace Rad::Iviru::XCanvas {

DocumentXmlWriter::DocumentXmlWriter(QIODevice* device, QLocale culture) : m_xml(device), m_culture(std::move(culture))
{
}

void DocumentXmlWriter::StartDocument(const QString& root)
{
    m_xml.writeStartDocument();
    m_xml.writeStartElement(root);
}

void DocumentXmlWriter::EndDocument()
{
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
}

QString DocumentXmlWriter::XmlSafe(const QString& text, QList<char32_t>* dropped)
{
    const auto allowed = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
               || (c >= 0x10000 && c <= 0x10FFFF);
    };
    // The first pass only looks for a forbidden character, so a text without one is returned as it
    // is and no new string is built.
    bool clean = true;
    for (qsizetype i = 0; i < text.size() && clean; ++i) {
        const QChar c = text[i];
        // A proper surrogate pair stands for U+10000 to U+10FFFF, all of which XML allows, so both
        // halves are stepped over together. Only a lone half reaches the test below and fails it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            clean = allowed(c.unicode()) && !c.isSurrogate();
    }
    if (clean)
        return text;
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe.append(c);
            safe.append(text[++i]);
        } else if (!c.isSurrogate() && allowed(c.unicode())) {
            safe.append(c);
        } else if (dropped && !dropped->contains(c.unicode())) {
            dropped->append(c.unicode());
        }
    }
    return safe;
}

void DocumentXmlWriter::Text(const QString& name, const QString& value)
{
    if (value.isNull())
        return;
    m_xml.writeStartElement(name);
    // A raw carriage return would come back as a line feed; as a character reference it stays itself.
    const QString safe = XmlSafe(value, &m_dropped);
    qsizetype from = 0;
    // For a, CR, b this writes "a", then the reference &#13;, and the rest below writes "b".
    for (qsizetype cr = safe.indexOf(u'\r'); cr >= 0; cr = safe.indexOf(u'\r', from)) {
        if (cr > from)
            m_xml.writeCharacters(safe.mid(from, cr - from));
        m_xml.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    // A text ending in a carriage return has nothing left here. The test for 0 lets a text without
    // one through, the empty text included.
    if (from < safe.size() || from == 0)
        m_xml.writeCharacters(safe.mid(from));
    m_xml.writeEndElement();
}

void DocumentXmlWriter::Real(const QString& name, double value)
{
    m_xml.writeTextElement(name, DocumentText::FormatReal(value, m_culture));
}

void DocumentXmlWriter::Integer(const QString& name, qint64 value)
{
    m_xml.writeTextElement(name, DocumentText::FormatInteger(value, m_culture));
}

void DocumentXmlWriter::Bool(const QString& name, bool value)
{
    m_xml.writeTextElement(name, DocumentText::FormatBool(value));
}

void DocumentXmlWriter::Color(const QString& name, const QColor& value)
{
    m_xml.writeTextElement(name, DocumentText::FormatColor(value));
}

void DocumentXmlWriter::Separator()
{
    m_xml.writeStartElement(QStringLiteral("Separator"));
    // Written directly instead of through Text, so the carriage returns stay plain line breaks and
    // do not become references.
    m_xml.writeCharacters(QStringLiteral("\r\n\r\n"));
    m_xml.writeEndElement();
}

} // namespace Rad::Iviru::XCanvas
