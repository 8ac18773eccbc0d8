// Code 39 and its full-ASCII scheme.
#include "barcode/Code39.h"

#include "support/BarcodeOracles.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

// Compares the glyphs and readable text of both encoders with fixed expectations, then turns
// glyphs into modules and sets them against zint's symbols and zbar's decoding. Both encoders
// frame the data with asterisks and can add one check character. A character's position in this
// string is also its check value, from 0 for 0 to 42 for %.
const QString kNative = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

// Elements as narrow and wide, since zint draws wide elements two modules and our font three.
QString ourElements(const QString& glyphs)
{
    // A glyph string without a drawing yields no modules; the fallback keeps the empty optional
    // from being read.
    return narrowWide(trimLight(barModules(BarcodeFontKind::Code39, glyphs).value_or(QStringLiteral("missing"))));
}

QString zintElements(int symbology, const QString& data, bool check)
{
    ZintOptions options;
    options.option2 = check ? 1 : 0;
    const auto rows = zintModules(symbology, data.toLatin1(), options);
    // Anything but a single row becomes a text that is no element pattern, so the comparison in
    // the caller fails instead of reading a row that is not there.
    return rows.size() == 1 ? narrowWide(trimLight(rows.front())) : QStringLiteral("zint refused");
}

} // namespace

TEST(Code39, SpecifiedSymbols)
{
    struct Case {
        const char* name;
        EncodedSymbol (*encode)(const QString&, qint32);
        QString data;
        qint32 check;
        QString glyphs;
        QString human;
    };
    // The check character is the sum of the values modulo 43: CODE39 gives 12+24+13+14+3+9 = 75,
    // and 75 mod 43 = 32, which is W. In full ASCII the sum runs over the mapped pair: a becomes
    // +A, 41+10 = 51, so the check is 8, while the readable text keeps the a. The escapes case
    // passes its length because the leading NUL would otherwise end the text.
    const Case cases[] = {
        {"check character W", encodeWith<Code39>, QStringLiteral("CODE39"), 1, QStringLiteral("*CODE39W*"),
         QStringLiteral("*CODE39W*")},
        {"lower case is dropped", encodeWith<Code39>, QStringLiteral("abc-123"), 1, QStringLiteral("*-123%*"),
         QStringLiteral("*-123%*")},
        {"no check", encodeWith<Code39>, QStringLiteral("A B"), 0, QStringLiteral("*A B*"), QStringLiteral("*A B*")},
        {"empty without check", encodeWith<Code39>, QString(), 0, QStringLiteral("**"), QStringLiteral("**")},
        {"empty with check", encodeWith<Code39>, QString(), 1, QStringLiteral("*0*"), QStringLiteral("*0*")},
        {"full ASCII lower case", encodeWith<Code39ASCII>, QStringLiteral("a"), 1, QStringLiteral("*+A8*"),
         QStringLiteral("*a8*")},
        {"full ASCII tab", encodeWith<Code39ASCII>, QStringLiteral("\t"), 0, QStringLiteral("*$I*"),
         QStringLiteral("*[HT]*")},
        {"full ASCII escapes", encodeWith<Code39ASCII>, QString::fromLatin1("\x00!/:@[`{\x7f", 9), 0,
         QStringLiteral("*%U/A/O/Z%V%K%W%P%T*"), QStringLiteral("*[NUL]!/:@[`{[DEL]*")},
        {"full ASCII keeps native characters", encodeWith<Code39ASCII>, QStringLiteral("A-1. "), 0,
         QStringLiteral("*A-1. *"), QStringLiteral("*A-1. *")},
        {"full ASCII drops codes over 127", encodeWith<Code39ASCII>, QStringLiteral(u"\u00e9X"), 0,
         QStringLiteral("*X*"), QStringLiteral("*X*")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [glyphs, human] = c.encode(c.data, c.check);
        EXPECT_EQ(glyphs, c.glyphs);
        EXPECT_EQ(human, c.human);
    }
}

TEST(Code39, LimitsCountInputCharacters)
{
    const QString native(300, QLatin1Char('K'));
    // Input is cut to 254 characters with a check and 255 without; the added 3 or 2 are the
    // asterisks and the check. Each k maps to two glyphs, so a cut made after the mapping would
    // give about half the full-ASCII sizes.
    EXPECT_EQ(encodeWith<Code39>(native, 1).glyphs.size(), 254 + 3);
    EXPECT_EQ(encodeWith<Code39>(native, 0).glyphs.size(), 255 + 2);
    const QString lower(300, QLatin1Char('k'));
    EXPECT_EQ(encodeWith<Code39ASCII>(lower, 1).glyphs.size(), 2 * 254 + 3);
    EXPECT_EQ(encodeWith<Code39ASCII>(lower, 0).glyphs.size(), 2 * 255 + 2);
}

TEST(Code39, ElementsEqualZint)
{
    ProvenGlyphs proven(BarcodeFontKind::Code39);
    const auto expectZint = [&](const QString& glyphs, int symbology, const QString& data, bool check) {
        EXPECT_TRUE(proven.matches(glyphs, ourElements(glyphs), zintElements(symbology, data, check)))
            << QByteArray(data.toLatin1()).toPercentEncoding().toStdString();
    };
    // Each native character is encoded alone first, so covering them does not depend on the random
    // texts.
    for (const QChar c : kNative)
        expectZint(encodeWith<Code39>(QString(c), 1).glyphs, BARCODE_CODE39, QString(c), true);
    std::mt19937 random(39);
    for (int n = 0; n < 150; ++n) {
        const bool check = n % 2 == 0;
        const QString native = randomText(random, kNative, 1, 60);
        expectZint(encodeWith<Code39>(native, check).glyphs, BARCODE_CODE39, native, check);
        // zint does not take NUL in its input text.
        const QString text = randomText(random, codeRange(1, 127), 1, 40);
        expectZint(encodeWith<Code39ASCII>(text, check).glyphs, BARCODE_EXCODE39, text, check);
    }
    EXPECT_EQ(proven.unproven(), QString());
}

// Our wide elements are three modules and every character ends with a one-module gap.
TEST(Code39, GlyphsDrawThreeToOne)
{
    const GlyphModel& model = GlyphModel::of(BarcodeFontKind::Code39);
    for (const QChar c : kNative + QLatin1Char('*')) {
        SCOPED_TRACE(int(c.unicode()));
        const GlyphDrawing* drawing = model.find(c);
        ASSERT_NE(drawing, nullptr);
        // Six narrow elements of one module and three wide ones of three make 15, and the gap
        // makes 16.
        EXPECT_EQ(drawing->modules.size(), 16);
        EXPECT_TRUE(drawing->modules.endsWith(QStringLiteral("10")));
    }
}

TEST(Code39, ZbarReadsNativeCharactersBack)
{
    std::mt19937 random(390);
    for (int n = 0; n < 60; ++n) {
        const QString native = randomText(random, kNative, 1, 40);
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Code39, encodeWith<Code39>(native, 0).glyphs), native.toLatin1());
        const QString text = randomText(random, codeRange(0, 127), 1, 30);
        // The decoder hands back the native pairs, such as +A for a, so the mapped string is
        // expected and not the text itself. The check is off because it would come back as data.
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Code39, encodeWith<Code39ASCII>(text, 0).glyphs),
                  Code39ASCII::getCode39MappedString(text).toLatin1());
    }
}
