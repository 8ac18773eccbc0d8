#pragma once
// Fonts that come as files (packaged poster and scrapbook fonts, imported fonts): each file is added to the
// application's fonts once, and its families are what the text elements draw with.

#include <QString>
#include <QStringList>

namespace Rad::Iviru::XCanvas {

class FontFiles {
public:
    // The families of the font file at `path`, loading it the first time; empty when it is no readable font.
    static QStringList FamiliesOf(const QString& path);

    // The family to draw for a font file that should hold `family`: that family when the file holds it, the
    // file's first family when it holds others, or the empty text when the file cannot be loaded.
    static QString FamilyFrom(const QString& path, const QString& family);
};

} // namespace Rad::Iviru::XCanvas
