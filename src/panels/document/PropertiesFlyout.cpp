/*
 * Runs the panel in which a sheet's size, its labels and their background are edited, previewed
 * and applied. The controls are built once, and pageRoot_Loaded fills them from working copies, so
 * edits do not reach the document until Create. A button press checks the form first; only an
 * accepted result is drawn, applied or carried into the background view. Picking a picture closes
 * the panel and opens it again, with the unfinished work carried across in the Interim fields of
 * XCanvasSingleton.
 */
#include "panels/document/PropertiesFlyout.h"

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "designer/PictureFiles.h"
#include "panels/document/BackgroundPicture.h"
#include "panels/document/GeometryForm.h"
#include "panels/document/SheetPanelDesigner.h"
#include "panels/object/EditControls.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/SharedEditControls.h"
#include "platform/ApplicationData.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::LabelVO;
using Rad::Iviru::Value::PageVO;
using Rad::Iviru::XCanvas::XBackground;
using Rad::Iviru::XCanvas::XCanvasSingleton;
using Rad::Iviru::XCanvas::Data::SheetLimits;
using namespace PanelWidgets;

namespace {

// These texts are both what the list shows and what is stored in StrokeStyle, so rewording one
// would leave backgrounds that hold the old text without a matching entry.
const QStringList StrokeStyles{
    QStringLiteral("Solid"),           QStringLiteral("Dash"),          QStringLiteral("Dot"),
    QStringLiteral("Dash Dot"),        QStringLiteral("Dash Dot Dot"),  QStringLiteral("Long Dash"),
    QStringLiteral("Long Short Dash"), QStringLiteral("Very Long Dash")};
// The order matters as well as the wording: pageRoot_Loaded selects the picture style by its
// index, 2.
const QStringList FillStyles{QStringLiteral("Solid"), QStringLiteral("Gradient"), QStringLiteral("Image")};
const QStringList Directions{QStringLiteral("Horizontal"), QStringLiteral("Vertical"),
                             QStringLiteral("Forward Diagonal"), QStringLiteral("Backward Diagonal")};

// Slider positions are whole numbers: opacity in tenths, thickness in halves, the ratio as it is.
constexpr double OpacitySteps = 10.0;
// A thickness of 1.5 sits at position 3 and is read back as 3 / 2.0 = 1.5. The factor is a double
// so that the division keeps the half.
constexpr double ThicknessSteps = 2.0;

QToolButton* textButton(QWidget* parent, const QString& name, const QString& icon, const QString& text,
                        const QString& tip)
{
    QToolButton* button = MakeButton(parent, name, icon, tip);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(false);
    return button;
}

QSlider* makeSlider(QWidget* parent, const QString& name, int maximum, const QString& tip)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(0, maximum);
    slider->setMinimumHeight(44);
    slider->setToolTip(tip);
    return slider;
}

// Copies the plain settings only. The picture's file name, stream and two bitmaps are left out,
// and each caller has to deal with them: loading sets them one by one, and applying sends them
// through the designer.
void copySettings(const XBackground& from, XBackground& to)
{
    to.FillColor = from.FillColor;
    to.FillStyle = from.FillStyle;
    to.GradientDirection = from.GradientDirection;
    to.GradientRatio = from.GradientRatio;
    to.GradientStartColor = from.GradientStartColor;
    to.GradientStopColor = from.GradientStopColor;
    to.StrokeColor = from.StrokeColor;
    to.StrokeStyle = from.StrokeStyle;
    to.StrokeThickness = from.StrokeThickness;
    to.FillOpacity = from.FillOpacity;
}

} // namespace

// Edits the current document: with no page or label handed in, loading takes both from XSingleton.
// The empty background only keeps pfBackground from being null until then.
PropertiesFlyout::PropertiesFlyout(SheetPanelDesigner& designer)
    : PanelPage(QStringLiteral("Customize Template"), designer.WindowSource()), rootPage(designer),
      pfBackground(std::make_shared<XBackground>())
{
    build();
    SetMagicScrollHeight(500);
}

// Starts from a page and label that are not yet the document's. They take precedence on the first
// load only, and a null one falls back to the document's own.
PropertiesFlyout::PropertiesFlyout(SheetPanelDesigner& designer, std::shared_ptr<PageVO> page,
                                   std::shared_ptr<LabelVO> label)
    : PanelPage(QStringLiteral("Customize Template"), designer.WindowSource()), rootPage(designer),
      localPageVO(std::move(page)), localLabelVO(std::move(label)), fromNewTemplate(true),
      pfBackground(std::make_shared<XBackground>())
{
    build();
}

// Closing has to happen here, while this class's members and overrides still exist; they are gone
// by the time the PanelPage destructor runs.
PropertiesFlyout::~PropertiesFlyout()
{
    CloseIfOpen();
}

void PropertiesFlyout::build()
{
    setObjectName(QStringLiteral("PropertiesFlyout"));
    // Drops the Back button's existing connections to this panel. Otherwise they would run beside
    // BackButtonClicked, which must be able to stay in the panel and merely leave the background
    // view.
    disconnect(BackButton(), nullptr, this, nullptr);
    connect(BackButton(), &QToolButton::clicked, this, &PropertiesFlyout::BackButtonClicked);

    QWidget* first = FirstGroup()->parentWidget();
    PreviewTB = MakeCaption(first, QStringLiteral("PreviewTB"), QStringLiteral("Preview"));
    m_preview = std::make_unique<SheetPreview::View>(first, QStringLiteral("PreviewGrid"));
    FirstGroup()->addWidget(PreviewTB);
    FirstGroup()->addWidget(m_preview->Widget());
    auto* buttons = new QWidget(first);
    buttons->setObjectName(QStringLiteral("PMButtonPanel"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    PreviewButton = textButton(buttons, QStringLiteral("PreviewButton"), QStringLiteral("preview"),
                               QStringLiteral("Preview"), QStringLiteral("Check the numbers and draw the sheet"));
    CreateButton =
        textButton(buttons, QStringLiteral("CreateButton"), QStringLiteral("create"), QStringLiteral("Create"),
                   QStringLiteral("Put this sheet and background on the label (Ctrl+Return)"));
    CreateButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    BackgroundButton =
        textButton(buttons, QStringLiteral("BackgroundButton"), QStringLiteral("background"),
                   QStringLiteral("Background"), QStringLiteral("Fill, outline and picture of the page"));
    row->addWidget(PreviewButton);
    row->addWidget(CreateButton);
    row->addWidget(BackgroundButton);
    row->addStretch(1);
    FirstGroup()->addWidget(buttons);

    QWidget* second = SecondGroup()->parentWidget();
    LabelGridLabel = MakeCaption(second, QStringLiteral("LabelGridLabel"), QStringLiteral("Label"));
    SecondGroup()->addWidget(LabelGridLabel);
    LabelGrid = new QWidget(second);
    LabelGrid->setObjectName(QStringLiteral("LabelGrid"));
    auto* labelColumn = new QVBoxLayout(LabelGrid);
    labelColumn->setContentsMargins(0, 0, 0, 0);
    Form = new GeometryForm(LabelGrid);
    labelColumn->addWidget(Form);
    LabelExtras = new QWidget(LabelGrid);
    LabelExtras->setObjectName(QStringLiteral("LabelExtras"));
    auto* extrasColumn = new QVBoxLayout(LabelExtras);
    extrasColumn->setContentsMargins(0, 0, 0, 0);
    layoutTB = MakeCaption(LabelExtras, QStringLiteral("layoutTB"), QStringLiteral("Layout"));
    designModeCombo = MakeList(LabelExtras, QStringLiteral("designModeCombo"),
                               QStringLiteral("Whether the design stands upright on the roll or lies across it"));
    designModeCombo->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    extrasColumn->addWidget(layoutTB);
    extrasColumn->addWidget(designModeCombo);
    LabelFileNameLabel = MakeCaption(LabelExtras, QStringLiteral("LabelFileNameLabel"), QStringLiteral("File Name"));
    FileNameTB = new QLineEdit(LabelExtras);
    FileNameTB->setObjectName(QStringLiteral("FileNameTB"));
    FileNameTB->setReadOnly(true);
    FileNameTB->setMinimumHeight(44);
    FileNameTB->setToolTip(QStringLiteral("The document's file name"));
    extrasColumn->addWidget(LabelFileNameLabel);
    extrasColumn->addWidget(FileNameTB);
    labelColumn->addWidget(LabelExtras);
    SecondGroup()->addWidget(LabelGrid);
    SecondGroup()->addWidget(buildBackground());

    connect(PreviewButton, &QToolButton::clicked, this, [this] { Button_Tapped_1(QStringLiteral("PreviewButton")); });
    connect(CreateButton, &QToolButton::clicked, this, [this] { Button_Tapped_1(QStringLiteral("CreateButton")); });
    connect(BackgroundButton, &QToolButton::clicked, this,
            [this] { Button_Tapped_1(QStringLiteral("BackgroundButton")); });
    connectBackground();
}

// Lays the controls out in caption and control pairs, two pairs side by side in columns 0 and 2.
// The returned widget holds the whole background view, so OnOffBackground can show or hide it in
// one call.
QWidget* PropertiesFlyout::buildBackground()
{
    BorderBackground = new QWidget(this);
    BorderBackground->setObjectName(QStringLiteral("BorderBackground"));
    auto* grid = new QGridLayout(BorderBackground);
    grid->setContentsMargins(0, 0, 0, 0);
    PairColumns(*grid);
    int r = 0;
    // r is captured by reference, so a pair lands on the current row: with r at 4 the caption goes
    // to row 4 and its control to row 5. Each finished row of pairs must therefore advance r by 2.
    auto pair = [&](QLabel*& label, const QString& labelName, const QString& caption, QWidget* control, int column) {
        label = MakeCaption(BorderBackground, labelName, caption);
        grid->addWidget(label, r, column);
        grid->addWidget(control, r + 1, column);
    };
    cbFillStyle = MakeList(BorderBackground, QStringLiteral("cbFillStyle"), QStringLiteral("How the page is filled"));
    pair(BackgroundFillStyleLabel, QStringLiteral("BackgroundFillStyleLabel"), QStringLiteral("Fill Style"),
         cbFillStyle, 0);
    cbFillColor = MakeList(BorderBackground, QStringLiteral("cbFillColor"), QStringLiteral("Colour of a solid fill"));
    pair(cbFillColorLabel, QStringLiteral("cbFillColorLabel"), QStringLiteral("Fill Color"), cbFillColor, 2);
    r += 2;
    cbStartColor =
        MakeList(BorderBackground, QStringLiteral("cbStartColor"), QStringLiteral("First colour of the gradient"));
    pair(GradientStartColorLabel, QStringLiteral("GradientStartColorLabel"), QStringLiteral("Gradient Start Color"),
         cbStartColor, 0);
    cbEndColor =
        MakeList(BorderBackground, QStringLiteral("cbEndColor"), QStringLiteral("Last colour of the gradient"));
    pair(GradientEndColorLabel, QStringLiteral("GradientEndColorLabel"), QStringLiteral("Gradient End Color"),
         cbEndColor, 2);
    r += 2;
    cbGradientDirection = MakeList(BorderBackground, QStringLiteral("cbGradientDirection"),
                                   QStringLiteral("Which way the gradient runs"));
    pair(GradientDirectionLabel, QStringLiteral("GradientDirectionLabel"), QStringLiteral("Gradient Direction"),
         cbGradientDirection, 0);
    cbGradientRatio = makeSlider(BorderBackground, QStringLiteral("cbGradientRatio"), 100,
                                 QStringLiteral("Where the colours change, 0 to 100"));
    pair(GradientRatioLabel, QStringLiteral("GradientRatioLabel"), SharedEditControls::GradientRatioPrefix,
         cbGradientRatio, 2);
    r += 2;
    FillOpacity = makeSlider(BorderBackground, QStringLiteral("FillOpacity"), int(OpacitySteps),
                             QStringLiteral("Opacity of the fill"));
    pair(FillOpacityTextBlock, QStringLiteral("FillOpacityTextBlock"), SharedEditControls::FillOpacityPrefix,
         FillOpacity, 0);
    // The range is given in slider positions: 20 * 2 = 40 positions cover outlines from 0 to 20 in
    // steps of one half.
    BorderThickness = makeSlider(BorderBackground, QStringLiteral("BorderThickness"), int(20 * ThicknessSteps),
                                 QStringLiteral("Thickness of the label's outline"));
    pair(BorderThicknessTextBlock, QStringLiteral("BorderThicknessTextBlock"),
         SharedEditControls::StrokeThicknessPrefix, BorderThickness, 2);
    r += 2;
    cbBorderColor =
        MakeList(BorderBackground, QStringLiteral("cbBorderColor"), QStringLiteral("Colour of the outline"));
    pair(BackgroundStokeColorLabel, QStringLiteral("BackgroundStokeColorLabel"), QStringLiteral("Stroke Color"),
         cbBorderColor, 0);
    cbBorderStyle =
        MakeList(BorderBackground, QStringLiteral("cbBorderStyle"), QStringLiteral("Dash pattern of the outline"));
    pair(BackgroundStokeColorStyleLabel, QStringLiteral("BackgroundStokeColorStyleLabel"),
         QStringLiteral("Stroke Style"), cbBorderStyle, 2);
    r += 2;
    ImageLabel = MakeCaption(BorderBackground, QStringLiteral("ImageLabel"), QStringLiteral("Picture"));
    grid->addWidget(ImageLabel, r, 0, 1, 3);
    auto* pictureRow = new QHBoxLayout;
    ImageTextBox = new QLineEdit(BorderBackground);
    ImageTextBox->setObjectName(QStringLiteral("ImageTextBox"));
    ImageTextBox->setReadOnly(true);
    ImageTextBox->setMinimumHeight(44);
    ImageTextBox->setToolTip(QStringLiteral("The picture the labels are filled with"));
    ImageButton = MakeButton(BorderBackground, QStringLiteral("ImageButton"), QStringLiteral("browse"),
                             QStringLiteral("Choose a picture to fill the labels with"));
    ExportButton = MakeButton(BorderBackground, QStringLiteral("ExportButton"), QStringLiteral("export"),
                              QStringLiteral("Save a copy of the picture"));
    pictureRow->addWidget(ImageTextBox, 1);
    pictureRow->addWidget(ImageButton);
    pictureRow->addWidget(ExportButton);
    grid->addLayout(pictureRow, r + 1, 0, 1, 3);
    return BorderBackground;
}

// Every control follows one path: write the new value into pfBackground, then redraw the preview.
// The acceptChanges test keeps values set by the program from being taken for edits, and the index
// test ignores the -1 a list reports when it is emptied. The inner lambdas copy apply, because the
// reference they are given ends with this method.
void PropertiesFlyout::connectBackground()
{
    auto combo = [this](QComboBox* list, const std::function<void(int)>& apply) {
        connect(list, &QComboBox::currentIndexChanged, this, [this, apply](int index) {
            if (!acceptChanges || index < 0)
                return;
            apply(index);
            backgroundChanged();
        });
    };
    combo(cbFillStyle, [this](int index) {
        const QString style = cbFillStyle->itemText(index);
        pfBackground->FillStyle = style;
        if (style != QLatin1String("Solid") && style != QLatin1String("Gradient"))
            pfBackground->BackgroundFileName = QString();
        // Comes after the file name is settled, because SetImageItemsOnOff reads that name to
        // decide whether the export button shows.
        showFillStyleControls(style);
    });
    combo(cbFillColor, [this](int index) { pfBackground->FillColor = cbFillColor->itemData(index).value<QColor>(); });
    combo(cbStartColor,
          [this](int index) { pfBackground->GradientStartColor = cbStartColor->itemData(index).value<QColor>(); });
    combo(cbEndColor,
          [this](int index) { pfBackground->GradientStopColor = cbEndColor->itemData(index).value<QColor>(); });
    combo(cbBorderColor,
          [this](int index) { pfBackground->StrokeColor = cbBorderColor->itemData(index).value<QColor>(); });
    combo(cbBorderStyle, [this](int index) { pfBackground->StrokeStyle = cbBorderStyle->itemText(index); });
    combo(cbGradientDirection,
          [this](int index) { pfBackground->GradientDirection = cbGradientDirection->itemText(index); });
    auto slider = [this](QSlider* s, const std::function<void(double)>& apply, double steps) {
        connect(s, &QSlider::valueChanged, this, [this, apply, steps](int position) {
            if (!acceptChanges || position < 0)
                return;
            // Turns the whole position back into the real value: opacity position 7 becomes 7 /
            // 10.0 = 0.7, while the ratio, with a step of 1.0, stays as it is.
            apply(position / steps);
            refreshCaptions();
            backgroundChanged();
        });
    };
    slider(
        cbGradientRatio, [this](double v) { pfBackground->GradientRatio = v; }, 1.0);
    slider(
        FillOpacity, [this](double v) { pfBackground->FillOpacity = v; }, OpacitySteps);
    slider(
        BorderThickness, [this](double v) { pfBackground->StrokeThickness = v; }, ThicknessSteps);
    connect(ImageButton, &QToolButton::clicked, this, &PropertiesFlyout::BackgroundImageTap);
    connect(ExportButton, &QToolButton::clicked, this, &PropertiesFlyout::BackgroundExportTap);
}

// These two kinds of application offer the background view and the picture export; in the others
// both buttons stay hidden.
bool PropertiesFlyout::posterOrScrapbook() const
{
    const XSingleton& state = XSingleton::Instance();
    return state.POSTERAPP || state.SCRAPBOOKAPP;
}

// Judges by the label last loaded or accepted, not by what the layout list shows now, so a changed
// choice counts only after a successful check.
bool PropertiesFlyout::landscapeShown() const
{
    return m_shownLabel && m_shownLabel->Layout == QLatin1String("Landscape");
}

// Picks the sources for page, label and background, clones the first two for display and fills the
// controls. A picture hand-over outranks the values given to the constructor, and those outrank
// the document. The background must be settled before the preview is drawn and the controls are
// filled, since both read pfBackground.
void PropertiesFlyout::pageRoot_Loaded()
{
    XSingleton& state = XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    BackgroundButton->setEnabled(true);
    std::shared_ptr<PageVO> page = state.PageVO;
    std::shared_ptr<LabelVO> label = state.LabelVO;
    if (fromNewTemplate) {
        if (localPageVO)
            page = localPageVO;
        if (localLabelVO)
            label = localLabelVO;
        // Used up by the first load: later ones start from the document, which may have changed
        // since.
        fromNewTemplate = false;
    }
    // Both parts are required: the flag says a picture pick has just closed the panel, and the
    // background carries its result.
    const bool handOver = canvas.InterimTransit && canvas.InterimBackground;
    if (handOver) {
        pfBackground = canvas.InterimBackground;
        if (canvas.InterimPageVO)
            page = canvas.InterimPageVO;
        if (canvas.InterimLabelVO)
            label = canvas.InterimLabelVO;
    } else {
        // A separate object, so edits that are never applied leave the document's background
        // settings alone. With no background in the document the defaults of a new XBackground
        // remain.
        pfBackground = std::make_shared<XBackground>();
        if (const auto& document = canvas.LabelBackground) {
            copySettings(*document, *pfBackground);
            pfBackground->SetFileStream(document->GetFileStream());
            pfBackground->SetBitmapImage(document->GetBitmapImage());
            pfBackground->SetRotatedBitmapImage(document->GetRotatedBitmapImage());
            pfBackground->BackgroundFileName = document->BackgroundFileName;
            // A landscape label needs the turned picture, which may not have been made yet. The
            // result is also given to the document's background, so the next load finds it there
            // and need not turn the picture again.
            if (state.LabelVO && state.LabelVO->Layout == QLatin1String("Landscape")
                && pfBackground->FillStyle == QLatin1String("Image") && !pfBackground->GetRotatedBitmapImage()) {
                GenerateRotatedBitmap();
                document->SetRotatedBitmapImage(pfBackground->GetRotatedBitmapImage());
            }
        }
    }
    ImageTextBox->setText(pfBackground->BackgroundFileName);
    // Clones keep the panel's values apart from the document's. A missing page or label is
    // replaced by a new one, so the form and preview below can rely on both being present.
    m_shownPage = page ? page->Clone() : std::make_shared<PageVO>(QStringLiteral("IN"));
    m_shownLabel = label ? label->Clone() : std::make_shared<LabelVO>(QStringLiteral("IN"));

    const SheetLimits::Unit unit = SheetLimits::UnitOf(state.Units);
    Form->Fill(*m_shownPage, *m_shownLabel, unit);
    DrawTemplateCanvas(*m_shownPage, *m_shownLabel);
    PreviewTB->setText(landscapeShown() ? QStringLiteral("Preview - Landscape") : QStringLiteral("Preview"));
    const bool roll = SheetPreview::IsLabelRollOneByOne(m_shownPage->Media);
    Form->SetCountsReadOnly(roll);
    designModeCombo->setVisible(roll);
    layoutTB->setVisible(roll);
    // Comes after the landscape caption and replaces it: a landscape roll is titled as a roll.
    if (roll)
        PreviewTB->setText(QStringLiteral("Preview - Label Roll"));
    designModeCombo->setCurrentIndex(landscapeShown() ? 1 : 0);
    FileNameTB->setText(state.CurrentFileName);
    LabelFileNameLabel->setText(posterOrScrapbook() ? QStringLiteral("Filename") : QStringLiteral("File Name"));
    InitColors();
    fillBackgroundControls();
    if (handOver) {
        // Without the blocker the list's handler could run, and for the picture style it blanks
        // the file name, losing the picture just chosen. As the handler is silenced, the matching
        // controls are switched by hand below.
        const QSignalBlocker blocker(cbFillStyle);
        cbFillStyle->setCurrentIndex(2);
        // Ends the hand-over, so the next ordinary load reads the document again.
        canvas.InterimTransit = false;
        showFillStyleControls(QStringLiteral("Image"));
    }
    // After a picture pick the user returns to the background view they left; otherwise the panel
    // opens on the sheet's fields.
    OnOffBackground(handOver);
}

// Must run with acceptChanges off. Adding the first item to an emptied list selects index 0 and
// emits a change, so the fill style handler would write "Solid" into the very background being
// read here.
void PropertiesFlyout::fillBackgroundControls()
{
    // From the working background: after a picture pick it holds what Create will apply.
    const XBackground& b = *pfBackground;
    cbBorderStyle->clear();
    cbBorderStyle->addItems(StrokeStyles);
    // A style missing from the list gives -1, which leaves the list without a selection and the
    // stored style untouched.
    cbBorderStyle->setCurrentIndex(int(StrokeStyles.indexOf(b.StrokeStyle)));
    for (QComboBox* list : {cbBorderColor, cbFillColor, cbStartColor, cbEndColor})
        FillStrokeGroup::FillColourList(list);
    FillStrokeGroup::SelectColour(cbBorderColor, b.StrokeColor);
    cbFillStyle->clear();
    cbFillStyle->addItems(FillStyles);
    cbFillStyle->setCurrentIndex(int(FillStyles.indexOf(b.FillStyle)));
    showFillStyleControls(b.FillStyle);
    FillStrokeGroup::SelectColour(cbFillColor, b.FillColor);
    // Rounds to the nearest position: a stored 1.25 becomes 2.5 and then position 3, although the
    // background keeps 1.25 until the slider is moved. The slider also limits what it is given, so
    // a thickness of 25 asks for position 50 and stops at 40.
    BorderThickness->setValue(int(std::lround(b.StrokeThickness * ThicknessSteps)));
    FillOpacity->setValue(int(std::lround(b.FillOpacity * OpacitySteps)));
    cbGradientDirection->clear();
    cbGradientDirection->addItems(Directions);
    cbGradientDirection->setCurrentIndex(int(Directions.indexOf(b.GradientDirection)));
    cbGradientRatio->setValue(int(std::lround(b.GradientRatio)));
    FillStrokeGroup::SelectColour(cbStartColor, b.GradientStartColor);
    FillStrokeGroup::SelectColour(cbEndColor, b.GradientStopColor);
    refreshCaptions();
}

// Reads the background and not the sliders, so a stored value that falls between two positions is
// still captioned from its real figure.
void PropertiesFlyout::refreshCaptions()
{
    const QLocale& culture = XSingleton::Instance().systemprovider;
    const XBackground& b = *pfBackground;
    BorderThicknessTextBlock->setText(
        SharedEditControls::SliderCaption(SharedEditControls::StrokeThicknessPrefix, b.StrokeThickness, 1, culture));
    FillOpacityTextBlock->setText(
        SharedEditControls::SliderCaption(SharedEditControls::FillOpacityPrefix, b.FillOpacity, 1, culture));
    GradientRatioLabel->setText(
        SharedEditControls::SliderCaption(SharedEditControls::GradientRatioPrefix, b.GradientRatio, 0, culture));
}

// Switching off has to come before switching on. Both helpers first enable the solid colour list,
// and only a call with true disables it again. For "Gradient", the reverse order would let the
// image helper re-enable a colour that the gradient does not use. Any style other than "Solid" or
// "Gradient" counts as a picture.
void PropertiesFlyout::showFillStyleControls(const QString& style)
{
    if (style == QLatin1String("Solid")) {
        SetGradientItemsOnOff(false);
        SetImageItemsOnOff(false);
    } else if (style == QLatin1String("Gradient")) {
        SetImageItemsOnOff(false);
        SetGradientItemsOnOff(true);
    } else {
        SetGradientItemsOnOff(false);
        SetImageItemsOnOff(true);
    }
}

// The solid colour stays visible but is greyed at half opacity while a gradient is chosen; the
// gradient's own controls disappear altogether when they do not apply.
void PropertiesFlyout::SetGradientItemsOnOff(bool on)
{
    cbFillColor->setEnabled(true);
    SetOpacity(*cbFillColor, 1.0);
    SetOpacity(*cbFillColorLabel, 1.0);
    for (QWidget* w :
         QList<QWidget*>{cbStartColor, cbEndColor, cbGradientDirection, cbGradientRatio, GradientRatioLabel,
                         GradientDirectionLabel, GradientStartColorLabel, GradientEndColorLabel})
        w->setVisible(on);
    if (on) {
        cbFillColor->setEnabled(false);
        SetOpacity(*cbFillColor, 0.5);
        SetOpacity(*cbFillColorLabel, 0.5);
    }
}

void PropertiesFlyout::SetImageItemsOnOff(bool on)
{
    cbFillColor->setEnabled(true);
    SetOpacity(*cbFillColor, 1.0);
    SetOpacity(*cbFillColorLabel, 1.0);
    ImageLabel->setVisible(on);
    ImageButton->setVisible(on);
    ImageTextBox->setVisible(on);
    // Export needs three things at once: the picture style, a poster or scrapbook application, and
    // a named picture.
    ExportButton->setVisible(on && posterOrScrapbook() && !pfBackground->BackgroundFileName.isEmpty());
    if (on) {
        cbFillColor->setEnabled(false);
        SetOpacity(*cbFillColor, 0.5);
        SetOpacity(*cbFillColorLabel, 0.5);
    } else {
        // Only the shown name is cleared; the working background keeps its own until
        // ModifyLabelCanvas or the fill style handler drops it.
        ImageTextBox->clear();
    }
}

// Switches between the sheet's fields and the background controls within the same panel. No values
// are read or written, so edits on either side survive the change. Create stays available in both
// views.
void PropertiesFlyout::OnOffBackground(bool on)
{
    const XSingleton& state = XSingleton::Instance();
    const bool narrow = WindowWidth() < 1024;
    if (on) {
        // The page's size stays in sight, read-only: it is what the picture is fitted to.
        Form->SetLabelFieldsShown(false);
        LabelExtras->hide();
        // More than a caption: BackgroundViewShown compares this text to tell which view is open,
        // so the two must be changed together.
        LabelGridLabel->setText(QStringLiteral("Background"));
        BackgroundButton->hide();
        PreviewButton->hide();
        BorderBackground->show();
        HeaderName()->setText(QStringLiteral("Customize Background"));
        Form->SetPageReadOnly(true);
        showFillStyleControls(cbFillStyle->currentText());
        return;
    }
    Form->SetLabelFieldsShown(true);
    LabelExtras->show();
    LabelGridLabel->setText(state.SCRAPBOOKAPP ? QStringLiteral("Scrapbook Page")
                            : state.POSTERAPP  ? QStringLiteral("Poster")
                                               : QStringLiteral("Label"));
    BackgroundButton->setVisible(posterOrScrapbook());
    ExportButton->setVisible(posterOrScrapbook() && !pfBackground->BackgroundFileName.isEmpty());
    PreviewButton->show();
    BorderBackground->hide();
    // Windows narrower than 1024 get the short title without the units.
    HeaderName()->setText(narrow ? QStringLiteral("Customize Template")
                          : SheetLimits::UnitOf(state.Units) == SheetLimits::Unit::Centimeters
                              ? QStringLiteral("Customize Template - Units in Centimeters")
                              : QStringLiteral("Customize Template - Units in Inches"));
    Form->SetPageReadOnly(false);
}

bool PropertiesFlyout::BackgroundViewShown() const
{
    return LabelGridLabel->text() == QLatin1String("Background");
}

void PropertiesFlyout::InitColors()
{
    Form->InitColors();
}

// All three buttons share one check, so neither Create nor the background view can be reached with
// rejected fields. A rejected check returns early, leaving the last good preview in place.
void PropertiesFlyout::Button_Tapped_1(const QString& buttonName)
{
    XSingleton& state = XSingleton::Instance();
    // Disabled in advance, so that every early return below leaves the background out of reach
    // until a check succeeds.
    BackgroundButton->setEnabled(false);
    InitColors();
    // Units of neither kind: nothing is read, nothing applied.
    if (state.Units != QLatin1String("Inches") && state.Units != QLatin1String("Centimeters"))
        return;
    const QString media = state.PageVO ? state.PageVO->Media : QString();
    const SheetLimits::Result result =
        Form->Check(SheetLimits::UnitOf(state.Units), media,
                    designModeCombo->currentIndex() == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    if (!result.Accepted())
        return;
    // Corrected fields make the background reachable again.
    BackgroundButton->setEnabled(true);
    // The preview keeps its own clones because Create hands the result objects themselves to the
    // document.
    m_shownPage = result.page->Clone();
    m_shownLabel = result.label->Clone();
    DrawTemplateCanvas(*result.page, *result.label);
    if (buttonName == QLatin1String("CreateButton")) {
        ModifyLabelCanvas(result.page, result.label);
    } else if (buttonName == QLatin1String("BackgroundButton")) {
        XCanvasSingleton& canvas = XCanvasSingleton::Instance();
        // Stored so that the checked but unapplied size survives the closing and reopening that a
        // picture pick causes.
        canvas.InterimPageVO = result.page->Clone();
        canvas.InterimLabelVO = result.label->Clone();
        OnOffBackground(true);
    }
}

// Applies everything in order: background settings, picture, page and label, and then the rebuild,
// which has to find the new values in place. Undo history is cleared last, so no step recorded
// before or during the rebuild can lead back to the old sheet.
void PropertiesFlyout::ModifyLabelCanvas(std::shared_ptr<PageVO> page, std::shared_ptr<LabelVO> label)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    if (!canvas.LabelBackground)
        canvas.LabelBackground = std::make_shared<XBackground>();
    copySettings(*pfBackground, *canvas.LabelBackground);
    // Going from a picture to "Solid" leaves the old file name in the working background. Clearing
    // it here sends the code down the branch that removes the picture, so a solid label does not
    // keep one.
    if (pfBackground->FillStyle != QLatin1String("Image"))
        pfBackground->BackgroundFileName = QString();
    if (!pfBackground->BackgroundFileName.isEmpty()) {
        rootPage.SetTemplateBackgroundImageName(pfBackground->BackgroundFileName);
        rootPage.SetTemplateBackgroundImageWithRotatedSupport(
            pfBackground->GetFileStream(), pfBackground->GetBitmapImage(), pfBackground->GetRotatedBitmapImage());
    } else {
        rootPage.SetTemplateBackgroundImageName(QString());
        rootPage.SetTemplateBackgroundImageWithRotatedSupport(nullptr, nullptr, nullptr);
    }
    XSingleton& state = XSingleton::Instance();
    state.PageVO = std::move(page);
    state.LabelVO = std::move(label);
    rootPage.InitAllForCustomTemplate();
    GoBack();
    rootPage.ClearUndoRedo();
}

// Draws with the working background, so fill and outline edits show in the preview before they are
// applied.
void PropertiesFlyout::DrawTemplateCanvas(const PageVO& page, const LabelVO& label)
{
    const bool landscape = label.Layout == QLatin1String("Landscape");
    m_preview->Show(SheetPreview::Build(SheetPreview::Compute(page, label, SheetPreview::Style::Geometry),
                                        pfBackground.get(), landscape));
}

// Before the first load there is no page or label to draw, so a change then has no effect on the
// preview.
void PropertiesFlyout::backgroundChanged()
{
    if (m_shownPage && m_shownLabel)
        DrawTemplateCanvas(*m_shownPage, *m_shownLabel);
}

// Back has two levels: from the background view it returns to the sheet's fields, and from there
// it leaves the panel.
void PropertiesFlyout::BackButtonClicked()
{
    if (BackgroundViewShown()) {
        OnOffBackground(false);
        return;
    }
    GoBack();
}

// Turns the working picture for landscape labels, using the temporary folder. Without a picture
// there is nothing to turn, and the method returns quietly.
void PropertiesFlyout::GenerateRotatedBitmap()
{
    const std::shared_ptr<QImage>& bitmap = pfBackground->GetBitmapImage();
    if (!bitmap)
        return;
    // A picture that cannot be turned keeps the working picture as it is.
    if (auto turned = BackgroundPicture::RotatedCopy(*bitmap, platform::ApplicationData::Current().TemporaryFolder()))
        pfBackground->SetRotatedBitmapImage(std::move(turned));
}

// Puts the chosen picture into the working background only; the document gets it on Create.
// Whatever the outcome, the panel then closes and reopens through the hand-over that
// pageRoot_Loaded picks up.
void PropertiesFlyout::BackgroundImageTap()
{
    if (!acceptChanges)
        return;
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    XSingleton& state = XSingleton::Instance();
    // Raised just while the file dialog is open. The pick returns the file itself, so the flag is
    // lowered again before anything is done with the result.
    canvas.FromSelectImageNoCleanUp = true;
    platform::FileOpenPicker picker;
    picker.FileTypeFilter = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                             QStringLiteral(".tif")};
    picker.SuggestedStartLocation = QStringLiteral("PicturesLibrary");
    const platform::StorageFile file = picker.PickSingleFileAsync();
    canvas.FromSelectImageNoCleanUp = false;
    if (!file.isNull()) {
        if (std::optional<Rad::Iviru::XCanvas::LoadedPicture> picture = Rad::Iviru::XCanvas::LoadPicture(file.Path())) {
            const double width = state.PageVO ? state.PageVO->Width : 0;
            const double height = state.PageVO ? state.PageVO->Height : 0;
            pfBackground->SetImage(picture->bitmap, picture->stream, width, height);
            // The turned copy still belongs to the previous picture. It is dropped first because
            // GenerateRotatedBitmap leaves it alone on failure, which would pair the new picture
            // with the old turned one.
            pfBackground->SetRotatedBitmapImage(nullptr);
            if (landscapeShown())
                GenerateRotatedBitmap();
            pfBackground->BackgroundFileName = file.Name();
            pfBackground->FillStyle = QStringLiteral("Image");
            ImageTextBox->setText(file.Name());
        }
    }
    // Picked, cancelled or unreadable: the panel comes back with every edit, through the hand-over.
    canvas.InterimBackground = pfBackground->Clone();
    // Values stored by the background button are kept. If either is missing both are replaced, so
    // page and label come from the same source.
    if (!canvas.InterimPageVO || !canvas.InterimLabelVO) {
        canvas.InterimPageVO = m_shownPage ? m_shownPage->Clone() : nullptr;
        canvas.InterimLabelVO = m_shownLabel ? m_shownLabel->Clone() : nullptr;
    }
    // The hand-over has to be complete before Customize, since the reopened panel reads it while
    // loading.
    canvas.InterimTransit = true;
    GoBack();
    rootPage.Customize();
}

// Writes a copy of the picture from its stream, so it needs both a name and a stream. Cancelling
// the dialog ends the export without a message.
void PropertiesFlyout::BackgroundExportTap()
{
    if (pfBackground->BackgroundFileName.isNull() || !pfBackground->GetFileStream())
        return;
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation = QStringLiteral("DocumentsLibrary");
    picker.SuggestedFileName = pfBackground->BackgroundFileName;
    const QPair<QString, QStringList> type = BackgroundPicture::ExportType(pfBackground->BackgroundFileName);
    picker.FileTypeChoices = {type};
    // Relies on ExportType naming at least one extension, as first() may not be called on an empty
    // list.
    picker.DefaultFileExtension = type.second.first();
    const platform::StorageFile file = picker.PickSaveFileAsync();
    if (file.isNull())
        return;
    // A value here means failure and holds the text to show; an empty optional means the copy was
    // written.
    if (const std::optional<QString> error = BackgroundPicture::Export(*pfBackground->GetFileStream(), file.Path())) {
        platform::MessageDialog failure(*error, QStringLiteral("Error"));
        failure.Commands = {platform::UICommand{QStringLiteral("OK"), 0}};
        failure.ShowAsync();
        return;
    }
    platform::MessageDialog dialog(QStringLiteral("Image file exported successfully."), QStringLiteral("Success"));
    dialog.Commands = {platform::UICommand{QStringLiteral("OK"), 0}};
    dialog.ShowAsync();
}

void PropertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    Form->Arrange(TwoColumns());
    // isVisibleTo asks whether the list would show if LabelExtras did. Plain isVisible would be
    // false while the background view hides LabelExtras, and the caption would then stay hidden
    // beside a visible list after returning.
    layoutTB->setVisible(designModeCombo->isVisibleTo(LabelExtras));
}

// Scrolling is refused while one of these four page fields has the focus; focus in any other field
// of the form does not prevent it.
bool PropertiesFlyout::KeyboardMayScroll() const
{
    using F = GeometryForm::Field;
    for (F field : {F::PageWidth, F::PageHeight, F::TopMargin, F::LeftMargin})
        if (Form->Box(field)->hasFocus())
            return false;
    return true;
}

} // namespace ApplicationSettings
