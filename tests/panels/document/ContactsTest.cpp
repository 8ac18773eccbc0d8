// Address book files read by the vCard reader and turned into the document's contact records: cards written by
// python3-vobject and by hand in versions 2.1 (quoted-printable, UTF-8 and Latin-1 charsets), 3.0 (TYPE lists)
// and 4.0 (quoted TYPE lists, tel: URIs), grouped properties with labels; every field of every card compared
// with python3-vobject's reading of the same file, also with a byte-order mark, in UTF-16 and with a photo too
// large to read; files that are huge, binary or fold without end are refused quickly with a message; the contacts panel
// replaces and clears the list; the picker's list ticks, searches and selects all.
#include "panels/document/ContactRecords.h"
#include "panels/document/RecordsPropertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "platform/ContactPicker.h"
#include "platform/VCardReader.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using ApplicationSettings::RecordsPropertiesFlyout;
using platform::Contact;
using platform::VCardReader;
using Rad::Iviru::Value::PeopleVO;

// The path is built from the source directory, so the tests do not depend on the folder they are
// started in.
QString Card(const char* name)
{
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/contacts/") + QLatin1String(name);
}

// A record as the picker fills it: the name from the first and last names.
PeopleVO People(const QString& first, const QString& last)
{
    // The given name comes first, the reverse of the order in a vCard N line: "N:Smith;Anna" has
    // to become "Anna Smith".
    return PeopleVO(first + QLatin1Char(' ') + last);
}

// One contact file with the records it must give, in the order of its cards; results and
// expectations are paired by position.
struct CardCase {
    const char* file;
    QList<PeopleVO> expected;
};

// A field that is not assigned here is still compared, so leaving it out claims that the card
// gives it no value. Zoë's missing WorkState, for example, must come out empty.
QList<CardCase> Cases()
{
    QList<CardCase> cases;
    {
        PeopleVO zoe = People("Zoë", "Ångström-Lefèvre");
        zoe.PersonalEmail = "zoe.second@example.org"; // the last home e-mail wins
        zoe.WorkEmail = "zoe.work@example.com";
        zoe.MobilePhone = "+33 1 23 45 67 89"; // the first mobile wins
        zoe.HomePhone = "+33 1 11 11 11 11";
        zoe.WorkPhone = "+33 2 22 22 22 22";
        // The comma and the semicolon belong to the street. Splitting the address at an escaped
        // semicolon would push "bât. B" into the city and shift each part after it.
        zoe.HomeStreet = "12, rue de la Paix; bât. B";
        zoe.HomeCity = "Paris";
        zoe.HomeState = "Île-de-France";
        zoe.HomeZIP = "75002";
        zoe.HomeCountry = "France";
        zoe.WorkStreet = "1 Long Street Name That Goes On And On Beyond Seventy-Five Octets";
        zoe.WorkCity = "Lyon";
        zoe.WorkZIP = "69001";
        zoe.WorkCountry = "France";
        PeopleVO ola = People("Ola", "Nordmann");
        ola.WorkEmail = "ola@example.no"; // the fax number is no phone
        // The list follows the order of the cards in the file.
        cases.append({"vobject.vcf", {zoe, ola}});
    }
    {
        PeopleVO j = People("Jürgen", "Müller");
        j.MobilePhone = "+49 170 1234567";
        j.HomePhone = "+49 30 1234567";
        j.WorkPhone = "+49 30 5555555"; // not the work fax before it
        j.PersonalEmail = "juergen@example.de";
        j.WorkEmail = "j.mueller@firma.example";
        j.HomeStreet = "Straße des 17. Juni 135"; // a soft line break inside the number
        j.HomeCity = "Berlin";
        j.HomeZIP = "10623";
        j.HomeCountry = "Deutschland";
        j.WorkStreet = "Königsallee 1"; // ISO-8859-1
        j.WorkCity = "Düsseldorf";
        j.WorkState = "NRW";
        j.WorkZIP = "40212";
        j.WorkCountry = "Deutschland";
        PeopleVO anna = People("Anna", "Smith");
        anna.MobilePhone = "555-0100";
        anna.PersonalEmail = "anna@example.com"; // no kind: the person's own
        cases.append({"v21_qp.vcf", {j, anna}});
    }
    {
        PeopleVO jane = People("Jane", "Doe");
        jane.PersonalEmail = "jane@home.example";
        jane.WorkEmail = "jane@both.example";
        jane.HomePhone = "+1 555 0001";
        jane.WorkPhone = "+1 555 0002";
        jane.MobilePhone = "+1 555 0003";
        jane.HomeStreet = "Apt 4, 1 Main St, Rear";
        jane.HomeCity = "Springfield";
        jane.HomeState = "IL";
        jane.HomeZIP = "62701";
        jane.HomeCountry = "USA"; // the address of kind other fills nothing
        cases.append({"v30_lists.vcf", {jane}});
    }
    {
        PeopleVO li = People("Wei", "Li");
        li.PersonalEmail = "wei@home.example";
        li.WorkEmail = "wei@work.example";
        // Version 4.0 may give a phone as a tel: URI; the record holds the bare number without the
        // scheme.
        li.HomePhone = "+86-10-1234-5678";
        li.MobilePhone = "+86-139-0000-0000";
        li.WorkPhone = "+86-10-8765-4321";
        li.WorkStreet = "100 Century Ave";
        li.WorkCity = "Shanghai";
        li.WorkZIP = "200120";
        li.WorkCountry = "China";
        li.HomeStreet = "1 Hutong Lane";
        li.HomeCity = "Beijing";
        li.HomeZIP = "100000";
        li.HomeCountry = "China";
        cases.append({"v40_quoted.vcf", {li}});
    }
    {
        // No personal e-mail is set, so the work address must not be copied into that field as a
        // fallback.
        PeopleVO johnny = People("Johnny", "Appleseed");
        johnny.WorkEmail = "johnny@work.example";
        johnny.MobilePhone = "+1 (555) 123-4567";
        cases.append({"apple_groups.vcf", {johnny}});
    }
    return cases;
}

void ExpectSame(const PeopleVO& got, const PeopleVO& want)
{
    // The position in this list is the number printed on failure, counted from 0: "field 3" is
    // MobilePhone. A field added to PeopleVO goes unchecked until it is listed here and in
    // NamedFields.
    const auto fields = {
        &PeopleVO::Name,      &PeopleVO::PersonalEmail, &PeopleVO::WorkEmail,   &PeopleVO::MobilePhone,
        &PeopleVO::HomePhone, &PeopleVO::WorkPhone,     &PeopleVO::HomeStreet,  &PeopleVO::HomeCity,
        &PeopleVO::HomeState, &PeopleVO::HomeZIP,       &PeopleVO::HomeCountry, &PeopleVO::WorkStreet,
        &PeopleVO::WorkCity,  &PeopleVO::WorkState,     &PeopleVO::WorkZIP,     &PeopleVO::WorkCountry};
    int index = 0;
    // Converting to std::string makes the test framework print both values as readable text when
    // they differ.
    for (QString PeopleVO::*field : fields)
        EXPECT_EQ((got.*field).toStdString(), (want.*field).toStdString()) << "field " << index++;
}

TEST(VCardContacts, EachVersionMapsToTheSixteenFields)
{
    for (const CardCase& c : Cases()) {
        // The trace adds the file name to failures inside ExpectSame, which otherwise knows only a
        // field number.
        SCOPED_TRACE(c.file);
        const VCardReader::Result read = VCardReader::ReadFile(Card(c.file));
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        // The counts must agree before the loop indexes both lists. A failed assertion leaves the
        // whole test, so the files after it are not tried in that run.
        ASSERT_EQ(read.contacts.size(), c.expected.size());
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            ExpectSame(ApplicationSettings::ContactRecords::ToPeople(read.contacts[i]), c.expected[i]);
    }
}

// The sixteen fields by the names the oracle prints them under.
const QList<std::pair<const char*, QString PeopleVO::*>>& NamedFields()
{
    // The names double as keys into the oracle's JSON and must match what the script prints; a key
    // it does not print reads as an empty string. The table is built on the first call and shared
    // by reference afterwards.
    static const QList<std::pair<const char*, QString PeopleVO::*>> fields = {
        {"Name", &PeopleVO::Name},
        {"PersonalEmail", &PeopleVO::PersonalEmail},
        {"WorkEmail", &PeopleVO::WorkEmail},
        {"MobilePhone", &PeopleVO::MobilePhone},
        {"HomePhone", &PeopleVO::HomePhone},
        {"WorkPhone", &PeopleVO::WorkPhone},
        {"HomeStreet", &PeopleVO::HomeStreet},
        {"HomeCity", &PeopleVO::HomeCity},
        {"HomeState", &PeopleVO::HomeState},
        {"HomeZIP", &PeopleVO::HomeZIP},
        {"HomeCountry", &PeopleVO::HomeCountry},
        {"WorkStreet", &PeopleVO::WorkStreet},
        {"WorkCity", &PeopleVO::WorkCity},
        {"WorkState", &PeopleVO::WorkState},
        {"WorkZIP", &PeopleVO::WorkZIP},
        {"WorkCountry", &PeopleVO::WorkCountry}};
    return fields;
}

// python3-vobject's reading of the file: one object of the sixteen fields per card.
QJsonArray Vobject(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/panels/document/vcard_people.py"), path});
    // A script that cannot start, runs longer than a minute or ends with an error records a
    // failure and gives an empty array. The caller's count checks then stop the comparison, so a
    // broken oracle cannot pass for agreement.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// The file as some address books write it.
enum class Form { AsWritten, Utf8Mark, Utf16LittleEndian, Utf16BigEndian, OversizedPhoto };

// The input must be UTF-8, since the UTF-16 forms decode it as such before encoding it again. Only
// the oversized photo changes what the cards contain; the other forms change just their encoding
// or the mark in front.
QByteArray InForm(const QByteArray& utf8, Form form)
{
    switch (form) {
    case Form::AsWritten: return utf8;
    case Form::Utf8Mark: return "\xEF\xBB\xBF" + utf8;
    case Form::Utf16LittleEndian:
    case Form::Utf16BigEndian: {
        // The encoder writes a byte-order mark first, which tells a reader the byte order of the
        // text behind it.
        QStringEncoder encoder(form == Form::Utf16LittleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                               QStringEncoder::Flag::WriteBom);
        return encoder.encode(QString::fromUtf8(utf8));
    }
    case Form::OversizedPhoto: {
        // 1.4 MiB of Base64, folded at 76 columns, in the first card after its VERSION line.
        QByteArray photo = "PHOTO;ENCODING=b;TYPE=JPEG:";
        // 1,100,000 bytes give 1,466,668 Base64 characters. Both numbers are above 1 MiB
        // (1,048,576), so the photo is too large whether its encoded or its decoded size is
        // measured.
        const QByteArray base64 = QByteArray(1'100'000, 'Z').toBase64();
        // Each continuation is a blank and up to 75 characters, hence 76 columns. The first piece
        // follows the property header directly and has no line break before it.
        for (qsizetype i = 0; i < base64.size(); i += 75)
            photo += (i ? "\r\n " : "") + base64.mid(i, 75);
        QByteArray out = utf8;
        // The search finds the first VERSION line, so just the first card gets the photo. The
        // warning is later expected to name that contact alone.
        const qsizetype version = out.indexOf("VERSION:");
        // The offset of one steps past the line feed, so the photo starts on a line of its own;
        // the CRLF after it separates it from the next property.
        out.insert(out.indexOf('\n', version) + 1, photo + "\r\n");
        return out;
    }
    }
    // Each of the listed forms returns inside the switch; this return serves only a value outside
    // the enum.
    return utf8;
}

TEST(VCardContacts, EveryFieldOfEveryCardIsWhatVobjectReads)
{
    QTemporaryDir folder;
    // No expected values are written down here: the oracle reads the same bytes. Covering another
    // file or form takes only a new row.
    const struct {
        const char* file;
        Form form;
    } cases[] = {
        {"v21_qp.vcf", Form::AsWritten},
        {"v21_photo.vcf", Form::AsWritten},
        {"v21_photo.vcf", Form::Utf8Mark},
        {"v21_qp.vcf", Form::OversizedPhoto},
        {"v30_lists.vcf", Form::AsWritten},
        {"v30_photo_uri.vcf", Form::AsWritten},
        {"v30_photo_uri.vcf", Form::Utf16LittleEndian},
        {"vobject.vcf", Form::Utf8Mark},
        {"vobject.vcf", Form::OversizedPhoto},
        {"apple_groups.vcf", Form::AsWritten},
        {"v40_quoted.vcf", Form::AsWritten},
        {"v40_fn_only.vcf", Form::AsWritten},
        {"v40_fn_only.vcf", Form::Utf16BigEndian},
        {"five.vcf", Form::Utf8Mark},
    };
    for (const auto& c : cases) {
        // The form is printed as its number in the enum, from 0 for AsWritten to 4 for
        // OversizedPhoto.
        SCOPED_TRACE(std::string(c.file) + " in form " + std::to_string(int(c.form)));
        QFile written(Card(c.file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString path = folder.filePath(QStringLiteral("book.vcf"));
        QFile book(path);
        // Each round writes to the same path. Truncating removes the previous book, whose tail
        // would otherwise remain behind a shorter one.
        ASSERT_TRUE(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
        book.write(InForm(written.readAll(), c.form));
        // Closing flushes the data. Both the reader and the separate Python process open the file
        // by its path next and would miss whatever is still buffered.
        book.close();

        const VCardReader::Result read = VCardReader::ReadFile(path);
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        const QJsonArray oracle = Vobject(path);
        ASSERT_EQ(read.contacts.size(), oracle.size());
        // Equal counts are not enough, because two empty results would agree without comparing a
        // single card.
        ASSERT_FALSE(oracle.isEmpty());
        for (qsizetype i = 0; i < oracle.size(); ++i) {
            const PeopleVO got = ApplicationSettings::ContactRecords::ToPeople(read.contacts[i]);
            const QJsonObject want = oracle[i].toObject();
            for (const auto& [name, field] : NamedFields())
                EXPECT_EQ((got.*field).toStdString(), want[QLatin1String(name)].toString().toStdString())
                    << "card " << i << ", " << name;
        }
        // Leaving out a photo is a warning and not an error: the contacts are still returned and
        // compared above. For the other forms even a warning counts as a failure, including files
        // that hold a photo of ordinary size.
        if (c.form == Form::OversizedPhoto)
            EXPECT_EQ(read.warning, VCardReader::PhotosLeftOut({read.contacts[0].displayName}));
        else
            EXPECT_TRUE(read.warning.isEmpty()) << read.warning.toStdString();
    }
}

TEST(VCardContacts, UntypedAddressesFollowTheVersionAndAFormattedNameStandsAlone)
{
    // Spelt out beside the oracle: the rules that decide these fields.
    const VCardReader::Result v30 = VCardReader::ReadFile(Card("v30_photo_uri.vcf"));
    ASSERT_EQ(v30.contacts.size(), 2);
    const PeopleVO eleni = ApplicationSettings::ContactRecords::ToPeople(v30.contacts[0]);
    EXPECT_EQ(eleni.WorkStreet, QStringLiteral("Οδός Ερμού 10")); // no TYPE in 3.0: work
    EXPECT_EQ(eleni.HomeCountry, QStringLiteral("Ελλάδα")); // a folded line
    const PeopleVO sergei = ApplicationSettings::ContactRecords::ToPeople(v30.contacts[1]);
    EXPECT_EQ(sergei.WorkCity, QStringLiteral("Москва")); // TYPE=PREF alone names no kind
    const VCardReader::Result v21 = VCardReader::ReadFile(Card("v21_photo.vcf"));
    ASSERT_EQ(v21.contacts.size(), 2);
    // The address of the 2.1 card also belongs under work, as in 3.0 and unlike 4.0 below.
    EXPECT_EQ(ApplicationSettings::ContactRecords::ToPeople(v21.contacts[0]).WorkCity, QStringLiteral("Nantes"));

    const VCardReader::Result v40 = VCardReader::ReadFile(Card("v40_fn_only.vcf"));
    ASSERT_EQ(v40.contacts.size(), 2);
    const PeopleVO hanako = ApplicationSettings::ContactRecords::ToPeople(v40.contacts[0]);
    // The formatted name is taken over whole, without being split or put in another order.
    EXPECT_EQ(hanako.Name, QStringLiteral("山田 花子"));
    EXPECT_TRUE(hanako.WorkStreet.isEmpty() && hanako.HomeStreet.isEmpty()); // 4.0 has no default kind
    EXPECT_EQ(ApplicationSettings::ContactRecords::ToPeople(v40.contacts[1]).Name, QStringLiteral("José Álvarez"));
}

TEST(VCardContacts, AnOversizedPhotoCostsOnlyItself)
{
    // Three cards, the middle one with a 2 MiB photo on a single line and a 2.1 photo's blank line after it.
    QByteArray book = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:One;Ada;;;\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Two;Bea\r\nPHOTO;ENCODING=BASE64;JPEG:";
    // The photo is 2,097,152 characters on one unfolded line, twice the limit. The reader has to
    // skip it and the blank line after it without losing the phone number that follows in the same
    // card.
    book += QByteArray(2 << 20, 'A') + "\r\n\r\nTEL;CELL:555\r\nEND:VCARD\r\n";
    book += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Three;Cy;;;\r\nEND:VCARD\r\n";
    const VCardReader::Result read = VCardReader::Read(book);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.contacts.size(), 3);
    // The card has no FN line, so the name shown is made from N: "Two;Bea" becomes "Bea Two". The
    // warning below uses the same name.
    EXPECT_EQ(read.contacts[1].displayName, QStringLiteral("Bea Two"));
    ASSERT_EQ(read.contacts[1].phones.size(), 1); // the card goes on after the photo
    EXPECT_EQ(read.contacts[1].phones[0].number, QStringLiteral("555"));
    EXPECT_EQ(read.warning, QStringLiteral("The photos of these contacts are larger than 1 MiB and were left out: "
                                           "Bea Two."));
    // Any other line that long is still a file no address book writes.
    QByteArray note = "BEGIN:VCARD\r\nN:A;B\r\nNOTE:" + QByteArray(2 << 20, 'x') + "\r\nEND:VCARD\r\n";
    // The exception is made for photos only. A NOTE of the same length makes the whole file fail,
    // so the limit on line length still holds for other properties.
    EXPECT_EQ(VCardReader::Read(note).error, VCardReader::TooLarge);
    // A UTF-16 file whose text does not decode is no address book.
    EXPECT_EQ(VCardReader::Read(QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6)).error, VCardReader::NotAddressBook);
}

TEST(VCardContacts, EscapesFoldsAndParametersParse)
{
    const struct {
        const char* line;
        const char* name;
        const char* group;
        QStringList types;
        // In the quoted-printable row =E2=82=AC becomes the euro sign and =3D an equals sign. The
        // last "=" has no hexadecimal digits after it and stays in the value.
        QString value;
    } cases[] = {
        {"NOTE:a\\nb\\, c\\; d\\\\e", "NOTE", "", {}, "a\nb, c; d\\e"},
        {"item7.tel;Type=Home;type=\"voice,cell\":1", "TEL", "item7", {"home", "voice", "cell"}, "1"},
        {"TEL;HOME;VOICE:2", "TEL", "", {"home", "voice"}, "2"},
        {"X-URL;LABEL=\"a:b\":http://x", "X-URL", "", {}, "http://x"},
        {"FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=E2=82=AC 5 =3D ok=", "FN", "", {}, "€ 5 = ok="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<platform::VCardProperty> p = VCardReader::ParseLine(QByteArray(c.line));
        // The result is dereferenced below, so a line that does not parse must end the test here.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name, QString(c.name));
        EXPECT_EQ(p->group, QString(c.group));
        EXPECT_EQ(p->types, c.types);
        EXPECT_EQ(p->value, c.value);
    }
    // Without a colon there is no value to read, and the result is empty instead of a property
    // with a blank value.
    EXPECT_FALSE(VCardReader::ParseLine("no colon here"));

    // Folds of each line-break kind, a blank or a tab in front of the continuation.
    const VCardReader::Result read =
        VCardReader::Read("begin:vcard\rVERSION:3.0\rN:Gar\r\n\tcía;Mar\n ía\nFN:x\nEND:VCARD");
    // The text mixes CR, CRLF and LF, begins in lower case and ends without a line break, and
    // still has to give one card.
    ASSERT_EQ(read.contacts.size(), 1);
    // The break and the one blank or tab after it both disappear, so "Gar" and "cía" join without
    // a gap. The name parts come from N even though FN says "x".
    EXPECT_EQ(read.contacts[0].lastName, QString("García"));
    EXPECT_EQ(read.contacts[0].firstName, QString("María"));
}

TEST(VCardContacts, HostileFilesAreRefusedWithAMessage)
{
    QByteArray endlessFold = "BEGIN:VCARD\nFN:a";
    // Each physical line is only a few bytes long, while the unfolded line grows to three times
    // the limit. A check on single lines alone would let it through.
    while (endlessFold.size() < 3 * VCardReader::MaxLineBytes)
        endlessFold += "\n folded";
    // One byte above the limit is the smallest file that must be refused for its size.
    QByteArray huge(VCardReader::MaxFileBytes + 1, 'A');
    QByteArray manyProperties = "BEGIN:VCARD\n";
    // The loop includes the limit itself, so it writes MaxPropertiesPerContact + 1 properties, one
    // more than a card may have. The card is then closed properly, which leaves their number as
    // the reason for refusal.
    for (int i = 0; i <= VCardReader::MaxPropertiesPerContact; ++i)
        manyProperties += "NOTE:x\n";
    manyProperties += "END:VCARD\n";
    // The messages tell two cases apart: content that is no address book at all, and an address
    // book without a complete card. "BEGIN:VCARD" without an end belongs to the second. The binary
    // row states its length because it contains zero bytes, which would cut the text short.
    const struct {
        const char* name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), VCardReader::NotAddressBook},
        {"text without cards", "Name,Phone\nAda,1\n", VCardReader::NotAddressBook},
        {"empty", "", VCardReader::NotAddressBook},
        {"a card never ended", "BEGIN:VCARD\nFN:Ada\n", VCardReader::NoContacts},
        {"endless folding", endlessFold, VCardReader::TooLarge},
        {"huge", huge, VCardReader::TooLarge},
        {"too many properties", manyProperties, VCardReader::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VCardReader::Result read = VCardReader::Read(c.bytes);
        EXPECT_EQ(read.error, c.error);
        // A refusal is complete: contacts read before the limit was hit are not handed out along
        // with the error.
        EXPECT_TRUE(read.contacts.isEmpty());
    }
    // A file that cannot be opened has its own message, different from those about its content.
    EXPECT_EQ(VCardReader::ReadFile(QStringLiteral("/nonexistent/contacts.vcf")).error, VCardReader::Unreadable);
}

// A picker that hands back scripted contacts.
class ScriptedContacts : public platform::ContactPicker::Presenter {
public:
    // Constructing the object makes it the current presenter, so it must exist before the code
    // under test asks for contacts.
    ScriptedContacts() { platform::ContactPicker::SetPresenter(this); }
    // The presenter is held by pointer. Clearing it here keeps later tests from calling a
    // destroyed object and gives them the ordinary file picker again.
    ~ScriptedContacts() override { platform::ContactPicker::SetPresenter(nullptr); }
    // The answers are used up one per call, in order. An empty list stands for a cancelled pick,
    // and so does a call after the last answer.
    QList<Contact> Pick() override { return answers.isEmpty() ? QList<Contact>() : answers.takeFirst(); }
    QList<QList<Contact>> answers;
};

TEST(ContactsPanel, PickingReplacesTheListAndClearingEmptiesIt)
{
    Rad::Iviru::Util::XSingleton state;
    QWidget window;
    window.resize(1280, 800);
    RecordsPropertiesFlyout panel(state, nullptr, &window);
    // The panel gets the window as its parent although both live on the stack. That works because
    // the panel is declared later and so destroyed first; in the opposite order the window would
    // delete it as a child.
    panel.setParent(&window);
    window.show();
    for (const char* name : {"A", "B", "C", "D", "E"})
        state.PeopleList.append(std::make_shared<PeopleVO>(QString::fromLatin1(name)));
    // The five records are in place before Load, which fills the list widget from the state and
    // selects the first row.
    panel.Load();
    EXPECT_EQ(panel.ContactsList->count(), 5);
    EXPECT_EQ(panel.ContactsList->currentRow(), 0);

    ScriptedContacts picker;
    const VCardReader::Result two = VCardReader::ReadFile(Card("v21_qp.vcf"));
    // One answer for each of the two clicks below: first two contacts, then a cancelled pick.
    picker.answers = {two.contacts, {}};
    panel.SelectButton->click();
    // The five earlier records are gone, so a pick replaces the list instead of adding to it.
    ASSERT_EQ(state.PeopleList.size(), 2);
    EXPECT_EQ(state.PeopleList[0]->Name, QString("Jürgen Müller"));
    EXPECT_EQ(state.PeopleList[1]->Name, QString("Anna Smith"));
    EXPECT_TRUE(state.PeopleList[1]->HomeStreet.isEmpty()); // never another contact's value
    EXPECT_EQ(panel.ContactsList->count(), 2);
    EXPECT_TRUE(panel.ContactsList->item(0)->text().startsWith(QStringLiteral("Jürgen Müller")));

    // A cancelled pick leaves the list.
    panel.SelectButton->click();
    EXPECT_EQ(state.PeopleList.size(), 2);

    panel.ClearButton->click();
    EXPECT_TRUE(state.PeopleList.isEmpty());
    EXPECT_EQ(panel.ContactsList->count(), 0);
    // Clearing a list that is already empty must work too and leave it empty.
    panel.ClearButton->click();
    EXPECT_TRUE(state.PeopleList.isEmpty());
}

TEST(ContactsPanel, TheFilePickerRefusesABadFileAndListsAGoodOne)
{
    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    QTemporaryDir folder;
    // The extension passes the picker's filter, so the refusal has to come from the content of the
    // file.
    QFile bad(folder.filePath("photo.vcf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The length is given because the data contains zero bytes; without it the array would end at
    // the first one.
    bad.write(QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    bad.close();
    pickers.openAnswers = {bad.fileName()};
    // No scripted presenter is installed here, so the call goes through the real file picker, with
    // only its file and message dialogs faked. A refused file looks to the caller like a cancelled
    // pick: the list is empty.
    EXPECT_TRUE(platform::ContactPicker().PickContactsAsync().isEmpty());
    // Comparing the whole list also shows that the message came up exactly once.
    EXPECT_EQ(dialogs.shown, QStringList{VCardReader::NotAddressBook});
    EXPECT_EQ(pickers.lastOpenFilter, (QStringList{".vcf", ".vcard"}));
}

TEST(ContactsPanel, TheFilePickerSaysWhichPhotoItLeftOutAndListsEveryContact)
{
    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    QTemporaryDir folder;
    QFile written(Card("v21_qp.vcf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile book(folder.filePath("phone.vcf"));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write(InForm(written.readAll(), Form::OversizedPhoto));
    book.close();
    pickers.openAnswers = {book.fileName()};
    // The list of contacts comes up after the message; taking it as offered picks them all.
    QTimer::singleShot(0, [] {
        // The timer fires once an event loop runs, which is when the contact list is open as a
        // modal dialog. Without accepting it here the pick below would wait for a user.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    const QList<Contact> picked = platform::ContactPicker().PickContactsAsync();
    // The contact whose photo was left out is still offered and picked along with the other one.
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(dialogs.shown, QStringList{VCardReader::PhotosLeftOut({QStringLiteral("Jürgen Müller")})});
}

TEST(ContactsPanel, TheSelectionDialogTicksSearchesAndSelectsAll)
{
    const VCardReader::Result five = VCardReader::ReadFile(Card("five.vcf"));
    ASSERT_EQ(five.contacts.size(), 5);
    platform::ContactSelectionDialog dialog(five.contacts);
    // The dialog starts with each contact ticked, so accepting it unchanged takes the whole file.
    // It is not shown here; its widgets are driven directly.
    EXPECT_EQ(dialog.Chosen().size(), 5);
    // The search ignores case and looks inside words: "ER" finds Hopper and Edsger.
    dialog.SearchBox->setText(QStringLiteral("ER")); // Grace Hopper, Edsger Dijkstra
    int shown = 0;
    // Filtering hides rows without removing them, so the count of the list stays at five and
    // visible rows have to be counted one by one.
    for (int i = 0; i < dialog.List->count(); ++i)
        shown += dialog.List->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 2);
    dialog.SelectAll->setChecked(false); // clears only the two shown
    QStringList chosen;
    for (const Contact& c : dialog.Chosen())
        chosen << c.displayName;
    // Chosen reports ticked contacts even while the search hides them. The three that did not
    // match keep their ticks and their order, and only the two visible ones are lost.
    EXPECT_EQ(chosen, (QStringList{"Ada Lovelace", "Alan Turing", "Barbara Liskov"}));
    dialog.SearchBox->clear();
    // With the search cleared, ticking the box reaches the rows it had hidden as well. The box was
    // unticked above, so this is a real change of state; setting the same state again would send
    // no signal.
    dialog.SelectAll->setChecked(true);
    EXPECT_EQ(dialog.Chosen().size(), 5);
}

} // namespace
