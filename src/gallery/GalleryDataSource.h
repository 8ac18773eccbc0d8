#pragma once
// The packaged gallery catalogue of the poster or scrapbook kind, read once per process into one live group
// list that the start page edits in place and every other page consults for the current paper size.

#include "gallery/GalleryDataGroup.h"

#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

class GalleryDataSource {
public:
    // Each loads the catalogue first when no group is held yet; a failed load throws GalleryCatalogueError
    // (the groups completed before the fault stay loaded).
    static std::shared_ptr<GalleryGroupCollection> GetGroupsAsync();
    // The one group or item with this identifier; null when none or several have it.
    static std::shared_ptr<GalleryDataGroup> GetGroupAsync(const QString& uniqueId);
    static std::shared_ptr<GalleryDataItem> GetItemAsync(const QString& uniqueId);

    // The package path of the catalogue of the kind in force.
    static QString CatalogueFile();

    // Empties the groups so that the next call reads the package again (tests only).
    static void ResetForTests();

    GalleryDataSource() : _groups(std::make_shared<GalleryGroupCollection>()) {}
    GalleryDataSource(const GalleryDataSource&) = delete;
    GalleryDataSource& operator=(const GalleryDataSource&) = delete;

private:
    static GalleryDataSource& _sampleDataSource();
    void GetSampleDataAsync();

    std::shared_ptr<GalleryGroupCollection> _groups;
};

} // namespace Rad::Iviru::XCanvas::Data
