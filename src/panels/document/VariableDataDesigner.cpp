/*
 * Passes the variable-data panel's requests straight on to the designer page, except for reopening
 * the panel, which waits for the event loop.
 */
#include "panels/document/VariableDataDesigner.h"

#include "designer/LabelPage.h"
#include "designer/PanelHost.h"

#include <QTimer>

namespace ApplicationSettings {

void LabelPageVariableDataDesigner::ResetCounterText(const QString& name, const QString& text)
{
    m_page.ResetCounterText(name, text);
}

void LabelPageVariableDataDesigner::NoteDocumentChanged()
{
    m_page.NoteDocumentChanged();
}

void LabelPageVariableDataDesigner::ResetExcelText(const QString& name, const QString& text)
{
    m_page.ResetExcelText(name, text);
}

void LabelPageVariableDataDesigner::ResetFieldText(const QString& name, const QString& text)
{
    m_page.ResetFieldText(name, text);
}

void LabelPageVariableDataDesigner::TurnOnOffCoverUpPage(bool on)
{
    m_page.TurnOnOffCoverUpPage(on);
}

void LabelPageVariableDataDesigner::FieldsSetup()
{
    // The panel asking is still running its handler: the new one is built once that has returned.
    Rad::Iviru::XCanvas::LabelPage* page = &m_page;
    // The page is the timer's context, so nothing runs if it is destroyed first. The lambda holds
    // the page and not this adapter, and looks up the host only when it runs; without a docked
    // host it does nothing.
    QTimer::singleShot(0, page, [page] {
        if (auto* host = dynamic_cast<Rad::Iviru::XCanvas::DockedPanelHost*>(page->CurrentPanelHost()))
            host->FieldsSetup();
    });
}

} // namespace ApplicationSettings
