#include "DataBarCommon.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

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
constexpr int combinsChecked(int n, int r)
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

// The coefficients the width routine asks for (n below 32), computed at compile time in the routine's order.
constexpr int kTableSize = 32;
constexpr std::array<std::array<int, kTableSize>, kTableSize> kCombins = [] {
    std::array<std::array<int, kTableSize>, kTableSize> t{};
    for (int n = 0; n < kTableSize; ++n)
        for (int r = 0; r <= n; ++r)
            t[size_t(n)][size_t(r)] = combinsChecked(n, r);
    return t;
}();

inline int tabledCombins(int n, int r)
{
    if (n >= 0 && n < kTableSize && r >= 0 && r <= n) {
        const int tabled = kCombins[size_t(n)][size_t(r)];
        if (tabled >= 0)
            return tabled;
    }
    return combinsComputed(n, r);
}

} // namespace

int DataBarCommon::combins(int n, int r)
{
    return tabledCombins(n, r);
}

namespace {

void computeWidths(int n, qint64 value, int elements, int widest, int noNarrow, std::span<int> widths)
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
            subVal = tabledCombins(n - width - 1, elements - bar - 2);
            // Less those without a one-module element, where one is required.
            if (!noNarrow && narrowMask == 0 && n - width - (elements - bar - 1) >= elements - bar - 1)
                subVal -= tabledCombins(n - width - (elements - bar), elements - bar - 2);
            // Less those whose widest element is too wide.
            if (elements - bar - 1 > 1) {
                // The sum over widestLeft from n - width - (elements - bar - 2) down to widest + 1 of
                // tabledCombins(n - width - widestLeft - 1, k) runs over tabledCombins(m, k) for m from k to
                // n - width - widest - 2, which is tabledCombins(n - width - widest - 1, k + 1).
                const int k = elements - bar - 3;
                const int top = n - width - widest - 2;
                const qint64 lessVal = top >= k ? tabledCombins(top + 1, k + 1) : 0;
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

// Largest value whose patterns are kept; the character sets stay far below it.
constexpr qint64 kRememberedValues = 20000;
constexpr int kMaxElements = 8;

} // namespace

void DataBarCommon::getGS1widths(int n, qint64 value, int elements, int widest, int noNarrow, std::span<int> widths)
{
    // The same few pattern sets serve every symbol, so each value's widths are worked out once per thread and
    // then looked up; anything outside the sets' ranges is worked out each time.
    if (elements < 1 || elements > kMaxElements || static_cast<size_t>(elements) > widths.size() || n < 0 || n > 31
        || widest < 0 || widest > 15 || noNarrow < 0 || noNarrow > 1 || value < 0 || value >= kRememberedValues) {
        computeWidths(n, value, elements, widest, noNarrow, widths);
        return;
    }
    using Pattern = std::array<qint8, kMaxElements>;
    // A small open-addressed table of pattern sets; a symbol uses at most a few dozen of them.
    struct Slot {
        int key = -1;
        std::vector<Pattern> patterns;
    };
    constexpr int kSlots = 256;
    thread_local std::array<Slot, kSlots> slots;
    const int key = ((n * 16 + elements) * 16 + widest) * 2 + noNarrow;
    Slot* slot = nullptr;
    for (int probe = 0, at = (key * 40503) & (kSlots - 1); probe < kSlots; ++probe, at = (at + 1) & (kSlots - 1)) {
        if (slots[size_t(at)].key == key || slots[size_t(at)].key < 0) {
            slot = &slots[size_t(at)];
            break;
        }
    }
    if (slot == nullptr) {
        computeWidths(n, value, elements, widest, noNarrow, widths);
        return;
    }
    slot->key = key;
    std::vector<Pattern>& patterns = slot->patterns;
    while (patterns.size() <= static_cast<size_t>(value)) {
        std::array<int, kMaxElements> computed{};
        computeWidths(n, qint64(patterns.size()), elements, widest, noNarrow, computed);
        Pattern pattern{};
        for (int e = 0; e < elements; ++e)
            pattern[size_t(e)] = qint8(computed[size_t(e)]);
        patterns.push_back(pattern);
    }
    const Pattern& pattern = patterns[static_cast<size_t>(value)];
    for (int e = 0; e < elements; ++e)
        widths[size_t(e)] = pattern[size_t(e)];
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
    const std::array<char16_t, 14> gtin = gtinDigits(text);
    return QString(reinterpret_cast<const QChar*>(gtin.data()), 14);
}

QString DataBarCommon::shownGtin(const std::array<char16_t, 14>& gtin)
{
    QString shown(18, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(shown.data());
    out[0] = u'(';
    out[1] = u'0';
    out[2] = u'1';
    out[3] = u')';
    std::copy(gtin.begin(), gtin.end(), out + 4);
    return shown;
}

std::array<char16_t, 14> DataBarCommon::gtinDigits(QStringView text)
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
    return gtin;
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
