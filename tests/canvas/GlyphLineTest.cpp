// The glyph line draws every character of a glyph string by its glyph, at exact advances: no character is lost
// to text shaping, and bar edges land on the module grid at any size.
#include "app/state/BarcodeFontRegistration.h"
#include "platform/ui/GlyphRunElement.h"
#include "platform/ui/RenderTarget.h"

#include "support/GlyphRendering.h"

#include <QDir>
#include <gtest/gtest.h>

using platform::ui::GlyphRunElement;

namespace {

QRawFont fontFile(const QString& path)
{
    QRawFont font;
    font.loadFromFile(path, 1024, QFont::PreferNoHinting);
    return font;
}

// Columns of the picture holding any dark pixel.
int inkedColumns(const QImage& picture, int from, int to)
{
    int count = 0;
    for (int x = std::max(0, from); x < std::min(picture.width(), to); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qAlpha(picture.pixel(x, y)) > 128) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

TEST(GlyphLine, CharactersThatShapingDropsAreDrawn)
{
    // DejaVu Sans maps the soft hyphen to a visible glyph; shaped text would draw nothing for it.
    const QRawFont font = fontFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(font.isValid());
    const auto plain = GlyphRunElement::FromGlyphString(font, QStringLiteral("ab"), 100);
    const auto soft = GlyphRunElement::FromGlyphString(font, QStringLiteral("a\u00ADb"), 100);
    ASSERT_EQ(soft->GlyphIndexes().size(), 3);
    EXPECT_NE(soft->GlyphIndexes()[1], 0u);
    EXPECT_GT(soft->Advance(), plain->Advance());
    soft->Foreground = std::make_shared<platform::ui::SolidColorBrush>(QColor(Qt::black));
    const QImage picture = platform::ui::RenderToImage(*soft, 96.0);
    const auto a = GlyphRunElement::FromGlyphString(font, QStringLiteral("a"), 100);
    const auto aHyphen = GlyphRunElement::FromGlyphString(font, QStringLiteral("a\u00AD"), 100);
    EXPECT_GT(inkedColumns(picture, int(a->Advance()) + 2, int(aHyphen->Advance()) - 2), 10);
}

TEST(GlyphLine, AdvancesAddUpExactlyAtFractionalSizes)
{
    const QRawFont font =
        fontFile(QDir(Rad::Iviru::Util::PackagedFontsFolder()).filePath(QStringLiteral("Pellomar39_S3.ttf")));
    ASSERT_TRUE(font.isValid());
    // Every Code 39 glyph is 16 modules of a sixteenth of the em.
    const QString glyphs = QStringLiteral("*ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*");
    for (const double size : {6.0, 7.3, 32.0, 33.3}) {
        const auto line = GlyphRunElement::FromGlyphString(font, glyphs, size);
        EXPECT_DOUBLE_EQ(line->Advance(), glyphs.size() * size) << size;
        EXPECT_DOUBLE_EQ(line->Width(), line->Advance());
        EXPECT_DOUBLE_EQ(line->Height(), line->Ascent() + line->Descent());
    }
    // An unusable font or size gives an empty line, not a crash.
    EXPECT_EQ(GlyphRunElement::FromGlyphString(QRawFont(), glyphs, 32)->Advance(), 0);
    EXPECT_EQ(GlyphRunElement::FromGlyphString(font, glyphs, std::nan(""))->Advance(), 0);
    EXPECT_EQ(GlyphRunElement::FromGlyphString(font, glyphs, -4)->Advance(), 0);
}
