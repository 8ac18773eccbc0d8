/*
 * Lets the sheet panels read and change the designer page without knowing its class. Label fill
 * and stroke queries, undo calls and the background picture go straight to the page. Work that
 * concerns the surrounding document goes to the panel host, which hostOf looks up afresh on each
 * call.
 */
#include "panels/document/LabelPageSheetDesigner.h"

#include "designer/LabelPage.h"
#include "designer/PanelHost.h"

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::DockedPanelHost;

namespace {

// The cast gives null when the page has no host or one of another type, so every caller has to
// test the result.
DockedPanelHost* hostOf(Rad::Iviru::XCanvas::LabelPage& page)
{
    return dynamic_cast<DockedPanelHost*>(page.CurrentPanelHost());
}

} // namespace

QWidget* LabelPageSheetDesigner::WindowSource()
{
    return &m_page;
}

void LabelPageSheetDesigner::InitAll()
{
    m_page.InitAll();
    // Only now, with a label really created, does the document lose its name, save file and stacking.
    if (DockedPanelHost* host = hostOf(m_page))
        host->NewTemplateApplied();
}

// With a docked host the rebuild is left entirely to it; otherwise the page is only redrawn, so a
// new sheet still shows.
void LabelPageSheetDesigner::InitAllForCustomTemplate()
{
    if (DockedPanelHost* host = hostOf(m_page))
        host->InitAllForCustomTemplate();
    else
        m_page.RedrawPage();
}

void LabelPageSheetDesigner::ClearUndoRedo()
{
    m_page.ClearUndoRedo();
}

void LabelPageSheetDesigner::SaveStateForUndo()
{
    m_page.SaveStateForUndo();
}

QString LabelPageSheetDesigner::GetLabelFillStyle() const
{
    return m_page.GetLabelFillStyle();
}

QColor LabelPageSheetDesigner::GetLabelBackgroundColor() const
{
    return m_page.GetLabelBackgroundColor();
}

QColor LabelPageSheetDesigner::GetLabelGradientStartColor() const
{
    return m_page.GetLabelGradientStartColor();
}

QColor LabelPageSheetDesigner::GetLabelGradientStopColor() const
{
    return m_page.GetLabelGradientStopColor();
}

QString LabelPageSheetDesigner::GetLabelGradientDirection() const
{
    return m_page.GetLabelGradientDirection();
}

double LabelPageSheetDesigner::GetLabelGradientRatio() const
{
    return m_page.GetLabelGradientRatio();
}

double LabelPageSheetDesigner::GetLabelFillOpacity() const
{
    return m_page.GetLabelFillOpacity();
}

QColor LabelPageSheetDesigner::GetLabelStrokeColor() const
{
    return m_page.GetLabelStrokeColor();
}

QString LabelPageSheetDesigner::GetLabelStrokeStyle() const
{
    return m_page.GetLabelStrokeStyle();
}

double LabelPageSheetDesigner::GetLabelStrokeThickness() const
{
    return m_page.GetLabelStrokeThickness();
}

void LabelPageSheetDesigner::SetTemplateBackgroundImageName(const QString& name)
{
    m_page.SetTemplateBackgroundImageName(name);
}

void LabelPageSheetDesigner::SetTemplateBackgroundImageWithRotatedSupport(std::shared_ptr<QIODevice> stream,
                                                                          std::shared_ptr<QImage> bitmap,
                                                                          std::shared_ptr<QImage> rotatedBitmap)
{
    // The pointers arrived by value, so moving them hands this call's share of the picture to the
    // page without another reference count.
    m_page.SetTemplateBackgroundImageWithRotatedSupport(std::move(stream), std::move(bitmap), std::move(rotatedBitmap));
}

// Unlike InitAllForCustomTemplate this has no fallback: without a docked host the call does
// nothing and no panel opens.
void LabelPageSheetDesigner::Customize()
{
    if (DockedPanelHost* host = hostOf(m_page))
        host->Customize(nullptr, nullptr);
}

} // namespace ApplicationSettings
