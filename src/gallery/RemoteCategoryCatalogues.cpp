/*
 * Loads and keeps one gallery collection per category name, with callers that ask for the same
 * name during a fetch sharing that fetch. GetYGroupsAsync first lets followHosts swap in a fresh
 * State if the hosts were set anew; GetYSampleDataAsync then answers at once from the dictionary,
 * or joins the category's waiters and starts a fetch if none runs. The fetch fills the State's
 * collection and finishes the waiters. Callbacks hold the State weakly and do nothing once it is
 * gone.
 */
#include "gallery/RemoteCategoryCatalogues.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudCatalogueHosts.h"
#include "gallery/GalleryCatalogueReader.h"

#include <stdexcept>
#include <utility>

namespace Rad::Iviru::XCanvas::Data {

RemoteCategoryCatalogues::RemoteCategoryCatalogues(QString pathWord)
    : _pathWord(std::move(pathWord)), _state(std::make_shared<State>())
{
    _state->hosts = CloudCatalogueHosts::HostsGeneration();
}

bool RemoteCategoryCatalogues::State::Loading() const
{
    for (const std::shared_ptr<CatalogueWaiters>& waiters : loads) {
        if (waiters->Running())
            return true;
    }
    return false;
}

void RemoteCategoryCatalogues::followHosts()
{
    const quint64 hosts = CloudCatalogueHosts::HostsGeneration();
    if (_state->hosts == hosts)
        return;
    // Retired states are cleared out only here, so one whose fetches have ended can stay until the
    // hosts change again.
    std::erase_if(_retired, [](const std::shared_ptr<State>& state) { return !state->Loading(); });
    // Its fetches still answer the callers that joined them.
    if (_state->Loading())
        _retired.push_back(_state);
    // Replaced, not emptied: a late answer from the former hosts then lands in the old dictionary
    // and cannot mix with the new one.
    _state = std::make_shared<State>();
    _state->hosts = hosts;
}

bool RemoteCategoryCatalogues::IsPlainCategoryName(const QString& categoryname)
{
    if (categoryname.isEmpty() || categoryname == QLatin1String(".") || categoryname == QLatin1String(".."))
        return false;
    for (const QChar c : categoryname) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QUrl RemoteCategoryCatalogues::link(bool failover, const QString& categoryname) const
{
    if (!IsPlainCategoryName(categoryname))
        return {};
    return CloudCatalogueHosts::CatalogueAddress(CloudCatalogueHosts::BaseAddress(failover), {_pathWord, categoryname});
}

QUrl RemoteCategoryCatalogues::prepareRequestLink(const QString& categoryname) const
{
    return link(false, categoryname);
}

QUrl RemoteCategoryCatalogues::prepareFailoverLink(const QString& categoryname) const
{
    return link(true, categoryname);
}

void RemoteCategoryCatalogues::GetYSampleDataAsync(const QObject* context, const QString& categoryname,
                                                   std::function<void()> done)
{
    const QUrl requestLink = prepareRequestLink(categoryname);
    const QUrl failoverLink = prepareFailoverLink(categoryname);
    const auto registered = _state->dictionary.constFind(categoryname);
    // A registered but empty collection does not count as loaded, so a category that failed or
    // held no group is fetched again.
    if (registered != _state->dictionary.cend() && !(*registered)->IsEmpty()) {
        done();
        return;
    }
    std::shared_ptr<CatalogueWaiters>& slot = _state->loads[categoryname];
    if (!slot)
        slot = std::make_shared<CatalogueWaiters>();
    // A copy of the pointer, because the slot refers into the hash and could go stale when another
    // category is added.
    const std::shared_ptr<CatalogueWaiters> waiters = slot;
    // Joined before the check for a running fetch, so a caller arriving in the middle of one is
    // answered by it.
    waiters->Add(context, std::move(done));
    if (waiters->Running())
        return;
    waiters->Start();
    const QUrl address = Util::XSingleton::Instance().POSTERFAILOVER ? failoverLink : requestLink;
    CloudCatalogueHosts::Fetch(
        address, [weak = std::weak_ptr<State>(_state), categoryname, waiters](std::optional<QByteArray> body) {
            const std::shared_ptr<State> state = weak.lock();
            if (!state)
                return;
            if (body) {
                // A collection left empty by an earlier try is filled in place, so callers already
                // holding it see the groups.
                std::shared_ptr<GalleryGroupCollection>& groups = state->dictionary[categoryname];
                if (!groups)
                    groups = std::make_shared<GalleryGroupCollection>();
                try {
                    GalleryCatalogueReader::Read(*body, *groups);
                } catch (const GalleryCatalogueError&) {
                    // As with the collections: a category that cannot be read shows as an empty gallery.
                }
            }
            // Reached with or without a body; otherwise the waiters would go on counting as
            // running and block later fetches.
            waiters->Finish();
        });
}

void RemoteCategoryCatalogues::GetYGroupsAsync(const QObject* context, const QString& categoryname, GroupsDone done)
{
    // Only a null name throws. An empty one that is not null passes and gets an empty link.
    if (categoryname.isNull())
        throw std::invalid_argument("categoryname must not be null");
    // Must come before the weak pointer below is taken, or the callback would look in the state
    // just replaced.
    followHosts();
    GetYSampleDataAsync(context, categoryname,
                        [weak = std::weak_ptr<State>(_state), categoryname, done = std::move(done)] {
                            const std::shared_ptr<State> state = weak.lock();
                            if (!state)
                                return;
                            // Registers an empty collection when the fetch brought nothing, so the
                            // caller is never handed a null one.
                            std::shared_ptr<GalleryGroupCollection>& groups = state->dictionary[categoryname];
                            if (!groups)
                                groups = std::make_shared<GalleryGroupCollection>();
                            done(groups);
                        });
}

} // namespace Rad::Iviru::XCanvas::Data
