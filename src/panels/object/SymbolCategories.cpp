/*
 * Holds the table of symbol sets and turns a set's name and the window width into the cells of the
 * character grid. The table is built on first use and never changes afterwards; lookups go through
 * Find, which compares names exactly. mapCategoryToSet ties the parts together: it resolves the
 * name, picks size and margins for the width, finds the drawing family and makes one cell per code
 * point. SelectCharFromRange then turns a stored character into an index in those cells.
 */
#include "panels/object/SymbolCategories.h"

#include "platform/ApplicationData.h"

#include "canvas/FontFiles.h"

#include <QDir>

#include <algorithm>
#include <tuple>

namespace ApplicationSettings::SymbolCategories {

namespace {

using platform::ui::Thickness;

// Most sets share the plain cell; the technical and mathematical sets use their own.
constexpr CellSize PlainNarrow{50, 55, 70};
// Plain sets go from a font size of 50 in a 55 by 70 cell to 60 in 75 by 80 once the window is
// 1024 wide.
constexpr CellSize PlainWide{60, 75, 80};

// The two font values differ on purpose: fontName is what the symbol object is given, family is
// what the grid draws with. fontFile stays empty, which is how FontFilePath and DrawingFamily
// recognise a set without a packaged font.
SymbolCategory plain(const char* name, std::vector<CodeRange> ranges, bool colourable = false)
{
    SymbolCategory category;
    category.name = QString::fromLatin1(name);
    category.ranges = std::move(ranges);
    category.narrow = PlainNarrow;
    category.wide = PlainWide;
    category.colourable = colourable;
    category.fontName = QStringLiteral("Arial");
    category.family = QString::fromLatin1(SymbolFontFamily);
    return category;
}

// Here fontName and fontFile both hold the file name, while family is the name to ask for once
// that file is loaded. Margins stay unset until the caller fills them in.
SymbolCategory ornament(const char* name, const char* file, const char* family, std::vector<CodeRange> ranges,
                        CellSize narrow, CellSize wide)
{
    SymbolCategory category;
    category.name = QString::fromLatin1(name);
    category.ranges = std::move(ranges);
    category.narrow = narrow;
    category.wide = wide;
    category.fontName = QString::fromLatin1(file);
    category.fontFile = QString::fromLatin1(file);
    category.family = QString::fromLatin1(family);
    return category;
}

std::vector<SymbolCategory> makeCategories()
{
    std::vector<SymbolCategory> all;
    all.push_back(plain("Dingbats", {{0x2703, 0x2704},
                                     {0x2706, 0x2707},
                                     {0x2717, 0x2727},
                                     {0x2729, 0x2733},
                                     {0x2735, 0x2743},
                                     {0x2745, 0x2746},
                                     {0x2748, 0x2753},
                                     {0x2756, 0x2763},
                                     {0x2766, 0x27BF}}));

    // push_back stores a copy, so sizes, margins and flags have to be set before it; later changes
    // to the local variable would not reach the table.
    SymbolCategory technical = plain("Technical Symbols", {{0x2300, 0x2310}, {0x231C, 0x23EF}, {0x23F1, 0x23F2}});
    technical.narrow = {45, 60, 70};
    technical.wide = {48, 69, 70};
    technical.narrowMargins = Thickness(8, 13, 6, 14);
    technical.wideMargins = Thickness(8, 13, 6, 14);
    all.push_back(technical);

    all.push_back(plain("Transport And Map Symbols", {{0x1F680, 0x1F6C4}}, true));
    all.push_back(plain("Letter Symbols", {{0x1F150, 0x1F169}, {0x1F170, 0x1F18F}}));
    all.push_back(plain("Symbols Arrows", {{0x27F0, 0x27FF}, {0x2B00, 0x2B4C}, {0x2B50, 0x2B59}}));
    all.push_back(plain("Emoticons", {{0x1F600, 0x1F640}, {0x1F645, 0x1F64F}}, true));

    SymbolCategory maths = plain("Mathematical Symbols", {{0x27C0, 0x27EF}, {0x2980, 0x29FF}});
    maths.narrow = {52, 51, 70};
    maths.wide = {52, 75, 70};
    all.push_back(maths);

    all.push_back(
        plain("Symbols 1", {{0x2604, 0x260D}, {0x260F, 0x260F}, {0x2613, 0x2613}, {0x2616, 0x261B}, {0x2620, 0x2638},
                            {0x263A, 0x2647}, {0x2654, 0x2660}, {0x2663, 0x2663}, {0x2665, 0x2666}, {0x2669, 0x267A},
                            {0x267C, 0x267E}, {0x2680, 0x2692}, {0x2694, 0x269F}, {0x26A2, 0x26BC}, {0x26BF, 0x26C3},
                            {0x26C6, 0x26CD}, {0x26CF, 0x26D3}, {0x26D5, 0x26E2}, {0x26E4, 0x26E9}, {0x26EB, 0x26F1},
                            {0x26F4, 0x26F4}, {0x26F6, 0x26F9}, {0x26FB, 0x26FC}, {0x26FE, 0x26FF}}));
    // Symbols 1 and Symbols 2 interleave within 0x2600 to 0x26FF and share no code point; only
    // this one is colourable. Moving a character between them means splitting a range in one list
    // and extending the other, as with 0x260E here between 0x260D and 0x260F there.
    all.push_back(plain("Symbols 2",
                        {{0x2600, 0x2603}, {0x260E, 0x260E}, {0x2610, 0x2612}, {0x2614, 0x2615}, {0x2639, 0x2639},
                         {0x2648, 0x2653}, {0x2661, 0x2662}, {0x2664, 0x2664}, {0x2667, 0x2668}, {0x267F, 0x267F},
                         {0x2693, 0x2693}, {0x26A0, 0x26A1}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE},
                         {0x26D4, 0x26D4}, {0x26E3, 0x26E3}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
                         {0x26FA, 0x26FA}, {0x26FD, 0x26FD}},
                        true));
    all.push_back(plain("Geometric Shapes", {{0x25A0, 0x25FF}}));
    all.push_back(plain("Symbols Pictographs",
                        {{0x1F300, 0x1F320},
                         {0x1F330, 0x1F335},
                         {0x1F337, 0x1F37C},
                         {0x1F380, 0x1F393},
                         {0x1F3E0, 0x1F3F0},
                         {0x1F400, 0x1F43E},
                         {0x1F442, 0x1F4E9},
                         {0x1F500, 0x1F518},
                         {0x1F525, 0x1F531},
                         {0x1F534, 0x1F53C},
                         {0x1F5FB, 0x1F5FF}},
                        true));

    SymbolCategory wreath =
        ornament("Wreath", "Laurel wreath.ttf", "Laurus Nobilis",
                 {{0x22, 0x23}, {0x30, 0x39}, {0x41, 0x5A}, {0x61, 0x7A}}, {46, 58, 70}, {60, 83, 70});
    wreath.scrapbookOnly = true;
    wreath.narrowMargins = Thickness(7, 17, 9, 2);
    wreath.wideMargins = Thickness(14, 14, 3, 5);
    all.push_back(wreath);

    SymbolCategory fivefold =
        ornament("Five Fold Ornaments", "FivefoldOrnamentsEtc.ttf", "FivefoldOrnamentsEtc",
                 {{0x21, 0x6A}, {0x6C, 0x7E}, {0xC1, 0xD6}, {0xD8, 0xDA}, {0xE1, 0xF6}, {0xF8, 0xFA}}, {60, 58, 70},
                 {70, 83, 70});
    fivefold.narrowMargins = Thickness(11, 14, 8, 12);
    fivefold.wideMargins = Thickness(14, 13, 3, 12);
    all.push_back(fivefold);

    // Shared by Symmetry Patterns and Ninety Stars; it leaves out 0x22, 0x27 and 0x60.
    const std::vector<CodeRange> patternRanges{{0x21, 0x21}, {0x23, 0x26}, {0x28, 0x5F}, {0x61, 0x7D}};
    SymbolCategory symmetry =
        ornament("Symmetry Patterns", "symmetry.ttf", "Symmetry BRK", patternRanges, {65, 58, 70}, {80, 83, 70});
    SymbolCategory snow =
        ornament("Faux Snow", "fauxsnow.ttf", "Faux Snow BRK", {{0x21, 0x7E}}, {60, 58, 70}, {70, 83, 70});
    // Both sets take the same margins and differ in ranges, font and cell size. The order of the
    // pointers is their order in the table.
    for (SymbolCategory* c : {&symmetry, &snow}) {
        c->scrapbookOnly = true;
        c->narrowMargins = Thickness(16, 16, 3, 3);
        c->wideMargins = Thickness(23, 16, -6, 3);
        all.push_back(*c);
    }

    SymbolCategory stars =
        ornament("Ninety Stars", "90stars.ttf", "90 Stars BRK", patternRanges, {50, 58, 70}, {60, 83, 70});
    stars.scrapbookOnly = true;
    stars.narrowMargins = Thickness(11, 12, 8, 7);
    stars.wideMargins = Thickness(17, 12, 0, 7);
    all.push_back(stars);

    // The flower sets have a font size only: their cells size themselves.
    for (const auto& [name, file, family, ranges] :
         {std::tuple{"IM FELL FLOWERS 1", "FeFlow1.otf", "IM FELL FLOWERS 1",
                     std::vector<CodeRange>{{0x41, 0x5A}, {0x61, 0x63}}},
          std::tuple{"IM FELL FLOWERS 2", "FeFlow2.otf", "IM FELL FLOWERS 2",
                     std::vector<CodeRange>{{0x41, 0x5A}, {0x61, 0x64}, {0x6A, 0x7A}}}}) {
        SymbolCategory flowers = ornament(name, file, family, ranges, {25, 0, 0}, {25, 0, 0});
        // Keeps the set in the table, so Find still returns it for an object that stores its name.
        flowers.offered = false;
        all.push_back(flowers);
    }
    return all;
}

bool wide(int windowWidth)
{
    return windowWidth >= WideWindowWidth;
}

} // namespace

const Thickness& DefaultMargins()
{
    static const Thickness margins(20, 6, 5, 10);
    return margins;
}

const std::vector<SymbolCategory>& All()
{
    // Built once, on the first call. Since the vector is const from then on, the pointers and
    // references handed out by Find and CategoryOrFallback stay valid while the program runs.
    static const std::vector<SymbolCategory> categories = makeCategories();
    return categories;
}

// Sets with offered false are found too; leaving them out of the user's choice is up to
// CategoryList.
const SymbolCategory* Find(const QString& name)
{
    const auto& all = All();
    const auto it = std::find_if(all.begin(), all.end(), [&](const SymbolCategory& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

const SymbolCategory& CategoryOrFallback(const QString& name)
{
    if (const SymbolCategory* category = Find(name))
        return *category;
    // Dereferenced without a check, so a set of exactly this name must stay in makeCategories.
    return *Find(QStringLiteral("Symbols Pictographs"));
}

// The display order is separate from the table order. A new set appears only when its name is
// added here as well, spelled as in makeCategories; a name that Find does not know is skipped
// silently. Without scrapbook, the sets marked scrapbookOnly, such as Wreath, are left out.
QStringList CategoryList(bool scrapbook)
{
    // The list order, ornament sets included; those not offered drop out.
    static const char* const order[] = {"Wreath",           "Five Fold Ornaments", "Ninety Stars",
                                        "Faux Snow",        "Symmetry Patterns",   "Dingbats",
                                        "Geometric Shapes", "Letter Symbols",      "Transport And Map Symbols",
                                        "Emoticons",        "Symbols Arrows",      "Symbols 1",
                                        "Symbols 2",        "Symbols Pictographs", "Mathematical Symbols",
                                        "Technical Symbols"};
    QStringList names;
    for (const char* name : order) {
        const SymbolCategory* category = Find(QString::fromLatin1(name));
        if (category && category->offered && (scrapbook || !category->scrapbookOnly))
            names.append(category->name);
    }
    return names;
}

QString FontFilePath(const SymbolCategory& category)
{
    if (category.fontFile.isEmpty())
        return {};
    // For Wreath this is ScrapBookFonts/Laurel wreath.ttf below the assets folder.
    return QDir(platform::ApplicationData::Current().AssetsFolder())
        .filePath(QStringLiteral("ScrapBookFonts/") + category.fontFile);
}

QString DrawingFamily(const SymbolCategory& category)
{
    if (category.fontFile.isEmpty())
        return category.family;
    // The family in the table is passed along with the path, and the name that comes back is the
    // one used for drawing. An empty answer means no usable font, and the symbol family takes its
    // place.
    const QString loaded = Rad::Iviru::XCanvas::FontFiles::FamilyFrom(FontFilePath(category), category.family);
    return loaded.isEmpty() ? QString::fromLatin1(SymbolFontFamily) : loaded;
}

// Both ends of a range are included, and the ranges keep their listed order. Dingbats therefore
// starts 0x2703, 0x2704, 0x2706, which makes 0x2706 cell 2. Grid indexes depend on this order.
std::vector<char32_t> CodePoints(const SymbolCategory& category)
{
    std::vector<char32_t> points;
    for (const CodeRange& range : category.ranges)
        for (char32_t c = range.first; c <= range.last; ++c)
            points.push_back(c);
    return points;
}

// The first listed range decides the set's default character, so reordering ranges changes it. It
// equals the first entry of CodePoints; a set with no ranges gives 0.
char32_t FirstCharacter(const SymbolCategory& category)
{
    return category.ranges.empty() ? 0 : category.ranges.front().first;
}

CellSize CellSizeFor(const SymbolCategory& category, int windowWidth)
{
    return wide(windowWidth) ? category.wide : category.narrow;
}

// Wreath gets 7, 17, 9, 2 at a width of 1023 and 14, 14, 3, 5 at 1024. A set without margins of
// its own, such as Dingbats, gets the defaults, and so does an unknown name.
Thickness SetupSymbolMargins(const QString& name, int windowWidth)
{
    const SymbolCategory* category = Find(name);
    if (!category)
        return DefaultMargins();
    const auto& own = wide(windowWidth) ? category->wideMargins : category->narrowMargins;
    return own.value_or(DefaultMargins());
}

// An unknown name answers false; the fallback set is not consulted.
bool MapFontCategoryToColorable(const QString& name)
{
    const SymbolCategory* category = Find(name);
    return category && category->colourable;
}

QString CharacterText(char32_t codePoint)
{
    // Surrogate values are not characters by themselves, and nothing above 0x10FFFF is a code
    // point. A valid 0x1F600 becomes the pair 0xD83D, 0xDE00, so the text can be two QChars long.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    const char32_t one[] = {codePoint};
    return QString::fromUcs4(one, 1);
}

CategoryCells mapCategoryToSet(const QString& name, int windowWidth)
{
    const SymbolCategory& category = CategoryOrFallback(name);
    // Asks with the resolved name, so that the margins belong to the same set as the cells when
    // the fallback was taken.
    const Thickness margin = SetupSymbolMargins(category.name, windowWidth);
    const CellSize size = CellSizeFor(category, windowWidth);
    CategoryCells result;
    result.firstCharacter = FirstCharacter(category);
    // Fetched once before the loop, because for an ornament set it goes through the font file and
    // the answer is the same for every cell.
    const QString family = DrawingFamily(category);
    for (char32_t c : CodePoints(category))
        result.cells.push_back({c, CharacterText(c), family, size, margin});
    return result;
}

int SelectCharFromRange(const std::vector<SymbolCell>& cells, char32_t firstCharacter, qint64 wanted, int currentIndex)
{
    // Compared as 64-bit signed values, so a negative wanted value counts as no character instead
    // of wrapping to a large code. In Dingbats a wanted 0x2706 gives index 2, while 0x2705 is in
    // no range and falls back to 0x2703 at index 0.
    const qint64 target = wanted <= 0 ? qint64(firstCharacter) : wanted;
    const auto indexOf = [&](qint64 code) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (qint64(cells[i].codePoint) == code)
                return int(i);
        return -1;
    };
    if (const int at = indexOf(target); at >= 0)
        return at;
    if (const int at = indexOf(qint64(firstCharacter)); at >= 0)
        return at;
    // Reached when not even the first character has a cell, as in an empty grid.
    return currentIndex;
}

} // namespace ApplicationSettings::SymbolCategories
