#include "panels/object/SymbolCategories.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings::SymbolCategories;
using platform::ui::Thickness;

TEST(SymbolCategories, ListHasTheSetsOfTheFreeFontInListOrder)
{
    const QStringList expected{
        "Dingbats",         "Geometric Shapes", "Letter Symbols", "Transport And Map Symbols", "Emoticons",
        "Symbols Arrows",   "Symbols 1",        "Symbols 2",      "Symbols Pictographs",       "Mathematical Symbols",
        "Technical Symbols"};
    EXPECT_EQ(CategoryList(false), expected);
    // The scrapbook-only sets are ornament fonts that are not offered, so both kinds list the same sets.
    EXPECT_EQ(CategoryList(true), expected);
    for (const char* ornament : {"Wreath", "Five Fold Ornaments", "Ninety Stars", "Faux Snow", "Symmetry Patterns",
                                 "IM FELL FLOWERS 1", "IM FELL FLOWERS 2"})
        EXPECT_EQ(Find(QString::fromLatin1(ornament)), nullptr) << ornament;
}

TEST(SymbolCategories, CodePointCountsAndFirstCharacters)
{
    // Counts taken from the range table by hand (inclusive ranges).
    const struct {
        const char* name;
        std::size_t count;
        char32_t first;
    } cases[] = {
        {"Dingbats", 165, 0x2703},
        {"Technical Symbols", 231, 0x2300},
        {"Transport And Map Symbols", 69, 0x1F680},
        {"Letter Symbols", 58, 0x1F150},
        {"Symbols Arrows", 103, 0x27F0},
        {"Emoticons", 76, 0x1F600},
        {"Mathematical Symbols", 176, 0x27C0},
        {"Symbols 1", 206, 0x2604},
        {"Symbols 2", 45, 0x2600},
        {"Geometric Shapes", 96, 0x25A0},
        {"Symbols Pictographs", 429, 0x1F300},
    };
    ASSERT_EQ(All().size(), std::size(cases));
    for (const auto& c : cases) {
        const CategoryCells loaded = mapCategoryToSet(QString::fromLatin1(c.name), 800);
        EXPECT_EQ(loaded.cells.size(), c.count) << c.name;
        EXPECT_EQ(loaded.firstCharacter, c.first) << c.name;
        ASSERT_FALSE(loaded.cells.empty());
        EXPECT_EQ(loaded.cells.front().codePoint, c.first) << c.name;
    }
}

TEST(SymbolCategories, SymbolsOneAndTwoSplitTheMiscellaneousBlockWithoutOverlap)
{
    std::vector<char32_t> one = CodePoints(*Find("Symbols 1"));
    const std::vector<char32_t> two = CodePoints(*Find("Symbols 2"));
    for (char32_t c : two)
        EXPECT_EQ(std::count(one.begin(), one.end(), c), 0) << std::hex << quint32(c);
    // Together they leave out only the few code points neither names.
    one.insert(one.end(), two.begin(), two.end());
    std::sort(one.begin(), one.end());
    EXPECT_EQ(one.size(), 251u);
    EXPECT_TRUE(std::is_sorted(one.begin(), one.end()));
}

TEST(SymbolCategories, UnknownNameLoadsPictographs)
{
    for (const QString& name : {QString(), QStringLiteral("IM FELL FLOWERS 1"), QStringLiteral("No such set")}) {
        const CategoryCells loaded = mapCategoryToSet(name, 1200);
        EXPECT_EQ(loaded.firstCharacter, char32_t(0x1F300)) << name.toStdString();
        EXPECT_EQ(loaded.cells.size(), 429u);
    }
}

TEST(SymbolCategories, CellSizesSwitchAt1024)
{
    const struct {
        const char* name;
        int width;
        CellSize size;
    } cases[] = {
        {"Dingbats", 1023, {50, 55, 70}},
        {"Dingbats", 1024, {60, 75, 80}},
        {"Emoticons", 400, {50, 55, 70}},
        {"Emoticons", 1920, {60, 75, 80}},
        {"Technical Symbols", 1023, {45, 60, 70}},
        {"Technical Symbols", 1024, {48, 69, 70}},
        {"Mathematical Symbols", 1023, {52, 51, 70}},
        {"Mathematical Symbols", 1024, {52, 75, 70}},
    };
    for (const auto& c : cases) {
        const CategoryCells loaded = mapCategoryToSet(QString::fromLatin1(c.name), c.width);
        for (const SymbolCell& cell : loaded.cells)
            ASSERT_EQ(cell.size, c.size) << c.name << " at " << c.width;
    }
}

TEST(SymbolCategories, MarginsByCategoryAndWidth)
{
    const struct {
        const char* name;
        int width;
        Thickness margins;
    } cases[] = {
        {"Technical Symbols", 1023, Thickness(8, 13, 6, 14)}, {"Technical Symbols", 1024, Thickness(8, 13, 6, 14)},
        {"Dingbats", 1023, Thickness(20, 6, 5, 10)},          {"Symbols Pictographs", 1024, Thickness(20, 6, 5, 10)},
        {"Not a set", 1024, Thickness(20, 6, 5, 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupSymbolMargins(QString::fromLatin1(c.name), c.width), c.margins) << c.name;
        const CategoryCells loaded = mapCategoryToSet(QString::fromLatin1(c.name), c.width);
        if (Find(QString::fromLatin1(c.name))) {
            EXPECT_EQ(loaded.cells.front().margin, c.margins) << c.name;
        }
    }
}

TEST(SymbolCategories, ColourableSetsAreExactlyTheFour)
{
    QStringList colourable;
    for (const QString& name : CategoryList(true))
        if (MapFontCategoryToColorable(name))
            colourable.append(name);
    EXPECT_EQ(colourable, (QStringList{"Transport And Map Symbols", "Emoticons", "Symbols 2", "Symbols Pictographs"}));
    EXPECT_FALSE(MapFontCategoryToColorable(QStringLiteral("Unknown")));
    for (const SymbolCategory& category : All())
        EXPECT_EQ(category.fontName, QStringLiteral("Arial")) << category.name.toStdString();
}

TEST(SymbolCategories, CharacterTextUsesSurrogatePairsAboveTheBasicPlane)
{
    EXPECT_EQ(CharacterText(0x2703), QString(QChar(0x2703)));
    const QString smile = CharacterText(0x1F600);
    ASSERT_EQ(smile.size(), 2);
    EXPECT_TRUE(smile.at(0).isHighSurrogate());
    EXPECT_EQ(smile.toUcs4().front(), 0x1F600u);
    EXPECT_TRUE(CharacterText(0xD800).isEmpty());
    EXPECT_TRUE(CharacterText(0x110000).isEmpty());
}

TEST(SymbolCategories, SelectCharFromRange)
{
    const std::vector<SymbolCell> cells = mapCategoryToSet(QStringLiteral("Dingbats"), 800).cells;
    const std::vector<SymbolCell> none;
    const struct {
        const char* what;
        const std::vector<SymbolCell>* cells;
        qint64 wanted;
        int current;
        int expected;
    } cases[] = {
        {"wanted present", &cells, 0x2706, 7, 2},
        {"zero means first", &cells, 0, 7, 0},
        {"negative means first", &cells, -5, 7, 0},
        {"absent falls back to first", &cells, 0x2705, 7, 0},
        {"beyond 32 bits of char", &cells, 0x1'0000'2706LL, 7, 0},
        {"empty grid keeps selection", &none, 0x2706, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectCharFromRange(*c.cells, 0x2703, c.wanted, c.current), c.expected) << c.what;
}

// Every offered cell must draw a real glyph of its own font: no fallback to another family, no missing glyph.
TEST(SymbolCategories, EveryOfferedCodePointHasAGlyphInItsFont)
{
    QFont font(QString::fromLatin1(SymbolFontFamily));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(60);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), QString::fromLatin1(SymbolFontFamily)) << "the symbol font is not installed";
    for (const SymbolCategory& category : All()) {
        int missing = 0;
        for (const SymbolCell& cell : mapCategoryToSet(category.name, 1024).cells) {
            EXPECT_EQ(cell.fontFamily, raw.familyName());
            const QList<quint32> glyphs = raw.glyphIndexesForString(cell.text);
            const bool drawn =
                glyphs.size() == 1 && glyphs.front() != 0 && !raw.pathForGlyph(glyphs.front()).boundingRect().isEmpty();
            if (!drawn && ++missing <= 5)
                ADD_FAILURE() << category.name.toStdString() << ": U+" << std::hex << quint32(cell.codePoint);
        }
        EXPECT_EQ(missing, 0) << category.name.toStdString();
    }
}

} // namespace
