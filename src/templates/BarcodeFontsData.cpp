/*
 * Builds a fixed catalogue of one group with three barcode fonts, and keeps a short list of each
 * group's leading items in step with its full list. The source's constructor creates the group and
 * adds the items one by one; each addition raises a change event, which the group's handler turns
 * into the matching edit of the short list. Code that changes the full list therefore never
 * updates the short one itself.
 */
#include "templates/BarcodeFontsData.h"

#include "templates/SampleTexts.h"

namespace Rad::Iviru::XCanvas::Data {

// Leaves the subtitle empty, while the shorter constructor below leaves the five barcode texts
// empty. Strings are taken by value and moved on, so a caller's temporaries are not copied again.
BarcodeFontsDataCommon::BarcodeFontsDataCommon(QString uniqueId, QString title, QString input, QString checkDigit,
                                               QString humanReadable, QString fontName, QString fontSize,
                                               QString description)
    : SampleEntry(std::move(uniqueId), std::move(title), QString(), QString(), std::move(description)),
      _input(std::move(input)), _checkDigit(std::move(checkDigit)), _humanReadable(std::move(humanReadable)),
      _fontName(std::move(fontName)), _fontSize(std::move(fontSize))
{
}

BarcodeFontsDataCommon::BarcodeFontsDataCommon(QString uniqueId, QString title, QString subtitle, QString description)
    : SampleEntry(std::move(uniqueId), std::move(title), std::move(subtitle), QString(), std::move(description))
{
}

BarcodeFontsDataItem::BarcodeFontsDataItem(QString uniqueId, QString title, QString input, QString checkDigit,
                                           QString humanReadable, QString fontName, QString fontSize,
                                           QString description, QString content,
                                           const std::shared_ptr<BarcodeFontsDataGroup>& group)
    : BarcodeFontsDataCommon(std::move(uniqueId), std::move(title), std::move(input), std::move(checkDigit),
                             std::move(humanReadable), std::move(fontName), std::move(fontSize),
                             std::move(description)),
      _content(std::move(content)), _group(group)
{
}

BarcodeFontsDataItem::BarcodeFontsDataItem(QString uniqueId, QString title, QString subtitle, QString description,
                                           QString content, const std::shared_ptr<BarcodeFontsDataGroup>& group)
    : BarcodeFontsDataCommon(std::move(uniqueId), std::move(title), std::move(subtitle), std::move(description)),
      _content(std::move(content)), _group(group)
{
}

BarcodeFontsDataGroup::BarcodeFontsDataGroup(QString uniqueId, QString title, QString subtitle, QString description)
    : BarcodeFontsDataCommon(std::move(uniqueId), std::move(title), std::move(subtitle), std::move(description))
{
    // The group owns both collections, so the subscription cannot outlive it.
    _items.AddCollectionChanged([this](const CollectionChangedEventArgs& change) { ItemsCollectionChanged(change); });
}

// Edits the short list in place for each kind of change instead of rebuilding it. It relies on
// _items already holding the change when it is called, since it reads the new occupants from
// there, and it treats each event as concerning one item.
void BarcodeFontsDataGroup::ItemsCollectionChanged(const CollectionChangedEventArgs& change)
{
    const int n = change.NewStartingIndex;
    const int o = change.OldStartingIndex;
    switch (change.Action) {
    case CollectionChange::Add:
        // An insertion at 3 into a full short list makes 13 entries, so the one pushed to index 12
        // is dropped. Additions from index 12 on do not show.
        if (n < TopItemCount) {
            _topItem.Insert(n, _items[n]);
            if (_topItem.Count() > TopItemCount)
                _topItem.RemoveAt(TopItemCount);
        }
        break;
    case CollectionChange::Move:
        // A move within the first twelve is repeated as it is. Moving 2 to 13 takes an entry out,
        // and the item that slid from 12 to 11 fills the last place. Moving 13 to 2 brings one in
        // and drops the entry pushed to index 12. If both positions lie beyond the short list,
        // nothing changes.
        if (o < TopItemCount && n < TopItemCount) {
            _topItem.Move(o, n);
        } else if (o < TopItemCount) {
            _topItem.RemoveAt(o);
            _topItem.Add(_items[TopItemCount - 1]);
        } else if (n < TopItemCount) {
            _topItem.Insert(n, _items[n]);
            _topItem.RemoveAt(TopItemCount);
        }
        break;
    case CollectionChange::Remove:
        if (o < TopItemCount) {
            _topItem.RemoveAt(o);
            // Counted after the removal: of 13 items 12 remain, and the one now at index 11 moves
            // into the short list. Of 12 items 11 remain, and there is none to bring in.
            if (_items.Count() >= TopItemCount)
                _topItem.Add(_items[TopItemCount - 1]);
        }
        break;
    case CollectionChange::Replace:
        // A replacement shifts nothing, so the old index also finds the new item.
        if (o < TopItemCount)
            _topItem.Set(o, _items[o]);
        break;
    case CollectionChange::Reset:
        _topItem.Clear();
        // The short list's own count is the next index to copy: 20 items give 12 entries, 5 give
        // 5.
        while (_topItem.Count() < _items.Count() && _topItem.Count() < TopItemCount)
            _topItem.Add(_items[_topItem.Count()]);
        break;
    }
}

BarcodeFontsDataSource::BarcodeFontsDataSource()
{
    auto group =
        std::make_shared<BarcodeFontsDataGroup>(QStringLiteral("Group-1"), QStringLiteral("Barcodes"),
                                                QStringLiteral("Group Subtitle: 1"), SampleTexts::GroupDescription());
    // One row of the table below. The check digit and font size are display texts that carry their
    // own labels, not numbers to calculate with.
    struct Font {
        const char* title;
        const char* checkDigit;
        const char* fontName;
        const char* fontSize;
        QString description;
    };
    const Font fonts[] = {
        {"Code 39", "Check Digit : 1 (On)", "PelloCode39H3", "Font Size : 32",
         QStringLiteral("Code39 barcode is one of the earliest and most widely adopted barcode. It is simple, easy "
                        "to use and supports an optional check digit for verification. All Code39 barcodes have a "
                        "start and stop ' * ' character. This barcode can be read by almost all industry scanners "
                        "and is thus highly recommended. The barcode supports numeric digits and uppercase "
                        "alphabets.")},
        {"Industrial 2 of 5", "Check Digit : 1 (On)", "PelloCodeINT2of5H3", "Font Size : 32",
         QStringLiteral("The Industrial 2of5 barcode is a non interleaved and numeric only barcode that was "
                        "developed in the 70's. It consists of 2 thick bars and 3 thin bars out of a total of 5 bars "
                        "thus giving the name 2 of 5. It was a popular barcode in the past and was the standard in "
                        "many industries. However due to its low density, it is being replaced by other barcodes "
                        "like Interleaved 2 of 5. Nevertheless, this barcode can still be found in many "
                        "warehouses.")},
        {"POSTNET", "Check Digit : N.A.", "PelloCodePOSTNET", "Font Size : 17",
         QStringLiteral("POSTNET is a barcode used by the U.S Postal Service. It is a numeric symbology that "
                        "supports 5, 6, 9 and 11 digits.")},
    };
    for (const Font& font : fonts) {
        const QString title = QString::fromLatin1(font.title);
        const QString fontName = QString::fromLatin1(font.fontName);
        // The title is also passed as the unique id, so titles in the table must differ. The group
        // is already held by a shared pointer because each item takes one to it. As there are only
        // three items, all of them also reach the short list, in table order.
        group->Items().Add(std::make_shared<BarcodeFontsDataItem>(
            title, title, QStringLiteral("Input : 12345678"), QString::fromLatin1(font.checkDigit),
            QStringLiteral("Embedded Human Readable Text : N.A."), QStringLiteral("Font Name : ") + fontName,
            QString::fromLatin1(font.fontSize), font.description, QStringLiteral("Font Name :\n\n") + fontName, group));
    }
    _allGroups.Add(group);
}

} // namespace Rad::Iviru::XCanvas::Data
