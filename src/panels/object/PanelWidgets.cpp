/*
 * Builds the touch-sized widgets of the object panels, arranges them in grids and loads the
 * selection's values into them. The two Load functions work alike: with `single` they read the
 * values from the page, and for several objects they set neutral values and slider captions
 * without a number, which `bare` makes from the prefixes. A texture pick goes the other way, from
 * the picker through a callback into the page, while its name goes to the path field. No state is
 * kept here between calls; opacity is read back from the widget's own effect.
 */
#include "panels/object/PanelWidgets.h"

#include "designer/LabelPage.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/SharedEditControls.h"
#include "panels/object/TexturePicking.h"
#include "platform/ApplicationData.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

namespace ApplicationSettings::PanelWidgets {

QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/panels/") + icon
                          + QStringLiteral(".svg")));
    button->setIconSize(QSize(28, 28));
    button->setMinimumSize(QSize(48, 48));
    button->setToolTip(tip);
    // The accessible name is the tip up to its first parenthesis, so a tip such as "Bold (Ctrl+B)"
    // is announced as "Bold"; a tip without one is used whole.
    button->setAccessibleName(tip.section(QLatin1Char('('), 0, 0).trimmed());
    button->setAutoRaise(true);
    return button;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text)
{
    return PanelCaption(name, text, parent);
}

QComboBox* MakeList(QWidget* parent, const QString& name, const QString& tip)
{
    QComboBox* list = TouchList(name, tip, parent);
    list->setMaxVisibleItems(12);
    return list;
}

void SetOpacity(QWidget& widget, double opacity)
{
    if (opacity >= 1.0) {
        // Qt deletes the installed effect here, so a pointer to it is dead afterwards and Opacity
        // falls back to 1.
        widget.setGraphicsEffect(nullptr);
        return;
    }
    // An effect from an earlier call is reused. One of another type gives null here and is deleted
    // by Qt when the new one replaces it.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&widget);
        widget.setGraphicsEffect(effect);
    }
    // Needed for a new effect too, which starts at 0.7 rather than at the wanted value.
    effect->setOpacity(opacity);
}

double Opacity(const QWidget& widget)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget.graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void PairColumns(QGridLayout& grid)
{
    // Column 1 gets no stretch, so extra width goes to columns 0 and 2 in equal shares.
    grid.setColumnMinimumWidth(1, 25);
    grid.setColumnStretch(0, 1);
    grid.setColumnStretch(2, 1);
}

TextureRow MakeTextureRow(QWidget* parent, const QString& pathTip, const QString& browseTip)
{
    TextureRow row;
    row.label = MakeCaption(parent, QStringLiteral("texturePathLabel"), QStringLiteral("Texture"));
    // Field and button share one holder, so the caller can place them as one widget; the holder is
    // not put in a layout here.
    row.holder = new QWidget(parent);
    row.holder->setObjectName(QStringLiteral("TPButtonGrid"));
    auto* layout = new QHBoxLayout(row.holder);
    layout->setContentsMargins(0, 0, 0, 0);
    row.path = new QLineEdit(row.holder);
    row.path->setObjectName(QStringLiteral("texturePathText"));
    row.path->setReadOnly(true);
    row.path->setMinimumHeight(44);
    row.path->setToolTip(pathTip);
    row.browse = MakeButton(row.holder, QStringLiteral("texturePathBrowse"), QStringLiteral("browse"), browseTip);
    layout->addWidget(row.path, 1);
    layout->addWidget(row.browse);
    return row;
}

void PickTextureInto(bool acceptChanges, Rad::Iviru::XCanvas::LabelPage& rootPage, QLineEdit& path)
{
    const std::optional<QString> name = TexturePicking::PickTexture(
        acceptChanges, true,
        [&rootPage](const QString& fileName, std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream) {
            rootPage.SetFontTexturePaint(fileName, std::move(bitmap), std::move(stream));
        });
    if (name)
        path.setText(*name);
}

void PlacePairs(const std::vector<MovablePair>& pairs, bool twoColumns)
{
    const int column = twoColumns ? 2 : 0;
    const int row = twoColumns ? 0 : 2;
    // Adding a widget that already sits in the layout moves it out of its old cell, so this can
    // run again at each change between one and two columns.
    for (const MovablePair& pair : pairs) {
        if (!pair.label) {
            pair.grid->addWidget(pair.control, row, column, 2, 1);
            continue;
        }
        pair.grid->addWidget(pair.label, row, column);
        pair.grid->addWidget(pair.control, row + 1, column);
    }
}

namespace {

QString bare(const QString& prefix)
{
    // "Fill - " becomes "Fill"; a prefix with another ending is returned unchanged.
    return prefix.endsWith(QLatin1String(" - ")) ? prefix.chopped(3) : prefix;
}

} // namespace

void LoadFillStroke(FillStrokeGroup& group, Rad::Iviru::XCanvas::LabelPage& page, bool single, double neutralThickness,
                    const QStringList& fillStyles)
{
    group.FillLists();
    if (!fillStyles.isEmpty()) {
        group.cbFillStyle->clear();
        group.cbFillStyle->addItems(fillStyles);
        // Adding items to an empty combo box selects the first one, which would show a style the
        // objects may not have.
        group.cbFillStyle->setCurrentIndex(-1);
    }
    if (single) {
        FillStrokeGroup::SelectText(group.cbBorderStyle, page.GetStrokeStyle());
        FillStrokeGroup::SelectText(group.cbFillStyle, page.GetFillStyle());
    }
    // Runs after the styles of a single object are selected and before its colours and sliders are
    // loaded.
    group.SetGradientOptionVisiblity();
    if (single) {
        FillStrokeGroup::SelectColour(group.cbStartColor, page.GetStartColor());
        FillStrokeGroup::SelectColour(group.cbEndColor, page.GetEndColor());
        FillStrokeGroup::SelectText(group.cbGradientDirection, page.GetGradientDirection());
        FillStrokeGroup::SelectColour(group.cbBorderColor, page.GetStrokeColor());
        FillStrokeGroup::SelectColour(group.cbFillColor, page.GetFillColor());
        group.cbGradientRatio->setValue(page.GetGradientRatio());
        group.cbGradientRatio->setCaption(group.cbGradientRatio->captionFor(page.GetGradientRatio()));
        group.BorderThickness->setValue(page.GetStrokeThickness());
        group.BorderThickness->setCaption(group.BorderThickness->captionFor(page.GetStrokeThickness()));
    } else {
        group.cbGradientRatio->setValue(SharedEditControls::NeutralGradientRatio);
        // No number is shown, so that the neutral value is not mistaken for the objects' own.
        group.cbGradientRatio->setCaption(bare(SharedEditControls::GradientRatioPrefix));
        group.BorderThickness->setValue(neutralThickness);
        group.BorderThickness->setCaption(bare(SharedEditControls::StrokeThicknessPrefix));
    }
}

void LoadOpacityAndDimensions(PropertySlider& fillOpacity, DimensionsGroup& dimensions,
                              Rad::Iviru::XCanvas::LabelPage& page, bool single)
{
    if (!single) {
        fillOpacity.setValue(1.0);
        fillOpacity.setCaption(bare(SharedEditControls::FillOpacityPrefix));
        const QString none = QStringLiteral("--");
        dimensions.Show(none, none, none, none);
        return;
    }
    fillOpacity.setValue(page.GetFillOpacity());
    fillOpacity.setCaption(fillOpacity.captionFor(page.GetFillOpacity()));
    const QLocale locale;
    const auto shown = [&](double v) { return SharedEditControls::SliderCaption(QString(), v, 3, locale); };
    dimensions.Show(shown(page.GetX()), shown(page.GetY()), shown(page.GetWidth()), shown(page.GetHeight()));
}

} // namespace ApplicationSettings::PanelWidgets
