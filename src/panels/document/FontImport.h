#pragma once
// Importing TrueType fonts from a folder into the program's imported-fonts folder, and removing them again.
// No widgets: the grid panel asks, shows the messages and the list; this does the files and the lists.
// Each file is handled on its own: one that is refused, unreadable or cannot be copied is reported at the end
// and never stops the others.

#include <QString>
#include <QStringList>

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace ApplicationSettings::FontImport {

// At most this many text fonts per import; barcode fonts are not counted.
inline constexpr int TextFontLimit = 50;
// Larger files are no fonts anyone imports, and are not copied.
inline constexpr qint64 LargestFontFile = qint64(64) << 20;

// The six barcode families that are never imported under their own names.
bool IsRefusedName(const QString& displayName);

struct ImportReport {
    int textFonts = 0;
    int barcodeFonts = 0;
    // "file name: reason", in the order the files were met.
    QStringList failures;
    // Files left out by the rules (not ".ttf", refused or standard names, duplicates, beyond the limit).
    QStringList skipped;
};

// Imports the ".ttf" files of `folder` (in name order) into state.ImportedFontsFolder, which must be set:
// the imported list is replaced by what was taken, re-sorted into text and barcode fonts, each copy is
// registered with the application's fonts at once, and the problem list file is written. A file whose
// family name cannot be read, whose copy fails or that the font engine refuses is reported and entered in the
// problem list.
ImportReport ImportFolder(Rad::Iviru::Util::XSingleton& state, const QString& folder);

// The success text: counts of text and barcode fonts taken, then the files that failed, one per line.
QString ImportMessage(const Rad::Iviru::Util::XSingleton& state, const ImportReport& report);

struct RemovalReport {
    // Files of the imported-fonts folder that could not be deleted.
    QStringList failed;
    bool problemFileWritten = true;
};

// Deletes the ".ttf" and ".otf" files of state.ImportedFontsFolder; a file that cannot be deleted becomes a
// problem entry. The lists are updated and the problem list file is replaced (an empty list when every file
// went).
RemovalReport RemoveImportedFonts(Rad::Iviru::Util::XSingleton& state);

// "Imported Fonts removed successfully." or, when deletions failed, a text naming those files.
QString RemovalMessage(const RemovalReport& report);

} // namespace ApplicationSettings::FontImport
