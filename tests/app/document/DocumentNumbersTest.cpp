// Numbers, colours and flags as document text, in the cultures documents name.
#include "app/document/DocumentNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Rad::Iviru::XCanvas::DocumentText;

namespace {

// The empty name is the invariant culture. The others bring a decimal comma (de-DE, fr-FR) and, in
// ar-EG, the separator U+066B and a mark before the minus sign.
const char* const cultures[] = {"", "en-US", "de-DE", "fr-FR", "ar-EG"};

QLocale culture(const char* name)
{
    // Dereferenced without a check, so a name used here must be one that CultureFromName accepts;
    // an unknown name gives an empty result.
    return *CultureFromName(QString::fromLatin1(name));
}

// Each value is formatted and parsed back in the same culture, so a separator or sign that only
// one of the two directions knows shows up as a failure.
TEST(DocumentNumbers, RealsRoundTripInEveryCultureWithoutExponents)
{
    // Very large and very small values are included because they are the ones number formatting
    // usually turns into exponents: 1e20 has to come out as a 1 and twenty zeros.
    const double values[] = {8.5,
                             0.25,
                             11,
                             -3.75,
                             0.00001,
                             -0.000000123,
                             1e-300,
                             123456789012345.0,
                             1e20,
                             2.0625,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             299792.458,
                             -0.5,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (const char* name : cultures) {
        const QLocale locale = culture(name);
        for (double value : values) {
            const QString text = FormatReal(value, locale);
            SCOPED_TRACE(std::string(name) + " " + text.toStdString());
            EXPECT_FALSE(text.contains(u'e') || text.contains(u'E'));
            // A group separator must not be written even for long numbers such as 123456789012345,
            // although parsing accepts one.
            EXPECT_FALSE(text.contains(locale.groupSeparator()));
            const std::optional<double> back = ParseReal(text, locale);
            // Stops the test here when parsing failed, since the next check dereferences the
            // result.
            ASSERT_TRUE(back);
            // 15 significant digits: equal to the value printed with 15 digits.
            EXPECT_EQ(QByteArray::number(*back, 'g', 15), QByteArray::number(value, 'g', 15));
        }
    }
}

// Pins the exact text, which a round trip can't do: two matching mistakes in formatting and
// parsing would cancel out there.
TEST(DocumentNumbers, RealsUseTheCulturesSeparatorAndSign)
{
    const struct {
        const char* culture;
        double value;
        QString text;
    } cases[] = {
        {"", 8.5, QStringLiteral("8.5")},
        {"", -3.75, QStringLiteral("-3.75")},
        {"", 11, QStringLiteral("11")},
        {"", 0.00001, QStringLiteral("0.00001")},
        {"", 1e15, QStringLiteral("1000000000000000")},
        {"", 1.0 / 3.0, QStringLiteral("0.333333333333333")},
        {"de-DE", 8.5, QStringLiteral("8,5")},
        {"fr-FR", -0.25, QStringLiteral("-0,25")},
        {"ar-EG", 8.5, QStringLiteral("8") + QChar(0x066B) + QStringLiteral("5")},
        {"ar-EG", -2, QString(QChar(0x061C)) + QStringLiteral("-2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatReal(c.value, culture(c.culture)), c.text) << c.culture << " " << c.value;
}

TEST(DocumentNumbers, RealParsingTakesTheDocumentFormsOnly)
{
    // Group separators are dropped wherever they stand, so "8,5" is 85 in the invariant culture
    // and "8.5" is 85 in German. French takes both the narrow and the ordinary no-break space. A
    // minus may trail, but brackets and currency signs are refused, and "1E999", too large for a
    // double, gives no value instead of infinity.
    const struct {
        const char* culture;
        QString text;
        std::optional<double> value;
    } cases[] = {
        {"", QStringLiteral(" 8.5 "), 8.5},
        {"", QStringLiteral("8.5-"), -8.5},
        {"", QStringLiteral("+2"), 2},
        {"", QStringLiteral("1,234.5"), 1234.5},
        {"", QStringLiteral("8,5"), 85}, // a comma groups in the invariant culture
        {"", QStringLiteral("1E-05"), 0.00001}, // older files hold exponents
        {"", QStringLiteral("2.5e3"), 2500},
        {"", QStringLiteral(".5"), 0.5},
        {"de-DE", QStringLiteral("8,5"), 8.5},
        {"de-DE", QStringLiteral("8.5"), 85},
        {"fr-FR", QStringLiteral("1") + QChar(0x202F) + QStringLiteral("000,5"), 1000.5},
        {"fr-FR", QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("000,5"), 1000.5},
        {"ar-EG", QStringLiteral("3") + QChar(0x066B) + QStringLiteral("25"), 3.25},
        {"", QStringLiteral(""), std::nullopt},
        {"", QStringLiteral("abc"), std::nullopt},
        {"", QStringLiteral("$5"), std::nullopt},
        {"", QStringLiteral("(5)"), std::nullopt},
        {"", QStringLiteral("1.2.3"), std::nullopt},
        {"", QStringLiteral("--5"), std::nullopt},
        {"", QStringLiteral("NaN"), std::nullopt},
        {"", QStringLiteral("Infinity"), std::nullopt},
        {"", QStringLiteral("1E999"), std::nullopt},
        {"", QStringLiteral("1E"), std::nullopt},
        {"", QStringLiteral(","), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " '" + c.text.toStdString() + "'");
        const std::optional<double> value = ParseReal(c.text, culture(c.culture));
        // Must come before the comparison of values: once both sides agree on having a value, a
        // parsed one implies an expected one, and both can be dereferenced.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

TEST(DocumentNumbers, IntegersAreWholeAndInRange)
{
    // The largest value, 9223372036854775807, has 19 digits, more than a double can hold; going
    // through one would round it up to 9223372036854775808, which has to be refused. A fraction or
    // exponent is fine as long as the value is whole: "5.0" is 5 and "2E3" is 2000.
    const struct {
        QString text;
        std::optional<qint64> value;
    } cases[] = {
        {QStringLiteral("42"), 42},
        {QStringLiteral(" -7 "), -7},
        {QStringLiteral("5.0"), 5},
        {QStringLiteral("1,000"), 1000},
        {QStringLiteral("2E3"), 2000},
        {QStringLiteral("9223372036854775807"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("9223372036854775808"), std::nullopt},
        {QStringLiteral("5.5"), std::nullopt},
        {QStringLiteral("1E30"), std::nullopt},
        {QStringLiteral("seven"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInteger(c.text, QLocale::c()), c.value) << c.text.toStdString();
    // The 32-bit range is not symmetric: 2147483648 is one too many, while the same digits with a
    // minus are the lowest int.
    EXPECT_EQ(ParseInt32(QStringLiteral("2147483648"), QLocale::c()), std::nullopt);
    EXPECT_EQ(ParseInt32(QStringLiteral("-2147483648"), QLocale::c()), std::numeric_limits<int>::min());
    for (const char* name : cultures) {
        const QLocale locale = culture(name);
        // The lowest qint64 has no positive counterpart, so handling the sign by negating the
        // number would overflow on it.
        for (qint64 value : {qint64(0), qint64(-1), std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max(), qint64(99999)})
            EXPECT_EQ(ParseInteger(FormatInteger(value, locale), locale), value) << name << " " << value;
    }
}

// 2.0625 and -0.0625 are exact in binary and so true halves. 2062.5 thousandths become 2063, where
// rounding to even would give 2062; -62.5 become -63, where rounding halves upwards would give
// -62.
TEST(DocumentNumbers, ThousandthsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(RoundToThousandths(2.0625), 2.063);
    EXPECT_EQ(RoundToThousandths(-0.0625), -0.063);
    EXPECT_EQ(RoundToThousandths(0.12345), 0.123);
    EXPECT_EQ(RoundToThousandths(8.5), 8.5);
}

TEST(DocumentNumbers, CultureNames)
{
    EXPECT_EQ(CultureName(QLocale::c()), QStringLiteral(""));
    // Qt joins language and country with an underscore, documents with a hyphen.
    EXPECT_EQ(CultureName(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de-DE"));
    EXPECT_EQ(CultureFromName(QStringLiteral("")), QLocale::c());
    EXPECT_EQ(CultureFromName(QStringLiteral("fr-FR"))->decimalPoint(), QStringLiteral(","));
    // QLocale itself falls back to the C locale for a name it doesn't know, so refusal needs its
    // own check. "C" is refused too, because documents write the invariant culture as the empty
    // name.
    for (const char* bad : {"xx-YY", "not a culture", "../etc", "C"})
        EXPECT_FALSE(CultureFromName(QString::fromLatin1(bad))) << bad;
}

TEST(DocumentNumbers, Colours)
{
    // Alpha comes first, and each channel takes two upper-case digits with a leading zero kept, as
    // in 0A. fromRgba() is used because the QColor constructor taking a QRgb ignores alpha.
    EXPECT_EQ(FormatColor(QColor::fromRgba(0xFF000000u)), QStringLiteral("#FF000000"));
    EXPECT_EQ(FormatColor(QColor::fromRgba(0x00FFFFFFu)), QStringLiteral("#00FFFFFF"));
    EXPECT_EQ(FormatColor(QColor::fromRgba(0x0A0B0C0Du)), QStringLiteral("#0A0B0C0D"));
    const QColor white = QColor::fromRgba(0xFFFFFFFFu);
    // The first character is skipped whatever it is, and text after the eight digits is ignored.
    // One blank in a pair is tolerated, so " 8" reads as 08, but two blanks, a non-hex digit or
    // too short a text give opaque white.
    const struct {
        QString text;
        QColor color;
    } cases[] = {
        {QStringLiteral("#80FF0000"), QColor::fromRgba(0x80FF0000u)},
        {QStringLiteral("#80ff0000"), QColor::fromRgba(0x80FF0000u)},
        {QStringLiteral("?80FF0000 and more"), QColor::fromRgba(0x80FF0000u)},
        {QStringLiteral("# 8FF0000"), QColor::fromRgba(0x08FF0000u)},
        {QStringLiteral("red"), white},
        {QStringLiteral("#FFF"), white},
        {QStringLiteral("#GG000000"), white},
        {QStringLiteral("#  000000"), white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadColor(c.text).rgba(), c.color.rgba()) << c.text.toStdString();
}

TEST(DocumentNumbers, Flags)
{
    // An empty result equals neither true nor false, so a refused text can't pass for false.
    EXPECT_EQ(ParseBool(QStringLiteral("TRUE")), true);
    EXPECT_EQ(ParseBool(QStringLiteral("False")), false);
    EXPECT_EQ(ParseBool(QStringLiteral("yes")), std::nullopt);
    EXPECT_EQ(ParseBool(QStringLiteral(" true")), std::nullopt);
    // Despite its name, the strict form accepts surrounding blanks, which ParseBool refuses; both
    // ignore case.
    EXPECT_EQ(ParseBoolStrict(QStringLiteral(" tRuE ")), true);
    EXPECT_EQ(ParseBoolStrict(QStringLiteral("1")), std::nullopt);
}

} // namespace
