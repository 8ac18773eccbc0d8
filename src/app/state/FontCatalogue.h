#pragma once
// Builds the catalogue of imported fonts at start-up, from the folder "ImportedFonts" of the local application
// folder and the list of problematic font files.

#include "app/state/FontVO.h"

#include <QString>

#include <memory>

namespace Rad::Iviru::Util {

class XSingleton;

class FontCatalogue {
public:
    static QString FolderName() { return QStringLiteral("ImportedFonts"); }

    // Opens the folder (creating it) into state.ImportedFontsFolder and lists its usable ".ttf" and ".otf"
    // files, in name order, into state.ImportedFontsList; reads the problem list, drops its entries whose files
    // are gone when the previous run was ended by the system (state.FailSafeOpen), leaves the problem fonts
    // out and splits the rest into barcode and text fonts. When the folder cannot be had, the lists stay empty.
    static void Load(XSingleton& state);

    // The entry for one font file: Name the file name without its last extension, FileType that extension with
    // its dot, ActualName the family name. Null when the file is not ".ttf" or ".otf" (exact letter case) or no
    // family name can be found.
    static std::shared_ptr<Value::FontVO> EntryFor(const QString& path);

    // The family name given by a "[NAME-family]" ending of a display name; the empty string without one.
    static QString MarkedFamilyName(const QString& displayName);
};

} // namespace Rad::Iviru::Util
