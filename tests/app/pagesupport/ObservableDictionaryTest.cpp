/*
 * Checks an observable map's operations together with the change events they raise. The fixture
 * subscribes one handler before each test and logs each event with the size of the map at that
 * moment, which shows whether the event comes before or after the change. Tests that care only
 * about later events fill the map first and then clear the log. The last test takes the generic
 * template nested in LayoutAwarePage through similar steps without the fixture.
 */
#include "app/pagesupport/ObservableDictionary.h"
#include "app/pagesupport/LayoutAwarePage.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>

using App1::Common::ObservableDictionary;
using Net::Brisvane::Common::CollectionChange;

namespace {

struct Change {
    CollectionChange change;
    QString key;
    qsizetype countSeen; // the size of the map when the handler ran
    bool operator==(const Change&) const = default;
};

void PrintTo(const Change& c, std::ostream* os)
{
    *os << '{' << static_cast<int>(c.change) << ", " << c.key.toStdString() << ", " << c.countSeen << '}';
}

class Recorded : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The token is dropped because this handler stays for the life of the map. Comparing
        // addresses checks that the sender is the map itself and not a copy.
        map.AddMapChanged([this](auto& sender, const auto& e) {
            EXPECT_EQ(&sender, &map);
            changes.push_back({e.CollectionChange, e.Key, sender.Count()});
        });
    }
    ObservableDictionary map;
    std::vector<Change> changes;
};

} // namespace

TEST_F(Recorded, AddInsertsSetItemChangesEvenForANewKeyRemoveRemoves)
{
    map.Add(QStringLiteral("a"), 1);
    map.Add({QStringLiteral("b"), 2});
    map.SetItem(QStringLiteral("a"), 10);
    map.SetItem(QStringLiteral("c"), 3);
    EXPECT_TRUE(map.Remove(QStringLiteral("b")));
    EXPECT_FALSE(map.Remove(QStringLiteral("b")));
    // The sizes are those after each change: removing b leaves a and c, hence 2. SetItem reports
    // ItemChanged even for the new key c, although the map grows from 2 to 3, and the second,
    // failing removal of b adds no entry.
    const std::vector<Change> expected{
        {CollectionChange::ItemInserted, QStringLiteral("a"), 1},
        {CollectionChange::ItemInserted, QStringLiteral("b"), 2},
        {CollectionChange::ItemChanged, QStringLiteral("a"), 2},
        {CollectionChange::ItemChanged, QStringLiteral("c"), 3},
        {CollectionChange::ItemRemoved, QStringLiteral("b"), 2},
    };
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(map.Item(QStringLiteral("a")), QVariant(10));
}

TEST_F(Recorded, RemovingAPairNeedsTheValueStored)
{
    map.Add(QStringLiteral("a"), 1);
    // A key stored with an invalid QVariant, to be told apart from a key that is not there.
    map.Add(QStringLiteral("none"), QVariant());
    changes.clear();
    EXPECT_FALSE(map.Remove({QStringLiteral("a"), 2}));
    // The value asked for is absent too, so only a check that the key exists can refuse this pair.
    EXPECT_FALSE(map.Remove({QStringLiteral("missing"), QVariant()}));
    EXPECT_TRUE(map.ContainsKey(QStringLiteral("a")));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(map.Contains({QStringLiteral("a"), 1}));
    EXPECT_TRUE(map.Remove({QStringLiteral("a"), 1}));
    EXPECT_TRUE(map.Remove({QStringLiteral("none"), QVariant()})); // two absent values are equal
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(map.Count(), 0);
}

TEST_F(Recorded, ClearReportsEveryKeyAfterTheMapIsEmpty)
{
    for (const char* key : {"x", "y", "z"})
        map.Add(QString::fromLatin1(key), 0);
    // Taken before clearing, since the keys are gone from the map by the time the events arrive.
    const QStringList order = map.Keys();
    changes.clear();
    map.Clear();
    ASSERT_EQ(changes.size(), 3u);
    // Each event sees a size of 0, so the map is emptied before the first one is raised, and they
    // follow the order Keys gave.
    for (std::size_t i = 0; i < changes.size(); ++i)
        EXPECT_EQ(changes[i], (Change{CollectionChange::ItemRemoved, order[static_cast<qsizetype>(i)], 0}));
    changes.clear();
    map.Clear();
    EXPECT_TRUE(changes.empty());
}

TEST_F(Recorded, FailedOperationsThrowAndReportNothing)
{
    map.Add(QStringLiteral("a"), 1);
    changes.clear();
    // Add refuses a key already present rather than overwriting it; the stored value is still 1 at
    // the end.
    EXPECT_THROW(map.Add(QStringLiteral("a"), 2), std::invalid_argument);
    EXPECT_THROW(map.Item(QStringLiteral("b")), std::out_of_range);
    EXPECT_THROW(map.SetItem(QString(), 1), std::invalid_argument);
    EXPECT_THROW(map.Add(QString(), 1), std::invalid_argument);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(map.Item(QStringLiteral("a")), QVariant(1));
    EXPECT_FALSE(map.IsReadOnly());
}

TEST_F(Recorded, ReadingPassesThroughAndCopyToStopsAtTheEndOfTheArray)
{
    for (int i = 0; i < 3; ++i)
        map.Add(QStringLiteral("k%1").arg(i), i);
    QVariant value;
    EXPECT_TRUE(map.TryGetValue(QStringLiteral("k1"), value));
    EXPECT_EQ(value, QVariant(1));
    EXPECT_FALSE(map.TryGetValue(QStringLiteral("k9"), value));

    // Enumeration supplies the order the copies are compared with, so the test assumes no
    // particular order of keys.
    std::vector<std::pair<QString, QVariant>> enumerated;
    for (const auto& [key, item] : map)
        enumerated.emplace_back(key, item);
    ASSERT_EQ(enumerated.size(), 3u);

    std::array<ObservableDictionary::Pair, 2> room;
    // Two slots for three pairs: the third is dropped without an error.
    map.CopyTo(room, 0);
    EXPECT_EQ(room[0], enumerated[0]);
    EXPECT_EQ(room[1], enumerated[1]);
    std::array<ObservableDictionary::Pair, 4> wide;
    // Starting at index 2 of 4 leaves room for two pairs, and the slots before the start are
    // untouched.
    map.CopyTo(wide, 2);
    EXPECT_EQ(wide[2], enumerated[0]);
    EXPECT_EQ(wide[3], enumerated[1]);
    EXPECT_TRUE(wide[0].first.isNull());
    EXPECT_EQ(changes.size(), 3u); // the three additions only
}

TEST(ObservableDictionary, HandlersCanBeRemovedAndTheGenericTwinBehavesAlike)
{
    Net::Brisvane::Common::LayoutAwarePage::ObservableDictionary<int, QString> map;
    std::vector<std::pair<CollectionChange, int>> seen;
    const auto token =
        map.AddMapChanged([&seen](auto&, const auto& e) { seen.emplace_back(e.CollectionChange, e.Key); });
    map.Add(4, QStringLiteral("four"));
    map.SetItem(4, QStringLiteral("FOUR"));
    map.RemoveMapChanged(token);
    // Done after unsubscribing, so the entry goes but the log keeps only the insertion and the
    // change.
    map.Remove(4);
    EXPECT_EQ(seen, (std::vector<std::pair<CollectionChange, int>>{{CollectionChange::ItemInserted, 4},
                                                                   {CollectionChange::ItemChanged, 4}}));
    EXPECT_EQ(map.Count(), 0);
}
