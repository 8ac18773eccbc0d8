#include "canvas/FontFiles.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

namespace Rad::Iviru::XCanvas {

namespace {

// Font files larger than this are not loaded: no real font comes near it.
constexpr qint64 LargestFontFile = 64 * 1024 * 1024;

} // namespace

QStringList FontFiles::FamiliesOf(const QString& path)
{
    static QHash<QString, QStringList> loaded;
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > LargestFontFile)
        return {};
    const QString key = file.canonicalFilePath();
    const auto found = loaded.constFind(key);
    if (found != loaded.constEnd())
        return *found;
    // A file that fails to load is remembered as well, so that it is not read again at every build.
    const int id = QFontDatabase::addApplicationFont(key);
    QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    loaded.insert(key, families);
    return families;
}

QString FontFiles::FamilyFrom(const QString& path, const QString& family)
{
    const QStringList families = FamiliesOf(path);
    if (families.isEmpty())
        return {};
    return families.contains(family) ? family : families.first();
}

} // namespace Rad::Iviru::XCanvas
