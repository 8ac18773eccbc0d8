/*
 * Pins the contents of two built-in catalogues, barcode fonts and start page groups, and the way a
 * font group keeps its TopItems in step with Items. The catalogue tests fetch the groups under the
 * key "AllGroups", compare them with literal tables, then look groups and entries up by
 * identifier, expecting the very same objects back, or null for an unknown one. The collection
 * test builds its own group and applies a chain of changes in which each step starts from the
 * result of the one before. A last test samples pixels of the group pictures.
 */
#include "support/QtPrinters.h"

#include "templates/BarcodeFontsData.h"
#include "templates/GroupData.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Rad::Iviru::XCanvas::Data;

namespace {

// The number becomes the identifier, as in "E7", so entries made from a running counter are
// distinct and any change of order shows in the list of identifiers.
std::shared_ptr<BarcodeFontsDataItem> Entry(int number, const std::shared_ptr<BarcodeFontsDataGroup>& group)
{
    const QString id = QStringLiteral("E%1").arg(number);
    return std::make_shared<BarcodeFontsDataItem>(id, id, QString(), QString(), QString(), group);
}

// Reducing entries to identifiers makes two collections comparable in content and order, and a
// failure readable.
QStringList Ids(const ObservableCollection<std::shared_ptr<BarcodeFontsDataItem>>& entries)
{
    QStringList ids;
    for (const auto& entry : entries)
        ids.append(entry->UniqueId());
    return ids;
}

QStringList FirstTwelve(const ObservableCollection<std::shared_ptr<BarcodeFontsDataItem>>& entries)
{
    // With fewer than twelve entries, mid returns them all, so the same expectation serves short
    // collections.
    return Ids(entries).mid(0, 12);
}

} // namespace

TEST(BarcodeFontsDataSource, HoldsThreeFontsInOneGroup)
{
    const auto groups = BarcodeFontsDataSource::GetGroups(QStringLiteral("AllGroups"));
    // Fatal, because the group at index 0 is read next.
    ASSERT_EQ(groups->Count(), 1);
    const auto group = BarcodeFontsDataSource::GetGroup(QStringLiteral("Group-1"));
    // Shared pointers compare by address: the lookup must return the listed group itself, not an
    // equal copy.
    ASSERT_EQ(group, groups->at(0));
    EXPECT_EQ(group->Title(), QStringLiteral("Barcodes"));
    EXPECT_EQ(group->ToString(), QStringLiteral("Barcodes"));
    EXPECT_EQ(group->Subtitle(), QStringLiteral("Group Subtitle: 1"));
    EXPECT_FALSE(group->Description().isEmpty());
    EXPECT_FALSE(group->Image());

    struct Expected {
        const char* title;
        const char* checkDigit;
        const char* fontName;
        const char* fontSize;
    };
    const Expected expected[] = {
        {"Code 39", "Check Digit : 1 (On)", "PelloCode39H3", "Font Size : 32"},
        {"Industrial 2 of 5", "Check Digit : 1 (On)", "PelloCodeINT2of5H3", "Font Size : 32"},
        {"POSTNET", "Check Digit : N.A.", "PelloCodePOSTNET", "Font Size : 17"},
    };
    ASSERT_EQ(group->Items().Count(), 3);
    EXPECT_EQ(Ids(group->TopItems()), Ids(group->Items()));
    for (int i = 0; i < 3; ++i) {
        const auto& item = group->Items().at(i);
        const QString fontName = QString::fromLatin1(expected[i].fontName);
        EXPECT_EQ(item->UniqueId(), QString::fromLatin1(expected[i].title));
        EXPECT_EQ(item->Title(), QString::fromLatin1(expected[i].title));
        EXPECT_EQ(item->Input(), QStringLiteral("Input : 12345678"));
        EXPECT_EQ(item->CheckDigit(), QString::fromLatin1(expected[i].checkDigit));
        EXPECT_EQ(item->HumanReadable(), QStringLiteral("Embedded Human Readable Text : N.A."));
        EXPECT_EQ(item->FontName(), QStringLiteral("Font Name : ") + fontName);
        EXPECT_EQ(item->FontSize(), QString::fromLatin1(expected[i].fontSize));
        // Unlike the FontName text, the label and the name are separated here by an empty line.
        EXPECT_EQ(item->Content(), QStringLiteral("Font Name :\n\n") + fontName);
        EXPECT_TRUE(item->Subtitle().isEmpty());
        EXPECT_FALSE(item->Image());
        EXPECT_EQ(item->Group(), group);
        // The title doubles as the identifier, and the lookup has to return the listed object
        // itself.
        EXPECT_EQ(BarcodeFontsDataSource::GetItem(item->UniqueId()), item);
    }
    EXPECT_TRUE(group->Items().at(2)->Description().startsWith(QStringLiteral("POSTNET is a barcode used by")));
    // Identifiers are case-sensitive: "Code 39" exists, "code 39" does not. A failed lookup
    // returns null, whereas GetGroups throws on a key it does not accept, even if that is the
    // identifier of a group.
    EXPECT_FALSE(BarcodeFontsDataSource::GetItem(QStringLiteral("code 39")));
    EXPECT_FALSE(BarcodeFontsDataSource::GetGroup(QStringLiteral("Group-2")));
    EXPECT_THROW(BarcodeFontsDataSource::GetGroups(QStringLiteral("Group-1")), std::invalid_argument);
}

// Every kind of change of Items, at the edge of the first twelve and away from it; after each, TopItems must
// be the first twelve of Items.
TEST(BarcodeFontsDataGroup, TopItemsFollowEveryChangeOfItems)
{
    auto group =
        std::make_shared<BarcodeFontsDataGroup>(QStringLiteral("G"), QStringLiteral("G"), QString(), QString());
    // A reference to the group's own collection, so the edits below reach the group, whose
    // TopItems must follow.
    auto& items = group->Items();
    int next = 0;
    for (int i = 0; i < 12; ++i)
        items.Add(Entry(next++, group));
    EXPECT_EQ(Ids(group->TopItems()), Ids(items));

    items.Add(Entry(next++, group)); // a thirteenth entry stays out
    EXPECT_EQ(group->TopItems().Count(), 12);
    EXPECT_EQ(Ids(group->TopItems()), FirstTwelve(items));

    items.RemoveAt(0); // the thirteenth moves in
    EXPECT_EQ(Ids(group->TopItems()), FirstTwelve(items));
    // E0 has gone, leaving E1 to E12, so the last of the twelve places now holds E12.
    EXPECT_EQ(group->TopItems().at(11)->UniqueId(), QStringLiteral("E12"));

    items.Add(Entry(next++, group));
    items.Add(Entry(next++, group));
    // Run in order on one collection that starts with 14 entries. The inserts raise it to 17,
    // which makes the moves to and from index 14 valid, and the removals bring it down to 15.
    // Indexes 11 and 12 lie on either side of the edge; Move(2, 13) takes an entry out of the
    // first twelve, Move(14, 0) brings one in, and Move(13, 14) stays outside. Reordering the
    // steps could put an index out of range.
    const std::function<void()> changes[] = {
        [&] { items.Insert(0, Entry(next++, group)); },
        [&] { items.Insert(11, Entry(next++, group)); },
        [&] { items.Insert(12, Entry(next++, group)); },
        [&] { items.Move(1, 5); },
        [&] { items.Move(5, 1); },
        [&] { items.Move(2, 13); },
        [&] { items.Move(14, 0); },
        [&] { items.Move(13, 14); },
        [&] { items.RemoveAt(11); },
        [&] { items.RemoveAt(13); },
        [&] { items.Set(3, Entry(next++, group)); },
        [&] { items.Set(12, Entry(next++, group)); },
        [&] {
            // Emptying and refilling in one step shows that TopItems drops its old entries and
            // still follows afterwards: only E20 is left in both.
            items.Clear();
            items.Add(Entry(next++, group));
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        // Checked after each change, so the number in the message names the step that broke the
        // match.
        EXPECT_EQ(Ids(group->TopItems()), FirstTwelve(items)) << "change " << i;
    }

    // Down to fewer than twelve, everything is on top.
    while (items.Count() > 5)
        items.RemoveAt(items.Count() - 1);
    items.RemoveAt(0);
    EXPECT_EQ(Ids(group->TopItems()), Ids(items));
}

TEST(GroupDataSource, HoldsTheStartPageGroups)
{
    const auto groups = GroupDataSource::GetGroups(QStringLiteral("AllGroups"));
    ASSERT_EQ(groups->Count(), 4);
    struct Expected {
        const char* id;
        const char* title;
        const char* subtitle;
        const char* image;
        int items;
    };
    const Expected expected[] = {
        {"Group-Action", "Labels", "Click to go to Template Page", "Assets/DarkGray.png", 2},
        {"Group-2", "Recent Labels", "Click to open existing Label", "Assets/LightGray.png", 6},
        {"Group-BarcodeImage", "Barcode Image", "Click to create a barcode", "Assets/MediumGray.png", 3},
        {"Group-BarcodeFont", "Barcode using Fonts", "Click to create a barcode", "Assets/MediumGray.png", 3},
    };
    for (int g = 0; g < 4; ++g) {
        const auto& group = groups->at(g);
        EXPECT_EQ(group->UniqueId(), QString::fromLatin1(expected[g].id));
        EXPECT_EQ(group->Title(), QString::fromLatin1(expected[g].title));
        EXPECT_EQ(group->Subtitle(), QString::fromLatin1(expected[g].subtitle));
        EXPECT_EQ(group->ImagePath(), QString::fromLatin1(expected[g].image));
        EXPECT_EQ(group->Items().Count(), expected[g].items);
        // The largest group has six entries, so the whole list is expected on top.
        EXPECT_EQ(group->TopItems(), group->Items().Items());
        EXPECT_FALSE(group->Description().isEmpty());
        for (const auto& item : group->Items()) {
            EXPECT_EQ(item->Group(), group);
            // Six separators make seven blocks of text. QString::count includes overlapping
            // matches, so a run of three line breaks would count as two.
            EXPECT_EQ(item->Content().count(QStringLiteral("\n\n")), 6);
        }
    }

    // Every entry, group by group: identifier, title, subtitle, picture.
    const QStringList entries[] = {
        {"Group-Action-Item-New|New Label From Template|Item Subtitle: 1|Assets/LightGray.png",
         "Group-Action-Item-Open|Open Label From File|Item Subtitle: 1|Assets/LightGray.png"},
        {"Group-2-Item-1|Sample Label 1|Item Subtitle: 1|Assets/DarkGray.png",
         "Group-2-Item-2|Sample Label 2|Item Subtitle: 2|Assets/DarkGray.png",
         "Group-2-Item-3|Sample Label 3|Item Subtitle: 3|Assets/DarkGray.png",
         "Group-2-Item-4|Sample Label 4|Item Subtitle: 3|Assets/DarkGray.png",
         "Group-2-Item-5|Sample Label 5|Item Subtitle: 3|Assets/DarkGray.png",
         "Group-2-Item-5|Sample Label 5|Item Subtitle: 3|Assets/DarkGray.png"},
        {"Group-BarcodeImage-Item-1|Code 39|Item Subtitle: 1|Assets/MediumGray.png",
         "Group-BarcodeImage-Item-1|Industrial 2 of 5|Item Subtitle: 1|Assets/MediumGray.png",
         "Group-BarcodeImage-Item-1|POSTNET|Item Subtitle: 1|Assets/MediumGray.png"},
        {"Group-BarcodeFont-Item-1|Code 39|Item Subtitle: 1|Assets/MediumGray.png",
         "Group-BarcodeFont-Item-1|Industrial 2 of 5|Item Subtitle: 1|Assets/MediumGray.png",
         "Group-BarcodeFont-Item-1|POSTNET|Item Subtitle: 1|Assets/MediumGray.png"},
    };
    for (int g = 0; g < 4; ++g) {
        QStringList found;
        for (const auto& item : groups->at(g)->Items()) {
            // Joining the four fields lets one list comparison per group cover values, order and
            // repeated entries, and a failure shows the whole entry.
            found.append(QStringList{item->UniqueId(), item->Title(), item->Subtitle(), item->ImagePath()}.join(
                QLatin1Char('|')));
            EXPECT_FALSE(item->Description().isEmpty());
        }
        EXPECT_EQ(found, entries[g]) << expected[g].id;
    }

    const auto recent = GroupDataSource::GetGroup(QStringLiteral("Group-2"));
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent, groups->at(1));
    EXPECT_FALSE(GroupDataSource::GetGroup(QStringLiteral("Group-3")));

    // Lookups find only identifiers that occur once.
    EXPECT_EQ(GroupDataSource::GetItem(QStringLiteral("Group-2-Item-4")), recent->Items().at(3));
    EXPECT_EQ(GroupDataSource::GetItem(QStringLiteral("Group-Action-Item-Open"))->Title(),
              QStringLiteral("Open Label From File"));
    // The first of these occurs twice in its group, the other two three times each. The lookup
    // gives null instead of picking one of them.
    for (const char* repeated : {"Group-2-Item-5", "Group-BarcodeImage-Item-1", "Group-BarcodeFont-Item-1"})
        EXPECT_FALSE(GroupDataSource::GetItem(QString::fromLatin1(repeated))) << repeated;
    EXPECT_THROW(GroupDataSource::GetGroups(QStringLiteral("Group-2")), std::invalid_argument);
}

TEST(GroupDataSource, TilesAreThreeDifferentGreys)
{
    const auto groups = GroupDataSource::GetGroups(QStringLiteral("AllGroups"));
    // The first three groups cover the three pictures; the fourth reuses the medium one and isn't
    // sampled.
    const auto dark = groups->at(0)->Image();
    const auto light = groups->at(1)->Image();
    const auto medium = groups->at(2)->Image();
    for (const auto& tile : {dark, light, medium}) {
        // Both checks are fatal because the pixels are read next: the pointer has to be set and
        // the image has to have loaded.
        ASSERT_TRUE(tile);
        ASSERT_FALSE(tile->isNull());
        // Equal red, green and blue make a grey. The centre is sampled here and the corner below,
        // so two places of each tile are read.
        const QColor colour = tile->pixelColor(tile->width() / 2, tile->height() / 2);
        EXPECT_EQ(colour.red(), colour.green());
        EXPECT_EQ(colour.green(), colour.blue());
    }
    const auto lightness = [](const ImageSource& tile) { return tile->pixelColor(0, 0).lightness(); };
    // Strict comparisons in a chain, light above medium above dark, also prove that no two tiles
    // share a shade.
    EXPECT_GT(lightness(light), lightness(medium));
    EXPECT_GT(lightness(medium), lightness(dark));
}
