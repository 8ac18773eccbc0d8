/*
 * Builds the gallery start page and turns a tile click into a settings change, a file pick or a
 * navigation. The first LoadState shows the whole catalogue, while pageRoot_Loaded replaces the
 * paper-size and layout tiles from the stored settings. Those tiles are replaced inside the shared
 * catalogue, so a changed tile appears on screen only after showGroups builds the grid again.
 * Choices meant for the next page are left in XSingleton before navigate is called, because the
 * navigation itself carries no parameter.
 */
#include "gallery/GalleryPage.h"

#include "app/state/XSingleton.h"
#include "gallery/CloudGalleryPage.h"
#include "gallery/GalleryDataSource.h"
#include "gallery/GalleryExport.h"
#include "gallery/GalleryTile.h"
#include "gallery/TilePictureRequests.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "platform/Pickers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

using Data::CloudPageKind;
using Data::GalleryDataGroup;
using Data::GalleryDataItem;
using Data::GalleryDataSource;
using Util::XSingleton;

namespace {

const QString PaperSizeKey = QStringLiteral("PAPERSIZE");
const QString PaperLayoutKey = QStringLiteral("PAPERLAYOUT");
// These paths also serve as state: the click handler compares a tile's picture with LetterPicture
// or PortraitPicture to learn which setting is currently shown.
const QString LetterPicture = QStringLiteral("Assets/LetterSize.png");
const QString A4Picture = QStringLiteral("Assets/A4Size.png");
const QString PortraitPicture = QStringLiteral("Assets/LayoutPortrait.png");
const QString LandscapePicture = QStringLiteral("Assets/LayoutLandscape.png");
// Zero-based positions in the action group: layout is the third tile and paper size the fourth.
// replaceActionTile counts them with the old tile already taken out.
constexpr int PaperSizeIndex = 3;
constexpr int LayoutIndex = 2;

// The page's own tiles carry their state as their caption, so that a tile without its picture still reads.
std::shared_ptr<GalleryDataItem> paperSizeTile(bool a4)
{
    // The identifier "PaperSize" is how replaceActionTile finds the previous tile, and
    // "NewSizeAction" is what the click handler acts on; both must stay in step with those places.
    return std::make_shared<GalleryDataItem>(
        QStringLiteral("PaperSize"), a4 ? QStringLiteral("A4") : QStringLiteral("Letter"),
        a4 ? A4Picture : LetterPicture, QStringLiteral("NewSizeAction"), QString(), QString());
}

std::shared_ptr<GalleryDataItem> layoutTile(bool landscape)
{
    return std::make_shared<GalleryDataItem>(
        QStringLiteral("Layout"), landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"),
        landscape ? LandscapePicture : PortraitPicture, QStringLiteral("NewLayoutAction"), QString(), QString());
}

platform::SettingsContainer& settings()
{
    return platform::ApplicationData::Current().LocalSettings();
}

// An overlay panel that a tap anywhere on it closes.
class Overlay : public QLabel {
public:
    Overlay(const QString& text, std::function<void()> untap, QWidget* parent)
        : QLabel(text, parent), m_untap(std::move(untap))
    {
        // Plain text keeps a translated message from being interpreted as rich text.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setMargin(32);
        hide();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // The callback hides this overlay, so it runs after the base class has finished with the
        // event.
        m_untap();
    }

private:
    std::function<void()> m_untap;
};

} // namespace

GalleryPage::GalleryPage(QWidget* parent) : platform::Page(parent)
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
    connect(backButton, &QPushButton::clicked, this, &GalleryPage::backButton_Tapped);
    pageTitle = new QLabel(tr("Gallery"), TopAppBar);
    pageTitle->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = pageTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    pageTitle->setFont(titleFont);
    AttributionButton = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxInformation), QString(), TopAppBar);
    AttributionButton->setObjectName(QStringLiteral("AttributionButton"));
    AttributionButton->setFixedSize(48, 48);
    AttributionButton->setIconSize(QSize(28, 28));
    AttributionButton->setToolTip(tr("Credits (F1)"));
    AttributionButton->setShortcut(QKeySequence(Qt::Key_F1));
    connect(AttributionButton, &QPushButton::clicked, this, &GalleryPage::AttributionTap);
    titleRow->addWidget(backButton);
    titleRow->addWidget(pageTitle, 1);
    ExportButton = new QPushButton(
        QIcon(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/export.svg")),
        QString(), TopAppBar);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ExportButton->setFixedSize(48, 48);
    ExportButton->setIconSize(QSize(28, 28));
    ExportButton->setToolTip(tr("Export the packaged pictures into a folder (Ctrl+E)"));
    ExportButton->setAccessibleName(tr("Export the packaged pictures"));
    ExportButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(ExportButton, &QPushButton::clicked, this, &GalleryPage::ProcessExport);
    titleRow->addWidget(ExportButton);
    titleRow->addWidget(AttributionButton);
    root->addWidget(TopAppBar);

    GalleryGrid = new QWidget(this);
    GalleryGrid->setObjectName(QStringLiteral("GalleryGrid"));
    auto* gridLayout = new QVBoxLayout(GalleryGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    itemGridView = new QScrollArea(GalleryGrid);
    itemGridView->setObjectName(QStringLiteral("itemGridView"));
    itemGridView->setWidgetResizable(true);
    itemGridView->setFrameShape(QFrame::NoFrame);
    gridLayout->addWidget(itemGridView);
    // The grid and the two overlays share one column with equal stretch. Hidden widgets take no
    // room in a layout, so showing an overlay with the grid hidden gives it the grid's space.
    root->addWidget(GalleryGrid, 1);

    VideoPage = new Overlay(
        tr("The introduction video is not part of this edition. Tap to return to the gallery."),
        [this] { VideoUntap(); }, this);
    VideoPage->setObjectName(QStringLiteral("VideoPage"));
    root->addWidget(VideoPage, 1);
    AttributionPage = new Overlay(
        tr("Posters and pictures of the cloud galleries belong to their authors, who are credited in "
           "each poster's description. Tap to return to the gallery."),
        [this] { AttributionUntap(); }, this);
    AttributionPage->setObjectName(QStringLiteral("AttributionPage"));
    root->addWidget(AttributionPage, 1);

    // The cover is a plain child of the page and is not added to the column, so showing it does
    // not push the other widgets aside.
    CoverUpPage = new QWidget(this);
    CoverUpPage->setObjectName(QStringLiteral("CoverUpPage"));
    CoverUpPage->setAutoFillBackground(true);
    CoverUpPage->hide();

    connect(this, &platform::Page::Loaded, this, &GalleryPage::pageRoot_Loaded);
    // The helper must exist before a LoadState handler can be added; the page's OnNavigatedTo and
    // OnNavigatedFrom then forward to it.
    navigationHelper = std::make_unique<Net::Brisvane::Common::NavigationHelper>(this);
    navigationHelper->LoadState.Add(
        [this](Net::Brisvane::Common::NavigationHelper&, Net::Brisvane::Common::LoadStateEventArgs&) {
            navigationHelper_LoadState();
        });
}

GalleryPage::~GalleryPage() = default;

GalleryTile* GalleryPage::TileOf(const QString& uniqueId) const
{
    // The list holds guarded pointers, so an entry whose widget has been destroyed reads as null
    // and is skipped.
    for (const QPointer<GalleryTile>& tile : m_tiles) {
        if (tile && tile->Item()->UniqueId() == uniqueId)
            return tile;
    }
    return nullptr;
}

bool GalleryPage::ShowsVideo() const
{
    // isHidden() reports the overlay's own flag, whereas isVisible() would also be false whenever
    // the page itself is off screen.
    return !VideoPage->isHidden();
}

bool GalleryPage::ShowsAttribution() const
{
    return !AttributionPage->isHidden();
}

void GalleryPage::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    platform::Page::OnNavigatedTo(e);
    navigationHelper->OnNavigatedTo(e);
}

void GalleryPage::OnNavigatedFrom(const platform::NavigationEventArgs& e)
{
    navigationHelper->OnNavigatedFrom(e);
    // Pending picture requests are dropped on leaving, as their tiles are no longer being looked
    // at; the request object stays for a later visit.
    pictures().AbortAll();
    platform::Page::OnNavigatedFrom(e);
}

void GalleryPage::navigationHelper_LoadState()
{
    // Later visits keep the groups already on display, so a landscape selection is not replaced by
    // the whole catalogue.
    if (!m_groupsLoaded)
        showWholeCatalogue();
}

TilePictureRequests& GalleryPage::pictures()
{
    // Created on first use and kept afterwards, so each rebuilt grid shares one request object,
    // parented to the page.
    if (!m_pictures)
        m_pictures = new TilePictureRequests(this);
    return *m_pictures;
}

void GalleryPage::showGroups(QList<std::shared_ptr<GalleryDataGroup>> groups)
{
    // The parameter is taken by value because callers also pass galleryDataGroups itself to
    // redraw; the member is then assigned from an independent copy.
    galleryDataGroups = std::move(groups);
    m_groupsLoaded = true;
    // The old entries go before the new grid is built with this list, and QScrollArea::setWidget
    // deletes the previous grid along with its tiles.
    m_tiles.clear();
    itemGridView->setWidget(BuildTileGrid(
        galleryDataGroups, [this](const std::shared_ptr<GalleryDataItem>& item) { itemGridView_ItemClick(item); },
        m_tiles, pictures()));
}

void GalleryPage::showWholeCatalogue()
{
    // The page keeps its own list of groups but shares the group objects, so a tile replaced in
    // the catalogue's action group is found here on the next redraw without fetching the groups
    // again.
    showGroups(GalleryDataSource::GetGroupsAsync()->Items());
}

void GalleryPage::showLandscapeGroups()
{
    // This group is built anew for the page and is not added to the catalogue, so look-ups through
    // GalleryDataSource do not find it or its tile.
    auto landscape =
        std::make_shared<GalleryDataGroup>(QStringLiteral("Landscape-Cloud-Gallery"), QStringLiteral("Cloud Gallery"));
    landscape->Items().Add(std::make_shared<GalleryDataItem>(
        QStringLiteral("MoreCloudLandscapeGroup-Item-1"), QStringLiteral("More landscape posters"),
        QStringLiteral("Assets/morecloudgallery.png"), QStringLiteral("LoadMoreLandscapeCloudGroupAction"), QString(),
        QString()));
    showGroups({GalleryDataSource::GetGroupAsync(QStringLiteral("ActionGroup")), landscape});
}

// The old tile is removed before the new one goes in. With A, B, Layout, PaperSize and index 2,
// taking out Layout leaves A, B, PaperSize, and the insertion gives A, B, new Layout, PaperSize,
// so the neighbours keep their places.
void GalleryPage::replaceActionTile(const std::shared_ptr<GalleryDataItem>& tile, int index)
{
    const std::shared_ptr<GalleryDataGroup> group = GalleryDataSource::GetGroupAsync(QStringLiteral("ActionGroup"));
    if (!group)
        throw std::runtime_error("the gallery has no action group");
    // The look-up covers the whole catalogue, but removal needs the tile to be in the action
    // group; if it is absent there, the new tile is just inserted.
    const std::shared_ptr<GalleryDataItem> current = GalleryDataSource::GetItemAsync(tile->UniqueId());
    const int at = current ? group->Items().Items().indexOf(current) : -1;
    if (at >= 0)
        group->Items().RemoveAt(at);
    // An index equal to the count is valid and appends: replacing the last of four tiles leaves
    // three, and index 3 then puts the new one at the end.
    if (index > group->Items().Count())
        throw std::runtime_error("the gallery's action group is too short");
    group->Items().Insert(index, tile);
}

void GalleryPage::pageRoot_Loaded()
{
    const XSingleton& state = XSingleton::Instance();
    // A gallery opened from the designer can go back without any history, since backButton_Tapped
    // then navigates to a designer page instead.
    backButton->setEnabled(state.FromWYSIWYG || (GetFrame() && GetFrame()->CanGoBack()));
    try {
        platform::SettingsContainer& local = settings();
        // With no stored size, "Letter" is written as the default and the packaged tile is left as
        // it is.
        if (const std::optional<QString> paper = local.stringValue(PaperSizeKey)) {
            paperSettings = *paper;
            // Any stored text other than "Letter" gives the A4 tile, while the text itself is
            // written back unchanged.
            replaceActionTile(paperSizeTile(paperSettings != QLatin1String("Letter")), PaperSizeIndex);
            local.setValue(PaperSizeKey, paperSettings);
        } else {
            local.setValue(PaperSizeKey, QStringLiteral("Letter"));
        }
        if (state.POSTERAPP) {
            if (const std::optional<QString> layout = local.stringValue(PaperLayoutKey)) {
                layoutSettings = *layout;
                // As with the paper size, one word is tested and the rest falls to the other side:
                // anything but "Portrait" shows the landscape groups.
                const bool landscape = layoutSettings != QLatin1String("Portrait");
                if (landscape)
                    showLandscapeGroups();
                else
                    showWholeCatalogue();
                // The shared state receives one of the two known words, even when the stored text
                // is something else.
                XSingleton::Instance().GalleryLayout =
                    landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
                local.setValue(PaperLayoutKey, layoutSettings);
                replaceActionTile(layoutTile(landscape), LayoutIndex);
            } else {
                local.setValue(PaperLayoutKey, QStringLiteral("Portrait"));
            }
        }
    } catch (const std::exception& error) {
        // A failure here is logged and does not stop the page: the groups already loaded are still
        // redrawn below.
        qWarning("tagwright: the gallery start page could not restore its tiles: %s", error.what());
    }
    // The tiles were replaced in the catalogue: show the groups again.
    if (m_groupsLoaded)
        showGroups(galleryDataGroups);
}

void GalleryPage::itemGridView_ItemClick(const std::shared_ptr<GalleryDataItem>& gdi)
{
    if (!gdi)
        return;
    XSingleton& state = XSingleton::Instance();
    // The label file name doubles as a command. Known action names are tested first, and whatever
    // matches none of them is treated as a packaged document in the last branch.
    const QString& action = gdi->LabelFileName();
    const CloudGalleryPage::Targets& targets = CloudGalleryPage::GetTargets();
    if (action == QLatin1String("CreateNewAction")) {
        state.GalleryAction = action;
        navigate(targets.labelPage);
    } else if (action == QLatin1String("BrowseAction")) {
        platform::FileOpenPicker picker;
        // The scrapbook flag is tested before the poster flag, and a kind with neither falls back
        // to label files.
        picker.FileTypeFilter = {state.SCRAPBOOKAPP ? QStringLiteral(".sbk")
                                 : state.POSTERAPP  ? QStringLiteral(".pml")
                                                    : QStringLiteral(".labelxml")};
        picker.SuggestedStartLocation = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const platform::StorageFile file = picker.PickSingleFileAsync();
        // A cancelled pick returns before the shared state is touched, so an earlier action and
        // file remain as they were.
        if (file.isNull())
            return;
        state.GalleryAction = action;
        state.GalleryLabelFile = file;
        navigate(targets.labelPage);
    } else if (action == QLatin1String("NewSizeAction")) {
        // The tile shows the current size and a click switches to the other: with the Letter
        // picture showing, a4 becomes true, "A4" is stored and the new tile carries the A4
        // picture.
        const bool a4 = gdi->ImagePath() == LetterPicture;
        paperSettings = a4 ? QStringLiteral("A4") : QStringLiteral("Letter");
        settings().setValue(PaperSizeKey, paperSettings);
        replaceActionTile(paperSizeTile(a4), PaperSizeIndex);
        showGroups(galleryDataGroups);
    } else if (action == QLatin1String("NewLayoutAction")) {
        // Works as a toggle like the paper size: a click on the portrait picture selects
        // landscape, and a click on the landscape picture selects portrait.
        const bool landscape = gdi->ImagePath() == PortraitPicture;
        layoutSettings = landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
        state.GalleryLayout = layoutSettings;
        if (landscape)
            showLandscapeGroups();
        else
            showWholeCatalogue();
        settings().setValue(PaperLayoutKey, layoutSettings);
        replaceActionTile(layoutTile(landscape), LayoutIndex);
        // The groups were switched before the layout tile was replaced, so the grid built then
        // still holds the old tile; this second build displays the new one.
        showGroups(galleryDataGroups);
    } else if (action == QLatin1String("VideoAction")) {
        GalleryGrid->hide();
        VideoPage->show();
    } else if (Data::CloudPageTable::LocalFolder(CloudPageKind::Collection, action, {})) {
        state.GalleryAction = action;
        navigate(CloudGalleryPage::TypeOf(CloudPageKind::Collection));
    } else if (action == QLatin1String("LoadMoreCloudGroupAction")) {
        state.GalleryAction = action;
        navigate(CloudGalleryPage::TypeOf(CloudPageKind::Category));
    } else if (action == QLatin1String("LoadMoreLandscapeCloudGroupAction")) {
        state.GalleryAction = action;
        navigate(CloudGalleryPage::TypeOf(CloudPageKind::LandscapeCategory));
    } else {
        state.GalleryAction = QStringLiteral("OpenAction");
        // The file depends on the paper size tile as it stands now, so a size change made on this
        // page affects the next document opened. The pointer returned by GetItemAsync lives until
        // the whole expression ends, which keeps the raw pointer valid inside IsA4.
        state.GalleryLabelFileName = Data::CloudPageTable::FileNameFor(
            *gdi, Data::CloudPageTable::IsA4(GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize")).get()));
        navigate(targets.labelPage);
    }
}

void GalleryPage::backButton_Tapped()
{
    // Opened from the designer's New: back is a new designer page, whatever the history holds.
    if (XSingleton::Instance().FromWYSIWYG)
        navigate(CloudGalleryPage::GetTargets().labelPage);
    else
        navigationHelper->GoBack();
}

void GalleryPage::navigate(const platform::PageType& type)
{
    // Nothing happens when the page is in no frame or the target type has no factory, so callers
    // need not check either.
    if (platform::Frame* frame = GetFrame(); frame && type.Create)
        frame->Navigate(type);
}

void GalleryPage::AttributionTap()
{
    // The credits shortcut also works while the video panel is open, so both other panels are
    // hidden; closing the credits then leads to the gallery, not back to the video.
    GalleryGrid->hide();
    VideoPage->hide();
    AttributionPage->show();
}

void GalleryPage::AttributionUntap()
{
    AttributionPage->hide();
    GalleryGrid->show();
}

void GalleryPage::VideoUntap()
{
    VideoPage->hide();
    GalleryGrid->show();
}

// ---- Export and sync ----

void GalleryPage::ProcessExport()
{
    using namespace Data::GalleryExport;
    // Kinds other than the scrapbook take the poster flow.
    const Flow flow = XSingleton::Instance().SCRAPBOOKAPP ? Flow::Scrapbook : Flow::Poster;
    // The qualified name is required: inside this method, plain ProcessExport would find the
    // member and not the free function. The callback may capture `this` because the export calls
    // it before returning and does not keep it.
    Data::GalleryExport::ProcessExport(flow, [this](bool on) { TurnOnOffCoverUpPage(on); });
}

void GalleryPage::ProcessSync()
{
    // Unqualified, this calls the member below, which forwards to the export namespace.
    [[maybe_unused]] const Value::XSuccess result = ProcessIncomingGalleries();
}

Value::XSuccess GalleryPage::ProcessIncomingGalleries()
{
    // Without the qualification the member would call itself without end.
    return Data::GalleryExport::ProcessIncomingGalleries();
}

void GalleryPage::TurnOnOffCoverUpPage(bool on)
{
    // The app bar is handed over along with the cover because its buttons, Back and Export among
    // them, lie outside the gallery grid.
    CoverPage(this, TopAppBar, CoverUpPage, on);
}

bool GalleryPage::ShowsCoverUpPage() const
{
    return !CoverUpPage->isHidden();
}

} // namespace Rad::Iviru::XCanvas
