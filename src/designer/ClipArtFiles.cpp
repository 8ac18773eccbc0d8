/*
 * Finds packaged clip-art pictures below a root chosen by document kind. Resolve reduces a stored
 * name to its category and file name, then checks both against the disk, returning an empty string
 * at the first check that fails.
 */
#include "designer/ClipArtFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Rad::Iviru::XCanvas::ClipArtFiles {

namespace {

// A NUL is refused because native file calls would end the name there.
bool plainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0))
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QString Root(const QString& assetsFolder, bool scrapbook)
{
    return QDir(assetsFolder).filePath(scrapbook ? QStringLiteral("sbClipArt") : QStringLiteral("clipart"));
}

QString DefaultPicture(const QString& assetsFolder, bool scrapbook)
{
    const QDir root(Root(assetsFolder, scrapbook));
    return scrapbook ? root.filePath(QStringLiteral("embellishments/Default.png"))
                     : root.filePath(QStringLiteral("objects/Default.png"));
}

// Only the last two parts count: "x\objects\cat.png" gives category "objects" and name "cat.png",
// and the leading "x" is ignored. A name without a separator has no category and is refused.
QString Resolve(const QString& root, const QString& storedName)
{
    const QStringList parts = storedName.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    if (parts.size() < 2)
        return {};
    const QString name = parts.at(parts.size() - 1);
    const QString category = parts.at(parts.size() - 2);
    if (!plainName(name) || !plainName(category))
        return {};
    const QDir rootDir(root);
    // Only the folders the package holds count as categories.
    const QStringList categories = rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (!categories.contains(category))
        return {};
    const QString path = QDir(rootDir.filePath(category)).filePath(name);
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    // A link inside the package must not lead out of the clip-art root.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    // The added slash keeps a sibling such as "clipart2" from passing as part of "clipart".
    // Canonical paths are empty for missing targets, so an absent root fails too.
    if (canonicalRoot.isEmpty() || !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        return {};
    return path;
}

} // namespace Rad::Iviru::XCanvas::ClipArtFiles
