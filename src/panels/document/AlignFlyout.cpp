/*
 * Builds the panel that aligns, reorders and fits on the designer page, and forwards button clicks
 * to a designer interface. The constructor makes a list and a button for each of the three jobs
 * and connects them; loading the panel reads the selection count and marks which buttons may act;
 * a click turns the chosen row into its action text and passes that on. The rows shown and the
 * texts sent come from the same static functions, so a row number means the same entry in both.
 */
#include "panels/document/AlignFlyout.h"

#include "designer/LabelPage.h"
#include "panels/object/EditControls.h"
#include "panels/object/PanelWidgets.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

namespace {

// Adapter that lets the panel work on the real page through the abstract designer. It keeps a
// reference, so the page has to outlive it.
class LabelPageAlignDesigner : public AlignPanelDesigner {
public:
    explicit LabelPageAlignDesigner(Rad::Iviru::XCanvas::LabelPage& page) : m_page(page) {}
    void AlignAction(const QString& action) override { m_page.AlignAction(action); }
    void OrderAction(const QString& action) override { m_page.OrderAction(action); }
    void FitAction(const QString& action) override { m_page.FitAction(action); }
    void SaveStateForUndo() override { m_page.SaveStateForUndo(); }
    // A page without a selection list counts as having nothing selected.
    int SelectionCount() const override { return m_page.SelectionList ? int(m_page.SelectionList->size()) : 0; }

private:
    Rad::Iviru::XCanvas::LabelPage& m_page;
};

struct AlignBridge {
    explicit AlignBridge(Rad::Iviru::XCanvas::LabelPage& page) : bridge(page) {}
    LabelPageAlignDesigner bridge;
};

// The order of the bases matters: AlignBridge comes first, so the adapter exists when AlignFlyout
// is given its address, and it is destroyed last, so the panel can still reach the page while its
// destructor closes it.
class PageAlignPanel : private AlignBridge, public AlignFlyout {
public:
    explicit PageAlignPanel(Rad::Iviru::XCanvas::LabelPage& page) : AlignBridge(page), AlignFlyout(&bridge, &page) {}
};

// Makes a list tall enough to show its entries without scrolling: four entries give 4 *
// TouchHeight + 4 pixels. The parent widget owns the list.
QListWidget* makeList(QWidget* parent, const QString& name, const QStringList& entries, const QString& tip)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    for (const QString& entry : entries)
        (new QListWidgetItem(entry, list))->setSizeHint(QSize(0, TouchHeight));
    list->setFixedHeight(int(entries.size()) * TouchHeight + 4);
    return list;
}

} // namespace

std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeAlignPanel(Rad::Iviru::XCanvas::LabelPage& page)
{
    return std::make_unique<PageAlignPanel>(page);
}

QStringList AlignFlyout::AlignActions()
{
    return {QStringLiteral("Left"),       QStringLiteral("Right"),        QStringLiteral("Top"),
            QStringLiteral("Bottom"),     QStringLiteral("Left Margin"),  QStringLiteral("Right Margin"),
            QStringLiteral("Top Margin"), QStringLiteral("Bottom Margin")};
}

QStringList AlignFlyout::OrderActions()
{
    return {QStringLiteral("Up"), QStringLiteral("Front"), QStringLiteral("Down"), QStringLiteral("Back")};
}

QStringList AlignFlyout::FitActions()
{
    return {QStringLiteral("Fit Width"), QStringLiteral("Fit Height"), QStringLiteral("Fit Both")};
}

AlignFlyout::AlignFlyout(AlignPanelDesigner* designer, QWidget* windowSource)
    : PanelPage(QStringLiteral("Align and Order"), windowSource), rootPage(designer)
{
    setObjectName(QStringLiteral("AlignFlyout"));
    QVBoxLayout* content = FirstGroup();
    // Adds one caption, list and button to the column; the same caption text labels the heading
    // and the button. The order of the calls below is the order from top to bottom.
    const auto section = [&](const QString& caption, QListWidget* list, QToolButton* button) {
        content->addWidget(PanelCaption(QString(), caption, this));
        content->addWidget(list);
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        content->addWidget(button);
    };
    AlignList = makeList(this, QStringLiteral("AlignList"), AlignActions(),
                         QStringLiteral("Align the selected objects with each other or with the label's edges"));
    AlignButton = PanelWidgets::MakeButton(this, QStringLiteral("AlignButton"), QStringLiteral("align-left"),
                                           QStringLiteral("Align the selected objects as chosen (Ctrl+L)"));
    AlignButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    OrderList = makeList(this, QStringLiteral("OrderList"), OrderActions(),
                         QStringLiteral("Move the selected object in the stacking order"));
    OrderButton = PanelWidgets::MakeButton(this, QStringLiteral("OrderButton"), QStringLiteral("order"),
                                           QStringLiteral("Change the stacking order as chosen (Ctrl+R)"));
    OrderButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    FitList = makeList(this, QStringLiteral("FitList"), FitActions(), QStringLiteral("Zoom the view to the label"));
    FitButton = PanelWidgets::MakeButton(this, QStringLiteral("FitButton"), QStringLiteral("fit"),
                                         QStringLiteral("Zoom as chosen (Ctrl+F)"));
    FitButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    section(QStringLiteral("Align"), AlignList, AlignButton);
    section(QStringLiteral("Order"), OrderList, OrderButton);
    section(QStringLiteral("Fit"), FitList, FitButton);
    connect(AlignButton, &QToolButton::clicked, this, &AlignFlyout::AlignClick);
    connect(OrderButton, &QToolButton::clicked, this, &AlignFlyout::OrderClick);
    connect(FitButton, &QToolButton::clicked, this, &AlignFlyout::FitClick);
}

// Closing happens here rather than in a base destructor, while this class's members and overrides
// still exist.
AlignFlyout::~AlignFlyout()
{
    CloseIfOpen();
}

// Availability is worked out when the panel loads: with nothing selected both buttons are off,
// with one object both are on, and with three only aligning is. Without a designer the count is 0.
void AlignFlyout::pageRoot_Loaded()
{
    const int selected = rootPage ? rootPage->SelectionCount() : 0;
    SetUnavailable(AlignButton, selected < 1);
    SetUnavailable(OrderButton, selected != 1);
}

void AlignFlyout::AlignClick()
{
    // The handler tests the mark itself, so a click or shortcut that still arrives has no effect.
    if (!rootPage || IsUnavailable(AlignButton))
        return;
    // currentRow is -1 while nothing is chosen, which the range test rejects. Row 4, for example,
    // sends "Left Margin".
    if (const int row = AlignList->currentRow(); row >= 0 && row < AlignActions().size())
        rootPage->AlignAction(AlignActions().at(row));
    // Aligning records nothing itself; the panel records the one state, also with no entry chosen.
    rootPage->SaveStateForUndo();
}

// Unlike AlignClick, this asks for no undo state of its own; it only passes the action on.
void AlignFlyout::OrderClick()
{
    if (!rootPage || IsUnavailable(OrderButton))
        return;
    if (const int row = OrderList->currentRow(); row >= 0 && row < OrderActions().size())
        rootPage->OrderAction(OrderActions().at(row));
}

// There is no availability test because pageRoot_Loaded does not mark this button; fitting does
// not depend on the selection.
void AlignFlyout::FitClick()
{
    if (!rootPage)
        return;
    if (const int row = FitList->currentRow(); row >= 0 && row < FitActions().size())
        rootPage->FitAction(FitActions().at(row));
}

} // namespace ApplicationSettings
