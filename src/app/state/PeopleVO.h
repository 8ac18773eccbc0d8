/*
 * Holds one contact's names, job details, e-mail addresses, phone numbers and two postal addresses
 * as plain text. Fields start as null strings; since QString treats null and empty as equal, an
 * unset field and a blank one do not make two contacts differ.
 */
#pragma once
// A picked contact, read by the contact text types.

#include "app/state/ValueObject.h"

#include <QString>

namespace Rad::Iviru::Value {

class PeopleVO : public ValueObject {
public:
    PeopleVO() = default;
    explicit PeopleVO(QString name) : Name(std::move(name)) {}

    bool operator==(const PeopleVO&) const = default;

    QString Name;
    QString FirstName;
    QString MiddleName;
    QString LastName;
    QString Title;
    QString JobTitle;
    QString Company;
    QString Website;
    QString PersonalEmail;
    QString WorkEmail;
    QString MobilePhone;
    QString HomePhone;
    QString WorkPhone;
    QString HomeStreet;
    QString HomeCity;
    QString HomeState;
    QString HomeZIP;
    QString HomeCountry;
    QString WorkStreet;
    QString WorkCity;
    QString WorkState;
    QString WorkZIP;
    QString WorkCountry;
};

} // namespace Rad::Iviru::Value
