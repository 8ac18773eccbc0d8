#pragma once
// One tile of a gallery page: the tile's picture above its title, redrawn whenever the title is set. Titles
// and descriptions come from catalogues, remote ones too, and are always shown as plain text.

#include "gallery/GalleryDataGroup.h"
#include "gallery/GalleryDataItem.h"
#include "gallery/TilePictureRequests.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace Rad::Iviru::XCanvas {

class GalleryTile : public QToolButton {
    Q_OBJECT
public:
    explicit GalleryTile(std::shared_ptr<Data::GalleryDataItem> item, QWidget* parent = nullptr);
    ~GalleryTile() override;

    const std::shared_ptr<Data::GalleryDataItem>& Item() const { return m_item; }
    // Shows the picture; an empty one leaves the tile's placeholder.
    void SetPicture(const QImage& picture);
    bool HasPicture() const { return m_hasPicture; }

    // Reads the tile's title again (the title setter notifies this).
    void Refresh();
    // Why the tile's last download failed, shown with its description until the next one starts; empty clears.
    void SetProblem(const QString& problem);
    QString Problem() const { return m_problem; }

    static constexpr int TileSide = 168;

Q_SIGNALS:
    void Tapped(const std::shared_ptr<Data::GalleryDataItem>& item);
    // A right tap (or the context-menu key) at `position` in the tile's coordinates.
    void RightTapped(const std::shared_ptr<Data::GalleryDataItem>& item, QPoint position);
    // A hold (by touch, or a long press), raised once per hold.
    void Holding(const std::shared_ptr<Data::GalleryDataItem>& item, QPoint position);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<Data::GalleryDataItem> m_item;
    Common::BindableBase::HandlerId m_titleHandler{};
    bool m_hasPicture = false;
    QString m_problem;
    // A hold is no tap: the release that ends it must not also click the tile. Cleared by the next press.
    bool m_held = false;
};

// The groups' tiles in rows under their plain-text group titles, each tile's picture loaded as it comes through
// the page's `pictures`; every tap goes to `tapped`. The tiles made are appended to `tiles`.
QWidget* BuildTileGrid(const QList<std::shared_ptr<Data::GalleryDataGroup>>& groups,
                       const std::function<void(const std::shared_ptr<Data::GalleryDataItem>&)>& tapped,
                       QList<QPointer<GalleryTile>>& tiles, TilePictureRequests& pictures);

// Shows `coverUp` over the whole `page` with its app bar disabled, or hides it and enables the bar again.
void CoverPage(QWidget* page, QWidget* appBar, QWidget* coverUp, bool on);

// Tile pictures: a package asset ("Assets/..."), or an address fetched over HTTPS (plain HTTP only to this
// machine) through the page's picture requests, cut off past the size limit. Anything else shows no picture.
namespace TilePictures {
constexpr qint64 SizeLimit = TilePictureRequests::SizeLimit;
// Calls `done` on this thread with the picture (null when refused or unreadable), never after `context` died
// or after the requests were aborted.
void Load(const QString& imagePath, TilePictureRequests& network, QObject* context,
          std::function<void(const QImage&)> done);
} // namespace TilePictures

} // namespace Rad::Iviru::XCanvas
