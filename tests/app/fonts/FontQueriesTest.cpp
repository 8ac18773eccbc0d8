// The catalogue's questions, asked of lists filled by hand.
#include "app/state/PosterFontsVO.h"
#include "app/state/ScrapBookFontsVO.h"
#include "app/state/XSingleton.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::FontVO;
using Rad::Iviru::Value::PosterFontsVO;
using Rad::Iviru::Value::ScrapBookFontsVO;

namespace {

// Fills an entry the way a loaded font looks, including the "File : a.ttf" description, so the
// questions can be tested without any files.
std::shared_ptr<FontVO> imported(const QString& name, const QString& family, const QString& fileType)
{
    auto font = std::make_shared<FontVO>();
    font->Name = name;
    font->ActualName = family;
    font->FileType = fileType;
    font->Description = QStringLiteral("File : ") + name + fileType;
    return font;
}

} // namespace

TEST(FontQueries, BarcodeFontFileNames)
{
    // The name without its last four characters is compared exactly with the barcode font names.
    // "Pellomar39_S3" has no ending to lose, becomes "Pellomar3" and fails, while
    // "PellomarPostnet.xyz" passes with an ending no font has. Names of four characters or fewer
    // leave nothing to match and must simply give false.
    const XSingleton state;
    const std::pair<const char*, bool> cases[] = {
        {"Pellomar39_S3.ttf", true},
        {"Pellomar39_S3.otf", true},
        {"PellomarPostnet.xyz", true},
        {"Pellomar39_S3", false}, // the last four characters go, whatever they are
        {"pellomar39_s3.ttf", false},
        {"Pello39_S3.ttf", false},
        {"PellomarQR.ttf", false},
        {".ttf", false},
        {"", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(state.IsBarcodeFont(QString::fromLatin1(name)), expected) << name;
}

TEST(FontQueries, StandardFontsDependOnTheDocumentKind)
{
    // ThisIsStandardFont is static and ignores the document kind, so it has one expected answer,
    // while the member function is asked once for each kind.
    struct Case {
        const char* name;
        bool text; // ThisIsStandardFont
        bool label; // ThisFontIsAStandardFont in the label kind
        bool poster; // ... in the poster and in the scrapbook kind
    };
    // Barcode fonts such as "PelloQR" are standard for documents but not for text. Packaged fonts
    // count only in the poster and scrapbook kinds, and have to be written as their table has
    // them: "FeFlow1.otf" with its ending, "Roboto-Regular" without.
    const Case cases[] = {
        {"Arial", true, true, true},
        {"Lucida Sans Unicode", true, true, true},
        {"arial", false, false, false},
        {"PelloQR", false, true, true},
        {"PelloIND2of5_S3", false, true, true},
        {"Pello128_S3", false, false, false},
        {"Roboto-Regular", false, false, true},
        {"FeFlow1.otf", false, false, true},
        {"Roboto-Regular.ttf", false, false, false},
        {"", false, false, false},
    };
    // With neither flag set, a state is of the label kind.
    XSingleton label;
    XSingleton poster;
    poster.POSTERAPP = true;
    XSingleton scrapbook;
    scrapbook.SCRAPBOOKAPP = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(XSingleton::ThisIsStandardFont(name), c.text);
        EXPECT_EQ(label.ThisFontIsAStandardFont(name), c.label);
        EXPECT_EQ(poster.ThisFontIsAStandardFont(name), c.poster);
        // Poster and scrapbook share one expected column: each accepts the other's packaged fonts
        // too.
        EXPECT_EQ(scrapbook.ThisFontIsAStandardFont(name), c.poster);
    }
}

TEST(FontQueries, ImportedFontLookups)
{
    XSingleton state;
    // Empty lists answer false, and ".ttf" for the file types.
    EXPECT_FALSE(state.ImportedFontsListGotThisFont(QStringLiteral("Alpha (a.ttf)")));
    EXPECT_FALSE(state.ThisIsImportedTextFont(QStringLiteral("Alpha (a.ttf)")));
    // Asks for an ".otf" font, so the ".ttf" that comes back can only be the fallback.
    EXPECT_EQ(state.GetFileType(QStringLiteral("Alpha (a.otf)")), QStringLiteral(".ttf"));
    EXPECT_EQ(state.GetBarcodeFileType(QStringLiteral("Pellomar128_S3*")), QStringLiteral(".ttf"));
    EXPECT_FALSE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("Pello128_S3")));
    state.SetupGotAdditionalBarcodeFonts();
    EXPECT_FALSE(state.GotAdditionalBarcodeFonts);

    // "PellomarQR" looks like a barcode font but is not sorted as one, and the last entry has
    // nothing but empty texts. Both are there for the edge cases below.
    state.ImportedFontsList = {imported(QStringLiteral("a"), QStringLiteral("Alpha"), QStringLiteral(".otf")),
                               imported(QStringLiteral("Pellomar128_S3"), QStringLiteral("X"), QStringLiteral(".otf")),
                               imported(QStringLiteral("Pellomar128_S1"), QStringLiteral("X"), QStringLiteral(".ttf")),
                               imported(QStringLiteral("PellomarQR"), QStringLiteral("QR"), QStringLiteral(".ttf")),
                               imported(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""))};
    // Filling ImportedFontsList does not update the two derived lists. The split has to run before
    // the lookups that read them.
    state.SortOutBarcodeFontsAndNonBarcodeFonts();
    state.SetupGotAdditionalBarcodeFonts();
    EXPECT_TRUE(state.GotAdditionalBarcodeFonts);
    // The two barcode fonts are "Pellomar128_S3" and "Pellomar128_S1"; "a", "PellomarQR" and the
    // empty entry make up the other three.
    ASSERT_EQ(state.ImportedFontsListBarcodeOnly.size(), 2);
    ASSERT_EQ(state.ImportedFontsListMinusBarcode.size(), 3);

    EXPECT_TRUE(state.ImportedFontsListGotThisFont(QStringLiteral("Alpha (a.otf)")));
    // The whole display name has to match, file type and case included, so "a.ttf" and "alpha"
    // both miss.
    EXPECT_FALSE(state.ImportedFontsListGotThisFont(QStringLiteral("Alpha (a.ttf)")));
    EXPECT_FALSE(state.ImportedFontsListGotThisFont(QStringLiteral("alpha (a.otf)")));
    EXPECT_TRUE(state.ImportedFontsListGotThisFont(QStringLiteral("X (Pellomar128_S3.otf)")));
    // The empty entry's display name is " ()", never the empty text.
    EXPECT_FALSE(state.ImportedFontsListGotThisFont(QStringLiteral("")));
    EXPECT_TRUE(state.ImportedFontsListGotThisFont(QStringLiteral(" ()")));

    EXPECT_TRUE(state.ThisIsImportedTextFont(QStringLiteral("Alpha (a.otf)")));
    // The barcode font is in the full list, as the lookup above found it, but it is not offered
    // for text.
    EXPECT_FALSE(state.ThisIsImportedTextFont(QStringLiteral("X (Pellomar128_S3.otf)")));
    EXPECT_EQ(state.GetFileType(QStringLiteral("Alpha (a.otf)")), QStringLiteral(".otf"));

    EXPECT_TRUE(state.ImportedFontsListGotThisBarcodeFont(QStringLiteral("Pellomar128_S3")));
    // This lookup compares plain names over the full list, so even the text font "a" is found. The
    // empty name gives false although an entry with an empty name exists.
    EXPECT_TRUE(state.ImportedFontsListGotThisBarcodeFont(QStringLiteral("a")));
    EXPECT_FALSE(state.ImportedFontsListGotThisBarcodeFont(QStringLiteral("")));
    EXPECT_TRUE(state.ImportedFontsListBarcodeOnlyGotThisFont(QStringLiteral("Pello128_S3*")));
    EXPECT_TRUE(state.ImportedFontsListBarcodeOnlyGotThisFont(QStringLiteral("Pello128_S1*")));
    EXPECT_FALSE(state.ImportedFontsListBarcodeOnlyGotThisFont(QStringLiteral("PelloQR*")));
    EXPECT_FALSE(state.ImportedFontsListBarcodeOnlyGotThisFont(QStringLiteral("")));
    // The imported font is an ".otf", which sets the answer apart from the fallback seen with
    // empty lists.
    EXPECT_EQ(state.GetBarcodeFileType(QStringLiteral("Pellomar128_S3*")), QStringLiteral(".otf"));

    // Only the thirteen embeddable barcode fonts can be found; QR never.
    EXPECT_TRUE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("Pello128_S3")));
    // "Pellomar128_S1" is imported and was sorted as a barcode font above, yet it is not among the
    // embeddable ones, so having the file is not enough.
    EXPECT_FALSE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("Pello128_S1")));
    EXPECT_FALSE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("PelloQR")));
    // The registered form is refused even though that file is imported: the question takes short
    // names.
    EXPECT_FALSE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("Pellomar128_S3")));
}

TEST(FontQueries, ProblemEntriesRemoveTheFirstImportedFontOfTheirName)
{
    XSingleton state;
    state.RemoveProblematicFonts(); // both lists empty
    // Two entries share the name "a", to show which of them a single problem entry removes.
    state.ImportedFontsList = {imported(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral(".otf")),
                               imported(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral(".ttf")),
                               imported(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral(".ttf")),
                               imported(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral(".ttf"))};
    // "c" removes "c.ttf" although its type differs, and "a" removes the first "a", the ".otf".
    // "C" fails on its case, and "../b" is compared as plain text and not as a path, so "b" stays.
    state.ProblematicFontsList = {imported(QStringLiteral("c"), QString(), QStringLiteral(".otf")),
                                  imported(QStringLiteral("a"), QString(), QStringLiteral(".ttf")),
                                  imported(QStringLiteral("C"), QString(), QStringLiteral(".ttf")),
                                  imported(QStringLiteral("../b"), QString(), QStringLiteral(".ttf"))};
    state.RemoveProblematicFonts();
    // Four entries less "c" and one "a" leave two, in their former order.
    ASSERT_EQ(state.ImportedFontsList.size(), 2);
    EXPECT_EQ(state.ImportedFontsList[0]->FileType, QStringLiteral(".ttf"));
    EXPECT_EQ(state.ImportedFontsList[1]->Name, QStringLiteral("b"));
}

TEST(FontQueries, PackagedFontTables)
{
    // File names and family names are kept in two lists of equal length, so a new font needs an
    // entry in both, and the counts below have to follow.
    ASSERT_EQ(PosterFontsVO::POSTERFONTS().size(), PosterFontsVO::POSTERFONTSSHORTNAME().size());
    ASSERT_EQ(ScrapBookFontsVO::SCRAPBOOKFONTS().size(), ScrapBookFontsVO::SCRAPBOOKFONTSSHORTNAME().size());
    EXPECT_EQ(PosterFontsVO::POSTERFONTS().size(), 72);
    EXPECT_EQ(ScrapBookFontsVO::SCRAPBOOKFONTS().size(), 7);

    // Poster fonts are looked up without a file ending and with exact case. An empty family here
    // means that the name is unknown: GetShortName gives an empty text and IsPosterFont false.
    const std::pair<const char*, const char*> poster[] = {
        {"Lato-Hairline", "Lato Hairline"},
        {"Lato-Italic", "Lato"},
        {"AbrilFatface-Regular", "Abril Fatface"},
        {"UnifrakturMaguntia-Book", "UnifrakturMaguntia"},
        {"PT_Sans-Web-Italic", "PT Sans"},
        {"Redressed", "Redressed"},
        {"OldStandard-Bold", "Old Standard TT"},
        {"Lato-Hairline.ttf", ""},
        {"lato-italic", ""},
        {"", ""},
    };
    for (const auto& [file, family] : poster) {
        EXPECT_EQ(PosterFontsVO::GetShortName(QString::fromLatin1(file)), QString::fromLatin1(family)) << file;
        EXPECT_EQ(PosterFontsVO::IsPosterFont(QString::fromLatin1(file)), *family != '\0') << file;
    }
    // Scrapbook fonts are listed with their ending, the other way round from the poster fonts, so
    // "symmetry" alone is unknown.
    const std::pair<const char*, const char*> scrapbook[] = {
        {"FeFlow1.otf", "IM FELL FLOWERS 1"},
        {"Laurel wreath.ttf", "Laurus Nobilis"},
        {"symmetry.ttf", "Symmetry BRK"},
        {"symmetry", ""},
    };
    for (const auto& [file, family] : scrapbook) {
        EXPECT_EQ(ScrapBookFontsVO::GetShortName(QString::fromLatin1(file)), QString::fromLatin1(family)) << file;
        EXPECT_EQ(ScrapBookFontsVO::IsScrapBookFont(QString::fromLatin1(file)), *family != '\0') << file;
    }
}

TEST(FontQueries, ShortAndRegisteredBarcodeNames)
{
    // A leading "Pello" becomes "Pellomar" and the rest is kept, asterisk included: "PelloQR*"
    // gives "PellomarQR*". Names that do not begin with it come back unchanged, even when it
    // occurs later, as in "xPello".
    EXPECT_EQ(XSingleton::RegisteredBarcodeFontName(QStringLiteral("Pello128_S3")), QStringLiteral("Pellomar128_S3"));
    EXPECT_EQ(XSingleton::RegisteredBarcodeFontName(QStringLiteral("PelloQR*")), QStringLiteral("PellomarQR*"));
    EXPECT_EQ(XSingleton::RegisteredBarcodeFontName(QStringLiteral("Arial")), QStringLiteral("Arial"));
    EXPECT_EQ(XSingleton::RegisteredBarcodeFontName(QStringLiteral("xPello")), QStringLiteral("xPello"));
}
