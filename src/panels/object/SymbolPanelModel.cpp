/*
 * Keeps what the symbol controls show (list, grid, selected cell, colouring flags) and passes the
 * user's choices to the designer page. SetEmbellishmentUI fills that state from the selection
 * without calling a setter; the handlers then change objects and state together. The list and size
 * handlers do nothing while acceptChanges is false, and a null page is tolerated throughout.
 */
#include "panels/object/SymbolPanelModel.h"

#include "app/state/XSingleton.h"

#include <QLocale>

namespace ApplicationSettings {

namespace SC = SymbolCategories;

SymbolPanelModel::SymbolPanelModel(SymbolPanelDesigner* rootPage, Rad::Iviru::Util::XSingleton& state, int windowWidth)
    : rootPage(rootPage), m_state(state), m_windowWidth(windowWidth)
{
}

// Choosing a set calls five setters, each of which would record its own undo state; with the flag
// off only the final call records one. The flag is set to true afterwards whatever it was before,
// so these calls must not be nested.
template <typename F> void SymbolPanelModel::asOneUndoStep(F&& change)
{
    m_state.SaveUndoState = false;
    change();
    m_state.SaveUndoState = true;
    if (rootPage)
        rootPage->SaveStateForUndo();
}

char32_t SymbolPanelModel::mapCategoryToSet(const QString& category)
{
    SC::CategoryCells loaded = SC::mapCategoryToSet(category, m_windowWidth);
    cells = std::move(loaded.cells);
    // The old index pointed into the replaced cells, so callers must choose a new one.
    cellIndex = -1;
    return loaded.firstCharacter;
}

void SymbolPanelModel::SetEmbellishmentUI(bool scrapbook)
{
    categoryNames = SC::CategoryList(scrapbook);
    const int count = rootPage ? rootPage->GetSelectionObjectsCount() : 0;
    const QString stored = count > 0 ? rootPage->FirstSelectedCategory() : QString();
    // The list offers only the kind's sets: an object that carries another set shows its characters in the
    // grid with nothing chosen in the list.
    categoryIndex = count == 1 ? int(categoryNames.indexOf(stored)) : -1;

    // With several objects the grid follows the first one. With none it shows Dingbats, and the
    // character 0 passed below selects its first cell.
    const QString category = count > 0 ? stored : QStringLiteral("Dingbats");
    const char32_t first = mapCategoryToSet(category);
    cellIndex = SC::SelectCharFromRange(cells, first, count > 0 ? rootPage->FirstSelectedChar() : 0, cellIndex);
    forcedColoringVisible = SC::MapFontCategoryToColorable(category);
}

void SymbolPanelModel::cbFontCategory_SelectionChanged_1(int index)
{
    if (!acceptChanges)
        return;
    categoryIndex = index;
    asOneUndoStep([&] {
        if (index < 0 || index >= categoryNames.size() || !rootPage)
            return;
        const QString name = categoryNames.at(index);
        rootPage->SetEmbellishmentCategory(name);
        const char32_t first = mapCategoryToSet(name);
        const bool colourable = SC::MapFontCategoryToColorable(name);
        forcedColoringVisible = colourable;
        forcedColoringChecked = false;
        rootPage->SetForcedColoring(false);
        rootPage->SetEmbellishmentChar(int(first));
        rootPage->SetText(SC::CharacterText(first));
        rootPage->SetFont(SC::CategoryOrFallback(name).fontName);
        // Cell 0 holds the character just set, because the cells begin with the first range's
        // first code.
        cellIndex = cells.empty() ? -1 : 0;
        fontColoringOn = !colourable;
    });
}

void SymbolPanelModel::TextTableBox_ItemClick(int index)
{
    // Checked before the undo step, so that a click outside the cells records nothing.
    if (index < 0 || index >= int(cells.size()))
        return;
    asOneUndoStep([&] {
        if (!rootPage)
            return;
        const SC::SymbolCell& cell = cells.at(std::size_t(index));
        rootPage->SetEmbellishmentChar(int(cell.codePoint));
        rootPage->SetText(cell.text);
        cellIndex = index;
    });
}

// Shares its work with cbFontSize_SelectionChanged_1: this one acts when the first selected object
// is a symbol, the other when it is not. A single setter needs no undo grouping. Text that is no
// number in the default locale changes nothing.
void SymbolPanelModel::fontSymbolSizeAdjusted_SelectionChanged_1(const QString& name)
{
    if (!acceptChanges || !rootPage || rootPage->GetSelectionObjectsCount() < 1 || !rootPage->FirstSelectedIsSymbol())
        return;
    bool ok = false;
    const double size = QLocale().toDouble(name, &ok);
    if (ok)
        rootPage->SetFontSize(size);
}

void SymbolPanelModel::cbFontSize_SelectionChanged_1(const QString& name)
{
    if (!acceptChanges || !rootPage || rootPage->FirstSelectedIsSymbol())
        return;
    bool ok = false;
    const double size = QLocale().toDouble(name, &ok);
    if (ok)
        rootPage->SetFontSize(size);
}

void SymbolPanelModel::ForcedColoring_Changed(bool checked)
{
    forcedColoringChecked = checked;
    if (!rootPage)
        return;
    rootPage->SetForcedColoring(checked);
    // Font colouring follows the box here, whereas choosing a set turns it on for sets that are
    // not colourable.
    fontColoringOn = checked;
}

} // namespace ApplicationSettings
