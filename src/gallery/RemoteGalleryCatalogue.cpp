/*
 * Loads one catalogue on demand into a collection that its callers share, and answers requests for
 * the groups, one group or one item from it. Each of these requests runs followHosts first and
 * then GetSampleDataAsync, which calls back at once if the collection holds a group, and otherwise
 * queues the callback and starts a fetch unless one is running.
 */
#include "gallery/RemoteGalleryCatalogue.h"

#include "gallery/CloudCatalogueHosts.h"
#include "gallery/GalleryCatalogueReader.h"

#include <utility>

namespace Rad::Iviru::XCanvas::Data {

RemoteGalleryCatalogue::RemoteGalleryCatalogue(QString pathSegment)
    : _pathSegment(std::move(pathSegment)), _state(std::make_shared<State>())
{
    _state->hosts = CloudCatalogueHosts::HostsGeneration();
}

void RemoteGalleryCatalogue::followHosts()
{
    const quint64 hosts = CloudCatalogueHosts::HostsGeneration();
    if (_state->hosts == hosts)
        return;
    std::erase_if(_retired, [](const std::shared_ptr<State>& state) { return !state->waiters.Running(); });
    // Its fetch still answers the callers that joined it.
    if (_state->waiters.Running())
        _retired.push_back(_state);
    // A new object, so a fetch still running for the former hosts fills the old collection and not
    // this one.
    _state = std::make_shared<State>();
    _state->hosts = hosts;
}

QUrl RemoteGalleryCatalogue::Address() const
{
    return CloudCatalogueHosts::CatalogueAddress(CloudCatalogueHosts::BaseAddress(), {_pathSegment});
}

void RemoteGalleryCatalogue::GetSampleDataAsync(const QObject* context, std::function<void()> done)
{
    if (!_state->groups->IsEmpty()) {
        done();
        return;
    }
    // Queued before the check below, so a caller that comes during a fetch is answered by that
    // fetch.
    _state->waiters.Add(context, std::move(done));
    if (_state->waiters.Running())
        return;
    _state->waiters.Start();
    // The catalogue object may go before the answer comes (tests make short-lived ones).
    CloudCatalogueHosts::Fetch(Address(), [weak = std::weak_ptr<State>(_state)](std::optional<QByteArray> body) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state)
            return;
        if (body) {
            try {
                GalleryCatalogueReader::Read(*body, *state->groups);
            } catch (const GalleryCatalogueError&) {
                // Remote faults are shown as an empty (or partly read) gallery, never reported.
            }
        }
        // Runs after a failed fetch too, so the callers get their answer and a later call can
        // fetch again.
        state->waiters.Finish();
    });
}

void RemoteGalleryCatalogue::GetXGroupsAsync(const QObject* context, GroupsDone done)
{
    followHosts();
    // Captures the collection itself, so the answer stays the one current at this call even if the
    // hosts change meanwhile.
    GetSampleDataAsync(context, [groups = _state->groups, done = std::move(done)] { done(groups); });
}

void RemoteGalleryCatalogue::GetGroupAsync(const QObject* context, const QString& uniqueId, GroupDone done)
{
    followHosts();
    GetSampleDataAsync(context, [groups = _state->groups, uniqueId, done = std::move(done)] {
        // The lookup waits until the load has ended, since the group may not be there before.
        done(GalleryCatalogueReader::FindGroup(*groups, uniqueId));
    });
}

void RemoteGalleryCatalogue::GetItemAsync(const QObject* context, const QString& uniqueId, ItemDone done)
{
    followHosts();
    GetSampleDataAsync(context, [groups = _state->groups, uniqueId, done = std::move(done)] {
        done(GalleryCatalogueReader::FindItem(*groups, uniqueId));
    });
}

} // namespace Rad::Iviru::XCanvas::Data
