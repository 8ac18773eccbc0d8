// vCard cards of QR codes: the composed text, escaping, trimming and parsing back into the boxes, checked
// against python3-vobject and against zbar reading a QR object that carries the card.
#include "panels/object/VCardComposer.h"

#include "support/QtPrinters.h"

#include "canvas/BarcodeTesting.h"
#include "support/QrOracles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <vector>

using namespace ApplicationSettings;
using B = ApplicationSettings::VCardBox;

namespace {

// The prefix ends with the line token, so an expected card is this text followed directly by its
// next line, or by END:VCARD when no box writes anything. The token is the literal text
// "[newline]", not a line break.
const QString H = QStringLiteral("BEGIN:VCARD[newline]VERSION:4.0[newline]");

// Boxes that are not listed keep the value a fresh VCardFields gives them, so a case names only
// what it is about. If a box is listed twice, the later text replaces the earlier one.
VCardFields fieldsOf(std::initializer_list<std::pair<B, QString>> values)
{
    VCardFields fields;
    for (const auto& [box, text] : values)
        fields[box] = text;
    return fields;
}

// Every box with a distinct value that needs escaping in places.
VCardFields fullCard()
{
    // Commas, semicolons, colons and a backslash sit in different boxes, so one card exercises
    // both the escaped text properties and the unescaped links. The full name is not simply the
    // joined name parts, which shows whether a typed name survives.
    return fieldsOf({{B::LNTB, "Lee, Jr"},
                     {B::FNTB, "Ann"},
                     {B::MNTB, "Mai"},
                     {B::TitleTB, "Dr"},
                     {B::SuffixTB, "PhD"},
                     {B::FullNTB, "Dr Ann Lee; the second"},
                     {B::NNTB, "Annie"},
                     {B::PhotoTB, "https://example.org/p.jpg"},
                     {B::JobTitleTB, "Director: Sales"},
                     {B::RoleTB, "Back\\slash"},
                     {B::OrganizationTB, "Acme, Inc."},
                     {B::LogoTB, "https://example.org/logo.png?size=2"},
                     {B::HATB, "1 Main St"},
                     {B::HCTB, "Oslo"},
                     {B::HSTB, "Oslo county"},
                     {B::HZTB, "0150"},
                     {B::HCountryTB, "Norway"},
                     {B::WATB, "Work Rd 2"},
                     {B::WCTB, "Bergen"},
                     {B::WSTB, "Vestland"},
                     {B::WZTB, "5003"},
                     {B::WCountryTB, "Norway"},
                     {B::HPTB, "+47 111"},
                     {B::WPTB, "+47 222"},
                     {B::FaxTB, "+47 333"},
                     {B::MobileTB, "+47 444"},
                     {B::EmailTB, "ann@example.org"},
                     {B::WebsiteTB, "https://example.org/~ann"}});
}

// The cast relies on the boxes being numbered from 0 to VCardBoxCount - 1 without gaps. A box
// added within that range is then covered by the round trip test without a change here.
std::vector<B> allBoxes()
{
    std::vector<B> boxes;
    for (int i = 0; i < VCardBoxCount; ++i)
        boxes.push_back(static_cast<B>(i));
    return boxes;
}

} // namespace

TEST(VCardComposer, ComposedCards)
{
    // Cards are compared as whole strings, so a stray line or a changed order fails as surely as a
    // wrong value. In the address rows the first two of seven parts stay empty, then come street,
    // city, state, ZIP and country: Oslo alone gives ";;;Oslo;;;".
    const struct {
        const char* what;
        // Removing line tokens has to go on until none is left. In "x[new[newline]line]y" taking
        // out the inner token forms a second "[newline]", which would split the card if it stayed;
        // the result must be "xy".
        VCardFields fields;
        // Real line breaks follow two rules: inside ORG they become the two characters \n, while a
        // box holding nothing but breaks or tokens counts as empty and writes no property.
        QString expected;
    } cases[] = {
        {"all empty", {}, H + "END:VCARD"},
        {"last name only, FN made from it", fieldsOf({{B::LNTB, "Lee"}}),
         H + "N:Lee;;;;[newline]FN:Lee[newline]END:VCARD"},
        {"prefix hint counts as empty", fieldsOf({{B::FNTB, "Ann"}, {B::TitleTB, VCard::PrefixHint}}),
         H + "N:;Ann;;;[newline]FN:Ann[newline]END:VCARD"},
        {"full name kept as typed", fieldsOf({{B::FNTB, "Ann"}, {B::LNTB, "Lee"}, {B::FullNTB, "A. Lee"}}),
         H + "N:Lee;Ann;;;[newline]FN:A. Lee[newline]END:VCARD"},
        {"prefix and suffix alone write no N line", fieldsOf({{B::TitleTB, "Dr"}, {B::SuffixTB, "Jr"}}),
         H + "FN:Dr Jr[newline]END:VCARD"},
        {"home city only", fieldsOf({{B::HCTB, "Oslo"}}), H + "ADR;TYPE=home:;;;Oslo;;;[newline]END:VCARD"},
        {"work street and country", fieldsOf({{B::WATB, "Rd 2"}, {B::WCountryTB, "NO"}}),
         H + "ADR;TYPE=work:;;Rd 2;;;;NO[newline]END:VCARD"},
        {"text escaping", fieldsOf({{B::LNTB, "Lee, Jr: A\\B;C"}}),
         H + "N:Lee\\, Jr: A\\\\B\\;C;;;;[newline]FN:Lee\\, Jr: A\\\\B\\;C[newline]END:VCARD"},
        {"URIs are not escaped", fieldsOf({{B::WebsiteTB, "https://example.org/a,b;c"}}),
         H + "URL:https://example.org/a,b;c[newline]END:VCARD"},
        {"hints of URIs and job boxes are left out",
         fieldsOf({{B::PhotoTB, VCard::PhotoHint},
                   {B::LogoTB, VCard::PhotoHint},
                   {B::WebsiteTB, VCard::WebsiteHint},
                   {B::JobTitleTB, VCard::JobTitleHint},
                   {B::RoleTB, VCard::RoleHint}}),
         H + "END:VCARD"},
        {"typed line token disappears", fieldsOf({{B::NNTB, "a[newline]b"}, {B::EmailTB, "x[new[newline]line]y"}}),
         H + "NICKNAME:ab[newline]EMAIL:xy[newline]END:VCARD"},
        {"boxes empty once cleaned write no property",
         fieldsOf({{B::PhotoTB, "\r\n"}, {B::WebsiteTB, "[newline]"}, {B::NNTB, "\n\n"}, {B::HCTB, "\n"}}),
         H + "END:VCARD"},
        {"line breaks and line tokens only, in a name part or a text or a link",
         fieldsOf({{B::FNTB, "[newline]"},
                   {B::SuffixTB, "\n-\r\n"},
                   {B::NNTB, "\n[newline]\n"},
                   {B::LogoTB, "[new\nline]"}}),
         H + "FN:-[newline]END:VCARD"},
        {"line break in a text value", fieldsOf({{B::OrganizationTB, "A\r\nB\nC"}}),
         H + "ORG:A\\nB\\nC[newline]END:VCARD"},
        {"phones in order", fieldsOf({{B::MobileTB, "4"}, {B::FaxTB, "3"}, {B::WPTB, "2"}, {B::HPTB, "1"}}),
         H
             + "TEL;TYPE=VOICE,HOME:1[newline]TEL;TYPE=VOICE,WORK:2[newline]TEL;TYPE=FAX,WORK:3[newline]"
               "TEL;TYPE=VOICE,MSG,CELL:4[newline]END:VCARD"},
    };
    // A failed expectation does not stop the loop, so one run reports each broken row by its
    // description.
    for (const auto& c : cases)
        EXPECT_EQ(VCard::Compose(c.fields), c.expected) << c.what;
}

TEST(VCardComposer, FullCardKeepsTheLineOrder)
{
    // Splitting at the token gives one entry per property, because line tokens inside box values
    // are removed before the card is put together.
    const QStringList lines = VCard::Compose(fullCard()).split(VCard::NewLine);
    QStringList names;
    // Cutting at the first colon keeps parameters such as TYPE=home in the name, so the order of
    // the two addresses and the four phones is checked as well. Colons in the values, as in
    // "Director: Sales", do not matter.
    for (const QString& line : lines)
        names << line.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(names, QStringList({"BEGIN", "VERSION", "N", "FN", "NICKNAME", "PHOTO", "TITLE", "ROLE", "ORG", "LOGO",
                                  "ADR;TYPE=home", "ADR;TYPE=work", "TEL;TYPE=VOICE,HOME", "TEL;TYPE=VOICE,WORK",
                                  "TEL;TYPE=FAX,WORK", "TEL;TYPE=VOICE,MSG,CELL", "EMAIL", "URL", "END"}));
}

TEST(VCardComposer, Trimming)
{
    // A null string must stay null and an empty one must stay empty but not null. isEmpty() holds
    // for both, so the null state needs its own checks.
    EXPECT_TRUE(VCard::TrimString(QString()).isNull());
    EXPECT_TRUE(VCard::TrimString(QStringLiteral("")).isEmpty());
    EXPECT_FALSE(VCard::TrimString(QStringLiteral("")).isNull());
    // The limit and the cut differ: up to 512 characters are kept whole, while anything longer is
    // cut to 500. So 512 stays 512, but 513 becomes 500.
    for (const auto& [length, kept] : {std::pair{600, 500}, std::pair{513, 500}, std::pair{512, 512}, std::pair{3, 3}})
        EXPECT_EQ(VCard::TrimString(QString(length, QLatin1Char('x'))).size(), kept) << length;
    // This shows that Compose trims too. The letter e needs no escaping, so exactly 500 of the 600
    // characters must follow "EMAIL:".
    const QString card = VCard::Compose(fieldsOf({{B::EmailTB, QString(600, QLatin1Char('e'))}}));
    EXPECT_EQ(card, H + "EMAIL:" + QString(500, QLatin1Char('e')) + "[newline]END:VCARD");
}

TEST(VCardComposer, EscapeRoundTripAndOlderForms)
{
    // The lone and the trailing backslash are the delicate inputs: if one were written without
    // doubling, it would join with whatever character follows it when read.
    for (const char* text : {"plain", "a,b;c\\d", "colon: kept", "\\", "trailing\\", ",,;;", "line\nbreak"}) {
        const QString original = QString::fromUtf8(text);
        EXPECT_EQ(VCard::UnEscapeText(VCard::EscapeText(original)), original) << text;
    }
    EXPECT_FALSE(VCard::EscapeText(QStringLiteral(":")).contains(QLatin1Char('\\')));
    EXPECT_TRUE(VCard::EscapeText(QString()).isNull());
    EXPECT_TRUE(VCard::UnEscapeText(QString()).isNull());
    // Reading is more lenient than writing. In x\\\:y the first two backslashes become one and the
    // remaining \: becomes a colon, giving x\:y. A backslash before an ordinary letter or at the
    // very end is kept as it stands.
    const struct {
        const char* stored;
        const char* read;
    } older[] = {
        {"https\\://example.org", "https://example.org"}, {"a\\b", "a\\b"}, {"end\\", "end\\"}, {"x\\\\\\:y", "x\\:y"}};
    for (const auto& o : older)
        EXPECT_EQ(VCard::UnEscapeText(QString::fromUtf8(o.stored)), QString::fromUtf8(o.read)) << o.stored;
}

TEST(VCardComposer, ParsingFillsTheNamedBoxes)
{
    // An empty text is a demand too: the box must be empty after parsing.
    struct Expect {
        B box;
        QString text;
    };
    // An ADR line without a type fills the work boxes, while both ADR;HOME and the TYPE form are
    // understood. The first two address parts are skipped, and whatever exceeds seven parts stays
    // in the country box, so ";;a;b;c;d;e;f" ends with "e;f".
    const struct {
        const char* what;
        QString card;
        std::vector<Expect> expected;
    } cases[] = {
        {"escaped semicolon stays in its part",
         H + "N:Lee\\;Ann;B[newline]END:VCARD",
         {{B::LNTB, "Lee;Ann"}, {B::FNTB, "B"}, {B::MNTB, ""}, {B::TitleTB, ""}, {B::SuffixTB, ""}}},
        {"short N line leaves missing parts empty",
         H + "N:Lee[newline]END:VCARD",
         {{B::LNTB, "Lee"}, {B::FNTB, ""}, {B::SuffixTB, ""}}},
        {"older address forms",
         "ADR;HOME:;;h1;h2;h3;h4;h5[newline]ADR:;;w1;w2;w3;w4;w5",
         {{B::HATB, "h1"}, {B::HCountryTB, "h5"}, {B::WATB, "w1"}, {B::WZTB, "w4"}, {B::WCountryTB, "w5"}}},
        {"older escaped colon",
         "URL:https\\://example.org[newline]TITLE:Boss\\: Sales",
         {{B::WebsiteTB, "https://example.org"}, {B::JobTitleTB, "Boss: Sales"}}},
        {"other order and unknown lines",
         "EMAIL:a@b.c[newline]X-FOO:bar[newline]NICKNAME:Nick[newline]FN:Full",
         {{B::EmailTB, "a@b.c"}, {B::NNTB, "Nick"}, {B::FullNTB, "Full"}}},
        {"boxes no line names are emptied, whatever they held before",
         H + "FN:Bob[newline]END:VCARD",
         {{B::FullNTB, "Bob"}, {B::OrganizationTB, ""}, {B::FNTB, ""}, {B::SuffixTB, ""}}},
        {"addresses are read as they stand",
         "PHOTO:C:\\new\\x.jpg[newline]LOGO:https://example.org/a\\,b;c[newline]URL:http://x.org/\\n",
         {{B::PhotoTB, "C:\\new\\x.jpg"},
          {B::LogoTB, "https://example.org/a\\,b;c"},
          {B::WebsiteTB, "http://x.org/\\n"}}},
        {"extra parts stay with the last box", "ADR;TYPE=work:;;a;b;c;d;e;f", {{B::WATB, "a"}, {B::WCountryTB, "e;f"}}},
    };
    for (const auto& c : cases) {
        VCardFields fields;
        // These three boxes are filled beforehand to show that parsing starts from empty boxes.
        // With FN:Bob as the only content, leftovers such as "kept" or "old" would mix two people
        // in one card.
        fields[B::OrganizationTB] = QStringLiteral("kept");
        fields[B::FNTB] = QStringLiteral("old");
        fields[B::SuffixTB] = QStringLiteral("old");
        VCard::SetupvCardFields(c.card, fields);
        // Only the listed boxes are compared; a row says nothing about the others.
        for (const auto& e : c.expected)
            EXPECT_EQ(fields[e.box], e.text) << c.what << " box " << int(e.box);
    }
}

TEST(VCardComposer, ComposeThenParseGivesTheBoxesBack)
{
    // With the full name left blank, Compose makes the FN line from the name parts. The parser
    // must then recognise that derived name and leave the box blank, or the name would no longer
    // follow later edits of its parts.
    VCardFields derivedName = fullCard();
    derivedName[B::FullNTB] = QString();
    VCardFields paths = fullCard();
    // Links are written without escaping, so a path holding \n or \x and a link holding \, or \;
    // must come back character for character. Treating them as escaped text would turn part of the
    // path into a line break.
    paths[B::PhotoTB] = QStringLiteral("C:\\new\\x.jpg");
    paths[B::LogoTB] = QStringLiteral("file:///tmp/a\\,b\\;c");
    for (const VCardFields& original : {fullCard(), derivedName, paths}) {
        // Each original gets fresh boxes, so a value left from the previous card cannot hide a box
        // the parser missed.
        VCardFields parsed;
        VCard::SetupvCardFields(VCard::Compose(original), parsed);
        for (B box : allBoxes())
            EXPECT_EQ(parsed[box], original[box]) << int(box);
    }
}

// What the parser takes for the older escaped colon is never written, so a card reads back as it was composed.
TEST(VCardComposer, ACardComposedFromItsOwnReadingIsTheSame)
{
    VCardFields colons = fullCard();
    // The box holds a\:b\\:c. Compose drops the backslashes in front of each colon and writes
    // a:b:c, because the reader would take \: for an escaped colon.
    colons[B::PhotoTB] = QStringLiteral("a\\:b\\\\:c");
    colons[B::WebsiteTB] = QStringLiteral("https://x.org/\\\\");
    const QString composed = VCard::Compose(colons);
    EXPECT_TRUE(composed.contains(QStringLiteral("PHOTO:a:b:c"))) << composed.toStdString();
    VCardFields parsed;
    VCard::SetupvCardFields(composed, parsed);
    // The composed texts are compared instead of the boxes, since the photo box comes back as
    // a:b:c and not as it was typed. What must hold is that composing again changes nothing more.
    EXPECT_EQ(VCard::Compose(parsed), composed);
}

TEST(VCardComposer, VobjectReadsTheComposedFields)
{
    const QString card = VCard::Compose(fullCard());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/panels/vcard_fields.py")});
    ASSERT_TRUE(python.waitForStarted());
    // The script gets a real vCard: the tokens become CRLF, and a last CRLF is added because
    // Compose ends right after END:VCARD.
    python.write(QString(card).replace(VCard::NewLine, QStringLiteral("\r\n")).toUtf8() + "\r\n");
    // Closing the channel tells the script that its input is complete; a script that reads to the
    // end of input would otherwise wait until the timeout.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // The position of a name is its box number, so this list must keep the order of VCardBox and
    // hold VCardBoxCount entries. A shorter list would be read past its end by the loop below.
    const char* names[] = {"LNTB",  "FNTB",     "MNTB",       "TitleTB",    "SuffixTB",       "FullNTB",
                           "NNTB",  "PhotoTB",  "JobTitleTB", "RoleTB",     "OrganizationTB", "LogoTB",
                           "HATB",  "HCTB",     "HSTB",       "HZTB",       "HCountryTB",     "WATB",
                           "WCTB",  "WSTB",     "WZTB",       "WCountryTB", "HPTB",           "WPTB",
                           "FaxTB", "MobileTB", "EmailTB",    "WebsiteTB"};
    const VCardFields expected = fullCard();
    // A key missing from the JSON reads as an empty string. Since fullCard fills every box, that
    // shows up as a failure under the name of the box.
    for (int i = 0; i < VCardBoxCount; ++i)
        EXPECT_EQ(read.value(QLatin1String(names[i])).toString(), expected[static_cast<B>(i)]) << names[i];
}

TEST(VCardComposer, QrObjectCarryingTheCardDecodes)
{
    // The letters outside ASCII make the byte comparison below meaningful: a code that carried
    // them in another encoding than UTF-8 would not match.
    VCardFields fields = fieldsOf({{B::LNTB, "Øvergård"},
                                   {B::FNTB, "Åse"},
                                   {B::MobileTB, "+47 400 00 000"},
                                   {B::WebsiteTB, "https://example.org/åse"}});
    const QString card = VCard::Compose(fields);
    auto qr = std::make_shared<Rad::Iviru::XCanvas::XBarcode>();
    qr->BarcodeName = QStringLiteral("QR Code");
    qr->BarcodeFontName = QStringLiteral("PelloQR");
    qr->fillColor = QColor(Qt::white);
    qr->width = qr->height = 240;
    qr->PointSize = 4;
    qr->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Enter from Keyboard : vCard"));
    // The object receives the card with its "[newline]" tokens, yet the decoded symbol must hold
    // CRLF. The conversion therefore belongs to the barcode, and callers must not do it
    // beforehand.
    qr->TextValue = card;
    const QImage picture = barcodetesting::renderOnWhite(*qr->GetElement(), qr->width, qr->height);
    EXPECT_EQ(testsupport::zbarReadQr(picture, true),
              QString(card).replace(VCard::NewLine, QStringLiteral("\r\n")).toUtf8());
}
