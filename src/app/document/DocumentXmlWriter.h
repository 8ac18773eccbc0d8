#pragma once
// Writes document elements: one value per leaf element, numbers in the document's culture.

#include <QColor>
#include <QLocale>
#include <QString>
#include <QXmlStreamWriter>

namespace Rad::Iviru::XCanvas {

class DocumentXmlWriter {
public:
    DocumentXmlWriter(QIODevice* device, QLocale culture);

    void StartDocument(const QString& root);
    void EndDocument();
    void Start(const QString& name) { m_xml.writeStartElement(name); }
    void End() { m_xml.writeEndElement(); }

    // A null text writes nothing; the empty text an empty element.
    void Text(const QString& name, const QString& value);
    void Real(const QString& name, double value);
    void Integer(const QString& name, qint64 value);
    void Bool(const QString& name, bool value);
    void Color(const QString& name, const QColor& value);
    // "Separator" holding CR LF CR LF.
    void Separator();

    const QLocale& Culture() const { return m_culture; }
    bool HasError() const { return m_xml.hasError(); }

    // The text without the characters XML 1.0 cannot hold (control characters other than tab, line feed and
    // carriage return, lone surrogates, U+FFFE and U+FFFF): written as they are, the file could not be read.
    static QString XmlSafe(const QString& text);

private:
    QXmlStreamWriter m_xml;
    QLocale m_culture;
};

} // namespace Rad::Iviru::XCanvas
