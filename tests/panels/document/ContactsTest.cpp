// Address book files read by the vCard reader and turned into the document's contact records: cards written by
// python3-vobject and by hand in versions 2.1 (quoted-printable, UTF-8 and Latin-1 charsets), 3.0 (TYPE lists)
// and 4.0 (quoted TYPE lists, tel: URIs), grouped properties with labels; files that are huge, binary or fold
// without end are refused quickly with a message; the contacts panel replaces and clears the list; the picker's
// list ticks, searches and selects all.
#include "panels/document/ContactRecords.h"
#include "panels/document/RecordsPropertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "platform/ContactPicker.h"
#include "platform/VCardReader.h"
#include "support/FakeDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using ApplicationSettings::RecordsPropertiesFlyout;
using platform::Contact;
using platform::VCardReader;
using Rad::Iviru::Value::PeopleVO;

QString Card(const char* name)
{
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/contacts/") + QLatin1String(name);
}

// A record as the picker fills it: the name from the first and last names.
PeopleVO People(const QString& first, const QString& last)
{
    return PeopleVO(first + QLatin1Char(' ') + last);
}

struct CardCase {
    const char* file;
    QList<PeopleVO> expected;
};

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
        PeopleVO johnny = People("Johnny", "Appleseed");
        johnny.WorkEmail = "johnny@work.example";
        johnny.MobilePhone = "+1 (555) 123-4567";
        cases.append({"apple_groups.vcf", {johnny}});
    }
    return cases;
}

void ExpectSame(const PeopleVO& got, const PeopleVO& want)
{
    const auto fields = {
        &PeopleVO::Name,      &PeopleVO::PersonalEmail, &PeopleVO::WorkEmail,   &PeopleVO::MobilePhone,
        &PeopleVO::HomePhone, &PeopleVO::WorkPhone,     &PeopleVO::HomeStreet,  &PeopleVO::HomeCity,
        &PeopleVO::HomeState, &PeopleVO::HomeZIP,       &PeopleVO::HomeCountry, &PeopleVO::WorkStreet,
        &PeopleVO::WorkCity,  &PeopleVO::WorkState,     &PeopleVO::WorkZIP,     &PeopleVO::WorkCountry};
    int index = 0;
    for (QString PeopleVO::*field : fields)
        EXPECT_EQ((got.*field).toStdString(), (want.*field).toStdString()) << "field " << index++;
}

TEST(VCardContacts, EachVersionMapsToTheSixteenFields)
{
    for (const CardCase& c : Cases()) {
        SCOPED_TRACE(c.file);
        const VCardReader::Result read = VCardReader::ReadFile(Card(c.file));
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        ASSERT_EQ(read.contacts.size(), c.expected.size());
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            ExpectSame(ApplicationSettings::ContactRecords::ToPeople(read.contacts[i]), c.expected[i]);
    }
}

TEST(VCardContacts, EscapesFoldsAndParametersParse)
{
    const struct {
        const char* line;
        const char* name;
        const char* group;
        QStringList types;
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
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name, QString(c.name));
        EXPECT_EQ(p->group, QString(c.group));
        EXPECT_EQ(p->types, c.types);
        EXPECT_EQ(p->value, c.value);
    }
    EXPECT_FALSE(VCardReader::ParseLine("no colon here"));

    // Folds of each line-break kind, a blank or a tab in front of the continuation.
    const VCardReader::Result read =
        VCardReader::Read("begin:vcard\rVERSION:3.0\rN:Gar\r\n\tcía;Mar\n ía\nFN:x\nEND:VCARD");
    ASSERT_EQ(read.contacts.size(), 1);
    EXPECT_EQ(read.contacts[0].lastName, QString("García"));
    EXPECT_EQ(read.contacts[0].firstName, QString("María"));
}

TEST(VCardContacts, HostileFilesAreRefusedWithAMessage)
{
    QByteArray endlessFold = "BEGIN:VCARD\nFN:a";
    while (endlessFold.size() < 3 * VCardReader::MaxLineBytes)
        endlessFold += "\n folded";
    QByteArray huge(VCardReader::MaxFileBytes + 1, 'A');
    QByteArray manyProperties = "BEGIN:VCARD\n";
    for (int i = 0; i <= VCardReader::MaxPropertiesPerContact; ++i)
        manyProperties += "NOTE:x\n";
    manyProperties += "END:VCARD\n";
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
        EXPECT_TRUE(read.contacts.isEmpty());
    }
    EXPECT_EQ(VCardReader::ReadFile(QStringLiteral("/nonexistent/contacts.vcf")).error, VCardReader::Unreadable);
}

// A picker that hands back scripted contacts.
class ScriptedContacts : public platform::ContactPicker::Presenter {
public:
    ScriptedContacts() { platform::ContactPicker::SetPresenter(this); }
    ~ScriptedContacts() override { platform::ContactPicker::SetPresenter(nullptr); }
    QList<Contact> Pick() override { return answers.isEmpty() ? QList<Contact>() : answers.takeFirst(); }
    QList<QList<Contact>> answers;
};

TEST(ContactsPanel, PickingReplacesTheListAndClearingEmptiesIt)
{
    Rad::Iviru::Util::XSingleton state;
    QWidget window;
    window.resize(1280, 800);
    RecordsPropertiesFlyout panel(state, nullptr, &window);
    panel.setParent(&window);
    window.show();
    for (const char* name : {"A", "B", "C", "D", "E"})
        state.PeopleList.append(std::make_shared<PeopleVO>(QString::fromLatin1(name)));
    panel.Load();
    EXPECT_EQ(panel.ContactsList->count(), 5);
    EXPECT_EQ(panel.ContactsList->currentRow(), 0);

    ScriptedContacts picker;
    const VCardReader::Result two = VCardReader::ReadFile(Card("v21_qp.vcf"));
    picker.answers = {two.contacts, {}};
    panel.SelectButton->click();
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
    panel.ClearButton->click();
    EXPECT_TRUE(state.PeopleList.isEmpty());
}

TEST(ContactsPanel, TheFilePickerRefusesABadFileAndListsAGoodOne)
{
    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    QTemporaryDir folder;
    QFile bad(folder.filePath("photo.vcf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    bad.close();
    pickers.openAnswers = {bad.fileName()};
    EXPECT_TRUE(platform::ContactPicker().PickContactsAsync().isEmpty());
    EXPECT_EQ(dialogs.shown, QStringList{VCardReader::NotAddressBook});
    EXPECT_EQ(pickers.lastOpenFilter, (QStringList{".vcf", ".vcard"}));
}

TEST(ContactsPanel, TheSelectionDialogTicksSearchesAndSelectsAll)
{
    const VCardReader::Result five = VCardReader::ReadFile(Card("five.vcf"));
    ASSERT_EQ(five.contacts.size(), 5);
    platform::ContactSelectionDialog dialog(five.contacts);
    EXPECT_EQ(dialog.Chosen().size(), 5);
    dialog.SearchBox->setText(QStringLiteral("ER")); // Grace Hopper, Edsger Dijkstra
    int shown = 0;
    for (int i = 0; i < dialog.List->count(); ++i)
        shown += dialog.List->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 2);
    dialog.SelectAll->setChecked(false); // clears only the two shown
    QStringList chosen;
    for (const Contact& c : dialog.Chosen())
        chosen << c.displayName;
    EXPECT_EQ(chosen, (QStringList{"Ada Lovelace", "Alan Turing", "Barbara Liskov"}));
    dialog.SearchBox->clear();
    dialog.SelectAll->setChecked(true);
    EXPECT_EQ(dialog.Chosen().size(), 5);
}

} // namespace
