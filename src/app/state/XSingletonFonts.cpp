// The font catalogue's operations of the application state.
#include "app/state/PosterFontsVO.h"
#include "app/state/ProblematicFontsFile.h"
#include "app/state/ScrapBookFontsVO.h"
#include "app/state/XSingleton.h"

#include <algorithm>

namespace Rad::Iviru::Util {

namespace {

using Value::FontVO;

// Every registered prefix also starts with the short one, so a test for "Pello" alone does not
// tell the two forms apart.
const QString ShortPrefix = QStringLiteral("Pello");
const QString RegisteredPrefix = QStringLiteral("Pellomar");
const QChar ImportedMark = QLatin1Char('*');

const QStringList& systemTextFonts()
{
    static const QStringList names{
        QStringLiteral("Arial"),
        QStringLiteral("Arial Black"),
        QStringLiteral("Arial Narrow"),
        QStringLiteral("Comic Sans MS"),
        QStringLiteral("Courier New"),
        QStringLiteral("Georgia"),
        QStringLiteral("Lucida Sans Unicode"),
        QStringLiteral("Times New Roman"),
        QStringLiteral("Trebuchet MS"),
        QStringLiteral("Verdana"),
    };
    return names;
}

// The packaged barcode fonts that count as standard: Code 39, POSTNET, Industrial 2 of 5 and the name QR
// objects carry.
const QStringList& standardBarcodeFonts()
{
    // Short names, as barcode objects carry them; the registered form "Pellomar39_S3" is not found
    // here.
    static const QStringList names{QStringLiteral("Pello39_S3"), QStringLiteral("PelloPostnet"),
                                   QStringLiteral("PelloIND2of5_S3"), QStringLiteral("PelloQR")};
    return names;
}

// The barcode fonts that a document can carry embedded, by short name.
const QStringList& embeddableBarcodeFonts()
{
    static const QStringList names{
        QStringLiteral("Pello128_S3"),     QStringLiteral("Pello39_S3"),        QStringLiteral("Pello93_S3"),
        QStringLiteral("PelloCodabar_S3"), QStringLiteral("PelloI2of5_S3"),     QStringLiteral("PelloITF_S3"),
        QStringLiteral("PelloUPCEAN_S3"),  QStringLiteral("PelloUPCEAN_HRBS3"), QStringLiteral("PelloUPCEAN_HRTS3"),
        QStringLiteral("PelloMSI_S3"),     QStringLiteral("PelloGS1D_S3"),      QStringLiteral("PelloGS1DTR"),
        QStringLiteral("PelloGS1DST"),
    };
    return names;
}

// The first entry in list order that matches, or null. Null entries are skipped before the
// predicate runs, so predicates may use the font without a check of their own.
template <typename Predicate>
std::shared_ptr<FontVO> firstOf(const QList<std::shared_ptr<FontVO>>& list, Predicate matches)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const std::shared_ptr<FontVO>& font) { return font && matches(*font); });
    return found == list.end() ? nullptr : *found;
}

} // namespace

QString XSingleton::ImportedFontDisplayName(const FontVO& font)
{
    // ActualName "Alpha", Name "a" and FileType ".ttf" give "Alpha (a.ttf)"; FileType brings its
    // own dot.
    return font.ActualName + QStringLiteral(" (") + font.Name + font.FileType + QLatin1Char(')');
}

QString XSingleton::RegisteredBarcodeFontName(const QString& shortName)
{
    if (!shortName.startsWith(ShortPrefix))
        return shortName;
    // "Pello128_S3" becomes "Pellomar128_S3". Pass short names only: an already registered
    // "Pellomar39_S3" would come out as "Pellomarmar39_S3".
    return RegisteredPrefix + shortName.mid(ShortPrefix.size());
}

void XSingleton::SortOutBarcodeFontsAndNonBarcodeFonts()
{
    // Clearing first lets this run repeatedly. The two lists share their font objects with
    // ImportedFontsList but do not follow its additions and removals, so run this again after that
    // list changes.
    ImportedFontsListBarcodeOnly.clear();
    ImportedFontsListMinusBarcode.clear();
    for (const auto& font : ImportedFontsList) {
        if (font && fonts.contains(font->Name))
            ImportedFontsListBarcodeOnly.append(font);
        else
            ImportedFontsListMinusBarcode.append(font);
    }
}

void XSingleton::SetupGotAdditionalBarcodeFonts()
{
    // Looks at the full imported list, so it does not depend on the fonts having been sorted out
    // first.
    GotAdditionalBarcodeFonts =
        firstOf(ImportedFontsList, [this](const FontVO& font) { return fonts.contains(font.Name); }) != nullptr;
}

void XSingleton::RemoveProblematicFonts()
{
    for (const auto& problem : ProblematicFontsList) {
        if (!problem)
            continue;
        // Searches afresh for each problem, as the erase below invalidates iterators. One entry
        // removes one font: with two imported fonts of the same Name and a single problem entry,
        // the second font stays. The two sorted lists are not touched.
        const auto found = std::find_if(ImportedFontsList.begin(), ImportedFontsList.end(),
                                        [&](const auto& font) { return font && font->Name == problem->Name; });
        if (found != ImportedFontsList.end())
            ImportedFontsList.erase(found);
    }
}

// Needs the imported list as it was before RemoveProblematicFonts(). If that ran first and took
// out the only font "a", the problem entry "a" would look gone and be dropped from the list and
// its file.
void XSingleton::SyncProblematicFonts()
{
    if (ProblematicFontsList.isEmpty())
        return;
    const auto gone = [this](const std::shared_ptr<FontVO>& problem) {
        // A null entry counts as gone, which also keeps problem->Name from being reached through
        // null.
        return !problem || !firstOf(ImportedFontsList, [&](const FontVO& font) { return font.Name == problem->Name; });
    };
    if (std::none_of(ProblematicFontsList.begin(), ProblematicFontsList.end(), gone))
        return; // nothing dropped: the file is not touched
    ProblematicFontsList.removeIf(gone);
    // Comes after the removal because Write() takes the list from this object; when every entry
    // was dropped, an empty list is written.
    ProblematicFontsFile::Write(*this);
}

bool XSingleton::IsBarcodeFont(const QString& fileName) const
{
    // Cuts a dot and a three-letter extension: "Pellomar39_S3.ttf" is tested as "Pellomar39_S3". A
    // name of four characters or fewer has nothing left to test.
    return fileName.size() > 4 && fonts.contains(fileName.left(fileName.size() - 4));
}

bool XSingleton::ThisIsStandardFont(const QString& name)
{
    return systemTextFonts().contains(name);
}

bool XSingleton::ThisFontIsAStandardFont(const QString& name) const
{
    if (ThisIsStandardFont(name) || standardBarcodeFonts().contains(name))
        return true;
    // Either flag opens both tables, so a poster font also counts as standard in the scrapbook
    // kind and the other way round.
    if (SCRAPBOOKAPP || POSTERAPP)
        return Value::ScrapBookFontsVO::IsScrapBookFont(name) || Value::PosterFontsVO::IsPosterFont(name);
    return false;
}

bool XSingleton::ImportedFontsListGotThisFont(const QString& displayName) const
{
    // Searches all imported fonts, barcode fonts included, and needs no sorting beforehand.
    return !displayName.isEmpty() && firstOf(ImportedFontsList, [&](const FontVO& font) {
        return ImportedFontDisplayName(font) == displayName;
    });
}

bool XSingleton::ThisIsImportedTextFont(const QString& displayName) const
{
    // Searches only the non-barcode list, so the answer is as recent as the last
    // SortOutBarcodeFontsAndNonBarcodeFonts(); an imported barcode font gives false.
    return firstOf(ImportedFontsListMinusBarcode,
                   [&](const FontVO& font) { return ImportedFontDisplayName(font) == displayName; })
           != nullptr;
}

QString XSingleton::GetFileType(const QString& displayName) const
{
    const auto font = firstOf(ImportedFontsListMinusBarcode,
                              [&](const FontVO& entry) { return ImportedFontDisplayName(entry) == displayName; });
    return font ? font->FileType : QStringLiteral(".ttf");
}

bool XSingleton::ImportedFontsListGotThisBarcodeFont(const QString& registeredName) const
{
    // Expects the registered name without the trailing "*", since it is compared with Name as it
    // stands.
    return !registeredName.isEmpty()
           && firstOf(ImportedFontsList, [&](const FontVO& font) { return font.Name == registeredName; });
}

bool XSingleton::ImportedFontsListBarcodeOnlyGotThisFont(const QString& markedShortName) const
{
    if (markedShortName.isEmpty())
        return false;
    // The mark survives the change of prefix: "Pello128_S3*" becomes "Pellomar128_S3*", which
    // equals the font name "Pellomar128_S3" with the mark added.
    const QString marked = RegisteredBarcodeFontName(markedShortName);
    return firstOf(ImportedFontsListBarcodeOnly, [&](const FontVO& font) { return font.Name + ImportedMark == marked; })
           != nullptr;
}

QString XSingleton::GetBarcodeFileType(const QString& markedRegisteredName) const
{
    // Unlike the method above, this does not change the prefix, so a short name such as
    // "Pello128_S3*" matches no registered family and gets the default type.
    const auto font = firstOf(ImportedFontsListBarcodeOnly,
                              [&](const FontVO& entry) { return entry.Name + ImportedMark == markedRegisteredName; });
    return font ? font->FileType : QStringLiteral(".ttf");
}

bool XSingleton::RegisteredBarcodeFontCanBeFound(const QString& shortName) const
{
    // The table decides before the imported fonts are searched: "PelloPostnet" is not in it and
    // gives false even when "PellomarPostnet" is imported. A name with the "*" mark fails here
    // too.
    if (!embeddableBarcodeFonts().contains(shortName))
        return false;
    const QString registered = RegisteredBarcodeFontName(shortName);
    return firstOf(ImportedFontsList, [&](const FontVO& font) { return font.Name == registered; }) != nullptr;
}

} // namespace Rad::Iviru::Util
