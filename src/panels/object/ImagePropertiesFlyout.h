#pragma once
// The panel of pictures taken from a file: file name, position and size, and Replace; in the poster and
// scrapbook kinds also keep aspect ratio, opacity, Export of the picture as first loaded and the crop tool,
// which always starts from the picture as first loaded and hands its result to the designer.

#include "panels/object/PanelPage.h"
#include "panels/object/PictureWorkFiles.h"

#include <QSize>

class QComboBox;
class QLabel;
class QSlider;
class QLineEdit;
class QToolButton;

namespace ApplicationSettings {

class CropView;
class EditControlsDesigner;
class PictureControls;
class PicturePanelDesigner;

class ImagePropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    ImagePropertiesFlyout(EditControlsDesigner* edit, PicturePanelDesigner* designer, QWidget* windowSource);
    ~ImagePropertiesFlyout() override;

    // The buttons' work, also reached by tests.
    void Export_Button_Tapped_1();
    void Replace_Button_Tapped_1();
    void Crop_Button_Tapped_1();
    void Done_Button_Tapped_1();
    void BackButtonClicked();
    void Filter_Button_Tapped_1();
    void DoneFilter_Button_Tapped_1();
    void ExportFilter_Button_Tapped_1();
    // The filter list's selected filter with the sliders' values, on a picture.
    QImage FilteredWithSliders(const QImage& picture) const;

    // The corner handle's size (the application resource "Size"); pictures smaller than twice it in either
    // direction are not cropped.
    static constexpr double CornerSize = 44;
    // "An image smaller than {0}*{0} cannot be cropped." ("cropped" or "filtered"), on two lines when narrow.
    static QString MinimumSizeMessage(const QString& verb, bool narrow);
    bool ToolOpen() const;

    QLineEdit* FilenameTextBox = nullptr;
    PictureControls* Picture = nullptr;
    QWidget* ECRStackedButtonPanel = nullptr;
    QToolButton* ExportButton = nullptr;
    QToolButton* ReplaceButton = nullptr;
    QLabel* statusText = nullptr;
    QToolButton* CropButton = nullptr;
    QWidget* ImageGrid = nullptr;
    // The tool view.
    QWidget* CropGrid = nullptr;
    QLabel* CropLabel = nullptr;
    QLabel* originalImageInfoText = nullptr;
    QWidget* sourceInnerGrid = nullptr;
    CropView* imageCanvas = nullptr;
    QLabel* sourceImage = nullptr; // the filter tool's unfiltered picture, beside its preview
    QLabel* previewImage = nullptr;
    QLabel* selectInfoInBitmapText = nullptr;
    QLabel* FiltersResetedLabel = nullptr;
    QToolButton* DoneButton = nullptr;
    QToolButton* BackButton = nullptr;
    PictureWorkFiles& WorkFiles() { return m_work; }
    // The filter view.
    QToolButton* FilterButton = nullptr;
    QWidget* FilterGrid = nullptr;
    QComboBox* cbFilter = nullptr;
    QList<QSlider*> optionSliders; // in the order of PictureFilters::Options()
    QList<QLabel*> optionLabels;
    QLabel* xcontrol = nullptr; // the live preview, 240 x 340
    QToolButton* DoneFilterButton = nullptr;
    QToolButton* ExportFilterButton = nullptr;
    QImage bitmapCache; // the reduced picture the preview filters

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;
    void Unloaded() override;

private:
    void NotifyUser(const QString& message);
    QWidget* makeCropGrid(QWidget* parent);
    void OnOffCropGrid(bool isOn, int mode);
    void UpdatePreviewImage();
    void selectedRegion_PropertyChanged();
    void closeTool();
    // The file name, position and size shown again after the picture changed.
    void refreshShown();
    QSizeF sourceArea() const;
    // The tool's picture fitted again to the area the panel now gives it (the marked area becomes the whole).
    void refitTool();
    void showFilterSource();
    QWidget* makeFilterGrid(QWidget* parent);
    void SetupFilterUI(int index, bool isOn);
    void DrawFrame();
    // The picture as first loaded, cut by the stored crop when the picture is cropped; null when none.
    QImage SetupCommonCroppedImagePreFilter();
    void OnProgress(bool isOn);

    PicturePanelDesigner* m_designer;
    PictureWorkFiles m_work;
    QString sourceImageFile; // the working copy's name in the work folder
    QSize sourceImagePixels;
    QSizeF m_fittedArea; // the area the tool's picture was last fitted to
    QImage m_filterSource; // the unfiltered picture the filter tool shows
    bool isSetupCropOrFilter = false;
    bool m_filterMode = false;
};

} // namespace ApplicationSettings
