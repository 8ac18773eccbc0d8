#pragma once
// A picked contact as the document's contact record: the sixteen fields that the contact input sources read.

#include "app/state/PeopleVO.h"
#include "platform/VCardReader.h"

namespace ApplicationSettings::ContactRecords {

// Name: first name, a blank, last name (the formatted name of a card without them). E-mails and addresses: the last of
// their kind wins (an address gives all five of its parts); phones: the first of their kind wins. A kind the contact
// has none of stays empty.
Rad::Iviru::Value::PeopleVO ToPeople(const platform::Contact& contact);

} // namespace ApplicationSettings::ContactRecords
