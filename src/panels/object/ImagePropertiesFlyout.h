#pragma once
// The panel of pictures taken from a file: file name, position and size, and Replace; in the poster and
// scrapbook kinds also keep aspect ratio, opacity and Export of the picture as first loaded.

#include "panels/object/PanelPage.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ApplicationSettings {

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

    QLineEdit* FilenameTextBox = nullptr;
    PictureControls* Picture = nullptr;
    QWidget* ECRStackedButtonPanel = nullptr;
    QToolButton* ExportButton = nullptr;
    QToolButton* ReplaceButton = nullptr;
    QLabel* statusText = nullptr;

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;

private:
    void NotifyUser(const QString& message);

    PicturePanelDesigner* m_designer;
};

} // namespace ApplicationSettings
