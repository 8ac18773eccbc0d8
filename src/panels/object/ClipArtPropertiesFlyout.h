#pragma once
// The clip-art panel: the packaged clip art of the document kind as thumbnails, one category at a time, and
// the picture controls. A picked thumbnail reaches the document only when Apply is tapped; it then replaces
// the picture of every selected clip-art object in one undo state.

#include "panels/object/PanelPage.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace ApplicationSettings {

class EditControlsDesigner;
class PictureControls;
class PicturePanelDesigner;

namespace ClipArtLibrary {
class ThumbnailLoader;
}

class ClipArtPropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    // `selectImageItem`: the first thumbnail is chosen once listed (a clip-art object that was just created).
    ClipArtPropertiesFlyout(EditControlsDesigner* edit, PicturePanelDesigner* designer, QWidget* windowSource,
                            bool selectImageItem = false);
    ~ClipArtPropertiesFlyout() override;

    // True while a category is being listed (the category list is disabled meanwhile).
    bool Listing() const;
    // The hidden full path of a thumbnail cell.
    static QString ItemPath(const QListWidgetItem& item);

    QComboBox* clipArtCategories = nullptr;
    QListWidget* itemGridView = nullptr;
    QToolButton* ApplyButton = nullptr;
    PictureControls* Picture = nullptr;

protected:
    void pageRoot_Loaded() override;
    void Unloaded() override;
    void SetupDynamicFlyout() override;

private:
    void clipArtCategories_SelectionChanged_1(int index);
    void listCategory(int index);
    void thumbnailReady(const QString& path, const QImage& thumbnail);
    void listingFinished();
    void Button_Tapped_1();

    PicturePanelDesigner* m_designer;
    ClipArtLibrary::ThumbnailLoader* m_loader;
    bool SelectImageItem;
    bool m_scrapbook = false;
};

} // namespace ApplicationSettings
