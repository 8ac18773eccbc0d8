#include "spreadsheet/XmlPartReader.h"

namespace ApplicationSettings {

XmlPartReader::XmlPartReader(const QByteArray& part)
    : m_xml(part)
{
    m_xml.setNamespaceProcessing(true);
}

QXmlStreamReader::TokenType XmlPartReader::next()
{
    const auto token = m_xml.readNext();
    switch (token) {
    case QXmlStreamReader::DTD:
        m_xml.raiseError(QStringLiteral("Document type declarations are not accepted"));
        break;
    case QXmlStreamReader::EntityReference:
        m_xml.raiseError(QStringLiteral("Entity references are not accepted"));
        break;
    case QXmlStreamReader::StartElement:
        if (++m_depth > MaxDepth)
            m_xml.raiseError(QStringLiteral("Elements are nested too deeply"));
        break;
    case QXmlStreamReader::EndElement:
        --m_depth;
        break;
    default:
        break;
    }
    return m_xml.tokenType();
}

bool XmlPartReader::enterRoot() { return nextStartElement(false); }

bool XmlPartReader::nextChild() { return nextStartElement(true); }

bool XmlPartReader::nextStartElement(bool withinCurrent)
{
    for (;;) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            if (withinCurrent)
                return false;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            break;
        }
    }
}

void XmlPartReader::skipElement() { readToEnd(nullptr); }

QString XmlPartReader::elementText()
{
    QString text;
    readToEnd(&text);
    return text;
}

void XmlPartReader::readToEnd(QString* text)
{
    for (int open = 1; open > 0;) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            --open;
            break;
        case QXmlStreamReader::Characters:
            if (text)
                *text += m_xml.text();
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return;
        default:
            break;
        }
    }
}

bool XmlPartReader::isElement(QStringView namespaceUri, QStringView name) const
{
    return m_xml.isStartElement() && m_xml.namespaceUri() == namespaceUri && m_xml.name() == name;
}

std::optional<QString> XmlPartReader::attribute(QStringView namespaceUri, QStringView name) const
{
    // A const copy shares the reader's list; iterating a non-const one would copy it for every lookup.
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const auto& attribute : attributes) {
        if (attribute.namespaceUri() == namespaceUri && attribute.name() == name)
            return attribute.value().toString();
    }
    return std::nullopt;
}

bool XmlPartReader::finish()
{
    while (!m_xml.atEnd())
        next();
    return !m_xml.hasError();
}

} // namespace ApplicationSettings
