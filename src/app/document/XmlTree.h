#pragma once
// A small element tree read from XML with QXmlStreamReader, for the document reader's lookups by name. The
// parse refuses document type declarations (and so every entity but the five predefined ones), and stops at
// the limits on size, depth and number of elements before they can cost much time or memory; a text over its
// limit is found in the bytes, before the reader holds it.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Rad::Iviru::XCanvas {

class XmlElement {
public:
    const QString& Name() const { return m_name; }
    // The character data directly inside the element; for a leaf element, its whole text.
    const QString& Text() const { return m_text; }
    const std::vector<XmlElement>& Children() const { return m_children; }

    // The first child of that name, or null.
    const XmlElement* Child(QStringView name) const;
    // The first element of that name below this one, in document order, or null.
    const XmlElement* Descendant(QStringView name) const;

private:
    friend class XmlTree;
    QString m_name;
    QString m_text;
    std::vector<XmlElement> m_children;
};

class XmlTree {
public:
    struct Limits {
        qint64 maxBytes = qint64(320) << 20;
        int maxDepth = 64;
        qint64 maxElements = 4'000'000;
        // Characters in one element: the Base64 text of the largest picture or workbook, even in lines.
        qint64 maxTextLength = qint64(96) << 20;
    };

    // The tree, or none with `error` saying why.
    static std::optional<XmlTree> Parse(const QByteArray& xml, const Limits& limits, QString* error);

    const XmlElement& Root() const { return *m_root; }
    // The first element of that name in the whole document, in document order, or null.
    const XmlElement* Find(QStringView name) const;

private:
    void index(const XmlElement& element);

    std::unique_ptr<XmlElement> m_root; // held apart so that moving the tree keeps the index valid
    QHash<QString, const XmlElement*> m_first;
};

} // namespace Rad::Iviru::XCanvas
