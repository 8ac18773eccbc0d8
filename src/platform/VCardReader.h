#pragma once
// Reader of vCard files (.vcf), the format address books export: versions 2.1, 3.0 and 4.0, folded lines,
// quoted-printable values and charsets of 2.1, escaped characters, grouped properties and TYPE parameters in
// every spelling. It yields the contacts as the contact picker hands them on: names, e-mails, phones and
// postal addresses, each with its kind. Files are UTF-8 (a byte-order mark is skipped) or UTF-16 with a
// byte-order mark. Reading is bounded in time and memory: a file too large, one that is not text, or a line
// folded beyond any real card is refused with a message instead of being read on; only an oversized photo,
// which the contacts do not use, is left out and named in a warning.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct Contact {
    // Mobile only for phones; Personal counts as Home for phones and addresses.
    enum class Kind { Home, Work, Mobile, Other };
    struct Email {
        QString address;
        Kind kind = Kind::Home;
    };
    struct Phone {
        QString number;
        Kind kind = Kind::Home;
    };
    struct Address {
        QString street, locality, region, postalCode, country;
        Kind kind = Kind::Home;
    };

    QString displayName; // FN, else the given and family names
    QString firstName;
    QString lastName;
    bool structuredName = false; // the card has N (first and last name); without it only FN names it
    QList<Email> emails; // in the card's order
    QList<Phone> phones;
    QList<Address> addresses;
};

// One property line once unfolded and decoded.
struct VCardProperty {
    QString group; // "item1" of "item1.EMAIL", else empty
    QString name; // upper case
    QStringList types; // lower case: TYPE values however spelt, and 2.1's bare parameters
    QString value; // decoded, escapes resolved (for structured values, before splitting)
    QStringList components; // the value split at unescaped semicolons, each unescaped
};

class VCardReader {
public:
    static constexpr qint64 MaxFileBytes = qint64(32) << 20;
    static constexpr qsizetype MaxLineBytes = qsizetype(1) << 20; // one unfolded property, a photo included
    static constexpr int MaxContacts = 100'000;
    static constexpr int MaxPropertiesPerContact = 2'000;

    struct Result {
        QList<Contact> contacts;
        QString error; // empty when the file was read
        QString warning; // what was left out of a file that was read, for the user; empty when nothing
    };

    static Result Read(const QByteArray& bytes);
    static Result ReadFile(const QString& path);

    // One logical line (no line break inside) as a property; none for a line without a colon.
    static std::optional<VCardProperty> ParseLine(const QByteArray& line);

    // "The photos of these contacts are larger than 1 MiB and were left out: " and the names.
    static QString PhotosLeftOut(const QStringList& names);

    inline static const QString NotAddressBook = QStringLiteral("This file is not an address book (vCard) file.");
    inline static const QString TooLarge = QStringLiteral("This address book file is too large to be read.");
    inline static const QString NoContacts = QStringLiteral("This address book file holds no contacts.");
    inline static const QString Unreadable = QStringLiteral("This address book file cannot be read.");
};

} // namespace platform
