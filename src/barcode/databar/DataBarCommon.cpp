#include "DataBarCommon.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Net::Pellomar::Barcode {

namespace {

int combinsComputed(int n, int r)
{
    const int lo = std::min(r, n - r);
    const int hi = std::max(r, n - r);
    int val = 1;
    int j = 1;
    for (int i = n; i > hi; --i) {
        val *= i;
        if (j <= lo) {
            val /= j;
            ++j;
        }
    }
    for (; j <= lo; ++j)
        val /= j;
    return val;
}

// The same steps in 64 bits; -1 where a 32-bit step would overflow, so that such entries stay computed.
int combinsChecked(int n, int r)
{
    const int lo = std::min(r, n - r);
    const int hi = std::max(r, n - r);
    qint64 val = 1;
    int j = 1;
    for (int i = n; i > hi; --i) {
        val *= i;
        if (val > std::numeric_limits<int>::max())
            return -1;
        if (j <= lo) {
            val /= j;
            ++j;
        }
    }
    for (; j <= lo; ++j)
        val /= j;
    return int(val);
}

// The coefficients the width routine asks for (n below 32), computed once in the routine's own order.
constexpr int kTableSize = 32;
const std::array<std::array<int, kTableSize>, kTableSize>& combinsTable()
{
    static const auto table = [] {
        std::array<std::array<int, kTableSize>, kTableSize> t{};
        for (int n = 0; n < kTableSize; ++n)
            for (int r = 0; r <= n; ++r)
                t[size_t(n)][size_t(r)] = combinsChecked(n, r);
        return t;
    }();
    return table;
}

} // namespace

int DataBarCommon::combins(int n, int r)
{
    if (n >= 0 && n < kTableSize && r >= 0 && r <= n) {
        const int tabled = combinsTable()[size_t(n)][size_t(r)];
        if (tabled >= 0)
            return tabled;
    }
    return combinsComputed(n, r);
}

void DataBarCommon::getGS1widths(int n, qint64 value, int elements, int widest, int noNarrow, std::span<int> widths)
{
    if (elements < 1 || elements > 32 || static_cast<size_t>(elements) > widths.size())
        return;
    // Bit b set while element b sits at its narrowest candidate width.
    unsigned narrowMask = 0;
    int bar = 0;
    for (; bar < elements - 1; ++bar) {
        int width = 1;
        narrowMask |= 1u << bar;
        qint64 subVal = 0;
        for (;;) {
            // Patterns left for the remaining elements with this element at `width`.
            subVal = combins(n - width - 1, elements - bar - 2);
            // Less those without a one-module element, where one is required.
            if (!noNarrow && narrowMask == 0 && n - width - (elements - bar - 1) >= elements - bar - 1)
                subVal -= combins(n - width - (elements - bar), elements - bar - 2);
            // Less those whose widest element is too wide.
            if (elements - bar - 1 > 1) {
                qint64 lessVal = 0;
                for (int widestLeft = n - width - (elements - bar - 2); widestLeft > widest; --widestLeft)
                    lessVal += combins(n - width - widestLeft - 1, elements - bar - 3);
                subVal -= lessVal * (elements - 1 - bar);
            } else if (n - width > widest) {
                --subVal;
            }
            value -= subVal;
            // The widest this element can be leaves one module for each element after it; a value beyond
            // the pattern set stops there instead of looping on.
            if (value < 0 || width >= n - (elements - bar - 1))
                break;
            ++width;
            narrowMask &= ~(1u << bar);
        }
        value += subVal;
        n -= width;
        widths[static_cast<size_t>(bar)] = width;
    }
    widths[static_cast<size_t>(bar)] = n;
}

void DataBarCommon::getGS1widths(std::span<const DataBarWidthGroup> table, bool divide, qint64 value,
                                 std::span<int> widths)
{
    for (const DataBarWidthGroup& group : table) {
        if (value < group.first || value > group.last)
            continue;
        const qint64 offset = value - group.first;
        const qint64 part = divide ? offset / group.divisor : offset % group.divisor;
        getGS1widths(group.modules, part, group.elements, group.widest, group.noNarrow, widths);
        return;
    }
}

QString DataBarCommon::filterDigits(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

QString DataBarCommon::getMOD10(const QString& digits)
{
    int sum = 0;
    for (int i = 0; i < 13 && i < digits.size(); ++i)
        sum += (digits[i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    return digits + QChar(u'0' + (10 - sum % 10) % 10);
}

QString DataBarCommon::normaliseGtin(const QString& text)
{
    // The first 13 digits right-aligned behind zeros, then the check digit: one buffer.
    std::array<char16_t, 14> gtin;
    int found = 0;
    for (const QChar c : text) {
        if (found == 13)
            break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            gtin[size_t(found++)] = c.unicode();
    }
    const int pad = 13 - found;
    for (int i = found - 1; i >= 0; --i)
        gtin[size_t(i + pad)] = gtin[size_t(i)];
    for (int i = 0; i < pad; ++i)
        gtin[size_t(i)] = u'0';
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += (gtin[size_t(i)] - u'0') * (i % 2 == 0 ? 3 : 1);
    gtin[13] = char16_t(u'0' + (10 - sum % 10) % 10);
    return QString(reinterpret_cast<const QChar*>(gtin.data()), 14);
}

QString DataBarCommon::widthLetters(const QString& pattern)
{
    QString letters;
    letters.reserve(pattern.size());
    bool dark = false;
    for (const QChar c : pattern) {
        letters.append(QChar(c.unicode() + (dark ? 16 : 48)));
        dark = !dark;
    }
    return letters;
}

} // namespace Net::Pellomar::Barcode
