/*
 * Connects the barcode panel to the designer page. Setters forward their value, and the queries
 * read the page afresh on each call, keeping no copy. The queries for the first selected object
 * test for an empty selection themselves and answer it with null or an empty string, so the panel
 * may call them at any time.
 */
#include "panels/object/LabelPagePanelDesigner.h"

#include "designer/LabelPage.h"

namespace ApplicationSettings {

using Rad::Iviru::Value::TextTypeVO;
using Rad::Iviru::XCanvas::XShape;

void LabelPagePanelDesigner::SetBarcodeName(const QString& name)
{
    m_page.SetBarcodeName(name);
}

void LabelPagePanelDesigner::SetBarcodeEmbedded(int embedded)
{
    m_page.SetBarcodeEmbedded(embedded);
}

void LabelPagePanelDesigner::SetBarcodeCheck(int check)
{
    m_page.SetBarcodeCheck(check);
}

void LabelPagePanelDesigner::SetBarcodeFont(const QString& family)
{
    m_page.SetBarcodeFont(family);
}

void LabelPagePanelDesigner::SetBarcodeFontSize(double size)
{
    m_page.SetBarcodeFontSize(size);
}

void LabelPagePanelDesigner::SetBarcodeFontColor(const QColor& color)
{
    m_page.SetBarcodeFontColor(color);
}

void LabelPagePanelDesigner::SetFont(const QString& family)
{
    m_page.SetFont(family);
}

void LabelPagePanelDesigner::SetFontSize(double size)
{
    m_page.SetFontSize(size);
}

void LabelPagePanelDesigner::SetFontColor(const QColor& color)
{
    m_page.SetFontColor(color);
}

// Overrides the setter inherited from the shared edit controls as well, so a call through either
// interface ends here.
void LabelPagePanelDesigner::SetFillColor(const QColor& color)
{
    m_page.SetFillColor(color);
}

void LabelPagePanelDesigner::SetText(const QString& text)
{
    m_page.SetText(text);
}

void LabelPagePanelDesigner::SetvCardText(const QString& text)
{
    m_page.SetvCardText(text);
}

// The page takes an object, not a pointer, so a null type is dropped and the page stays as it is.
void LabelPagePanelDesigner::SetTextType(std::shared_ptr<TextTypeVO> type)
{
    if (type)
        m_page.SetTextType(*type);
}

void LabelPagePanelDesigner::SetECC(const QString& level)
{
    m_page.SetECC(level);
}

void LabelPagePanelDesigner::SetMask(const QString& mask)
{
    m_page.SetMask(mask);
}

void LabelPagePanelDesigner::SetBarcodePointSize(double size)
{
    m_page.SetBarcodePointSize(size);
}

int LabelPagePanelDesigner::GetSelectionObjectsCount() const
{
    return m_page.GetSelectionObjectsCount();
}

bool LabelPagePanelDesigner::GetSelectionObjectsAllQRCode() const
{
    return m_page.GetSelectionObjectsAllQRCode();
}

// Returns null with nothing selected, without asking the page for a type; callers must test the
// result.
std::shared_ptr<TextTypeVO> LabelPagePanelDesigner::FirstSelectedTextType() const
{
    return GetSelectionObjectsCount() > 0 ? m_page.GetTextType() : nullptr;
}

// An empty string can mean no selection or an empty text; GetSelectionObjectsCount tells them
// apart.
QString LabelPagePanelDesigner::FirstSelectedText() const
{
    return GetSelectionObjectsCount() > 0 ? m_page.GetText() : QString();
}

QString LabelPagePanelDesigner::FirstSelectedECC() const
{
    return GetSelectionObjectsCount() > 0 ? m_page.GetECC() : QString();
}

QString LabelPagePanelDesigner::FirstSelectedMask() const
{
    return GetSelectionObjectsCount() > 0 ? m_page.GetMask() : QString();
}

// The list pointer is tested before the list, and the list before first(), which must not be
// called on an empty one. The caller shares ownership of the shape but can only read it.
std::shared_ptr<const XShape> LabelPagePanelDesigner::FirstSelectedObject() const
{
    if (!m_page.SelectionList || m_page.SelectionList->isEmpty())
        return nullptr;
    return m_page.SelectionList->first();
}

} // namespace ApplicationSettings
