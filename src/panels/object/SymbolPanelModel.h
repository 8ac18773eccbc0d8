#pragma once
// The text panel's symbol mode as values: the category list, the character grid and the forced-colouring box,
// with the handlers that turn a category change or a character pick into designer calls, each one undo state.
// Widgets mirror this model.

#include "panels/object/SymbolCategories.h"
#include "panels/object/SymbolPanelDesigner.h"

#include <QStringList>

#include <vector>

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace ApplicationSettings {

class SymbolPanelModel {
public:
    SymbolPanelModel(SymbolPanelDesigner* rootPage, Rad::Iviru::Util::XSingleton& state, int windowWidth);

    // ---- Controls ----
    QStringList categoryNames; // cbFontCategory items
    int categoryIndex = -1; // its selection
    std::vector<SymbolCategories::SymbolCell> cells; // TextTableBox items
    int cellIndex = -1; // its selection
    bool forcedColoringVisible = false;
    bool forcedColoringChecked = false;
    bool fontColoringOn = true; // the font colour, fill style and opacity controls
    bool acceptChanges = false;

    // ---- Operations ----
    // Symbol mode: fills the category list for the document kind, selects the single object's category,
    // loads the grid of the first object's category ("Dingbats" when nothing is selected) and selects its char.
    void SetEmbellishmentUI(bool scrapbook);
    // Fills the grid and answers the category's first character.
    char32_t mapCategoryToSet(const QString& category);

    // ---- Handlers ----
    void cbFontCategory_SelectionChanged_1(int index);
    void TextTableBox_ItemClick(int index);
    // The symbol size list; `name` is the picked size's text.
    void fontSymbolSizeAdjusted_SelectionChanged_1(const QString& name);
    // The text size list, which a symbol object ignores.
    void cbFontSize_SelectionChanged_1(const QString& name);
    void ForcedColoring_Changed(bool checked);

private:
    // Setters called inside record nothing; one undo state is taken when it ends.
    template <typename F> void asOneUndoStep(F&& change);

    SymbolPanelDesigner* rootPage;
    Rad::Iviru::Util::XSingleton& m_state;
    int m_windowWidth;
};

} // namespace ApplicationSettings
