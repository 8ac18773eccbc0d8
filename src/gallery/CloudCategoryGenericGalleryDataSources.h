/*
 * Gives static access to two RemoteCategoryCatalogues holders, one built with the word "category"
 * and one with "lcategory". The template forwards its static calls to a holder inside a private
 * function, and since the derived class is the template argument, the two classes get separate
 * holders.
 */
#pragma once
// The per-category catalogues of the portrait and the landscape category lists, one process-wide holder
// each, created on the first use of the class.

#include "gallery/RemoteCategoryCatalogues.h"

namespace Rad::Iviru::XCanvas::Data {

template <typename Source> class CloudCategoryGenericDataSource {
public:
    static void GetYGroupsAsync(const QObject* context, const QString& categoryname,
                                RemoteCategoryCatalogues::GroupsDone done)
    {
        _sampleDataSource().GetYGroupsAsync(context, categoryname, std::move(done));
    }
    static QUrl prepareRequestLink(const QString& categoryname)
    {
        return _sampleDataSource().prepareRequestLink(categoryname);
    }
    static QUrl prepareFailoverLink(const QString& categoryname)
    {
        return _sampleDataSource().prepareFailoverLink(categoryname);
    }
    static const RemoteCategoryCatalogues::Dictionary& Dictionaries() { return _sampleDataSource().Dictionaries(); }

private:
    static RemoteCategoryCatalogues& _sampleDataSource()
    {
        // Source is incomplete while its base is being named, but this body is instantiated only
        // on use, when PathWord is known. The language initialises the static once, even if
        // several threads make the first call together.
        static RemoteCategoryCatalogues instance{QString::fromLatin1(Source::PathWord)};
        return instance;
    }
};

class CloudCategoryGenericGalleryDataSource
    : public CloudCategoryGenericDataSource<CloudCategoryGenericGalleryDataSource> {
public:
    static constexpr const char* PathWord = "category";
};

class CloudLandscapeCategoryGenericGalleryDataSource
    : public CloudCategoryGenericDataSource<CloudLandscapeCategoryGenericGalleryDataSource> {
public:
    static constexpr const char* PathWord = "lcategory";
};

} // namespace Rad::Iviru::XCanvas::Data
