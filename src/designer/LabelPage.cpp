#include "designer/LabelPage.h"
#include "designer/PanelHost.h"

#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XShape.h"
#include "designer/DesignerView.h"
#include "designer/RulerWidget.h"
#include "platform/ApplicationData.h"
#include "platform/MessageDialog.h"
#include "templates/LabelDataSource.h"

#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

const QString DefaultTemplate = QStringLiteral("119482 Business Card");

const char* const TipsText =
    "Tips \n\n"
    "1. You can create an object by selecting a Shape on the Toolbar below and then dragging your finger or mouse "
    "on the label. \n\n"
    "2. You can double tap or click on an object to bring up the Properties dialog. \n\n"
    "3. You can use the Two-Finger drag to scroll a label when using a touch device.";

// Reads a counter: its stored value when it reads as a number, else the start value is written.
int readOrWrite(platform::SettingsContainer& settings, const QString& key, int start, const QVariant& firstValue,
                bool* present = nullptr)
{
    const std::optional<int> stored = settings.contains(key) ? settings.intValue(key) : std::nullopt;
    if (present)
        *present = stored.has_value();
    if (stored)
        return *stored;
    settings.setValue(key, firstValue);
    return start;
}

bool readOrWriteBool(platform::SettingsContainer& settings, const QString& key, bool start, const QVariant& firstValue)
{
    const std::optional<bool> stored = settings.contains(key) ? settings.boolValue(key) : std::nullopt;
    if (stored)
        return *stored;
    settings.setValue(key, firstValue);
    return start;
}

} // namespace

LabelPage::LabelPage()
{
    // Field start values that are not plain initialisers.
    currentStrokeColor = PageGeometry::Black();
    currentFillColor = PageGeometry::Transparent();
    currentStartColor = PageGeometry::White();
    currentEndColor = QColor::fromRgba(0xFF4682B4u); // SteelBlue
    currentStrokeStyle = QStringLiteral("Solid");
    currentFillStyle = QStringLiteral("Solid");
    currentGradientDirection = QStringLiteral("Forward Diagonal");
    ClipboardList = std::make_shared<XShapeCollection>();

    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    canvasState.RootPage = this;
    if (!canvasState.LabelBackground)
        canvasState.LabelBackground = std::make_shared<XBackground>();

    XSingleton& state = XSingleton::Instance();
    state.SnapToGrid = false;
    state.DisplayGrid = true;
    state.Units = QStringLiteral("Inches");
    state.DivisionsPerInch = 4;

    InitializeComponent();
    new DockedPanelHost(*this); // a child of the page; it attaches itself
    state.SaveUndoState = true;

    localSettings = &platform::ApplicationData::Current().LocalSettings();
    platform::SettingsContainer& settings = *localSettings;

    // Usage counters.
    state.UseCount = readOrWrite(settings, LOCALSETTINGSUSECOUNT, 0, QStringLiteral("0"));
    bool launchPresent = false;
    state.LaunchCount = readOrWrite(settings, LOCALSETTINGSLAUNCHCOUNT, 1, QStringLiteral("1"), &launchPresent);
    if (launchPresent && state.LaunchCount < LAUNCHCOUNTLIMIT) {
        ++state.LaunchCount;
        settings.setValue(LOCALSETTINGSLAUNCHCOUNT, QString::number(state.LaunchCount));
    }
    state.Prompted = readOrWriteBool(settings, LOCALSETTINGSPROMPTED, false, false);

    // Grid settings.
    state.DisplayGrid = readOrWriteBool(settings, LOCALSETTINGSDISPLAYGRID, state.DisplayGrid, QStringLiteral("True"));
    state.SnapToGrid = readOrWriteBool(settings, LOCALSETTINGSSNAPTOGRID, state.SnapToGrid, QStringLiteral("False"));
    if (const std::optional<QString> units =
            settings.contains(LOCALSETTINGSUNITS) ? settings.stringValue(LOCALSETTINGSUNITS) : std::nullopt)
        state.Units = *units;
    else
        settings.setValue(LOCALSETTINGSUNITS, state.Units);
    bool divisionsPresent = false;
    state.DivisionsPerInch =
        readOrWrite(settings, LOCALSETTINGSGRIDSIZE, state.DivisionsPerInch, QStringLiteral("4"), &divisionsPresent);
    if (!divisionsPresent)
        displayTips = true;
    if (state.DivisionsPerInch < 1) {
        state.DivisionsPerInch = 1;
        settings.setValue(LOCALSETTINGSGRIDSIZE, 1);
    }
    settings.sync();

    if (const auto item = Data::LabelDataSource::GetItem(DefaultTemplate)) {
        state.PageVO = item->PageVO();
        state.LabelVO = item->LabelVO();
    }

    InitAll();
    GotoState();
}

LabelPage::~LabelPage()
{
    // Panels call back into the page while they close: they go while the page is still whole.
    delete findChild<DockedPanelHost*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_touchDelay)
        m_touchDelay->stop();
    OnNavigatedFrom({});
    // The view reports size and scroll changes to this page, which is no longer whole once its widget
    // children are destroyed; it goes first.
    delete mainScroller;
    mainScroller = nullptr;
    detachCanvasFromScene();
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    if (canvasState.XShapeList == ShapeList)
        canvasState.XShapeList.reset();
    if (canvasState.XSelectionList == SelectionList)
        canvasState.XSelectionList.reset();
}

void LabelPage::detachCanvasFromScene()
{
    if (mainCanvas && m_scene)
        m_scene->RemoveElement(mainCanvas);
}

void LabelPage::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    platform::Page::OnNavigatedTo(e);
    if (m_keyDown)
        return;
    platform::CoreWindow& core = platform::CoreWindow::For(*window());
    m_keyDown = connect(&core, &platform::CoreWindow::AcceleratorKeyActivated, this,
                        [this](platform::AcceleratorKeyEventArgs& args) {
                            if (args.EventType == platform::CoreAcceleratorKeyEventType::KeyDown)
                                CoreWindow_KeyDown(args);
                            else if (args.EventType == platform::CoreAcceleratorKeyEventType::KeyUp)
                                CoreWindow_KeyUp(args);
                        });
}

void LabelPage::OnNavigatedFrom(const platform::NavigationEventArgs&)
{
    disconnect(m_keyDown);
    m_keyDown = {};
}

void LabelPage::resizeEvent(QResizeEvent* event)
{
    platform::Page::resizeEvent(event);
    GotoState();
}

void LabelPage::leaveEvent(QEvent* event)
{
    platform::Page::leaveEvent(event);
    mainGrid_PointerExited_1(PointerArgs::Device::Mouse);
}

bool LabelPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BottomBar && event->type() == QEvent::MouseButtonRelease)
        BottomBar_PointerReleased_1();
    return platform::Page::eventFilter(watched, event);
}

void LabelPage::OnLoaded()
{
    // The page is made before it has its place in the window; once shown, the start zoom fits the window it
    // is shown in, unless the user has zoomed already.
    if (zoomfactor == m_startZoom) {
        const double fitted = StartZoom();
        if (fitted != zoomfactor) {
            redrawAtZoom(fitted);
            m_startZoom = fitted;
        }
    }
    pageRoot_Loaded();
}

void LabelPage::pageRoot_Loaded()
{
    XSingleton& state = XSingleton::Instance();
    // Captions of the label kind stay as built; the symbol tool belongs to the other kinds.
    SymbolButton->setVisible(false);
    BottomBar->setVisible(true);

    SaveStateForUndo();
    documentStarts();

    OpenHandedOverDocument();
    state.GalleryAction = QStringLiteral("");

    if (displayTips) {
        platform::MessageDialog tips(QString::fromLatin1(TipsText));
        tips.Commands.append(platform::UICommand{QStringLiteral("OK"), {}});
        DisplayingPopup = true;
        tips.ShowAsync();
        DisplayingPopup = false;
        displayTips = false;
    } else if (!state.Prompted && state.LaunchCount >= LAUNCHCOUNTLIMIT && state.UseCount >= USECOUNTLIMIT) {
        // The label kind asks for no rating; it only remembers that the moment has come.
        state.Prompted = true;
        localSettings->setValue(LOCALSETTINGSPROMPTED, true);
        localSettings->sync();
    }

    for (const std::shared_ptr<XShape>& shape : *ShapeList)
        shape->CleanUpCache();
}

void LabelPage::GotoState()
{
    // Panels fit themselves to the window here once the page hosts them. The bar keeps what works: in a
    // narrow window the commands that are not available yet step aside.
    const bool roomForAll = width() >= WideBarWidth;
    int shrinkable = 0;
    for (QToolButton* button : m_commandButtons) {
        // Undo, Redo and Paste work; they are only idle when there is nothing for them.
        const bool idleOnly = button == UndoButton || button == RedoButton || button == PasteButton;
        if (!button->isEnabled() && !idleOnly)
            button->setVisible(roomForAll);
        if (button != BarcodeButton && button->parentWidget() == BottomBar) {
            button->setMinimumWidth(WideButtonWidth);
            shrinkable += button->isHidden() ? 0 : 1;
        }
    }
    // Where the whole bar does not fit, the commands stand a little closer together (they stay as tall), so
    // that it fits where it can.
    const int excess = BottomBar->minimumSizeHint().width() - width();
    if (excess > 0 && shrinkable > 0) {
        const int narrower = std::max(NarrowButtonWidth, WideButtonWidth - (excess + shrinkable - 1) / shrinkable);
        for (QToolButton* button : m_commandButtons) {
            if (button != BarcodeButton && button->parentWidget() == BottomBar)
                button->setMinimumWidth(narrower);
        }
    }
    if (m_bottomBarScroller) {
        const bool barFits = width() >= BottomBar->minimumSizeHint().width();
        const int scrollBar = barFits ? 0 : m_bottomBarScroller->horizontalScrollBar()->sizeHint().height();
        m_bottomBarScroller->setFixedHeight(BottomBar->sizeHint().height() + scrollBar);
    }
}

// ---- Wiring ----

QToolButton* LabelPage::makeButton(const QString& name, const QString& icon, const QString& tip, bool checkable)
{
    auto* button = new QToolButton(BottomBar);
    button->setObjectName(name);
    const QString file = platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/") + icon
                         + QStringLiteral(".svg");
    button->setIcon(QIcon(file));
    button->setIconSize(QSize(30, 30));
    button->setMinimumSize(QSize(52, 52));
    button->setToolTip(tip);
    button->setAccessibleName(tip.section(QLatin1Char('('), 0, 0).trimmed());
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    m_commandButtons.append(button);
    return button;
}

void LabelPage::InitializeComponent()
{
    if (m_contentLoaded)
        return;
    m_contentLoaded = true;
    setObjectName(QStringLiteral("pageRoot"));

    mainGrid = this;
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(0);

    RulerHorzCanvas = new RulerWidget(Qt::Horizontal, this);
    RulerHorzCanvas->setObjectName(QStringLiteral("RulerHorzCanvas"));
    RulerHorzCanvas->setFixedHeight(int(rulerHeight));
    RulerVertCanvas = new RulerWidget(Qt::Vertical, this);
    RulerVertCanvas->setObjectName(QStringLiteral("RulerVertCanvas"));
    RulerVertCanvas->setFixedWidth(int(rulerWidth));

    m_scene = new platform::ui::ElementScene(this);
    // The designer finds objects under the pointer itself. A scene index would be updated on every move and
    // every rebuilt element, and taking an item out of the scene before the index is built scans all items:
    // with thousands of objects that costs more than the index saves when painting.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    mainScroller = new DesignerView(*this, this);
    mainScroller->setObjectName(QStringLiteral("mainScroller"));
    mainScroller->setScene(m_scene);
    mainScroller->setBackgroundBrush(QColor(0xE6, 0xE6, 0xE6));

    BottomBar = new QWidget(this);
    BottomBar->setObjectName(QStringLiteral("BottomBar"));
    BottomBar->setAttribute(Qt::WA_StyledBackground);
    BottomBar->setStyleSheet(
        QStringLiteral("#BottomBar { background: #F3F3F3; border-top: 1px solid #C8C8C8; }"
                       "QToolButton { border: 1px solid transparent; border-radius: 6px; padding: 4px; }"
                       "QToolButton:hover { background: #E6E6E6; }"
                       "QToolButton:checked { background: #D3D3D3; border-color: #A0A0A0; }"
                       "QToolButton::menu-button { width: 16px; border: none; }"));
    auto* bar = new QHBoxLayout(BottomBar);
    bar->setContentsMargins(8, 4, 8, 4);
    bar->setSpacing(2);
    auto separator = [&] {
        auto* line = new QFrame(BottomBar);
        line->setFrameShape(QFrame::VLine);
        line->setStyleSheet(QStringLiteral("color: #C8C8C8;"));
        bar->addSpacing(6);
        bar->addWidget(line);
        bar->addSpacing(6);
    };

    // The bar's commands in their groups: tools, editing, view, document. A command without a handler comes
    // with a later part of the program and is shown disabled, saying so.
    struct Command {
        QToolButton* LabelPage::*field;
        const char* name;
        const char* icon;
        const char* tip;
        bool tool;
        void (LabelPage::*handler)();
        int group;
    };
    static const Command commands[] = {
        {&LabelPage::HandButton, "HandButton", "hand", "Select: pick, move, resize and rotate objects", true,
         &LabelPage::HandClick, 0},
        {&LabelPage::RectangleButton, "RectangleButton", "rectangle", "Rectangle: drag on the label to draw one", true,
         &LabelPage::RectangleClick, 0},
        {&LabelPage::EllipseButton, "EllipseButton", "ellipse", "Ellipse: drag on the label to draw one", true,
         &LabelPage::EllipseClick, 0},
        {&LabelPage::LineButton, "LineButton", "line", "Line: drag on the label to draw one", true,
         &LabelPage::LineClick, 0},
        {&LabelPage::TextButton, "TextButton", "text", "Text: drag on the label to place a text", true,
         &LabelPage::TextClick, 0},
        {&LabelPage::ImageButton, "ImageButton", "picture", "Picture: drag on the label, then pick a file or clip art",
         true, &LabelPage::ImageClick, 0},
        {&LabelPage::BarcodeButton, "BarcodeButton", "barcode",
         "Barcode: drag on the label to place one (arrow: choose the kind)", true, &LabelPage::BarcodeClick, 0},
        {&LabelPage::SymbolButton, "SymbolButton", "symbol", "Symbol: drag on the label to place an ornament", true,
         &LabelPage::SymbolClick, 0},
        {&LabelPage::UndoButton, "UndoButton", "undo", "Undo (Ctrl+Z)", false, &LabelPage::UndoClick, 1},
        {&LabelPage::RedoButton, "RedoButton", "redo", "Redo (Ctrl+Y)", false, &LabelPage::RedoClick, 1},
        {&LabelPage::CutButton, "CutButton", "cut", "Cut (Ctrl+X)", false, &LabelPage::CutClick, 1},
        {&LabelPage::CopyButton, "CopyButton", "copy", "Copy (Ctrl+C)", false, &LabelPage::CopyClick, 1},
        {&LabelPage::PasteButton, "PasteButton", "paste", "Paste (Ctrl+V)", false, &LabelPage::PasteClick, 1},
        {&LabelPage::DeleteButton, "DeleteButton", "delete", "Delete the selected objects (Delete)", false,
         &LabelPage::DeleteClick, 1},
        {&LabelPage::ZoomOutButton, "ZoomOutButton", "zoom-out", "Zoom out (Ctrl+-)", false, &LabelPage::ZoomOutClick,
         2},
        {&LabelPage::ZoomInButton, "ZoomInButton", "zoom-in", "Zoom in (Ctrl+=)", false, &LabelPage::ZoomInClick, 2},
        {&LabelPage::GridSetupButton, "GridSetupButton", "grid", "Grid and units", false, nullptr, 2},
        {&LabelPage::NewButton, "NewButton", "new", "New label", false, nullptr, 3},
        {&LabelPage::OpenButton, "OpenButton", "open", "Open a label (Ctrl+O)", false, &LabelPage::OpenClick, 3},
        {&LabelPage::SaveButton, "SaveButton", "save", "Save the label (Ctrl+S)", false, &LabelPage::SaveClick, 3},
        {&LabelPage::PrintButton, "PrintButton", "print", "Preview, print and export the labels (Ctrl+P)", false,
         &LabelPage::PreviewClick, 3},
        {&LabelPage::PropertyButton, "PropertyButton", "properties", "Properties of the selection", false, nullptr, 3},
    };
    int group = 0;
    for (const Command& c : commands) {
        if (c.group != group) {
            if (c.group == 2)
                bar->addStretch(1);
            else
                separator();
            group = c.group;
        }
        QString tip = QString::fromUtf8(c.tip);
        if (!c.handler)
            tip += QStringLiteral(" — not available in this version yet");
        QToolButton* button = makeButton(QString::fromLatin1(c.name), QString::fromLatin1(c.icon), tip, c.tool);
        this->*c.field = button;
        bar->addWidget(button);
        if (!c.handler) {
            button->setEnabled(false);
            continue;
        }
        // The command, then the clean-up of a gesture left open elsewhere.
        const auto handler = c.handler;
        connect(button, &QToolButton::clicked, this, [this, handler] {
            (this->*handler)();
            Grid_PointerReleased_1();
        });
    }
    HandButton->setChecked(true);

    // The document's data commands sit with help at the top right, so the bottom bar keeps to one screen width.
    // They wait, disabled, for the panel host.
    const struct {
        QToolButton* LabelPage::*field;
        const char* name;
        const char* icon;
        const char* tip;
    } appBar[] = {
        {&LabelPage::SetupFieldsCommandButton, "SetupFieldsCommandButton", "fields",
         "Counters, free fields and spreadsheet columns"},
        {&LabelPage::ImportContactsCommandButton, "ImportContactsCommandButton", "contacts",
         "Contacts: import them for contact fields"},
        {&LabelPage::SetupPhotosCommandButton, "SetupPhotosCommandButton", "size", "Size of the selected objects"},
    };
    for (const auto& c : appBar) {
        QToolButton* button =
            makeButton(QString::fromLatin1(c.name), QString::fromLatin1(c.icon),
                       QString::fromUtf8(c.tip) + QStringLiteral(" — not available in this version yet"), false);
        m_commandButtons.removeOne(button); // not a bar button: the narrow-bar rule does not hide it
        button->setParent(this);
        button->setEnabled(false);
        button->show();
        this->*c.field = button;
        m_appBarButtons.append(button);
    }
    auto* preview = new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this);
    preview->setContext(Qt::WidgetWithChildrenShortcut);
    connect(preview, &QShortcut::activated, this, [this] {
        if (!DisplayingPopup)
            PreviewClick();
    });

    auto* kinds = new QMenu(BarcodeButton);
    kinds->setObjectName(QStringLiteral("BarcodeKindMenu"));
    // What the menu says, and the symbology the barcode object knows it by.
    const QList<QPair<QString, QString>> symbologies{{QStringLiteral("Code 39"), QStringLiteral("Code 39")},
                                                     {QStringLiteral("Code 128"), QStringLiteral("Code 128 Auto")},
                                                     {QStringLiteral("QR Code"), QStringLiteral("QR Code")}};
    for (const auto& [label, name] : symbologies) {
        QAction* action = kinds->addAction(label);
        action->setObjectName(QStringLiteral("BarcodeKind ") + label);
        connect(action, &QAction::triggered, this, [this, name = name] {
            SetNextBarcodeName(name);
            BarcodeClick();
            Grid_PointerReleased_1();
        });
    }
    BarcodeButton->setMenu(kinds);
    BarcodeButton->setPopupMode(QToolButton::MenuButtonPopup);
    BarcodeButton->setMinimumWidth(68);

    // Hidden from the start in the label kind (the page load hides it again), so that the bar never asks for
    // more than the window it starts in.
    SymbolButton->setVisible(false);

    // Stacking, alignment and fitting, beside the other editing commands.
    ArrangeButton = makeArrangeButton();
    bar->insertWidget(bar->indexOf(DeleteButton) + 1, ArrangeButton);

    connect(RulerHorzCanvas, &RulerWidget::PointerReleased, this, &LabelPage::RulerHorzCanvas_PointerReleased_1);
    connect(RulerVertCanvas, &RulerWidget::PointerReleased, this, &LabelPage::RulerHorzCanvas_PointerReleased_1);
    // The layout may size the view before the rulers: each ruler also follows its own new length.
    for (RulerWidget* ruler : {RulerHorzCanvas, RulerVertCanvas})
        connect(ruler, &RulerWidget::Resized, this, &LabelPage::mainScroller_SizeChanged);

    BottomBar->installEventFilter(this);

    m_gridLayout->addWidget(RulerHorzCanvas, 0, 0, 1, 2);
    m_gridLayout->addWidget(RulerVertCanvas, 1, 0);
    m_gridLayout->addWidget(mainScroller, 1, 1);
    // A window narrower than the bar scrolls the bar sideways instead of being held wider; GotoState gives the
    // scroll bar its room when it shows.
    m_bottomBarScroller = new QScrollArea(this);
    m_bottomBarScroller->setObjectName(QStringLiteral("BottomBarScroller"));
    m_bottomBarScroller->setFrameShape(QFrame::NoFrame);
    m_bottomBarScroller->setWidgetResizable(true);
    m_bottomBarScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bottomBarScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_bottomBarScroller->setWidget(BottomBar);
    m_gridLayout->addWidget(m_bottomBarScroller, 2, 0, 1, 2);
    m_gridLayout->setRowStretch(1, 1);
    m_gridLayout->setColumnStretch(1, 1);

    m_touchDelay = new QTimer(this);
    m_touchDelay->setSingleShot(true);
    m_touchDelay->setInterval(35);

    InitializeDocumentCommands();
}

} // namespace Rad::Iviru::XCanvas
