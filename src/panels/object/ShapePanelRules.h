#pragma once
// The shape panel's rules apart from its widgets: when the rounded-corner controls show, the radius captions
// and the corner list entries. The column arrangement is the panel frame's.

#include "canvas/XShape.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ApplicationSettings::ShapePanelRules {

struct RoundRectVisibility {
    bool area = false; // the rounded-corner area with its "No"/"Yes" list
    bool cornerControls = false; // both radius sliders and the four corner lists
    bool operator==(const RoundRectVisibility&) const = default;
};

// The area shows only when every selected object is a plain rectangle; with several rectangles only the
// "No"/"Yes" list shows; with one, the corner controls follow whether it is a round rectangle.
RoundRectVisibility
SetRoundRectOptionVisiblity(const std::vector<std::shared_ptr<Rad::Iviru::XCanvas::XShape>>& selection);

QStringList RoundRectEntries(); // "No", "Yes"
QStringList CornerEntries(); // "Round", "Square"

// "Radius X - 13%" as loaded (rounded to a whole number), or "Radius X" without one object; `axis` is "X" or "Y".
QString RadiusCaptionAtLoad(const QString& axis, std::optional<double> radius, const QLocale& locale);
// "Radius X - 12.5%" after a change (rounded to one decimal); 20 stands in when nothing is selected.
QString RadiusCaptionAfterChange(const QString& axis, std::optional<double> firstSelectedRadius, const QLocale& locale);

} // namespace ApplicationSettings::ShapePanelRules
