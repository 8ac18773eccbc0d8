#pragma once
// Hands the designer's panel host the object panels built here.

namespace Rad::Iviru::XCanvas {
class DockedPanelHost;
}

namespace ApplicationSettings {

// The text panel for texts and symbols, the shape panel for rectangles, ellipses and lines.
void RegisterTextAndShapePanels(Rad::Iviru::XCanvas::DockedPanelHost& host);

} // namespace ApplicationSettings
