/*
 * Keeps the text panel's widgets and the selected texts or symbols in step. The constructor builds
 * and connects the widgets; pageRoot_Loaded later reads the page into them and picks text or
 * symbol mode, after which the handlers carry user changes back to the page. Display rules come
 * from TextFillControls and TextPanelLists, while symbol mode goes through m_symbols, a model
 * renewed at each loading whose results are copied into the widgets. Many controls also signal
 * when code changes them, so acceptChanges, dontFire and signal blockers tell such changes from
 * the user's.
 */
#include "panels/object/TextPropertiesFlyout.h"

#include "app/state/ListItemVO.h"
#include "app/state/XSingleton.h"
#include "canvas/XText.h"
#include "designer/LabelPage.h"
#include "panels/object/BarcodeInputSources.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/PanelFrame.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/SharedEditControls.h"
#include "panels/object/TextFillControls.h"
#include "panels/object/TextPanelLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
namespace TF = TextFillControls;
namespace SC = SymbolCategories;
using namespace PanelWidgets;

namespace {

// The text box is open for typing only under this input source. The name is compared exactly with
// the list entry and the stored source, so its spelling must match both.
const QString Keyboard = QStringLiteral("Enter from Keyboard");

} // namespace

TextPropertiesFlyout::TextPropertiesFlyout(Rad::Iviru::XCanvas::LabelPage& rootPage)
    : PanelPage(QStringLiteral("Text Properties"), &rootPage), rootPage(rootPage), m_designer(rootPage),
      m_symbolDesigner(rootPage)
{
    setObjectName(QStringLiteral("TextPropertiesFlyout"));
    // The widgets have to exist before connectHandlers takes their addresses. Nothing is read from
    // the page yet: m_symbols stays empty until pageRoot_Loaded, which is why several handlers
    // test it.
    build();
    connectHandlers();
}

TextPropertiesFlyout::~TextPropertiesFlyout()
{
    // A typing run may still be open, and its end callback uses this panel's page. It has to be
    // finished here, while the members still exist, because QWidget deletes the child widgets only
    // after this destructor has run.
    if (m_textGrouping)
        m_textGrouping->finish();
    CloseIfOpen();
}

// ---- Construction ----

void TextPropertiesFlyout::build()
{
    QVBoxLayout* column = WideGroup();
    QWidget* content = column->parentWidget();

    stackTextLabel = MakeCaption(content, QStringLiteral("stackTextLabel"), QStringLiteral("Text"));
    TextBoxText = new QPlainTextEdit(content);
    TextBoxText->setObjectName(QStringLiteral("TextBoxText"));
    TextBoxText->setToolTip(QStringLiteral("The text of the selected texts"));
    TextBoxText->setFixedHeight(75);
    // %L1 writes the limit with the digit grouping of the locale. The note stays hidden until
    // TextBoxText_TextChanged_1 has to cut a text.
    TextLengthNote = MakeCaption(content, QStringLiteral("TextLengthNote"),
                                 QStringLiteral("A text holds at most %L1 characters; the rest was left out.")
                                     .arg(Rad::Iviru::XCanvas::XText::MaxTextLength));
    TextLengthNote->setWordWrap(true);
    TextLengthNote->hide();
    column->addWidget(stackTextLabel);
    column->addWidget(TextBoxText);
    column->addWidget(TextLengthNote);
    // Built whatever is selected, because one panel serves both modes; SetEmbellishmentUI and
    // SetNonEmbellishmentUI show or hide it at each loading.
    m_symbolSection = makeSymbolSection();
    column->addWidget(m_symbolSection);
    column->addWidget(makeStyleSection());

    cbTypeLabel = MakeCaption(content, QStringLiteral("cbTypeLabel"), QStringLiteral("Input Source"));
    cbType = MakeList(content, QStringLiteral("cbType"), QStringLiteral("Where the text comes from"));
    column->addWidget(cbTypeLabel);
    column->addWidget(cbType);

    column->addWidget(makeFontSection());
    column->addWidget(makeFillSection());

    // The text's box: its fill and stroke beside its opacity, position and size.
    const ControlContext context(&m_designer, this);
    // These box controls work on the page through m_designer and have no handler in
    // connectHandlers; the panel merely loads them in loadBox.
    BoxFill = new FillStrokeGroup(SharedEditControls::FillPanel::Text, context, this);
    FirstGroup()->addWidget(BoxFill);
    FillOpacity = new PropertySlider(PropertySlider::FillOpacity(SharedEditControls::FillOpacityPrefix), context,
                                     ControlGuard::AcceptChanges, this);
    FillOpacity->setObjectName(QStringLiteral("FillOpacity"));
    Dimensions = new DimensionsGroup(context, ControlGuard::AcceptChanges, this);
    SecondGroup()->addWidget(FillOpacity);
    SecondGroup()->addWidget(Dimensions);
}

QWidget* TextPropertiesFlyout::makeSymbolSection()
{
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    cbFontCategoryLabel = MakeCaption(section, QStringLiteral("cbFontCategoryLabel"), QStringLiteral("Category"));
    cbFontCategory = MakeList(section, QStringLiteral("cbFontCategory"), QStringLiteral("The symbol set"));
    TextTableStack = new QWidget(section);
    TextTableStack->setObjectName(QStringLiteral("TextTableStack"));
    auto* stack = new QVBoxLayout(TextTableStack);
    stack->setContentsMargins(0, 0, 0, 0);
    TextTableBox = new QListWidget(TextTableStack);
    TextTableBox->setObjectName(QStringLiteral("TextTableBox"));
    TextTableBox->setToolTip(QStringLiteral("Tap a symbol to show it"));
    TextTableBox->setViewMode(QListView::IconMode);
    TextTableBox->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag cells about. With static movement each symbol
    // stays at its place in the grid.
    TextTableBox->setMovement(QListView::Static);
    TextTableBox->setWrapping(true);
    // The view may then measure one item and use its size for the rest, so the size hints that
    // fillSymbolGrid sets within one grid are expected to be equal.
    TextTableBox->setUniformItemSizes(true);
    TextTableBox->setSpacing(0);
    TextTableBox->setFixedHeight(280);
    stack->addWidget(TextTableBox);
    ForcedColoring = new QCheckBox(QStringLiteral("Use the text colours"), section);
    ForcedColoring->setObjectName(QStringLiteral("ForcedColoring"));
    ForcedColoring->setToolTip(
        QStringLiteral("Draw the symbol in the chosen colour or fill instead of its own colours"));
    ForcedColoring->setMinimumHeight(44);
    column->addWidget(cbFontCategoryLabel);
    column->addWidget(cbFontCategory);
    column->addWidget(TextTableStack);
    column->addWidget(ForcedColoring);
    return section;
}

QWidget* TextPropertiesFlyout::makeFontSection()
{
    auto* section = new QWidget(this);
    auto* grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    PairColumns(*grid);
    cbFontLabel = MakeCaption(section, QStringLiteral("cbFontLabel"), QStringLiteral("Font"));
    cbFont = MakeList(section, QStringLiteral("cbFont"), QStringLiteral("The font family"));
    grid->addWidget(cbFontLabel, 0, 0);
    grid->addWidget(cbFont, 1, 0);

    // In symbol mode the symbol size list takes the place of the font list.
    fontSymbolSizeAdjustedStackPanel = new QWidget(section);
    fontSymbolSizeAdjustedStackPanel->setObjectName(QStringLiteral("fontSymbolSizeAdjustedStackPanel"));
    auto* symbolSize = new QVBoxLayout(fontSymbolSizeAdjustedStackPanel);
    symbolSize->setContentsMargins(0, 0, 0, 0);
    FontSymbolTextBlock = MakeCaption(fontSymbolSizeAdjustedStackPanel, QStringLiteral("FontSymbolTextBlock"),
                                      QStringLiteral("Font Size"));
    fontSymbolSizeAdjusted = MakeList(fontSymbolSizeAdjustedStackPanel, QStringLiteral("fontSymbolSizeAdjusted"),
                                      QStringLiteral("The symbol size"));
    symbolSize->addWidget(FontSymbolTextBlock);
    symbolSize->addWidget(fontSymbolSizeAdjusted);
    // Covers the same two cells as cbFontLabel and cbFont. This works because the mode functions
    // show either the font list or this panel, never both.
    grid->addWidget(fontSymbolSizeAdjustedStackPanel, 0, 0, 2, 1);

    cbFontSizeLabel = MakeCaption(section, QStringLiteral("cbFontSizeLabel"), QStringLiteral("Font Size"));
    cbFontSize = MakeList(section, QStringLiteral("cbFontSize"), QStringLiteral("The font size"));
    // The label and list are not added to the grid here. SetupDynamicFlyout hands the recorded
    // pairs to PlacePairs, which positions them for one or two columns.
    m_pairs.push_back({grid, cbFontSizeLabel, cbFontSize});

    auto* colourGrid = new QGridLayout;
    PairColumns(*colourGrid);
    fontcbFillStyleLabel =
        MakeCaption(section, QStringLiteral("fontcbFillStyleLabel"), QStringLiteral("Font Fill Style"));
    fontcbFillStyle =
        MakeList(section, QStringLiteral("fontcbFillStyle"), QStringLiteral("How the letters are filled"));
    colourGrid->addWidget(fontcbFillStyleLabel, 0, 0);
    colourGrid->addWidget(fontcbFillStyle, 1, 0);
    cbFontColorLabel = MakeCaption(section, QStringLiteral("cbFontColorLabel"), QStringLiteral("Font Color"));
    cbFontColor = MakeList(section, QStringLiteral("cbFontColor"), QStringLiteral("The colour of the letters"));
    m_pairs.push_back({colourGrid, cbFontColorLabel, cbFontColor});
    // Nothing in this method is put into rows 2 and 3; the size pair gets its cells from
    // PlacePairs.
    grid->addLayout(colourGrid, 4, 0, 1, 3);
    return section;
}

QWidget* TextPropertiesFlyout::makeStyleSection()
{
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    // Answers both the panel, which SetupDynamicFlyout shows or hides as a whole, and its layout,
    // which takes the buttons.
    auto row = [&](const QString& name) {
        auto* panel = new QWidget(section);
        panel->setObjectName(name);
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        column->addWidget(panel);
        return std::pair{panel, layout};
    };
    auto toggle = [](QWidget* parent, const QString& name, const QString& icon, const QString& tip) {
        QToolButton* button = MakeButton(parent, name, icon, tip);
        button->setCheckable(true);
        return button;
    };

    // One column: three small rows (style, alignment, auto-size); two columns: one standard row.
    auto [small1, styleRow] = row(QStringLiteral("SmallTextButtonPanel1"));
    SmallTextButtonPanel1 = small1;
    // The object names carry meaning. StyleForButton and AlignmentForButton derive the style or
    // alignment from them, and AlignButton_Checked_1 finds the other buttons by them, so a renamed
    // button stops working without any build error.
    BoldButton = toggle(small1, QStringLiteral("BoldButton"), QStringLiteral("bold"), QStringLiteral("Bold (Ctrl+B)"));
    ItalicButton =
        toggle(small1, QStringLiteral("ItalicButton"), QStringLiteral("italic"), QStringLiteral("Italic (Ctrl+I)"));
    WrappingButton = toggle(small1, QStringLiteral("WrappingButton"), QStringLiteral("wrap"),
                            QStringLiteral("Wrap the text in its box"));
    // The text itself comes from SetupDynamicFlyout, which shortens it in one column; the twin
    // WrappingButtonX gets a fixed text below.
    WrappingButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QToolButton* b : {BoldButton, ItalicButton, WrappingButton})
        styleRow->addWidget(b);
    styleRow->addStretch(1);

    auto [small2, alignRow] = row(QStringLiteral("SmallTextButtonPanel2"));
    SmallTextButtonPanel2 = small2;
    LeftAlignButton =
        toggle(small2, QStringLiteral("LeftAlignButton"), QStringLiteral("align-left"), QStringLiteral("Align left"));
    CenterAlignButton =
        toggle(small2, QStringLiteral("CenterAlignButton"), QStringLiteral("align-center"), QStringLiteral("Centre"));
    RightAlignButton = toggle(small2, QStringLiteral("RightAlignButton"), QStringLiteral("align-right"),
                              QStringLiteral("Align right"));
    for (QToolButton* b : {LeftAlignButton, CenterAlignButton, RightAlignButton})
        alignRow->addWidget(b);
    alignRow->addStretch(1);

    auto [small3, autoRow] = row(QStringLiteral("SmallTextButtonPanel3"));
    SmallTextButtonPanel3 = small3;
    AutoSizeCheck = new QCheckBox(QStringLiteral("Auto Size"), small3);
    AutoSizeCheck->setObjectName(QStringLiteral("AutoSizeCheck"));
    AutoSizeCheck->setToolTip(QStringLiteral("Size the symbol to its box"));
    AutoSizeCheck->setMinimumHeight(44);
    autoRow->addWidget(AutoSizeCheck);
    autoRow->addStretch(1);

    // The second set repeats the buttons under the same names with an X at the end, the one letter
    // baseName strips, so both sets share their handlers.
    auto [standard, standardRow] = row(QStringLiteral("StandardTextButtonPanel"));
    StandardTextButtonPanel = standard;
    BoldButtonX =
        toggle(standard, QStringLiteral("BoldButtonX"), QStringLiteral("bold"), QStringLiteral("Bold (Ctrl+B)"));
    ItalicButtonX =
        toggle(standard, QStringLiteral("ItalicButtonX"), QStringLiteral("italic"), QStringLiteral("Italic (Ctrl+I)"));
    WrappingButtonX = toggle(standard, QStringLiteral("WrappingButtonX"), QStringLiteral("wrap"),
                             QStringLiteral("Wrap the text in its box"));
    WrappingButtonX->setText(QStringLiteral("wrap"));
    WrappingButtonX->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    LeftAlignButtonX = toggle(standard, QStringLiteral("LeftAlignButtonX"), QStringLiteral("align-left"),
                              QStringLiteral("Align left"));
    CenterAlignButtonX = toggle(standard, QStringLiteral("CenterAlignButtonX"), QStringLiteral("align-center"),
                                QStringLiteral("Centre"));
    RightAlignButtonX = toggle(standard, QStringLiteral("RightAlignButtonX"), QStringLiteral("align-right"),
                               QStringLiteral("Align right"));
    AutoSizeCheckX = new QCheckBox(QStringLiteral("Auto Size"), standard);
    AutoSizeCheckX->setObjectName(QStringLiteral("AutoSizeCheckX"));
    AutoSizeCheckX->setToolTip(QStringLiteral("Size the symbol to its box"));
    AutoSizeCheckX->setMinimumHeight(44);
    for (QToolButton* b : {BoldButtonX, ItalicButtonX, WrappingButtonX})
        standardRow->addWidget(b);
    standardRow->addSpacing(18);
    for (QToolButton* b : {LeftAlignButtonX, CenterAlignButtonX, RightAlignButtonX})
        standardRow->addWidget(b);
    standardRow->addSpacing(18);
    standardRow->addWidget(AutoSizeCheckX);
    standardRow->addStretch(1);
    // The shortcuts act on the set in view.
    BoldButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // Qt treats one key sequence on two active buttons as ambiguous and clicks neither, but
    // ignores the shortcut of a hidden button. SetupDynamicFlyout therefore has to keep one of the
    // two sets hidden. Calling setText on these buttons later would also replace the shortcut, as
    // QAbstractButton derives a new one from the text.
    ItalicButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    BoldButtonX->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    ItalicButtonX->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    return section;
}

QWidget* TextPropertiesFlyout::makeFillSection()
{
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);

    const ControlContext context(&m_designer, this);
    // Both callbacks bypass the designer they are given and go straight to rootPage. With nothing
    // selected there is no text to ask, so the reader answers full opacity.
    TextOpacity = new PropertySlider(
        {QStringLiteral("Text Opacity - "), 1, 0, 1, 0.01,
         [this](EditControlsDesigner&, double v) { rootPage.SetTextOpacity(v); },
         [this](const EditControlsDesigner&) { return selectionCount() > 0 ? rootPage.GetTextOpacity() : 1.0; }},
        context, ControlGuard::AcceptChanges, section);
    TextOpacity->setObjectName(QStringLiteral("TextOpacity"));
    // The caption belongs to the slider; the panel keeps a pointer to rewrite it where the
    // slider's fixed prefix does not fit.
    TextOpacityTextBlock = TextOpacity->captionLabel();
    TextOpacityTextBlock->setObjectName(QStringLiteral("TextOpacityTextBlock"));
    column->addWidget(TextOpacity);

    auto* colours = new QGridLayout;
    PairColumns(*colours);
    fontGradientStartColorLabel =
        MakeCaption(section, QStringLiteral("fontGradientStartColorLabel"), QStringLiteral("Gradient Start Color"));
    fontcbStartColor =
        MakeList(section, QStringLiteral("fontcbStartColor"), QStringLiteral("The colour the gradient starts with"));
    colours->addWidget(fontGradientStartColorLabel, 0, 0);
    colours->addWidget(fontcbStartColor, 1, 0);
    fontGradientEndColorLabel =
        MakeCaption(section, QStringLiteral("fontGradientEndColorLabel"), QStringLiteral("Gradient End Color"));
    fontcbEndColor =
        MakeList(section, QStringLiteral("fontcbEndColor"), QStringLiteral("The colour the gradient ends with"));
    m_pairs.push_back({colours, fontGradientEndColorLabel, fontcbEndColor});
    column->addLayout(colours);

    auto* direction = new QGridLayout;
    PairColumns(*direction);
    fontGradientDirectionLabel =
        MakeCaption(section, QStringLiteral("fontGradientDirectionLabel"), QStringLiteral("Gradient Direction"));
    fontcbGradientDirection =
        MakeList(section, QStringLiteral("fontcbGradientDirection"), QStringLiteral("The direction of the gradient"));
    direction->addWidget(fontGradientDirectionLabel, 0, 0);
    direction->addWidget(fontcbGradientDirection, 1, 0);
    // The reader answers 50 for an empty selection, the same value SetFontFillStyle sets when
    // there is no single object.
    fontcbGradientRatio = new PropertySlider(
        {SharedEditControls::GradientRatioPrefix, 0, 0, 100, 1,
         [this](EditControlsDesigner&, double v) { rootPage.SetFontGradientRatio(v); },
         [this](const EditControlsDesigner&) { return selectionCount() > 0 ? rootPage.GetFontGradientRatio() : 50.0; }},
        context, ControlGuard::AcceptChanges, section);
    fontcbGradientRatio->setObjectName(QStringLiteral("fontcbGradientRatio"));
    fontGradientRatioLabel = fontcbGradientRatio->captionLabel();
    fontGradientRatioLabel->setObjectName(QStringLiteral("fontGradientRatioLabel"));
    // No label is given because the slider brings its own caption.
    m_pairs.push_back({direction, nullptr, fontcbGradientRatio});
    column->addLayout(direction);

    const TextureRow texture = MakeTextureRow(section, QStringLiteral("The picture the letters are filled with"),
                                              QStringLiteral("Choose a picture for the letters"));
    // The label and the holder are kept apart from the path field and the button because
    // visibility is switched on those two alone.
    texturePathLabel = texture.label;
    TPButtonGrid = texture.holder;
    texturePathText = texture.path;
    texturePathBrowse = texture.browse;
    column->addWidget(texturePathLabel);
    column->addWidget(TPButtonGrid);
    return section;
}

void TextPropertiesFlyout::connectHandlers()
{
    connect(TextBoxText, &QPlainTextEdit::textChanged, this, &TextPropertiesFlyout::TextBoxText_TextChanged_1);
    // The callbacks open and close a property drag on the page around a run of typing.
    // TextBoxText_TextChanged_1 reports each edit through changing(), and the destructor ends an
    // open run through finish().
    m_textGrouping = new EditGrouping(
        TextBoxText, [this] { rootPage.BeginPropertyDrag(); }, [this] { rootPage.EndPropertyDrag(); },
        false); // Return starts a new line of the text
    // A QComboBox sends this signal for changes made by code too, with -1 when it is cleared. That
    // is why the list handlers test for a negative index.
    connect(cbType, &QComboBox::currentIndexChanged, this, &TextPropertiesFlyout::cbType_SelectionChanged_1);
    connect(cbFont, &QComboBox::currentIndexChanged, this, &TextPropertiesFlyout::cbFont_SelectionChanged_1);
    connect(cbFontSize, &QComboBox::currentIndexChanged, this, &TextPropertiesFlyout::cbFontSize_SelectionChanged_1);
    connect(cbFontColor, &QComboBox::currentIndexChanged, this, &TextPropertiesFlyout::cbFontColor_SelectionChanged);
    // The toggled signal also follows setChecked from code, so these two handlers need
    // acceptChanges and dontFire to recognise the panel's own changes.
    for (QToolButton* b : {LeftAlignButton, CenterAlignButton, RightAlignButton, LeftAlignButtonX, CenterAlignButtonX,
                           RightAlignButtonX})
        connect(b, &QToolButton::toggled, this, [this, b](bool checked) {
            if (checked)
                AlignButton_Checked_1(b);
            else
                AlignButton_Unchecked_1(b);
        });
    // The clicked signal comes from a tap or a shortcut but not from setChecked, so loading the
    // style buttons does not reach this handler.
    for (QToolButton* b : {BoldButton, ItalicButton, WrappingButton, BoldButtonX, ItalicButtonX, WrappingButtonX})
        connect(b, &QToolButton::clicked, this, [this, b] { ToggleButton_Tapped_1(b); });
    // After the slider's own handler: a symbol's caption reads "Opacity - ".
    connect(TextOpacity->slider(), &QSlider::valueChanged, this, &TextPropertiesFlyout::TextOpacity_ValueChanged_1);
    connect(fontcbFillStyle, &QComboBox::currentIndexChanged, this,
            &TextPropertiesFlyout::fontcbFillStyle_SelectionChanged);
    connect(fontcbGradientDirection, &QComboBox::currentIndexChanged, this,
            &TextPropertiesFlyout::fontcbGradientDirection_SelectionChanged);
    connect(fontcbStartColor, &QComboBox::currentIndexChanged, this,
            &TextPropertiesFlyout::fontcbStartColor_SelectionChanged);
    connect(fontcbEndColor, &QComboBox::currentIndexChanged, this,
            &TextPropertiesFlyout::fontcbEndColor_SelectionChanged);
    connect(ForcedColoring, &QCheckBox::toggled, this, &TextPropertiesFlyout::ForcedColoring_Changed);
    connect(AutoSizeCheck, &QCheckBox::toggled, this, &TextPropertiesFlyout::AutoSizeCheck_Changed);
    connect(AutoSizeCheckX, &QCheckBox::toggled, this, &TextPropertiesFlyout::AutoSizeCheck_Changed);
    connect(cbFontCategory, &QComboBox::currentIndexChanged, this,
            &TextPropertiesFlyout::cbFontCategory_SelectionChanged_1);
    // The row is the index into m_symbols->cells, because fillSymbolGrid adds one item per cell in
    // the same order.
    connect(TextTableBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { TextTableBox_ItemClick(TextTableBox->row(item)); });
    connect(fontSymbolSizeAdjusted, &QComboBox::currentIndexChanged, this,
            &TextPropertiesFlyout::fontSymbolSizeAdjusted_SelectionChanged_1);
    connect(texturePathBrowse, &QToolButton::clicked, this, &TextPropertiesFlyout::texturePathBrowse_Click);
}

// ---- Loading ----

int TextPropertiesFlyout::selectionCount() const
{
    return rootPage.GetSelectionObjectsCount();
}

bool TextPropertiesFlyout::firstSelectedIsSymbol() const
{
    // The count is tested first, so the page is not asked about a symbol when nothing is selected.
    return selectionCount() > 0 && rootPage.GetIsSymbolText();
}

bool TextPropertiesFlyout::IsSymbolText() const
{
    return firstSelectedIsSymbol();
}

void TextPropertiesFlyout::pageRoot_Loaded()
{
    // Each opening starts with a new model, so its acceptChanges is false again until the end of
    // this method. It has to exist before SetEmbellishmentUI, which uses it without a test.
    m_symbols.emplace(&m_symbolDesigner, XSingleton::Instance(), int(WindowWidth()));

    // Values are shown for exactly one object. With none or several, the lists get no selection,
    // the toggles are cleared and the sliders stand at neutral values.
    const bool single = selectionCount() == 1;
    const QLocale locale;

    SetFontFillStyle();

    // Both boxes get the same value, since the column count decides which one is in view.
    AutoSizeCheck->setChecked(rootPage.GetAutoResize());
    AutoSizeCheckX->setChecked(rootPage.GetAutoResize());
    // If this changes the box, ForcedColoring_Changed runs at once and switches the colouring
    // controls. That result is provisional; the FontColoringOn test near the end of loading
    // settles it.
    ForcedColoring->setChecked(rootPage.GetForcedColoring());
    const bool symbol = IsSymbolText();
    if (symbol)
        SetEmbellishmentUI();
    else
        SetNonEmbellishmentUI();

    // The host shows the same panel again at the next opening: nothing of the last one may stay.
    texturePathText->clear();
    const QString texture = rootPage.GetFontTexturePaint();
    if (!texture.isEmpty())
        texturePathText->setText(texture);

    const QList<QToolButton*> toggles{BoldButton,       ItalicButton,     WrappingButton,     BoldButtonX,
                                      ItalicButtonX,    WrappingButtonX,  LeftAlignButton,    CenterAlignButton,
                                      RightAlignButton, LeftAlignButtonX, CenterAlignButtonX, RightAlignButtonX};
    if (single) {
        TextOpacity->setValue(rootPage.GetTextOpacity());
        // Replaces the caption the slider wrote with its fixed prefix: at 0.5 a symbol reads
        // "Opacity - 0.5" and a text "Text Opacity - 0.5".
        TextOpacityTextBlock->setText(TF::OpacityCaption(symbol, rootPage.GetTextOpacity(), locale));
        TextBoxText->setPlainText(rootPage.GetText());
        BoldButton->setChecked(rootPage.GetBold());
        BoldButtonX->setChecked(rootPage.GetBold());
        ItalicButton->setChecked(rootPage.GetItalic());
        ItalicButtonX->setChecked(rootPage.GetItalic());
        WrappingButton->setChecked(rootPage.GetWrapping());
        WrappingButtonX->setChecked(rootPage.GetWrapping());
        showAlignment(rootPage.GetAlign());
    } else {
        TextOpacity->setValue(1.0);
        // No number is shown, because 1.0 is a neutral slider position here and not a value of the
        // selection.
        TextOpacityTextBlock->setText(QStringLiteral("Text Opacity"));
        TextBoxText->setPlainText(QString());
        // Unchecking an alignment button runs AlignButton_Unchecked_1, which would check it again
        // if acceptChanges were on. Loading therefore relies on that flag being off.
        for (QToolButton* b : toggles)
            b->setChecked(false);
    }

    fillInputSources(single);
    fillFonts(single);

    const QStringList sizes = TextPanelLists::FontSizes();
    cbFontSize->clear();
    cbFontSize->addItems(sizes);
    // Size 12 selects index 6. A size without an exact entry, such as 12.5, leaves the list
    // without a selection.
    cbFontSize->setCurrentIndex(single ? TextPanelLists::SizeIndex(sizes, rootPage.GetFontSize()) : -1);

    // Has to follow the mode functions above: they show every size control of their mode, and this
    // call takes away those that auto-size makes useless.
    SetAutoResizeUI(rootPage.GetAutoResize());

    // The captions are set to the text wording first, since a symbol may have been shown at the
    // last opening, and then replaced for a symbol.
    HeaderName()->setText(QStringLiteral("Text Properties"));
    cbFontColorLabel->setText(QStringLiteral("Font Color"));
    fontcbFillStyleLabel->setText(QStringLiteral("Font Fill Style"));
    if (symbol) {
        HeaderName()->setText(QStringLiteral("Symbol Properties"));
        cbFontColorLabel->setText(QStringLiteral("Symbol Color"));
        fontcbFillStyleLabel->setText(QStringLiteral("Symbol Fill Style"));
        // This list starts at 5 rather than 6, so size 72 stands at index 67 here and at 66 in the
        // text size list.
        const QStringList symbolSizes = TextPanelLists::SymbolSizes();
        fontSymbolSizeAdjusted->clear();
        fontSymbolSizeAdjusted->addItems(symbolSizes);
        fontSymbolSizeAdjusted->setCurrentIndex(single ? TextPanelLists::SizeIndex(symbolSizes, rootPage.GetFontSize())
                                                       : -1);
    }

    // Comes after the filling and mode steps because those may have shown or hidden the same
    // controls. For a text the answer is on, whatever the category and the forced colouring say.
    if (TF::FontColoringOn(symbol, SC::MapFontCategoryToColorable(rootPage.GetEmbellishmentCategory()),
                           rootPage.GetForcedColoring()))
        TurnOnFontColoring();
    else
        TurnOffFontColoring();

    loadBox(single);
    // The symbol handlers are reached only through this panel's, which wait for acceptChanges.
    m_symbols->acceptChanges = true;
}

void TextPropertiesFlyout::loadBox(bool single)
{
    // The box of a text has no picture fill.
    LoadFillStroke(*BoxFill, rootPage, single, 0.0, {QStringLiteral("Solid"), QStringLiteral("Gradient")});
    // These controls follow the same single-object flag as the rest of the panel.
    LoadOpacityAndDimensions(*FillOpacity, *Dimensions, rootPage, single);
}

void TextPropertiesFlyout::showAlignment(const QString& align)
{
    // A button that loses its check here would otherwise reach AlignButton_Unchecked_1 as if
    // tapped. The flag covers unchecking only; AlignButton_Checked_1 depends on acceptChanges
    // instead.
    dontFire = true;
    // The alignment is worked out from each button's name, so both sets are marked together. With
    // "Center", CenterAlignButton and CenterAlignButtonX are checked and the other four cleared;
    // an alignment outside the three checks none.
    for (QToolButton* b : {LeftAlignButton, CenterAlignButton, RightAlignButton, LeftAlignButtonX, CenterAlignButtonX,
                           RightAlignButtonX})
        b->setChecked(TF::AlignmentForButton(b->objectName()) == align);
    dontFire = false;
}

void TextPropertiesFlyout::fillInputSources(bool single)
{
    // Stays null without a single object, and the list is then built with an empty stored name.
    const std::shared_ptr<Rad::Iviru::Value::TextTypeVO> stored = single ? rootPage.GetTextType() : nullptr;
    const QStringList items = InputSources::ItemNames(XSingleton::Instance(), stored ? stored->Name : QString());
    cbType->clear();
    cbType->addItems(items);
    // Filling an empty QComboBox selects its first entry, so "no selection" has to be set
    // explicitly.
    cbType->setCurrentIndex(-1);
    // Undoes a lock left by an earlier object. The box is locked again only for a single text
    // whose source is not the keyboard.
    TextBoxText->setEnabled(true);
    if (!single)
        return;
    // An absent or empty stored source is the keyboard, not a prefix of every entry.
    if (!stored || stored->Name.isEmpty()) {
        // Relies on the keyboard being the first entry that ItemNames returns.
        cbType->setCurrentIndex(0);
        return;
    }
    cbType->setCurrentIndex(InputSources::FindItem(items, stored->Name));
    // This test is an exact comparison, made on the stored name and not on the list entry that
    // FindItem chose.
    TextBoxText->setEnabled(stored->Name == Keyboard);
}

void TextPropertiesFlyout::fillFonts(bool single)
{
    const XSingleton& state = XSingleton::Instance();
    cbFont->clear();
    cbFont->addItems(
        TextPanelLists::FontFamilies(state.SCRAPBOOKAPP, state.POSTERAPP, state.ImportedFontsListMinusBarcode));
    // The entries are as wide as the template for the longest imported name asks ("ImportFontTemplate40" …).
    const QString itemTemplate = TextPanelLists::FontTemplate(state.ImportedFontsListMinusBarcode);
    // "ImportFontTemplate40" gives 40 from its last two characters; "DefaultFontTemplate" has no
    // number and gives 20. The template names must keep ending in two digits.
    const int width = itemTemplate.startsWith(QLatin1String("ImportFontTemplate")) ? itemTemplate.right(2).toInt() : 20;
    cbFont->setMinimumContentsLength(width);
    // Under this policy the list's width follows the minimum length set above instead of its
    // longest entry.
    cbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A font that is not in the list gives -1, so the list shows nothing rather than a wrong
    // family.
    cbFont->setCurrentIndex(single ? int(cbFont->findText(rootPage.GetFont(), Qt::MatchExactly)) : -1);
}

void TextPropertiesFlyout::SetFontFillStyle()
{
    const int count = selectionCount();
    const bool single = count == 1;
    fontcbFillStyle->clear();
    fontcbFillStyle->addItems(TF::FillStyles());
    // The page's style matters only with one object selected; for any other count the index is -1.
    fontcbFillStyle->setCurrentIndex(TF::FillStyleIndex(count, rootPage.GetFontFillStyle()));
    SetFontGradientOptionVisiblity();

    for (QComboBox* list : {fontcbStartColor, fontcbEndColor, cbFontColor})
        FillStrokeGroup::FillColourList(list);
    // The colour lists are filled for every selection, but a colour is chosen only when it belongs
    // to one object.
    if (single) {
        FillStrokeGroup::SelectColour(fontcbStartColor, rootPage.GetFontStartColor());
        FillStrokeGroup::SelectColour(fontcbEndColor, rootPage.GetFontEndColor());
        FillStrokeGroup::SelectColour(cbFontColor, rootPage.GetFontColor());
    }
    fontcbGradientDirection->clear();
    fontcbGradientDirection->addItems(TF::GradientDirections());
    fontcbGradientDirection->setCurrentIndex(
        single ? int(TF::GradientDirections().indexOf(rootPage.GetFontGradientDirection())) : -1);
    if (single) {
        fontcbGradientRatio->setValue(rootPage.GetFontGradientRatio());
        // Written after setValue so that this text stands, for example "Gradient Ratio - 38".
        fontGradientRatioLabel->setText(TF::GradientRatioCaption(rootPage.GetFontGradientRatio(), QLocale()));
    } else {
        // A neutral middle position. The caption then carries no number, since the selection has
        // no single ratio to show.
        fontcbGradientRatio->setValue(50);
        fontGradientRatioLabel->setText(TF::GradientRatioCaption(std::nullopt, QLocale()));
    }
}

// Shows the gradient or picture controls without asking whether colouring is on. Where colouring
// is off, TurnOffFontColoring must therefore come after this call.
void TextPropertiesFlyout::applyFillVisibility(const TextFillControls::FillVisibility& v)
{
    cbFontColor->setEnabled(v.colourListEnabled);
    // The opacity is reduced to a yes or no state, which the label and the list share so that they
    // look alike.
    const bool unavailable = PanelFrame::IsUnavailable(v.colourListOpacity);
    PanelPage::SetUnavailable(cbFontColorLabel, unavailable);
    PanelPage::SetUnavailable(cbFontColor, unavailable);
    for (QWidget* w : gradientControls())
        w->setVisible(v.gradientControlsVisible);
    for (QWidget* w : QList<QWidget*>{texturePathLabel, TPButtonGrid})
        w->setVisible(v.textureControlsVisible);
}

QList<QWidget*> TextPropertiesFlyout::gradientControls() const
{
    // TurnOffFontColoring names these eight widgets itself, so a new gradient control has to be
    // added in both places.
    return {fontGradientDirectionLabel,  fontcbGradientDirection, fontGradientRatioLabel,    fontcbGradientRatio,
            fontGradientStartColorLabel, fontcbStartColor,        fontGradientEndColorLabel, fontcbEndColor};
}

QString TextPropertiesFlyout::currentFillStyle() const
{
    // An empty selection counts as "Solid" without asking the page.
    return selectionCount() > 0 ? rootPage.GetFontFillStyle() : QStringLiteral("Solid");
}

void TextPropertiesFlyout::SetFontGradientUIVisiblity()
{
    // Goes by the style alone, even with several objects selected. It suits the moment after a
    // style was picked, when the page has just been given that one style.
    applyFillVisibility(TF::SetFontGradientUIVisiblity(currentFillStyle()));
}

void TextPropertiesFlyout::SetFontGradientOptionVisiblity()
{
    // Used at loading, where several selected objects may differ in style and get the plain colour
    // list.
    applyFillVisibility(TF::SetFontGradientOptionVisiblity(currentFillStyle(), selectionCount()));
}

void TextPropertiesFlyout::TurnOnFontColoring()
{
    // Shows the six basic controls only. The gradient and picture controls wait for the visibility
    // call below, which knows the fill style.
    for (QWidget* w : QList<QWidget*>{fontcbFillStyleLabel, fontcbFillStyle, cbFontColorLabel, cbFontColor,
                                      TextOpacityTextBlock, TextOpacity})
        w->setVisible(true);
    FontSymbolTextBlock->setContentsMargins(0, 0, 0, 0);
    // With several objects selected the plain colour list shows, as at opening, until a fill style is chosen.
    SetFontGradientOptionVisiblity();
}

void TextPropertiesFlyout::TurnOffFontColoring()
{
    // Hides the gradient and picture controls as well as the basic ones. The page is not called,
    // so the object's stored colours and fill stay as they are.
    for (QWidget* w :
         QList<QWidget*>{fontcbFillStyleLabel, fontcbFillStyle, cbFontColorLabel, cbFontColor, TextOpacityTextBlock,
                         TextOpacity, fontGradientDirectionLabel, fontcbGradientDirection, fontGradientRatioLabel,
                         fontcbGradientRatio, fontGradientStartColorLabel, fontcbStartColor, fontGradientEndColorLabel,
                         fontcbEndColor, texturePathLabel, TPButtonGrid})
        w->setVisible(false);
}

void TextPropertiesFlyout::SetAutoResizeUI(bool autoSize)
{
    // The first selected object decides the group. With auto-size on, a symbol's size list is
    // disabled at opacity 0 and its caption hidden, while a text loses both its size list and
    // label. The other group is skipped, as its mode function has already hidden it.
    const TF::AutoSizeUI ui = TF::SetAutoResizeUI(firstSelectedIsSymbol(), autoSize);
    if (ui.symbolGroup) {
        fontSymbolSizeAdjusted->setEnabled(ui.symbolSizeEnabled);
        SetOpacity(*fontSymbolSizeAdjusted, ui.symbolSizeOpacity);
        FontSymbolTextBlock->setVisible(ui.symbolCaptionVisible);
    } else {
        cbFontSize->setVisible(ui.textSizeVisible);
        cbFontSizeLabel->setVisible(ui.textSizeVisible);
    }
}

void TextPropertiesFlyout::SetEmbellishmentUI()
{
    // Undoes what SetNonEmbellishmentUI shows. The panel is reused, so each mode function has to
    // set the visibility of both groups; a control added to one mode belongs in both functions.
    for (QWidget* w :
         QList<QWidget*>{cbFontLabel, cbFont, TextBoxText, cbTypeLabel, cbType, cbFontSizeLabel, cbFontSize})
        w->setVisible(false);
    for (QWidget* w :
         QList<QWidget*>{TextTableStack, cbFontCategory, cbFontCategoryLabel, FontSymbolTextBlock,
                         fontSymbolSizeAdjustedStackPanel, fontSymbolSizeAdjusted, AutoSizeCheck, AutoSizeCheckX})
        w->setVisible(true);
    // Qt does not display a child while its parent is hidden, so the section has to be shown as
    // well as the controls inside it.
    m_symbolSection->setVisible(true);
    TextBoxText->setFixedHeight(150);
    stackTextLabel->setText(QStringLiteral("Embellishment"));
    FontSymbolTextBlock->setText(QStringLiteral("Font Size"));

    // The model has to be filled first, because the steps below copy its categories, selection and
    // cells.
    m_symbols->SetEmbellishmentUI(XSingleton::Instance().SCRAPBOOKAPP);
    cbFontCategory->clear();
    cbFontCategory->addItems(m_symbols->categoryNames);
    // The selection handler returns early while acceptChanges is off, so the grid is filled by a
    // direct call and not as a result of this line.
    cbFontCategory->setCurrentIndex(m_symbols->categoryIndex);
    fillSymbolGrid();
    // Not part of the group shown above, since the model decides by category whether the box
    // appears.
    ForcedColoring->setVisible(m_symbols->forcedColoringVisible);
}

void TextPropertiesFlyout::SetNonEmbellishmentUI()
{
    for (QWidget* w :
         QList<QWidget*>{cbFontLabel, cbFont, TextBoxText, cbTypeLabel, cbType, cbFontSizeLabel, cbFontSize})
        w->setVisible(true);
    for (QWidget* w : QList<QWidget*>{TextTableStack, cbFontCategory, cbFontCategoryLabel, FontSymbolTextBlock,
                                      fontSymbolSizeAdjustedStackPanel, fontSymbolSizeAdjusted, AutoSizeCheck,
                                      AutoSizeCheckX, ForcedColoring})
        w->setVisible(false);
    // Hides the whole section, including any margin or spacing its hidden children would leave
    // behind.
    m_symbolSection->setVisible(false);
    TextBoxText->setFixedHeight(75);
    stackTextLabel->setText(QStringLiteral("Text"));
}

void TextPropertiesFlyout::fillSymbolGrid()
{
    // Keeps listeners from seeing the half-filled list and the change of the current row.
    const QSignalBlocker blocker(TextTableBox);
    TextTableBox->clear();
    for (const SC::SymbolCell& cell : m_symbols->cells) {
        // Passing the list as parent appends the item and gives the list ownership, so the clear()
        // above also deletes the items of the last category.
        auto* item = new QListWidgetItem(cell.text, TextTableBox);
        QFont font(cell.fontFamily);
        font.setPixelSize(cell.size.fontSize);
        item->setFont(font);
        item->setForeground(Qt::black);
        item->setData(Qt::UserRole, qint64(cell.codePoint));
        item->setTextAlignment(Qt::AlignCenter);
        // Writes the code point in hexadecimal, padded with zeros to four digits: 0x41 becomes
        // "U+0041" and 0x1F600 becomes "U+1F600". toUpper is needed for the digits a to f.
        item->setToolTip(QStringLiteral("U+%1").arg(qint64(cell.codePoint), 4, 16, QLatin1Char('0')).toUpper());
        // A cell without a width of its own gets one and a half times its font size in whole
        // pixels: 24 gives 36, and 25 gives 37 because the division cuts the rest.
        const int w = cell.size.width > 0 ? cell.size.width : cell.size.fontSize * 3 / 2;
        const int h = cell.size.height > 0 ? cell.size.height : cell.size.fontSize * 3 / 2;
        // Opposite margins are added together before the conversion to int, so fractions are cut
        // once per direction and not once per side.
        item->setSizeHint(
            QSize(w + int(cell.margin.Left + cell.margin.Right), h + int(cell.margin.Top + cell.margin.Bottom)));
    }
    // An index of -1 leaves the grid without a current symbol.
    TextTableBox->setCurrentRow(m_symbols->cellIndex);
}

void TextPropertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    const bool two = TwoColumns();
    // Moves every label and control pair recorded by the make methods, so a new pair only has to
    // be added to m_pairs.
    PlacePairs(m_pairs, two);
    cbFontSizeLabel->setContentsMargins(two ? QMargins(0, 10, 0, 5) : QMargins(0, 0, 0, 5));
    cbFontColorLabel->setContentsMargins(two ? QMargins(0, 10, 0, 5) : QMargins(0, 0, 0, 5));
    // The full-width controls get a fixed width and would not follow a change of the column count
    // by themselves.
    const int wide = two ? 535 : 255;
    for (QWidget* w :
         QList<QWidget*>{TextBoxText, cbType, texturePathText, TPButtonGrid, TextTableStack, cbFontCategory})
        w->setFixedWidth(wide);
    // The single column has little room beside the icon, so the caption shrinks to one letter
    // there.
    WrappingButton->setText(two ? QStringLiteral("wrap") : QStringLiteral("w"));
    // One button set is shown and the other hidden in either layout, which also keeps the shared
    // shortcuts unambiguous.
    StandardTextButtonPanel->setVisible(two);
    for (QWidget* w : {SmallTextButtonPanel1, SmallTextButtonPanel2, SmallTextButtonPanel3})
        w->setVisible(!two);
}

bool TextPropertiesFlyout::KeyboardMayScroll() const
{
    // While the text box has the focus, keys such as the arrows belong to its cursor.
    return !TextBoxText->hasFocus();
}

// ---- Handlers ----

void TextPropertiesFlyout::TextBoxText_TextChanged_1()
{
    if (!acceptChanges)
        return;
    // Reported before SetText, so that the run is open by the time the page receives the new text.
    m_textGrouping->changing();
    QString text = TextBoxText->toPlainText();
    const bool tooLong = text.size() > Rad::Iviru::XCanvas::XText::MaxTextLength;
    if (tooLong) {
        // The limit counts UTF-16 units. If the last unit kept is the first half of a surrogate
        // pair, the cut would split a character, so that half goes too: with an emoji across the
        // limit, one unit fewer than the limit is kept.
        qsizetype keep = Rad::Iviru::XCanvas::XText::MaxTextLength;
        if (text[keep - 1].isHighSurrogate())
            --keep;
        text.truncate(keep);
        // setPlainText sends textChanged again, so without the blocker this handler would call
        // itself. It also puts the cursor at the start, hence the move to the end where the user
        // was most likely typing.
        const QSignalBlocker blocker(TextBoxText);
        TextBoxText->setPlainText(text);
        TextBoxText->moveCursor(QTextCursor::End);
    }
    // The next edit that fits within the limit hides the note again.
    TextLengthNote->setVisible(tooLong);
    rootPage.SetText(text);
}

void TextPropertiesFlyout::cbType_SelectionChanged_1(int index)
{
    if (!acceptChanges || index < 0)
        return;
    const QString name = cbType->itemText(index);
    // Follows the same rule as fillInputSources: text from any other source cannot be typed over.
    TextBoxText->setEnabled(name == Keyboard);
    rootPage.SetTextType(Rad::Iviru::Value::TextTypeVO(name));
}

void TextPropertiesFlyout::cbFont_SelectionChanged_1(int index)
{
    if (!acceptChanges || index < 0)
        return;
    // For an imported font the entry is its display text, such as "Alpha (a.ttf)". fillFonts looks
    // up the page's font by the same text.
    rootPage.SetFont(cbFont->itemText(index));
}

void TextPropertiesFlyout::cbFontSize_SelectionChanged_1(int index)
{
    // The panel's own acceptChanges is not tested here; m_symbols is, because the list can signal
    // before the first loading.
    if (index < 0 || !m_symbols)
        return;
    // A symbol's size comes from the symbol size list only.
    m_symbols->cbFontSize_SelectionChanged_1(cbFontSize->itemText(index));
}

void TextPropertiesFlyout::cbFontColor_SelectionChanged(int index)
{
    if (!acceptChanges || index < 0)
        return;
    // The colour comes from the entry's data, so the wording of the entry plays no part.
    rootPage.SetFontColor(cbFontColor->itemData(index).value<QColor>());
}

void TextPropertiesFlyout::AlignButton_Checked_1(QAbstractButton* sender)
{
    if (!acceptChanges)
        return;
    const std::optional<QString> align = TF::AlignmentForButton(sender->objectName());
    // The sender has to be still checked, so a late or repeated call for a button that is off sets
    // nothing.
    if (!align || !sender->isChecked())
        return;
    rootPage.SetAlign(*align);
    // Clearing the other buttons sends toggled for each that was on, and the flag stops
    // AlignButton_Unchecked_1 from checking them again. After RightAlignButtonX is checked, the
    // Left and Center buttons of both sets go off.
    dontFire = true;
    for (const QString& name : TF::AlignmentButtonsToUncheck(sender->objectName()))
        if (auto* other = findChild<QToolButton*>(name))
            other->setChecked(false);
    dontFire = false;
}

void TextPropertiesFlyout::AlignButton_Unchecked_1(QAbstractButton* sender)
{
    // dontFire marks unchecking done by the panel. A tap on the current alignment passes, and
    // checking the button again runs AlignButton_Checked_1, which writes the same alignment to the
    // page once more.
    if (!acceptChanges || dontFire)
        return;
    // One alignment is always on: tapping the current one checks it again.
    if (TF::AlignmentForButton(sender->objectName()))
        sender->setChecked(true);
}

void TextPropertiesFlyout::ToggleButton_Tapped_1(QAbstractButton* sender)
{
    if (!acceptChanges)
        return;
    const std::optional<TF::StyleToggle> style = TF::StyleForButton(sender->objectName());
    if (!style)
        return;
    // The button has already flipped when clicked arrives, so this is the new state.
    const bool on = sender->isChecked();
    switch (*style) {
    case TF::StyleToggle::Bold: rootPage.SetBold(on); break;
    case TF::StyleToggle::Italic: rootPage.SetItalic(on); break;
    case TF::StyleToggle::Wrapping: rootPage.SetWrapping(on); break;
    }
}

void TextPropertiesFlyout::TextOpacity_ValueChanged_1()
{
    // Qt calls the slider's own handler first, as it was connected earlier. It has written "Text
    // Opacity - " by now, which this line replaces for a symbol; a text keeps the slider's
    // caption.
    if (acceptChanges && IsSymbolText())
        TextOpacityTextBlock->setText(TF::OpacityCaption(true, rootPage.GetTextOpacity(), QLocale()));
}

void TextPropertiesFlyout::fontcbFillStyle_SelectionChanged(int index)
{
    if (!acceptChanges || index < 0)
        return;
    rootPage.SetFontFillStyle(fontcbFillStyle->itemText(index));
    // The page must have the new style before this call, because the visibility is worked out from
    // what the page reports.
    SetFontGradientUIVisiblity();
}

void TextPropertiesFlyout::fontcbGradientDirection_SelectionChanged(int index)
{
    if (!acceptChanges || index < 0)
        return;
    // The entry's text is the stored value, and SetFontFillStyle finds it again by the same text,
    // so the names in GradientDirections() cannot be reworded freely.
    rootPage.SetFontGradientDirection(fontcbGradientDirection->itemText(index));
}

void TextPropertiesFlyout::fontcbStartColor_SelectionChanged(int index)
{
    if (!acceptChanges || index < 0)
        return;
    rootPage.SetFontStartColor(fontcbStartColor->itemData(index).value<QColor>());
}

void TextPropertiesFlyout::fontcbEndColor_SelectionChanged(int index)
{
    if (!acceptChanges || index < 0)
        return;
    rootPage.SetFontEndColor(fontcbEndColor->itemData(index).value<QColor>());
}

void TextPropertiesFlyout::ForcedColoring_Changed(bool checked)
{
    // Acts whatever acceptChanges is: only the loading blocks it.
    if (!m_symbols)
        return; // not loaded yet
    m_symbols->ForcedColoring_Changed(checked);
    // The box alone decides here; whether the category is colourable is not asked again.
    if (checked)
        TurnOnFontColoring();
    else
        TurnOffFontColoring();
}

void TextPropertiesFlyout::AutoSizeCheck_Changed(bool checked)
{
    // Both auto-size boxes arrive here. The controls follow the value passed in, so this step does
    // not depend on the page having stored it yet.
    SetAutoResizeUI(checked);
    rootPage.SetAutoResize(checked);
}

void TextPropertiesFlyout::cbFontCategory_SelectionChanged_1(int index)
{
    if (!acceptChanges)
        return;
    if (!m_symbols)
        return; // not loaded yet
    // The model is told of a cleared selection too, but the widgets are refreshed only for a real
    // category.
    m_symbols->cbFontCategory_SelectionChanged_1(index);
    if (index < 0)
        return;
    fillSymbolGrid();
    {
        // setChecked would otherwise run ForcedColoring_Changed, which would report the model's
        // own value back to it as a user's choice. The inner block ends the blocking before the
        // colouring controls are switched.
        const QSignalBlocker blocker(ForcedColoring);
        ForcedColoring->setVisible(m_symbols->forcedColoringVisible);
        ForcedColoring->setChecked(m_symbols->forcedColoringChecked);
    }
    // The model has worked this out for the new category, so the panel does not repeat the
    // FontColoringOn test.
    if (m_symbols->fontColoringOn)
        TurnOnFontColoring();
    else
        TurnOffFontColoring();
}

void TextPropertiesFlyout::TextTableBox_ItemClick(int row)
{
    if (!acceptChanges)
        return;
    if (!m_symbols)
        return; // not loaded yet
    // The model turns the row into the character and makes the designer call.
    m_symbols->TextTableBox_ItemClick(row);
    const QSignalBlocker blocker(TextTableBox);
    // The highlight follows the model's index and not the tapped row, so the grid shows what the
    // model holds.
    TextTableBox->setCurrentRow(m_symbols->cellIndex);
}

void TextPropertiesFlyout::fontSymbolSizeAdjusted_SelectionChanged_1(int index)
{
    if (index < 0)
        return;
    if (!m_symbols)
        return; // not loaded yet
    // The model takes the size as text, such as "72", so it does not depend on the list starting
    // at 5.
    m_symbols->fontSymbolSizeAdjusted_SelectionChanged_1(fontSymbolSizeAdjusted->itemText(index));
}

void TextPropertiesFlyout::texturePathBrowse_Click()
{
    // The helper gets the page and the path field together. Visibility is not refreshed here,
    // since it depends on the fill style and not on the path.
    PickTextureInto(acceptChanges, rootPage, *texturePathText);
}

} // namespace ApplicationSettings
