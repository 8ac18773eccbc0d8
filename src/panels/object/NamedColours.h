#pragma once
// The named colours the colour lists of the panels offer: the standard named colours in alphabetical order,
// with Transparent as white of zero alpha.

#include <QColor>
#include <QString>

#include <vector>

namespace ApplicationSettings::NamedColours {

struct NamedColour {
    QString name;
    QColor colour;
};

const std::vector<NamedColour>& All();

// The entry a colour list selects for a colour (all four channels compared), or -1. Of names sharing a value
// the later stays selected (Cyan, not Aqua).
int IndexOf(const QColor& colour);

} // namespace ApplicationSettings::NamedColours
