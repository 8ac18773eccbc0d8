#pragma once
// The input sources a barcode's data can come from: the items of the source list, their alias forms, and
// finding an object's stored source among them again.

#include <QString>
#include <QStringList>

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace ApplicationSettings::InputSources {

inline const QString Keyboard = QStringLiteral("Enter from Keyboard");
inline const QString VCard = QStringLiteral("Enter from Keyboard : vCard");
inline const QString Placeholder = QStringLiteral("12345678");

// The base name, then " (alias)" when the kind's variable at index has a non-empty alias. The kind is
// "Counter", "Excel" or "Field"; other kinds and indices past the list give the base name.
QString GetComboNameWithAlias(const QString& baseName, const QString& kind, int index,
                              const Rad::Iviru::Util::XSingleton& state);

// Keyboard, 16 contact items, 10 counters, the spreadsheet columns (label documents only: the attached
// worksheet's, all 20 without one, and the column `keep` names even beyond the worksheet), 10 fields.
QStringList ItemNames(const Rad::Iviru::Util::XSingleton& state, const QString& keep = QString());

// The item a stored source name selects: the item of that very name, else the last item of which the shorter of the two
// names is a prefix of the longer, so that a name stored before an alias was added or removed still finds its item. An
// empty stored name is no source at all and matches nothing (it would otherwise be a prefix of every item); -1 when
// nothing matches.
int FindItem(const QStringList& items, const QString& storedName);

} // namespace ApplicationSettings::InputSources
