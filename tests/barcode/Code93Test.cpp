// Code 93 in the full-ASCII scheme with the C and K check characters.
#include "barcode/Code93.h"

#include "support/BarcodeOracles.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

// Holds the Code 93 encoder to fixed symbols and an input limit, then compares its modules with
// zint's and has zbar read its glyphs back. Start, stop and the shifts lie outside ASCII in the
// font, so a shifted character takes two glyphs while the readable text shows the original one.
// These constants let the expected strings name those glyphs.
const QString START(QChar(197)), STOP(QChar(198)), SHIFT_DOLLAR(QChar(193)), SHIFT_PLUS(QChar(196));

} // namespace

TEST(Code93, SpecifiedSymbols)
{
    struct Case {
        const char* name;
        QString data;
        qint32 check;
        QString glyphs;
        QString human;
    };
    // C and K are weighted sums modulo 47, with weights rising from 1 at the right, and K also
    // covers C. For a, the shift counts 46 and A counts 10: C is 10+2*46 = 102, giving 8, and K is
    // 8+2*10+3*46 = 166, giving 25, which is P. For 4Z, C is 35+2*4 = 43, a shift glyph that the
    // readable text spells out as ($).
    const Case cases[] = {
        {"C and K", QStringLiteral("TEST93"), 1, START + QStringLiteral("TEST93+6") + STOP,
         QStringLiteral("*TEST93+6*")},
        {"lower case takes the (+) shift", QStringLiteral("a"), 0, START + SHIFT_PLUS + QStringLiteral("A") + STOP,
         QStringLiteral("*a*")},
        {"the shifts count in both checks", QStringLiteral("a"), 1, START + SHIFT_PLUS + QStringLiteral("A8P") + STOP,
         QStringLiteral("*a8P*")},
        {"full-ASCII escapes", QString::fromLatin1("\x00\x01\x1b!:@[`{", 9), 0,
         START + QStringLiteral(u"\u00C2U\u00C1A\u00C2A\u00C3A\u00C3Z\u00C2V\u00C2K\u00C2W\u00C2P") + STOP,
         QString::fromLatin1("*\x00\x01\x1b!:@[`{*", 11)},
        {"native marks stay single", QStringLiteral("$%+-./ "), 0, START + QStringLiteral("$%+-./ ") + STOP,
         QStringLiteral("*$%+-./ *")},
        {"empty without check", QString(), 0, START + STOP, QStringLiteral("**")},
        {"empty with check", QString(), 1, START + QStringLiteral("00") + STOP, QStringLiteral("*00*")},
        {"a check value of 43 reads ($)", QStringLiteral("4Z"), 1,
         START + QStringLiteral("4Z") + SHIFT_DOLLAR + QStringLiteral("V") + STOP, QStringLiteral("*4Z($)V*")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [glyphs, human] = encodeWith<Code93>(c.data, c.check);
        EXPECT_EQ(glyphs, c.glyphs);
        EXPECT_EQ(human, c.human);
    }
}

TEST(Code93, LimitCountsInputCharacters)
{
    const QString lower(300, QLatin1Char('q'));
    // The 4 is two asterisks plus C and K. It holds only while neither check is a shift, since ($)
    // would take three characters.
    EXPECT_EQ(encodeWith<Code93>(lower, 1).human.size(), 254 + 4);
    EXPECT_EQ(encodeWith<Code93>(lower, 1).glyphs.size(), 2 * 254 + 4);
    EXPECT_EQ(encodeWith<Code93>(lower, 0).glyphs.size(), 2 * 255 + 2);
}

// zint always adds C and K, so it is compared with our symbol with the check characters on.
TEST(Code93, ModulesEqualZint)
{
    std::mt19937 random(93);
    const QString ascii = codeRange(1, 127);
    ProvenGlyphs proven(BarcodeFontKind::Code93);
    for (int n = 0; n < 200; ++n) {
        const QString text = randomText(random, ascii, 1, 40);
        const auto rows = zintModules(BARCODE_CODE93, text.toLatin1());
        ASSERT_EQ(rows.size(), 1u);
        const QString glyphs = encodeWith<Code93>(text, 1).glyphs;
        // Modules are compared at full width, without the narrow and wide reduction Code 39 needs.
        // Only our side is trimmed of light modules.
        EXPECT_TRUE(proven.matches(glyphs, trimLight(barModules(BarcodeFontKind::Code93, glyphs).value_or(QString())),
                                   rows.front()))
            << text.toLatin1().toPercentEncoding().toStdString();
    }
    EXPECT_EQ(proven.unproven(), QString());
}

TEST(Code93, ZbarReadsFullAsciiBack)
{
    std::mt19937 random(930);
    for (int n = 0; n < 80; ++n) {
        const QString text = randomText(random, codeRange(0, 127), 1, 60);
        // The shifts come back resolved and C and K removed, so the original text is expected even
        // with the checks on.
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Code93, encodeWith<Code93>(text, 1).glyphs), text.toLatin1())
            << text.toLatin1().toPercentEncoding().toStdString();
    }
}
