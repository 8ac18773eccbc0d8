#include "designer/LabelPage.h"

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
#include <QTimer>
#include <QToolButton>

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
    if (const std::optional<QString> units = settings.contains(LOCALSETTINGSUNITS)
                                                 ? settings.stringValue(LOCALSETTINGSUNITS)
                                                 : std::nullopt)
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
    if (m_touchDelay)
        m_touchDelay->stop();
    OnNavigatedFrom({});
    // The scene deletes the items it holds; the canvas belongs to this page.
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

void LabelPage::OnLoaded() { pageRoot_Loaded(); }

void LabelPage::pageRoot_Loaded()
{
    XSingleton& state = XSingleton::Instance();
    // Captions of the label kind stay as built; the symbol tool belongs to the other kinds.
    SymbolButton->setVisible(false);
    BottomBar->setVisible(true);

    SaveStateForUndo();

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
    // Panels fit themselves to the window here once the page hosts them.
}

// ---- Wiring ----

QToolButton* LabelPage::makeButton(const QString& name, const QString& icon, const QString& tip, bool checkable)
{
    auto* button = new QToolButton(BottomBar);
    button->setObjectName(name);
    const QString file = platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/") +
                         icon + QStringLiteral(".svg");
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
    mainScroller = new DesignerView(*this, this);
    mainScroller->setObjectName(QStringLiteral("mainScroller"));
    mainScroller->setScene(m_scene);
    mainScroller->setBackgroundBrush(QColor(0xE6, 0xE6, 0xE6));

    BottomBar = new QWidget(this);
    BottomBar->setObjectName(QStringLiteral("BottomBar"));
    BottomBar->setAttribute(Qt::WA_StyledBackground);
    BottomBar->setStyleSheet(QStringLiteral(
        "#BottomBar { background: #F3F3F3; border-top: 1px solid #C8C8C8; }"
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
    const QString notYet = QStringLiteral(" — not available in this version yet");

    HandButton = makeButton(QStringLiteral("HandButton"), QStringLiteral("hand"),
                            QStringLiteral("Select: pick, move, resize and rotate objects"), true);
    RectangleButton = makeButton(QStringLiteral("RectangleButton"), QStringLiteral("rectangle"),
                                 QStringLiteral("Rectangle: drag on the label to draw one"), true);
    EllipseButton = makeButton(QStringLiteral("EllipseButton"), QStringLiteral("ellipse"),
                               QStringLiteral("Ellipse: drag on the label to draw one"), true);
    LineButton = makeButton(QStringLiteral("LineButton"), QStringLiteral("line"),
                            QStringLiteral("Line: drag on the label to draw one"), true);
    TextButton = makeButton(QStringLiteral("TextButton"), QStringLiteral("text"),
                            QStringLiteral("Text: drag on the label to place a text"), true);
    ImageButton = makeButton(QStringLiteral("ImageButton"), QStringLiteral("picture"),
                             QStringLiteral("Picture: drag on the label, then pick a file or clip art"), true);
    BarcodeButton = makeButton(QStringLiteral("BarcodeButton"), QStringLiteral("barcode"),
                               QStringLiteral("Barcode: drag on the label to place one (arrow: choose the kind)"),
                               true);
    SymbolButton = makeButton(QStringLiteral("SymbolButton"), QStringLiteral("symbol"),
                              QStringLiteral("Symbol: drag on the label to place an ornament"), true);
    for (QToolButton* tool : {HandButton, RectangleButton, EllipseButton, LineButton, TextButton, ImageButton,
                              BarcodeButton, SymbolButton})
        bar->addWidget(tool);

    auto* kinds = new QMenu(BarcodeButton);
    kinds->setObjectName(QStringLiteral("BarcodeKindMenu"));
    for (const QString& kind : {QStringLiteral("Code 39"), QStringLiteral("Code 128"), QStringLiteral("QR Code")}) {
        QAction* action = kinds->addAction(kind);
        action->setObjectName(QStringLiteral("BarcodeKind ") + kind);
        connect(action, &QAction::triggered, this, [this, kind] {
            SetNextBarcodeName(kind);
            BarcodeClick();
            Grid_PointerReleased_1();
        });
    }
    HandButton->setChecked(true);
    BarcodeButton->setMenu(kinds);
    BarcodeButton->setPopupMode(QToolButton::MenuButtonPopup);
    BarcodeButton->setMinimumWidth(68);

    separator();
    UndoButton = makeButton(QStringLiteral("UndoButton"), QStringLiteral("undo"), QStringLiteral("Undo (Ctrl+Z)") + notYet, false);
    RedoButton = makeButton(QStringLiteral("RedoButton"), QStringLiteral("redo"), QStringLiteral("Redo (Ctrl+Y)") + notYet, false);
    CutButton = makeButton(QStringLiteral("CutButton"), QStringLiteral("cut"), QStringLiteral("Cut (Ctrl+X)") + notYet, false);
    CopyButton = makeButton(QStringLiteral("CopyButton"), QStringLiteral("copy"), QStringLiteral("Copy (Ctrl+C)") + notYet, false);
    PasteButton = makeButton(QStringLiteral("PasteButton"), QStringLiteral("paste"), QStringLiteral("Paste (Ctrl+V)") + notYet, false);
    DeleteButton = makeButton(QStringLiteral("DeleteButton"), QStringLiteral("delete"),
                              QStringLiteral("Delete the selected objects (Delete)"), false);
    for (QToolButton* b : {UndoButton, RedoButton, CutButton, CopyButton, PasteButton, DeleteButton})
        bar->addWidget(b);
    for (QToolButton* b : {UndoButton, RedoButton, CutButton, CopyButton, PasteButton})
        b->setEnabled(false);

    bar->addStretch(1);
    ZoomOutButton = makeButton(QStringLiteral("ZoomOutButton"), QStringLiteral("zoom-out"),
                               QStringLiteral("Zoom out (Ctrl+-)"), false);
    ZoomInButton = makeButton(QStringLiteral("ZoomInButton"), QStringLiteral("zoom-in"),
                              QStringLiteral("Zoom in (Ctrl+=)"), false);
    GridSetupButton = makeButton(QStringLiteral("GridSetupButton"), QStringLiteral("grid"),
                                 QStringLiteral("Grid and units") + notYet, false);
    for (QToolButton* b : {ZoomOutButton, ZoomInButton, GridSetupButton})
        bar->addWidget(b);
    GridSetupButton->setEnabled(false);

    separator();
    NewButton = makeButton(QStringLiteral("NewButton"), QStringLiteral("new"), QStringLiteral("New label") + notYet, false);
    OpenButton = makeButton(QStringLiteral("OpenButton"), QStringLiteral("open"), QStringLiteral("Open a label") + notYet, false);
    SaveButton = makeButton(QStringLiteral("SaveButton"), QStringLiteral("save"), QStringLiteral("Save the label") + notYet, false);
    PrintButton = makeButton(QStringLiteral("PrintButton"), QStringLiteral("print"), QStringLiteral("Preview and print") + notYet, false);
    PropertyButton = makeButton(QStringLiteral("PropertyButton"), QStringLiteral("properties"),
                                QStringLiteral("Properties of the selection") + notYet, false);
    for (QToolButton* b : {NewButton, OpenButton, SaveButton, PrintButton, PropertyButton}) {
        bar->addWidget(b);
        b->setEnabled(false);
    }

    // Command clicks, then the clean-up of a gesture left open elsewhere.
    auto wire = [this](QToolButton* button, void (LabelPage::*handler)()) {
        connect(button, &QToolButton::clicked, this, [this, handler] {
            (this->*handler)();
            Grid_PointerReleased_1();
        });
    };
    wire(HandButton, &LabelPage::HandClick);
    wire(RectangleButton, &LabelPage::RectangleClick);
    wire(EllipseButton, &LabelPage::EllipseClick);
    wire(LineButton, &LabelPage::LineClick);
    wire(TextButton, &LabelPage::TextClick);
    wire(ImageButton, &LabelPage::ImageClick);
    wire(BarcodeButton, &LabelPage::BarcodeClick);
    wire(SymbolButton, &LabelPage::SymbolClick);
    wire(ZoomOutButton, &LabelPage::ZoomOutClick);
    wire(ZoomInButton, &LabelPage::ZoomInClick);
    wire(DeleteButton, &LabelPage::DeleteClick);
    connect(RulerHorzCanvas, &RulerWidget::PointerReleased, this, &LabelPage::RulerHorzCanvas_PointerReleased_1);
    connect(RulerVertCanvas, &RulerWidget::PointerReleased, this, &LabelPage::RulerHorzCanvas_PointerReleased_1);

    BottomBar->installEventFilter(this);

    m_gridLayout->addWidget(RulerHorzCanvas, 0, 0, 1, 2);
    m_gridLayout->addWidget(RulerVertCanvas, 1, 0);
    m_gridLayout->addWidget(mainScroller, 1, 1);
    m_gridLayout->addWidget(BottomBar, 2, 0, 1, 2);
    m_gridLayout->setRowStretch(1, 1);
    m_gridLayout->setColumnStretch(1, 1);

    m_touchDelay = new QTimer(this);
    m_touchDelay->setSingleShot(true);
    m_touchDelay->setInterval(35);

    InitializeDocumentCommands();
}

} // namespace Rad::Iviru::XCanvas
