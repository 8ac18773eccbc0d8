#pragma once
// What the text panel's symbol mode needs of the designer page: the setters of the selected objects (each
// records an undo state while XSingleton.SaveUndoState is set), the explicit undo record, and the first
// selected object's symbol values.

#include <QString>

namespace ApplicationSettings {

class SymbolPanelDesigner {
public:
    virtual ~SymbolPanelDesigner() = default;

    virtual void SetEmbellishmentCategory(const QString& category) = 0;
    virtual void SetEmbellishmentChar(int codePoint) = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetFont(const QString& family) = 0;
    virtual void SetFontSize(double size) = 0;
    virtual void SetForcedColoring(bool forced) = 0;
    virtual void SaveStateForUndo() = 0;

    virtual int GetSelectionObjectsCount() const = 0;
    // The first selected object's values; false, empty and 0 when nothing is selected.
    virtual bool FirstSelectedIsSymbol() const = 0;
    virtual QString FirstSelectedCategory() const = 0;
    virtual int FirstSelectedChar() const = 0;
};

} // namespace ApplicationSettings
