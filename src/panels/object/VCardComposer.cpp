#include "panels/object/VCardComposer.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace ApplicationSettings::VCard {

const QString NewLine = QStringLiteral("[newline]");
const QString Header = QStringLiteral("BEGIN:VCARD[newline]VERSION:4.0[newline]");
const QString EmptyCard = Header + QStringLiteral("END:VCARD");
const QString PrefixHint = QStringLiteral("e.g. Mr, Mrs, Dr");
const QString SuffixHint = QStringLiteral("e.g. Esq., Jr., M.D.");
const QString JobTitleHint = QStringLiteral("Job Title e.g. Director");
const QString RoleHint = QStringLiteral("Information concerning the Job Role e.g. Programmer");
const QString PhotoHint = QStringLiteral("e.g. https://www.example.com/photo.jpg");
const QString WebsiteHint = QStringLiteral("e.g. https://www.example.com");

namespace {

constexpr qsizetype TrimThreshold = 512;
constexpr qsizetype TrimmedLength = 500;

QString removeLineTokens(QString text)
{
    // One pass of removal can join the pieces around a token into a new token ("[new[newline]line]").
    while (text.contains(NewLine))
        text.remove(NewLine);
    return text;
}

bool isUriBox(VCardBox box)
{
    return box == VCardBox::PhotoTB || box == VCardBox::LogoTB || box == VCardBox::WebsiteTB;
}

// Whether an escaped text holds nothing but escaped line breaks.
bool onlyLineBreaks(const QString& escaped)
{
    for (qsizetype i = 0; i < escaped.size(); i += 2) {
        if (escaped.at(i) != QLatin1Char('\\') || i + 1 >= escaped.size() || escaped.at(i + 1) != QLatin1Char('n'))
            return false;
    }
    return true;
}

bool isEmptyBox(const VCardFields& fields, VCardBox box)
{
    const QString& text = fields[box];
    // A box whose written value would be nothing but line breaks (line tokens removed) reads back as an empty
    // box: written, it would be a property that composing the card again leaves out.
    const QString value = TrimString(text);
    if (isUriBox(box) ? CleanUri(value).isEmpty() : onlyLineBreaks(EscapeText(value)))
        return true;
    const QString hint = HintOf(box);
    return !hint.isNull() && text == hint;
}

QString textValue(const VCardFields& fields, VCardBox box)
{
    return isEmptyBox(fields, box) ? QString() : EscapeText(TrimString(fields[box]));
}

QString uriValue(const VCardFields& fields, VCardBox box)
{
    return isEmptyBox(fields, box) ? QString() : CleanUri(TrimString(fields[box]));
}

// The name written as FN when the full-name box is empty: FN is the one property a card must carry.
QString formattedName(const VCardFields& fields)
{
    QStringList parts;
    for (VCardBox box : {VCardBox::TitleTB, VCardBox::FNTB, VCardBox::MNTB, VCardBox::LNTB, VCardBox::SuffixTB}) {
        if (!isEmptyBox(fields, box))
            parts << TrimString(fields[box]).simplified();
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// Splits a structured value at its unescaped ";" into exactly `count` parts, missing parts empty.
QStringList splitParts(const QString& value, int count)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            current += c;
            current += value.at(++i);
        } else if (c == QLatin1Char(';')) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    while (parts.size() < count)
        parts << QString();
    // Extra parts (a hand-edited card) belong to the last box rather than being dropped.
    while (parts.size() > count) {
        const QString last = parts.takeLast();
        parts.last() += QLatin1Char(';') + last;
    }
    return parts;
}

void appendLine(QString& card, const QString& line)
{
    card += line + NewLine;
}

struct SingleLine {
    const char* prefix;
    VCardBox box;
    bool uri; // written as it is, so read back as it is
};

struct StructuredLine {
    const char* prefix;
    VCardBox first; // the first of five consecutive boxes
};

const SingleLine singleLines[] = {
    {"FN:", VCardBox::FullNTB, false},
    {"NICKNAME:", VCardBox::NNTB, false},
    {"PHOTO:", VCardBox::PhotoTB, true},
    {"TITLE:", VCardBox::JobTitleTB, false},
    {"ROLE:", VCardBox::RoleTB, false},
    {"ORG:", VCardBox::OrganizationTB, false},
    {"LOGO:", VCardBox::LogoTB, true},
    {"TEL;TYPE=VOICE,HOME:", VCardBox::HPTB, false},
    {"TEL;TYPE=VOICE,WORK:", VCardBox::WPTB, false},
    {"TEL;TYPE=FAX,WORK:", VCardBox::FaxTB, false},
    {"TEL;TYPE=VOICE,MSG,CELL:", VCardBox::MobileTB, false},
    {"EMAIL:", VCardBox::EmailTB, false},
    {"URL:", VCardBox::WebsiteTB, true},
};

// The address forms written now come first; the two after them are what older documents hold.
const StructuredLine structuredLines[] = {
    {"N:", VCardBox::LNTB},          {"ADR;TYPE=home:;;", VCardBox::HATB}, {"ADR;TYPE=work:;;", VCardBox::WATB},
    {"ADR;HOME:;;", VCardBox::HATB}, {"ADR:;;", VCardBox::WATB},
};

VCardBox offset(VCardBox first, int n)
{
    return static_cast<VCardBox>(static_cast<int>(first) + n);
}

} // namespace

QString HintOf(VCardBox box)
{
    switch (box) {
    case VCardBox::TitleTB: return PrefixHint;
    case VCardBox::SuffixTB: return SuffixHint;
    case VCardBox::JobTitleTB: return JobTitleHint;
    case VCardBox::RoleTB: return RoleHint;
    case VCardBox::PhotoTB:
    case VCardBox::LogoTB: return PhotoHint;
    case VCardBox::WebsiteTB: return WebsiteHint;
    default: return QString();
    }
}

QString TrimString(const QString& text)
{
    if (text.size() > TrimThreshold)
        return text.left(TrimmedLength);
    return text;
}

QString EscapeText(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return removeLineTokens(out);
}

QString CleanUri(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out = removeLineTokens(out);
    // A backslash before a colon reads back as the older escaped colon, so it is never written.
    while (out.contains(QStringLiteral("\\:")))
        out.replace(QStringLiteral("\\:"), QStringLiteral(":"));
    return out;
}

QString UnEscapeText(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char(':') || next == QLatin1Char(',') || next == QLatin1Char(';')
                || next == QLatin1Char('\\')) {
                out += next;
                ++i;
                continue;
            }
            if (next == QLatin1Char('n') || next == QLatin1Char('N')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString Compose(const VCardFields& fields)
{
    QString card = Header;
    using B = VCardBox;
    if (!isEmptyBox(fields, B::FNTB) || !isEmptyBox(fields, B::LNTB) || !isEmptyBox(fields, B::MNTB)) {
        appendLine(card, QStringLiteral("N:") + textValue(fields, B::LNTB) + QLatin1Char(';')
                             + textValue(fields, B::FNTB) + QLatin1Char(';') + textValue(fields, B::MNTB)
                             + QLatin1Char(';') + textValue(fields, B::TitleTB) + QLatin1Char(';')
                             + textValue(fields, B::SuffixTB));
    }
    if (const QString full = textValue(fields, B::FullNTB); !full.isEmpty())
        appendLine(card, QStringLiteral("FN:") + full);
    else if (const QString name = formattedName(fields); !name.isEmpty())
        appendLine(card, QStringLiteral("FN:") + EscapeText(name));
    struct Property {
        const char* prefix;
        VCardBox box;
        bool uri;
    };
    const auto writeProperties = [&](std::initializer_list<Property> properties) {
        for (const Property& p : properties) {
            const QString value = p.uri ? uriValue(fields, p.box) : textValue(fields, p.box);
            if (!value.isEmpty())
                appendLine(card, QLatin1String(p.prefix) + value);
        }
    };
    writeProperties({{"NICKNAME:", B::NNTB, false},
                     {"PHOTO:", B::PhotoTB, true},
                     {"TITLE:", B::JobTitleTB, false},
                     {"ROLE:", B::RoleTB, false},
                     {"ORG:", B::OrganizationTB, false},
                     {"LOGO:", B::LogoTB, true}});
    for (const auto& [prefix, first] :
         {std::pair{"ADR;TYPE=home:;;", B::HATB}, std::pair{"ADR;TYPE=work:;;", B::WATB}}) {
        bool any = false;
        for (int n = 0; n < 5; ++n)
            any = any || !isEmptyBox(fields, offset(first, n));
        if (!any)
            continue;
        QStringList parts;
        for (int n = 0; n < 5; ++n)
            parts << textValue(fields, offset(first, n));
        appendLine(card, QLatin1String(prefix) + parts.join(QLatin1Char(';')));
    }
    writeProperties({{"TEL;TYPE=VOICE,HOME:", B::HPTB, false},
                     {"TEL;TYPE=VOICE,WORK:", B::WPTB, false},
                     {"TEL;TYPE=FAX,WORK:", B::FaxTB, false},
                     {"TEL;TYPE=VOICE,MSG,CELL:", B::MobileTB, false},
                     {"EMAIL:", B::EmailTB, false},
                     {"URL:", B::WebsiteTB, true}});
    card += QStringLiteral("END:VCARD");
    return card;
}

void SetupvCardFields(const QString& card, VCardFields& fields)
{
    // The panel's boxes are reused from one QR code to the next: a box that no line names is empty.
    fields.Clear();
    const QStringList lines = card.split(NewLine);
    for (const QString& line : lines) {
        bool done = false;
        for (const auto& rule : structuredLines) {
            const QLatin1String prefix(rule.prefix);
            if (!line.startsWith(prefix))
                continue;
            const QStringList parts = splitParts(line.mid(prefix.size()), 5);
            for (int n = 0; n < 5; ++n)
                fields[offset(rule.first, n)] = UnEscapeText(parts.at(n));
            done = true;
            break;
        }
        if (done)
            continue;
        for (const auto& rule : singleLines) {
            const QLatin1String prefix(rule.prefix);
            if (line.startsWith(prefix)) {
                const QString value = line.mid(prefix.size());
                // Older cards escaped ":" in addresses too; no address carries a backslash before a colon.
                fields[rule.box] =
                    rule.uri ? QString(value).replace(QStringLiteral("\\:"), QStringLiteral(":")) : UnEscapeText(value);
                break;
            }
        }
    }
    // A full name that only repeats the name parts was written for them; leaving its box empty keeps it
    // following later edits of the name.
    if (!fields[VCardBox::FullNTB].isEmpty() && fields[VCardBox::FullNTB] == formattedName(fields))
        fields[VCardBox::FullNTB] = QString();
}

} // namespace ApplicationSettings::VCard
