#pragma once
// The shape panel of rectangles, ellipses and lines: fill (solid, gradient or texture), stroke, fill opacity,
// position and size, and, for rectangles only, the rounded corners. Every change goes through one setter of
// the designer page and is one undo state; filling the controls at opening changes nothing.

#include "panels/object/LabelPageEditDesigner.h"
#include "panels/object/PanelPage.h"
#include "panels/object/PanelWidgets.h"

#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class DimensionsGroup;
class FillStrokeGroup;
class PropertySlider;

class ShapePropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    explicit ShapePropertiesFlyout(Rad::Iviru::XCanvas::LabelPage& rootPage);
    ~ShapePropertiesFlyout() override;

    void SetRoundRectOptionVisiblity();
    void SetRoundRectUIVisiblity();

    // ---- Controls, by their names ----
    FillStrokeGroup* FillStroke = nullptr;
    PropertySlider* FillOpacity = nullptr;
    DimensionsGroup* Dimensions = nullptr;
    QWidget* MainRoundRectGrid = nullptr;
    QLabel* RoundRectLabel = nullptr;
    QComboBox* cbRoundRect = nullptr;
    QLabel* cbRoundTLLabel = nullptr;
    QComboBox* cbRoundTL = nullptr;
    QLabel* cbRoundTLRabel = nullptr; // the top-right corner's caption
    QComboBox* cbRoundTR = nullptr;
    QLabel* cbRoundBLLabel = nullptr;
    QComboBox* cbRoundBL = nullptr;
    QLabel* cbRoundBRLabel = nullptr;
    QComboBox* cbRoundBR = nullptr;
    PropertySlider* cbRadiusX = nullptr;
    QLabel* RadiusXLabel = nullptr; // the slider's caption
    PropertySlider* cbRadiusY = nullptr;
    QLabel* RadiusYLabel = nullptr;
    QLabel* texturePathLabel = nullptr;
    QLineEdit* texturePathText = nullptr;
    QWidget* TPButtonGrid = nullptr;
    QToolButton* texturePathBrowse = nullptr;

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;

private:
    void build();
    QWidget* makeRoundRectSection();
    void connectHandlers();
    int selectionCount() const;
    void showCornerControls(bool show);

    void cbRoundRect_SelectionChanged(int index);
    void corner_SelectionChanged(QComboBox* list, void (Rad::Iviru::XCanvas::LabelPage::*setter)(bool));
    PropertySlider* makeRadiusSlider(bool horizontal, QWidget* parent);
    void Radius_ValueChanged(bool horizontal);
    void texturePathBrowse_Click();

    Rad::Iviru::XCanvas::LabelPage& rootPage;
    LabelPageEditDesigner m_designer;
    std::vector<PanelWidgets::MovablePair> m_pairs;
};

} // namespace ApplicationSettings
