#pragma once
// Puts the object property panels into the designer page's panel host, in place of the "not available yet"
// page of their kinds. Each panel gets its own bridge to the page and closes through the host.

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

void RegisterObjectPanels(Rad::Iviru::XCanvas::LabelPage& page);

} // namespace ApplicationSettings
