#include "platform/VCardReader.h"

#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

namespace platform {

namespace {

bool isQuotedPrintable(const QByteArray& head)
{
    // ENCODING=QUOTED-PRINTABLE or 2.1's bare QUOTED-PRINTABLE parameter, in any case.
    return head.toUpper().contains("QUOTED-PRINTABLE");
}

QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c != '=') {
            out.append(c);
            continue;
        }
        if (i + 2 < in.size()) {
            bool ok = false;
            const int value = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(value));
                i += 2;
                continue;
            }
        }
        out.append(c); // a stray '=' stays as it is
    }
    return out;
}

QString decodeText(const QByteArray& bytes, const QByteArray& charset)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes); // old cards in a single-byte charset they do not name
}

// Resolves \n \N \, \; \: \\ ; other escapes keep the character after the backslash.
QString unescape(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        out.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next);
    }
    return out;
}

QStringList splitStructured(const QString& value)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (value.at(i) == QLatin1Char(';')) {
            parts << unescape(QStringView(value).mid(start, i - start));
            start = i + 1;
        }
    }
    parts << unescape(QStringView(value).mid(start));
    return parts;
}

// Splits at `separator` outside double quotes.
QList<QByteArray> splitUnquoted(const QByteArray& text, char separator)
{
    QList<QByteArray> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '"')
            quoted = !quoted;
        else if (text.at(i) == separator && !quoted) {
            parts << text.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << text.mid(start);
    return parts;
}

void addTypes(QStringList& types, const QByteArray& values)
{
    for (QByteArray value : splitUnquoted(values, ',')) {
        value = value.trimmed();
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        // A quoted list ("home,voice") holds several.
        for (const QByteArray& one : value.split(','))
            if (!one.trimmed().isEmpty())
                types << QString::fromUtf8(one.trimmed()).toLower();
    }
}

Contact::Kind kindOf(const QStringList& types, bool phone)
{
    // Fax and pager numbers are not phones to call, whoever they belong to.
    if (phone && (types.contains(QStringLiteral("fax")) || types.contains(QStringLiteral("pager"))))
        return Contact::Kind::Other;
    if (phone
        && (types.contains(QStringLiteral("cell")) || types.contains(QStringLiteral("mobile"))
            || types.contains(QStringLiteral("iphone"))))
        return Contact::Kind::Mobile;
    if (types.contains(QStringLiteral("work")))
        return Contact::Kind::Work;
    if (types.contains(QStringLiteral("home")))
        return Contact::Kind::Home;
    if (types.contains(QStringLiteral("other")))
        return Contact::Kind::Other;
    return Contact::Kind::Home; // a card without a kind is the person's own
}

// An address that names none of these kinds has none: TYPE=PREF or a label alone leave it untyped.
bool namesAddressKind(const QStringList& types)
{
    for (const char* kind : {"home", "work", "other", "dom", "intl", "postal", "parcel"})
        if (types.contains(QLatin1String(kind)))
            return true;
    return false;
}

QString component(const QStringList& parts, int index)
{
    return parts.value(index).trimmed();
}

Contact toContact(const QList<VCardProperty>& properties)
{
    Contact contact;
    QString formatted;
    bool haveName = false;
    // Labels that some address books give a group ("item1.X-ABLABEL:_$!<Work>!$_") stand for the group's kind.
    QHash<QString, QString> groupLabels;
    bool version4 = false;
    for (const VCardProperty& p : properties) {
        if (!p.group.isEmpty() && p.name == u"X-ABLABEL")
            groupLabels.insert(p.group.toLower(), p.value.toLower());
        else if (p.name == u"VERSION")
            version4 = p.value.trimmed() == u"4.0";
    }
    for (const VCardProperty& p : properties) {
        QStringList types = p.types;
        if (const auto label = groupLabels.constFind(p.group.toLower());
            !p.group.isEmpty() && label != groupLabels.cend())
            for (const char* kind : {"work", "home", "mobile", "other"})
                if (label->contains(QLatin1String(kind)))
                    types << QLatin1String(kind);
        if (p.name == u"FN") {
            formatted = p.value.trimmed();
        } else if (p.name == u"N" && !haveName) {
            haveName = true;
            contact.structuredName = true;
            contact.lastName = component(p.components, 0);
            contact.firstName = component(p.components, 1);
        } else if (p.name == u"EMAIL") {
            contact.emails.append({p.value.trimmed(), kindOf(types, false)});
        } else if (p.name == u"TEL") {
            QString number = p.value.trimmed();
            if (number.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            contact.phones.append({number, kindOf(types, true)});
        } else if (p.name == u"ADR") {
            const QStringList& c = p.components;
            QStringList street;
            for (int i : {1, 2}) // extended address, street address
                if (!component(c, i).isEmpty())
                    street << component(c, i);
            // Versions 2.1 and 3.0 make an untyped address "intl, postal, parcel, work"; 4.0 gives it no kind.
            const Contact::Kind kind = namesAddressKind(types) ? kindOf(types, false)
                                       : version4              ? Contact::Kind::Other
                                                               : Contact::Kind::Work;
            contact.addresses.append({street.join(QLatin1String(", ")), component(c, 3), component(c, 4),
                                      component(c, 5), component(c, 6), kind});
        }
    }
    contact.displayName = !formatted.isEmpty() ? formatted : (contact.firstName + u' ' + contact.lastName).trimmed();
    return contact;
}

// `decodedText`: the file was decoded to UTF-8 already (it was UTF-16), so a CHARSET names what the
// exporting program converted from and applies only to quoted-printable bytes.
std::optional<VCardProperty> parseLine(const QByteArray& line, bool decodedText);

} // namespace

std::optional<VCardProperty> VCardReader::ParseLine(const QByteArray& line)
{
    return parseLine(line, false);
}

namespace {

std::optional<VCardProperty> parseLine(const QByteArray& line, bool decodedText)
{
    // The name and parameters end at the first colon outside double quotes.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return std::nullopt;
    const QByteArray head = line.left(colon);
    QByteArray raw = line.mid(colon + 1);
    const QList<QByteArray> parts = splitUnquoted(head, ';');

    VCardProperty property;
    QByteArray name = parts.first().trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0) {
        property.group = QString::fromUtf8(name.left(dot));
        name = name.mid(dot + 1);
    }
    property.name = QString::fromUtf8(name).toUpper();
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray& parameter = parts.at(i);
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0) {
            addTypes(property.types, parameter); // 2.1: TEL;HOME;VOICE
            continue;
        }
        const QByteArray key = parameter.left(equals).trimmed().toUpper();
        const QByteArray value = parameter.mid(equals + 1);
        if (key == "TYPE")
            addTypes(property.types, value);
        else if (key == "CHARSET")
            charset = value.trimmed();
    }
    const bool quotedPrintable = isQuotedPrintable(head);
    if (quotedPrintable)
        raw = decodeQuotedPrintable(raw);
    const QString text = decodeText(raw, decodedText && !quotedPrintable ? QByteArray() : charset);
    property.components = splitStructured(text);
    property.value = unescape(text);
    return property;
}

// The property name of a (possibly partial) logical line: before the first ';' or ':', without its group.
QByteArray propertyName(const QByteArray& line)
{
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != ';' && line.at(end) != ':')
        ++end;
    QByteArray name = line.left(end).trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    return name.toUpper();
}

// UTF-16 with a byte-order mark as UTF-8; a UTF-8 byte-order mark dropped; other bytes as they are.
QByteArray asUtf8(const QByteArray& bytes, bool* decoded)
{
    *decoded = false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    const bool little = bytes.startsWith("\xFF\xFE"), big = bytes.startsWith("\xFE\xFF");
    if (!little && !big)
        return bytes;
    QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
    if (decoder.hasError())
        return {};
    *decoded = true;
    return text.toUtf8();
}

} // namespace

QString VCardReader::PhotosLeftOut(const QStringList& names)
{
    constexpr int named = 5;
    QString list = names.mid(0, named).join(QLatin1String(", "));
    if (names.size() > named)
        list += QStringLiteral(" and %1 more").arg(names.size() - named);
    return QStringLiteral("The photos of these contacts are larger than 1 MiB and were left out: ") + list + u'.';
}

VCardReader::Result VCardReader::Read(const QByteArray& file)
{
    Result result;
    if (file.size() > MaxFileBytes) {
        result.error = TooLarge;
        return result;
    }
    bool decodedText = false;
    const QByteArray bytes = asUtf8(file, &decodedText);
    // Text files hold no NUL bytes; a picture or archive renamed .vcf does, within its first bytes.
    if (bytes.left(4096).contains('\0') || (bytes.isEmpty() && !file.isEmpty())) {
        result.error = NotAddressBook;
        return result;
    }

    bool inCard = false;
    bool sawCard = false;
    QList<VCardProperty> properties;
    QByteArray logical;
    bool softBreak = false; // the quoted-printable value goes on in the next line
    bool skipping = false; // the rest of an oversized photo is being passed over
    bool photoLeftOut = false; // in the current card
    QStringList withoutPhotos;

    const auto finishLine = [&]() -> bool {
        if (logical.isEmpty())
            return true;
        const QByteArray line = logical;
        logical.clear();
        const QByteArray upper = line.trimmed().toUpper();
        if (upper == "BEGIN:VCARD") {
            inCard = true;
            sawCard = true;
            photoLeftOut = false;
            properties.clear();
            return true;
        }
        if (!inCard)
            return true;
        if (upper == "END:VCARD") {
            inCard = false;
            if (result.contacts.size() >= MaxContacts) {
                result.error = TooLarge;
                return false;
            }
            result.contacts.append(toContact(properties));
            if (photoLeftOut)
                withoutPhotos << (result.contacts.constLast().displayName.isEmpty()
                                      ? QStringLiteral("(no name)")
                                      : result.contacts.constLast().displayName);
            return true;
        }
        if (properties.size() >= MaxPropertiesPerContact) {
            result.error = TooLarge;
            return false;
        }
        if (std::optional<VCardProperty> property = parseLine(line, decodedText))
            properties.append(std::move(*property));
        return true;
    };

    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        const QByteArrayView physical = QByteArrayView(bytes).sliced(start, end - start);
        // One line break: CRLF, LF or CR.
        start = end + ((end + 1 < bytes.size() && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n') ? 2 : 1);

        const bool folded = !physical.isEmpty() && (physical.at(0) == ' ' || physical.at(0) == '\t');
        if (skipping) {
            // The photo's folded lines and the blank line that ends a 2.1 photo go with it.
            if (folded || physical.isEmpty())
                continue;
            skipping = false;
        }
        if ((folded || softBreak) && !logical.isEmpty()) {
            // A quoted-printable soft break goes on with the whole next line; a fold drops its first blank.
            logical.append(softBreak ? physical : physical.sliced(1));
        } else {
            if (!finishLine())
                return {{}, result.error, {}};
            logical = physical.toByteArray();
        }
        if (logical.size() > MaxLineBytes) {
            if (inCard && propertyName(logical) == "PHOTO") {
                // The contacts carry no photo: one too large to read costs its card nothing else.
                logical.clear();
                softBreak = false;
                skipping = true;
                photoLeftOut = true;
                continue;
            }
            result.error = TooLarge;
            result.contacts.clear();
            return result;
        }
        softBreak = logical.endsWith('=') && isQuotedPrintable(logical.left(logical.indexOf(':')));
        if (softBreak)
            logical.chop(1);
    }
    if (!finishLine())
        return {{}, result.error, {}};
    if (!sawCard)
        result.error = NotAddressBook;
    else if (result.contacts.isEmpty())
        result.error = NoContacts;
    else if (!withoutPhotos.isEmpty())
        result.warning = PhotosLeftOut(withoutPhotos);
    return result;
}

VCardReader::Result VCardReader::ReadFile(const QString& path)
{
    QString why;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, MaxFileBytes, &why);
    if (!bytes) {
        Result result;
        QFileInfo info(path);
        result.error = info.exists() && info.size() > MaxFileBytes ? TooLarge : Unreadable;
        return result;
    }
    return Read(*bytes);
}

} // namespace platform
