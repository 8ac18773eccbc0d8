/*
 * Shows one clip-art category as a grid of thumbnails and hands the picked file to the designer.
 * Opening the panel or choosing a category leads to listCategory, which empties the grid, locks
 * the category list and starts the loader. Thumbnails then arrive one at a time and become grid
 * items that carry their file path. When the loader finishes, the list is unlocked. Applying reads
 * the path back from the selected item, so nothing but the grid remembers the pick.
 */
#include "panels/object/ClipArtPropertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "panels/object/ClipArtLibrary.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/PictureControls.h"
#include "panels/object/PicturePanelDesigner.h"
#include "platform/ApplicationData.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;

namespace {

// Side of a grid cell in pixels, which leaves 43 around a 60 pixel icon. The grid size, the item
// size hint and the minimum height of three rows (3 * 103 + 8 = 317) all depend on it.
constexpr int CellSize = 103;

} // namespace

// The loader is a child of this panel and is destroyed with it. The signals are connected last,
// once the widgets their handlers use exist.
ClipArtPropertiesFlyout::ClipArtPropertiesFlyout(EditControlsDesigner* edit, PicturePanelDesigner* designer,
                                                 QWidget* windowSource, bool selectImageItem)
    : PanelPage(QStringLiteral("Clip Art Properties"), windowSource), m_designer(designer),
      m_loader(new ClipArtLibrary::ThumbnailLoader(this)), SelectImageItem(selectImageItem)
{
    setObjectName(QStringLiteral("ClipArtPropertiesFlyout"));
    QVBoxLayout* wide = WideGroup();
    QWidget* content = wide->parentWidget();
    wide->addWidget(
        PanelWidgets::MakeCaption(content, QStringLiteral("ClipArtCategoryLabel"), QStringLiteral("Category")));
    clipArtCategories = PanelWidgets::MakeList(content, QStringLiteral("clipArtCategories"),
                                               QStringLiteral("The clip-art category shown"));
    wide->addWidget(clipArtCategories);

    itemGridView = new QListWidget(content);
    itemGridView->setObjectName(QStringLiteral("itemGridView"));
    itemGridView->setToolTip(QStringLiteral("Pick a picture, then tap Apply"));
    itemGridView->setViewMode(QListView::IconMode);
    itemGridView->setMovement(QListView::Static);
    itemGridView->setResizeMode(QListView::Adjust);
    itemGridView->setUniformItemSizes(true);
    itemGridView->setIconSize(QSize(ClipArtLibrary::ThumbnailSize, ClipArtLibrary::ThumbnailSize));
    itemGridView->setGridSize(QSize(CellSize, CellSize));
    itemGridView->setSelectionMode(QAbstractItemView::SingleSelection);
    itemGridView->setMinimumHeight(3 * CellSize + 8);
    // A cell holds only its picture: the pick is shown by a frame round the whole cell.
    itemGridView->setStyleSheet(QStringLiteral("QListView::item { border: 3px solid transparent; border-radius: 6px; }"
                                               "QListView::item:selected { border-color: palette(highlight); }"));
    wide->addWidget(itemGridView);

    ApplyButton =
        PanelWidgets::MakeButton(content, QStringLiteral("ApplyButton"), QStringLiteral("apply"),
                                 QStringLiteral("Use the picked clip art for the selected pictures (Ctrl+Return)"));
    ApplyButton->setText(QStringLiteral("Apply"));
    ApplyButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ApplyButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    wide->addWidget(ApplyButton, 0, Qt::AlignLeft);

    Picture = new PictureControls(QStringLiteral("Clip Art Opacity - "), ControlContext(edit, this), designer, content);
    FirstGroup()->addWidget(Picture);

    connect(clipArtCategories, &QComboBox::currentIndexChanged, this,
            &ClipArtPropertiesFlyout::clipArtCategories_SelectionChanged_1);
    connect(ApplyButton, &QToolButton::clicked, this, &ClipArtPropertiesFlyout::Button_Tapped_1);
    // A double click or Return on a thumbnail picks it and applies it at once.
    connect(itemGridView, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Button_Tapped_1 takes no item and reads the selection, so the activated item has to be
        // selected first.
        itemGridView->setCurrentItem(item);
        Button_Tapped_1();
    });
    // The loader emits from its timer on this thread, so both handlers can touch the widgets
    // directly.
    connect(m_loader, &ClipArtLibrary::ThumbnailLoader::ThumbnailReady, this, &ClipArtPropertiesFlyout::thumbnailReady);
    connect(m_loader, &ClipArtLibrary::ThumbnailLoader::Finished, this, &ClipArtPropertiesFlyout::listingFinished);
}

// Closes while this class's own members still exist. By the time the base destructor runs they are
// gone, and virtual calls no longer reach the overrides here.
ClipArtPropertiesFlyout::~ClipArtPropertiesFlyout()
{
    CloseIfOpen();
}

bool ClipArtPropertiesFlyout::Listing() const
{
    return m_loader->Running();
}

QString ClipArtPropertiesFlyout::ItemPath(const QListWidgetItem& item)
{
    return item.data(Qt::UserRole).toString();
}

void ClipArtPropertiesFlyout::pageRoot_Loaded()
{
    // Read once per opening, so that the category names, the default index and the folders looked
    // up later all come from the same library.
    m_scrapbook = XSingleton::Instance().SCRAPBOOKAPP;
    // A reused panel learns at each opening whether it opens for clip art just created.
    SelectImageItem = SelectImageItem || ForNewObject;
    clipArtCategories->clear();
    for (const ClipArtLibrary::Category& category : ClipArtLibrary::Categories(m_scrapbook))
        clipArtCategories->addItem(category.name);
    clipArtCategories->setCurrentIndex(ClipArtLibrary::DefaultIndex(m_scrapbook));
    Picture->Load(m_designer && m_designer->GetSelectionObjectsCount() == 1);
    // Started directly because the selection handler ignores index changes while acceptChanges is
    // off. Were it on, the handler would already have begun a listing, and this call would simply
    // replace it.
    listCategory(ClipArtLibrary::DefaultIndex(m_scrapbook));
}

void ClipArtPropertiesFlyout::Unloaded()
{
    // A cancelled loader never emits Finished, which is what normally enables the category list
    // again. Without the next line, closing in the middle of a listing would leave the list
    // disabled at the next opening.
    m_loader->Cancel();
    clipArtCategories->setEnabled(true);
}

void ClipArtPropertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    const bool two = TwoColumns();
    // Less the frame and scroll bar, the grid widths below hold five cells of 103 in 560 pixels,
    // or two in 280.
    clipArtCategories->setFixedWidth(two ? 565 : 286);
    itemGridView->setFixedWidth(two ? 560 : 280);
}

void ClipArtPropertiesFlyout::clipArtCategories_SelectionChanged_1(int index)
{
    if (!acceptChanges)
        return;
    listCategory(index);
}

// Start cancels the listing before it, so no late thumbnail of the old category lands in the
// emptied grid. An empty folder still ends with Finished, on a later timer tick, and so the
// category list is unlocked in that case too.
void ClipArtPropertiesFlyout::listCategory(int index)
{
    itemGridView->clear();
    clipArtCategories->setEnabled(false);
    const QString root = ClipArtLibrary::Root(platform::ApplicationData::Current().AssetsFolder(), m_scrapbook);
    const QString folder = QDir(root).filePath(ClipArtLibrary::FolderFor(index, m_scrapbook));
    m_loader->Start(ClipArtLibrary::ListFiles(folder));
}

void ClipArtPropertiesFlyout::thumbnailReady(const QString& path, const QImage& thumbnail)
{
    // A file that did not decode gets no cell, so grid rows need not match positions in the file
    // listing. That is why each item stores its own path.
    if (thumbnail.isNull())
        return;
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(ClipArtLibrary::ThumbnailCell(thumbnail))), QString());
    item->setData(Qt::UserRole, path);
    // The tooltip is made from the file name: "red_car.png" reads "red car".
    item->setToolTip(QFileInfo(path).completeBaseName().replace(u'_', u' '));
    item->setSizeHint(QSize(CellSize, CellSize));
    itemGridView->addItem(item);
    // Counting grid items, not files, selects the first picture that decoded. Later arrivals leave
    // the selection alone, so a pick made during loading is kept. Selecting does not apply the
    // picture.
    if (SelectImageItem && itemGridView->count() == 1)
        itemGridView->setCurrentRow(0);
}

void ClipArtPropertiesFlyout::listingFinished()
{
    // Only the listing of the loaded step preselects.
    SelectImageItem = false;
    clipArtCategories->setEnabled(true);
}

// Reached from the button, its shortcut and item activation. Does nothing when no picture is
// selected or there is no designer.
void ClipArtPropertiesFlyout::Button_Tapped_1()
{
    const QList<QListWidgetItem*> picked = itemGridView->selectedItems();
    if (picked.isEmpty() || !m_designer)
        return;
    const QString path = ItemPath(*picked.first());
    if (!path.isEmpty())
        m_designer->SetClipArt(path);
}

} // namespace ApplicationSettings
