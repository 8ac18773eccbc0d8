#pragma once
// The symbol sets a symbol text object picks its character from: each set's code points, the font its cells
// draw in, cell sizes and margins by window width, and whether its characters take the text colours.
// The symbol sets are drawn from a freely licensed font the install script provides; the ornament sets from
// the fonts our build draws (tools/ornaments), packaged in the assets folder "ScrapBookFonts".

#include "canvas/XText.h"
#include "platform/ui/Border.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ApplicationSettings::SymbolCategories {

// Windows at least this wide use the larger cells and their margins.
constexpr int WideWindowWidth = 1024;

// The family every offered set is drawn in, the one the label draws the picked symbol in.
using Rad::Iviru::XCanvas::SymbolFontFamily;

struct CodeRange {
    char32_t first = 0;
    char32_t last = 0;
};

// Font size and cell box of one grid cell; a width or height of 0 leaves the cell to size itself.
struct CellSize {
    int fontSize = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CellSize&) const = default;
};

struct SymbolCategory {
    QString name;
    std::vector<CodeRange> ranges;
    CellSize narrow;
    CellSize wide;
    bool colourable = false;
    bool scrapbookOnly = false;
    // The font name a symbol object gets when its set is chosen.
    QString fontName;
    // The family the cells draw in, and for an ornament set the packaged file that holds it.
    QString family;
    QString fontFile;
    // Listed for the user to choose; a set that is not is still shown for an object that carries it.
    bool offered = true;
    std::optional<platform::ui::Thickness> narrowMargins;
    std::optional<platform::ui::Thickness> wideMargins;
};

// One cell of the character grid.
struct SymbolCell {
    char32_t codePoint = 0;
    QString text;
    QString fontFamily;
    CellSize size;
    platform::ui::Thickness margin;
};

const platform::ui::Thickness& DefaultMargins();

// Every offered set, in table order.
const std::vector<SymbolCategory>& All();

// The set of that name, or null when it is not offered.
const SymbolCategory* Find(const QString& name);

// The set a stored name shows: unknown names show "Symbols Pictographs".
const SymbolCategory& CategoryOrFallback(const QString& name);

// The names of the category list, in list order, for the document kind.
QStringList CategoryList(bool scrapbook);

// The family to draw the set's cells in, its packaged font loaded first for an ornament set; the symbol family
// when that file cannot be loaded.
QString DrawingFamily(const SymbolCategory& category);
// The packaged file of an ornament set (empty for the others).
QString FontFilePath(const SymbolCategory& category);

std::vector<char32_t> CodePoints(const SymbolCategory& category);
char32_t FirstCharacter(const SymbolCategory& category);
CellSize CellSizeFor(const SymbolCategory& category, int windowWidth);
platform::ui::Thickness SetupSymbolMargins(const QString& name, int windowWidth);
bool MapFontCategoryToColorable(const QString& name);

// The text of one code point: a surrogate pair above U+FFFF; empty for values that are no code point.
QString CharacterText(char32_t codePoint);

// The grid's cells for a category (unknown names load the fallback set) and the set's first character.
struct CategoryCells {
    std::vector<SymbolCell> cells;
    char32_t firstCharacter = 0;
};
CategoryCells mapCategoryToSet(const QString& name, int windowWidth);

// The cell to select for a wanted character (≤ 0 means the first character): the first cell holding it,
// else the first cell holding the set's first character, else the current selection.
int SelectCharFromRange(const std::vector<SymbolCell>& cells, char32_t firstCharacter, qint64 wanted, int currentIndex);

} // namespace ApplicationSettings::SymbolCategories
