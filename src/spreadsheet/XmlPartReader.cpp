/*
 * Pull parser for the XML of workbook parts, working through one sliding buffer. A caller enters
 * the root and then asks for children; nextChild() answers false when the current element ends and
 * has then closed it, so the parent is current again. The moving is done by nextMarkup(), which
 * passes over character data, comments and instructions and opens or closes one element on the
 * stack; skipToEndTag() searches the raw bytes instead. Positions are kept as offsets because
 * fill() moves the bytes. The first failure is kept and ends the reading, and finish() reports
 * whether the whole part was well formed enough to accept.
 */
#include "spreadsheet/XmlPartReader.h"

#include "spreadsheet/WorkbookText.h"

#include <algorithm>
#include <cstring>

namespace ApplicationSettings {

namespace {

constexpr size_t Chunk = size_t(64) << 10;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Compares the exact text. An empty URI gives None, which is how an empty xmlns value switches a
// default namespace off, and an unknown one gives Other, so that it cannot pass for a known name.
XmlNs namespaceOf(std::string_view uri)
{
    if (uri.empty())
        return XmlNs::None;
    if (uri == "http://schemas.openxmlformats.org/spreadsheetml/2006/main")
        return XmlNs::Main;
    if (uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships")
        return XmlNs::Relationships;
    if (uri == "http://schemas.openxmlformats.org/package/2006/relationships")
        return XmlNs::PackageRelationships;
    if (uri == "http://www.w3.org/XML/1998/namespace")
        return XmlNs::Xml;
    return XmlNs::Other;
}

// Cuts by bytes, not by characters: with 8 bytes held and a limit of 10, 5 new bytes add 2.
// Callers go on parsing past the limit, so the reader's position does not depend on it.
void appendBounded(std::string& text, const char* data, size_t size, size_t limit)
{
    if (text.size() < limit)
        text.append(data, std::min(size, limit - text.size()));
}

// Leaves out the surrogates, U+FFFE, U+FFFF and the control characters below U+0020 other than
// tab, line feed and carriage return, as XML 1.0 does.
bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// Hands out the bytes front to back and returns 0 once none are left, which fill() takes as the
// end of the part.
qint64 MemorySource::read(char* data, qint64 size)
{
    const size_t count = std::min(size_t(size), m_bytes.size());
    std::memcpy(data, m_bytes.data(), count);
    m_bytes.remove_prefix(count);
    return qint64(count);
}

XmlPartReader::XmlPartReader(ByteSource& source) : m_source(source), m_buffer(2 * Chunk)
{
    m_open.reserve(16);
}

void XmlPartReader::fail(const QString& message)
{
    // Only the first message is kept. Marking the source as done makes each later fill() return
    // false, so loops that wait for bytes come to an end.
    if (m_error.isEmpty())
        m_error = message;
    m_sourceDone = true;
}

// Gets more bytes behind those not yet consumed. The unread bytes slide to the front, so pointers
// and views into the buffer are dead after a call, while distances from m_position still hold.
// False means the end of the source or a failure; hasError() tells them apart.
bool XmlPartReader::fill()
{
    if (m_sourceDone)
        return false;
    if (m_position > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_position, m_end - m_position);
        m_end -= m_position;
        m_position = 0;
    }
    // A read gets at least 64 KiB of room. The first buffer of 128 KiB therefore doubles once more
    // than 64 KiB stay unconsumed, as when a long tag must be held whole.
    if (m_buffer.size() - m_end < Chunk) {
        if (m_buffer.size() > MaxMarkupBytes + 2 * Chunk) {
            fail(QStringLiteral("A tag or instruction is longer than %1 bytes").arg(MaxMarkupBytes));
            return false;
        }
        m_buffer.resize(m_buffer.size() * 2);
    }
    const qint64 got = m_source.read(m_buffer.data() + m_end, qint64(m_buffer.size() - m_end));
    if (got < 0) {
        fail(m_source.errorString());
        return false;
    }
    if (got == 0) {
        m_sourceDone = true;
        return false;
    }
    m_end += size_t(got);
    return true;
}

bool XmlPartReader::ensure(size_t count)
{
    while (m_end - m_position < count) {
        if (!fill())
            return false;
    }
    return true;
}

bool XmlPartReader::enterRoot()
{
    if (hasError() || m_rootDone || !m_open.empty())
        return false;
    // The result is ignored: a shorter part goes on to the checks below, which look at how much is
    // held.
    ensure(3);
    if (m_end - m_position >= 2) {
        const auto b0 = quint8(m_buffer[m_position]), b1 = quint8(m_buffer[m_position + 1]);
        // UTF-16 text without a byte order mark shows as a zero byte, since its '<' is stored as
        // 3C 00 or 00 3C.
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 == 0 || b1 == 0)) {
            fail(QStringLiteral("The part is not encoded in UTF-8"));
            return false;
        }
    }
    if (m_end - m_position >= 3 && std::memcmp(m_buffer.data() + m_position, "\xEF\xBB\xBF", 3) == 0)
        m_position += 3;
    if (nextMarkup(nullptr, 0, false) == Markup::Start)
        return true;
    if (!hasError())
        fail(QStringLiteral("The part has no root element"));
    return false;
}

// Before the next call for the same parent, the child just opened must be closed by skipElement(),
// readText(), skipToEndTag() or its own nextChild() loop; otherwise the call goes one level
// deeper.
bool XmlPartReader::nextChild()
{
    if (hasError() || m_open.empty())
        return false;
    // A self-closing tag has no end tag to read, so its end is supplied here.
    if (m_emptyElement) {
        closeElement();
        return false;
    }
    return nextMarkup(nullptr, 0, true) == Markup::Start;
}

void XmlPartReader::skipElement()
{
    readToEnd(nullptr, 0);
}

void XmlPartReader::readText(std::string& text, size_t limit)
{
    readToEnd(&text, limit);
}

// Reads until the current element is closed, whatever is nested inside. The text of all levels is
// joined: x, then a child holding y, then z gives xyz. With a null text the content is passed over
// without resolving references.
void XmlPartReader::readToEnd(std::string* text, size_t limit)
{
    if (hasError() || m_open.empty())
        return;
    const size_t outer = m_open.size() - 1;
    if (m_emptyElement) {
        closeElement();
        return;
    }
    while (m_open.size() > outer) {
        const Markup markup = nextMarkup(text, limit, true);
        if (markup == Markup::Failed || markup == Markup::Finished)
            return;
        // No end tag follows a nested self-closing element; left open, it would be taken for the
        // owner of the next end tag.
        if (markup == Markup::Start && m_emptyElement)
            closeElement();
    }
}

// The quick way over an element whose inner bytes are wanted raw. False without an error leaves
// the element open and nothing consumed, so the caller can still read it with the other methods.
bool XmlPartReader::skipToEndTag(std::string_view& content)
{
    if (hasError() || m_open.empty())
        return false;
    if (m_emptyElement) {
        content = {};
        closeElement();
        return true;
    }
    const std::string endTag = "</" + m_open.back().name + ">";
    size_t searched = 0; // from the position: what lies before holds no end tag
    for (;;) {
        const char* const begin = m_buffer.data() + m_position;
        const size_t held = m_end - m_position;
        if (const void* found = memmem(begin + searched, held - searched, endTag.data(), endTag.size())) {
            const std::string_view inner(begin, size_t(static_cast<const char*>(found) - begin));
            // Markup that could hide an end tag makes the plain search unsound.
            for (const char mark : {'!', '?'}) {
                for (size_t at = inner.find(mark); at != std::string_view::npos; at = inner.find(mark, at + 1)) {
                    if (at > 0 && inner[at - 1] == '<')
                        return false;
                }
            }
            content = inner;
            m_position += inner.size() + endTag.size();
            closeElement();
            // The view stays valid: nothing is read until the reader moves again.
            return true;
        }
        // The last bytes are searched again because the end tag may be cut there: with 100 bytes
        // held and an end tag of 4, the next search starts at 97.
        searched = held >= endTag.size() ? held - endTag.size() + 1 : 0;
        // Giving up above this size keeps fill() from reporting an overlong tag when the element
        // is merely large.
        if (held > MaxMarkupBytes || !fill())
            return false;
    }
}

bool XmlPartReader::finish()
{
    // Each turn closes one level. After that the rest of the source is read too, where nothing but
    // blanks, comments and instructions may follow.
    while (!hasError() && !m_open.empty())
        skipElement();
    while (!hasError()) {
        const Markup markup = nextMarkup(nullptr, 0, false);
        if (markup == Markup::Finished)
            break;
        if (markup == Markup::Start)
            fail(QStringLiteral("The part has a second root element"));
    }
    if (!hasError() && !m_rootDone)
        fail(QStringLiteral("The part has no root element"));
    return !hasError();
}

void XmlPartReader::closeElement()
{
    m_emptyElement = false;
    // Drops the prefixes this element declared, so that an outer declaration of the same prefix
    // applies again.
    m_bindings.resize(m_open.back().bindings);
    m_open.pop_back();
    if (m_open.empty())
        m_rootDone = true;
}

XmlPartReader::Markup XmlPartReader::nextMarkup(std::string* text, size_t limit, bool inContent)
{
    for (;;) {
        if (hasError())
            return Markup::Failed;
        const bool content = inContent && !m_open.empty();
        const char* begin = m_buffer.data() + m_position;
        const auto* lt = static_cast<const char*>(std::memchr(begin, '<', m_end - m_position));
        const size_t runEnd = lt ? size_t(lt - m_buffer.data()) : m_end;

        // Character data up to the next markup. A run cut by the end of what is held keeps back a
        // reference or a CR that the next bytes complete.
        size_t stop = runEnd;
        // An '&' among the last 15 bytes without its ';' waits, such as "&am" before "p;". One
        // further back can no longer become a reference, as resolveReference() looks at 12 bytes
        // after the '&', so it is passed on to fail there. A final CR waits because a following LF
        // would belong to the same line break.
        if (!lt && text && content && stop > m_position) {
            const std::string_view run(begin, stop - m_position);
            const size_t amp = run.rfind('&');
            if (amp != std::string_view::npos && run.find(';', amp) == std::string_view::npos && run.size() - amp < 16)
                stop = m_position + amp;
            else if (run.back() == '\r')
                stop = m_end - 1;
        }
        const auto consume = [&](size_t to) {
            if (to <= m_position)
                return true;
            if (!content) {
                for (size_t i = m_position; i < to; ++i) {
                    if (!isSpace(m_buffer[i])) {
                        fail(QStringLiteral("The part has text outside its root element"));
                        return false;
                    }
                }
            } else if (text && !appendText(m_position, to, *text, limit, false)) {
                return false;
            }
            m_position = to;
            return true;
        };
        if (!consume(stop))
            return Markup::Failed;
        if (!lt) {
            // The loop starts over after new bytes, since the pointers taken above are stale.
            if (fill())
                continue;
            // Nothing can complete what was kept back any more, so it is consumed as it stands.
            // m_end is read afresh, as fill() may have moved the bytes.
            if (hasError() || !consume(m_end))
                return Markup::Failed;
            if (!m_open.empty()) {
                fail(QStringLiteral("The part ends inside an element"));
                return Markup::Failed;
            }
            return Markup::Finished;
        }

        // Markup at the position.
        if (!ensure(2)) {
            fail(QStringLiteral("The part ends inside a tag"));
            return Markup::Failed;
        }
        const char next = m_buffer[m_position + 1];
        if (next == '/') {
            if (!content) {
                fail(QStringLiteral("The part has an end tag outside its root element"));
                return Markup::Failed;
            }
            return readEndTag() ? Markup::End : Markup::Failed;
        }
        if (next == '?') {
            m_position += 2;
            if (!skipPast("?>", nullptr, 0))
                return Markup::Failed;
            continue;
        }
        if (next == '!') {
            // Nine bytes tell all the openings apart. Near the end of the part fewer may be held,
            // and the comparisons then work on what there is.
            ensure(9);
            const std::string_view head(m_buffer.data() + m_position, std::min<size_t>(9, m_end - m_position));
            if (head.substr(0, 4) == "<!--") {
                m_position += 4;
                if (!skipPast("-->", nullptr, 0))
                    return Markup::Failed;
                continue;
            }
            if (head == "<![CDATA[" && content) {
                m_position += 9;
                // The section's content is copied as it stands, so "&amp;" in it stays five
                // characters.
                if (!skipPast("]]>", text, limit))
                    return Markup::Failed;
                continue;
            }
            // With document types refused, a part cannot declare entities, which is why
            // resolveReference() knows just the five predefined names.
            fail(head.substr(0, 9) == "<!DOCTYPE" ? QStringLiteral("Document type declarations are not accepted")
                                                  : QStringLiteral("The part has markup that is not understood"));
            return Markup::Failed;
        }
        if (m_rootDone && m_open.empty()) {
            fail(QStringLiteral("The part has a second root element"));
            return Markup::Failed;
        }
        return readStartTag() ? Markup::Start : Markup::Failed;
    }
}

bool XmlPartReader::skipPast(std::string_view terminator, std::string* text, size_t limit)
{
    for (;;) {
        const std::string_view held(m_buffer.data() + m_position, m_end - m_position);
        const size_t found = held.find(terminator);
        if (found != std::string_view::npos) {
            if (text)
                appendBounded(*text, held.data(), found, limit);
            m_position += found + terminator.size();
            return true;
        }
        // The terminator may be cut by the end of the held bytes, so its length less one stays: of
        // "abc]]" the text gets "abc", and the two brackets are looked at again together with the
        // next bytes.
        const size_t keep = std::min(terminator.size() - 1, held.size());
        if (text)
            appendBounded(*text, held.data(), held.size() - keep, limit);
        m_position = m_end - keep;
        if (!fill()) {
            fail(QStringLiteral("The part ends inside a comment, instruction or CDATA section"));
            return false;
        }
    }
}

bool XmlPartReader::readEndTag()
{
    size_t offset = 2;
    for (;;) {
        const auto* gt = static_cast<const char*>(
            std::memchr(m_buffer.data() + m_position + offset, '>', m_end - m_position - offset));
        if (gt) {
            size_t nameEnd = size_t(gt - m_buffer.data());
            while (nameEnd > m_position + 2 && isSpace(m_buffer[nameEnd - 1]))
                --nameEnd;
            const std::string_view name(m_buffer.data() + m_position + 2, nameEnd - m_position - 2);
            // Compared as written, prefix included.
            if (name != m_open.back().name) {
                fail(QStringLiteral("The end tag </%1> does not match <%2>")
                         .arg(QString::fromUtf8(name.data(), qsizetype(std::min<size_t>(name.size(), 64))),
                              QString::fromStdString(m_open.back().name)));
                return false;
            }
            m_position = size_t(gt - m_buffer.data()) + 1;
            closeElement();
            return true;
        }
        // The held bytes have no '>', so the search goes on behind them. Being counted from
        // m_position, the offset survives the move in fill().
        offset = m_end - m_position;
        if (!fill()) {
            fail(QStringLiteral("The part ends inside a tag"));
            return false;
        }
    }
}

bool XmlPartReader::readStartTag()
{
    if (m_open.size() >= size_t(MaxDepth)) {
        fail(QStringLiteral("Elements are nested too deeply"));
        return false;
    }
    // Find the tag's end: the first '>' outside quotes.
    size_t at = m_position + 1;
    // The quote mark that is open, or 0 outside a value. A '>' within quotes, as in a="x>y", does
    // not end the tag.
    char quote = 0;
    for (;;) {
        if (at == m_end) {
            const size_t offset = at - m_position;
            if (!fill()) {
                if (!hasError())
                    fail(QStringLiteral("The part ends inside a tag"));
                return false;
            }
            at = m_position + offset;
            continue;
        }
        const char c = m_buffer[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        } else if (c == '<') {
            fail(QStringLiteral("A tag holds '<'"));
            return false;
        }
        ++at;
    }
    const size_t tagEnd = at;
    const bool selfClosing = m_buffer[tagEnd - 1] == '/';
    const size_t contentEnd = selfClosing ? tagEnd - 1 : tagEnd;
    // Taken after the last fill(), which may reallocate the buffer. Nothing below reads more
    // bytes, so the name and the attribute offsets hold until the reader moves on.
    const char* data = m_buffer.data();

    size_t p = m_position + 1;
    const size_t nameStart = p;
    while (p < contentEnd && !isSpace(data[p]))
        ++p;
    if (p == nameStart) {
        fail(QStringLiteral("A tag has no name"));
        return false;
    }
    const std::string_view name(data + nameStart, p - nameStart);

    // closeElement() goes back to this count when the element ends.
    const size_t bindingsBefore = m_bindings.size();
    m_attributes.clear();
    for (;;) {
        while (p < contentEnd && isSpace(data[p]))
            ++p;
        if (p >= contentEnd)
            break;
        const size_t attributeStart = p;
        while (p < contentEnd && data[p] != '=' && !isSpace(data[p]))
            ++p;
        const size_t attributeNameEnd = p;
        while (p < contentEnd && isSpace(data[p]))
            ++p;
        if (attributeNameEnd == attributeStart || p >= contentEnd || data[p] != '=') {
            fail(QStringLiteral("An attribute of <%1> is not name=\"value\"")
                     .arg(QString::fromUtf8(name.data(), qsizetype(std::min<size_t>(name.size(), 64)))));
            return false;
        }
        ++p;
        while (p < contentEnd && isSpace(data[p]))
            ++p;
        if (p >= contentEnd || (data[p] != '"' && data[p] != '\'')) {
            fail(QStringLiteral("An attribute value is not quoted"));
            return false;
        }
        const char q = data[p++];
        const size_t valueStart = p;
        while (p < contentEnd && data[p] != q)
            ++p;
        if (p >= contentEnd) {
            fail(QStringLiteral("An attribute value is not closed"));
            return false;
        }
        const size_t valueEnd = p++;

        const std::string_view attributeName(data + attributeStart, attributeNameEnd - attributeStart);
        if (attributeName == "xmlns" || attributeName.substr(0, 6) == "xmlns:") {
            std::string uri;
            if (!appendText(valueStart, valueEnd, uri, MaxMarkupBytes, true))
                return false;
            // The name "xmlns" binds the empty prefix, "xmlns:r" the prefix r.
            m_bindings.push_back({std::string(attributeName.size() > 5 ? attributeName.substr(6) : std::string_view()),
                                  namespaceOf(uri)});
            continue;
        }
        const size_t colon = attributeName.find(':');
        Attribute attribute;
        attribute.name = attributeStart;
        attribute.nameLength = attributeName.size();
        // In "r:id" the colon is at 1, so the local name starts at 2 and the prefix is localStart
        // - 1 = 1 byte long; 0 stands for no prefix.
        attribute.localStart = colon == std::string_view::npos ? 0 : colon + 1;
        attribute.value = valueStart;
        attribute.valueLength = valueEnd - valueStart;
        m_attributes.push_back(attribute);
    }
    // Done once the whole tag is read, because a prefix may be used before its declaration in the
    // same tag. An attribute without a prefix is left alone, as a default namespace does not apply
    // to attributes.
    for (Attribute& attribute : m_attributes) {
        if (attribute.localStart > 0)
            attribute.ns = resolvePrefix(std::string_view(data + attribute.name, attribute.localStart - 1));
    }

    Open& open = m_open.emplace_back();
    open.name.assign(name);
    const size_t colon = name.find(':');
    open.localStart = colon == std::string_view::npos ? 0 : colon + 1;
    open.ns = resolvePrefix(colon == std::string_view::npos ? std::string_view() : name.substr(0, colon));
    open.bindings = bindingsBefore;
    m_emptyElement = selfClosing;
    m_position = tagEnd + 1;
    return true;
}

XmlNs XmlPartReader::resolvePrefix(std::string_view prefix) const
{
    if (prefix == "xml")
        return XmlNs::Xml;
    // Searched from the newest binding backwards, so the innermost declaration of a prefix wins.
    for (auto binding = m_bindings.rbegin(); binding != m_bindings.rend(); ++binding) {
        if (binding->prefix == prefix)
            return binding->ns;
    }
    // An undeclared prefix is not an error; as Other it simply matches none of the known
    // namespaces.
    return prefix.empty() ? XmlNs::None : XmlNs::Other;
}

// Compares namespace and local name, so an element is recognised under whatever prefix the part
// chose: "x:row" is compared as "row".
bool XmlPartReader::isElement(XmlNs ns, std::string_view localName) const
{
    if (m_open.empty())
        return false;
    const Open& open = m_open.back();
    return open.ns == ns && std::string_view(open.name).substr(open.localStart) == localName;
}

// To be called before the reader moves, since the attributes are offsets into bytes that fill()
// shifts. The view points into the buffer or, when the value had to be rewritten, into
// m_attributeValue, which the next such call overwrites. No value can also mean a bad reference;
// hasError() tells.
std::optional<std::string_view> XmlPartReader::attribute(XmlNs ns, std::string_view localName)
{
    const char* data = m_buffer.data();
    for (const Attribute& attribute : m_attributes) {
        if (attribute.ns != ns)
            continue;
        if (std::string_view(data + attribute.name + attribute.localStart, attribute.nameLength - attribute.localStart)
            != localName)
            continue;
        const std::string_view raw(data + attribute.value, attribute.valueLength);
        if (raw.find_first_of("&\t\n\r") == std::string_view::npos)
            return raw;
        m_attributeValue.clear();
        const size_t valueEnd = attribute.value + attribute.valueLength;
        if (!appendText(attribute.value, valueEnd, m_attributeValue, MaxMarkupBytes, true))
            return std::nullopt;
        return std::string_view(m_attributeValue);
    }
    return std::nullopt;
}

// Copies unchanged stretches and rewrites what lies between them. A CR, with or without an LF,
// becomes one line feed, or one space in an attribute value, where tabs and line feeds turn into
// spaces too. Resolved references are appended without another look, so "&#10;" stays a line feed
// even in an attribute.
bool XmlPartReader::appendText(size_t from, size_t to, std::string& text, size_t limit, bool attributeValue)
{
    const char* data = m_buffer.data();
    size_t i = from;
    while (i < to) {
        size_t j = i;
        while (j < to) {
            const char c = data[j];
            if (c == '&' || c == '\r' || (attributeValue && (c == '\t' || c == '\n')))
                break;
            ++j;
        }
        appendBounded(text, data + i, j - i, limit);
        if (j == to)
            break;
        const char c = data[j];
        if (c == '&') {
            std::string resolved;
            if (!resolveReference(j, to, resolved))
                return false;
            appendBounded(text, resolved.data(), resolved.size(), limit);
        } else if (c == '\r') {
            appendBounded(text, attributeValue ? " " : "\n", 1, limit);
            ++j;
            if (j < to && data[j] == '\n')
                ++j;
        } else {
            appendBounded(text, " ", 1, limit);
            ++j;
        }
        i = j;
    }
    return true;
}

bool XmlPartReader::resolveReference(size_t& at, size_t to, std::string& out)
{
    // Twelve bytes hold the longest form without extra zeros, "#x10FFFF;", with three to spare.
    const std::string_view rest(m_buffer.data() + at + 1, std::min<size_t>(to - at - 1, 12));
    const size_t semicolon = rest.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0) {
        fail(QStringLiteral("The part has an '&' that starts no reference"));
        return false;
    }
    const std::string_view name = rest.substr(0, semicolon);
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        char32_t code = 0;
        bool ok = !digits.empty();
        for (const char d : digits) {
            int value = -1;
            if (d >= '0' && d <= '9')
                value = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                value = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                value = d - 'A' + 10;
            // Tested before the multiplication, so the code is at most 0x10FFFF there and 16 times
            // that still fits 32 bits. What ends up too large is refused by isXmlCharacter().
            if (value < 0 || code > 0x10FFFF) {
                ok = false;
                break;
            }
            // For "#x41" the code is 4 and then 4 * 16 + 1 = 65.
            code = code * (hex ? 16 : 10) + char32_t(value);
        }
        if (!ok || !isXmlCharacter(code)) {
            fail(QStringLiteral("The part refers to a character that XML does not allow"));
            return false;
        }
        appendUtf8(out, code);
    } else if (name == "lt") {
        out += '<';
    } else if (name == "gt") {
        out += '>';
    } else if (name == "amp") {
        out += '&';
    } else if (name == "quot") {
        out += '"';
    } else if (name == "apos") {
        out += '\'';
    } else {
        fail(QStringLiteral("The entity &%1; is not declared")
                 .arg(QString::fromUtf8(name.data(), qsizetype(name.size()))));
        return false;
    }
    // Moves past both the '&' and the ';': for "&lt;" semicolon is 2 and at goes on by 4.
    at += semicolon + 2;
    return true;
}

} // namespace ApplicationSettings
