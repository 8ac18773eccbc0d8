/*
 * Wraps RemoteGalleryCatalogue in classes with only static members, so that callers name a class
 * instead of passing an object around. Each static call goes through a private accessor to the
 * catalogue of that class, which was built with the class's PathSegment. Results come back through
 * the `done` callback, while Groups and Address read the catalogue directly.
 */
#pragma once
// The remote poster collections and the two remote category lists: one process-wide catalogue per class,
// created on the first use of the class, differing only in the folder of their catalogue on the hosts.

#include "gallery/RemoteGalleryCatalogue.h"

namespace Rad::Iviru::XCanvas::Data {

template <typename Source> class CloudGalleryDataSource {
public:
    static void GetXGroupsAsync(const QObject* context, RemoteGalleryCatalogue::GroupsDone done)
    {
        _sampleDataSource().GetXGroupsAsync(context, std::move(done));
    }
    // Forwards to the catalogue's GetXGroupsAsync just as the method above does, so both names
    // give the same result.
    static void GetGroupsAsync(const QObject* context, RemoteGalleryCatalogue::GroupsDone done)
    {
        _sampleDataSource().GetXGroupsAsync(context, std::move(done));
    }
    static void GetGroupAsync(const QObject* context, const QString& uniqueId, RemoteGalleryCatalogue::GroupDone done)
    {
        _sampleDataSource().GetGroupAsync(context, uniqueId, std::move(done));
    }
    static void GetItemAsync(const QObject* context, const QString& uniqueId, RemoteGalleryCatalogue::ItemDone done)
    {
        _sampleDataSource().GetItemAsync(context, uniqueId, std::move(done));
    }

    static const std::shared_ptr<GalleryGroupCollection>& Groups() { return _sampleDataSource().Groups(); }
    static QUrl Address() { return _sampleDataSource().Address(); }

private:
    static RemoteGalleryCatalogue& _sampleDataSource()
    {
        static RemoteGalleryCatalogue instance{QString::fromLatin1(Source::PathSegment)};
        return instance;
    }
};

// Passing Name to its own base gives every generated class its own template instance and so its
// own static catalogue. With one shared base class they would all end up with a single catalogue
// and a single folder.
#define TAGWRIGHT_CLOUD_GALLERY_SOURCE(Name, segment)                                                                  \
    class Name : public CloudGalleryDataSource<Name> {                                                                 \
    public:                                                                                                            \
        static constexpr const char* PathSegment = segment;                                                            \
    };

// The second argument becomes PathSegment, so adding a collection takes one line here, plus an
// entry in the page's action table if a collection page is to open it.
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudPosters1GalleryDataSource, "postercloud")
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudPhoto1GalleryDataSource, "photocloud")
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudArtDrawings1GalleryDataSource, "artdrawingscloud")
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudFruit1GalleryDataSource, "fruitcloud")
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudAnimal1GalleryDataSource, "animalcloud")
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudTexture1GalleryDataSource, "texturecloud")
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudVintage1GalleryDataSource, "vintagecloud")
// Lists of remote categories (portrait, landscape) and packaged posters.
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudMoreCategoryGalleryDataSource, "category")
TAGWRIGHT_CLOUD_GALLERY_SOURCE(CloudMoreLandscapeCategoryGalleryDataSource, "lcategory")

#undef TAGWRIGHT_CLOUD_GALLERY_SOURCE

} // namespace Rad::Iviru::XCanvas::Data
