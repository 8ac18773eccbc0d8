#pragma once
// Which property panel a selection gets, and how wide docked panels are. Pure rules, no widgets.

#include "designer/PropertyPanel.h"

#include <QList>

#include <memory>

namespace Rad::Iviru::XCanvas {

class XShape;

namespace PanelChoice {

// The panel for the properties command: the clip-art panel when creation asked for clip art; the document
// panel for no selection; by the kind of a single object; for several objects, the kind they all share (texts
// that are no symbols, any mix of rectangles, lines and ellipses, pictures of one picture kind, barcodes),
// else the common panel.
PanelKind ForSelection(const QList<std::shared_ptr<XShape>>& selection, bool clipArtInsertion);

// Docked panel width: 646 from a 1024 wide window on, else 368; 320 on a phone window at most 360 wide.
double FlyoutWidth(int windowWidth, bool phone = false);
// The records panel is never wide: 368, or 320 on a phone window at most 360 wide.
double RecordsWidth(int windowWidth, bool phone = false);

} // namespace PanelChoice
} // namespace Rad::Iviru::XCanvas
