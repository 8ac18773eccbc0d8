#pragma once
// "ProblematicFiles.xml" in the local application folder: the imported font files that could not be deleted,
// which stay out of the font catalogue until they are gone.

#include <QString>

namespace Rad::Iviru::Util {

class XSingleton;

class ProblematicFontsFile {
public:
    static QString FileName() { return QStringLiteral("ProblematicFiles.xml"); }
    // The file in the local application folder.
    static QString FilePath();

    // Fills state.ProblematicFontsList from the file. A missing file leaves the list as it is; a file that cannot
    // be read or is not a list of font entries empties it.
    static void Read(XSingleton& state);

    // Writes the whole list, replacing the file through a temporary one, so that a failed write leaves the old
    // file whole. Entries holding characters that XML cannot carry are left out of the file. False when the
    // file could not be written.
    static bool Write(const XSingleton& state);
};

} // namespace Rad::Iviru::Util
