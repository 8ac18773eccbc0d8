#include "panels/object/PanelWidgets.h"

#include "designer/LabelPage.h"
#include "panels/object/TexturePicking.h"
#include "platform/ApplicationData.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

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
    button->setAccessibleName(tip.section(QLatin1Char('('), 0, 0).trimmed());
    button->setAutoRaise(true);
    return button;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QComboBox* MakeList(QWidget* parent, const QString& name, const QString& tip)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    list->setMinimumHeight(44);
    list->setMaxVisibleItems(12);
    return list;
}

QSlider* MakeSlider(QWidget* parent, const QString& name, int minimum, int maximum, const QString& tip)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setToolTip(tip);
    slider->setMinimumHeight(44);
    return slider;
}

void SetSliderValue(QSlider& slider, double value, int stepsPerUnit)
{
    slider.setValue(int(std::lround(value * stepsPerUnit)));
}

void SetOpacity(QWidget& widget, double opacity)
{
    if (opacity >= 1.0) {
        widget.setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&widget);
        widget.setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

double Opacity(const QWidget& widget)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget.graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void PairColumns(QGridLayout& grid)
{
    grid.setColumnMinimumWidth(1, 25);
    grid.setColumnStretch(0, 1);
    grid.setColumnStretch(2, 1);
}

PanelPage MakePanelPage(QWidget& panel, const QString& title)
{
    PanelPage page;
    auto* outer = new QVBoxLayout(&panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new QWidget(&panel);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 8, 16, 8);
    page.backButton =
        MakeButton(header, QStringLiteral("PhoneBackButton"), QStringLiteral("back"), QStringLiteral("Back (Esc)"));
    page.backButton->setShortcut(Qt::Key_Escape);
    page.header = new QLabel(title, header);
    page.header->setObjectName(QStringLiteral("HeaderName"));
    QFont headerFont = page.header->font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.6);
    page.header->setFont(headerFont);
    headerRow->addWidget(page.backButton);
    headerRow->addWidget(page.header, 1);
    outer->addWidget(header);

    page.scroll = new QScrollArea(&panel);
    page.scroll->setObjectName(QStringLiteral("xScroll"));
    page.scroll->setWidgetResizable(true);
    page.scroll->setFrameShape(QFrame::NoFrame);
    page.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(page.scroll);
    page.column = new QVBoxLayout(content);
    page.column->setContentsMargins(24, 8, 24, 24);
    page.column->setSpacing(10);
    page.scroll->setWidget(content);
    outer->addWidget(page.scroll, 1);
    return page;
}

TextureRow MakeTextureRow(QWidget* parent, const QString& pathTip, const QString& browseTip)
{
    TextureRow row;
    row.label = MakeCaption(parent, QStringLiteral("texturePathLabel"), QStringLiteral("Texture"));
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
    for (const MovablePair& pair : pairs) {
        pair.grid->addWidget(pair.label, twoColumns ? 0 : 2, twoColumns ? 2 : 0);
        pair.grid->addWidget(pair.control, twoColumns ? 1 : 3, twoColumns ? 2 : 0);
    }
}

std::vector<QSignalBlocker> BlockControls(QWidget& panel)
{
    std::vector<QSignalBlocker> blockers;
    for (QWidget* control : panel.findChildren<QWidget*>())
        blockers.emplace_back(control);
    return blockers;
}

} // namespace ApplicationSettings::PanelWidgets
