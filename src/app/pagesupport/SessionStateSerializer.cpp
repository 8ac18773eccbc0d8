/*
 * Turns a dictionary of session values into an XML document and back. Write passes the dictionary
 * to Writer; Read loads the XML and passes its root element to Reader. The two mirror each other:
 * a type attribute on each value element tells whether it is null, a nested dictionary, a base64
 * stream of a listed known type, or a typed text. Both throw SessionStateError for what they
 * cannot carry, and a change to the format has to be made on both sides.
 */
#include "app/pagesupport/SessionStateSerializer.h"

#include "app/pagesupport/XmlLoading.h"

#include "platform/TypedText.h"

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>
#include <QIODevice>

#include <algorithm>
#include <unordered_set>

namespace Net::Brisvane::Common {

namespace {

const QString RootTag = QStringLiteral("sessionState");
const QString ItemTag = QStringLiteral("item");
const QString KeyTag = QStringLiteral("key");
const QString ValueTag = QStringLiteral("value");
const QString TypeAttribute = QStringLiteral("type");
const QString NameAttribute = QStringLiteral("name");
const QString EncodingAttribute = QStringLiteral("encoding");
const QString Base64 = QStringLiteral("base64");
// Dictionaries nested in the outermost one; the writer refuses deeper ones, which the reader would not take.
constexpr int MaximumDepth = 100;
// Every dictionary level takes two element levels (item, value) below the root; a key or value adds one.
constexpr int MaximumElementDepth = 2 * MaximumDepth + 3;
// The bytes QDataStream makes for a type can differ between stream versions, so writing and
// reading pin the same one. Changing it can make values that were kept earlier unreadable.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

// Whether XML carries the text unchanged as element content: only characters XML 1.0 allows, no carriage
// return (parsers turn it into a line feed) and not only blanks (the DOM reader drops content made only of
// characters that Unicode counts as spaces, the no-break and ideographic spaces and line separators included).
bool plainText(const QString& text)
{
    bool onlyBlanks = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            // A high and a low surrogate together are one character that XML allows; half a pair
            // is none, so such a text has to be encoded.
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
            onlyBlanks = false;
            continue;
        }
        if (QChar::isLowSurrogate(c) || c == u'\r' || c == 0xFFFE || c == 0xFFFF
            || (c < 0x20 && c != u'\t' && c != u'\n'))
            return false;
        if (!QChar::isSpace(c))
            onlyBlanks = false;
    }
    // An empty text counts as plain: writeText then adds no node, and readText gets an empty text
    // from the empty element.
    return text.isEmpty() || !onlyBlanks;
}

void writeText(QDomDocument& document, QDomElement& element, const QString& text)
{
    if (plainText(text)) {
        if (!text.isEmpty())
            element.appendChild(document.createTextNode(text));
        return;
    }
    // Each UTF-16 unit becomes two bytes, low byte first, so even half a surrogate pair survives.
    // A lone carriage return, 0x000D, gives the bytes 0D 00 and is written as DQA=.
    QByteArray units;
    units.reserve(text.size() * 2);
    for (const QChar c : text) {
        units.append(static_cast<char>(c.unicode() & 0xFF));
        units.append(static_cast<char>(c.unicode() >> 8));
    }
    element.setAttribute(EncodingAttribute, Base64);
    element.appendChild(document.createTextNode(QString::fromLatin1(units.toBase64())));
}

QString readText(const QDomElement& element)
{
    // writeText sets the attribute only on encoded text, so without it the content is the text
    // itself.
    if (!element.hasAttribute(EncodingAttribute))
        return element.text();
    if (element.attribute(EncodingAttribute) != Base64)
        throw SessionStateError("unknown text encoding");
    const auto decoded =
        QByteArray::fromBase64Encoding(element.text().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Two bytes make one unit, so an odd number of bytes cannot have come from writeText.
    if (!decoded || decoded.decoded.size() % 2 != 0)
        throw SessionStateError("damaged encoded text");
    QString text;
    text.reserve(decoded.decoded.size() / 2);
    for (qsizetype i = 0; i < decoded.decoded.size(); i += 2) {
        const auto low = static_cast<unsigned char>(decoded.decoded.at(i));
        const auto high = static_cast<unsigned char>(decoded.decoded.at(i + 1));
        text.append(QChar(static_cast<char16_t>(low | (high << 8))));
    }
    return text;
}

bool isKnown(const QMetaType& type, const std::vector<QMetaType>& knownTypes)
{
    // QMetaType::fromName gives an invalid type for a name it does not know; testing for that
    // first keeps such a type from matching an invalid entry in the list.
    return type.isValid() && std::find(knownTypes.begin(), knownTypes.end(), type) != knownTypes.end();
}

class Writer {
public:
    Writer(QDomDocument& document, const std::vector<QMetaType>& knownTypes)
        : m_document(document), m_knownTypes(knownTypes)
    {
    }

    void writeDictionary(QDomElement& parent, const ObjectDictionary& dictionary)
    {
        // Asked before m_written, which contains the open dictionaries too, so that a cycle gets
        // its own message and not the one for a shared dictionary.
        if (std::find(m_path.begin(), m_path.end(), dictionary.get()) != m_path.end())
            throw SessionStateError("a dictionary holds itself");
        // The file has no way to say that two places hold one dictionary: read back, they would be two.
        if (!m_written.insert(dictionary.get()).second)
            throw SessionStateError("a dictionary stands twice in the session state");
        // At this point m_path holds only the enclosing dictionaries, so its size is the depth of
        // this one, 0 for the outermost. Depth 100 still passes and 101 throws, the same bound the
        // reader applies.
        if (m_path.size() > size_t(MaximumDepth))
            throw SessionStateError("dictionaries nested too deeply");
        m_path.push_back(dictionary.get());
        for (auto it = dictionary->cbegin(); it != dictionary->cend(); ++it) {
            QDomElement item = m_document.createElement(ItemTag);
            QDomElement key = m_document.createElement(KeyTag);
            writeText(m_document, key, it.key());
            item.appendChild(key);
            QDomElement value = m_document.createElement(ValueTag);
            writeValue(value, it.value());
            item.appendChild(value);
            parent.appendChild(item);
        }
        m_path.pop_back();
    }

private:
    void writeValue(QDomElement& element, const QVariant& value)
    {
        const QMetaType type = value.metaType();
        if (!type.isValid()) {
            element.setAttribute(TypeAttribute, QStringLiteral("null"));
            return;
        }
        if (type == QMetaType::fromType<ObjectDictionary>()) {
            const ObjectDictionary nested = value.value<ObjectDictionary>();
            // A null pointer is written like an absent value and comes back as an invalid
            // QVariant; ToObjectDictionary gives null for either.
            if (!nested) {
                element.setAttribute(TypeAttribute, QStringLiteral("null"));
                return;
            }
            // The items go directly into the value element, laid out as they are under the root,
            // so one method serves every level here and in the reader.
            element.setAttribute(TypeAttribute, QStringLiteral("dictionary"));
            writeDictionary(element, nested);
            return;
        }
        const std::optional<platform::TypedText> typed = platform::ToTypedText(value);
        // Known types are the fallback: listing a type in knownTypes has an effect only when
        // ToTypedText gives nothing for it.
        if (!typed) {
            writeKnown(element, value);
            return;
        }
        // A null text is no value, as an absent object is.
        const bool nullText = type.id() == QMetaType::QString && value.toString().isNull();
        element.setAttribute(TypeAttribute, nullText ? QStringLiteral("null") : typed->kind);
        // Only strings can hold characters that need the base64 detour, so the other kinds are
        // written as they are.
        if (type.id() == QMetaType::QString)
            writeText(m_document, element, typed->text);
        else
            element.appendChild(m_document.createTextNode(typed->text));
    }

    void writeKnown(QDomElement& element, const QVariant& value)
    {
        const QMetaType type = value.metaType();
        // Being listed is not enough: without registered stream operators, the save below would
        // have nothing to call.
        if (!isKnown(type, m_knownTypes) || !type.hasRegisteredDataStreamOperators())
            throw SessionStateError(QStringLiteral("a value of type %1 cannot be kept")
                                        .arg(QString::fromLatin1(type.name()))
                                        .toStdString());
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(StreamVersion);
        if (!type.save(out, value.constData()) || out.status() != QDataStream::Ok)
            throw SessionStateError(QStringLiteral("a value of type %1 could not be written")
                                        .arg(QString::fromLatin1(type.name()))
                                        .toStdString());
        element.setAttribute(TypeAttribute, QStringLiteral("known"));
        // Reading finds the type again by this name through QMetaType::fromName, so it has to be
        // registered under the same name in the process that reads.
        element.setAttribute(NameAttribute, QString::fromLatin1(type.name()));
        element.appendChild(m_document.createTextNode(QString::fromLatin1(bytes.toBase64())));
    }

    QDomDocument& m_document;
    const std::vector<QMetaType>& m_knownTypes;
    std::vector<const void*> m_path; // dictionaries being written, outermost first
    std::unordered_set<const void*> m_written; // every dictionary written so far
};

class Reader {
public:
    explicit Reader(const std::vector<QMetaType>& knownTypes) : m_knownTypes(knownTypes) {}

    ObjectDictionary readDictionary(const QDomElement& element, int depth)
    {
        // readDictionary and readValue call each other, and depth grows by one with each nested
        // dictionary, so this bound also limits the recursion on the stack.
        if (depth > MaximumDepth)
            throw SessionStateError("dictionaries nested too deeply");
        ObjectDictionary dictionary = MakeObjectDictionary();
        for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
            if (node.isComment() || node.isProcessingInstruction())
                continue;
            const QDomElement item = node.toElement();
            // Text is not an element, so toElement makes it null and it is refused here. The
            // indentation between items does not get this far, because the DOM reader drops text
            // made only of blanks.
            if (item.isNull() || item.tagName() != ItemTag)
                throw SessionStateError("a dictionary holds something other than items");
            const QDomElement key = item.firstChildElement(KeyTag);
            const QDomElement value = item.firstChildElement(ValueTag);
            if (key.isNull() || value.isNull())
                throw SessionStateError("an item without key or value");
            const QString name = readText(key);
            // QMap::insert would silently replace the earlier value, so a repeated key is an
            // error. Writer cannot produce one, as the keys of a QMap are unique.
            if (dictionary->contains(name))
                throw SessionStateError("a key stands twice in one dictionary");
            dictionary->insert(name, readValue(value, depth));
        }
        return dictionary;
    }

private:
    QVariant readValue(const QDomElement& element, int depth)
    {
        const QString type = element.attribute(TypeAttribute);
        if (type == QLatin1String("null"))
            return QVariant();
        if (type == QLatin1String("dictionary"))
            return FromObjectDictionary(readDictionary(element, depth + 1));
        if (type == QLatin1String("known"))
            return readKnown(element);
        // Only the kind "text" is decoded by readText. This relies on ToTypedText giving strings
        // that kind; under another name, an encoded string would be passed on as its base64 form.
        const std::optional<QVariant> value =
            platform::FromTypedText(type, type == QLatin1String("text") ? readText(element) : element.text());
        if (!value)
            throw SessionStateError(
                QStringLiteral("a value of type \"%1\" that cannot be read").arg(type).toStdString());
        return *value;
    }

    QVariant readKnown(const QDomElement& element)
    {
        const QMetaType type = QMetaType::fromName(element.attribute(NameAttribute).toLatin1());
        // The name comes from the file, so it is held against the caller's list before a value of
        // that type is made. If a type that was kept earlier is missing from the list, the whole
        // read fails, not just this value.
        if (!isKnown(type, m_knownTypes) || !type.hasRegisteredDataStreamOperators())
            throw SessionStateError("a value of a type that is not known");
        const auto bytes =
            QByteArray::fromBase64Encoding(element.text().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            throw SessionStateError("a damaged value of a known type");
        // Constructs a default value of the type, which gives load an object to fill in place.
        QVariant value(type);
        QDataStream in(bytes.decoded);
        in.setVersion(StreamVersion);
        // Bytes left over mean that the type read less than was kept, for example after its stream
        // format changed, so atEnd is part of the test.
        if (!type.load(in, value.data()) || in.status() != QDataStream::Ok || !in.atEnd())
            throw SessionStateError("a damaged value of a known type");
        return value;
    }

    const std::vector<QMetaType>& m_knownTypes;
};

} // namespace

QByteArray SessionStateSerializer::Write(const ObjectDictionary& dictionary, const std::vector<QMetaType>& knownTypes)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(RootTag);
    document.appendChild(root);
    // For a null dictionary only the empty root element is written, and Read turns that into an
    // empty dictionary, not a null one.
    if (dictionary) {
        Writer writer(document, knownTypes);
        writer.writeDictionary(root, dictionary);
    }
    return document.toByteArray(1);
}

ObjectDictionary SessionStateSerializer::Read(const QByteArray& xml, const std::vector<QMetaType>& knownTypes)
{
    QDomDocument document;
    QString error;
    // The limit passed on is 2 * 100 + 3 = 203 element levels: the root, an item and a value for
    // each of 100 nested dictionaries, then an item and its key or value in the innermost one.
    if (!LoadXmlWithoutDtd(xml, document, &error, MaximumElementDepth))
        throw SessionStateError(("not a session state file: " + error).toStdString());
    const QDomElement root = document.documentElement();
    if (root.tagName() != RootTag)
        throw SessionStateError("not a session state file");
    Reader reader(knownTypes);
    // The outermost dictionary has depth 0, matching the empty m_path with which Writer starts.
    return reader.readDictionary(root, 0);
}

} // namespace Net::Brisvane::Common
