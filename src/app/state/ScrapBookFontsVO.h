#pragma once
// The ornament fonts packaged for the scrapbook kind: file names with extension and their family names.

#include <QString>
#include <QStringList>

namespace Rad::Iviru::Value {

class ScrapBookFontsVO {
public:
    // The 7 font file names and, at the same positions, their family names.
    static const QStringList& SCRAPBOOKFONTS();
    static const QStringList& SCRAPBOOKFONTSSHORTNAME();

    static bool IsScrapBookFont(const QString& name);
    // The family of the last equal file name; the empty string when there is none.
    static QString GetShortName(const QString& fileName);
};

} // namespace Rad::Iviru::Value
