/*
 * Turns numbers, colours, flags and culture names into document text and back. Both number readers
 * go through parseDecimal, which removes everything the culture decides (signs, separators) and
 * leaves ASCII digits with a power of ten; ParseReal then converts that to a double, while
 * ParseInteger works on the digits themselves. The writers take the decimal separator and negative
 * sign from the same culture, so text must be read in the culture it was written in: "0,25" read
 * as en-US gives 25, because the comma counts as a group separator there. The readers of numbers
 * and flags report failure as an empty optional, but LoadColor falls back to white.
 */
#include "app/document/DocumentNumbers.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Rad::Iviru::XCanvas::DocumentText {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Group separators of the culture; a culture that groups with a space also takes the other spaces, since
// writers differ in which one they use.
bool isGroupSeparator(QStringView text, qsizetype at, const QString& group, qsizetype* length)
{
    // Looks at text[at], so the caller must keep `at` inside the text; parseDecimal's loop
    // condition does.
    if (!group.isEmpty() && text.mid(at).startsWith(group)) {
        *length = group.size();
        return true;
    }
    const bool spaceGroups = group.size() == 1 && group[0].isSpace();
    const QChar c = text[at];
    if (spaceGroups && (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F))) {
        *length = 1;
        return true;
    }
    return false;
}

// Takes a sign at the front or at the end of `text`; true when one was found and it is negative.
bool takeSign(QStringView& text, const QLocale& culture, bool* found)
{
    const QString negative = culture.negativeSign();
    const QString positive = culture.positiveSign();
    // The views point into the two strings above, which must outlive both loops. The culture's own
    // signs come before the ASCII ones, and the front is tried before the end. Only one sign is
    // taken, so in "-5-" the second one stays behind and parseDecimal refuses the text.
    const struct {
        QStringView sign;
        bool negative;
    } signs[] = {{negative, true}, {positive, false}, {u"-", true}, {u"+", false}};
    *found = false;
    for (const auto& [sign, isNegative] : signs) {
        if (!sign.isEmpty() && text.startsWith(sign)) {
            text = text.mid(sign.size());
            *found = true;
            return isNegative;
        }
    }
    for (const auto& [sign, isNegative] : signs) {
        if (!sign.isEmpty() && text.endsWith(sign)) {
            text.chop(sign.size());
            *found = true;
            return isNegative;
        }
    }
    return false;
}

// A number split into its parts: value = (negative ? -1 : 1) * digits * 10^exponent.
struct Decimal {
    bool negative = false;
    QString digits; // ASCII digits, at least one
    qint64 exponent = 0;
};

// Reads the text from left to right and succeeds only when all of it is used up. In en-US
// "-1,234.50" becomes negative, digits "123450", exponent -2.
std::optional<Decimal> parseDecimal(QStringView text, const QLocale& culture)
{
    while (!text.isEmpty() && text.front().isSpace())
        text = text.mid(1);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    Decimal number;
    bool signFound = false;
    number.negative = takeSign(text, culture, &signFound);

    const QString point = culture.decimalPoint();
    const QString group = culture.groupSeparator();
    QString integerDigits;
    QString fractionDigits;
    bool inFraction = false;
    qsizetype at = 0;
    // A group separator is skipped only after an integer digit and before the decimal separator,
    // and the size of the groups is not checked: "1,2,3" reads as 123 in en-US. The decimal
    // separator is tested first, so it wins should both be the same text.
    while (at < text.size()) {
        const QChar c = text[at];
        qsizetype length = 0;
        if (isAsciiDigit(c)) {
            (inFraction ? fractionDigits : integerDigits).append(c);
            ++at;
        } else if (!inFraction && !point.isEmpty() && text.mid(at).startsWith(point)) {
            inFraction = true;
            at += point.size();
        } else if (!inFraction && !integerDigits.isEmpty() && isGroupSeparator(text, at, group, &length)) {
            at += length;
        } else {
            break;
        }
    }
    // One digit on either side of the separator is enough: ".5" and "5." pass, a lone "." does
    // not.
    if (integerDigits.isEmpty() && fractionDigits.isEmpty())
        return std::nullopt;

    qint64 exponent = 0;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        QStringView rest = text.mid(at + 1);
        bool negativeExponent = false;
        if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
            negativeExponent = rest.front() == u'-';
            rest = rest.mid(1);
        } else if (!culture.negativeSign().isEmpty() && rest.startsWith(culture.negativeSign())) {
            negativeExponent = true;
            rest = rest.mid(culture.negativeSign().size());
        }
        // An exponent letter needs at least one digit after it, so "1E" and "1E+" are refused.
        if (rest.isEmpty())
            return std::nullopt;
        for (const QChar c : rest) {
            if (!isAsciiDigit(c))
                return std::nullopt;
            // Beyond this every value is zero or out of range; stop counting before the count overflows.
            if (exponent < 100'000)
                exponent = exponent * 10 + (c.unicode() - u'0');
        }
        exponent = negativeExponent ? -exponent : exponent;
        // The loop above accepted the rest to its end, so mark the whole text as used for the
        // check below.
        at = text.size();
    }
    if (at != text.size())
        return std::nullopt;

    // The separator is dropped and its place moves into the exponent: "1.5E3" gives digits "15"
    // and exponent 3 - 1 = 2, which is 1500.
    number.digits = integerDigits + fractionDigits;
    number.exponent = exponent - fractionDigits.size();
    return number;
}

} // namespace

QString CultureName(const QLocale& culture)
{
    // The counterpart of CultureFromName, which turns the empty text back into the C locale.
    if (culture.language() == QLocale::C)
        return QStringLiteral("");
    return culture.name().replace(u'_', u'-');
}

std::optional<QLocale> CultureFromName(const QString& name)
{
    if (name.isEmpty())
        return QLocale::c();
    // Checks the shape before QLocale sees the name, since QLocale does not report a bad name. The
    // one-letter name "C" fails here as well, which leaves the empty text as the way to name the
    // invariant culture.
    static const QRegularExpression wellFormed(QStringLiteral("^[A-Za-z]{2,8}([-_][A-Za-z0-9]{1,8})*$"));
    if (!wellFormed.match(name).hasMatch())
        return std::nullopt;
    const QLocale culture(name);
    // QLocale falls back to the C locale for names it does not know.
    if (culture.language() == QLocale::C || culture.language() == QLocale::AnyLanguage)
        return std::nullopt;
    return culture;
}

QString FormatReal(double value, const QLocale& culture)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero compares equal to zero too, so it is written without its sign.
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits in scientific form, then laid out as a plain decimal.
    char buffer[64];
    // Next to the largest double the 15-digit form rounds up past it; more digits stay in range.
    for (int digits = 14; digits <= 16; ++digits) {
        // The precision counts digits after the point, so 14 gives fifteen significant digits. The
        // largest double needs the last round, with seventeen.
        std::snprintf(buffer, sizeof buffer, "%.*e", digits, std::fabs(value));
        bool ok = false;
        const double back = QLocale::c().toDouble(QString::fromLatin1(buffer), &ok);
        if (ok && std::isfinite(back))
            break;
    }
    const QByteArray scientific(buffer);
    const qsizetype e = scientific.indexOf('e');
    // Joins the first digit with those after the point. 8.5 is printed as "8.50000000000000e+00",
    // giving "850000000000000" and exponent 0; the loop below trims that to "85".
    QByteArray digits = scientific.left(1) + scientific.mid(2, e - 2);
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    QByteArray integerPart;
    QByteArray fractionPart;
    // The point belongs after digit number exponent + 1. For 1200 the digits "12" with exponent 3
    // are filled up with two zeros; for 8.5 the digits "85" with exponent 0 split into "8" and
    // "5".
    if (exponent >= 0) {
        if (digits.size() <= exponent + 1) {
            integerPart = digits + QByteArray(exponent + 1 - digits.size(), '0');
        } else {
            integerPart = digits.left(exponent + 1);
            fractionPart = digits.mid(exponent + 1);
        }
    } else {
        integerPart = "0";
        // 0.05 has digits "5" and exponent -2, so one zero goes in front: "0" and "05".
        fractionPart = QByteArray(-exponent - 1, '0') + digits;
    }
    QString text = QString::fromLatin1(integerPart);
    if (!fractionPart.isEmpty())
        text += culture.decimalPoint() + QString::fromLatin1(fractionPart);
    return value < 0 ? culture.negativeSign() + text : text;
}

QString FormatInteger(qint64 value, const QLocale& culture)
{
    if (value >= 0)
        return QString::number(value);
    // The magnitude of the smallest value does not fit; its digits are those of the unsigned negation.
    return culture.negativeSign() + QString::number(quint64(0) - quint64(value));
}

std::optional<double> ParseReal(QStringView text, const QLocale& culture)
{
    const std::optional<Decimal> number = parseDecimal(text, culture);
    if (!number)
        return std::nullopt;
    // Exponents this far out are settled without a conversion: zero digits stay zero ("0E200000"),
    // a far negative exponent gives zero with the number's sign, and a far positive one is out of
    // range.
    if (number->exponent > 100'000 || number->exponent < -100'000) {
        if (number->digits.count(u'0') == number->digits.size())
            return 0.0;
        if (number->exponent < 0)
            return number->negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    // Rebuilds the number in the C locale's spelling, so a single conversion does the rounding.
    // German "1.234,5" becomes "12345e-1".
    const QString plain = (number->negative ? QStringLiteral("-") : QString()) + number->digits + u'e'
                          + QString::number(number->exponent);
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // Underflow to zero is a value; overflow is not.
    if (!std::isfinite(value))
        return std::nullopt;
    // A failed conversion that yields zero is taken as underflow, as for "1E-400", and passes.
    if (!ok && value != 0)
        return std::nullopt;
    return value;
}

// Stays with digits instead of going through a double, which could not hold every 64-bit value
// exactly.
std::optional<qint64> ParseInteger(QStringView text, const QLocale& culture)
{
    std::optional<Decimal> number = parseDecimal(text, culture);
    if (!number)
        return std::nullopt;
    QString digits = number->digits;
    qsizetype leading = 0;
    // Without its leading zeros the length of the digits measures the size of the number. Zero
    // ends up as an empty string, which the steps below carry through to a magnitude of 0.
    while (leading < digits.size() && digits[leading] == u'0')
        ++leading;
    digits = digits.mid(leading);
    qint64 exponent = number->exponent;
    if (exponent < 0) {
        // The last `drop` digits are the fraction and must be zeros. "12.00" arrives as "1200"
        // with exponent -2 and leaves "12"; "0.5" arrives as "5" with exponent -1 and is refused.
        const qint64 drop = -exponent;
        if (drop >= digits.size()) {
            if (!digits.isEmpty())
                return std::nullopt; // a fraction that is not zero
        } else {
            const QStringView dropped = QStringView(digits).right(drop);
            for (const QChar c : dropped) {
                if (c != u'0')
                    return std::nullopt;
            }
            digits.chop(drop);
        }
    } else if (!digits.isEmpty()) {
        // The length is checked before the zeros are added, so a huge exponent cannot build a huge
        // string. The largest qint64 has 19 digits.
        if (digits.size() + exponent > 19)
            return std::nullopt;
        digits += QString(exponent, u'0');
    }
    if (digits.size() > 19)
        return std::nullopt;
    quint64 magnitude = 0;
    for (const QChar c : digits) {
        const quint64 digit = c.unicode() - u'0';
        if (magnitude > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    // The negative range reaches one further than the positive one: 9223372036854775808 fits only
    // with a minus sign. Negating as unsigned avoids the overflow a signed negation of that value
    // would cause.
    if (number->negative) {
        if (magnitude > largest + 1)
            return std::nullopt;
        return qint64(quint64(0) - magnitude);
    }
    if (magnitude > largest)
        return std::nullopt;
    return qint64(magnitude);
}

std::optional<int> ParseInt32(QStringView text, const QLocale& culture)
{
    // Reads 64 bits first and checks the range before narrowing, so "2147483648" gives none
    // instead of wrapping round.
    const std::optional<qint64> value = ParseInteger(text, culture);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

double RoundToThousandths(double value)
{
    // Doubles from 1e15 up are multiples of 0.125 and so already whole thousandths; returning them
    // also keeps the multiplication from overflowing. Below that, -0.0625 becomes -62.5, then -63,
    // then -0.063.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;
    return std::round(value * 1000.0) / 1000.0;
}

QString FormatColor(const QColor& color)
{
    const QRgb argb = color.rgba();
    // The fixed width of eight keeps the leading zeros that LoadColor's positions depend on: fully
    // transparent red is "#00FF0000".
    return QStringLiteral("#%1").arg(quint32(argb), 8, 16, QLatin1Char('0')).toUpper();
}

QColor LoadColor(QStringView text)
{
    const QColor white = QColor::fromRgba(0xFFFFFFFFu);
    if (text.size() < 9)
        return white;
    int bytes[4];
    for (int i = 0; i < 4; ++i) {
        // Pairs start at index 1; the first character is not checked, and anything after the ninth
        // is ignored. A pair trimmed to one digit counts as that digit, so "A " is 10.
        const QStringView pair = text.mid(1 + 2 * i, 2).trimmed();
        if (pair.isEmpty())
            return white;
        int value = 0;
        for (const QChar c : pair) {
            const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
            if (digit < 0)
                return white;
            value = value * 16 + digit;
        }
        bytes[i] = value;
    }
    // The text has alpha first, while QColor takes it last.
    return QColor(bytes[1], bytes[2], bytes[3], bytes[0]);
}

QString FormatBool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> ParseBool(QStringView text)
{
    // White space is not trimmed here, so " True " gives none; ParseBoolStrict trims first and
    // accepts it.
    const QString lower = text.toString().toLower();
    if (lower == u"true")
        return true;
    if (lower == u"false")
        return false;
    return std::nullopt;
}

std::optional<bool> ParseBoolStrict(QStringView text)
{
    return ParseBool(text.trimmed());
}

} // namespace Rad::Iviru::XCanvas::DocumentText
