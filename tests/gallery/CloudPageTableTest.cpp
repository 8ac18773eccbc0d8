// The cloud pages' table and shared rules: hostile remote names are refused before they name a folder, a
// file or an address; each page keeps its posters in its own folder and fetches them from its own path; the
// paper size chooses the file; stored posters are marked by exact name; progress reads as the tiles show it.
#include "gallery/CloudPageTable.h"
#include "gallery/GalleryDataItem.h"

#include <gtest/gtest.h>

namespace {

using namespace Rad::Iviru::XCanvas::Data;
using Kind = CloudPageKind;

// A name passes when it can stand as one path segment. It is refused when it is null or blank, is
// a dot folder, or holds a slash, a backslash or a control character.
TEST(CloudPageTable, OnlySingleNamesPass)
{
    // Two dots inside a longer name are no parent folder, so "a..b" passes while ".." alone does
    // not. The # and ? pass as well, since the address test below shows them being escaped rather
    // than refused.
    for (const char* good : {"Summer Fun", "poster1.pml", "a..b", "Été.pml", "#1?.pml"})
        EXPECT_TRUE(CloudPageTable::IsSingleName(QString::fromUtf8(good))) << good;
    // The null character is put in front of "x" through QChar, so a check that stopped at the
    // first null would see an empty name instead of a control character.
    for (const QString& bad :
         {QString(), QStringLiteral("   "), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../x"),
          QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("/etc/passwd"),
          QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("line\nbreak"), QStringLiteral("tab\t")})
        EXPECT_FALSE(CloudPageTable::IsSingleName(bad)) << qPrintable(bad);
}

// For a collection page the folder is the action without its "Action" ending, so
// "Posters1CloudAction" gives "Posters1Cloud". The category pages share one fixed folder, and the
// generic pages use the category itself.
TEST(CloudPageTable, FoldersByPageAndAction)
{
    // An empty optional means the combination is refused and no folder may be made for it.
    struct Case {
        Kind page;
        const char* action;
        const char* category;
        std::optional<QString> folder;
    };
    // Actions match by exact letter case and only on their own page kind: the landscape group
    // action is refused on the portrait category page. A generic page with an empty category falls
    // back to "TempCategory", but a category that is no single name is refused rather than
    // replaced by that fallback.
    const Case cases[] = {
        {Kind::Collection, "Posters1CloudAction", "", QStringLiteral("Posters1Cloud")},
        {Kind::Collection, "Vintage1CloudAction", "", QStringLiteral("Vintage1Cloud")},
        {Kind::Collection, "posters1cloudaction", "", std::nullopt},
        {Kind::Category, "LoadMoreCloudGroupAction", "", QStringLiteral("MoreCloudCategory")},
        {Kind::Category, "LoadMoreLandscapeCloudGroupAction", "", std::nullopt},
        {Kind::LandscapeCategory, "LoadMoreLandscapeCloudGroupAction", "", QStringLiteral("MoreCloudCategory")},
        {Kind::Generic, "GenericCloudAction", "Flowers", QStringLiteral("Flowers")},
        {Kind::LandscapeGeneric, "GenericCloudAction", "", QStringLiteral("TempCategory")},
        {Kind::Generic, "GenericCloudAction", "..", std::nullopt},
        {Kind::Generic, "GenericCloudAction", "../../etc", std::nullopt},
        {Kind::Generic, "OpenAction", "Flowers", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CloudPageTable::LocalFolder(c.page, QString::fromLatin1(c.action), QString::fromLatin1(c.category)),
                  c.folder)
            << c.action << " " << c.category;
}

// Unlike LocalFolder, FileAddress accepts an action it has no path for: "OpenAction" on a
// collection page falls back to "postercloud". What it refuses is a bad category, a bad or empty
// file name, or a base that is not absolute.
TEST(CloudPageTable, AddressesAreBuiltSegmentBySegment)
{
    // The base has a path of its own, so the expected addresses also show that "/base/" is kept
    // and no slash is doubled.
    const QUrl base(QStringLiteral("https://posters.example.org/base/"));
    struct Case {
        Kind page;
        const char* action;
        const char* category;
        const char* file;
        const char* address; // null: refused
    };
    // Escaping happens per segment: "Summer #1" becomes "Summer%20%231" and "a?b.pml" becomes
    // "a%3Fb.pml". Left raw, the # would begin a fragment and the ? a query, and the request would
    // name another file.
    const Case cases[] = {
        {Kind::Collection, "Fruit1CloudAction", "", "A4 Apples.pml",
         "https://posters.example.org/base/fruitcloud/A4%20Apples.pml"},
        {Kind::Collection, "OpenAction", "", "x.pml", "https://posters.example.org/base/postercloud/x.pml"},
        {Kind::LandscapeCategory, "", "", "x.pml", "https://posters.example.org/base/lcategory/x.pml"},
        {Kind::Generic, "GenericCloudAction", "Summer #1", "a?b.pml",
         "https://posters.example.org/base/category/Summer%20%231/a%3Fb.pml"},
        {Kind::Generic, "GenericCloudAction", "", "x.pml", "https://posters.example.org/base/postercloud/x.pml"},
        {Kind::Generic, "GenericCloudAction", "../admin", "x.pml", nullptr},
        {Kind::Collection, "Posters1CloudAction", "", "../../secret", nullptr},
        {Kind::Collection, "Posters1CloudAction", "", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> address = CloudPageTable::FileAddress(
            c.page, base, QString::fromLatin1(c.action), QString::fromLatin1(c.category), QString::fromUtf8(c.file));
        // Refused rows end here, because the comparison below needs both an address and an
        // expected text.
        if (!c.address) {
            EXPECT_FALSE(address.has_value()) << c.file;
            continue;
        }
        // This has to be an ASSERT, as the next line dereferences the optional.
        ASSERT_TRUE(address.has_value()) << c.file;
        EXPECT_EQ(address->toString(QUrl::FullyEncoded), QString::fromLatin1(c.address));
    }
    // The action and file name are valid here, so the relative base alone causes the refusal.
    EXPECT_FALSE(CloudPageTable::FileAddress(Kind::Collection, QUrl(QStringLiteral("relative/path")),
                                             QStringLiteral("Posters1CloudAction"), {}, QStringLiteral("x.pml")));
}

// The title starts as "old", so any other title seen later was written by MarkStoredTiles. The two
// names are the file for Letter paper and the file for A4.
std::shared_ptr<GalleryDataItem> tile(const char* letter, const char* a4)
{
    return std::make_shared<GalleryDataItem>(QStringLiteral("id"), QStringLiteral("old"), QStringLiteral("p.png"),
                                             QString::fromLatin1(letter), QString::fromLatin1(a4), QString());
}

TEST(CloudPageTable, StoredPostersAreMarkedByThePaperSizesExactName)
{
    auto group =
        std::make_shared<GalleryDataGroup>(QStringLiteral("g"), QStringLiteral("G"), QString(), QString(), QString());
    const auto stored = tile("Letter.pml", "A4.pml");
    const auto otherCase = tile("Case.pml", "case-a4.pml");
    const auto missing = tile("Missing.pml", "MissingA4.pml");
    for (const auto& t : {stored, otherCase, missing})
        group->Items().Add(t);
    // "CASE-A4.pml" differs from the second tile's A4 name in letter case alone, which is what the
    // "--" expected for that tile depends on.
    const QStringList files{QStringLiteral("Letter.pml"), QStringLiteral("A4.pml"), QStringLiteral("CASE-A4.pml")};

    // The true selects the A4 names. A collection page shows "100%" for a stored poster and "--"
    // for one that is not stored.
    CloudPageTable::MarkStoredTiles({group}, files, true, Kind::Collection);
    EXPECT_EQ(stored->Title(), QStringLiteral("100%"));
    EXPECT_EQ(otherCase->Title(), QStringLiteral("--")) << "letter case counts";
    EXPECT_EQ(missing->Title(), QStringLiteral("--"));
    // Only the A4 file is listed while Letter is in force, so the first tile loses its earlier
    // "100%". On a category page the title of a poster that is not stored is empty instead of
    // "--".
    CloudPageTable::MarkStoredTiles({group}, {QStringLiteral("A4.pml")}, false, Kind::Category);
    EXPECT_EQ(stored->Title(), QString()) << "with Letter in force only the Letter name counts";

    // The paper size is read from the tile's picture path, so changing the picture is enough to
    // change the answer, and a missing tile counts as Letter.
    GalleryDataItem paper(QStringLiteral("PaperSize"), QString(), QStringLiteral("Assets/A4Size.png"), QString(),
                          QString(), QString());
    EXPECT_TRUE(CloudPageTable::IsA4(&paper));
    paper.SetImagePath(QStringLiteral("Assets/LetterSize.png"));
    EXPECT_FALSE(CloudPageTable::IsA4(&paper));
    EXPECT_FALSE(CloudPageTable::IsA4(nullptr));
}

TEST(CloudPageTable, ProgressTitles)
{
    // 199 of 200 is 99.5 percent and is cut to 99, so a tile cannot show "100%" before the last
    // byte has arrived.
    EXPECT_EQ(CloudPageTable::ProgressTitle(199, 200, QStringLiteral("Running"), true), QStringLiteral("99%"));
    EXPECT_EQ(CloudPageTable::ProgressTitle(37, 100, QStringLiteral("Running"), true), QStringLiteral("37%"));
    EXPECT_EQ(CloudPageTable::ProgressTitle(5, 0, QStringLiteral("Running"), true), CloudPageTable::IndeterminateTitle)
        << "no announced size is no percentage";
    // Multiplying 2^62 by 100 first would overflow 64 bits and leave 0, giving "0%" instead of
    // "50%".
    EXPECT_EQ(CloudPageTable::ProgressTitle(quint64(1) << 62, quint64(1) << 63, QStringLiteral("Running"), true),
              QStringLiteral("50%"))
        << "no wrap-around for large files";
    // With the last argument false the status text replaces the percentage, even though 5 of 10
    // could be computed.
    EXPECT_EQ(CloudPageTable::ProgressTitle(5, 10, QStringLiteral("PausedNoNetwork"), false),
              QStringLiteral("PausedNoNetwork"));
    // A long status is cut to 30 characters, here from 40.
    EXPECT_EQ(CloudPageTable::ProgressTitle(5, 10, QString(40, QLatin1Char('x')), false).size(), 30);
}

} // namespace
