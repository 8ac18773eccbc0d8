/*
 * Maps a page kind, the action it was reached with and a category name to a local folder and to a
 * poster's address, and turns file names and byte counts into tile titles. Folder and address are
 * worked out separately from the same inputs, but both draw on the one collection table. Names
 * from a catalogue pass IsSingleName or the stricter IsCategoryName first, and a refusal comes
 * back as an empty optional, not as an exception. Apart from constants, the only state is two
 * lists built on first use.
 */
#include "gallery/CloudPageTable.h"

#include "app/state/FontCatalogue.h"
#include "gallery/GalleryDataItem.h"

#include <limits>

namespace Rad::Iviru::XCanvas::Data::CloudPageTable {

namespace {

const QString GenericAction = QStringLiteral("GenericCloudAction");
const QString MoreAction = QStringLiteral("LoadMoreCloudGroupAction");
const QString MoreLandscapeAction = QStringLiteral("LoadMoreLandscapeCloudGroupAction");
// Both category pages share this folder. It and the next name are also reserved in IsCategoryName,
// so no remote category can claim either.
const QString MoreFolder = QStringLiteral("MoreCloudCategory");
const QString TempCategory = QStringLiteral("TempCategory");

// Compares with case and gives null for an unknown action. The pointer leads into the static
// table, so it stays valid after the call.
const Collection* collectionOf(const QString& action)
{
    for (const Collection& collection : Collections()) {
        if (action == QLatin1String(collection.Action))
            return &collection;
    }
    return nullptr;
}

} // namespace

// A row added here takes effect in three places: LocalFolder, FileAddress and the reserved names
// of IsCategoryName.
const QList<Collection>& Collections()
{
    static const QList<Collection> collections{
        {"Posters1CloudAction", "Posters1Cloud", "postercloud"},
        {"Photo1CloudAction", "Photo1Cloud", "photocloud"},
        {"ArtDrawings1CloudAction", "ArtDrawings1Cloud", "artdrawingscloud"},
        {"Fruit1CloudAction", "Fruit1Cloud", "fruitcloud"},
        {"Animal1CloudAction", "Animal1Cloud", "animalcloud"},
        {"Texture1CloudAction", "Texture1Cloud", "texturecloud"},
        {"Vintage1CloudAction", "Vintage1Cloud", "vintagecloud"},
    };
    return collections;
}

bool IsSingleName(const QString& name)
{
    // Trimming serves the blank test only: " a" passes and is used with its space.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F
            || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool IsCategoryName(const QString& name)
{
    if (!IsSingleName(name) || name.startsWith(QLatin1Char('.')))
        return false;
    // A download into one of these would land among the program's own files (imported fonts are read at start),
    // and Clear Download would delete there; a folder under a file's name would keep that file from being made.
    static const QStringList reserved = [] {
        QStringList names{Rad::Iviru::Util::FontCatalogue::FolderName(),
                          QStringLiteral("QRCache"),
                          QStringLiteral("Lumicrate"),
                          MoreFolder,
                          TempCategory,
                          QStringLiteral("SheetcraftDownload"),
                          QStringLiteral("settings.ini"),
                          QStringLiteral("session.marker"),
                          QStringLiteral("session.lock"),
                          QStringLiteral("instance.lock"),
                          QStringLiteral("_sessionState.xml"),
                          QStringLiteral("ProblematicFiles.xml"),
                          QStringLiteral("cropimage.png"),
                          QStringLiteral("CurrentLabel.labelxml"),
                          QStringLiteral("CurrentPoster.pml"),
                          QStringLiteral("CurrentScrapbook.sbk"),
                          QStringLiteral("ExcelFileOne.xlsx"),
                          QStringLiteral("ExcelFileOne.xlsm")};
        // The collections' own folders are reserved too, so a remote category named "fruit1cloud"
        // cannot mix its posters with those of that collection.
        for (const Collection& collection : Collections())
            names.append(QString::fromLatin1(collection.Folder));
        return names;
    }();
    // Letter case is ignored because some file systems treat "qrcache" and "QRCache" as the same
    // folder.
    return !reserved.contains(name, Qt::CaseInsensitive);
}

std::optional<QString> LocalFolder(CloudPageKind page, const QString& action, const QString& category)
{
    switch (page) {
    case CloudPageKind::Collection:
        if (const Collection* collection = collectionOf(action))
            return QString::fromLatin1(collection->Folder);
        return std::nullopt;
    case CloudPageKind::Category: return action == MoreAction ? std::optional<QString>(MoreFolder) : std::nullopt;
    case CloudPageKind::LandscapeCategory:
        return action == MoreLandscapeAction ? std::optional<QString>(MoreFolder) : std::nullopt;
    case CloudPageKind::Generic:
    case CloudPageKind::LandscapeGeneric:
        if (action != GenericAction)
            return std::nullopt;
        // Has to come before the name check, which refuses an empty name: a generic page without a
        // category still gets a folder.
        if (category.isEmpty())
            return TempCategory;
        return IsCategoryName(category) ? std::optional<QString>(category) : std::nullopt;
    }
    return std::nullopt;
}

// Joins the base path, the page's folder and the file name. With base path "/data/", the Generic
// page, its own action, category "Cats" and file "a b.pml", the path becomes
// "/data/category/Cats/a%20b.pml". Unlike LocalFolder, an action it does not know is no refusal
// here: the address then falls back to "postercloud".
std::optional<QUrl> FileAddress(CloudPageKind page, const QUrl& base, const QString& action, const QString& category,
                                const QString& fileName)
{
    if (!base.isValid() || base.isRelative() || !IsSingleName(fileName))
        return std::nullopt;
    QStringList segments;
    switch (page) {
    case CloudPageKind::Collection: {
        const Collection* collection = collectionOf(action);
        segments = {QString::fromLatin1(collection ? collection->HostFolder : "postercloud")};
        break;
    }
    case CloudPageKind::Category: segments = {QStringLiteral("category")}; break;
    case CloudPageKind::LandscapeCategory: segments = {QStringLiteral("lcategory")}; break;
    case CloudPageKind::Generic:
    case CloudPageKind::LandscapeGeneric:
        // Without the generic action the category is ignored, not checked; with it, a refused
        // category ends the call instead of falling back to "postercloud".
        if (action == GenericAction && !category.isEmpty()) {
            if (!IsCategoryName(category))
                return std::nullopt;
            segments = {page == CloudPageKind::Generic ? QStringLiteral("category") : QStringLiteral("lcategory"),
                        category};
        } else {
            segments = {QStringLiteral("postercloud")};
        }
        break;
    }
    segments.append(fileName);
    // Each name is one segment: percent-encoded, so "a b", "#" or "?" in a remote name cannot change the address.
    QString path = base.path(QUrl::FullyEncoded);
    // Each segment brings its own leading slash, so one at the end of the base would be doubled.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString& segment : std::as_const(segments))
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    QUrl address = base;
    // The path is already percent-encoded. Tolerant mode keeps "%20" as it is, while decoded mode
    // would encode the percent sign again and give "%2520".
    address.setPath(path, QUrl::TolerantMode);
    // A query or fragment carried by the base would otherwise stay attached to the file's address.
    address.setQuery(QString());
    address.setFragment(QString());
    return address;
}

// A null tile counts as Letter, as does every picture path other than this exact one.
bool IsA4(const GalleryDataItem* paperSizeTile)
{
    return paperSizeTile && paperSizeTile->ImagePath() == QLatin1String("Assets/A4Size.png");
}

QString FileNameFor(const GalleryDataItem& tile, bool a4)
{
    return a4 ? tile.AltLabelFileName() : tile.LabelFileName();
}

QString NotStoredTitle(CloudPageKind page)
{
    return page == CloudPageKind::Category || page == CloudPageKind::LandscapeCategory ? QString()
                                                                                       : QStringLiteral("--");
}

// Overwrites the title of each tile, including a progress text it may hold. Null groups and null
// tiles are skipped.
void MarkStoredTiles(const QList<std::shared_ptr<GalleryDataGroup>>& groups, const QStringList& storedNames, bool a4,
                     CloudPageKind page)
{
    const QString notStored = NotStoredTitle(page);
    for (const std::shared_ptr<GalleryDataGroup>& group : groups) {
        if (!group)
            continue;
        for (const std::shared_ptr<GalleryDataItem>& tile : group->Items()) {
            if (!tile)
                continue;
            const QString name = FileNameFor(*tile, a4);
            // A name that could not be stored safely as one file is never marked, even if the list
            // happens to contain it.
            tile->SetTitle(storedNames.contains(name, Qt::CaseSensitive) && IsSingleName(name) ? QStringLiteral("100%")
                                                                                               : notStored);
        }
    }
}

QString ProgressTitle(quint64 bytesReceived, quint64 totalBytesToReceive, const QString& statusName, bool runningOrDone)
{
    if (!runningOrDone)
        return statusName.left(30);
    // Also keeps the division below from dividing by zero.
    if (totalBytesToReceive == 0)
        return IndeterminateTitle;
    // The product would wrap once more than a hundredth of the 64-bit range has arrived, so larger
    // counts go through floating point. Otherwise integer division rounds down: 1500 of 4000 bytes
    // gives 37, and 999 of 1000 gives 99, so "100%" waits for the last byte.
    const quint64 percent = bytesReceived <= std::numeric_limits<quint64>::max() / 100
                                ? bytesReceived * 100 / totalBytesToReceive
                                : quint64(static_cast<long double>(bytesReceived) * 100 / totalBytesToReceive);
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace Rad::Iviru::XCanvas::Data::CloudPageTable
