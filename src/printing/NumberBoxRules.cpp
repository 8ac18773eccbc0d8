/*
 * Turns the raw text of a number box into an accepted value and the texts to write back. Each box
 * first reads its text in the same way and then applies its own range; the start and label boxes
 * share one limit on the number of labels. No box is touched here: the caller gets the corrections
 * and has to apply them.
 */
#include "printing/NumberBoxRules.h"

#include <algorithm>
#include <limits>

namespace Rad::Iviru::XCanvas {

std::optional<int> NumberBoxRules::WholeNumber(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are dropped; "2.5" and numbers beyond 32 bits fail.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {

// What every box does first: an empty box is left alone, text that is no whole number becomes "1". Nothing
// when `result` is already the whole answer.
std::optional<int> ReadBox(const QString& text, BoxCorrection& result)
{
    if (text.isEmpty()) {
        result.ignored = true;
        return std::nullopt;
    }
    const std::optional<int> value = NumberBoxRules::WholeNumber(text);
    if (!value)
        result.ownText = QStringLiteral("1");
    return value;
}

} // namespace

int NumberBoxRules::LabelLimit(int perPage, int s)
{
    // 30 places and start 5 give 1500 - 5 + 1 = 1496. The product is 64-bit so that a large
    // perPage cannot overflow, and the clamp gives 1 for a sheet without places.
    const qint64 limit = qint64(std::max(perPage, 0)) * MaxSheets - s + 1;
    return int(std::clamp<qint64>(limit, 1, std::numeric_limits<int>::max()));
}

BoxCorrection NumberBoxRules::SheetCount(const QString& text)
{
    BoxCorrection result;
    const std::optional<int> n = ReadBox(text, result);
    if (!n)
        return result;
    result.value = std::clamp(*n, 1, MaxSheets);
    result.capped = *n > MaxSheets;
    // 75 becomes 50 and counts as capped; 0 becomes 1 and does not.
    if (result.value != *n)
        result.ownText = QString::number(result.value);
    return result;
}

BoxCorrection NumberBoxRules::StartPosition(const QString& text, const QString& labelText, int perPage)
{
    BoxCorrection result;
    const std::optional<int> parsed = ReadBox(text, result);
    if (!parsed)
        return result;
    int s = *parsed;
    if (s < 1 || s > perPage) {
        s = 1;
        result.ownText = QStringLiteral("1");
    }
    // A label box without a readable number counts as 1, which is never above the limit, so its
    // text is left alone.
    const int n = WholeNumber(labelText).value_or(1);
    const int limit = LabelLimit(perPage, s);
    if (n > limit) {
        result.labelBoxText = QString::number(limit);
        result.capped = true;
    }
    result.value = s;
    return result;
}

BoxCorrection NumberBoxRules::LabelCount(const QString& text, const QString& startText, int startSpecified, int perPage)
{
    BoxCorrection result;
    const std::optional<int> parsed = ReadBox(text, result);
    if (!parsed)
        return result;
    int n = *parsed;
    if (n < 1) {
        n = 1;
        result.ownText = QStringLiteral("1");
    }
    // An emptied start box means the start position given before, not the count just typed.
    const int s = WholeNumber(startText).value_or(std::max(startSpecified, 1));
    const int limit = LabelLimit(perPage, s);
    if (n > limit) {
        n = limit;
        result.ownText = QString::number(limit);
        result.capped = true;
    }
    result.value = n;
    return result;
}

} // namespace Rad::Iviru::XCanvas
