#pragma once
// The contact card of a vCard QR code: composed from the panel's 28 boxes and parsed back into them.
// The card is one string whose lines are joined by the token "[newline]"; the barcode object turns the token
// into CR LF when it encodes.

#include <QString>

#include <array>

namespace ApplicationSettings {

// The boxes of the vCard grid, in the order their lines are written.
enum class VCardBox {
    LNTB,
    FNTB,
    MNTB,
    TitleTB,
    SuffixTB,
    FullNTB,
    NNTB,
    PhotoTB,
    JobTitleTB,
    RoleTB,
    OrganizationTB,
    LogoTB,
    HATB,
    HCTB,
    HSTB,
    HZTB,
    HCountryTB,
    WATB,
    WCTB,
    WSTB,
    WZTB,
    WCountryTB,
    HPTB,
    WPTB,
    FaxTB,
    MobileTB,
    EmailTB,
    WebsiteTB,
};
inline constexpr int VCardBoxCount = 28;

// The text of every box; a null text is an absent one.
class VCardFields {
public:
    QString& operator[](VCardBox box) { return m_text[static_cast<int>(box)]; }
    const QString& operator[](VCardBox box) const { return m_text[static_cast<int>(box)]; }
    // ClearTextFields: every box empty.
    void Clear() { m_text.fill(QString()); }

private:
    std::array<QString, VCardBoxCount> m_text;
};

namespace VCard {

extern const QString NewLine; // "[newline]"
extern const QString Header; // BEGIN and VERSION lines, each ended by the token
extern const QString EmptyCard; // the card of all-empty boxes
extern const QString PrefixHint; // "e.g. Mr, Mrs, Dr"
extern const QString SuffixHint; // "e.g. Esq., Jr., M.D."
extern const QString JobTitleHint; // "Job Title e.g. Director"
extern const QString RoleHint; // "Information concerning the Job Role e.g. Programmer"
extern const QString PhotoHint; // photo and logo boxes
extern const QString WebsiteHint;

// The hint shown in an empty box; null for a box without one. A box holding its hint counts as empty.
QString HintOf(VCardBox box);

// Null stays null, empty stays empty; more than 512 characters are cut to the first 500.
QString TrimString(const QString& text);

// A text value: "\", "," and ";" get a "\" before them, a line break becomes "\n", and the line token is
// removed so that a typed token cannot start a new line.
QString EscapeText(const QString& text);

// A URI value (photo, logo, web site) is written as it is: escaping would break the address. Only line breaks
// and the line token are taken out.
QString CleanUri(const QString& text);

// Undoes EscapeText, and the older form that also escaped ":" (documents hold cards written that way).
QString UnEscapeText(const QString& text);

// The whole card: header, the lines of the non-empty boxes, "END:VCARD".
QString Compose(const VCardFields& fields);

// Fills the boxes from the card's lines; boxes that no line names are left empty. URI values are taken as
// they stand, text values unescaped.
void SetupvCardFields(const QString& card, VCardFields& fields);

} // namespace VCard
} // namespace ApplicationSettings
