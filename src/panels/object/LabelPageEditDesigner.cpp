/*
 * Passes the shared edit controls' calls straight to the designer page held by reference, so the
 * page must outlive this object. Values go on unchanged: no range, colour or selection check is
 * made here, and nothing is stored, so a getter gives what the page reports at that moment.
 */
#include "panels/object/LabelPageEditDesigner.h"

#include "designer/LabelPage.h"

namespace ApplicationSettings {

void LabelPageEditDesigner::SetWidth(double value)
{
    m_page.SetWidth(value);
}

void LabelPageEditDesigner::SetHeight(double value)
{
    m_page.SetHeight(value);
}

void LabelPageEditDesigner::SetFillOpacity(double value)
{
    m_page.SetFillOpacity(value);
}

void LabelPageEditDesigner::SetStrokeThickness(double value)
{
    m_page.SetStrokeThickness(value);
}

void LabelPageEditDesigner::SetGradientRatio(double value)
{
    m_page.SetGradientRatio(value);
}

void LabelPageEditDesigner::SetFillStyle(const QString& value)
{
    m_page.SetFillStyle(value);
}

void LabelPageEditDesigner::SetFillColor(const QColor& value)
{
    m_page.SetFillColor(value);
}

void LabelPageEditDesigner::SetStartColor(const QColor& value)
{
    m_page.SetStartColor(value);
}

void LabelPageEditDesigner::SetEndColor(const QColor& value)
{
    m_page.SetEndColor(value);
}

void LabelPageEditDesigner::SetGradientDirection(const QString& value)
{
    m_page.SetGradientDirection(value);
}

void LabelPageEditDesigner::SetStrokeStyle(const QString& value)
{
    m_page.SetStrokeStyle(value);
}

void LabelPageEditDesigner::SetStrokeColor(const QColor& value)
{
    m_page.SetStrokeColor(value);
}

double LabelPageEditDesigner::GetFillOpacity() const
{
    return m_page.GetFillOpacity();
}

double LabelPageEditDesigner::GetStrokeThickness() const
{
    return m_page.GetStrokeThickness();
}

double LabelPageEditDesigner::GetGradientRatio() const
{
    return m_page.GetGradientRatio();
}

QString LabelPageEditDesigner::GetFillStyle() const
{
    return m_page.GetFillStyle();
}

int LabelPageEditDesigner::GetSelectionObjectsCount() const
{
    return m_page.GetSelectionObjectsCount();
}

// Opens a drag on the page. Setters called before EndSliderDrag run while it is open, so each
// begin needs its matching end.
void LabelPageEditDesigner::BeginSliderDrag()
{
    m_page.BeginPropertyDrag();
}

// Closes the drag that BeginSliderDrag opened; a drag left open would also take in later,
// unrelated changes.
void LabelPageEditDesigner::EndSliderDrag()
{
    m_page.EndPropertyDrag();
}

} // namespace ApplicationSettings
