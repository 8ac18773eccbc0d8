/*
 * Passes the symbol mode's changes to the page and reads back the selected symbol. The setters
 * forward unconditionally, while the FirstSelected getters first ask for the selection count and
 * answer with a neutral value when nothing is selected.
 */
#include "panels/object/LabelPageSymbolDesigner.h"

#include "designer/LabelPage.h"

namespace ApplicationSettings {

void LabelPageSymbolDesigner::SetEmbellishmentCategory(const QString& category)
{
    m_page.SetEmbellishmentCategory(category);
}

void LabelPageSymbolDesigner::SetEmbellishmentChar(int codePoint)
{
    m_page.SetEmbellishmentChar(codePoint);
}

void LabelPageSymbolDesigner::SetText(const QString& text)
{
    m_page.SetText(text);
}

void LabelPageSymbolDesigner::SetFont(const QString& family)
{
    m_page.SetFont(family);
}

void LabelPageSymbolDesigner::SetFontSize(double size)
{
    m_page.SetFontSize(size);
}

void LabelPageSymbolDesigner::SetForcedColoring(bool forced)
{
    m_page.SetForcedColoring(forced);
}

// None of the setters above calls this, so the caller chooses when an undo state is taken.
void LabelPageSymbolDesigner::SaveStateForUndo()
{
    m_page.SaveStateForUndo();
}

int LabelPageSymbolDesigner::GetSelectionObjectsCount() const
{
    return m_page.GetSelectionObjectsCount();
}

// The count is tested first, so the page's symbol query is not made for an empty selection.
bool LabelPageSymbolDesigner::FirstSelectedIsSymbol() const
{
    return m_page.GetSelectionObjectsCount() > 0 && m_page.GetIsSymbolText();
}

QString LabelPageSymbolDesigner::FirstSelectedCategory() const
{
    return m_page.GetSelectionObjectsCount() > 0 ? m_page.GetEmbellishmentCategory() : QString();
}

int LabelPageSymbolDesigner::FirstSelectedChar() const
{
    return m_page.GetSelectionObjectsCount() > 0 ? m_page.GetEmbellishmentChar() : 0;
}

} // namespace ApplicationSettings
