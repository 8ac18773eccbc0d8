/*
 * Adapts the page to the interface the symbol mode works with, so that mode needs no knowledge of
 * LabelPage itself. The object holds nothing but a reference to the page.
 */
#pragma once
// The symbol mode's designer calls on the real designer page, through its property bridge.

#include "panels/object/SymbolPanelDesigner.h"

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class LabelPageSymbolDesigner : public SymbolPanelDesigner {
public:
    explicit LabelPageSymbolDesigner(Rad::Iviru::XCanvas::LabelPage& page) : m_page(page) {}

    void SetEmbellishmentCategory(const QString& category) override;
    void SetEmbellishmentChar(int codePoint) override;
    void SetText(const QString& text) override;
    void SetFont(const QString& family) override;
    void SetFontSize(double size) override;
    void SetForcedColoring(bool forced) override;
    void SaveStateForUndo() override;

    int GetSelectionObjectsCount() const override;
    bool FirstSelectedIsSymbol() const override;
    QString FirstSelectedCategory() const override;
    int FirstSelectedChar() const override;

private:
    // Not owned: the page must outlive this object, and being a reference it cannot be pointed at
    // another page later.
    Rad::Iviru::XCanvas::LabelPage& m_page;
};

} // namespace ApplicationSettings
