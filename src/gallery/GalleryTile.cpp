/*
 * Builds a gallery page's grid of picture tiles and turns mouse, touch and menu-key input on a
 * tile into signals that carry the tile's item. BuildTileGrid makes the tiles and asks
 * TilePictures::Load for each picture, which either reads a file from the assets folder or queues
 * the address with the page's TilePictureRequests; a picture found either way reaches the tile
 * through SetPicture. A tile follows its item through a property handler that calls Refresh, and
 * the press, gesture and click handlers share m_held so that a hold does not count as a tap.
 */
#include "gallery/GalleryTile.h"

#include "platform/ApplicationData.h"
#include "platform/Downloader.h"
#include "platform/RegularFile.h"

#include <QContextMenuEvent>
#include <QGesture>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

GalleryTile::GalleryTile(std::shared_ptr<Data::GalleryDataItem> item, QWidget* parent)
    : QToolButton(parent), m_item(std::move(item))
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // With TileSide at 168 the tile is 168 by 200 and its icon box 152 by 144, which leaves the
    // title its room underneath.
    setFixedSize(TileSide, TileSide + 32);
    setIconSize(QSize(TileSide - 16, TileSide - 24));
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    // The item is shared and may outlive this tile, so its handler reaches the tile through a
    // guarded pointer.
    QPointer<GalleryTile> self(this);
    m_titleHandler = m_item->AddPropertyChanged([self](Common::BindableBase&, const QString& name) {
        if (self && name == QLatin1String("Title"))
            self->Refresh();
    });
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::TapAndHoldGesture);
    connect(this, &QToolButton::clicked, this, [this] {
        if (!m_held)
            Q_EMIT Tapped(m_item);
    });
    Refresh();
}

void GalleryTile::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT RightTapped(m_item, event->pos());
}

void GalleryTile::mousePressEvent(QMouseEvent* event)
{
    // Cleared before the base class sees the press, so the click this press may lead to is judged
    // afresh.
    m_held = false;
    QToolButton::mousePressEvent(event);
}

bool GalleryTile::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (QGesture* hold = gestures->gesture(Qt::TapAndHoldGesture)) {
            gestures->accept(hold);
            // One hold opens one menu: its start and its end may come one after the other, the second after
            // the menu of the first has closed.
            if (!m_held) {
                // Set before the signal goes out: a receiver may run a menu's own event loop, and
                // the hold's next gesture event can arrive inside it.
                m_held = true;
                // Releases the button, so it is not left drawn as pressed while a receiver shows
                // its menu.
                setDown(false);
                // The gesture's hot spot is in screen coordinates, while Holding reports a place
                // within the tile.
                Q_EMIT Holding(m_item, mapFromGlobal(hold->hotSpot().toPoint()));
            }
            return true;
        }
    }
    return QToolButton::event(event);
}

GalleryTile::~GalleryTile()
{
    // Without this the item would keep a handler for every tile it ever had.
    m_item->RemovePropertyChanged(m_titleHandler);
}

void GalleryTile::SetPicture(const QImage& picture)
{
    if (picture.isNull())
        return;
    m_hasPicture = true;
    // Fitted into the 152 by 144 icon box with its proportions kept: an 800 by 400 picture becomes
    // 152 by 76.
    setIcon(QIcon(QPixmap::fromImage(picture.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

void GalleryTile::Refresh()
{
    // QToolButton never reads its text as markup; the tooltip would guess, so it gets escaped text.
    setText(m_item->Title());
    QString description = m_item->Description().isEmpty() ? m_item->Title() : m_item->Description();
    if (!m_problem.isEmpty())
        description += QStringLiteral("\n") + m_problem;
    // The escaping must come before the line breaks are put in, or the break tags would be escaped
    // too and appear as text.
    setToolTip(description.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    setAccessibleName(m_item->Title());
    setAccessibleDescription(m_problem);
}

void GalleryTile::SetProblem(const QString& problem)
{
    m_problem = problem;
    Refresh();
}

// The returned widget has no parent, so the caller must take it over; headers and tiles are its
// children and go with it. Null groups and null items are skipped and use up no cell.
QWidget* BuildTileGrid(const QList<std::shared_ptr<Data::GalleryDataGroup>>& groups,
                       const std::function<void(const std::shared_ptr<Data::GalleryDataItem>&)>& tapped,
                       QList<QPointer<GalleryTile>>& tiles, TilePictureRequests& pictures)
{
    constexpr int Columns = 5;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (const std::shared_ptr<Data::GalleryDataGroup>& group : groups) {
        if (!group)
            continue;
        auto* header = new QLabel(group->Title(), content);
        header->setTextFormat(Qt::PlainText);
        QFont font = header->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        header->setFont(font);
        column->addWidget(header);
        auto* grid = new QGridLayout;
        int index = 0;
        for (const std::shared_ptr<Data::GalleryDataItem>& item : group->Items()) {
            if (!item)
                continue;
            auto* tile = new GalleryTile(item, content);
            QObject::connect(tile, &GalleryTile::Tapped, content, tapped);
            QPointer<GalleryTile> guard(tile);
            // An asset answers before Load returns, a network picture later, when the tile may be
            // gone.
            TilePictures::Load(item->ImagePath(), pictures, tile, [guard](const QImage& picture) {
                if (guard)
                    guard->SetPicture(picture);
            });
            // Fills row by row: the seventh tile has index 6 and lands in row 1, column 1.
            grid->addWidget(tile, index / Columns, index % Columns);
            tiles.append(tile);
            ++index;
        }
        // The empty column after the last takes the spare width, so tiles in a short row stay
        // packed to the left.
        grid->setColumnStretch(Columns, 1);
        column->addLayout(grid);
    }
    column->addStretch(1);
    return content;
}

void CoverPage(QWidget* page, QWidget* appBar, QWidget* coverUp, bool on)
{
    appBar->setEnabled(!on);
    // The rectangle is in the page's own coordinates, so it fits a cover that is a direct child of
    // the page.
    coverUp->setGeometry(page->rect());
    coverUp->setVisible(on);
    if (on)
        coverUp->raise();
}

namespace TilePictures {

void Load(const QString& imagePath, TilePictureRequests& network, QObject* context,
          std::function<void(const QImage&)> done)
{
    const QUrl address(imagePath, QUrl::StrictMode);
    // A one-letter scheme is a drive letter, not an address: "C:/a.png" goes on to the asset
    // checks below.
    if (address.isValid() && !address.isRelative() && address.scheme().size() > 1) {
        if (!platform::BackgroundDownloader::IsAllowedAddress(address)) {
            done({});
            return;
        }
        network.Get(address, context, std::move(done));
        return;
    }
    // A package asset: a relative path that stays inside the assets folder.
    if (imagePath.isEmpty() || imagePath.startsWith(QLatin1Char('/')) || imagePath.contains(QLatin1Char('\\'))
        || imagePath.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        // Only a whole ".." segment is refused: "Assets/../a.png" fails, while "Assets/a..b.png"
        // passes.
        done({});
        return;
    }
    const std::optional<QByteArray> bytes = platform::ReadRegularFile(
        platform::ApplicationData::Current().AssetsFolder() + QLatin1Char('/') + imagePath, SizeLimit);
    // A file that could not be read gives a null picture, which SetPicture ignores.
    done(bytes ? TilePictureRequests::Decode(*bytes) : QImage());
}

} // namespace TilePictures

} // namespace Rad::Iviru::XCanvas
