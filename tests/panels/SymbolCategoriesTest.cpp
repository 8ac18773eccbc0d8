/*
 * Follows the symbol sets from their tables to the printed page. A set is found by name, its
 * ranges become code points, and these become cells whose size and margin depend on the page
 * width. The first tests compare such results with values written out by hand. The later ones
 * examine the fonts themselves, through QRawFont, the fontconfig tools and a PDF, so fc-scan,
 * fc-query and pdffonts must be installed along with the fonts.
 */
#include "panels/object/SymbolCategories.h"

#include "canvas/XText.h"
#include "platform/ui/RenderTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings::SymbolCategories;
using platform::ui::Thickness;

// The flag adds four ornament sets, one before "Five Fold Ornaments" and three after it, while the
// eleven sets that follow stay the same. The lists are compared as a whole, so a change of order
// fails too.
TEST(SymbolCategories, ListOrderPerDocumentKind)
{
    const QStringList segoe{
        "Dingbats",         "Geometric Shapes", "Letter Symbols", "Transport And Map Symbols", "Emoticons",
        "Symbols Arrows",   "Symbols 1",        "Symbols 2",      "Symbols Pictographs",       "Mathematical Symbols",
        "Technical Symbols"};
    EXPECT_EQ(CategoryList(false), QStringList{"Five Fold Ornaments"} + segoe);
    EXPECT_EQ(CategoryList(true),
              QStringList({"Wreath", "Five Fold Ornaments", "Ninety Stars", "Faux Snow", "Symmetry Patterns"}) + segoe);
    // The flower sets are never offered, yet known: an object that carries one opens in it.
    for (const char* flowers : {"IM FELL FLOWERS 1", "IM FELL FLOWERS 2"}) {
        // The next line reads through the pointer, so a set that is not found must end the test
        // here.
        ASSERT_NE(Find(QString::fromLatin1(flowers)), nullptr) << flowers;
        EXPECT_FALSE(Find(QString::fromLatin1(flowers))->offered);
    }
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
        {"Wreath", 64, 0x22},
        {"Five Fold Ornaments", 143, 0x21},
        {"Symmetry Patterns", 90, 0x21},
        {"Faux Snow", 94, 0x21},
        {"Ninety Stars", 90, 0x21},
        {"IM FELL FLOWERS 1", 29, 0x41},
        {"IM FELL FLOWERS 2", 47, 0x41},
    };
    // A set added to the table without a row here fails at once, instead of going untested.
    ASSERT_EQ(All().size(), std::size(cases));
    for (const auto& c : cases) {
        const CategoryCells loaded = mapCategoryToSet(QString::fromLatin1(c.name), 800);
        EXPECT_EQ(loaded.cells.size(), c.count) << c.name;
        EXPECT_EQ(loaded.firstCharacter, c.first) << c.name;
        // Calling front() on an empty vector is undefined, so the test has to stop before it.
        ASSERT_FALSE(loaded.cells.empty());
        EXPECT_EQ(loaded.cells.front().codePoint, c.first) << c.name;
    }
}

TEST(SymbolCategories, SymbolsOneAndTwoSplitTheMiscellaneousBlockWithoutOverlap)
{
    std::vector<char32_t> one = CodePoints(*Find("Symbols 1"));
    const std::vector<char32_t> two = CodePoints(*Find("Symbols 2"));
    // The counts alone would not reveal a code point listed in both sets, so each one of the
    // second set is looked up in the first.
    for (char32_t c : two)
        EXPECT_EQ(std::count(one.begin(), one.end(), c), 0) << std::hex << quint32(c);
    // Together they leave out only the few code points neither names.
    one.insert(one.end(), two.begin(), two.end());
    std::sort(one.begin(), one.end());
    // 206 code points from the first set and 45 from the second make 251.
    EXPECT_EQ(one.size(), 251u);
    EXPECT_TRUE(std::is_sorted(one.begin(), one.end()));
}

// An empty name, a near miss and a plainly wrong name all load the pictographs, so the grid is not
// left empty.
TEST(SymbolCategories, UnknownNameLoadsPictographs)
{
    for (const QString& name : {QString(), QStringLiteral("IM FELL FLOWERS 3"), QStringLiteral("No such set")}) {
        const CategoryCells loaded = mapCategoryToSet(name, 1200);
        EXPECT_EQ(loaded.firstCharacter, char32_t(0x1F300)) << name.toStdString();
        EXPECT_EQ(loaded.cells.size(), 429u);
    }
}

// The wide sizes begin at exactly 1024, so most sets appear on one or both sides of that border:
// "Dingbats" has {50, 55, 70} at 1023 and {60, 75, 80} at 1024. The flower sets have only their
// first number set.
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
        {"Wreath", 1023, {46, 58, 70}},
        {"Wreath", 1024, {60, 83, 70}},
        {"Five Fold Ornaments", 1023, {60, 58, 70}},
        {"Five Fold Ornaments", 1024, {70, 83, 70}},
        {"Symmetry Patterns", 1024, {80, 83, 70}},
        {"Faux Snow", 1023, {60, 58, 70}},
        {"Ninety Stars", 1024, {60, 83, 70}},
        {"IM FELL FLOWERS 1", 1023, {25, 0, 0}},
        {"IM FELL FLOWERS 2", 1024, {25, 0, 0}},
    };
    for (const auto& c : cases) {
        const CategoryCells loaded = mapCategoryToSet(QString::fromLatin1(c.name), c.width);
        // Sets hold up to 429 cells that share one size, so the test stops at the first wrong one
        // instead of repeating the same failure.
        for (const SymbolCell& cell : loaded.cells)
            ASSERT_EQ(cell.size, c.size) << c.name << " at " << c.width;
    }
}

// Some sets change their margins at 1024 and others, such as "Technical Symbols", keep them. A
// margin may be negative, as the right one of "Symmetry Patterns" is. A name that is not a set
// still gets margins, the same as "Dingbats".
TEST(SymbolCategories, MarginsByCategoryAndWidth)
{
    const struct {
        const char* name;
        int width;
        Thickness margins;
    } cases[] = {
        {"Technical Symbols", 1023, Thickness(8, 13, 6, 14)},
        {"Technical Symbols", 1024, Thickness(8, 13, 6, 14)},
        {"Dingbats", 1023, Thickness(20, 6, 5, 10)},
        {"Symbols Pictographs", 1024, Thickness(20, 6, 5, 10)},
        {"Not a set", 1024, Thickness(20, 6, 5, 10)},
        {"Ninety Stars", 1023, Thickness(11, 12, 8, 7)},
        {"Ninety Stars", 1024, Thickness(17, 12, 0, 7)},
        {"Faux Snow", 1023, Thickness(16, 16, 3, 3)},
        {"Symmetry Patterns", 1024, Thickness(23, 16, -6, 3)},
        {"Five Fold Ornaments", 1023, Thickness(11, 14, 8, 12)},
        {"Five Fold Ornaments", 1024, Thickness(14, 13, 3, 12)},
        {"Wreath", 1023, Thickness(7, 17, 9, 2)},
        {"Wreath", 1024, Thickness(14, 14, 3, 5)},
        {"IM FELL FLOWERS 1", 1024, Thickness(20, 6, 5, 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupSymbolMargins(QString::fromLatin1(c.name), c.width), c.margins) << c.name;
        const CategoryCells loaded = mapCategoryToSet(QString::fromLatin1(c.name), c.width);
        // The cells of an unknown name are those of the pictographs it falls back to, so only
        // known sets have their cells compared with the row.
        if (Find(QString::fromLatin1(c.name))) {
            EXPECT_EQ(loaded.cells.front().margin, c.margins) << c.name;
        }
    }
}

TEST(SymbolCategories, ColourableSetsAreExactlyTheFour)
{
    QStringList colourable;
    // Names are collected in list order, so the expected list below has to keep that order as
    // well.
    for (const QString& name : CategoryList(true))
        if (MapFontCategoryToColorable(name))
            colourable.append(name);
    EXPECT_EQ(colourable, (QStringList{"Transport And Map Symbols", "Emoticons", "Symbols 2", "Symbols Pictographs"}));
    EXPECT_FALSE(MapFontCategoryToColorable(QStringLiteral("Unknown")));
    // Holds only the sets with a font file of their own; a set not found here is expected to use
    // "Arial".
    const QMap<QString, QString> ornamentFonts{{"Wreath", "Laurel wreath.ttf"},
                                               {"Ninety Stars", "90stars.ttf"},
                                               {"Faux Snow", "fauxsnow.ttf"},
                                               {"Symmetry Patterns", "symmetry.ttf"},
                                               {"Five Fold Ornaments", "FivefoldOrnamentsEtc.ttf"},
                                               {"IM FELL FLOWERS 1", "FeFlow1.otf"},
                                               {"IM FELL FLOWERS 2", "FeFlow2.otf"}};
    for (const SymbolCategory& category : All()) {
        EXPECT_EQ(category.fontName, ornamentFonts.value(category.name, QStringLiteral("Arial")))
            << category.name.toStdString();
        // This loop runs over all sets, so it also covers the two flower sets, which the offered
        // list leaves out.
        EXPECT_FALSE(ornamentFonts.contains(category.name) && category.colourable) << category.name.toStdString();
    }
}

TEST(SymbolCategories, CharacterTextUsesSurrogatePairsAboveTheBasicPlane)
{
    EXPECT_EQ(CharacterText(0x2703), QString(QChar(0x2703)));
    // This character lies above 0xFFFF, so it takes two QChars, and toUcs4 joins them into one
    // code point again.
    const QString smile = CharacterText(0x1F600);
    ASSERT_EQ(smile.size(), 2);
    EXPECT_TRUE(smile.at(0).isHighSurrogate());
    EXPECT_EQ(smile.toUcs4().front(), 0x1F600u);
    // Half of a surrogate pair is not a character, and 0x10FFFF is the last code point, so both
    // values give empty text.
    EXPECT_TRUE(CharacterText(0xD800).isEmpty());
    EXPECT_TRUE(CharacterText(0x110000).isEmpty());
}

TEST(SymbolCategories, SelectCharFromRange)
{
    const std::vector<SymbolCell> cells = mapCategoryToSet(QStringLiteral("Dingbats"), 800).cells;
    const std::vector<SymbolCell> none;
    // The result is an index into the cells: 0x2706 is the third "Dingbats" cell and gives 2,
    // while 0x2705 is not in the set and gives 0. The current index of 7 matches none of the
    // expected results, so keeping it by mistake would show. Only an empty grid keeps the current
    // index.
    const struct {
        const char* what;
        const std::vector<SymbolCell>* cells;
        // The wanted value has 64 bits and must be compared in full. Cut to 32 bits, 0x100002706
        // would become 0x2706 and select index 2 instead of 0.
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
    for (const SymbolCategory& category : All()) {
        QFont font(DrawingFamily(category));
        font.setStyleStrategy(QFont::NoFontMerging);
        font.setPixelSize(60);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        // Qt quietly picks another family when the wanted one is not installed, and the glyph
        // checks would then test the wrong font.
        ASSERT_EQ(raw.familyName(), category.family) << "the font of " << category.name.toStdString() << " is missing";
        int missing = 0;
        for (const SymbolCell& cell : mapCategoryToSet(category.name, 1024).cells) {
            EXPECT_EQ(cell.fontFamily, raw.familyName());
            const QList<quint32> glyphs = raw.glyphIndexesForString(cell.text);
            // Glyph 0 is the font's sign for a missing character. Exactly one glyph is expected,
            // also for text made of a surrogate pair, and its outline must not be empty, since a
            // blank cell would be no use in the grid.
            const bool drawn =
                glyphs.size() == 1 && glyphs.front() != 0 && !raw.pathForGlyph(glyphs.front()).boundingRect().isEmpty();
            // The counter rises only for cells that fail, and the first five of a set are named.
            // The total is checked after the loop.
            if (!drawn && ++missing <= 5)
                ADD_FAILURE() << category.name.toStdString() << ": U+" << std::hex << quint32(cell.codePoint);
        }
        EXPECT_EQ(missing, 0) << category.name.toStdString();
    }
}

// Waits at most 60 seconds and returns only the standard output. A program that does not start
// gives an empty string, not an error.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The code points of an fc-query charset ("20-21 23-26 41").
std::vector<char32_t> charsetCodePoints(const QString& charset)
{
    std::vector<char32_t> points;
    for (const QString& part : charset.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A part without a dash stays in one piece, so its first and last code point are the same:
        // "41" gives only 0x41, while "23-26" gives four code points.
        const QStringList ends = part.split(QLatin1Char('-'));
        const uint first = ends.first().toUInt(nullptr, 16);
        const uint last = ends.last().toUInt(nullptr, 16);
        for (uint c = first; c <= last; ++c)
            points.push_back(c);
    }
    return points;
}

// Each ornament font our build draws, read by fontconfig: its family is the set's, and it maps every code point
// the set lists.
TEST(SymbolCategories, GeneratedOrnamentFontsCarryTheirFamilyAndEveryCodePoint)
{
    int ornaments = 0;
    for (const SymbolCategory& category : All()) {
        // Sets without a font file of their own have nothing to inspect here.
        if (category.fontFile.isEmpty())
            continue;
        // Counting the sets keeps the test from passing merely because all of them were skipped.
        ++ornaments;
        const QString path = FontFilePath(category);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(runTool("fc-scan", {"--format", "%{family}", path}), category.family) << path.toStdString();
        const std::vector<char32_t> mapped = charsetCodePoints(runTool("fc-query", {"--format", "%{charset}", path}));
        for (char32_t c : CodePoints(category))
            EXPECT_TRUE(std::find(mapped.begin(), mapped.end(), c) != mapped.end())
                << category.name.toStdString() << ": U+" << std::hex << quint32(c);
    }
    EXPECT_EQ(ornaments, 7);
    EXPECT_TRUE(QFile::exists(QFileInfo(FontFilePath(*Find("Wreath"))).dir().filePath("README.md")));
}

// A symbol object of each ornament set, drawn through the render path into a PDF: pdffonts lists the set's font
// (by the PostScript name fc-scan reads from the file), embedded.
TEST(SymbolCategories, AnOrnamentSymbolPrintsWithItsFontEmbedded)
{
    // The folder and the PDFs in it are deleted when the test ends. Each set writes a file named
    // after its font file, so none overwrites another.
    QTemporaryDir folder;
    for (const SymbolCategory& category : All()) {
        if (category.fontFile.isEmpty())
            continue;
        auto symbol = std::make_shared<Rad::Iviru::XCanvas::XText>();
        symbol->InitializeSymbolText();
        symbol->embellishCategory = category.name;
        symbol->embellishChar = int(FirstCharacter(category));
        // For an ornament set this is a file name such as "fauxsnow.ttf", not a family, so the
        // test also shows that the object is drawn with the font behind that name.
        symbol->FontName = category.fontName;
        symbol->TextValue = CharacterText(FirstCharacter(category));
        symbol->FontSize = 60;
        symbol->width = 120;
        symbol->height = 120;
        const auto element = symbol->GetNewElement();
        ASSERT_NE(element, nullptr);
        const QString pdf = folder.filePath(category.fontFile + QStringLiteral(".pdf"));
        {
            // The PDF is finished when the painter and the writer are destroyed, in that order, at
            // the end of this inner block. Without the block, pdffonts would read an incomplete
            // file.
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            platform::ui::RenderElement(painter, *element, QRectF(0, 0, 1200, 1200));
        }
        const QString postscript = runTool("fc-scan", {"--format", "%{postscriptname}", FontFilePath(category)});
        const QString fonts = runTool("pdffonts", {pdf});
        bool embedded = false;
        // A font embedded in part carries a tag and a plus sign before its name, so the line is
        // searched for the name instead of compared with it. One matching line is enough.
        for (const QString& line : fonts.split(QLatin1Char('\n')))
            embedded |= line.contains(postscript) && line.contains(QStringLiteral(" yes "));
        EXPECT_TRUE(embedded) << category.name.toStdString() << " wants " << postscript.toStdString() << " in\n"
                              << fonts.toStdString();
    }
}

} // namespace
