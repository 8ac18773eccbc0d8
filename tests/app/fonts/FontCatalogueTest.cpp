/*
 * Fills a local folder with font files under chosen names, runs FontCatalogue::Load on an
 * XSingleton and checks the lists it leaves there. Load scans the imported fonts folder, takes out
 * the fonts named in ProblematicFiles.xml and splits the rest into barcode and text fonts, which
 * the lookup methods then answer from. The files and the list have to be in place before Load, and
 * so does FailSafeOpen, which decides whether stale problem entries are dropped and the list file
 * rewritten. Tests other than the last use a state of their own; the last works on the shared
 * instance and empties it again.
 */
#include "app/state/FontCatalogue.h"
#include "app/shell/App.h"
#include "app/state/ObjectSerializer.h"
#include "app/state/ProblematicFontsFile.h"
#include "app/state/XSingleton.h"

#include "FontTesting.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using fonttesting::fixture;
using fonttesting::readAll;
using fonttesting::writeFile;
using Rad::Iviru::Util::FontCatalogue;
using Rad::Iviru::Util::FontVOCollection;
using Rad::Iviru::Util::ObjectSerializer;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::FontVO;

namespace {

// Joins name and file type, giving "a.ttf", so that two fonts with the same name stay distinct.
// List order is kept, which makes the comparisons check the order too.
QStringList namesOf(const FontVOCollection& list)
{
    QStringList names;
    for (const auto& font : list)
        names.append(font->Name + font->FileType);
    return names;
}

class FontCatalogueTest : public fonttesting::LocalFolderTest {
protected:
    // The list file lies in the local folder itself, not among the imported fonts.
    QString listFile() const { return local(QStringLiteral("ProblematicFiles.xml")); }

    // Writes a problem list in the serializer's own format. The type is ".ttf" for each entry,
    // even where the font on disk is an ".otf", because entries are matched by name alone.
    void writeProblems(const QStringList& names) const
    {
        FontVOCollection list;
        for (const QString& name : names) {
            auto font = std::make_shared<FontVO>();
            font->Name = name;
            font->ActualName = QStringLiteral("");
            font->FileType = QStringLiteral(".ttf");
            list.append(font);
        }
        writeFile(listFile(), ObjectSerializer<FontVOCollection>::ToXml(list).toUtf8());
    }

    // Names come without the file type, since the name is what identifies a problem entry.
    static QStringList problemNames(const XSingleton& state)
    {
        QStringList names;
        for (const auto& font : state.ProblematicFontsList)
            names.append(font->Name);
        return names;
    }
};

} // namespace

TEST_F(FontCatalogueTest, ListsOnlyFontFilesWithAFamilyName)
{
    import(QStringLiteral("alpha.ttf"), QStringLiteral("a.ttf"));
    import(QStringLiteral("alpha.ttf"), QStringLiteral("b.TTF")); // the extension is compared exactly
    import(QStringLiteral("cff.otf"), QStringLiteral("c.otf")); // read as OpenType
    import(QStringLiteral("cff.otf"), QStringLiteral("d.ttf")); // read as TrueType: no name
    import(QStringLiteral("notafont.ttf"), QStringLiteral("e.ttf"));
    import(QStringLiteral("beta.ttf"), QStringLiteral("f.g.ttf")); // only the last extension goes
    import(QStringLiteral("notafont.ttf"), QStringLiteral("notes.txt"));
    // A folder may carry a font's ending too, and must not be listed as a font.
    ASSERT_TRUE(QDir().mkdir(imported(QStringLiteral("folder.ttf"))));

    XSingleton state;
    FontCatalogue::Load(state);
    EXPECT_EQ(state.ImportedFontsFolder, imported());
    // Four of the seven files and the folder drop out: "b.TTF" for its ending, "d.ttf" and "e.ttf"
    // for want of a readable family name, and "notes.txt" as another kind of file.
    EXPECT_EQ(namesOf(state.ImportedFontsList),
              (QStringList{QStringLiteral("a.ttf"), QStringLiteral("c.otf"), QStringLiteral("f.g.ttf")}));

    // Stops the test before the list is indexed, which would be out of range if a font were
    // missing.
    ASSERT_EQ(state.ImportedFontsList.size(), 3);
    const FontVO& a = *state.ImportedFontsList[0];
    EXPECT_EQ(a.Name, QStringLiteral("a"));
    EXPECT_EQ(a.ActualName, QStringLiteral("Alpha"));
    EXPECT_EQ(a.Description, QStringLiteral("File : a.ttf"));
    EXPECT_EQ(a.FileType, QStringLiteral(".ttf"));
    // The display name is the family followed by the file name in brackets. Lookups further down
    // are asked with this text, not with the plain name.
    EXPECT_EQ(XSingleton::ImportedFontDisplayName(a), QStringLiteral("Alpha (a.ttf)"));
    EXPECT_EQ(state.ImportedFontsList[1]->ActualName, QStringLiteral("Cff Sans"));
    // For "f.g.ttf" the name keeps its inner dot, "f.g", and the type is ".ttf".
    EXPECT_EQ(state.ImportedFontsList[2]->Name, QStringLiteral("f.g"));
    EXPECT_EQ(state.ImportedFontsList[2]->ActualName, QStringLiteral("Beta"));

    // All are text fonts.
    EXPECT_EQ(state.ImportedFontsListMinusBarcode, state.ImportedFontsList);
    EXPECT_TRUE(state.ImportedFontsListBarcodeOnly.isEmpty());
    EXPECT_FALSE(state.GotAdditionalBarcodeFonts);
    EXPECT_TRUE(state.ThisIsImportedTextFont(QStringLiteral("Alpha (a.ttf)")));
    EXPECT_TRUE(state.ImportedFontsListGotThisFont(QStringLiteral("Cff Sans (c.otf)")));
    // An ".otf" font is asked for on purpose: ".ttf" is also the answer for an unknown font, so it
    // would not show that the entry was found.
    EXPECT_EQ(state.GetFileType(QStringLiteral("Cff Sans (c.otf)")), QStringLiteral(".otf"));
}

TEST_F(FontCatalogueTest, AFamilyMarkerInTheFileNameWinsOverTheFile)
{
    // The fixture file tells where a family came from. "notafont.ttf" has no readable name, so a
    // family can come from the marker alone; "alpha.ttf" shows "Alpha" when the marker was passed
    // over and the file was read.
    const struct {
        const char* fixtureFile;
        const char* name;
        const char* family; // empty: left out
    } cases[] = {
        {"notafont.ttf", "x [NAME-Beta Sans].ttf", "Beta Sans"}, // the file is not read at all
        {"alpha.ttf", "y [NAME-].ttf", "Alpha"}, // an empty marker is not used
        {"notafont.ttf", "z [NAME-].ttf", ""},
        {"alpha.ttf", "w] [NAME-Q].ttf", "Alpha"}, // the first "]" lies before the marker's text
        {"alpha.ttf", "v [NAME-Q] x.ttf", "Alpha"}, // the name must end with "]"
        {"notafont.ttf", "u [NAME-One] [NAME-Two].ttf", "One"}, // first marker, first "]"
    };
    // The files are imported together and loaded once, so no case may disturb another.
    for (const auto& c : cases)
        import(QString::fromLatin1(c.fixtureFile), QString::fromLatin1(c.name));

    XSingleton state;
    FontCatalogue::Load(state);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker stays part of the font's name: "x [NAME-Beta Sans].ttf" is listed as "x
        // [NAME-Beta Sans]".
        const QString name = QFileInfo(QString::fromLatin1(c.name)).completeBaseName();
        // Searching by name is needed because the folder order differs from the table's and one
        // file is left out of the list.
        const auto found = std::find_if(state.ImportedFontsList.begin(), state.ImportedFontsList.end(),
                                        [&](const auto& font) { return font->Name == name; });
        if (*c.family == '\0') {
            EXPECT_EQ(found, state.ImportedFontsList.end());
        } else {
            // Must stop the test when nothing was found, since the next line would dereference the
            // end iterator.
            ASSERT_NE(found, state.ImportedFontsList.end());
            EXPECT_EQ((*found)->ActualName, QString::fromLatin1(c.family));
        }
    }
}

TEST_F(FontCatalogueTest, ImportedBarcodeFontsAreSortedOutAndFound)
{
    import(QStringLiteral("alpha.ttf"), QStringLiteral("Pellomar128_S3.ttf"));
    import(QStringLiteral("cff.otf"), QStringLiteral("PellomarGS1DTR.otf"));
    import(QStringLiteral("alpha.ttf"), QStringLiteral("pellomar39_s3.ttf")); // not a registered name
    // The file name alone decides what counts as a barcode font: the imported files are ordinary
    // text fonts under other names. "pellomar39_s3" shows that case matters, as it lands among the
    // text fonts.
    XSingleton state;
    FontCatalogue::Load(state);

    EXPECT_EQ(namesOf(state.ImportedFontsListBarcodeOnly),
              (QStringList{QStringLiteral("Pellomar128_S3.ttf"), QStringLiteral("PellomarGS1DTR.otf")}));
    EXPECT_EQ(namesOf(state.ImportedFontsListMinusBarcode), QStringList{QStringLiteral("pellomar39_s3.ttf")});
    EXPECT_TRUE(state.GotAdditionalBarcodeFonts);
    // This lookup wants the short name with a trailing asterisk: "Pello128_S3*" stands for the
    // imported "Pellomar128_S3". Without the asterisk the answer is false.
    EXPECT_TRUE(state.ImportedFontsListBarcodeOnlyGotThisFont(QStringLiteral("Pello128_S3*")));
    EXPECT_FALSE(state.ImportedFontsListBarcodeOnlyGotThisFont(QStringLiteral("Pello128_S3")));
    EXPECT_FALSE(state.ImportedFontsListBarcodeOnlyGotThisFont(QStringLiteral("Pello39_S3*")));
    EXPECT_EQ(state.GetBarcodeFileType(QStringLiteral("Pellomar128_S3*")), QStringLiteral(".ttf"));
    EXPECT_EQ(state.GetBarcodeFileType(QStringLiteral("PellomarGS1DTR*")), QStringLiteral(".otf"));
    // Here the registered name needs the asterisk. Without it the ".otf" font is not found and the
    // fallback ".ttf" comes back.
    EXPECT_EQ(state.GetBarcodeFileType(QStringLiteral("PellomarGS1DTR")), QStringLiteral(".ttf"));
    // In contrast to the lookups above, this one takes the short name without an asterisk, while
    // the last lookup of the test takes the registered name as the file has it.
    EXPECT_TRUE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("Pello128_S3")));
    EXPECT_TRUE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("PelloGS1DTR")));
    EXPECT_FALSE(state.RegisteredBarcodeFontCanBeFound(QStringLiteral("Pello39_S3")));
    EXPECT_TRUE(state.ImportedFontsListGotThisBarcodeFont(QStringLiteral("Pellomar128_S3")));
}

TEST_F(FontCatalogueTest, ProblemFontsStayOutButTheirFilesStay)
{
    import(QStringLiteral("alpha.ttf"), QStringLiteral("a.ttf"));
    import(QStringLiteral("cff.otf"), QStringLiteral("a.otf"));
    import(QStringLiteral("beta.ttf"), QStringLiteral("b.ttf"));
    // The entry says ".ttf", yet it is "a.otf" that goes, as it comes first in the folder and the
    // type is not compared.
    writeProblems({QStringLiteral("a")});

    XSingleton state;
    FontCatalogue::Load(state);
    // Entries are matched by name: only the first of the two in folder order leaves.
    EXPECT_EQ(namesOf(state.ImportedFontsList), (QStringList{QStringLiteral("a.ttf"), QStringLiteral("b.ttf")}));
    EXPECT_EQ(problemNames(state), QStringList{QStringLiteral("a")});
    // Taking a font out of the list must not delete the user's file.
    EXPECT_TRUE(QFileInfo::exists(imported(QStringLiteral("a.otf"))));
}

TEST_F(FontCatalogueTest, AfterASystemEndedRunGoneProblemFontsAreDropped)
{
    import(QStringLiteral("alpha.ttf"), QStringLiteral("kept.ttf"));
    import(QStringLiteral("notafont.ttf"), QStringLiteral("unreadable.ttf"));
    import(QStringLiteral("beta.ttf"), QStringLiteral("other.ttf"));
    // Covers three states of an entry: "gone" has no file, "kept" has a readable font, and
    // "unreadable" has a file without a family name.
    writeProblems({QStringLiteral("gone"), QStringLiteral("kept"), QStringLiteral("unreadable")});

    XSingleton state;
    // Has to be set before Load; with the default, stale entries would be kept.
    state.FailSafeOpen = true;
    FontCatalogue::Load(state);
    // A file still there but without a readable name counts as gone.
    EXPECT_EQ(problemNames(state), QStringList{QStringLiteral("kept")});
    // "kept" stays a problem and is therefore not offered, and "unreadable" was never listed,
    // which leaves "other".
    EXPECT_EQ(namesOf(state.ImportedFontsList), QStringList{QStringLiteral("other.ttf")});
    // A second state reads the list from disk, which shows that the shortened list was saved and
    // not just changed in memory.
    XSingleton reread;
    Rad::Iviru::Util::ProblematicFontsFile::Read(reread);
    EXPECT_EQ(problemNames(reread), QStringList{QStringLiteral("kept")});
}

TEST_F(FontCatalogueTest, TheListFileIsRewrittenOnlyWhenAnEntryWasDropped)
{
    import(QStringLiteral("alpha.ttf"), QStringLiteral("x.ttf"));
    // Written by hand, so that any rewrite would show.
    const QByteArray text =
        "<ArrayOfFontVO>\n<FontVO><Name>x</Name><FileType>.ttf</FileType></FontVO>\n</ArrayOfFontVO>\n";
    writeFile(listFile(), text);

    // The font "x" still exists, so in neither mode is there an entry to drop, and the file has to
    // stay the same byte for byte.
    for (const bool failSafe : {true, false}) {
        SCOPED_TRACE(failSafe);
        XSingleton state;
        state.FailSafeOpen = failSafe;
        FontCatalogue::Load(state);
        EXPECT_TRUE(state.ImportedFontsList.isEmpty()) << "x.ttf stays out of the imported fonts";
        EXPECT_EQ(problemNames(state), QStringList{QStringLiteral("x")});
        EXPECT_EQ(readAll(listFile()), text);
    }

    // A normal start never rewrites the file, even when its entries are stale.
    ASSERT_TRUE(QFile::remove(imported(QStringLiteral("x.ttf"))));
    // FailSafeOpen keeps its default here. The entry for the removed font stays in the list as
    // well as in the file.
    XSingleton state;
    FontCatalogue::Load(state);
    EXPECT_EQ(problemNames(state), QStringList{QStringLiteral("x")});
    EXPECT_EQ(readAll(listFile()), text);
}

TEST_F(FontCatalogueTest, ProblemEntriesNeverReachOutsideTheFolder)
{
    // Fonts beside and above "ImportedFonts", named as list entries could point at them.
    QDir().mkpath(imported());
    // A real font is put where "../x" would lead. If an entry's path were followed, the font would
    // be read and the entry would wrongly count as present.
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("alpha.ttf")), local(QStringLiteral("x.ttf"))));
    const QByteArray outside = readAll(local(QStringLiteral("x.ttf")));
    import(QStringLiteral("beta.ttf"), QStringLiteral("y.ttf"));
    // "../x" and "y/../../x" both lead to the font outside, and the third entry is an absolute
    // path. Only "y" is a plain name of a font in the folder.
    writeProblems(
        {QStringLiteral("../x"), QStringLiteral("y/../../x"), QStringLiteral("/etc/hostname"), QStringLiteral("y")});

    XSingleton state;
    state.FailSafeOpen = true;
    FontCatalogue::Load(state);
    EXPECT_EQ(problemNames(state), QStringList{QStringLiteral("y")});
    // "y.ttf" is the one font in the folder, and as a problem font it is taken out.
    EXPECT_TRUE(state.ImportedFontsList.isEmpty());
    EXPECT_EQ(readAll(local(QStringLiteral("x.ttf"))), outside);
}

TEST_F(FontCatalogueTest, ABadListFileEmptiesTheProblemListOnly)
{
    import(QStringLiteral("alpha.ttf"), QStringLiteral("a.ttf"));
    // The entry inside names "a", but the root element is wrong, so the whole file is refused.
    // Otherwise "a.ttf" would be missing from the imported fonts below.
    writeFile(listFile(), "<ArrayOfSomething><FontVO><Name>a</Name></FontVO></ArrayOfSomething>");
    XSingleton state;
    // Starts with an entry in the list, so that an empty list afterwards proves Load cleared it.
    state.ProblematicFontsList = {std::make_shared<FontVO>()};
    FontCatalogue::Load(state);
    EXPECT_TRUE(state.ProblematicFontsList.isEmpty());
    EXPECT_EQ(namesOf(state.ImportedFontsList), QStringList{QStringLiteral("a.ttf")});
}

TEST_F(FontCatalogueTest, WithoutTheFolderTheCatalogueStaysEmpty)
{
    // A file where the folder should be: it cannot be opened or created.
    writeFile(imported(), "not a folder");
    writeProblems({QStringLiteral("x")});
    XSingleton state;
    FontCatalogue::Load(state);
    // An empty folder path is how the state shows that the imported fonts were not available.
    EXPECT_TRUE(state.ImportedFontsFolder.isEmpty());
    EXPECT_TRUE(state.ImportedFontsList.isEmpty());
    EXPECT_TRUE(state.ProblematicFontsList.isEmpty()) << "the problem list is not read either";
    EXPECT_EQ(readAll(imported()), QByteArray("not a folder"));
}

TEST_F(FontCatalogueTest, TheFolderIsCreatedAndLoadingAgainStartsAfresh)
{
    XSingleton state;
    // The first load meets no folder and creates it, which gives an empty list and not a failure.
    FontCatalogue::Load(state);
    EXPECT_TRUE(QFileInfo(imported()).isDir());
    EXPECT_TRUE(state.ImportedFontsList.isEmpty());

    import(QStringLiteral("alpha.ttf"), QStringLiteral("a.ttf"));
    FontCatalogue::Load(state);
    // Loading twice without a change shows that the lists are refilled. If Load appended, "a.ttf"
    // would appear twice in both lists.
    FontCatalogue::Load(state);
    EXPECT_EQ(namesOf(state.ImportedFontsList), QStringList{QStringLiteral("a.ttf")});
    EXPECT_EQ(namesOf(state.ImportedFontsListMinusBarcode), QStringList{QStringLiteral("a.ttf")});
}

TEST_F(FontCatalogueTest, TheApplicationLoadsTheCatalogueOfItsLocalFolder)
{
    import(QStringLiteral("beta.ttf"), QStringLiteral("b.ttf"));
    // SetupFonts works on the shared instance, so this test cannot use a state of its own.
    XSingleton& state = XSingleton::Instance();
    Rad::Iviru::XCanvas::App app;
    app.SetupFonts();
    EXPECT_EQ(state.ImportedFontsFolder, imported());
    EXPECT_EQ(namesOf(state.ImportedFontsList), QStringList{QStringLiteral("b.ttf")});
    EXPECT_TRUE(state.ThisIsImportedTextFont(QStringLiteral("Beta (b.ttf)")));

    // Empties the shared instance for the tests that follow. The barcode and text lists are
    // derived from ImportedFontsList, so they are emptied by sorting again after it was cleared.
    state.ImportedFontsList.clear();
    state.SortOutBarcodeFontsAndNonBarcodeFonts();
    state.ImportedFontsFolder.clear();
}
