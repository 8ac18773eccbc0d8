#pragma once
// Forward-only reading of one XML part of a workbook. Document type declarations are refused, so no entity
// is ever declared, expanded or fetched; nesting is bounded, so a hostile part cannot grow the parser's
// element stack without end.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <optional>

namespace ApplicationSettings {

namespace SpreadsheetNamespaces {
inline constexpr QStringView main = u"http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr QStringView relationships = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr QStringView packageRelationships = u"http://schemas.openxmlformats.org/package/2006/relationships";
} // namespace SpreadsheetNamespaces

class XmlPartReader {
public:
    static constexpr int MaxDepth = 256;

    explicit XmlPartReader(const QByteArray& part);

    // Moves to the root element; false when the part has none or is not well-formed before it.
    bool enterRoot();
    // Moves to the next child element of the current element; false once the current element ends.
    bool nextChild();
    // Moves past the end of the current element.
    void skipElement();
    // The text of the current element and all its descendants, in order; moves past its end.
    QString elementText();

    bool isElement(QStringView namespaceUri, QStringView name) const;
    // An attribute of the current element; an empty namespace means an attribute without one.
    std::optional<QString> attribute(QStringView namespaceUri, QStringView name) const;

    // Reads the rest of the part; true when the whole part was well-formed.
    bool finish();
    bool hasError() const { return m_xml.hasError(); }
    QString errorString() const { return m_xml.errorString(); }

private:
    QXmlStreamReader::TokenType next();
    // Moves to the next start element, within the current element only or anywhere after it.
    bool nextStartElement(bool withinCurrent);
    // Moves past the end of the current element, collecting its text when asked to.
    void readToEnd(QString* text);

    QXmlStreamReader m_xml;
    int m_depth = 0;
};

} // namespace ApplicationSettings
