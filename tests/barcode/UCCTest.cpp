// GS1-128: group parsing, FNC1 placement, the two Code 128 paths, and what a scanner reads back.
#include "barcode/UCC.h"

#include "barcode/Code128.h"
#include "barcode/Code128Symbols.h"

#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

// The expectations below write a symbol value as a character: a value 12 from a digit pair is 12 +
// 32 = 44, a comma, while the control values sit 132 higher, so FNC1, value 102, becomes 234 and
// CODE_C, value 99, becomes 231.
constexpr char16_t START_B = 236, START_C = 237, STOP = 238, CODE_C = 231, CODE_B = 232, FNC1 = 234;

// Taking char16_t lets a list mix the constants above, plain character literals and bare numbers
// such as 34 in one symbol.
QString codes(std::initializer_list<char16_t> list)
{
    QString s;
    for (const char16_t c : list)
        s += QChar(c);
    return s;
}

// The glyphs between the start character and the check character.
QString body(const QString& glyphs)
{
    // One glyph goes in front and two at the end, the check character and STOP, hence size minus
    // 3. The symbol must have at least those three. Tests that compare bodies need no check
    // character worked out by hand.
    return glyphs.mid(1, glyphs.size() - 3);
}

} // namespace

TEST(UCC, SpecifiedSymbols)
{
    struct Case {
        const char* name;
        QString data;
        qint32 compliance;
        QString glyphs;
        QString human;
    };
    const QString gtin = QStringLiteral("(01)12345678901231");
    // The glyph before STOP is the modulo 103 check: the start value plus each value times its
    // position. For the empty text that is 105 + 1 * 102 = 207, and 207 mod 103 = 1, written as
    // 33, '!'. The symbol without data has only its start value: 105 mod 103 = 2, which gives the
    // bare 34. Changing any glyph in a row changes its check too.
    const Case cases[] = {
        {"a GTIN alone is all digits: set C", gtin, 1,
         codes({START_C, FNC1, u'!', u',', u'B', u'X', u'n', u'z', u',', u'?', u'j', STOP}), gtin},
        {"letters after a fixed-length AI: set B with one set-C run", gtin + QStringLiteral("(10)ABC"), 1,
         codes({START_B, FNC1, CODE_C, u'!', u',', u'B', u'X', u'n', u'z', u',', u'?', u'*', CODE_B, u'A', u'B', u'C',
                u'=', STOP}),
         gtin + QStringLiteral("(10)ABC")},
        {"digits without groups: a lone last digit goes through set B", QStringLiteral("12345"), 1,
         codes({START_C, FNC1, u',', u'B', CODE_B, u'5', CODE_C, u'}', STOP}), QStringLiteral("12345")},
        {"an empty AI gives the empty symbol", QStringLiteral("(10)12()34"), 1, codes({START_C, 34, STOP}), QString()},
        {"an AI of marks alone is an empty AI, not an empty symbol", QStringLiteral("(-)12(10)3"), 1,
         codes({START_C, FNC1, u',', FNC1, u'*', CODE_B, u'3', CODE_C, u'>', STOP}), QStringLiteral("()12(10)3")},
        {"an empty text is FNC1 alone", QString(), 1, codes({START_C, FNC1, u'!', STOP}), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The human text comes from the same call as the glyphs, and the two can differ in kind:
        // an empty AI among the groups empties both the data and the text, while an empty input
        // still carries FNC1.
        const EncodedSymbol e = encodeGs1(c.data, c.compliance);
        EXPECT_EQ(e.glyphs, c.glyphs);
        EXPECT_EQ(e.human, c.human);
    }
}

// Where FNC1 goes: after every element whose AI has no predefined length, unless it ends the data; with
// compliance off after every element but the last.
TEST(UCC, SeparatorsFollowVariableLengthElements)
{
    // The separator is a parameter of replace, so the expected strings can be built by joining
    // plain text with this one character. Each of them starts with it, since FNC1 in first place
    // is what marks a symbol as GS1-128.
    const QChar f(FNC1);
    struct Case {
        const char* name;
        QString data;
        qint32 compliance;
        QString elements;
    };
    // For (3103)000500(10)12 with compliance on, 3103 is of fixed length, so 10 follows directly:
    // 31030005001012. With compliance off the same data gets a separator between the two elements.
    // The last element gets none in either mode.
    const Case cases[] = {
        {"listed variable AI", QStringLiteral("(21)123(10)45"), 1,
         f + QStringLiteral("21123") + f + QStringLiteral("1045")},
        {"listed variable AI, compliance off", QStringLiteral("(21)123(10)45"), 0,
         f + QStringLiteral("21123") + f + QStringLiteral("1045")},
        {"four-digit fixed AI", QStringLiteral("(3103)000500(10)12"), 1, f + QStringLiteral("31030005001012")},
        {"four-digit fixed AI, compliance off", QStringLiteral("(3103)000500(10)12"), 0,
         f + QStringLiteral("3103000500") + f + QStringLiteral("1012")},
        {"dates are fixed", QStringLiteral("(11)991231(17)201231(10)X"), 1, f + QStringLiteral("119912311720123110X")},
        // Variable-length AIs that a plain list of AIs misses.
        {"AI 242 is variable", QStringLiteral("(242)123(01)12345678901231"), 1,
         f + QStringLiteral("242123") + f + QStringLiteral("0112345678901231")},
        {"AI 7003 has no predefined length", QStringLiteral("(7003)2101311230(10)7"), 1,
         f + QStringLiteral("70032101311230") + f + QStringLiteral("107")},
        {"AI 8012 is variable", QStringLiteral("(8012)V1.2(21)9"), 1,
         f + QStringLiteral("8012V1.2") + f + QStringLiteral("219")},
        {"nothing after the last element", QStringLiteral("(10)AB"), 1, f + QStringLiteral("10AB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UCC ucc;
        // Compliance has to be set before replace runs, because it decides there which elements
        // are followed by a separator.
        ucc.setGS1Compliance(c.compliance);
        EXPECT_EQ(ucc.replace(UCC::filterInput(c.data), f), c.elements);
    }
}

TEST(UCC, PathChoiceFollowsCompliance)
{
    // Compliance on: every digit-only element string is set C, a lone digit before FNC1 through set B.
    const EncodedSymbol on = encodeGs1(QStringLiteral("(21)123(10)45"), 1);
    // The run 21123 has five digits: 21 and 12 become the pairs '5' and ',', and the 3 left over
    // is written in set B between CODE_B and CODE_C. The symbol is back in set C before FNC1, so
    // 10 and 45 can be pairs again.
    EXPECT_EQ(body(on.glyphs), codes({FNC1, u'5', u',', CODE_B, u'3', CODE_C, FNC1, u'*', u'M'}));
    // Compliance off: an odd digit run sends the whole symbol to set B.
    const EncodedSymbol off = encodeGs1(QStringLiteral("(21)123(10)45"), 0);
    // With FNC1 as the boundary the runs are 21123, five digits, and 1045, four. The one odd run
    // is enough to move both to set B, where each digit takes a glyph of its own.
    EXPECT_EQ(off.glyphs.front(), QChar(START_B));
    EXPECT_EQ(body(off.glyphs), codes({FNC1, u'2', u'1', u'1', u'2', u'3', FNC1, u'1', u'0', u'4', u'5'}));
    // Even runs stay in set C either way.
    EXPECT_EQ(encodeGs1(QStringLiteral("(3103)000500(10)12"), 0).glyphs.front(), QChar(START_C));
}

TEST(UCC, GroupParsing)
{
    struct Case {
        const char* name;
        QString data;
        QString human;
    };
    // These rows look at the human text, which shows what the parser kept: brackets around the
    // cleaned AI, then the cleaned data. Cleaning applies to groups; the row without a complete
    // group keeps its space and its open bracket.
    const Case cases[] = {
        {"spaces leave element data, GS1 marks stay", QStringLiteral("(10) AB C-D.1/%"),
         QStringLiteral("(10)ABC-D.1/%")},
        {"control characters and characters outside set 82 leave element data", QStringLiteral("(10)A\tB#$@[C"),
         QStringLiteral("(10)ABC")},
        {"only letters and digits make the AI", QStringLiteral("( 0-1 )12345678901231"),
         QStringLiteral("(01)12345678901231")},
        {"text before the first group is dropped", QStringLiteral("lot (10)7"), QStringLiteral("(10)7")},
        {"an unclosed bracket belongs to the data before it", QStringLiteral("(10)AB(CD"), QStringLiteral("(10)AB(CD")},
        {"without groups the text stays as it is", QStringLiteral("AB (C-D"), QStringLiteral("AB (C-D")},
        {"nine groups keep the first eight", QStringLiteral("(10)1(10)2(10)3(10)4(10)5(10)6(10)7(10)8(10)9"),
         QStringLiteral("(10)1(10)2(10)3(10)4(10)5(10)6(10)7(10)8")},
        {"many groups are bounded too", QString(QStringLiteral("(91)X")).repeated(50),
         QString(QStringLiteral("(91)X")).repeated(8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compliance is left at its default here, as the rows are about parsing and not about
        // separators.
        EXPECT_EQ(encodeGs1(c.data).human, c.human);
    }
    // The element string carries the same data as the human text.
    EXPECT_EQ(body(encodeGs1(QStringLiteral("(10) A-B")).glyphs), codes({FNC1, u'1', u'0', u'A', u'-', u'B'}));
}

TEST(UCC, LongInputIsCut)
{
    // The cut counts the brackets and the AI as well: 4 characters of "(10)" and 250 letters make
    // 254, so 50 of the 300 letters are lost.
    const QString data = QStringLiteral("(10)") + QString(300, QLatin1Char('A'));
    EXPECT_EQ(encodeGs1(data).human, QStringLiteral("(10)") + QString(250, QLatin1Char('A')));
}

// A scanner reads the AI string back: AIs and data without brackets, GS where an element is ended by FNC1.
TEST(UCC, ZbarReadsElementStringsBack)
{
    struct Element {
        const char* ai;
        const char* alphabet;
        int minLength;
        int maxLength;
        bool variable;
    };
    // No alphabet contains a bracket, a space or a control character, so cleaning changes nothing
    // and the human text must equal the input. The longest input is four groups of "(400)" with 30
    // characters, 140 in all, which stays below both the cut and the limit of eight groups.
    const Element elements[] = {
        {"01", "0123456789", 14, 14, false},         {"11", "0123456789", 6, 6, false},
        {"3103", "0123456789", 6, 6, false},         {"10", "ABCXYZ0123456789-./", 1, 20, true},
        {"21", "abcXYZ0123456789%&*+", 1, 20, true}, {"242", "0123456789", 1, 6, true},
        {"7003", "0123456789", 10, 10, true},        {"400", "A1-.", 1, 30, true},
    };
    // A fixed seed gives the same 80 symbols on each run, so a failure can be repeated.
    std::mt19937 random(17);
    for (int n = 0; n < 80; ++n) {
        // Every fourth symbol is made with compliance off, where fixed-length elements are
        // separated too.
        const qint32 compliance = n % 4 == 0 ? 0 : 1;
        const int groups = 1 + static_cast<int>(random() % 4);
        QString data;
        QByteArray expected;
        for (int g = 0; g < groups; ++g) {
            const Element& e = elements[random() % std::size(elements)];
            const QString value = randomText(random, QString::fromLatin1(e.alphabet), e.minLength, e.maxLength);
            data += QStringLiteral("(%1)%2").arg(QLatin1String(e.ai), value);
            expected += QByteArray(e.ai) + value.toLatin1();
            // The expected bytes follow the separator rule independently of the encoder: the
            // leading FNC1 yields no byte, and a later one is read as GS, 0x1D. No GS follows the
            // last group, even if its AI is variable.
            if (g + 1 < groups && (e.variable || compliance == 0))
                expected += '\x1d';
        }
        const EncodedSymbol encoded = encodeGs1(data, compliance);
        EXPECT_EQ(encoded.human, data);
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Code128, encoded.glyphs), expected) << data.toStdString();
    }
}

TEST(UCC, OnePassSymbolEqualsTheStepByStepOne)
{
    // The symbol composed the long way: element string, then its reading for the set-C path, then the walk over
    // its values and the whole symbol from them, as separate steps over the public parts.
    const auto stepByStep = [](const QString& data, qint32 compliance) {
        UCC ucc;
        ucc.setGS1Compliance(compliance);
        const QChar fnc1 = Code128Symbols::glyph(Code128Symbols::Fnc1);
        // The order matters: the text is filtered first and cut to 254 characters afterwards, so
        // characters that the filter removes do not use up the limit.
        const QString elements = ucc.replace(UCC::filterInput(data).left(254), fnc1);
        QList<int> values;
        int start = Code128Symbols::StartB;
        if (ucc.detectAllNumbers(elements)) {
            start = Code128Symbols::StartC;
            // On this path the string holds digits and FNC1. The look at the next character keeps
            // a pair from reaching across a separator or past the end: in 123, FNC1 the 12 is a
            // pair and the 3 is alone.
            for (qsizetype x = 0; x < elements.size();) {
                if (elements[x] == fnc1) {
                    values.append(Code128Symbols::Fnc1);
                    ++x;
                } else if (x + 1 < elements.size() && elements[x + 1].isDigit()) {
                    values.append(elements[x].digitValue() * 10 + elements[x + 1].digitValue());
                    x += 2;
                } else {
                    // In set B a character's value is its code minus 32, so '3' gives 51 - 32 =
                    // 19.
                    values.append({Code128Symbols::CodeB, elements[x].unicode() - 32, Code128Symbols::CodeC});
                    ++x;
                }
            }
        } else {
            values = Code128Symbols::setBWalk(Code128Auto::addShift(elements));
        }
        // replace has already been called on this object, so its human text is there to be
        // compared with the one mcode leaves behind.
        return std::pair{Code128Symbols::symbol(start, values), ucc.getHumanText()};
    };
    std::mt19937 random(20261228);
    const auto pick = [&](const char* alphabet, int most) {
        const std::string chars(alphabet);
        QString text;
        // The length is drawn once, from 0 up to and including most, so empty element data occurs
        // too.
        for (int n = int(random() % unsigned(most + 1)); n > 0; --n)
            text += QChar::fromLatin1(chars[random() % chars.size()]);
        return text;
    };
    // The odd entries are deliberate edge cases: an empty AI, one with a letter, and "(1", which
    // puts two opening brackets in a row.
    const char* const ais[] = {"01", "10", "17", "21", "00", "3103", "392", "400", "90", "", "A1", "(1"};
    for (int trial = 0; trial < 3000; ++trial) {
        QString data;
        for (int g = int(random() % 5); g > 0; --g) {
            data += QLatin1Char('(') + QLatin1String(ais[random() % std::size(ais)]) + QLatin1Char(')');
            // Digit runs of both parities, letters and marks, control characters and text beyond ASCII.
            data += trial % 3 == 0 ? pick("0123456789", 21) : pick("0123456789AZaz-./()\t\x01\x7f\xe9", 14);
        }
        // This replaces the groups with text that has opening brackets but no closing one, so no
        // group can form. At up to 300 characters it also goes past the limit of 254.
        if (trial % 7 == 0)
            data = pick("0123456789\t(", 300);
        for (const qint32 compliance : {0, 1}) {
            // A fresh object for each setting, since the compliance and the human text are kept in
            // it.
            UCC ucc;
            ucc.setGS1Compliance(compliance);
            const QString glyphs = ucc.mcode(data);
            const auto [expected, human] = stepByStep(data, compliance);
            ASSERT_EQ(glyphs, expected) << data.toStdString() << " compliance " << compliance;
            ASSERT_EQ(ucc.getHumanText(), human) << data.toStdString() << " compliance " << compliance;
        }
    }
}
