#pragma once
// Small builders the text and shape panels make their controls with: touch-sized buttons with an icon and a
// tooltip, captions, lists and sliders, and the half-transparent look of controls that do not apply.

#include <QSignalBlocker>
#include <QString>

#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings::PanelWidgets {

// A button of at least 48 x 48 with the panel icon `icon` (assets/icons/panels/<icon>.svg) and a tooltip.
QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& icon, const QString& tip);
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text);
QComboBox* MakeList(QWidget* parent, const QString& name, const QString& tip);
// A horizontal slider over whole steps; panels map its steps to their values.
QSlider* MakeSlider(QWidget* parent, const QString& name, int minimum, int maximum, const QString& tip);
// Shows `value` on a slider whose steps are 1/`stepsPerUnit`, rounded to the nearest step.
void SetSliderValue(QSlider& slider, double value, int stepsPerUnit);
// Opacity of a control and its children; 1 removes the effect.
void SetOpacity(QWidget& widget, double opacity);
double Opacity(const QWidget& widget);
// A grid of two equal columns of label-and-control pairs (0 and 2) with a gap between them (1).
void PairColumns(QGridLayout& grid);

// The page of a panel: a header with the back button (Esc) and the title, over a scrolling column.
struct PanelPage {
    QToolButton* backButton = nullptr;
    QLabel* header = nullptr;
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = nullptr;
};
PanelPage MakePanelPage(QWidget& panel, const QString& title);

// The texture row: caption, the read-only file name and the browse button in their holder.
struct TextureRow {
    QLabel* label = nullptr;
    QWidget* holder = nullptr;
    QLineEdit* path = nullptr;
    QToolButton* browse = nullptr;
};
TextureRow MakeTextureRow(QWidget* parent, const QString& pathTip, const QString& browseTip);
// The browse button's pick: the chosen picture becomes the texture of every selected object and its name is shown.
void PickTextureInto(bool acceptChanges, Rad::Iviru::XCanvas::LabelPage& rootPage, QLineEdit& path);

// A label and control that sit beside their neighbours in two columns (column 2, rows 0 and 1) and below them in
// one (column 0, rows 2 and 3).
struct MovablePair {
    QGridLayout* grid;
    QWidget* label;
    QWidget* control;
};
void PlacePairs(const std::vector<MovablePair>& pairs, bool twoColumns);

// Blocks the signals of the panel's every control while it fills them.
std::vector<QSignalBlocker> BlockControls(QWidget& panel);

} // namespace ApplicationSettings::PanelWidgets
