// Code 128 in sets A, B, C and with automatic set choice.
#include "barcode/Code128.h"
#include "barcode/Code128Symbols.h"

#include "support/BarcodeOracles.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <initializer_list>
#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

QString codes(std::initializer_list<char16_t> list)
{
    QString s;
    for (const char16_t c : list)
        s += QChar(c);
    return s;
}

// These are glyph codes in the font, not Code 128 symbol values. From value 95 upward the glyph is
// the value plus 132: start B has value 104 and glyph 236, CODE_C has value 99 and glyph 231.
constexpr char16_t START_A = 235, START_B = 236, START_C = 237, STOP = 238, SHIFT = 230, CODE_C = 231, CODE_B = 232;

QString zintRow(int symbology, const QString& data)
{
    // Anything but a single row becomes a marker text, so a refusal shows up as a failed
    // comparison and front() is not called on an empty list.
    const auto rows = zintModules(symbology, data.toLatin1());
    return rows.size() == 1 ? rows.front() : QStringLiteral("zint refused");
}

QString ourRow(const QString& glyphs)
{
    // The marker for a missing glyph is worded differently from the one in zintRow, so that a
    // failure on both sides does not pass as a match.
    return trimLight(barModules(BarcodeFontKind::Code128, glyphs).value_or(QStringLiteral("missing glyph")));
}

} // namespace

TEST(Code128, SpecifiedSymbols)
{
    struct Case {
        const char* name;
        EncodedSymbol (*encode)(const QString&);
        QString data;
        QString glyphs;
        QString human;
    };
    const QString tab = QStringLiteral("A\tB");
    // Symbol values 0 to 94 have the glyph value + 32, higher ones value + 132. In the first row
    // the pairs 12, 34, 56 and 78 become 44, 66, 88 and 110. The check sum is 105 + 1*12 + 2*34 +
    // 3*56 + 4*78 = 665, and 665 mod 103 is 47, glyph 79. An empty text leaves the start value
    // alone: 105 mod 103 is 2, glyph 34.
    const Case cases[] = {
        {"auto, eight digits are pure set C", encodeWith<Code128Auto>, QStringLiteral("12345678"),
         codes({START_C, 44, 66, 88, 110, 79, STOP}), QStringLiteral("12345678")},
        {"auto, nine digits: set C run then back to B for the odd one", encodeWith<Code128Auto>,
         QStringLiteral("123456789"), codes({START_B, CODE_C, 44, 66, 88, 110, CODE_B, u'9', 102, STOP}),
         QStringLiteral("123456789")},
        {"auto, a control character is SHIFT plus its set-A glyph", encodeWith<Code128Auto>, tab,
         codes({START_B, u'A', SHIFT, 105, u'B', 102, STOP}), QStringLiteral("A[HT]B")},
        {"auto, an odd digit string stays in set B", encodeWith<Code128Auto>, QStringLiteral("12345"),
         codes({START_B, u'1', u'2', u'3', u'4', u'5', 122, STOP}), QStringLiteral("12345")},
        {"auto, empty is pure set C", encodeWith<Code128Auto>, QString(), codes({START_C, 34, STOP}), QString()},
        {"auto, DEL is glyph 227", encodeWith<Code128Auto>, QStringLiteral("\x7f"), codes({START_B, 227, 228, STOP}),
         QStringLiteral("[DEL]")},
        {"auto, US after SHIFT is glyph 227", encodeWith<Code128Auto>, QStringLiteral("\x1f"),
         codes({START_B, SHIFT, 227, u's', STOP}), QStringLiteral("[US]")},
        {"auto drops codes over 127", encodeWith<Code128Auto>, QStringLiteral(u"A\u00e9\u20acB"),
         encodeWith<Code128Auto>(QStringLiteral("AB")).glyphs, QStringLiteral("AB")},
        {"C pads an odd count", encodeWith<Code128C>, QStringLiteral("12345"),
         codes({START_C, u'!', u'7', u'M', u'q', STOP}), QStringLiteral("012345")},
        {"C keeps only digits", encodeWith<Code128C>, QStringLiteral("a1-2"), codes({START_C, u',', u'.', STOP}),
         QStringLiteral("12")},
        {"C, empty", encodeWith<Code128C>, QString(), codes({START_C, 34, STOP}), QString()},
        {"B drops control characters", encodeWith<Code128B>, QStringLiteral("a\tb\x7f"),
         codes({START_B, u'a', u'b', 227, u'g', STOP}), QStringLiteral("ab[DEL]")},
        {"B, empty", encodeWith<Code128B>, QString(), codes({START_B, 33, STOP}), QString()},
        {"A drops lower case and maps control characters", encodeWith<Code128A>, QStringLiteral("Ab\x01\x1f_"),
         codes({START_A, u'A', u'a', 227, u'_', u'r', STOP}), QStringLiteral("A[SOH][US]_")},
        {"A, empty", encodeWith<Code128A>, QString(), codes({START_A, 32, STOP}), QString()},
        {"B drops both tabs", encodeWith<Code128B>, QStringLiteral("\tX\t"), codes({START_B, u'X', 89, STOP}),
         QStringLiteral("X")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [glyphs, human] = c.encode(c.data);
        EXPECT_EQ(glyphs, c.glyphs);
        EXPECT_EQ(human, c.human);
    }
}

TEST(Code128, TabsAndDigitRunsInAutomaticChoice)
{
    const auto [twoTabs, twoTabsHuman] = encodeWith<Code128Auto>(QStringLiteral("\tX\t"));
    EXPECT_EQ(twoTabsHuman, QStringLiteral("[HT]X[HT]"));
    // SHIFT changes the set for one character only, so each tab needs its own.
    EXPECT_EQ(twoTabs.count(QChar(SHIFT)), 2);

    // Seven digits between letters stay in set B; eight switch to set C and back.
    const QString seven = encodeWith<Code128Auto>(QStringLiteral("A1234567B")).glyphs;
    EXPECT_FALSE(seven.contains(QChar(CODE_C)));
    const QString eight = encodeWith<Code128Auto>(QStringLiteral("A12345678B")).glyphs;
    EXPECT_EQ(eight.left(3), codes({START_B, u'A', CODE_C}));
    // The start, the letter A and CODE_C take positions 0 to 2 and the four digit pairs 3 to 6, so
    // the return to set B stands at 7 and the letter B at 8.
    EXPECT_EQ(eight.mid(7, 2), codes({CODE_B, u'B'}));
    // A run at the very end still returns to set B.
    const QString trailing = encodeWith<Code128Auto>(QStringLiteral("A12345678")).glyphs;
    // The last three glyphs are CODE_B, the check character and the stop.
    EXPECT_EQ(trailing.at(trailing.size() - 3), QChar(CODE_B));
}

TEST(Code128, LongInputIsCut)
{
    const QString letters(300, QLatin1Char('Q'));
    const QString digits(300, QLatin1Char('7'));
    EXPECT_EQ(encodeWith<Code128A>(letters).human.size(), 254);
    EXPECT_EQ(encodeWith<Code128B>(letters).human.size(), 254);
    EXPECT_EQ(encodeWith<Code128Auto>(letters).human.size(), 254);
    // Set C needs whole pairs, so 253 sevens are kept and a leading zero brings the text to 254
    // characters.
    EXPECT_EQ(encodeWith<Code128C>(digits).human, QLatin1Char('0') + QString(253, QLatin1Char('7')));
    // The 254 digits kept make 127 pairs; the start, the check character and the stop add three
    // glyphs.
    EXPECT_EQ(encodeWith<Code128Auto>(digits).glyphs.size(), 254 / 2 + 3);
}

// libzint draws the same modules where it chooses the same code set: set B forced, set C for an even digit
// string, set A for a text that starts with a control character and holds no digit pairs. Together the cases
// draw every glyph of the font, the values that only a check character reaches included.
TEST(Code128, ModulesEqualZint)
{
    std::mt19937 random(128);
    const QString setA = codeRange(0, 95);
    const QString setB = codeRange(32, 127);
    // Gathers the glyphs seen in matching symbols across all the loops below, and unproven() at
    // the end must name none. Dropping a loop can therefore leave glyphs uncovered even if every
    // comparison passes.
    ProvenGlyphs proven(BarcodeFontKind::Code128);
    const auto expectZint = [&](const QString& glyphs, int symbology, const QString& data) {
        EXPECT_TRUE(proven.matches(glyphs, ourRow(glyphs), zintRow(symbology, data)))
            << QByteArray(data.toLatin1()).toPercentEncoding().toStdString();
    };

    for (const QChar c : setB)
        expectZint(encodeWith<Code128B>(QString(c)).glyphs, BARCODE_CODE128B, QString(c));
    for (const QChar c : setA) {
        // The leading control character makes zint begin in set A, which it would not choose for a
        // letter or digit alone.
        const QString data = QStringLiteral("\x01") + c;
        expectZint(encodeWith<Code128A>(data).glyphs, BARCODE_CODE128, data);
    }
    for (int pair = 0; pair < 100; ++pair) {
        const QString data = QStringLiteral("%1").arg(pair, 2, 10, QLatin1Char('0'));
        expectZint(encodeWith<Code128C>(data).glyphs, BARCODE_CODE128, data);
    }
    // Every check value 0 to 102 over two set-B characters: 104 + v1 + 2 * v2.
    for (int check = 0; check <= 102; ++check) {
        // Solves the check formula for v1, trying v2 from 0 until v1 is at most 94. For check 0,
        // v2 = 0 to 3 give 102, 100, 98 and 96, and v2 = 4 gives 94: 104 + 94 + 8 = 206, which is
        // 2 * 103.
        int first = 0, second = 0;
        for (; second <= 94; ++second) {
            // The remainder of a negative number is negative in C++, so 103 is added and the
            // remainder taken again to land in 0 to 102.
            first = ((check - 104 - 2 * second) % 103 + 103) % 103;
            if (first <= 94)
                break;
        }
        const QString data = QString(setB[first]) + setB[second];
        const QString glyphs = encodeWith<Code128B>(data).glyphs;
        // The glyphs are start, two characters, check and stop, so the check character is at index
        // 3.
        EXPECT_EQ(Code128Symbols::valueOfGlyph(glyphs.at(3)), check) << data.toStdString();
        expectZint(glyphs, BARCODE_CODE128B, data);
    }
    for (int n = 0; n < 150; ++n) {
        // zint draws at most 60 symbol characters.
        const QString b = randomText(random, setB, 1, 58);
        expectZint(encodeWith<Code128B>(b).glyphs, BARCODE_CODE128B, b);

        QString digits = randomText(random, u"0123456789", 1, 110);
        // An odd count is made even here, because Code128C would put a zero in front while zint
        // would get the text without it.
        digits += digits.size() % 2 ? QStringLiteral("0") : QString();
        expectZint(encodeWith<Code128C>(digits).glyphs, BARCODE_CODE128, digits);

        QString a = QChar(static_cast<char16_t>(random() % 32));
        for (const QChar c : randomText(random, setA, 0, 56)) {
            // A digit directly after another is left out, so that zint finds no pair to draw in
            // set C: of 1, 2, A, 3 the 2 is dropped. The text starts with a control character, so
            // back() has something to read.
            if (!(c.isDigit() && a.back().isDigit()))
                a += c;
        }
        expectZint(encodeWith<Code128A>(a).glyphs, BARCODE_CODE128, a);
    }
    EXPECT_EQ(proven.unproven(), QString());
}

// Where the set choice is ours alone, a real decoder must read back exactly the text that was kept.
TEST(Code128, ZbarReadsAutomaticChoiceBack)
{
    std::mt19937 random(1280);
    const QString ascii = codeRange(0, 127);
    // Forty of the 46 characters are digits, so runs long enough for set C turn up often, broken
    // by letters, tabs and DEL that force a way back.
    const QString digitHeavy = QStringLiteral("0123456789012345678901234567890123456789AZaz\t\x7f");
    for (int n = 0; n < 120; ++n) {
        const QString data = randomText(random, n % 2 ? ascii : digitHeavy, 1, 70);
        const QString glyphs = encodeWith<Code128Auto>(data).glyphs;
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Code128, glyphs), Code128Auto::filterInput(data).toLatin1())
            << QByteArray(data.toLatin1()).toPercentEncoding().toStdString();
    }
    // zbar loses set-C runs of texts beyond about 220 characters, so the longest texts are left to the tests
    // above.
    const QString longer = randomText(random, digitHeavy, 200, 200);
    // The text itself is expected here, not its filtered form: its codes are all below 128 and 200
    // characters stay under the cut at 254, so nothing is dropped.
    EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Code128, encodeWith<Code128Auto>(longer).glyphs), longer.toLatin1());
}
