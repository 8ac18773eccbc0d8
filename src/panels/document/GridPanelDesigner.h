#pragma once
// What the grid and units panel, and the font import it hosts, ask of the designer page.

#include <QString>

class QUrl;

namespace ApplicationSettings {

class GridPanelDesigner {
public:
    virtual ~GridPanelDesigner() = default;

    // Grid and units: the page rebuilds its grid, stores the grid settings and places everything again.
    virtual void InitForGrid() = 0;
    virtual void SetupLocalSettings() = 0;
    virtual void Redraw() = 0;
    // The display-grid switch: the page is rebuilt with or without grid lines; the selection stays.
    virtual void InitAllForDrawGridLinesToggle() = 0;
    // "Fit Width", "Fit Height" or "Fit Both".
    virtual void FitAction(const QString& fit) = 0;
    // The template catalogue's size texts follow the unit.
    virtual void ResetDataSource() = 0;

    // Font import: whether an object of the page draws with an imported font, the cover over the page, the
    // barcode command's extra fonts, and the undo history that a removal empties.
    virtual bool GotUseImportedFonts() const = 0;
    virtual void TurnOnOffCoverUpPage(bool on) = 0;
    virtual void OnOffBarcodeButton(bool on) = 0;
    virtual void ClearUndoRedo() = 0;

    // Opens a page in the desktop's browser.
    virtual void LaunchUri(const QUrl& address) = 0;
};

} // namespace ApplicationSettings
