/*
 * Loads the .ttf files of a folder in name order through Qt's font database, and uses Qt's font
 * substitution table so that a request for a short name resolves to the loaded family.
 */
#include "app/state/BarcodeFontRegistration.h"

#include "platform/ApplicationData.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace Rad::Iviru::Util {

QString PackagedFontsFolder()
{
    return QDir(platform::ApplicationData::Current().AssetsFolder()).absoluteFilePath(QStringLiteral("Fonts"));
}

QStringList RegisterPackagedBarcodeFonts(const QString& folder)
{
    static const QString registeredPrefix = QStringLiteral("Pellomar");
    QStringList families;
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(dir.absoluteFilePath(file));
        if (id < 0)
            continue;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            families.append(family);
            if (family.startsWith(registeredPrefix)) {
                // "Pellomar128_S3" loses its 8-character prefix and becomes "Pello128_S3".
                const QString shortName = QStringLiteral("Pello") + family.mid(registeredPrefix.size());
                // insertSubstitution adds to the list the short name already has, so that list is
                // dropped first.
                QFont::removeSubstitutions(shortName);
                QFont::insertSubstitution(shortName, family);
            }
        }
    }
    return families;
}

} // namespace Rad::Iviru::Util
