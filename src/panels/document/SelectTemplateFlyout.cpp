/*
 * Lets the user start a new label from a catalogue template, either as it stands or with its
 * numbers changed in a form. Category, brand and search text feed UpdateCombo, which fills m_items
 * and the list; selectFirst then picks a row and the selection handler draws it. Customize hands
 * the selected template to the form, whose buttons check the numbers before anything is drawn or
 * created. Both ways end in confirm and createLabel, which replaces the sheet and background in
 * the shared state and has the designer set up again. List rows and m_items must keep one order,
 * since the row number is what finds the template.
 */
#include "panels/document/SelectTemplateFlyout.h"

#include "app/state/CategoryVO.h"
#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "panels/document/GeometryForm.h"
#include "panels/document/SheetPanelDesigner.h"
#include "panels/document/TemplateSearch.h"
#include "panels/object/PanelWidgets.h"
#include "platform/MessageDialog.h"
#include "templates/LabelDataGroup.h"
#include "templates/LabelDataItem.h"
#include "templates/LabelDataSource.h"

#include <QComboBox>
#include <QEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::LabelVO;
using Rad::Iviru::Value::PageVO;
using Rad::Iviru::XCanvas::XBackground;
using Rad::Iviru::XCanvas::XCanvasSingleton;
using Rad::Iviru::XCanvas::Data::LabelDataItem;
using Rad::Iviru::XCanvas::Data::LabelDataSource;
using Rad::Iviru::XCanvas::Data::SheetLimits;
using namespace PanelWidgets;

namespace {

QToolButton* textButton(QWidget* parent, const QString& name, const QString& icon, const QString& text,
                        const QString& tip)
{
    QToolButton* button = MakeButton(parent, name, icon, tip);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Without auto-raise the button keeps its frame even when the mouse is not over it.
    button->setAutoRaise(false);
    return button;
}

} // namespace

SelectTemplateFlyout::SelectTemplateFlyout(SheetPanelDesigner& designer)
    : PanelPage(QStringLiteral("Select Template"), designer.WindowSource()), rootPage(designer)
{
    setObjectName(QStringLiteral("SelectTemplateFlyout"));
    build();
    SetMagicScrollHeight(500);
}

SelectTemplateFlyout::~SelectTemplateFlyout()
{
    CloseIfOpen();
}

void SelectTemplateFlyout::build()
{
    // Both views exist for the panel's whole life and one of them is hidden; there is no separate
    // mode flag, and CustomFormShown reads the mode from that visibility.
    FlyoutContent = buildList();
    FlyoutContentX = buildCustom();
    WideGroup()->addWidget(FlyoutContent);
    WideGroup()->addWidget(FlyoutContentX);
    FlyoutContentX->hide();
    // The back button leaves the custom form for the list, and closes the panel from the list.
    disconnect(BackButton(), nullptr, this, nullptr);
    // The disconnect above drops the button's earlier links to this panel, so a click runs just
    // this handler and does not also leave the panel from the custom form.
    connect(BackButton(), &QToolButton::clicked, this, &SelectTemplateFlyout::MySettingsBackClicked);
}

QWidget* SelectTemplateFlyout::buildList()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("FlyoutContent"));
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QVBoxLayout;
    CategoriesLabel = MakeCaption(content, QStringLiteral("CategoriesLabel"), QStringLiteral("Category"));
    comboBoxCategories = MakeList(content, QStringLiteral("comboBoxCategories"), QStringLiteral("Kind of stock"));
    VendorTB = MakeCaption(content, QStringLiteral("VendorTB"), QStringLiteral("Brand"));
    comboBoxSubCategories =
        MakeList(content, QStringLiteral("comboBoxSubCategories"), QStringLiteral("Maker of the label stock"));
    SearchTBL = MakeCaption(content, QStringLiteral("SearchTBL"), QStringLiteral("Search"));
    SearchTB = new QLineEdit(content);
    SearchTB->setObjectName(QStringLiteral("SearchTB"));
    SearchTB->setPlaceholderText(TemplateSearch::Placeholder);
    SearchTB->setMinimumHeight(44);
    SearchTB->setClearButtonEnabled(true);
    SearchTB->setToolTip(QStringLiteral("Type part of a product name to narrow the list (Ctrl+F)"));
    auto* find = new QAction(SearchTB);
    find->setShortcut(QKeySequence::Find);
    // The action belongs to the search box but is added to the panel, so with this context the
    // shortcut works while the focus is anywhere inside the panel.
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QAction::triggered, SearchTB, [this] { SearchTB->setFocus(Qt::ShortcutFocusReason); });
    addAction(find);
    // The panel watches the box for loss of focus, which eventFilter turns into
    // TextBox_LostFocus_1.
    SearchTB->installEventFilter(this);
    for (QWidget* w :
         QList<QWidget*>{CategoriesLabel, comboBoxCategories, VendorTB, comboBoxSubCategories, SearchTBL, SearchTB})
        choices->addWidget(w);

    itemListView = new QListWidget(content);
    itemListView->setObjectName(QStringLiteral("itemListView"));
    itemListView->setToolTip(QStringLiteral("The templates of the brand; choose one to see it drawn"));
    // Holds because setItems gives each row the same height hint of 48.
    itemListView->setUniformItemSizes(true);
    itemListView->setSpacing(2);

    auto* previewColumn = new QVBoxLayout;
    PreviewTB = MakeCaption(content, QStringLiteral("PreviewTB"), QStringLiteral("Preview"));
    m_preview = std::make_unique<SheetPreview::View>(content, QStringLiteral("PreviewGrid"));
    previewColumn->addWidget(PreviewTB);
    previewColumn->addWidget(m_preview->Widget());
    auto* buttons = new QHBoxLayout;
    CustomButton =
        textButton(content, QStringLiteral("CustomButton"), QStringLiteral("customize"), QStringLiteral("Customize"),
                   QStringLiteral("Define a sheet of your own, starting from this one"));
    CreateButton =
        textButton(content, QStringLiteral("CreateButton"), QStringLiteral("create"), QStringLiteral("Create"),
                   QStringLiteral("Start a new label on this sheet (Ctrl+Return)"));
    // The custom form's button has the same keys. They do not clash, because the two views are not
    // shown together and Qt ignores the shortcuts of hidden widgets.
    CreateButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    buttons->addWidget(CustomButton);
    buttons->addWidget(CreateButton);
    buttons->addStretch(1);
    previewColumn->addLayout(buttons);
    previewColumn->addStretch(1);

    grid->addLayout(choices, 0, 0);
    grid->addWidget(itemListView, 1, 0);
    // The preview column starts beside both left rows; SetupDynamicFlyout moves it when the panel
    // has a single column.
    grid->addLayout(previewColumn, 0, 1, 2, 1);

    // Connected once all the widgets exist, since one handler reads the combos, the search box and
    // the list together.
    connect(comboBoxCategories, &QComboBox::currentIndexChanged, this,
            &SelectTemplateFlyout::comboBoxCategories_SelectionChanged_1);
    connect(comboBoxSubCategories, &QComboBox::currentIndexChanged, this,
            &SelectTemplateFlyout::comboBoxSubCategories_SelectionChanged_1);
    connect(itemListView, &QListWidget::currentRowChanged, this,
            &SelectTemplateFlyout::itemListView_SelectionChanged_1);
    connect(SearchTB, &QLineEdit::textChanged, this, &SelectTemplateFlyout::TextBox_TextChanged_1);
    connect(CreateButton, &QToolButton::clicked, this, &SelectTemplateFlyout::Button_Tapped_1);
    connect(CustomButton, &QToolButton::clicked, this, &SelectTemplateFlyout::Button_Tapped_Customize);
    return content;
}

QWidget* SelectTemplateFlyout::buildCustom()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("FlyoutContentX"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    Form = new GeometryForm(content);
    column->addWidget(Form);
    layoutTB = MakeCaption(content, QStringLiteral("layoutTB"), QStringLiteral("Layout"));
    designModeCombo = MakeList(content, QStringLiteral("designModeCombo"),
                               QStringLiteral("Whether the design stands upright on the roll or lies across it"));
    // The order matters: index 0 is read as Portrait and index 1 as Landscape, both when the form
    // is opened and when it is checked.
    designModeCombo->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    column->addWidget(layoutTB);
    column->addWidget(designModeCombo);
    m_previewX = std::make_unique<SheetPreview::View>(content, QStringLiteral("PreviewGridX"));
    column->addWidget(m_previewX->Widget());
    auto* buttons = new QHBoxLayout;
    PreviewButton = textButton(content, QStringLiteral("PreviewButton"), QStringLiteral("preview"),
                               QStringLiteral("Preview"), QStringLiteral("Check the numbers and draw the sheet"));
    CreateButtonCustom =
        textButton(content, QStringLiteral("CreateButtonCustom"), QStringLiteral("create"), QStringLiteral("Create"),
                   QStringLiteral("Start a new label on this sheet (Ctrl+Return)"));
    CreateButtonCustom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    buttons->addWidget(PreviewButton);
    buttons->addWidget(CreateButtonCustom);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(PreviewButton, &QToolButton::clicked, this, [this] { Button_Tapped_Custom1(false); });
    connect(CreateButtonCustom, &QToolButton::clicked, this, [this] { Button_Tapped_Custom1(true); });
    return content;
}

// Gives a row its two lines. For a product "A1" described as "Glossy", the wide form puts "A1 —
// Glossy" above the page and label sizes, and the narrow form puts "A1" above the label size
// alone. An empty description leaves out the dash as well.
QString SelectTemplateFlyout::ItemText(const LabelDataItem& item, bool wide)
{
    if (!wide)
        return item.ProductName() + QStringLiteral("\nLabel ") + item.LabelSizeTitle();
    QString text = item.ProductName();
    if (!item.ProductDesc().isEmpty())
        text += QStringLiteral(" — ") + item.ProductDesc();
    return text + QStringLiteral("\nPage ") + item.PageSizeTitle() + QStringLiteral("   Label ")
           + item.LabelSizeTitle();
}

bool SelectTemplateFlyout::CustomFormShown() const
{
    // Asks whether the form would show if the panel did, so the answer is right even while the
    // panel itself is not on screen.
    return FlyoutContentX->isVisibleTo(this);
}

std::shared_ptr<LabelDataItem> SelectTemplateFlyout::SelectedTemplate() const
{
    const int row = itemListView->currentRow();
    // The current row is -1 when nothing is selected; that or a row beyond m_items gives null,
    // which the callers must check.
    return row >= 0 && row < m_items.size() ? m_items[row] : nullptr;
}

// Each load starts over with the list view, an empty search and the default brand. The combos'
// signals stay connected meanwhile, so the selection handlers already run during the refill, and
// the calls at the end settle the final list and preview.
void SelectTemplateFlyout::pageRoot_Loaded()
{
    HandleHighResolutionScreen();
    FlyoutContent->show();
    FlyoutContentX->hide();
    SearchTB->clear();
    comboBoxCategories->clear();
    comboBoxSubCategories->clear();
    const auto categories = LabelDataSource::GetCategories();
    for (const auto& category : *categories) {
        comboBoxCategories->addItem(category->CategoryName);
        if (category->CategoryName == QLatin1String("Labels"))
            for (const auto& brand : category->SubCategories)
                comboBoxSubCategories->addItem(brand->SubCategoryName);
    }
    // Category "Labels", brand "Standard" in the built-in catalogue, whatever the document uses.
    comboBoxCategories->setCurrentIndex(1);
    // This must follow the category change, whose handler clears and refills the brands: the index
    // counts in that new list, and a brand chosen earlier would be lost.
    comboBoxSubCategories->setCurrentIndex(4);
    // Needed because a combo signals only a change of index: if the category handler has already
    // chosen index 4, the line above triggers nothing.
    UpdateCombo();
    selectFirst();
}

// Picks one of two list heights from the window's height, with a higher threshold on a portrait
// screen. A window 1200 high gives 500 in landscape but 285 in portrait. No screen counts as
// landscape, and no window counts as height 0, which gives 285.
void SelectTemplateFlyout::HandleHighResolutionScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int h = window() ? window()->height() : 0;
    const bool landscape = !screen
                           || (screen->orientation() == Qt::LandscapeOrientation
                               || screen->orientation() == Qt::InvertedLandscapeOrientation);
    itemListView->setFixedHeight(h >= (landscape ? 1080 : 1920) ? 500 : 285);
}

void SelectTemplateFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    const bool two = TwoColumns();
    // The cast relies on buildList giving FlyoutContent a grid layout.
    auto* grid = static_cast<QGridLayout*>(FlyoutContent->layout());
    QLayoutItem* preview = nullptr;
    // The preview column is found by the caption it contains, because its index in the grid
    // changes each time it is taken out and added again.
    for (int i = 0; i < grid->count(); ++i)
        if (grid->itemAt(i)->layout() && grid->itemAt(i)->layout()->indexOf(PreviewTB) >= 0)
            preview = grid->takeAt(i);
    // takeAt hands the item over, so it has to go back into the grid: beside rows 0 and 1 with two
    // columns, or in row 2 below them with one.
    if (preview) {
        if (two)
            grid->addItem(preview, 0, 1, 2, 1);
        else
            grid->addItem(preview, 2, 0);
    }
    Form->Arrange(two);
    // The narrow look when the window is narrow.
    for (int i = 0; i < itemListView->count() && i < m_items.size(); ++i)
        itemListView->item(i)->setText(ItemText(*m_items[i], two));
}

// Answers no while the search box or one of the four form boxes below has the focus.
bool SelectTemplateFlyout::KeyboardMayScroll() const
{
    if (SearchTB->hasFocus())
        return false;
    using F = GeometryForm::Field;
    for (F field : {F::PageWidth, F::PageHeight, F::TopMargin, F::LeftMargin})
        if (Form->Box(field)->hasFocus())
            return false;
    return true;
}

bool SelectTemplateFlyout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SearchTB && event->type() == QEvent::FocusOut)
        TextBox_LostFocus_1();
    // The event is passed on, so the search box still does its own work on losing the focus.
    return PanelPage::eventFilter(watched, event);
}

void SelectTemplateFlyout::setItems(QList<std::shared_ptr<LabelDataItem>> items)
{
    m_items = std::move(items);
    // Clearing would otherwise signal a row change for each refill. The list is left with no
    // chosen row, so callers go on to selectFirst.
    const QSignalBlocker blocker(itemListView);
    itemListView->clear();
    const bool wide = TwoColumns();
    for (const auto& item : std::as_const(m_items)) {
        auto* entry = new QListWidgetItem(ItemText(*item, wide), itemListView);
        entry->setToolTip(item->ProductDesc());
        entry->setSizeHint(QSize(0, 48));
    }
}

// Chooses row 0 with the signal blocked and then calls the handler itself, so the preview is drawn
// exactly once, even if row 0 was already current. An empty list keeps the last preview.
void SelectTemplateFlyout::selectFirst()
{
    if (m_items.isEmpty())
        return;
    {
        const QSignalBlocker blocker(itemListView);
        itemListView->setCurrentRow(0);
    }
    itemListView_SelectionChanged_1();
}

// Refills the list from the chosen category and brand. Without both, or when they name no group,
// the list stays as it was.
void SelectTemplateFlyout::UpdateCombo()
{
    if (comboBoxCategories->currentIndex() < 0 || comboBoxSubCategories->currentIndex() < 0)
        return;
    // The group's key is the two texts joined with nothing between them, so "Labels" and
    // "Standard" look up "LabelsStandard".
    const auto group =
        LabelDataSource::GetGroup(comboBoxCategories->currentText() + comboBoxSubCategories->currentText());
    if (!group)
        return;
    // A search still shown in its box narrows the new brand's list too.
    const QString text = SearchTB->text();
    if (TemplateSearch::Searches(text)) {
        const XSingleton& state = XSingleton::Instance();
        setItems(TemplateSearch::Search(*group, text, state.Units, state.systemprovider));
    } else {
        setItems(group->Items().Items());
    }
}

void SelectTemplateFlyout::comboBoxCategories_SelectionChanged_1()
{
    const QString name = comboBoxCategories->currentText();
    std::shared_ptr<Rad::Iviru::Value::CategoryVO> found;
    for (const auto& category : *LabelDataSource::GetCategories())
        if (category->CategoryName == name)
            found = category;
    {
        // Each clear and first insertion would signal a new brand and reload the templates;
        // blocked, the whole refill costs one UpdateCombo below.
        const QSignalBlocker blocker(comboBoxSubCategories);
        comboBoxSubCategories->clear();
        int standard = -1;
        if (found)
            for (const auto& brand : found->SubCategories) {
                comboBoxSubCategories->addItem(brand->SubCategoryName);
                if (brand->SubCategoryName == QLatin1String("Standard"))
                    standard = comboBoxSubCategories->count() - 1;
            }
        // Prefers the "Standard" brand: added fifth, it makes the count 5 and the index 4. Without
        // such a brand the index is -1 and no brand is chosen.
        comboBoxSubCategories->setCurrentIndex(standard);
    }
    UpdateCombo();
    selectFirst();
}

void SelectTemplateFlyout::comboBoxSubCategories_SelectionChanged_1()
{
    UpdateCombo();
    selectFirst();
}

void SelectTemplateFlyout::TextBox_TextChanged_1(const QString& text)
{
    // A text that is not searched for leaves the list as it stands. The full list comes back when
    // the focus leaves the emptied box or when another brand is chosen.
    if (!TemplateSearch::Searches(text))
        return;
    UpdateCombo();
    selectFirst();
}

void SelectTemplateFlyout::TextBox_LostFocus_1()
{
    // Only an emptied box reloads; a search text left in the box keeps its results and the chosen
    // row.
    if (!SearchTB->text().isEmpty())
        return;
    UpdateCombo();
    selectFirst();
}

void SelectTemplateFlyout::drawPreview(SheetPreview::View& view, const PageVO& page, const LabelVO& label)
{
    // Only the exact word "Landscape" turns the drawing; other layout values, an empty one
    // included, count as upright.
    view.Show(SheetPreview::Build(SheetPreview::Compute(page, label, SheetPreview::Style::Template), nullptr,
                                  label.Layout == QLatin1String("Landscape")));
}

void SelectTemplateFlyout::itemListView_SelectionChanged_1()
{
    const auto item = SelectedTemplate();
    // With no row chosen the last drawing and caption stay.
    if (!item)
        return;
    const auto page = item->PageVO();
    const auto label = item->LabelVO();
    PreviewTB->setText(SheetPreview::IsLabelRollOneByOne(page->Media) ? QStringLiteral("Preview - Label Roll")
                                                                      : QStringLiteral("Preview"));
    drawPreview(*m_preview, *page, *label);
}

// Asks before the current document is replaced. The answer is compared by the button's label, so
// the text "OK" must match in both places, and the two indexes below must follow the order of
// Commands.
bool SelectTemplateFlyout::confirm()
{
    platform::MessageDialog dialog(QStringLiteral("Please confirm that you want to create a new label."),
                                   QStringLiteral("Create New Label"));
    dialog.Commands = {platform::UICommand{QStringLiteral("OK"), 0}, platform::UICommand{QStringLiteral("Cancel"), 1}};
    dialog.DefaultCommandIndex = 0;
    dialog.CancelCommandIndex = 1;
    proceedNew = dialog.ShowAsync().Label == QLatin1String("OK");
    return proceedNew;
}

// Makes the given records the document's own, so callers must pass ones that nothing else will go
// on using. The sheet and a fresh background are stored before InitAll, which sets the designer up
// for the new document.
void SelectTemplateFlyout::createLabel(std::shared_ptr<PageVO> page, std::shared_ptr<LabelVO> label)
{
    XSingleton& state = XSingleton::Instance();
    state.PageVO = std::move(page);
    state.LabelVO = std::move(label);
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
    rootPage.InitAll();
    GoBack();
    // Whatever the history held belongs to the previous document; the new empty label is its first state.
    rootPage.ClearUndoRedo();
    // Saved after the clearing, which would otherwise remove this state too.
    rootPage.SaveStateForUndo();
}

void SelectTemplateFlyout::Button_Tapped_1()
{
    const auto item = SelectedTemplate();
    // The selection is tested first, so without a template the question is not asked.
    if (!item || !confirm())
        return;
    // Copies: nothing done to the document's sheet can reach the catalogue.
    createLabel(item->PageVO()->Clone(), item->LabelVO()->Clone());
}

void SelectTemplateFlyout::Button_Tapped_Customize()
{
    const auto item = SelectedTemplate();
    if (!item)
        return;
    FlyoutContent->hide();
    FlyoutContentX->show();
    // These records are not cloned, so they are only to be read here; a changed sheet comes from
    // the form's check as records of its own.
    localPageVO = item->PageVO();
    localLabelVO = item->LabelVO();
    drawPreview(*m_previewX, *localPageVO, *localLabelVO);
    // Set for every kind of stock, even when the combo is hidden just below, because the check
    // reads the layout from it.
    designModeCombo->setCurrentIndex(localLabelVO->Layout == QLatin1String("Landscape") ? 1 : 0);
    const bool roll = SheetPreview::IsLabelRollOneByOne(localPageVO->Media);
    designModeCombo->setVisible(roll);
    layoutTB->setVisible(roll);
    // The same test that offers the layout choice also locks the counts, so a one-by-one roll
    // cannot be given more labels.
    Form->SetCountsReadOnly(roll);
    const SheetLimits::Unit unit = SheetLimits::UnitOf(XSingleton::Instance().Units);
    // The units are named only where there is room: a window 1000 wide gets the short title, one
    // 1024 wide the long one.
    HeaderName()->setText(WindowWidth() < 1024 ? QStringLiteral("Customize Template")
                          : unit == SheetLimits::Unit::Centimeters
                              ? QStringLiteral("Customize Template - Units in Centimeters")
                              : QStringLiteral("Customize Template - Units in Inches"));
    Form->Fill(*localPageVO, *localLabelVO, unit);
    Form->InitColors();
}

// Serves both form buttons: each press checks the numbers and redraws the sheet, and with create
// set it goes on to the question and the new label.
void SelectTemplateFlyout::Button_Tapped_Custom1(bool create)
{
    // Null until a template has been handed to the form by Button_Tapped_Customize.
    if (!localPageVO)
        return;
    // The form supplies the numbers, while the media comes from the chosen template and the layout
    // from the combo.
    const SheetLimits::Result result =
        Form->Check(SheetLimits::UnitOf(XSingleton::Instance().Units), localPageVO->Media,
                    designModeCombo->currentIndex() == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    // Rejected numbers stop here, leaving the last drawing and the document untouched.
    if (!result.Accepted())
        return;
    drawPreview(*m_previewX, *result.page, *result.label);
    // Uses the checked records without cloning, unlike Button_Tapped_1, whose records come from
    // the catalogue.
    if (create && confirm())
        createLabel(result.page, result.label);
}

void SelectTemplateFlyout::MySettingsBackClicked()
{
    if (!CustomFormShown()) {
        GoBack();
        return;
    }
    // Only the visibility changes, so the list returns with the category, brand, search and row it
    // had.
    FlyoutContent->show();
    FlyoutContentX->hide();
}

} // namespace ApplicationSettings
