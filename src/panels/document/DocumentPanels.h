#pragma once
// Puts the document property panels into the designer page's panel host, in place of the "not available yet"
// page of their kinds.

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

void RegisterDocumentPanels(Rad::Iviru::XCanvas::LabelPage& page);

} // namespace ApplicationSettings
