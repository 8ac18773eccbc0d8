/*
 * Binds the calls declared by GridPanelDesigner to one LabelPage, so the grid panel can work
 * without knowing the page class.
 */
#pragma once
// The grid panel's calls on the real designer page.

#include "panels/document/GridPanelDesigner.h"

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class LabelPageGridDesigner : public GridPanelDesigner {
public:
    explicit LabelPageGridDesigner(Rad::Iviru::XCanvas::LabelPage& page) : m_page(page) {}

    void InitForGrid() override;
    void SetupLocalSettings() override;
    void Redraw() override;
    void InitAllForDrawGridLinesToggle() override;
    void FitAction(const QString& fit) override;
    void ResetDataSource() override;
    bool GotUseImportedFonts() const override;
    void TurnOnOffCoverUpPage(bool on) override;
    void OnOffBarcodeButton(bool on) override;
    void ClearUndoRedo() override;
    void LaunchUri(const QUrl& address) override;

private:
    // Held by reference and not owned: the page must outlive this object, and one adapter serves
    // the same page for its whole life.
    Rad::Iviru::XCanvas::LabelPage& m_page;
};

} // namespace ApplicationSettings
