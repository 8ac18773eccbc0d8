/*
 * Passes the grid panel's requests to the designer's LabelPage through calls of the same name.
 * Three go elsewhere or do more: ResetDataSource works on LabelDataSource, LaunchUri hands the
 * address to the desktop, and GotUseImportedFonts searches the page's shapes itself. Nothing is
 * cached here, so each answer reflects the page at the moment of the call.
 */
#include "panels/document/LabelPageGridDesigner.h"

#include "app/state/XSingleton.h"
#include "templates/LabelDataSource.h"

#include "canvas/XShape.h"
#include "canvas/XText.h"
#include "designer/LabelPage.h"

#include <QDesktopServices>
#include <QUrl>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;

void LabelPageGridDesigner::InitForGrid()
{
    m_page.InitForGrid();
}

void LabelPageGridDesigner::SetupLocalSettings()
{
    m_page.SetupLocalSettings();
}

void LabelPageGridDesigner::Redraw()
{
    m_page.Redraw();
}

void LabelPageGridDesigner::InitAllForDrawGridLinesToggle()
{
    m_page.InitAllForDrawGridLinesToggle();
}

void LabelPageGridDesigner::FitAction(const QString& fit)
{
    m_page.FitAction(fit);
}

void LabelPageGridDesigner::ResetDataSource()
{
    Rad::Iviru::XCanvas::Data::LabelDataSource::ResetDataSource();
}

// The search stops at the first hit. A page without a shape list counts as using no imported font,
// and null entries are skipped.
bool LabelPageGridDesigner::GotUseImportedFonts() const
{
    const XSingleton& state = XSingleton::Instance();
    if (!m_page.ShapeList)
        return false;
    for (const auto& shape : *m_page.ShapeList) {
        if (!shape)
            continue;
        // A text names an imported font by its display form; a barcode marks an imported barcode font with "*".
        const auto* text = dynamic_cast<const Rad::Iviru::XCanvas::XText*>(shape.get());
        // Symbol texts are left out of the font test, but they still reach the barcode test below,
        // as every shape does.
        if (text && !text->isSymbolText && state.ThisIsImportedTextFont(text->FontName))
            return true;
        if (shape->BarcodeFontName.endsWith(QLatin1Char('*')))
            return true;
    }
    return false;
}

void LabelPageGridDesigner::TurnOnOffCoverUpPage(bool on)
{
    m_page.TurnOnOffCoverUpPage(on);
}

void LabelPageGridDesigner::OnOffBarcodeButton(bool on)
{
    m_page.OnOffBarcodeButton(on);
}

void LabelPageGridDesigner::ClearUndoRedo()
{
    m_page.ClearUndoRedo();
}

void LabelPageGridDesigner::LaunchUri(const QUrl& address)
{
    // A failure to open the page is not reported: the help is a convenience.
    QDesktopServices::openUrl(address);
}

} // namespace ApplicationSettings
