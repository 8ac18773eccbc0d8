#pragma once
// Small builders the text and shape panels make their controls with: touch-sized buttons with an icon and a
// tooltip, captions, lists and sliders, and the half-transparent look of controls that do not apply.

#include <QString>
#include <QStringList>

#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {
class DimensionsGroup;
class FillStrokeGroup;
class PropertySlider;
} // namespace ApplicationSettings

namespace ApplicationSettings::PanelWidgets {

// A button of at least 48 x 48 with the panel icon `icon` (assets/icons/panels/<icon>.svg) and a tooltip.
QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& icon, const QString& tip);
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text);
QComboBox* MakeList(QWidget* parent, const QString& name, const QString& tip);
// Opacity of a control and its children; 1 removes the effect.
void SetOpacity(QWidget& widget, double opacity);
double Opacity(const QWidget& widget);
// A grid of two equal columns of label-and-control pairs (0 and 2) with a gap between them (1).
void PairColumns(QGridLayout& grid);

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
// one (column 0, rows 2 and 3). A control with its own caption (a slider) has no label and takes both rows.
struct MovablePair {
    QGridLayout* grid;
    QWidget* label;
    QWidget* control;
};
void PlacePairs(const std::vector<MovablePair>& pairs, bool twoColumns);

// The box's fill-and-stroke group as loading fills it: the lists refilled (`fillStyles` replaces the fill
// styles when given), one object's values selected, neutral values for several (`neutralThickness` on the
// stroke slider), then the gradient visibility of the selection.
void LoadFillStroke(FillStrokeGroup& group, Rad::Iviru::XCanvas::LabelPage& page, bool single, double neutralThickness,
                    const QStringList& fillStyles = {});
// Fill opacity, position and size of one object; 1 and "--" for several.
void LoadOpacityAndDimensions(PropertySlider& fillOpacity, DimensionsGroup& dimensions,
                              Rad::Iviru::XCanvas::LabelPage& page, bool single);

} // namespace ApplicationSettings::PanelWidgets
