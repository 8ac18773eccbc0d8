/*
 * Fills the shape panel from the page's selection and sends the user's choices back through
 * rootPage. The constructor builds the widgets and then connects them; pageRoot_Loaded writes the
 * selection's values into them and settles which rounded-corner controls show. The list and radius
 * handlers look at acceptChanges first, because filling a widget emits the same signals as a
 * user's choice. The widget pairs gathered while building are placed in SetupDynamicFlyout, for
 * one or two columns.
 */
#include "panels/object/ShapePropertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "canvas/XShape.h"
#include "designer/LabelPage.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/ShapePanelRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::XShape;
namespace SR = ShapePanelRules;
using namespace PanelWidgets;

// Building comes before connecting, since connectHandlers dereferences the widgets that build
// creates. Both need m_designer and rootPage, which are already initialised when the body runs.
ShapePropertiesFlyout::ShapePropertiesFlyout(LabelPage& rootPage)
    : PanelPage(QStringLiteral("Shape Properties"), &rootPage), rootPage(rootPage), m_designer(rootPage)
{
    setObjectName(QStringLiteral("ShapePropertiesFlyout"));
    build();
    connectHandlers();
}

ShapePropertiesFlyout::~ShapePropertiesFlyout()
{
    // Closing happens in this body because the members still exist here, and a virtual call made
    // on the way still reaches this class's overrides.
    CloseIfOpen();
}

void ShapePropertiesFlyout::build()
{
    const ControlContext context(&m_designer, this);
    FillStroke = new FillStrokeGroup(SharedEditControls::FillPanel::Shape, context, this);
    FirstGroup()->addWidget(FillStroke);
    QVBoxLayout* column = SecondGroup();
    QWidget* content = column->parentWidget();
    FillOpacity = new PropertySlider(PropertySlider::FillOpacity(SharedEditControls::FillOpacityPrefix), context,
                                     ControlGuard::AcceptChanges, content);
    FillOpacity->setObjectName(QStringLiteral("FillOpacity"));
    column->addWidget(FillOpacity);

    Dimensions = new DimensionsGroup(context, ControlGuard::AcceptChanges, content);
    column->addWidget(Dimensions);
    WideGroup()->addWidget(makeRoundRectSection());
    const TextureRow texture = MakeTextureRow(this, QStringLiteral("The picture the shape is filled with"),
                                              QStringLiteral("Choose a picture to fill the shape with"));
    texturePathLabel = texture.label;
    TPButtonGrid = texture.holder;
    texturePathText = texture.path;
    texturePathBrowse = texture.browse;
    WideGroup()->addWidget(texturePathLabel);
    WideGroup()->addWidget(TPButtonGrid);
    // The row sits in the wide group, outside FillStroke, so the group is handed its label and
    // holder here.
    FillStroke->textureControls = {texturePathLabel, TPButtonGrid};
}

// Makes one slider for either axis. The callbacks ignore the designer they are given and go
// straight to the page; they capture the axis by value because they run long after this call has
// returned.
PropertySlider* ShapePropertiesFlyout::makeRadiusSlider(bool horizontal, QWidget* parent)
{
    const QString axis = horizontal ? QStringLiteral("X") : QStringLiteral("Y");
    auto* slider = new PropertySlider({QStringLiteral("Radius ") + axis + QStringLiteral(" - "), 1, 0, 50, 0.1,
                                       [this, horizontal](EditControlsDesigner&, double v) {
                                           if (horizontal)
                                               rootPage.SetRadiusX(v);
                                           else
                                               rootPage.SetRadiusY(v);
                                       },
                                       [this, horizontal](const EditControlsDesigner&) {
                                           return horizontal ? rootPage.GetRadiusX() : rootPage.GetRadiusY();
                                       }},
                                      ControlContext(&m_designer, this), ControlGuard::AcceptChanges, parent);
    slider->setObjectName(QStringLiteral("cbRadius") + axis);
    slider->captionLabel()->setObjectName(QStringLiteral("Radius") + axis + QStringLiteral("Label"));
    slider->slider()->setToolTip(horizontal ? QStringLiteral("Corner radius across, in per cent of the width")
                                            : QStringLiteral("Corner radius down, in per cent of the height"));
    return slider;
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

    // Each call appends a new grid to the column, so the order of the calls is the order on
    // screen: radii, top corners, bottom corners.
    auto grid = [&] {
        auto* g = new QGridLayout;
        PairColumns(*g);
        column->addLayout(g);
        return g;
    };
    QGridLayout* radii = grid();
    cbRadiusX = makeRadiusSlider(true, MainRoundRectGrid);
    RadiusXLabel = cbRadiusX->captionLabel();
    radii->addWidget(cbRadiusX, 0, 0, 2, 1);
    cbRadiusY = makeRadiusSlider(false, MainRoundRectGrid);
    RadiusYLabel = cbRadiusY->captionLabel();
    // The Y slider gets a parent but no grid cell here; its place depends on the column count. The
    // label entry is null because the slider brings its own caption, unlike the corner lists
    // below.
    m_pairs.push_back({radii, nullptr, cbRadiusY});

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
    // currentIndexChanged also fires when code changes the index, and with -1 when a list is
    // cleared, so the handlers have to filter those calls themselves.
    connect(cbRoundRect, &QComboBox::currentIndexChanged, this, &ShapePropertiesFlyout::cbRoundRect_SelectionChanged);
    // The four corner lists share one handler; each connection supplies its list and the page
    // setter that belongs to it. Choosing "Square" in cbRoundTL ends in
    // rootPage.SetRoundTL(false).
    connect(cbRoundTL, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundTL, &LabelPage::SetRoundTL); });
    connect(cbRoundTR, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundTR, &LabelPage::SetRoundTR); });
    connect(cbRoundBL, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundBL, &LabelPage::SetRoundBL); });
    connect(cbRoundBR, &QComboBox::currentIndexChanged, this,
            [this] { corner_SelectionChanged(cbRoundBR, &LabelPage::SetRoundBR); });
    // After the sliders' own handlers, which set the radius: the caption ends in "%".
    connect(cbRadiusX->slider(), &QSlider::valueChanged, this, [this] { Radius_ValueChanged(true); });
    connect(cbRadiusY->slider(), &QSlider::valueChanged, this, [this] { Radius_ValueChanged(false); });
    // Switching the fill to "Image" shows the page's current texture path at once, without waiting
    // for the panel to be loaded again.
    connect(FillStroke, &FillStrokeGroup::FillStyleChanged, this, [this](const QString& style) {
        if (style == QLatin1String("Image"))
            texturePathText->setText(rootPage.GetFontTexturePaint());
    });
    connect(texturePathBrowse, &QToolButton::clicked, this, &ShapePropertiesFlyout::texturePathBrowse_Click);
}

int ShapePropertiesFlyout::selectionCount() const
{
    // A null selection list counts as empty, so a caller that gets more than 0 may dereference
    // SelectionList.
    return rootPage.SelectionList ? int(rootPage.SelectionList->size()) : 0;
}

void ShapePropertiesFlyout::pageRoot_Loaded()
{
    const QLocale locale;
    // Set only when exactly one object is selected. With none or several it stays null, and the
    // panel then shows neutral values: captions without a number and lists with nothing chosen.
    const XShape* first = selectionCount() == 1 ? rootPage.SelectionList->first().get() : nullptr;
    cbRadiusX->setValue(first ? first->roundRectRadiusX : 1.0);
    // The caption is written after setValue, because moving the slider can reach
    // Radius_ValueChanged, which writes a caption of its own. A radius of 12.6 reads "Radius X -
    // 13%" here.
    RadiusXLabel->setText(SR::RadiusCaptionAtLoad(
        QStringLiteral("X"), first ? std::optional<double>(first->roundRectRadiusX) : std::nullopt, locale));
    cbRadiusY->setValue(first ? first->roundRectRadiusY : 1.0);
    RadiusYLabel->setText(SR::RadiusCaptionAtLoad(
        QStringLiteral("Y"), first ? std::optional<double>(first->roundRectRadiusY) : std::nullopt, locale));

    const QStringList corners = SR::CornerEntries();
    // Clearing first keeps a repeated load from doubling the entries. Adding items to an empty
    // list makes Qt select entry 0, so the real index has to be set last: 0 for "Round", 1 for
    // "Square", -1 for no choice. The handlers ignore these steps only while acceptChanges is
    // false.
    auto fillCorner = [&](QComboBox* list, bool round) {
        list->clear();
        list->addItems(corners);
        list->setCurrentIndex(first ? (round ? 0 : 1) : -1);
    };
    // The test of first short-circuits, so no member is read through a null pointer.
    fillCorner(cbRoundTL, first && first->roundRectApplyTopLeft);
    fillCorner(cbRoundTR, first && first->roundRectApplyTopRight);
    fillCorner(cbRoundBL, first && first->roundRectApplyBottomLeft);
    fillCorner(cbRoundBR, first && first->roundRectApplyBottomRight);
    cbRoundRect->clear();
    cbRoundRect->addItems(SR::RoundRectEntries());
    cbRoundRect->setCurrentIndex(first ? (first->isRoundRect ? 1 : 0) : -1);
    SetRoundRectOptionVisiblity();

    LoadFillStroke(*FillStroke, rootPage, first != nullptr, 1.0);
    LoadOpacityAndDimensions(*FillOpacity, *Dimensions, rootPage, first != nullptr);
    // isVisibleTo asks whether the button would show once the panel does, so the path is also
    // filled while the panel itself is still hidden; isVisible would be false then.
    if (texturePathBrowse->isVisibleTo(this))
        texturePathText->setText(first ? rootPage.GetFontTexturePaint() : QString());
}

void ShapePropertiesFlyout::SetRoundRectOptionVisiblity()
{
    std::vector<std::shared_ptr<XShape>> selection;
    // Without a selection list the vector stays empty, which the rule answers by hiding the whole
    // area.
    if (rootPage.SelectionList)
        selection.assign(rootPage.SelectionList->begin(), rootPage.SelectionList->end());
    const SR::RoundRectVisibility v = SR::SetRoundRectOptionVisiblity(selection);
    MainRoundRectGrid->setVisible(v.area);
    if (!v.area)
        return;
    // Several rectangles keep the "No"/"Yes" list but lose the corner controls; a single one shows
    // them according to its own isRoundRect.
    if (selection.size() > 1)
        showCornerControls(false);
    else
        SetRoundRectUIVisiblity();
}

void ShapePropertiesFlyout::SetRoundRectUIVisiblity()
{
    // The count is tested first, since first() needs a list that exists and is not empty.
    showCornerControls(selectionCount() > 0 && rootPage.SelectionList->first()->isRoundRect);
}

void ShapePropertiesFlyout::showCornerControls(bool show)
{
    // The element type is spelled out because labels, sliders and lists have no common pointer
    // type the compiler could deduce.
    for (QWidget* w : QList<QWidget*>{RadiusXLabel, cbRadiusX, RadiusYLabel, cbRadiusY, cbRoundTLLabel, cbRoundTL,
                                      cbRoundTLRabel, cbRoundTR, cbRoundBLLabel, cbRoundBL, cbRoundBRLabel, cbRoundBR})
        w->setVisible(show);
}

void ShapePropertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    const bool two = TwoColumns();
    // Gives the second widget of each pair, left without a cell in makeRoundRectSection, its place
    // for the current column count.
    PlacePairs(m_pairs, two);
    TPButtonGrid->setFixedWidth(two ? 535 : 255);
}

void ShapePropertiesFlyout::cbRoundRect_SelectionChanged(int index)
{
    // A negative index comes from clearing the list or from showing no choice. Let through, its
    // empty text would not equal "Yes" and the page would be told to remove the rounding.
    if (!acceptChanges || index < 0)
        return;
    rootPage.SetIsRoundRect(cbRoundRect->itemText(index) == QLatin1String("Yes"));
    // Runs after the page setter because it reads isRoundRect from the selected shape, not from
    // the list.
    SetRoundRectUIVisiblity();
}

void ShapePropertiesFlyout::corner_SelectionChanged(QComboBox* list, void (LabelPage::*setter)(bool))
{
    // Same filter as for cbRoundRect: an empty choice must not be taken for "Square".
    if (!acceptChanges || list->currentIndex() < 0)
        return;
    (rootPage.*setter)(list->currentText() == QLatin1String("Round"));
}

void ShapePropertiesFlyout::Radius_ValueChanged(bool horizontal)
{
    if (!acceptChanges)
        return;
    std::optional<double> now;
    // The radius is read back from the page, not from the slider, so the caption shows what the
    // page reports after the slider's own handler has set it. With nothing selected the value
    // stays empty and the caption rule falls back to 20.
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
