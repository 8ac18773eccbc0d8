#pragma once
// Forward-only reading of one XML part of a workbook, straight from its inflating stream: only a small window
// of the part is held at a time, and every text is read into a bounded buffer, so neither a large part nor a
// huge string needs memory of its size. Document type declarations are refused, so no entity is ever
// declared, expanded or fetched; nesting is bounded.

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ApplicationSettings {

// Bytes read in order from somewhere (an entry of a zip archive, a buffer).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `data`: the count read, 0 at the end, -1 on failure.
    virtual qint64 read(char* data, qint64 size) = 0;
    virtual QString errorString() const = 0;
};

// A source over bytes held in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
    qint64 read(char* data, qint64 size) override;
    QString errorString() const override { return {}; }

private:
    std::string_view m_bytes;
};

// The namespaces that the reader tells apart; every other one is Other.
enum class XmlNs : quint8 { None, Main, Relationships, PackageRelationships, Xml, Other };

class XmlPartReader {
public:
    static constexpr int MaxDepth = 256;
    // The longest tag, comment or processing instruction.
    static constexpr size_t MaxMarkupBytes = size_t(1) << 20;

    explicit XmlPartReader(ByteSource& source);

    // Moves to the root element; false when the part has none or is not well-formed before it.
    bool enterRoot();
    // Moves to the next child element of the current element; false once the current element ends.
    bool nextChild();
    // Moves past the end of the current element.
    void skipElement();
    // Appends the character data of the current element and all its descendants, in order, keeping at
    // most `limit` bytes of it (the rest is read and dropped); moves past its end. Line ends are
    // normalised as XML says (CR LF and CR become LF).
    void readText(std::string& text, size_t limit);

    // Moves past the end of the current element by searching for its end tag, without reading what is
    // between, when that is sound: the content holds no comment, CDATA section or instruction (where such
    // a tag could hide) and fits in the window. True then, with `content` viewing the content until the
    // reader moves; false, having moved nothing, otherwise.
    bool skipToEndTag(std::string_view& content);

    bool isElement(XmlNs ns, std::string_view localName) const;
    // The current element's name as written, its prefix included.
    std::string_view qualifiedName() const { return m_open.empty() ? std::string_view() : m_open.back().name; }
    // An attribute of the current element (XmlNs::None: an attribute without prefix), with entities and
    // white space resolved. The view lasts until the reader moves.
    std::optional<std::string_view> attribute(XmlNs ns, std::string_view localName);

    // Reads the rest of the part; true when the whole part was well-formed.
    bool finish();
    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    struct Open {
        std::string name; // qualified, as written
        size_t localStart = 0; // after the prefix and its colon
        XmlNs ns = XmlNs::None;
        size_t bindings = 0; // namespace bindings in scope before this element
    };
    struct Binding {
        std::string prefix;
        XmlNs ns = XmlNs::None;
    };
    struct Attribute {
        size_t name = 0, nameLength = 0, localStart = 0; // offsets into the buffer, local start within the name
        size_t value = 0, valueLength = 0;
        XmlNs ns = XmlNs::None;
    };
    enum class Markup { Start, End, Finished, Failed };

    void fail(const QString& message);
    // Makes at least `count` bytes available from the position; false when the part ends before.
    bool ensure(size_t count);
    // Reads more of the part behind what is held, keeping everything from the position on.
    bool fill();
    // Moves through character data and markup to the next start or end tag; character data goes to
    // `text` when given (and outside any element must be white space).
    Markup nextMarkup(std::string* text, size_t limit, bool inContent);
    bool readStartTag();
    bool readEndTag();
    bool skipPast(std::string_view terminator, std::string* text, size_t limit);
    // Appends character data [from, to) of the buffer with references and line ends resolved.
    bool appendText(size_t from, size_t to, std::string& text, size_t limit, bool attributeValue);
    bool resolveReference(size_t& at, size_t to, std::string& out);
    XmlNs resolvePrefix(std::string_view prefix) const;
    void closeElement();
    // Moves past the end of the current element, collecting its text when given somewhere to put it.
    void readToEnd(std::string* text, size_t limit);

    ByteSource& m_source;
    std::vector<char> m_buffer;
    size_t m_position = 0;
    size_t m_end = 0;
    bool m_sourceDone = false;

    std::vector<Open> m_open;
    std::vector<Binding> m_bindings;
    std::vector<Attribute> m_attributes;
    std::string m_attributeValue;
    bool m_emptyElement = false; // the current element was written as <name/>
    bool m_rootDone = false;
    QString m_error;
};

} // namespace ApplicationSettings
