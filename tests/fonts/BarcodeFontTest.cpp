// The generated barcode fonts against the glyph model they were written from, and against independent readers.
#include "app/state/BarcodeFontRegistration.h"
#include "app/state/XSingleton.h"
#include "barcode/BarcodeFontFamilies.h"
#include "barcode/GlyphModel.h"

#include "support/GlyphRendering.h"
#include "support/QtPrinters.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace Net::Pellomar::Barcode;
using testsupport::renderGlyphString;
using testsupport::sampleModules;

namespace {

// FONT_DIR is a string macro from the build. The file is named after the registered family name,
// not the short one, so a renamed family needs a font file of the new name.
QString fontPath(const BarcodeFontFamily& family)
{
    return QDir(QStringLiteral(FONT_DIR)).absoluteFilePath(family.registeredName + QStringLiteral(".ttf"));
}

// A family whose model holds no glyphs is passed over by the tests that open or load a font, so it
// needs no font file.
bool hasGlyphs(const BarcodeFontFamily& family)
{
    return !GlyphModel::of(family.kind).glyphs().isEmpty();
}

// Keeps only the modules that are dark at a given height of the bars.
QString darkAt(const QString& modules, const QString& darkKinds)
{
    // Each module is one character that tells its kind. For the modules "1203", the kinds "134"
    // give "1001" and the kinds "1234" give "1101": a 2 is dark in the lower part of the bars and
    // light near their top.
    QString out;
    for (const QChar m : modules)
        out.append(darkKinds.contains(m) ? QLatin1Char('1') : QLatin1Char('0'));
    return out;
}

} // namespace

// Compares the names as ordered lists, families without glyphs included, so a family added,
// dropped or moved on one side alone fails the test.
TEST(BarcodeFonts, TheFamiliesAreTheCataloguesRegisteredNames)
{
    QStringList names;
    for (const BarcodeFontFamily& family : barcodeFontFamilies())
        names.append(family.registeredName);
    const Rad::Iviru::Util::XSingleton state;
    EXPECT_EQ(names, QStringList(state.fonts.begin(), state.fonts.end()));
}

// One Python process prints name record 1, the family name, of each font on its own line. The
// lines follow the order of the arguments, which is why they can be compared with the expected
// names by position.
TEST(BarcodeFonts, FontToolsReadsEveryFamilyNameBack)
{
    QStringList files;
    QStringList expected;
    for (const BarcodeFontFamily& family : barcodeFontFamilies()) {
        if (!hasGlyphs(family))
            continue;
        files.append(fontPath(family));
        expected.append(family.registeredName);
    }
    ASSERT_FALSE(files.isEmpty());
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"),
                             QStringLiteral("import sys\nfrom fontTools.ttLib import TTFont\n"
                                            "for p in sys.argv[1:]: print(TTFont(p)['name'].getDebugName(1))")}
                     + files);
    // This is also false when the interpreter cannot be started, so the exit code below is read
    // from a process that really ran.
    ASSERT_TRUE(reader.waitForFinished(120000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // Trimming removes the line end of the last print, which would otherwise add an empty name to
    // the list.
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')), expected);
}

TEST(BarcodeFonts, GeneratingAgainGivesByteIdenticalFiles)
{
    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("model.json"));
    // The dump has to come first, because the generator takes the model file it writes as its
    // first argument. A program that cannot be started gives a negative result and fails here too.
    ASSERT_EQ(QProcess::execute(QStringLiteral(GLYPH_MODEL_DUMP), {model}), 0);
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral(FONT_GENERATOR), model, dir.filePath(QStringLiteral("fonts")),
                                 QStringLiteral(TEXT_FONT)}),
              0);
    int compared = 0;
    for (const BarcodeFontFamily& family : barcodeFontFamilies()) {
        if (!hasGlyphs(family))
            continue;
        QFile built(fontPath(family));
        QFile again(dir.filePath(QStringLiteral("fonts/") + family.registeredName + QStringLiteral(".ttf")));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly) && again.open(QIODevice::ReadOnly))
            << family.registeredName.toStdString();
        EXPECT_EQ(built.readAll(), again.readAll()) << family.registeredName.toStdString();
        ++compared;
    }
    // If every family were skipped, the loop would compare nothing and the test would still pass;
    // the count rules that out.
    EXPECT_GT(compared, 0);
}

TEST(BarcodeFonts, ShortAndRegisteredNamesSelectTheFamily)
{
    const QStringList registered = Rad::Iviru::Util::RegisterPackagedBarcodeFonts(QStringLiteral(FONT_DIR));
    for (const BarcodeFontFamily& family : barcodeFontFamilies()) {
        if (!hasGlyphs(family))
            continue;
        EXPECT_TRUE(registered.contains(family.registeredName)) << family.registeredName.toStdString();
        for (const QString& name : {family.registeredName, family.shortName()}) {
            QFont font(name);
            // Without merging, Qt does not fill in glyphs from other fonts. QFontInfo then names
            // the family Qt really matched, so a fallback for an unknown name shows up as a wrong
            // family.
            font.setStyleStrategy(QFont::NoFontMerging);
            EXPECT_EQ(QFontInfo(font).family(), family.registeredName) << name.toStdString();
        }
    }
}

// Every glyph of every family, drawn in one string, shows exactly the modules of the model: bars where the
// model has them, at full or reduced height, and guard bars reaching into the text zone.
class EveryGlyph : public ::testing::TestWithParam<double> {};

TEST_P(EveryGlyph, DrawsItsModulesOnTheGrid)
{
    const double modulePx = GetParam();
    for (const BarcodeFontFamily& family : barcodeFontFamilies()) {
        const GlyphModel& model = GlyphModel::of(family.kind);
        if (model.glyphs().isEmpty())
            continue;
        SCOPED_TRACE(family.registeredName.toStdString());
        QString glyphs;
        for (const QChar g : model.glyphs())
            glyphs.append(g);
        const QString modules = *model.expand(glyphs);
        // Scales the em so that one module is modulePx wide. If an em held 16 modules, a module of
        // 3 pixels would need a font of 48 pixels.
        const double pixelSize = modulePx * kUnitsPerEm / unitsPerModule(family.kind);
        // The font is loaded straight from its file, so this test needs no registered fonts.
        // Hinting could shift bar edges off the module grid.
        const QRawFont font(fontPath(family), pixelSize, QFont::PreferNoHinting);
        ASSERT_TRUE(font.isValid());
        const auto drawn = renderGlyphString(font, glyphs);
        ASSERT_NEAR(drawn.width, modules.size() * modulePx, 1e-6);

        const double em = pixelSize;
        // Where the text stands below, the bars end ten modules above the baseline; a bearer bar
        // lifts them further. Since y grows downwards, heights are subtracted.
        const double zone = family.humanReadable == BarcodeFontFamily::HumanReadable::Below ? 10 * modulePx : 0;
        const double bearer = family.bearerModules * modulePx;
        const double barBottom = drawn.baselineY - zone - bearer;
        const double barHeight = family.barHeightEm * em;
        const auto at = [&](double y) {
            return sampleModules(drawn.image, drawn.left, modulePx, static_cast<int>(modules.size()), y);
        };
        // Near the top the reduced bars, kind 2, must be light; near the foot they must be dark
        // like the rest.
        EXPECT_EQ(at(barBottom - 0.85 * barHeight), darkAt(modules, QStringLiteral("134")));
        EXPECT_EQ(at(barBottom - 0.15 * barHeight), darkAt(modules, QStringLiteral("1234")));
        if (bearer > 0) {
            const QString frame(modules.size(), QLatin1Char('1'));
            EXPECT_EQ(at(barBottom + bearer / 2), frame) << "bottom bearer";
            EXPECT_EQ(at(barBottom - barHeight - bearer / 2), frame) << "top bearer";
        }
        if (modulePx == std::floor(modulePx)) {
            // On a whole-pixel module grid every bar edge falls on a pixel edge: no grey columns.
            const int row = static_cast<int>(barBottom - 0.5 * barHeight);
            int grey = 0;
            for (int x = static_cast<int>(drawn.left); x < drawn.left + drawn.width; ++x) {
                const int g = qGray(drawn.image.pixel(x, row));
                // Nearly black and nearly white pixels are tolerated; grey values from 33 to 222
                // count as a blurred edge.
                grey += g > 32 && g < 223;
            }
            EXPECT_EQ(grey, 0);
        }
        // Samples a quarter of the way into the ten-module text zone. Just the guard modules are
        // compared, because the printed digits may darken others there.
        if (zone > 0 && modules.contains(QLatin1Char('3'))) {
            const QString extension = at(barBottom + 2.5 * modulePx);
            for (int i = 0; i < modules.size(); ++i) {
                if (modules[i] == QLatin1Char('3')) {
                    EXPECT_EQ(extension[i], QLatin1Char('1')) << "guard module " << i;
                }
            }
        }
    }
}

// With 3.0 the check for grey columns runs; with 2.5 it is skipped, because every second module
// edge falls in the middle of a pixel.
INSTANTIATE_TEST_SUITE_P(ModuleWidths, EveryGlyph, ::testing::Values(3.0, 2.5),
                         [](const auto& info) { return info.param == 3.0 ? "WholePixels" : "FractionalPixels"; });
