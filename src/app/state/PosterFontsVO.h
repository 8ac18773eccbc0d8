#pragma once
// The ornament and display fonts packaged for the poster kind: file names and their family names.

#include <QString>
#include <QStringList>

namespace Rad::Iviru::Value {

class PosterFontsVO {
public:
    // The 72 font file names (without extension) and, at the same positions, their family names.
    static const QStringList& POSTERFONTS();
    static const QStringList& POSTERFONTSSHORTNAME();

    static bool IsPosterFont(const QString& name);
    // The family of the last equal file name; the empty string when there is none.
    static QString GetShortName(const QString& fileName);
};

} // namespace Rad::Iviru::Value
