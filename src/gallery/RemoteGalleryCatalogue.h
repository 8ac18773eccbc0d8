#pragma once
// One remote gallery catalogue, fetched from the catalogue host (or the failover host) once it has been read
// far enough to hold a group, and kept for the rest of the process, as long as the hosts are not set anew:
// then the next call starts from an empty collection. Every failure is absorbed: the callers get the
// collection as far as it was read, empty when nothing could be read, and a later call fetches again while
// it is empty.

#include "gallery/CatalogueWaiters.h"
#include "gallery/GalleryDataGroup.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace Rad::Iviru::XCanvas::Data {

class RemoteGalleryCatalogue {
public:
    using GroupsDone = std::function<void(const std::shared_ptr<GalleryGroupCollection>&)>;
    using GroupDone = std::function<void(const std::shared_ptr<GalleryDataGroup>&)>;
    using ItemDone = std::function<void(const std::shared_ptr<GalleryDataItem>&)>;

    // `pathSegment` names the catalogue's folder on the hosts ("postercloud").
    explicit RemoteGalleryCatalogue(QString pathSegment);
    RemoteGalleryCatalogue(const RemoteGalleryCatalogue&) = delete;
    RemoteGalleryCatalogue& operator=(const RemoteGalleryCatalogue&) = delete;

    // The live collection (the one the last call answered with); callers hold this very object.
    const std::shared_ptr<GalleryGroupCollection>& Groups() const { return _state->groups; }

    // The catalogue's address on the host chosen by the failover flag now.
    QUrl Address() const;

    // Each waits for the load and calls `done` on this thread: at once when the catalogue is held, else when
    // the fetch has ended. `done` is dropped when `context` is given and destroyed before then.
    void GetXGroupsAsync(const QObject* context, GroupsDone done);
    void GetGroupAsync(const QObject* context, const QString& uniqueId, GroupDone done);
    void GetItemAsync(const QObject* context, const QString& uniqueId, ItemDone done);

private:
    struct State {
        quint64 hosts = 0; // CloudCatalogueHosts::HostsGeneration() when it was made
        std::shared_ptr<GalleryGroupCollection> groups = std::make_shared<GalleryGroupCollection>();
        CatalogueWaiters waiters;
    };

    // A new state once the hosts were set anew; the old one lives on while its fetch runs.
    void followHosts();
    void GetSampleDataAsync(const QObject* context, std::function<void()> done);

    QString _pathSegment;
    std::shared_ptr<State> _state;
    std::vector<std::shared_ptr<State>> _retired;
};

} // namespace Rad::Iviru::XCanvas::Data
