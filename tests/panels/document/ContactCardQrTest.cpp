// A QR code takes no contact field as its source, only typed text or a card composed in its vCard boxes. A card
// composed from an imported contact's fields prints, and zbar reads it back from the page as that contact.
#include "SheetPanelFixture.h"

#include "panels/document/ContactRecords.h"
#include "panels/object/VCardComposer.h"

#include "canvas/XBarcode.h"
#include "platform/VCardReader.h"
#include "support/QrOracles.h"

namespace sheetpanels {
namespace {

using ApplicationSettings::VCardBox;
using ApplicationSettings::VCardFields;
using platform::VCardReader;
using Rad::Iviru::Value::TextTypeVO;

TEST_F(SheetPanelsTest, AQrCodeRefusesAContactFieldButACardComposedFromAContactPrintsAsThatContact)
{
    const VCardReader::Result book =
        VCardReader::ReadFile(QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/contacts/five.vcf"));
    ASSERT_EQ(book.contacts.size(), 5);
    const platform::Contact& contact = book.contacts.at(2);
    const Rad::Iviru::Value::PeopleVO person = ApplicationSettings::ContactRecords::ToPeople(contact);
    ASSERT_FALSE(person.MobilePhone.isEmpty());
    ASSERT_FALSE(person.PersonalEmail.isEmpty());

    auto qr = std::make_shared<XBarcode>();
    qr->BarcodeName = QStringLiteral("QR Code");
    qr->BarcodeFontName = QStringLiteral("PelloQR");
    qr->fillColor = QColor(Qt::white);
    qr->x = qr->y = 24;
    qr->width = qr->height = 240;
    qr->PointSize = 4;
    qr->ReplaceTextType(std::make_shared<TextTypeVO>(QStringLiteral("Contact : Mobile Phone")));
    EXPECT_FALSE(qr->TextType && qr->TextType->Name == QLatin1String("Contact : Mobile Phone"));

    // The vCard boxes filled with what the contact holds.
    VCardFields fields;
    fields[VCardBox::FNTB] = contact.firstName;
    fields[VCardBox::LNTB] = contact.lastName;
    fields[VCardBox::MobileTB] = person.MobilePhone;
    fields[VCardBox::EmailTB] = person.PersonalEmail;
    const QString card = ApplicationSettings::VCard::Compose(fields);
    qr->ReplaceTextType(std::make_shared<TextTypeVO>(QStringLiteral("Enter from Keyboard : vCard")));
    qr->ReplacevCardText(card);
    qr->GetNewElement();
    page->ShapeList->append(qr);

    const QString pdf = PrintOneSheet(QStringLiteral("card.pdf"));
    const QImage printed = printingtest::PdfPageImage(pdf, 1, 300);
    ASSERT_FALSE(printed.isNull());
    // The first label's code, at the top of the sheet.
    const double k = 300.0 / 96.0;
    const QImage cut = printed.copy(QRectF(0, 0, printed.width(), (qr->y + qr->height + 48) * k).toRect());
    const std::optional<QByteArray> read = testsupport::zbarReadQr(cut, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, QString(card).replace(ApplicationSettings::VCard::NewLine, QStringLiteral("\r\n")).toUtf8());

    // Read back as an address book card, it is that contact.
    const VCardReader::Result back = VCardReader::Read(*read);
    ASSERT_EQ(back.contacts.size(), 1) << back.error.toStdString();
    const Rad::Iviru::Value::PeopleVO again = ApplicationSettings::ContactRecords::ToPeople(back.contacts.first());
    EXPECT_EQ(again.Name, person.Name);
    EXPECT_EQ(again.MobilePhone, person.MobilePhone);
    EXPECT_EQ(again.PersonalEmail, person.PersonalEmail);
}

} // namespace
} // namespace sheetpanels
