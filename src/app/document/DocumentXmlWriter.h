#pragma once
// Writes document elements: one value per leaf element, numbers in the document's culture.

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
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
    // Each character left out is added to `dropped` once (a lone surrogate as its own code unit).
    static QString XmlSafe(const QString& text, QList<char32_t>* dropped = nullptr);

    // The characters the texts written so far lost, each once, in the order first met.
    const QList<char32_t>& DroppedCharacters() const { return m_dropped; }
    // What could not be written at all; a document with any is not a complete save.
    void Unwritable(const QString& what) { m_unwritable.append(what); }
    const QStringList& UnwritableParts() const { return m_unwritable; }

private:
    QXmlStreamWriter m_xml;
    QLocale m_culture;
    QList<char32_t> m_dropped;
    QStringList m_unwritable;
};

} // namespace Rad::Iviru::XCanvas
