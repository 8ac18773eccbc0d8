#pragma once
// The cloud gallery pages: a remote catalogue shown as grouped tiles, each tile's poster downloaded in the
// background with its progress on the tile, stored in the page's local folder and opened in the designer.
// The five pages share this one implementation; the page kind chooses the catalogue, the folders, the
// addresses and what a tap and the back button do.

#include "gallery/CloudPageTable.h"
#include "gallery/GalleryDataGroup.h"

#include "app/pagesupport/NavigationHelper.h"
#include "app/state/Markers.h"
#include "platform/Downloader.h"
#include "platform/Frame.h"
#include "platform/Page.h"

#include <QList>
#include <QPointer>
#include <QSet>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace Rad::Iviru::XCanvas {

class GalleryTile;
class TilePictureRequests;

class CloudGalleryPage : public platform::Page {
    Q_OBJECT
public:
    explicit CloudGalleryPage(Data::CloudPageKind kind, QWidget* parent = nullptr);
    ~CloudGalleryPage() override;

    Data::CloudPageKind Kind() const { return m_kind; }

    // The pages the cloud pages lead to, set once by the shell (the designer, the gallery start page).
    struct Targets {
        platform::PageType labelPage;
        platform::PageType galleryPage;
    };
    static void SetTargets(Targets targets);
    static const Targets& GetTargets();
    // The page type of each kind, by its full type name.
    static platform::PageType TypeOf(Data::CloudPageKind kind);

    // The private folder downloads arrive in before they are stored, "SheetcraftDownload" inside the
    // application's temporary folder; emptied of stale files the first time a page uses it in a run.
    static QString DownloadFolder();

    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

    // A tap on a tile: a download, opening a stored poster, or a category.
    void itemGridView_ItemClick(const std::shared_ptr<Data::GalleryDataItem>& gdi);
    void backButton_Tapped();

    // What a finished download does with a poster of its name already stored: a download keeps it (and
    // fails), a re-download replaces it.
    enum class StoredPoster { Keep, Replace };
    // Begins the download of the tile's file; the caller has set its title to "0%". False when it cannot begin
    // (a refused name or address).
    bool StartDownload(const std::shared_ptr<Data::GalleryDataItem>& gdi, StoredPoster stored = StoredPoster::Keep);
    // Stops every download of the page; tiles and files stay as they are.
    void CancelAllDownload();
    // Asks whether to leave when a download of one of this page's tiles still runs; the answer is in
    // proceedNavigate.
    void DiscoverActiveDownloadsAsync();
    // Shows or hides the panel that covers the page during long work.
    void TurnOnOffCoverUpPage(bool on);
    bool ShowsCoverUpPage() const;

    // The tile's context menu, opened by a right tap or a hold at `position` (tile coordinates). A gesture that
    // comes while a menu is being built or shown is ignored.
    void Image_RightTapped(const std::shared_ptr<Data::GalleryDataItem>& gdi, QPoint position);
    void itemGridView_Holding(const std::shared_ptr<Data::GalleryDataItem>& gdi, QPoint position);
    // Builds the menu for the tile it was opened on, shows it at `clickPoint` (GalleryGrid coordinates), waits
    // until it closes, releases the guard and runs the picked command.
    void Gallery_RightTapped(const std::shared_ptr<Data::GalleryDataItem>& gdi, QPoint clickPoint);
    bool MenuGuard() const { return skipholding; }

    // The menu's commands, each on the tile it was opened on.
    void DownloadCommand(const std::shared_ptr<Data::GalleryDataItem>& gdi);
    // Downloads the poster again into the temporary folder; the stored copy is replaced only when the new one
    // has arrived whole.
    void ReDownloadCommand(const std::shared_ptr<Data::GalleryDataItem>& gdi);
    // Deletes the stored poster of the paper size in force from the page's folder.
    void ClearDownloadCommand(const std::shared_ptr<Data::GalleryDataItem>& gdi);
    void AboutCommand(const std::shared_ptr<Data::GalleryDataItem>& gdi);

    // Exports the packaged poster pictures (no element starts it on these pages), and the synchronisation pair.
    void ProcessExport();
    void ProcessSync();
    Value::XSuccess ProcessIncomingGalleries();

    const QList<std::shared_ptr<Data::GalleryDataGroup>>& CloudGroups() const { return cloudGalleryDataGroups; }
    bool IsLoading() const;
    bool ShowsError() const;
    // The tile widget of a tile, or null.
    GalleryTile* TileOf(const Data::GalleryDataItem* gdi) const;
    // The page's requests for tile pictures; all of them end when the page is left.
    const TilePictureRequests& PictureRequests() const { return *m_pictures; }

    static constexpr const char* WarningContent =
        "Some posters are still being downloaded. Leaving this page will cancel the downloads.";
    static constexpr const char* StayLabel = "Stay on this page";
    static constexpr const char* LeaveLabel = "Leave this page";
    // The message of a re-download that failed, with the poster's name and the reason; the stored copy stays.
    static QString ReDownloadFailedText(const QString& fileName, const QString& reason);
    static constexpr const char* ReDownloadFailedTitle = "Re-Download failed";

Q_SIGNALS:
    // The catalogue load ended, with the grid filled or the error shown.
    void CatalogueLoadEnded();
    // A download's tracking ended (stored, failed or cancelled).
    void DownloadEnded(const QString& guid);

private:
    void navigationHelper_LoadState();
    void loadFailed();
    void showGroups(const std::shared_ptr<Data::GalleryGroupCollection>& groups, const QStringList& stored);
    void HandleDownloadAsync(const std::shared_ptr<Data::GalleryDataItem>& gdi,
                             const std::shared_ptr<platform::DownloadOperation>& download);
    void DownloadProgress(const platform::DownloadOperation& download);
    void downloadFinished(const std::shared_ptr<platform::DownloadOperation>& download);
    void showProblem(const std::shared_ptr<Data::GalleryDataItem>& gdi, const QString& problem);
    void reDownloadFailed(const QString& fileName, const QString& reason);
    // The tiles of this page that show the download with this identifier.
    QList<std::shared_ptr<Data::GalleryDataItem>> tilesOf(const QString& guid) const;
    void SetupDownloads();
    void CommandInvokedHandler(const QString& label);
    bool paperIsA4() const;
    std::optional<QString> pageFolder() const;
    // The stored poster of the tile under the paper size in force, its folder made when missing; none when
    // the paper size, the folder or the name cannot be had.
    std::optional<QString> storedPosterPath(const Data::GalleryDataItem& gdi) const;
    void connectTileGestures();
    void openStoredPoster(const Data::GalleryDataItem& gdi);
    void navigate(const platform::PageType& type);

    Data::CloudPageKind m_kind;
    std::unique_ptr<Net::Brisvane::Common::NavigationHelper> navigationHelper;
    QList<std::shared_ptr<Data::GalleryDataGroup>> cloudGalleryDataGroups;
    QList<std::shared_ptr<platform::DownloadOperation>> activeDownloads;
    std::unique_ptr<platform::CancellationSource> cts;
    bool proceedNavigate = true;
    // The menu guard: set while a gesture's menu is being built or shown.
    bool skipholding = false;
    int m_loadGeneration = 0;
    // Downloads that may replace the stored poster of their name, by identifier.
    QSet<QString> m_replacingDownloads;

    QWidget* TopAppBar = nullptr;
    QLabel* pageTitle = nullptr;
    QPushButton* backButton = nullptr;
    QProgressBar* InitialSpinWheel = nullptr;
    QLabel* ErrorLabel = nullptr;
    QScrollArea* itemGridView = nullptr;
    QWidget* GalleryGrid = nullptr;
    QWidget* CoverUpPage = nullptr;
    QList<QPointer<GalleryTile>> m_tiles;
    TilePictureRequests* m_pictures = nullptr;
};

#define TAGWRIGHT_CLOUD_PAGE(Name, kind)                                                                               \
    class Name : public CloudGalleryPage {                                                                             \
    public:                                                                                                            \
        static constexpr const char* TypeName = "Rad.Iviru.XCanvas." #Name;                                            \
        explicit Name(QWidget* parent = nullptr) : CloudGalleryPage(kind, parent) {}                                   \
    };

TAGWRIGHT_CLOUD_PAGE(GalleryCloudPage, Data::CloudPageKind::Collection)
TAGWRIGHT_CLOUD_PAGE(GalleryCloudCategoryPage, Data::CloudPageKind::Category)
TAGWRIGHT_CLOUD_PAGE(GalleryLandscapeCloudCategoryPage, Data::CloudPageKind::LandscapeCategory)
TAGWRIGHT_CLOUD_PAGE(GalleryCloudCategoryGenericPage, Data::CloudPageKind::Generic)
TAGWRIGHT_CLOUD_PAGE(GalleryLandscapeCloudCategoryGenericPage, Data::CloudPageKind::LandscapeGeneric)

#undef TAGWRIGHT_CLOUD_PAGE

} // namespace Rad::Iviru::XCanvas
