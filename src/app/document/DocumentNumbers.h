#pragma once
// Numbers, colours and flags as document text. Numbers are written and read in one explicit culture: the
// culture the document names, or the invariant culture when it names none.

#include <QColor>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace Rad::Iviru::XCanvas::DocumentText {

// The culture's name as documents store it ("en-US"); the empty text for the invariant culture.
QString CultureName(const QLocale& culture);
// The culture a document names: the invariant culture for the empty text, none for a name that is no culture.
std::optional<QLocale> CultureFromName(const QString& name);

// Plain decimal form with at most 15 significant digits, no trailing zeros, no group separators and never an
// exponent, with the culture's decimal separator and negative sign ("8.5", "-0,25", "11"). Not-a-number and
// infinities are written as "NaN" and "Infinity", which no reader takes as a number.
QString FormatReal(double value, const QLocale& culture);
QString FormatInteger(qint64 value, const QLocale& culture);

// Accepted: white space around the text, one sign in front or behind (the culture's or an ASCII one), digits
// 0-9 with the culture's group separators before its one decimal separator, and an exponent ("1E-05", written
// by older files). Not accepted: currency, parentheses, anything else. Results must be finite.
std::optional<double> ParseReal(QStringView text, const QLocale& culture);
// The same forms; the value must be whole (a fraction of zeros is fine) and fit.
std::optional<qint64> ParseInteger(QStringView text, const QLocale& culture);
std::optional<int> ParseInt32(QStringView text, const QLocale& culture);

// To three decimal places, halves away from zero.
double RoundToThousandths(double value);

// "#AARRGGBB" in upper-case hexadecimal.
QString FormatColor(const QColor& color);
// Characters 2-3, 4-5, 6-7 and 8-9 as the alpha, red, green and blue bytes, white space around a pair allowed;
// text shorter than nine characters or a pair that is not hexadecimal gives opaque white.
QColor LoadColor(QStringView text);

QString FormatBool(bool value);
// The lower-cased text is "true" or "false"; none for anything else.
std::optional<bool> ParseBool(QStringView text);
// "True" or "False" in any letter case with white space around; none for anything else.
std::optional<bool> ParseBoolStrict(QStringView text);

} // namespace Rad::Iviru::XCanvas::DocumentText
