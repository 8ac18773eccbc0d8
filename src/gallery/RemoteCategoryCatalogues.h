#pragma once
// The per-category remote catalogues below one category list's folder: one collection per category name
// (names compared with case), each fetched until it holds a group and then kept for the process, as long as
// the hosts are not set anew: then every category starts again from an empty collection. A name
// that is not one plain path segment ("", ".", "..", or holding a slash, a backslash or a control character)
// is never requested: it could address another file of the host, so it loads like an unreachable catalogue.

#include "gallery/CatalogueWaiters.h"
#include "gallery/GalleryDataGroup.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace Rad::Iviru::XCanvas::Data {

class RemoteCategoryCatalogues {
public:
    using GroupsDone = std::function<void(const std::shared_ptr<GalleryGroupCollection>&)>;
    using Dictionary = QHash<QString, std::shared_ptr<GalleryGroupCollection>>;

    // `pathWord` names the category list's folder on the hosts ("category").
    explicit RemoteCategoryCatalogues(QString pathWord);
    RemoteCategoryCatalogues(const RemoteCategoryCatalogues&) = delete;
    RemoteCategoryCatalogues& operator=(const RemoteCategoryCatalogues&) = delete;

    static bool IsPlainCategoryName(const QString& categoryname);

    // The category's catalogue on the catalogue host and on the failover host; empty for a name that is not
    // a plain path segment.
    QUrl prepareRequestLink(const QString& categoryname) const;
    QUrl prepareFailoverLink(const QString& categoryname) const;

    // Waits for the category's load and calls `done` on this thread with its collection (registered empty
    // when nothing was read); the same name always gives the same collection. Throws std::invalid_argument
    // for a null name. `done` is dropped when `context` is given and destroyed before then.
    void GetYGroupsAsync(const QObject* context, const QString& categoryname, GroupsDone done);

    const Dictionary& Dictionaries() const { return _state->dictionary; }

private:
    struct State {
        quint64 hosts = 0; // CloudCatalogueHosts::HostsGeneration() when it was made
        Dictionary dictionary;
        QHash<QString, std::shared_ptr<CatalogueWaiters>> loads;
        bool Loading() const;
    };

    // A new state once the hosts were set anew; the old one lives on while one of its fetches runs.
    void followHosts();

    void GetYSampleDataAsync(const QObject* context, const QString& categoryname, std::function<void()> done);
    QUrl link(bool failover, const QString& categoryname) const;

    QString _pathWord;
    std::shared_ptr<State> _state;
    std::vector<std::shared_ptr<State>> _retired;
};

} // namespace Rad::Iviru::XCanvas::Data
