#include "app/document/XmlTree.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace Rad::Iviru::XCanvas {

const XmlElement* XmlElement::Child(QStringView name) const
{
    for (const XmlElement& child : m_children) {
        if (child.m_name == name)
            return &child;
    }
    return nullptr;
}

const XmlElement* XmlElement::Descendant(QStringView name) const
{
    // Depth first without recursion: the tree is shallow, but the walk should not depend on that.
    std::vector<std::pair<const XmlElement*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [element, next] = stack.back();
        if (next == element->m_children.size()) {
            stack.pop_back();
            continue;
        }
        const XmlElement& child = element->m_children[next++];
        if (child.m_name == name)
            return &child;
        stack.emplace_back(&child, 0);
    }
    return nullptr;
}

namespace {

// The longest piece of character data (a run between markup, or a CDATA section) in UTF-16 code units, read
// from the bytes. Entity references count as their letters, and '>' inside a comment ends the markup early,
// so the count is never below what the reader would hold.
qint64 longestText(const QByteArray& xml)
{
    static constexpr char cdataStart[] = "<![CDATA[";
    enum class State { Text, Markup, CData } state = State::Text;
    qint64 run = 0;
    qint64 longest = 0;
    const qsizetype size = xml.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(xml[i]);
        switch (state) {
        case State::Text:
        case State::CData:
            if (state == State::Text && c == '<') {
                longest = std::max(longest, run);
                run = 0;
                if (QByteArrayView(xml).sliced(i).startsWith(cdataStart)) {
                    state = State::CData;
                    i += qsizetype(sizeof cdataStart) - 2;
                } else {
                    state = State::Markup;
                }
            } else if (state == State::CData && c == ']' && QByteArrayView(xml).sliced(i).startsWith("]]>")) {
                longest = std::max(longest, run);
                run = 0;
                state = State::Text;
                i += 2;
            } else {
                // A lead byte starts a character; one of four bytes is two code units.
                run += (c & 0xC0) != 0x80 ? 1 : 0;
                run += (c & 0xF8) == 0xF0 ? 1 : 0;
            }
            break;
        case State::Markup:
            if (c == '>')
                state = State::Text;
            break;
        }
    }
    return std::max(longest, run);
}

} // namespace

std::optional<XmlTree> XmlTree::Parse(const QByteArray& xml, const Limits& limits, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (xml.size() > limits.maxBytes)
        return fail(QStringLiteral("The file is larger than %1 bytes").arg(limits.maxBytes));

    if (longestText(xml) > limits.maxTextLength)
        return fail(QStringLiteral("An element holds more than %1 characters").arg(limits.maxTextLength));

    QXmlStreamReader reader(xml);
    // Element names repeat thousands of times; one shared copy of each.
    QHash<QString, QString> names;
    std::vector<XmlElement> open;
    std::optional<XmlElement> root;
    qint64 elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD: return fail(QStringLiteral("Document type declarations are not accepted"));
        case QXmlStreamReader::EntityReference: return fail(QStringLiteral("Entity references are not accepted"));
        case QXmlStreamReader::StartElement: {
            if (root)
                return fail(QStringLiteral("More than one document element"));
            if (++elements > limits.maxElements)
                return fail(QStringLiteral("More than %1 elements").arg(limits.maxElements));
            if (qsizetype(open.size()) >= limits.maxDepth)
                return fail(QStringLiteral("Elements nested deeper than %1").arg(limits.maxDepth));
            const QString name = reader.name().toString();
            auto shared = names.constFind(name);
            if (shared == names.cend())
                shared = names.insert(name, name);
            XmlElement element;
            element.m_name = *shared;
            // Present but empty is the empty text, not an absent one.
            element.m_text = QStringLiteral("");
            open.push_back(std::move(element));
            break;
        }
        case QXmlStreamReader::EndElement: {
            XmlElement done = std::move(open.back());
            open.pop_back();
            if (open.empty())
                root = std::move(done);
            else
                open.back().m_children.push_back(std::move(done));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                QString& text = open.back().m_text;
                if (text.size() + reader.text().size() > limits.maxTextLength)
                    return fail(QStringLiteral("An element holds more than %1 characters").arg(limits.maxTextLength));
                // Element content that is only markup white space between children is not kept.
                if (!(reader.isWhitespace() && !open.back().m_children.empty()))
                    text.append(reader.text());
            }
            break;
        default: break;
        }
    }
    if (reader.hasError()) {
        // A file cut short (a copy or a download that stopped) is told apart from one that is no document.
        if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && (root || !open.empty()))
            return fail(QStringLiteral("The file is cut off at byte %1").arg(xml.size()));
        if (xml.trimmed().isEmpty())
            return fail(QStringLiteral("The file is empty"));
        return fail(QStringLiteral("It is not a label document (%1 at line %2, column %3)")
                        .arg(reader.errorString())
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber()));
    }
    if (!root)
        return fail(QStringLiteral("No document element"));

    XmlTree tree;
    tree.m_root = std::make_unique<XmlElement>(std::move(*root));
    tree.index(*tree.m_root);
    return tree;
}

void XmlTree::index(const XmlElement& top)
{
    // Pre-order, so that the first element of each name in document order wins.
    std::vector<const XmlElement*> stack{&top};
    while (!stack.empty()) {
        const XmlElement* element = stack.back();
        stack.pop_back();
        if (!m_first.contains(element->m_name))
            m_first.insert(element->m_name, element);
        for (auto child = element->m_children.rbegin(); child != element->m_children.rend(); ++child)
            stack.push_back(&*child);
    }
}

const XmlElement* XmlTree::Find(QStringView name) const
{
    const auto found = m_first.constFind(name.toString());
    return found == m_first.cend() ? nullptr : *found;
}

} // namespace Rad::Iviru::XCanvas
