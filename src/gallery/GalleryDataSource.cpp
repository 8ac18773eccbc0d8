/*
 * Loads the packaged catalogue on first demand into one group list and answers look-ups from it.
 * Both look-ups go through GetGroupsAsync, which fills the list if it is empty, and then search it
 * with the catalogue reader. Callers receive the same list object, so a change made through one
 * pointer is seen through the others.
 */
#include "gallery/GalleryDataSource.h"

#include "app/state/XSingleton.h"
#include "gallery/GalleryCatalogueReader.h"
#include "platform/ApplicationData.h"

#include <QFile>

namespace Rad::Iviru::XCanvas::Data {

GalleryDataSource& GalleryDataSource::_sampleDataSource()
{
    static GalleryDataSource instance;
    return instance;
}

QString GalleryDataSource::CatalogueFile()
{
    const QString name = Util::XSingleton::Instance().SCRAPBOOKAPP ? QStringLiteral("GalleryDataScrapBook.json")
                                                                   : QStringLiteral("GalleryData.json");
    return platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/DataModel/") + name;
}

void GalleryDataSource::GetSampleDataAsync()
{
    // A list with at least one group counts as loaded, so tiles edited in place are not
    // overwritten by a second read.
    if (!_groups->IsEmpty())
        return;
    QFile file(CatalogueFile());
    if (!file.open(QIODevice::ReadOnly))
        throw GalleryCatalogueError(
            QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString()).toStdString());
    if (file.size() > GalleryCatalogueReader::MaximumSize)
        throw GalleryCatalogueError(QStringLiteral("%1 is too large").arg(file.fileName()).toStdString());
    // One byte more than the limit is requested, so a file that grew after the size check reaches
    // the reader as too long instead of being cut to a length that looks allowed.
    GalleryCatalogueReader::Read(file.read(GalleryCatalogueReader::MaximumSize + 1), *_groups);
}

std::shared_ptr<GalleryGroupCollection> GalleryDataSource::GetGroupsAsync()
{
    GalleryDataSource& source = _sampleDataSource();
    source.GetSampleDataAsync();
    return source._groups;
}

std::shared_ptr<GalleryDataGroup> GalleryDataSource::GetGroupAsync(const QString& uniqueId)
{
    return GalleryCatalogueReader::FindGroup(*GetGroupsAsync(), uniqueId);
}

std::shared_ptr<GalleryDataItem> GalleryDataSource::GetItemAsync(const QString& uniqueId)
{
    return GalleryCatalogueReader::FindItem(*GetGroupsAsync(), uniqueId);
}

void GalleryDataSource::ResetForTests()
{
    // The list is emptied in place, so pointers handed out earlier still refer to the list that
    // the next load fills.
    _sampleDataSource()._groups->Clear();
}

} // namespace Rad::Iviru::XCanvas::Data
