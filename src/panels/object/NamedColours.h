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

// The first entry of that colour (ARGB compared), or -1. Names sharing a value (Aqua and Cyan) give the first.
int IndexOf(const QColor& colour);

} // namespace ApplicationSettings::NamedColours
