#pragma once
// The page panel: the label sheet's ten numbers and, for label rolls, the orientation, checked on every button
// and drawn in a preview; and the page background (fill, gradient, outline, picture) edited in a working copy.
// Only Create changes the document: the new sheet and the working background replace the document's, the
// designer is rebuilt for them and the undo history is cleared. The background view is offered in the poster
// and scrapbook kinds.

#include "panels/document/SheetPreview.h"
#include "panels/object/PanelPage.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

namespace Rad::Iviru::Value {
class LabelVO;
class PageVO;
} // namespace Rad::Iviru::Value

namespace Rad::Iviru::XCanvas {
class XBackground;
}

namespace ApplicationSettings {

class GeometryForm;
class SheetPanelDesigner;

class PropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    // Opened by the properties command with nothing selected: the document's sheet.
    explicit PropertiesFlyout(SheetPanelDesigner& designer);
    // Opened to customise a sheet: the given records (either may be null, then the document's).
    PropertiesFlyout(SheetPanelDesigner& designer, std::shared_ptr<Rad::Iviru::Value::PageVO> page,
                     std::shared_ptr<Rad::Iviru::Value::LabelVO> label);
    ~PropertiesFlyout() override;

    // ---- Operations ----
    // A button by its name: "PreviewButton", "CreateButton" or "BackgroundButton".
    void Button_Tapped_1(const QString& buttonName);
    void ModifyLabelCanvas(std::shared_ptr<Rad::Iviru::Value::PageVO> page,
                           std::shared_ptr<Rad::Iviru::Value::LabelVO> label);
    void OnOffBackground(bool on);
    bool BackgroundViewShown() const;
    void InitColors();
    void BackButtonClicked();
    void DrawTemplateCanvas(const Rad::Iviru::Value::PageVO& page, const Rad::Iviru::Value::LabelVO& label);
    void SetGradientItemsOnOff(bool on);
    void SetImageItemsOnOff(bool on);
    void BackgroundImageTap();
    void BackgroundExportTap();
    const std::shared_ptr<Rad::Iviru::XCanvas::XBackground>& WorkingBackground() const { return pfBackground; }

    // ---- Controls, by their names ----
    GeometryForm* Form = nullptr;
    QWidget* LabelGrid = nullptr;
    QLabel* LabelGridLabel = nullptr;
    QLabel* layoutTB = nullptr;
    QComboBox* designModeCombo = nullptr;
    QLabel* LabelFileNameLabel = nullptr;
    QLineEdit* FileNameTB = nullptr;
    // The layout and file-name rows under the numbers; the background view shows only the page's numbers.
    QWidget* LabelExtras = nullptr;
    QLabel* PreviewTB = nullptr;
    QToolButton* PreviewButton = nullptr;
    QToolButton* CreateButton = nullptr;
    QToolButton* BackgroundButton = nullptr;
    QWidget* BorderBackground = nullptr;
    QLabel* BackgroundFillStyleLabel = nullptr;
    QComboBox* cbFillStyle = nullptr;
    QLabel* cbFillColorLabel = nullptr;
    QComboBox* cbFillColor = nullptr;
    QLabel* GradientStartColorLabel = nullptr;
    QComboBox* cbStartColor = nullptr;
    QLabel* GradientEndColorLabel = nullptr;
    QComboBox* cbEndColor = nullptr;
    QLabel* GradientDirectionLabel = nullptr;
    QComboBox* cbGradientDirection = nullptr;
    QLabel* GradientRatioLabel = nullptr;
    QSlider* cbGradientRatio = nullptr;
    QLabel* FillOpacityTextBlock = nullptr;
    QSlider* FillOpacity = nullptr;
    QLabel* BorderThicknessTextBlock = nullptr;
    QSlider* BorderThickness = nullptr;
    QLabel* BackgroundStokeColorLabel = nullptr;
    QComboBox* cbBorderColor = nullptr;
    QLabel* BackgroundStokeColorStyleLabel = nullptr;
    QComboBox* cbBorderStyle = nullptr;
    QLabel* ImageLabel = nullptr;
    QLineEdit* ImageTextBox = nullptr;
    QToolButton* ImageButton = nullptr;
    QToolButton* ExportButton = nullptr;
    SheetPreview::View* PreviewGrid() const { return m_preview.get(); }

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;
    bool KeyboardMayScroll() const override;

private:
    void build();
    QWidget* buildBackground();
    void connectBackground();
    void fillBackgroundControls();
    void showFillStyleControls(const QString& style);
    // A change of the working background: redraw with the geometry shown.
    void backgroundChanged();
    void refreshCaptions();
    void GenerateRotatedBitmap();
    bool landscapeShown() const;
    bool posterOrScrapbook() const;

    SheetPanelDesigner& rootPage;
    std::shared_ptr<Rad::Iviru::Value::PageVO> localPageVO;
    std::shared_ptr<Rad::Iviru::Value::LabelVO> localLabelVO;
    bool fromNewTemplate = false;
    std::shared_ptr<Rad::Iviru::XCanvas::XBackground> pfBackground;
    // The geometry the preview draws: the one shown, then the last one validated.
    std::shared_ptr<Rad::Iviru::Value::PageVO> m_shownPage;
    std::shared_ptr<Rad::Iviru::Value::LabelVO> m_shownLabel;
    std::unique_ptr<SheetPreview::View> m_preview;
};

} // namespace ApplicationSettings
