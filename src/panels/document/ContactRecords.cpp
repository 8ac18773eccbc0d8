/*
 * Turns one address book contact into the flat contact record of the document, going through its
 * e-mails, phones and addresses in their stored order and sorting them by kind.
 */
#include "panels/document/ContactRecords.h"

namespace ApplicationSettings::ContactRecords {

using platform::Contact;
using Rad::Iviru::Value::PeopleVO;

PeopleVO ToPeople(const Contact& contact)
{
    // A card without N (FN only, as 4.0 allows) is named by its FN alone, not by a name and a blank.
    PeopleVO people(!contact.structuredName && !contact.displayName.isEmpty()
                        ? contact.displayName
                        : contact.firstName + QLatin1Char(' ') + contact.lastName);
    for (const Contact::Email& email : contact.emails) {
        if (email.kind == Contact::Kind::Home)
            people.PersonalEmail = email.address;
        else if (email.kind == Contact::Kind::Work)
            people.WorkEmail = email.address;
    }
    // std::exchange sets the flag and returns its old value, so the first number of a kind is
    // stored and a later one finds the flag already set. With two mobile numbers the first stays.
    // The flag is set even if that first number is empty.
    bool mobile = false, home = false, work = false;
    for (const Contact::Phone& phone : contact.phones) {
        if (phone.kind == Contact::Kind::Mobile && !std::exchange(mobile, true))
            people.MobilePhone = phone.number;
        else if (phone.kind == Contact::Kind::Home && !std::exchange(home, true))
            people.HomePhone = phone.number;
        else if (phone.kind == Contact::Kind::Work && !std::exchange(work, true))
            people.WorkPhone = phone.number;
    }
    for (const Contact::Address& a : contact.addresses) {
        // The five parts are replaced together, so a later home address does not mix with an
        // earlier one; a part it leaves empty clears the earlier text.
        if (a.kind == Contact::Kind::Home) {
            people.HomeStreet = a.street;
            people.HomeCity = a.locality;
            people.HomeState = a.region;
            people.HomeZIP = a.postalCode;
            people.HomeCountry = a.country;
        } else if (a.kind == Contact::Kind::Work) {
            people.WorkStreet = a.street;
            people.WorkCity = a.locality;
            people.WorkState = a.region;
            people.WorkZIP = a.postalCode;
            people.WorkCountry = a.country;
        }
    }
    return people;
}

} // namespace ApplicationSettings::ContactRecords
