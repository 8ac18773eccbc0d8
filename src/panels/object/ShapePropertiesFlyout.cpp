#include "panels/object/ShapePropertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "canvas/XShape.h"
#include "designer/LabelPage.h"
#include "panels/object/PanelFrame.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/ShapePanelRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::XShape;
namespace SR = ShapePanelRules;
using namespace PanelWidgets;

ShapePropertiesFlyout::ShapePropertiesFlyout(LabelPage& rootPage, QWidget* parent) : QWidget(parent), rootPage(rootPage)
{
    setObjectName(QStringLiteral("ShapePropertiesFlyout"));
    XSingleton::Instance().SaveUndoState = false;
    acceptChanges = false;
    build();
    connectHandlers();
}

ShapePropertiesFlyout::~ShapePropertiesFlyout() = default;

void ShapePropertiesFlyout::build()
{
    const PanelPage page = MakePanelPage(*this, QStringLiteral("Shape Properties"));
    PhoneBackButton = page.backButton;
    HeaderName = page.header;
    xScroll = page.scroll;
    QVBoxLayout* column = page.column;
    QWidget* content = xScroll->widget();

    const TextureRow texture = MakeTextureRow(content, QStringLiteral("The picture the shape is filled with"),
                                              QStringLiteral("Choose a picture to fill the shape with"));
    texturePathLabel = texture.label;
    TPButtonGrid = texture.holder;
    texturePathText = texture.path;
    texturePathBrowse = texture.browse;
    column->addWidget(texturePathLabel);
    column->addWidget(TPButtonGrid);

    column->addWidget(makeRoundRectSection());
    column->addStretch(1);
}

QWidget* ShapePropertiesFlyout::makeRoundRectSection()
{
    MainRoundRectGrid = new QWidget(this);
    MainRoundRectGrid->setObjectName(QStringLiteral("MainRoundRectGrid"));
    auto* column = new QVBoxLayout(MainRoundRectGrid);
    column->setContentsMargins(0, 0, 0, 0);
    RoundRectLabel = MakeCaption(MainRoundRectGrid, QStringLiteral("RoundRectLabel"), QStringLiteral("Round Corners"));
    cbRoundRect =
        MakeList(MainRoundRectGrid, QStringLiteral("cbRoundRect"), QStringLiteral("Whether the rectangle is rounded"));
    column->addWidget(RoundRectLabel);
    column->addWidget(cbRoundRect);

    auto grid = [&] {
        auto* g = new QGridLayout;
        PairColumns(*g);
        column->addLayout(g);
        return g;
    };
    QGridLayout* radii = grid();
    RadiusXLabel = MakeCaption(MainRoundRectGrid, QStringLiteral("RadiusXLabel"), QStringLiteral("Radius X"));
    cbRadiusX = MakeSlider(MainRoundRectGrid, QStringLiteral("cbRadiusX"), 0, 50 * RadiusSteps,
                           QStringLiteral("Corner radius across, in per cent of the width"));
    radii->addWidget(RadiusXLabel, 0, 0);
    radii->addWidget(cbRadiusX, 1, 0);
    RadiusYLabel = MakeCaption(MainRoundRectGrid, QStringLiteral("RadiusYLabel"), QStringLiteral("Radius Y"));
    cbRadiusY = MakeSlider(MainRoundRectGrid, QStringLiteral("cbRadiusY"), 0, 50 * RadiusSteps,
                           QStringLiteral("Corner radius down, in per cent of the height"));
    m_pairs.push_back({radii, RadiusYLabel, cbRadiusY});

    QGridLayout* top = grid();
    cbRoundTLLabel = MakeCaption(MainRoundRectGrid, QStringLiteral("cbRoundTLLabel"), QStringLiteral("Top Left"));
    cbRoundTL = MakeList(MainRoundRectGrid, QStringLiteral("cbRoundTL"), QStringLiteral("The top-left corner"));
    top->addWidget(cbRoundTLLabel, 0, 0);
    top->addWidget(cbRoundTL, 1, 0);
    cbRoundTLRabel = MakeCaption(MainRoundRectGrid, QStringLiteral("cbRoundTLRabel"), QStringLiteral("Top Right"));
    cbRoundTR = MakeList(MainRoundRectGrid, QStringLiteral("cbRoundTR"), QStringLiteral("The top-right corner"));
    m_pairs.push_back({top, cbRoundTLRabel, cbRoundTR});

    QGridLayout* bottom = grid();
    cbRoundBLLabel = MakeCaption(MainRoundRectGrid, QStringLiteral("cbRoundBLLabel"), QStringLiteral("Bottom Left"));
    cbRoundBL = MakeList(MainRoundRectGrid, QStringLiteral("cbRoundBL"), QStringLiteral("The bottom-left corner"));
    bottom->addWidget(cbRoundBLLabel, 0, 0);
    bottom->addWidget(cbRoundBL, 1, 0);
    cbRoundBRLabel = MakeCaption(MainRoundRectGrid, QStringLiteral("cbRoundBRLabel"), QStringLiteral("Bottom Right"));
    cbRoundBR = MakeList(MainRoundRectGrid, QStringLiteral("cbRoundBR"), QStringLiteral("The bottom-right corner"));
    m_pairs.push_back({bottom, cbRoundBRLabel, cbRoundBR});
    return MainRoundRectGrid;
}

void ShapePropertiesFlyout::connectHandlers()
{
    connect(PhoneBackButton, &QToolButton::clicked, this, [this] {
        if (GoBack)
            GoBack();
    });
    connect(cbRoundRect, &QComboBox::currentIndexChanged, this, &ShapePropertiesFlyout::cbRoundRect_SelectionChanged);
    connect(cbRoundTL, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundTL, &LabelPage::SetRoundTL); });
    connect(cbRoundTR, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundTR, &LabelPage::SetRoundTR); });
    connect(cbRoundBL, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundBL, &LabelPage::SetRoundBL); });
    connect(cbRoundBR, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundBR, &LabelPage::SetRoundBR); });
    connect(cbRadiusX, &QSlider::valueChanged, this, [this] { Radius_ValueChanged(true); });
    connect(cbRadiusY, &QSlider::valueChanged, this, [this] { Radius_ValueChanged(false); });
    connect(texturePathBrowse, &QToolButton::clicked, this, &ShapePropertiesFlyout::texturePathBrowse_Click);
}

int ShapePropertiesFlyout::selectionCount() const
{
    return rootPage.SelectionList ? int(rootPage.SelectionList->size()) : 0;
}

void ShapePropertiesFlyout::pageRoot_Loaded()
{
    XSingleton& state = XSingleton::Instance();
    state.SaveUndoState = false;
    acceptChanges = false;
    std::vector<QSignalBlocker> blockers = BlockControls(*this);

    const QLocale locale;
    const XShape* first = selectionCount() == 1 ? rootPage.SelectionList->first().get() : nullptr;
    SetSliderValue(*cbRadiusX, first ? first->roundRectRadiusX : 1.0, RadiusSteps);
    RadiusXLabel->setText(SR::RadiusCaptionAtLoad(
        QStringLiteral("X"), first ? std::optional<double>(first->roundRectRadiusX) : std::nullopt, locale));
    SetSliderValue(*cbRadiusY, first ? first->roundRectRadiusY : 1.0, RadiusSteps);
    RadiusYLabel->setText(SR::RadiusCaptionAtLoad(
        QStringLiteral("Y"), first ? std::optional<double>(first->roundRectRadiusY) : std::nullopt, locale));

    const QStringList corners = SR::CornerEntries();
    auto fillCorner = [&](QComboBox* list, bool round) {
        list->clear();
        list->addItems(corners);
        list->setCurrentIndex(first ? (round ? 0 : 1) : -1);
    };
    fillCorner(cbRoundTL, first && first->roundRectApplyTopLeft);
    fillCorner(cbRoundTR, first && first->roundRectApplyTopRight);
    fillCorner(cbRoundBL, first && first->roundRectApplyBottomLeft);
    fillCorner(cbRoundBR, first && first->roundRectApplyBottomRight);
    cbRoundRect->clear();
    cbRoundRect->addItems(SR::RoundRectEntries());
    cbRoundRect->setCurrentIndex(first ? (first->isRoundRect ? 1 : 0) : -1);
    SetRoundRectOptionVisiblity();

    texturePathText->setText(first ? rootPage.GetFontTexturePaint() : QString());

    SetupDynamicFlyout();
    blockers.clear();
    state.SaveUndoState = true;
    acceptChanges = true;
    xScroll->verticalScrollBar()->setValue(0);
    xScroll->horizontalScrollBar()->setValue(0);
}

void ShapePropertiesFlyout::SetRoundRectOptionVisiblity()
{
    std::vector<std::shared_ptr<XShape>> selection;
    if (rootPage.SelectionList)
        selection.assign(rootPage.SelectionList->begin(), rootPage.SelectionList->end());
    const SR::RoundRectVisibility v = SR::SetRoundRectOptionVisiblity(selection);
    MainRoundRectGrid->setVisible(v.area);
    if (!v.area)
        return;
    if (selection.size() > 1) {
        for (QWidget* w :
             QList<QWidget*>{RadiusXLabel, cbRadiusX, RadiusYLabel, cbRadiusY, cbRoundTLLabel, cbRoundTL,
                             cbRoundTLRabel, cbRoundTR, cbRoundBLLabel, cbRoundBL, cbRoundBRLabel, cbRoundBR})
            w->setVisible(false);
        return;
    }
    SetRoundRectUIVisiblity();
}

void ShapePropertiesFlyout::SetRoundRectUIVisiblity()
{
    showCornerControls(selectionCount() > 0 && rootPage.SelectionList->first()->isRoundRect);
}

void ShapePropertiesFlyout::showCornerControls(bool show)
{
    for (QWidget* w : QList<QWidget*>{RadiusXLabel, cbRadiusX, RadiusYLabel, cbRadiusY, cbRoundTLLabel, cbRoundTL,
                                      cbRoundTLRabel, cbRoundTR, cbRoundBLLabel, cbRoundBL, cbRoundBRLabel, cbRoundBR})
        w->setVisible(show);
}

void ShapePropertiesFlyout::SetupDynamicFlyout()
{
    const bool two = PanelFrame::UsesTwoColumns(rootPage.window()->width());
    PlacePairs(m_pairs, two);
    TPButtonGrid->setFixedWidth(two ? 535 : 255);
}

void ShapePropertiesFlyout::cbRoundRect_SelectionChanged(int index)
{
    if (!acceptChanges || index < 0)
        return;
    rootPage.SetIsRoundRect(cbRoundRect->itemText(index) == QLatin1String("Yes"));
    SetRoundRectUIVisiblity();
}

void ShapePropertiesFlyout::corner_SelectionChanged(QComboBox* list, void (LabelPage::*setter)(bool))
{
    if (!acceptChanges || list->currentIndex() < 0)
        return;
    (rootPage.*setter)(list->currentText() == QLatin1String("Round"));
}

void ShapePropertiesFlyout::Radius_ValueChanged(bool horizontal)
{
    if (!acceptChanges)
        return;
    QSlider* slider = horizontal ? cbRadiusX : cbRadiusY;
    const double value = double(slider->value()) / RadiusSteps;
    if (horizontal)
        rootPage.SetRadiusX(value);
    else
        rootPage.SetRadiusY(value);
    std::optional<double> now;
    if (selectionCount() > 0)
        now = horizontal ? rootPage.GetRadiusX() : rootPage.GetRadiusY();
    (horizontal ? RadiusXLabel : RadiusYLabel)
        ->setText(SR::RadiusCaptionAfterChange(horizontal ? QStringLiteral("X") : QStringLiteral("Y"), now, QLocale()));
}

void ShapePropertiesFlyout::texturePathBrowse_Click()
{
    PickTextureInto(acceptChanges, rootPage, *texturePathText);
}

} // namespace ApplicationSettings
