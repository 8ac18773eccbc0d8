#pragma once
// The desktop's own folders behind the library names the pickers are given ("PicturesLibrary",
// "DocumentsLibrary"). A library the desktop does not have, or whose folder
// is missing, is the home folder: a dialog started in a folder that does not exist suggests a path nothing can
// be saved to.

#include <QString>

namespace platform {

class KnownFolders {
public:
    static QString Documents();
    static QString Pictures();
    // The folder of a library name; any other text is returned as it is (an ordinary folder, or empty).
    static QString Resolve(const QString& location);
};

} // namespace platform
