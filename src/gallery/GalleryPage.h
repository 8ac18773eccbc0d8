#pragma once
// The gallery start page of the poster and scrapbook kinds: the packaged catalogue as grouped tiles that start
// a new document on the paper size and layout shown by two of them, open a picked or packaged document, or
// lead to the cloud gallery pages. The paper size and (poster kind) layout are kept in the local settings and
// put back on the two tiles each time the page is shown.

#include "gallery/GalleryDataGroup.h"

#include "app/pagesupport/NavigationHelper.h"
#include "app/state/Markers.h"
#include "platform/Page.h"

#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace Rad::Iviru::XCanvas {

class GalleryTile;
class TilePictureRequests;

class GalleryPage : public platform::Page {
    Q_OBJECT
public:
    static constexpr const char* TypeName = "Rad.Iviru.XCanvas.GalleryPage";

    explicit GalleryPage(QWidget* parent = nullptr);
    ~GalleryPage() override;

    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

    // Rebuilds the paper-size and layout tiles from the settings; runs each time the page is shown.
    void pageRoot_Loaded();
    void itemGridView_ItemClick(const std::shared_ptr<Data::GalleryDataItem>& gdi);
    void backButton_Tapped();

    // Exports the packaged pictures of the kind (scrapbook or poster) into a folder the user picks.
    void ProcessExport();
    void ProcessSync();
    Value::XSuccess ProcessIncomingGalleries();
    // Covers the page and disables its app bar during long work.
    void TurnOnOffCoverUpPage(bool on);
    bool ShowsCoverUpPage() const;

    void AttributionTap();
    void AttributionUntap();
    void VideoUntap();

    // The groups the tiles show.
    const QList<std::shared_ptr<Data::GalleryDataGroup>>& Groups() const { return galleryDataGroups; }
    GalleryTile* TileOf(const QString& uniqueId) const;
    bool ShowsVideo() const;
    bool ShowsAttribution() const;

private:
    void navigationHelper_LoadState();
    void showGroups(QList<std::shared_ptr<Data::GalleryDataGroup>> groups);
    void showWholeCatalogue();
    void showLandscapeGroups();
    // Puts `tile` in place of the action group's tile of the same identifier, at `index`.
    static void replaceActionTile(const std::shared_ptr<Data::GalleryDataItem>& tile, int index);
    void navigate(const platform::PageType& type);
    TilePictureRequests& pictures();

    std::unique_ptr<Net::Brisvane::Common::NavigationHelper> navigationHelper;
    QList<std::shared_ptr<Data::GalleryDataGroup>> galleryDataGroups;
    bool m_groupsLoaded = false;
    QString paperSettings = QStringLiteral("Letter");
    QString layoutSettings = QStringLiteral("Portrait");

    QWidget* TopAppBar = nullptr;
    QLabel* pageTitle = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* AttributionButton = nullptr;
    QPushButton* ExportButton = nullptr;
    QScrollArea* itemGridView = nullptr;
    QWidget* GalleryGrid = nullptr;
    QWidget* VideoPage = nullptr;
    QWidget* AttributionPage = nullptr;
    QWidget* CoverUpPage = nullptr;
    QList<QPointer<GalleryTile>> m_tiles;
    TilePictureRequests* m_pictures = nullptr;
};

} // namespace Rad::Iviru::XCanvas
