#pragma once
// The shape panel of rectangles, ellipses and lines: fill (solid, gradient or texture), stroke, fill opacity,
// position and size, and, for rectangles only, the rounded corners. Every change goes through one setter of
// the designer page and is one undo state; filling the controls at opening changes nothing.

#include "panels/object/PanelWidgets.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class QToolButton;

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class ShapePropertiesFlyout : public QWidget {
    Q_OBJECT
public:
    explicit ShapePropertiesFlyout(Rad::Iviru::XCanvas::LabelPage& rootPage, QWidget* parent = nullptr);
    ~ShapePropertiesFlyout() override;

    void pageRoot_Loaded();
    std::function<void()> GoBack;

    void SetRoundRectOptionVisiblity();
    void SetRoundRectUIVisiblity();
    void SetupDynamicFlyout();

    bool acceptChanges = false;

    // ---- Controls, by their names ----
    QLabel* HeaderName = nullptr;
    QToolButton* PhoneBackButton = nullptr;
    QScrollArea* xScroll = nullptr;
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
    QLabel* RadiusXLabel = nullptr;
    QSlider* cbRadiusX = nullptr;
    QLabel* RadiusYLabel = nullptr;
    QSlider* cbRadiusY = nullptr;
    QLabel* texturePathLabel = nullptr;
    QLineEdit* texturePathText = nullptr;
    QWidget* TPButtonGrid = nullptr;
    QToolButton* texturePathBrowse = nullptr;

    // The radius sliders move in tenths of a per cent.
    static constexpr int RadiusSteps = 10;

private:
    void build();
    QWidget* makeRoundRectSection();
    void connectHandlers();
    int selectionCount() const;
    void showCornerControls(bool show);

    void cbRoundRect_SelectionChanged(int index);
    void corner_SelectionChanged(QComboBox* list, void (Rad::Iviru::XCanvas::LabelPage::*setter)(bool));
    void Radius_ValueChanged(bool horizontal);
    void texturePathBrowse_Click();

    Rad::Iviru::XCanvas::LabelPage& rootPage;
    std::vector<PanelWidgets::MovablePair> m_pairs;
};

} // namespace ApplicationSettings
