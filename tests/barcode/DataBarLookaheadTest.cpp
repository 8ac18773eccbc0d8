// The Expanded encoder's constant-time look-aheads and precomputed width letters, each against the plain
// definition it replaces.
#include "barcode/databar/DataBarCommon.h"
#include "barcode/databar/GS1DatabarExpanded.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>
#include <string_view>

using namespace Net::Pellomar::Barcode;

namespace {

constexpr char16_t kFnc1 = 0x1D;

bool hasAlphanumericCode(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == kFnc1
           || std::u16string_view(u"*,-./").find(c.unicode()) != std::u16string_view::npos;
}

bool isNumeric(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == kFnc1;
}

// The scans the look-ahead stands for: character by character from the position.
bool alphanumericWithin(QStringView text, qsizetype position, qsizetype count)
{
    for (qsizetype i = position; i < std::min(text.size(), position + count); ++i)
        if (!hasAlphanumericCode(text[i]))
            return false;
    return true;
}

bool numericToEnd(QStringView text, qsizetype position)
{
    for (qsizetype i = position; i < text.size(); ++i)
        if (!isNumeric(text[i]))
            return false;
    return true;
}

} // namespace

TEST(DataBarExpanded, LookaheadEqualsTheScanFromEveryPosition)
{
    // Runs of one kind make the next break fall near and far; texts past 256 take the heap tables.
    const std::u16string alphabets[] = {u"0123456789\x1d", u"0123456789ABZ*,-./\x1d", u"09Aa!{ \x1d", u"0a"};
    std::mt19937 random(42);
    for (int round = 0; round < 3000; ++round) {
        const std::u16string& alphabet = alphabets[round % 4];
        std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> run(1, 12);
        const int length = round % 50 == 0 ? 250 + int(random() % 200) : int(random() % 40);
        QString text;
        while (text.size() < length) {
            const QChar c(alphabet[pick(random)]);
            for (int n = run(random); n > 0 && text.size() < length; --n)
                text += c;
        }
        const GS1DatabarExpanded::Lookahead ahead(text);
        for (qsizetype position = 0; position <= text.size(); ++position) {
            for (const qsizetype count : {1, 5, 10}) {
                ASSERT_EQ(ahead.alphanumericWithin(position, count), alphanumericWithin(text, position, count))
                    << qPrintable(text) << " at " << position << " over " << count;
            }
            ASSERT_EQ(ahead.numericToEnd(position), numericToEnd(text, position))
                << qPrintable(text) << " at " << position;
        }
    }
}

TEST(DataBarExpanded, CharacterLettersEqualThoseWrittenFromWidths)
{
    const auto table =
        dataBarCharacterWidthTable<GS1DatabarExpanded::WIDTH17_4_1, GS1DatabarExpanded::WIDTH17_4_0, true>();
    ASSERT_EQ(table.size(), 4192u);
    // Every value, one past the set and a negative one (no widths), from a space and from a bar, both ways.
    for (qint64 value = -1; value <= qint64(table.size()); ++value) {
        const DataBarCharacterWidths& character = dataBarCharacterWidthsIn(table, value);
        for (const bool fromBar : {false, true}) {
            for (const bool reversed : {false, true}) {
                DataBarPattern fromLetters;
                DataBarPattern fromWidths;
                if (fromBar) {
                    fromLetters.add(1);
                    fromWidths.add(1);
                }
                fromLetters.addCharacter(character, reversed);
                fromWidths.addCharacter(character.odd, character.even, reversed);
                ASSERT_EQ(fromLetters.toString(), fromWidths.toString()) << value << fromBar << reversed;
            }
        }
    }
}
