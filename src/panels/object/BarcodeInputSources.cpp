/*
 * Builds the source list of a barcode and finds an object's stored source in it again. ItemNames
 * lists keyboard, contacts, counters, spreadsheet columns and fields in that order, adding aliases
 * through GetComboNameWithAlias, and FindItem later matches a stored name against the result by
 * prefix. The keyboard item must stay first, since the barcode panel selects it by index 0.
 */
#include "panels/object/BarcodeInputSources.h"

#include "app/state/CounterVO.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/ExcelVO.h"
#include "app/state/FieldVO.h"
#include "app/state/XSingleton.h"

#include <algorithm>

namespace ApplicationSettings::InputSources {

namespace {

template <typename List> QString aliasAt(const List& list, int index)
{
    // A null entry counts as one without an alias, just like an index outside the list.
    if (index < 0 || index >= list.size() || !list.at(index))
        return QString();
    return list.at(index)->Alias;
}

constexpr int ColumnCount = 20;

QString twoDigits(int n)
{
    // The leading zero keeps numbered names from being prefixes of one another: "C1" would also
    // match "C10" in FindItem, "C01" does not.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString GetComboNameWithAlias(const QString& baseName, const QString& kind, int index,
                              const Rad::Iviru::Util::XSingleton& state)
{
    QString alias;
    if (kind == QLatin1String("Counter"))
        alias = aliasAt(state.CounterList, index);
    else if (kind == QLatin1String("Excel"))
        alias = aliasAt(state.ExcelList, index);
    else if (kind == QLatin1String("Field"))
        alias = aliasAt(state.FieldList, index);
    if (alias.isEmpty())
        return baseName;
    return baseName + QStringLiteral(" (") + alias + QLatin1Char(')');
}

QStringList ItemNames(const Rad::Iviru::Util::XSingleton& state, const QString& keep)
{
    QStringList items{Keyboard};
    for (const char* contact :
         {"Name", "Personal Email", "Work Email", "Mobile Phone", "Home Phone", "Work Phone", "Home Address Street",
          "Home Address City", "Home Address State/Province", "Home Address ZIP/Postal Code",
          "Home Address Country/Region", "Work Address Street", "Work Address City", "Work Address State/Province",
          "Work Address ZIP/Postal Code", "Work Address Country/Region"})
        items << QStringLiteral("Contact : ") + QLatin1String(contact);
    for (int i = 0; i < 10; ++i)
        items << GetComboNameWithAlias(QStringLiteral("Counter : C") + twoDigits(i + 1), QStringLiteral("Counter"), i,
                                       state);
    if (!state.POSTERAPP && !state.SCRAPBOOKAPP) {
        // An attached worksheet offers the columns it has; without one every column may still be chosen.
        const int columns = state.ExcelFileOne && state.ExcelFileOne->NumColumnsInSelectedWorksheet > 0
                                ? std::min(state.ExcelFileOne->NumColumnsInSelectedWorksheet, ColumnCount)
                                : ColumnCount;
        for (int i = 0; i < ColumnCount; ++i) {
            const QString name = QStringLiteral("Excel Column %1 : ECL%1").arg(twoDigits(i + 1));
            // A column beyond the worksheet stays listed for the object bound to it, so its source shows.
            if (i < columns || (!keep.isEmpty() && (keep.startsWith(name) || name.startsWith(keep))))
                items << GetComboNameWithAlias(name, QStringLiteral("Excel"), i, state);
        }
    }
    for (int i = 0; i < 10; ++i)
        items << GetComboNameWithAlias(QStringLiteral("Field : F") + twoDigits(i + 1), QStringLiteral("Field"), i,
                                       state);
    return items;
}

int FindItem(const QStringList& items, const QString& storedName)
{
    if (storedName.isEmpty())
        return -1;
    // An exact match wins: "Enter from Keyboard" is also a prefix of the vCard item after it.
    if (const qsizetype exact = items.indexOf(storedName); exact >= 0)
        return int(exact);
    int found = -1;
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items.at(i);
        // "Counter : C01" finds "Counter : C01 (Price)" and the other way round. If the alias
        // itself changed, say from Price to Cost, neither name is a prefix of the other and the
        // item is not found.
        const bool match = storedName.size() < item.size() ? item.startsWith(storedName) : storedName.startsWith(item);
        if (match)
            found = i;
    }
    return found;
}

} // namespace ApplicationSettings::InputSources
