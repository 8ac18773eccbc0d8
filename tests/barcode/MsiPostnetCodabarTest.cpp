// MSI, POSTNET and Codabar.
#include "barcode/CodeCodabar.h"
#include "barcode/ModifiedPlessy.h"
#include "barcode/POSTNET.h"

#include "support/BarcodeOracles.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

// Data characters only. The letters A to D are left out because they frame a symbol as start and
// stop, and the random tests add them separately.
const QString kCodabar = QStringLiteral("0123456789-.$/+:");

} // namespace

// Fixed cases for the check digits and length limits. MSI 1234567 doubles every second digit from
// the right: 5+6+1+4+6+2+2 = 26, so 4 completes the ten. POSTNET adds the digits as they are:
// 55555-1237 gives 38, hence 2.
TEST(MsiPostnetCodabar, SpecifiedSymbols)
{
    // MSI holds 16 digits including the check digit, so with a check only 15 nines survive the
    // cut. They sum to 135, which gives 5. The POSTNET check is computed after the cut to eleven
    // digits: 46, hence 4.
    expectSymbols({
        {"MSI check digit", encodeWith<ModifiedPlessy>(QStringLiteral("1234567"), 1), QStringLiteral("{12345674}"),
         QStringLiteral("12345674")},
        {"MSI without check", encodeWith<ModifiedPlessy>(QStringLiteral("12-34"), 0), QStringLiteral("{1234}"),
         QStringLiteral("1234")},
        {"MSI empty with check", encodeWith<ModifiedPlessy>(QString(), 1), QStringLiteral("{}"), QString()},
        {"MSI cut with check", encodeWith<ModifiedPlessy>(QString(20, QLatin1Char('9')), 1),
         QLatin1Char('{') + QString(15, QLatin1Char('9')) + QStringLiteral("5}"),
         QString(15, QLatin1Char('9')) + QLatin1Char('5')},
        {"MSI cut without check", encodeWith<ModifiedPlessy>(QString(20, QLatin1Char('9')), 0),
         QLatin1Char('{') + QString(16, QLatin1Char('9')) + QLatin1Char('}'), QString(16, QLatin1Char('9'))},
        {"POSTNET keeps eleven digits", encodeWith<POSTNET>(QStringLiteral("123456789012")),
         QStringLiteral("{123456789014}"), QStringLiteral("123456789014")},
        {"POSTNET ZIP code", encodeWith<POSTNET>(QStringLiteral("55555-1237")), QStringLiteral("{5555512372}"),
         QStringLiteral("5555512372")},
        {"POSTNET empty", encodeWith<POSTNET>(QString()), QStringLiteral("{0}"), QStringLiteral("0")},
        {"Codabar keeps its characters", encodeWith<CodeCodabar>(QStringLiteral("a123b")), QStringLiteral("123"),
         QStringLiteral("123")},
        {"Codabar start and stop as typed", encodeWith<CodeCodabar>(QStringLiteral("A40156B")),
         QStringLiteral("A40156B"), QStringLiteral("A40156B")},
        {"Codabar empty", encodeWith<CodeCodabar>(QString()), QString(), QString()},
        {"Codabar cut", encodeWith<CodeCodabar>(QString(300, QLatin1Char('+'))), QString(255, QLatin1Char('+')),
         QString(255, QLatin1Char('+'))},
    });
}

// Draws random digits, alternating between no check digit and one, and compares the drawn modules
// with those of zint.
TEST(MsiPostnetCodabar, MsiModulesEqualZint)
{
    std::mt19937 random(47);
    // Gathers results over the whole loop. The test passes only if unproven() is empty at the end,
    // so fewer rounds or a narrower alphabet can fail it even when every comparison matches.
    ProvenGlyphs proven(BarcodeFontKind::Msi);
    for (int n = 0; n < 150; ++n) {
        const qint32 check = n % 2;
        // At most 16 digits without a check and 15 with one, so the encoder never cuts the text
        // and both sides encode the same digits.
        const QString digits = randomText(random, u"0123456789", 1, 16 - check);
        ZintOptions options;
        options.option2 = check; // zint: 1 is the modulo-10 check digit
        const auto rows = zintModules(BARCODE_MSI_PLESSEY, digits.toLatin1(), options);
        // Must stop the test here, because rows.front() below is undefined on an empty vector.
        ASSERT_EQ(rows.size(), 1u);
        const QString glyphs = encodeWith<ModifiedPlessy>(digits, check).glyphs;
        const QString ours = trimLight(*barModules(BarcodeFontKind::Msi, glyphs));
        EXPECT_TRUE(proven.matches(glyphs, ours, trimLight(rows.front()))) << digits.toStdString();
    }
    EXPECT_EQ(proven.unproven(), QString());
}

// zint draws POSTNET as two rows: the upper half of the tall bars, and every bar.
TEST(MsiPostnetCodabar, PostnetBarsEqualZint)
{
    std::mt19937 random(40);
    ProvenGlyphs proven(BarcodeFontKind::Postnet);
    for (int n = 0; n < 150; ++n) {
        // Eleven is the most the encoder keeps; a longer text would be cut on our side.
        const QString digits = randomText(random, u"0123456789", 1, 11);
        const auto rows = zintModules(BARCODE_POSTNET, digits.toLatin1());
        ASSERT_EQ(rows.size(), 2u) << digits.toStdString();
        const QString glyphs = encodeWith<POSTNET>(digits).glyphs;
        const QString ours = *GlyphModel::of(BarcodeFontKind::Postnet).expand(glyphs);
        // In the expanded string 1 is a tall bar, 2 a short bar and 0 a space. Turning 2 into 0
        // leaves what reaches the upper half, turning it into 1 gives every bar: 1020 becomes 1000
        // and 1010.
        QString tall = ours;
        QString all = ours;
        tall.replace(QLatin1Char('2'), QLatin1Char('0'));
        all.replace(QLatin1Char('2'), QLatin1Char('1'));
        // The slash joins both rows into one string, so a single match has to cover the upper and
        // the lower row together.
        EXPECT_TRUE(proven.matches(glyphs, tall + QLatin1Char('/') + all, rows[0] + QLatin1Char('/') + rows[1]))
            << digits.toStdString();
    }
    EXPECT_EQ(proven.unproven(), QString());
}

// Each text is one start letter, 1 to 40 data characters and one stop letter. Only the narrow or
// wide class of each element is compared, not its width in modules.
TEST(MsiPostnetCodabar, CodabarElementsEqualZint)
{
    std::mt19937 random(18);
    const QString frame = QStringLiteral("ABCD");
    ProvenGlyphs proven(BarcodeFontKind::Codabar);
    for (int n = 0; n < 150; ++n) {
        const QString data =
            randomText(random, frame, 1, 1) + randomText(random, kCodabar, 1, 40) + randomText(random, frame, 1, 1);
        const auto rows = zintModules(BARCODE_CODABAR, data.toLatin1());
        ASSERT_EQ(rows.size(), 1u) << data.toStdString();
        const QString glyphs = encodeWith<CodeCodabar>(data).glyphs;
        // zint draws wide elements two modules, our font three.
        EXPECT_TRUE(proven.matches(glyphs, narrowWide(trimLight(*barModules(BarcodeFontKind::Codabar, glyphs))),
                                   narrowWide(trimLight(rows.front()))))
            << data.toStdString();
    }
    EXPECT_EQ(proven.unproven(), QString());
}

TEST(MsiPostnetCodabar, ZbarReadsCodabarBack)
{
    std::mt19937 random(180);
    for (int n = 0; n < 60; ++n) {
        const QString data =
            randomText(random, u"ABCD", 1, 1) + randomText(random, kCodabar, 1, 30) + randomText(random, u"ABCD", 1, 1);
        // The start and stop letters are part of what zbar returns, so the whole text is compared,
        // frame included.
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Codabar, encodeWith<CodeCodabar>(data).glyphs), data.toLatin1());
    }
}
