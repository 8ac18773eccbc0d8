/*
 * Tests the gallery's record types and the reader that fills them from JSON. Two kinds of test
 * appear here: some build items and groups directly and look at their texts and notifications,
 * while the others pass catalogue text through Read into a GalleryGroupCollection and then examine
 * the groups, their items and the lookups. Each test makes its own collection, so none depends on
 * another having run. A null string stands for a text that was never set, which the tests keep
 * apart from an empty one.
 */
#include "support/QtPrinters.h"

#include "gallery/GalleryCatalogueReader.h"
#include "gallery/GalleryDataGroup.h"
#include "gallery/GalleryDataItem.h"

#include <QStringConverter>
#include <QStringEncoder>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas::Data;

namespace {

// Keeps the collection's order and any duplicates, so one list comparison checks the count, the
// order and the identity of the groups together. Entries are dereferenced unchecked and must not
// be null.
QStringList GroupIds(const GalleryGroupCollection& groups)
{
    QStringList ids;
    for (const auto& group : groups)
        ids.append(group->UniqueId());
    return ids;
}

// A complete group whose one item has all six texts. It has to stay readable: the fault cases
// count it as the one group finished before the faulty second.
const char* const goodGroup = R"({"UniqueId": "A", "Title": "First", "Items": [
    {"UniqueId": "a1", "Title": "t", "ImagePath": "p", "LabelFileName": "l", "AltLabelFileName": "m",
     "Description": "d"}]})";

// The second value is pasted in as raw JSON, so the caller supplies its own quotes or braces:
// passing "\"G\"" makes the array hold goodGroup followed by the string "G".
QByteArray WithSecondGroup(const char* second)
{
    // The first operand must be a QByteArray, because goodGroup is a plain pointer and two
    // pointers cannot be added.
    return QByteArray(R"({"Groups": [)") + goodGroup + ", " + second + "]}";
}

} // namespace

TEST(GalleryDataItemTest, ConstructorStoresSixTextsAndLeavesTheRestUnset)
{
    const GalleryDataItem item(QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("img"),
                               QStringLiteral("letter.pml"), QStringLiteral("a4.pml"), QStringLiteral("desc"));
    EXPECT_EQ(item.UniqueId(), QStringLiteral("id"));
    EXPECT_EQ(item.Title(), QStringLiteral("title"));
    EXPECT_EQ(item.ImagePath(), QStringLiteral("img"));
    EXPECT_EQ(item.LabelFileName(), QStringLiteral("letter.pml"));
    EXPECT_EQ(item.AltLabelFileName(), QStringLiteral("a4.pml"));
    EXPECT_EQ(item.Description(), QStringLiteral("desc"));
    // isNull is stricter than isEmpty: a text set to "" would fail here.
    EXPECT_TRUE(item.Subtitle().isNull());
    EXPECT_TRUE(item.Content().isNull());
    EXPECT_TRUE(item.DownloadOperationGUID().isNull());
    EXPECT_EQ(item.TotalBytesToReceive(), 0u);
    EXPECT_EQ(item.ToString(), QStringLiteral("title"));

    // The title is empty but not null, while {} makes the other four texts null. QString compares
    // null and empty as equal, so the next check accepts either.
    const GalleryDataItem untitled(QStringLiteral("id"), QStringLiteral(""), {}, {}, {}, {});
    EXPECT_EQ(untitled.ToString(), QString());
    EXPECT_EQ(untitled.TotalBytesToReceive(), 0u);
}

TEST(GalleryDataItemTest, EveryTitleAssignmentNotifiesAndNothingElseDoes)
{
    GalleryDataItem item(QStringLiteral("id"), QStringLiteral("--"), {}, {}, {}, {});
    QStringList raised;
    item.AddPropertyChanged([&](Rad::Iviru::XCanvas::Common::BindableBase& sender, const QString& name) {
        // Compares addresses, so the sender must be the item itself and not a copy.
        EXPECT_EQ(&sender, &item);
        raised.append(name);
    });
    item.SetTitle(QStringLiteral("0%"));
    // The same value again on purpose: a setter that skipped unchanged values would leave one
    // entry in the list instead of two.
    item.SetTitle(QStringLiteral("0%"));
    item.SetLabelFileName(QStringLiteral("x"));
    item.SetImagePath(QStringLiteral("y"));
    item.SetDownloadOperationGUID(QStringLiteral("z"));
    item.SetTotalBytesToReceive(5);
    EXPECT_EQ(raised, (QStringList{QStringLiteral("Title"), QStringLiteral("Title")}));
}

TEST(GalleryDataGroupTest, BothConstructorsStartWithAnEmptyItemList)
{
    const GalleryDataGroup plain(QStringLiteral("g"), QStringLiteral("Heading"));
    EXPECT_EQ(plain.ToString(), QStringLiteral("Heading"));
    EXPECT_TRUE(plain.Subtitle().isNull());
    EXPECT_TRUE(plain.Description().isNull());
    EXPECT_TRUE(plain.ImagePath().isNull());
    EXPECT_TRUE(plain.Items().IsEmpty());

    // Five different texts, so that two arguments stored in each other's place would show.
    const GalleryDataGroup full(QStringLiteral("g"), QStringLiteral("H"), QStringLiteral("s"), QStringLiteral("i"),
                                QStringLiteral("d"));
    EXPECT_EQ(full.Subtitle(), QStringLiteral("s"));
    EXPECT_EQ(full.ImagePath(), QStringLiteral("i"));
    EXPECT_EQ(full.Description(), QStringLiteral("d"));
    EXPECT_TRUE(full.Items().IsEmpty());
}

TEST(GalleryCatalogueReaderTest, ReadsGroupsAndItemsInOrderAndIgnoresOtherKeys)
{
    // Keys stand in a different order in each item, and Items comes before Title in the first
    // group, so values must be found by name. Z before A shows that nothing is sorted, and the
    // repeated item id shows that Read accepts duplicates.
    const QByteArray text = R"({"Extra": 1, "Groups": [
        {"Items": [
            {"Description": "d2", "AltLabelFileName": "", "LabelFileName": "l2", "ImagePath": "p2", "Title": "t2",
             "UniqueId": "dup", "Subtitle": "never read", "Content": "never read"},
            {"UniqueId": "dup", "Title": "t3", "ImagePath": "p3", "LabelFileName": "l3", "AltLabelFileName": "a3",
             "Description": "d3"}],
         "Title": "Zeta", "UniqueId": "Z", "Subtitle": "never read", "ImagePath": "never read"},
        {"UniqueId": "A", "Title": "Alpha", "Items": []}]})";
    GalleryGroupCollection groups;
    GalleryCatalogueReader::Read(text, groups);
    // Asserted rather than expected, because the lines below index into the collection.
    ASSERT_EQ(GroupIds(groups), (QStringList{QStringLiteral("Z"), QStringLiteral("A")}));
    const GalleryDataGroup& zeta = *groups[0];
    EXPECT_EQ(zeta.Title(), QStringLiteral("Zeta"));
    EXPECT_TRUE(zeta.Subtitle().isNull());
    EXPECT_TRUE(zeta.ImagePath().isNull());
    ASSERT_EQ(zeta.Items().Count(), 2);
    const GalleryDataItem& first = *zeta.Items()[0];
    EXPECT_EQ(first.Title(), QStringLiteral("t2"));
    EXPECT_EQ(first.ImagePath(), QStringLiteral("p2"));
    EXPECT_EQ(first.LabelFileName(), QStringLiteral("l2"));
    EXPECT_EQ(first.AltLabelFileName(), QString(""));
    // The comparison above would also pass for a null string. This one shows that an empty text in
    // the catalogue arrives as empty, not as unset.
    EXPECT_FALSE(first.AltLabelFileName().isNull());
    EXPECT_EQ(first.Description(), QStringLiteral("d2"));
    EXPECT_TRUE(first.Subtitle().isNull());
    EXPECT_TRUE(first.Content().isNull());
    EXPECT_EQ(zeta.Items()[1]->Title(), QStringLiteral("t3"));

    // A second read replaces what a first one left.
    GalleryCatalogueReader::Read(WithSecondGroup(goodGroup), groups);
    // Appending to the old content would give Z, A, A, A. Two groups with the same id are both
    // kept.
    EXPECT_EQ(GroupIds(groups), (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
}

TEST(GalleryCatalogueReaderTest, FaultsThrowAndKeepTheGroupsCompletedBeforeThem)
{
    struct Case {
        const char* name;
        QByteArray text;
        // Groups in the collection after the throw: 0 when the fault comes before any group is
        // complete, 1 when it lies in the second. The half-read group B is never counted.
        int groupsLeft;
    };
    const Case cases[] = {
        {"not JSON", "{\"Groups\": [", 0},
        {"empty text", "", 0},
        {"array at the root", "[]", 0},
        {"no Groups", R"({"groups": []})", 0},
        {"Groups not an array", R"({"Groups": {}})", 0},
        {"group not an object", WithSecondGroup("\"G\""), 1},
        {"group without Title", WithSecondGroup(R"({"UniqueId": "B", "Items": []})"), 1},
        {"group title a number", WithSecondGroup(R"({"UniqueId": "B", "Title": 3, "Items": []})"), 1},
        {"Items not an array", WithSecondGroup(R"({"UniqueId": "B", "Title": "b", "Items": "x"})"), 1},
        {"item without AltLabelFileName",
         WithSecondGroup(R"({"UniqueId": "B", "Title": "b", "Items": [{"UniqueId": "b1", "Title": "t",
            "ImagePath": "p", "LabelFileName": "l", "Description": "d"}]})"),
         1},
        {"Description null",
         WithSecondGroup(R"({"UniqueId": "B", "Title": "b", "Items": [{"UniqueId": "b1", "Title": "t",
            "ImagePath": "p", "LabelFileName": "l", "AltLabelFileName": "m", "Description": null}]})"),
         1},
        {"key in other case",
         WithSecondGroup(R"({"UniqueId": "B", "Title": "b", "Items": [{"uniqueId": "b1", "Title": "t",
            "ImagePath": "p", "LabelFileName": "l", "AltLabelFileName": "m", "Description": "d"}]})"),
         1},
        {"too large", QByteArray(GalleryCatalogueReader::MaximumSize + 1, ' '), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each row, so the count comes from this read alone.
        GalleryGroupCollection groups;
        EXPECT_THROW(GalleryCatalogueReader::Read(c.text, groups), GalleryCatalogueError);
        EXPECT_EQ(groups.Count(), c.groupsLeft);
    }
}

TEST(GalleryCatalogueReaderTest, TextWithAByteOrderMarkIsDecodedByIt)
{
    // The accented letters take different bytes in each encoding: Ü is C3 9C in UTF-8, DC 00 in
    // UTF-16LE and 00 DC in UTF-16BE, so a wrong guess would change the texts.
    const QString text = QStringLiteral(R"({"Groups": [{"UniqueId": "Ü", "Title": "Café", "Items": []}]})");
    for (const QStringConverter::Encoding encoding :
         {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE}) {
        // Made anew for each encoding, since an encoder writes its mark only ahead of the first
        // text it encodes.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        GalleryGroupCollection groups;
        GalleryCatalogueReader::Read(bytes, groups);
        ASSERT_EQ(groups.Count(), 1) << encoding;
        EXPECT_EQ(groups[0]->UniqueId(), QStringLiteral("Ü"));
        EXPECT_EQ(groups[0]->Title(), QStringLiteral("Café"));
    }
}

TEST(GalleryCatalogueReaderTest, LookupsNeedExactlyOneMatchWithCase)
{
    GalleryGroupCollection groups;
    // PaperSize occurs once in each of two groups, Layout once overall, and the group id Twice two
    // times.
    GalleryCatalogueReader::Read(R"({"Groups": [
        {"UniqueId": "ActionGroup", "Title": "a", "Items": [
            {"UniqueId": "PaperSize", "Title": "", "ImagePath": "", "LabelFileName": "", "AltLabelFileName": "",
             "Description": ""},
            {"UniqueId": "Layout", "Title": "", "ImagePath": "", "LabelFileName": "", "AltLabelFileName": "",
             "Description": ""}]},
        {"UniqueId": "Twice", "Title": "b", "Items": [
            {"UniqueId": "PaperSize", "Title": "", "ImagePath": "", "LabelFileName": "", "AltLabelFileName": "",
             "Description": ""}]},
        {"UniqueId": "Twice", "Title": "c", "Items": []}]})",
                                 groups);
    // Compared as pointers: the lookup hands back the collection's own entry.
    EXPECT_EQ(GalleryCatalogueReader::FindGroup(groups, QStringLiteral("ActionGroup")), groups[0]);
    EXPECT_EQ(GalleryCatalogueReader::FindGroup(groups, QStringLiteral("actiongroup")), nullptr);
    // An ambiguous id gives the same null as an absent one, so a caller cannot tell them apart.
    EXPECT_EQ(GalleryCatalogueReader::FindGroup(groups, QStringLiteral("Twice")), nullptr);
    EXPECT_EQ(GalleryCatalogueReader::FindItem(groups, QStringLiteral("Layout")), groups[0]->Items()[1]);
    // Uniqueness is judged over all groups together; one match within each group is still too
    // many.
    EXPECT_EQ(GalleryCatalogueReader::FindItem(groups, QStringLiteral("PaperSize")), nullptr);
    EXPECT_EQ(GalleryCatalogueReader::FindItem(groups, QStringLiteral("layout")), nullptr);
    EXPECT_EQ(GalleryCatalogueReader::FindItem(groups, QStringLiteral("Absent")), nullptr);
}
