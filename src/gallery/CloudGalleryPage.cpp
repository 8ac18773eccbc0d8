/*
 * Shows a remote catalogue as a grid of tiles and downloads, opens, replaces or clears the posters
 * behind them. The page kind and the action and category kept in XSingleton choose the catalogue,
 * the local folder and the poster addresses, so that state must be set before navigating here. A
 * load runs from navigationHelper_LoadState through fetchCatalogue to showGroups or loadFailed. A
 * download runs from StartDownload through HandleDownloadAsync to downloadFinished, and reports
 * find their tiles by the download's GUID. An item's title doubles as its download state and
 * decides what a click does.
 */
#include "gallery/CloudGalleryPage.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudCatalogueHosts.h"
#include "gallery/CloudCategoryGenericGalleryDataSources.h"
#include "gallery/CloudGalleryDataSources.h"
#include "gallery/GalleryDataSource.h"
#include "gallery/GalleryExport.h"
#include "gallery/GalleryTile.h"
#include "gallery/PosterCommands.h"
#include "gallery/TilePictureRequests.h"
#include "platform/ApplicationData.h"
#include "platform/FileReplacement.h"
#include "platform/MessageDialog.h"
#include "platform/PopupMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

using Data::CloudPageKind;
using Data::GalleryDataGroup;
using Data::GalleryDataItem;
using Util::XSingleton;
namespace Table = Data::CloudPageTable;

namespace {

// These names are compared with XSingleton's GalleryAction, and GenericAction also with an item's
// LabelFileName. Changing one here without the catalogues and the other pages that set it makes
// fetchCatalogue refuse the load.
const QString GenericAction = QStringLiteral("GenericCloudAction");
const QString MoreAction = QStringLiteral("LoadMoreCloudGroupAction");
const QString MoreLandscapeAction = QStringLiteral("LoadMoreLandscapeCloudGroupAction");

CloudGalleryPage::Targets& targets()
{
    // A function-local static is built on first use, so it does not depend on the order in which
    // the program's globals are initialised. All pages share it.
    static CloudGalleryPage::Targets value;
    return value;
}

bool isCategoryPage(CloudPageKind kind)
{
    return kind == CloudPageKind::Category || kind == CloudPageKind::LandscapeCategory;
}

QString guidText(const platform::DownloadOperation& download)
{
    // This exact text is the key by which items, the set of replacing downloads and the
    // DownloadEnded signal identify a download. Another format in one place would break the match.
    return download.Guid().toString(QUuid::WithoutBraces);
}

using GroupsDone = Data::RemoteGalleryCatalogue::GroupsDone;

// Starts the catalogue fetch the page and action name; false when none applies.
bool fetchCatalogue(CloudPageKind kind, const QString& action, const QString& category, const QObject* context,
                    GroupsDone done)
{
    using namespace Data;
    switch (kind) {
    case CloudPageKind::Collection: {
        using Fetch = void (*)(const QObject*, GroupsDone);
        // Pairs each action name with the fetch of its collection. A name missing here makes the
        // function return false, and the page then shows its error text.
        static const QList<std::pair<QString, Fetch>> sources{
            {QStringLiteral("Posters1CloudAction"), &CloudPosters1GalleryDataSource::GetXGroupsAsync},
            {QStringLiteral("Photo1CloudAction"), &CloudPhoto1GalleryDataSource::GetXGroupsAsync},
            {QStringLiteral("ArtDrawings1CloudAction"), &CloudArtDrawings1GalleryDataSource::GetXGroupsAsync},
            {QStringLiteral("Fruit1CloudAction"), &CloudFruit1GalleryDataSource::GetXGroupsAsync},
            {QStringLiteral("Animal1CloudAction"), &CloudAnimal1GalleryDataSource::GetXGroupsAsync},
            {QStringLiteral("Texture1CloudAction"), &CloudTexture1GalleryDataSource::GetXGroupsAsync},
            {QStringLiteral("Vintage1CloudAction"), &CloudVintage1GalleryDataSource::GetXGroupsAsync},
        };
        for (const auto& [name, fetch] : sources) {
            if (name == action) {
                // `done` is moved only once a name has matched, so the names tried before leave it
                // intact.
                fetch(context, std::move(done));
                return true;
            }
        }
        return false;
    }
    case CloudPageKind::Category:
        if (action != MoreAction)
            return false;
        CloudMoreCategoryGalleryDataSource::GetXGroupsAsync(context, std::move(done));
        return true;
    case CloudPageKind::LandscapeCategory:
        if (action != MoreLandscapeAction)
            return false;
        CloudMoreLandscapeCategoryGalleryDataSource::GetXGroupsAsync(context, std::move(done));
        return true;
    case CloudPageKind::Generic:
    case CloudPageKind::LandscapeGeneric:
        // The category comes from shared state, so it must pass the table's name check before a
        // catalogue is asked for it.
        if (action != GenericAction || !Table::IsCategoryName(category))
            return false;
        if (kind == CloudPageKind::Generic)
            CloudCategoryGenericGalleryDataSource::GetYGroupsAsync(context, category, std::move(done));
        else
            CloudLandscapeCategoryGenericGalleryDataSource::GetYGroupsAsync(context, category, std::move(done));
        return true;
    }
    return false;
}

// The names of the regular files of a folder.
QStringList storedNames(const QString& folder)
{
    // Hidden files count as stored, symbolic links do not.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
}

} // namespace

void CloudGalleryPage::SetTargets(Targets value)
{
    // Pages read the targets at the moment they navigate, so a change also applies to pages that
    // already exist.
    targets() = std::move(value);
}

const CloudGalleryPage::Targets& CloudGalleryPage::GetTargets()
{
    return targets();
}

platform::PageType CloudGalleryPage::TypeOf(CloudPageKind kind)
{
    switch (kind) {
    case CloudPageKind::Collection:
        return platform::PageType::Of<GalleryCloudPage>(QString::fromLatin1(GalleryCloudPage::TypeName));
    case CloudPageKind::Category:
        return platform::PageType::Of<GalleryCloudCategoryPage>(
            QString::fromLatin1(GalleryCloudCategoryPage::TypeName));
    case CloudPageKind::LandscapeCategory:
        return platform::PageType::Of<GalleryLandscapeCloudCategoryPage>(
            QString::fromLatin1(GalleryLandscapeCloudCategoryPage::TypeName));
    case CloudPageKind::Generic:
        return platform::PageType::Of<GalleryCloudCategoryGenericPage>(
            QString::fromLatin1(GalleryCloudCategoryGenericPage::TypeName));
    case CloudPageKind::LandscapeGeneric:
        return platform::PageType::Of<GalleryLandscapeCloudCategoryGenericPage>(
            QString::fromLatin1(GalleryLandscapeCloudCategoryGenericPage::TypeName));
    }
    return {};
}

QString CloudGalleryPage::DownloadFolder()
{
    const QString folder =
        platform::ApplicationData::Current().TemporaryFolder() + QStringLiteral("/SheetcraftDownload");
    // Remembers which folder was emptied. Only the first call for a path deletes files; later
    // calls in the same run must not, because running downloads write there. If the temporary
    // folder changes, the new one is emptied once too.
    static QString cleaned;
    if (cleaned != folder) {
        // Files left by an earlier run are stale: no download of that run can be attached again.
        QDir dir(folder);
        if (dir.exists()) {
            for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
                dir.remove(name);
        }
        QDir().mkpath(folder);
        // Only the owner may list, read or write the folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cleaned = folder;
    }
    return folder;
}

CloudGalleryPage::CloudGalleryPage(CloudPageKind kind, QWidget* parent)
    : platform::Page(parent), m_kind(kind), cts(std::make_unique<platform::CancellationSource>())
{
    auto* root = new QVBoxLayout(this);
    TopAppBar = new QWidget(this);
    TopAppBar->setObjectName(QStringLiteral("TopAppBar"));
    auto* titleRow = new QHBoxLayout(TopAppBar);
    titleRow->setContentsMargins(0, 0, 0, 0);
    backButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QString(), TopAppBar);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setFixedSize(48, 48);
    backButton->setIconSize(QSize(28, 28));
    backButton->setToolTip(tr("Back (Alt+Left)"));
    backButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    connect(backButton, &QPushButton::clicked, this, &CloudGalleryPage::backButton_Tapped);
    pageTitle = new QLabel(isCategoryPage(kind) ? tr("Cloud categories") : tr("Cloud posters"), TopAppBar);
    pageTitle->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = pageTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    pageTitle->setFont(titleFont);
    titleRow->addWidget(backButton);
    titleRow->addWidget(pageTitle, 1);
    root->addWidget(TopAppBar);

    InitialSpinWheel = new QProgressBar(this);
    InitialSpinWheel->setObjectName(QStringLiteral("InitialSpinWheel"));
    // A range of 0 to 0 makes Qt draw a busy indicator without a percentage, as the length of a
    // catalogue load is not known.
    InitialSpinWheel->setRange(0, 0);
    InitialSpinWheel->setTextVisible(false);
    root->addWidget(InitialSpinWheel);
    ErrorLabel =
        new QLabel(tr("The gallery could not be loaded. Check the connection and open this page again."), this);
    ErrorLabel->setObjectName(QStringLiteral("ErrorLabel"));
    ErrorLabel->setTextFormat(Qt::PlainText);
    ErrorLabel->hide();
    root->addWidget(ErrorLabel);

    itemGridView = new QScrollArea(this);
    itemGridView->setObjectName(QStringLiteral("itemGridView"));
    itemGridView->setWidgetResizable(true);
    itemGridView->setFrameShape(QFrame::NoFrame);
    root->addWidget(itemGridView, 1);

    // The cover is a child of the page but not part of its layout, so it can lie over the other
    // widgets instead of taking a row.
    CoverUpPage = new QWidget(this);
    CoverUpPage->setObjectName(QStringLiteral("CoverUpPage"));
    CoverUpPage->setAutoFillBackground(true);
    CoverUpPage->hide();

    m_pictures = new TilePictureRequests(this);

    navigationHelper = std::make_unique<Net::Brisvane::Common::NavigationHelper>(this);
    navigationHelper->LoadState.Add(
        [this](Net::Brisvane::Common::NavigationHelper&, Net::Brisvane::Common::LoadStateEventArgs&) {
            navigationHelper_LoadState();
        });
}

CloudGalleryPage::~CloudGalleryPage()
{
    // The page's downloads end with it; their reports must not reach a page being destroyed.
    for (const auto& download : std::as_const(activeDownloads))
        disconnect(download.get(), nullptr, this, nullptr);
    cts->Cancel();
}

bool CloudGalleryPage::IsLoading() const
{
    // isHidden tells whether the widget itself was hidden, so the answer is right even while the
    // page is not on screen; isVisible would then be false in any case.
    return !InitialSpinWheel->isHidden();
}

bool CloudGalleryPage::ShowsError() const
{
    return !ErrorLabel->isHidden();
}

GalleryTile* CloudGalleryPage::TileOf(const GalleryDataItem* gdi) const
{
    // The list holds guarded pointers, which turn null when a tile widget is deleted, so tiles of
    // a replaced grid are skipped. The result is null when the item has no tile.
    for (const QPointer<GalleryTile>& tile : m_tiles) {
        if (tile && tile->Item().get() == gdi)
            return tile;
    }
    return nullptr;
}

void CloudGalleryPage::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    platform::Page::OnNavigatedTo(e);
    navigationHelper->OnNavigatedTo(e);
    SetupDownloads();
}

void CloudGalleryPage::OnNavigatedFrom(const platform::NavigationEventArgs& e)
{
    navigationHelper->OnNavigatedFrom(e);
    CancelAllDownload();
    // Pictures of a page no longer shown are no longer wanted; they would hold connections for nothing.
    m_pictures->AbortAll();
    platform::Page::OnNavigatedFrom(e);
}

void CloudGalleryPage::SetupDownloads()
{
    // Each visit gets a new source, so that its downloads are not tied to one already cancelled.
    // This only forgets the listed downloads; to stop them, the old source has to be cancelled
    // first, as CancelAllDownload does.
    cts = std::make_unique<platform::CancellationSource>();
    activeDownloads.clear();
}

bool CloudGalleryPage::paperIsA4() const
{
    // The paper size is read again on every call, so a changed setting takes effect with the next
    // file name. If the catalogue cannot be read the answer is "not A4"; storedPosterPath gives up
    // in that case instead.
    try {
        return Table::IsA4(Data::GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize")).get());
    } catch (const std::exception& error) {
        qWarning("tagwright: the gallery catalogue cannot be read: %s", error.what());
        return false;
    }
}

std::optional<QString> CloudGalleryPage::pageFolder() const
{
    // The folder is worked out from the shared state at each call and not remembered. It is empty
    // when the table has no folder for this kind, action and category.
    const XSingleton& state = XSingleton::Instance();
    return Table::LocalFolder(m_kind, state.GalleryAction, state.GalleryActionSubCategory);
}

void CloudGalleryPage::navigationHelper_LoadState()
{
    // Numbers the loads so that a late answer can be recognised. If load 1 is still waiting when
    // load 2 begins, the counter stands at 2, and the answer carrying 1 is dropped instead of
    // replacing the newer grid.
    const int generation = ++m_loadGeneration;
    const XSingleton& state = XSingleton::Instance();
    const std::optional<QString> folderName = pageFolder();
    if (!folderName) {
        loadFailed();
        return;
    }
    const QString folder = platform::ApplicationData::Current().LocalFolder() + QLatin1Char('/') + *folderName;
    // mkpath also succeeds when the folder already exists, so false means that it cannot be used.
    if (!QDir().mkpath(folder)) {
        loadFailed();
        return;
    }
    const QStringList stored = storedNames(folder);
    // The callback holds its own copies of the number and the file names, because it may run after
    // this function has returned. No groups and an empty collection are both treated as a failed
    // load.
    const bool started =
        fetchCatalogue(m_kind, state.GalleryAction, state.GalleryActionSubCategory, this,
                       [this, generation, stored](const std::shared_ptr<Data::GalleryGroupCollection>& groups) {
                           if (generation != m_loadGeneration)
                               return;
                           if (!groups || groups->IsEmpty())
                               loadFailed();
                           else
                               showGroups(groups, stored);
                       });
    if (!started)
        loadFailed();
}

void CloudGalleryPage::loadFailed()
{
    // Only the spinner and the error text change; a grid from an earlier load stays in place. The
    // signal is sent on success and failure alike, so a listener need not tell the two apart to
    // know that loading ended.
    InitialSpinWheel->hide();
    ErrorLabel->show();
    Q_EMIT CatalogueLoadEnded();
}

void CloudGalleryPage::showGroups(const std::shared_ptr<Data::GalleryGroupCollection>& groups,
                                  const QStringList& stored)
{
    // Null groups are left out here, which lets tilesOf use every group without testing it.
    cloudGalleryDataGroups.clear();
    for (const std::shared_ptr<GalleryDataGroup>& group : *groups) {
        if (group)
            cloudGalleryDataGroups.append(group);
    }
    // The stored names are matched with the items before the grid is built from them. The paper
    // size matters because it is part of choosing an item's file name.
    Table::MarkStoredTiles(cloudGalleryDataGroups, stored, paperIsA4(), m_kind);

    // BuildTileGrid receives this list and fills it with the new tiles, so the old entries have to
    // go first.
    m_tiles.clear();
    m_pictures->AbortAll(); // the tiles they were for are replaced
    QWidget* content = BuildTileGrid(
        cloudGalleryDataGroups, [this](const std::shared_ptr<GalleryDataItem>& item) { itemGridView_ItemClick(item); },
        m_tiles, *m_pictures);
    content->setObjectName(QStringLiteral("GalleryGrid"));
    GalleryGrid = content;
    // The scroll area takes ownership of the new grid and deletes the previous one, together with
    // its tiles.
    itemGridView->setWidget(content);
    // Must follow BuildTileGrid, as it connects the tiles now in m_tiles.
    connectTileGestures();
    InitialSpinWheel->hide();
    ErrorLabel->hide();
    Q_EMIT CatalogueLoadEnded();
}

void CloudGalleryPage::itemGridView_ItemClick(const std::shared_ptr<GalleryDataItem>& gdi)
{
    if (!gdi)
        return;
    XSingleton& state = XSingleton::Instance();
    if (isCategoryPage(m_kind)) {
        // A category page holds two sorts of item. One whose label file name is the generic action
        // leads to a category, with the category's name in the alternative label; any other is a
        // poster opened directly. The state is written before navigating because the next page
        // reads it to choose its catalogue.
        if (gdi->LabelFileName() == GenericAction) {
            state.GalleryAction = GenericAction;
            state.GalleryActionSubCategory = gdi->AltLabelFileName();
            navigate(
                TypeOf(m_kind == CloudPageKind::Category ? CloudPageKind::Generic : CloudPageKind::LandscapeGeneric));
            return;
        }
        state.GalleryAction = QStringLiteral("OpenAction");
        state.GalleryLabelFileName = Table::FileNameFor(*gdi, paperIsA4());
        navigate(targets().labelPage);
        return;
    }
    // The title is the download state. "--" and "Failed" start a download, "100%" opens the stored
    // poster, and anything else, such as "42%", is ignored, so a second click does not start the
    // same download twice.
    const QString title = gdi->Title();
    if (title == QLatin1String("--") || title == QLatin1String("Failed")) {
        gdi->SetTitle(QStringLiteral("0%"));
        StartDownload(gdi);
    } else if (title == QLatin1String("100%")) {
        openStoredPoster(*gdi);
    }
}

void CloudGalleryPage::openStoredPoster(const GalleryDataItem& gdi)
{
    // DiscoverActiveDownloadsAsync changes the flag only when it has asked the user, so it must be
    // true beforehand. Otherwise an earlier "stay" answer would keep blocking the page.
    proceedNavigate = true;
    DiscoverActiveDownloadsAsync();
    if (!proceedNavigate)
        return;
    const QString name = Table::FileNameFor(gdi, paperIsA4());
    // The label page is given a bare file name, so a name the table does not accept as a single
    // one opens nothing.
    if (!Table::IsSingleName(name))
        return;
    XSingleton::Instance().GalleryLabelFileName = name;
    navigate(targets().labelPage);
}

void CloudGalleryPage::backButton_Tapped()
{
    XSingleton& state = XSingleton::Instance();
    // Category pages start no downloads, so they leave without asking.
    if (isCategoryPage(m_kind)) {
        navigate(targets().galleryPage);
        return;
    }
    proceedNavigate = true;
    DiscoverActiveDownloadsAsync();
    if (!proceedNavigate)
        return;
    switch (m_kind) {
    case CloudPageKind::Collection:
        state.GalleryAction = QString();
        navigationHelper->GoBack();
        return;
    case CloudPageKind::Generic:
        // The category page accepts only this action. If the generic action were left in place,
        // fetchCatalogue would refuse the load and the user would return to an error text. The
        // landscape case below follows the same rule.
        state.GalleryAction = MoreAction;
        navigate(TypeOf(CloudPageKind::Category));
        return;
    case CloudPageKind::LandscapeGeneric:
        state.GalleryAction = MoreLandscapeAction;
        navigate(TypeOf(CloudPageKind::LandscapeCategory));
        return;
    default: return;
    }
}

void CloudGalleryPage::navigate(const platform::PageType& type)
{
    // Does nothing when the page is not in a frame or the target has no way to create its page, as
    // with a target that was never set.
    if (platform::Frame* frame = GetFrame(); frame && type.Create)
        frame->Navigate(type);
}

// Returns false when the address, the file name, the folder or the operation is not to be had; no
// download has then been registered. The caller sets the item's title, so a caller that needs the
// old title back has to restore it.
bool CloudGalleryPage::StartDownload(const std::shared_ptr<GalleryDataItem>& gdi, StoredPoster stored)
{
    const XSingleton& state = XSingleton::Instance();
    const QString fileName = Table::FileNameFor(*gdi, paperIsA4());
    // The poster host is the catalogue host; the failover host never serves poster files.
    const std::optional<QUrl> address =
        Table::FileAddress(m_kind, Data::CloudCatalogueHosts::CatalogueHost(), state.GalleryAction,
                           state.GalleryActionSubCategory, fileName);
    // The name is appended to the download folder's path, hence the check before any path is
    // built.
    if (!address || !Table::IsSingleName(fileName))
        return false;
    const QString folder = DownloadFolder();
    // DownloadFolder does not report a folder it failed to make, so its existence is tested here.
    if (!QDir(folder).exists())
        return false;
    std::shared_ptr<platform::DownloadOperation> download =
        platform::BackgroundDownloader::CreateDownload(*address, folder + QLatin1Char('/') + fileName);
    if (!download)
        return false;
    // Marked before the start, so that downloadFinished finds the mark however soon the download
    // ends.
    if (stored == StoredPoster::Replace)
        m_replacingDownloads.insert(guidText(*download));
    // Clears the message that an earlier failed attempt left on the tile.
    showProblem(gdi, QString());
    HandleDownloadAsync(gdi, download);
    return true;
}

void CloudGalleryPage::HandleDownloadAsync(const std::shared_ptr<GalleryDataItem>& gdi,
                                           const std::shared_ptr<platform::DownloadOperation>& download)
{
    activeDownloads.append(download);
    // The GUID has to be on the item, and both signals connected, before StartAsync below. A
    // report that came earlier would find no tile or no receiver.
    gdi->SetDownloadOperationGUID(guidText(*download));
    // A plain pointer is enough for progress, because the operation is alive while it sends its
    // own signal.
    platform::DownloadOperation* operation = download.get();
    connect(operation, &platform::DownloadOperation::ProgressChanged, this,
            [this, operation] { DownloadProgress(*operation); });
    // The connection belongs to the operation. A shared pointer captured in it would make the
    // operation own itself and never be freed, so the handler holds a weak one and locks it when
    // called.
    std::weak_ptr<platform::DownloadOperation> weak = download;
    connect(operation, &platform::DownloadOperation::Finished, this, [this, weak] {
        if (const auto download = weak.lock())
            downloadFinished(download);
    });
    // All downloads of a visit share one source, so a single Cancel ends them together.
    download->StartAsync(cts.get());
}

void CloudGalleryPage::DownloadProgress(const platform::DownloadOperation& download)
{
    const platform::BackgroundDownloadProgress progress = download.Progress();
    const bool runningOrDone = progress.Status == platform::BackgroundTransferStatus::Running
                               || progress.Status == platform::BackgroundTransferStatus::Completed;
    // The end of a download is judged when it finishes; a report alone never shows a stored poster, and a
    // cancelled one keeps its last percentage.
    if (progress.Status == platform::BackgroundTransferStatus::Completed
        || progress.Status == platform::BackgroundTransferStatus::Canceled)
        return;
    const QString title = Table::ProgressTitle(progress.BytesReceived, progress.TotalBytesToReceive,
                                               platform::BackgroundTransferStatusName(progress.Status), runningOrDone);
    for (const std::shared_ptr<GalleryDataItem>& tile : tilesOf(guidText(download))) {
        tile->SetTitle(title);
        // A size of 0 means not yet known, so the total is taken from the first report that has
        // one and then kept.
        if (tile->TotalBytesToReceive() == 0)
            tile->SetTotalBytesToReceive(progress.TotalBytesToReceive);
    }
}

QList<std::shared_ptr<GalleryDataItem>> CloudGalleryPage::tilesOf(const QString& guid) const
{
    QList<std::shared_ptr<GalleryDataItem>> tiles;
    for (const std::shared_ptr<GalleryDataGroup>& group : std::as_const(cloudGalleryDataGroups)) {
        for (const std::shared_ptr<GalleryDataItem>& tile : group->Items()) {
            // Matches items, not widgets, so an item is found whether or not its tile widget still
            // exists. An empty result means that the download belongs to nothing shown here.
            if (tile && tile->DownloadOperationGUID() == guid)
                tiles.append(tile);
        }
    }
    return tiles;
}

namespace {

// Puts a copy of `source` in place of `target` in one step: the stored poster is either the old one or the
// whole new one.
bool replaceWithCopy(const QString& source, const QString& target)
{
    // CopyFrom's result tests true when the copy failed, hence the negation.
    return !platform::FileReplacement::CopyFrom(source, target);
}

} // namespace

// Decides the outcome of a download. A cancelled one only sends its signal; otherwise the file is
// copied from the download folder into the page's folder, and the tiles get their final title and
// any problem text. The first cause found is kept in `problem`, and the later, more general texts
// are used only while it is empty.
void CloudGalleryPage::downloadFinished(const std::shared_ptr<platform::DownloadOperation>& download)
{
    const QString guid = guidText(*download);
    const platform::BackgroundDownloadProgress progress = download->Progress();
    // The caller holds its own reference, so the operation survives its removal from the list.
    activeDownloads.removeOne(download);
    // Reads and clears the mark in one call. It comes before the return for cancelled downloads so
    // that no mark stays behind.
    const bool replace = m_replacingDownloads.remove(guid);
    if (progress.Status == platform::BackgroundTransferStatus::Canceled) {
        Q_EMIT DownloadEnded(guid);
        return;
    }
    // The downloader stores only a whole body; a size announced by the host must also have been met.
    const bool complete =
        progress.Status == platform::BackgroundTransferStatus::Completed
        && (progress.TotalBytesToReceive == 0 || progress.BytesReceived == progress.TotalBytesToReceive);
    // Taken from the downloaded file and not worked out from the item again, since the paper size
    // may have changed after the download began.
    const QString fileName = QFileInfo(download->ResultFile()).fileName();
    const std::optional<QString> folderName = pageFolder();
    bool stored = false;
    bool keptOlder = false;
    QString problem = download->ErrorString();
    if (folderName && Table::IsSingleName(fileName)) {
        const QString folder = platform::ApplicationData::Current().LocalFolder() + QLatin1Char('/') + *folderName;
        const QString target = folder + QLatin1Char('/') + fileName;
        if (complete && !QDir().mkpath(folder)) {
            problem = tr("the folder %1 cannot be made").arg(*folderName);
        } else if (complete) {
            // A download never replaces a poster of that name already stored; a re-download does, in one step.
            if (replace)
                stored = replaceWithCopy(download->ResultFile(), target);
            else if (QFileInfo::exists(target))
                problem = tr("a poster of that name is already stored");
            else
                stored = QFile::copy(download->ResultFile(), target);
            if (!stored && problem.isEmpty())
                problem = tr("the poster cannot be stored in %1").arg(*folderName);
        }
        // A failed re-download leaves the poster it was to replace, still stored and still openable.
        keptOlder = !stored && replace && QFileInfo(target).isFile();
    } else if (problem.isEmpty()) {
        problem = tr("this page has no folder to store the poster in");
    }
    if (!stored && problem.isEmpty())
        problem = tr("the download did not complete");
    // A stored poster reads "100%" whatever the last report said.
    for (const std::shared_ptr<GalleryDataItem>& tile : tilesOf(guid)) {
        // There are three outcomes. A stored poster reads "100%" without a message, a failed
        // re-download whose old file is still there reads "100%" with the problem on its tile, and
        // anything else reads "Failed" with the problem.
        tile->SetTitle(stored || keptOlder ? QStringLiteral("100%") : QStringLiteral("Failed"));
        showProblem(tile, stored ? QString() : problem);
    }
    // Only a failed re-download opens a dialog, because its tile still reads "100%" and looks
    // unchanged; other failures show in the title.
    if (replace && !stored)
        reDownloadFailed(fileName, problem);
    Q_EMIT DownloadEnded(guid);
}

void CloudGalleryPage::showProblem(const std::shared_ptr<GalleryDataItem>& gdi, const QString& problem)
{
    // An empty problem removes the message. Without a tile widget nothing is shown, though the
    // item's title still tells the outcome.
    if (GalleryTile* tile = TileOf(gdi.get()))
        tile->SetProblem(problem.isEmpty() ? QString() : tr("The last download failed: %1.").arg(problem));
}

QString CloudGalleryPage::ReDownloadFailedText(const QString& fileName, const QString& reason)
{
    // Both values go into one arg call, which fills the places in a single pass. With two chained
    // calls, a file name containing "%2" would have the reason inserted into it.
    return tr("The poster \"%1\" could not be downloaded again: %2. The poster stored before is kept.")
        .arg(fileName, reason);
}

void CloudGalleryPage::reDownloadFailed(const QString& fileName, const QString& reason)
{
    // Told once the download's own signal has returned: the dialog runs a loop of its own.
    QMetaObject::invokeMethod(
        this,
        [fileName, reason] {
            platform::MessageDialog dialog(ReDownloadFailedText(fileName, reason),
                                           QString::fromLatin1(ReDownloadFailedTitle));
            dialog.Commands = {{QStringLiteral("OK"), {}}};
            dialog.ShowAsync();
        },
        Qt::QueuedConnection);
}

void CloudGalleryPage::CancelAllDownload()
{
    // The cancel has to come before SetupDownloads, which replaces the source; in the other order
    // the running downloads would keep going.
    cts->Cancel();
    SetupDownloads();
}

// Asks the user whether to leave while a download shown on this page is still running, and leaves
// the answer in proceedNavigate. Downloads without an item here are passed over, and the function
// returns after the first question, so several downloads lead to one dialog.
void CloudGalleryPage::DiscoverActiveDownloadsAsync()
{
    activeDownloads.clear();
    const QList<std::shared_ptr<platform::DownloadOperation>> current =
        platform::BackgroundDownloader::GetCurrentDownloadsAsync();
    for (const std::shared_ptr<platform::DownloadOperation>& download : current) {
        if (tilesOf(guidText(*download)).isEmpty())
            continue;
        platform::MessageDialog dialog(QString::fromLatin1(WarningContent), tr("Warning"));
        dialog.Commands = {{QString::fromLatin1(StayLabel), {}}, {QString::fromLatin1(LeaveLabel), {}}};
        // The commands carry no handlers of their own; the label that comes back is what tells the
        // choices apart.
        CommandInvokedHandler(dialog.ShowAsync().Label);
        return;
    }
}

void CloudGalleryPage::CommandInvokedHandler(const QString& label)
{
    // A label that is neither of the two leaves the flag as the caller set it.
    if (label == QLatin1String(LeaveLabel))
        proceedNavigate = true;
    else if (label == QLatin1String(StayLabel))
        proceedNavigate = false;
}

void CloudGalleryPage::TurnOnOffCoverUpPage(bool on)
{
    CoverPage(this, TopAppBar, CoverUpPage, on);
}

bool CloudGalleryPage::ShowsCoverUpPage() const
{
    return !CoverUpPage->isHidden();
}

// ---- Poster commands ----

void CloudGalleryPage::connectTileGestures()
{
    for (const QPointer<GalleryTile>& tile : std::as_const(m_tiles)) {
        if (!tile)
            continue;
        // The tile is the sender of both signals, so this plain pointer is valid whenever the
        // handlers run.
        GalleryTile* widget = tile;
        connect(widget, &GalleryTile::RightTapped, this,
                [this, widget](const std::shared_ptr<GalleryDataItem>& gdi, QPoint position) {
                    // Turns a point within the tile into one within the grid, which is the widget
                    // the menu is placed against. In a tile whose corner lies at (200, 100) in the
                    // grid, a click at (15, 20) becomes (215, 120).
                    Image_RightTapped(gdi, widget->mapTo(GalleryGrid, position));
                });
        connect(widget, &GalleryTile::Holding, this,
                [this, widget](const std::shared_ptr<GalleryDataItem>& gdi, QPoint position) {
                    itemGridView_Holding(gdi, widget->mapTo(GalleryGrid, position));
                });
    }
}

void CloudGalleryPage::Image_RightTapped(const std::shared_ptr<GalleryDataItem>& gdi, QPoint position)
{
    // One long press can be reported both as holding and as a right tap. The flag lets the first
    // through and ignores others until the menu has closed.
    if (skipholding)
        return;
    skipholding = true;
    Gallery_RightTapped(gdi, position);
}

void CloudGalleryPage::itemGridView_Holding(const std::shared_ptr<GalleryDataItem>& gdi, QPoint position)
{
    Image_RightTapped(gdi, position);
}

void CloudGalleryPage::Gallery_RightTapped(const std::shared_ptr<GalleryDataItem>& gdi, QPoint clickPoint)
{
    namespace Commands = Data::PosterCommands;
    skipholding = true;
    platform::PopupMenu menu;
    if (gdi) {
        // The labels on offer depend on the item's title, and so on its download state, and on its
        // description.
        for (const QString& label : Commands::MenuItems(gdi->Title(), gdi->Description()))
            menu.Commands.append({label, {}});
    }
    // Stays empty when the menu is dismissed or fails, and no command is then run.
    std::optional<platform::UICommand> picked;
    const QPointer<CloudGalleryPage> self(this);
    try {
        picked = menu.ShowAsync(GalleryGrid ? GalleryGrid : this, clickPoint);
    } catch (const std::exception& error) {
        qWarning("tagwright: the poster menu failed: %s", error.what());
    }
    // The menu runs its own event loop, in which the page may have been left and deleted.
    if (!self)
        return;
    // Reached after a failed menu too, since the exception is caught above; otherwise the page
    // would never open a menu again.
    skipholding = false;
    if (!picked || !gdi)
        return;
    // The command acts on the tile the menu was opened on, whatever the page's lists hold by now.
    const QString& label = picked->Label;
    if (label == Commands::Download)
        DownloadCommand(gdi);
    else if (label == Commands::ReDownload)
        ReDownloadCommand(gdi);
    else if (label == Commands::ClearDownload)
        ClearDownloadCommand(gdi);
    else if (label == Commands::About)
        AboutCommand(gdi);
}

void CloudGalleryPage::DownloadCommand(const std::shared_ptr<GalleryDataItem>& gdi)
{
    // Set before the start, so that a progress report or the final title is not overwritten by it.
    gdi->SetTitle(QStringLiteral("0%"));
    StartDownload(gdi);
}

// Gives the full path where the item's poster is stored, and makes the folder if needed. It gives
// nothing when the paper size, the folder or the name cannot be had, so that ClearDownloadCommand
// does not delete a file chosen by a guessed paper size. A path returned does not mean that the
// file exists.
std::optional<QString> CloudGalleryPage::storedPosterPath(const GalleryDataItem& gdi) const
{
    std::shared_ptr<GalleryDataItem> paperSize;
    try {
        paperSize = Data::GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize"));
    } catch (const std::exception& error) {
        qWarning("tagwright: the gallery catalogue cannot be read: %s", error.what());
    }
    const std::optional<QString> folderName = pageFolder();
    if (!paperSize || !folderName)
        return std::nullopt;
    const QString name = Table::FileNameFor(gdi, Table::IsA4(paperSize.get()));
    const QString folder = platform::ApplicationData::Current().LocalFolder() + QLatin1Char('/') + *folderName;
    if (!Table::IsSingleName(name) || !QDir().mkpath(folder))
        return std::nullopt;
    return folder + QLatin1Char('/') + name;
}

void CloudGalleryPage::ClearDownloadCommand(const std::shared_ptr<GalleryDataItem>& gdi)
{
    const std::optional<QString> path = storedPosterPath(*gdi);
    if (!path)
        return;
    // A poster already gone is cleared all the same; one that cannot be deleted keeps its tile as it was.
    if (QFileInfo(*path).isSymLink() || QFileInfo::exists(*path)) {
        if (!QFile::remove(*path)) {
            qWarning("tagwright: a stored poster cannot be deleted");
            return;
        }
    }
    gdi->SetTitle(Table::NotStoredTitle(m_kind));
}

void CloudGalleryPage::ReDownloadCommand(const std::shared_ptr<GalleryDataItem>& gdi)
{
    // The stored poster stays until its replacement has arrived whole, so a failed download loses nothing.
    if (!storedPosterPath(*gdi))
        return;
    gdi->SetTitle(QStringLiteral("0%"));
    // A refused start has left the stored file alone, so the title goes back to "100%" and the
    // poster can still be opened. Failures after the start are handled in downloadFinished.
    if (!StartDownload(gdi, StoredPoster::Replace)) {
        gdi->SetTitle(QStringLiteral("100%"));
        reDownloadFailed(Table::FileNameFor(*gdi, paperIsA4()), tr("its name or address is refused"));
    }
}

void CloudGalleryPage::AboutCommand(const std::shared_ptr<GalleryDataItem>& gdi)
{
    platform::MessageDialog dialog(Data::PosterCommands::CreditText(gdi->Description()),
                                   Data::PosterCommands::CreditTitle);
    dialog.Commands = {{QStringLiteral("OK"), {}}};
    dialog.ShowAsync();
}

// ---- Export and sync ----

void CloudGalleryPage::ProcessExport()
{
    // These pages export the poster pictures whatever the kind.
    Data::GalleryExport::ProcessExport(Data::GalleryExport::Flow::Poster,
                                       [this](bool on) { TurnOnOffCoverUpPage(on); });
}

void CloudGalleryPage::ProcessSync()
{
    // The result is dropped on purpose; a caller that needs it uses ProcessIncomingGalleries
    // directly.
    [[maybe_unused]] const Value::XSuccess result = ProcessIncomingGalleries();
}

Value::XSuccess CloudGalleryPage::ProcessIncomingGalleries()
{
    return Data::GalleryExport::ProcessIncomingGalleries();
}

} // namespace Rad::Iviru::XCanvas
