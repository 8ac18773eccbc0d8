#pragma once
// A colour list of the panels as a widget: one entry per named colour, each with its swatch and name, the
// colour kept as the entry's data.

#include <QColor>

class QComboBox;

namespace ApplicationSettings::NamedColourList {

// Empties the list (its selection with it) and fills it with the named colours.
void Fill(QComboBox& list);
// Selects the entry of the colour (all four channels; of shared values the later name), none when no name has it.
void Select(QComboBox& list, const QColor& colour);
// The selected entry's colour; invalid without a selection.
QColor Selected(const QComboBox& list);

} // namespace ApplicationSettings::NamedColourList
