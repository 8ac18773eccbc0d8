/*
 * Runs the print preview: it builds its own widgets, hands the designer's objects and the three
 * number boxes to the sheets object, and shows the resulting sheets in a scrolling column. An edit
 * in a box or a new window size goes to the sheets object first, and the column is then made anew.
 * Printing and picture export use the same object, rebuilding it with prompted values where the
 * design has fields. The widgets must exist before the first build, and once the page has been
 * left, prints and exports return at once.
 */
#include "printing/PreviewPage.h"

#include "app/state/XSingleton.h"
#include "canvas/DesignQueries.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"
#include "platform/ui/RenderTarget.h"
#include "printing/FieldPromptDialog.h"
#include "printing/SheetView.h"
#include "printing/UncoveredText.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

QString statusPreviewText(const XSingleton& state)
{
    if (state.SCRAPBOOKAPP)
        return QStringLiteral("Status : Preview Scrapbook");
    if (state.POSTERAPP)
        return QStringLiteral("Status : Preview Poster");
    return QStringLiteral("Status : Preview Label");
}

} // namespace

// The page's three text boxes as the sheets read and write them.
class PreviewPage::Boxes : public NumberBoxes {
public:
    explicit Boxes(PreviewPage& page) : m_page(page) {}
    // The three readers below use the pointers unchecked, so a caller has to see true here first.
    bool Exist() const override { return m_page.StartLabelText && m_page.NumLabelText && m_page.CopyText; }
    QString StartText() const override { return m_page.StartLabelText->text(); }
    QString LabelText() const override { return m_page.NumLabelText->text(); }
    QString CopyText() const override { return m_page.CopyText->text(); }
    void Write(const std::optional<QString>& start, const std::optional<QString>& labels,
               const std::optional<QString>& copies) override
    {
        const auto write = [](QLineEdit* box, const std::optional<QString>& text) {
            // An equal text is skipped because setText moves the cursor to the end and clears the
            // undo history even when nothing changes.
            if (!text || box->text() == *text)
                return;
            // The boxes' textChanged handlers call into the sheets object, which is the one
            // writing here. Without the blocker a correction would start a second change of the
            // counts inside the first.
            const QSignalBlocker blocker(box);
            box->setText(*text);
        };
        write(m_page.StartLabelText, start);
        write(m_page.NumLabelText, labels);
        write(m_page.CopyText, copies);
    }

private:
    PreviewPage& m_page;
};

// The Boxes object only keeps a reference to the page, so it can be made before any widget exists.
// The sheets object does not get it until the page is loaded.
PreviewPage::PreviewPage() : m_boxes(std::make_unique<Boxes>(*this))
{
    setObjectName(QStringLiteral("pageRoot"));
    printTask.SetStatus = [this](const QString& text) { SetStatus(text, true); };
    sheets.OnErrorAcknowledged = [this] { ShowPreviewAgain(); };
}

// The sheets object holds a plain pointer to m_boxes. Stopping the builds and clearing the pointer
// here, while all members are still alive, keeps it from reaching boxes that are being destroyed.
PreviewPage::~PreviewPage()
{
    sheets.CancelBuilds();
    sheets.Boxes = nullptr;
}

// The button starts as a child of the page; adding it to a row's layout moves it under that row's
// widget. The icon argument is a bare file name, so "back" stands for back.svg.
QToolButton* PreviewPage::makeCommand(const QString& name, const QString& icon, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(QIcon(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/preview/") + icon
                          + QStringLiteral(".svg")));
    button->setIconSize(QSize(28, 28));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(88, 60);
    button->setAutoRaise(true);
    return button;
}

void PreviewPage::InitializeComponent()
{
    // Both navigation and loading call this. A second pass would add duplicate widgets and
    // shortcuts and connect handlers twice.
    if (m_componentLoaded)
        return;
    m_componentLoaded = true;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TopAppGrid"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(8, 6, 8, 6);
    backButton = makeCommand(QStringLiteral("backButton"), QStringLiteral("back"), QStringLiteral("Back"),
                             QStringLiteral("Back to the designer (Esc)"));
    connect(backButton, &QToolButton::clicked, this, [this] { GoBack(true); });
    topRow->addWidget(backButton);
    pageTitle = new QLabel(QStringLiteral("Print Preview"), top);
    pageTitle->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = pageTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    pageTitle->setFont(titleFont);
    topRow->addWidget(pageTitle);
    topRow->addStretch(1);
    // Fills the two members passed by reference. The & in the text gives the caption a mnemonic,
    // and the buddy set below makes that key move the focus to the box.
    const auto addBox = [&](QLabel*& caption, QLineEdit*& box, const QString& name, const QString& text,
                            const QString& tip) {
        caption = new QLabel(text, top);
        caption->setObjectName(name + QStringLiteral("TB"));
        box = new QLineEdit(top);
        box->setObjectName(name + QStringLiteral("Text"));
        box->setToolTip(tip);
        box->setFixedWidth(80);
        box->setMinimumHeight(40);
        box->setAlignment(Qt::AlignRight);
        caption->setBuddy(box);
        topRow->addWidget(caption);
        topRow->addWidget(box);
        topRow->addSpacing(8);
    };
    addBox(StartLabelTB, StartLabelText, QStringLiteral("StartLabel"), QStringLiteral("&Start label"),
           QStringLiteral("Position on the first sheet of the first label to fill"));
    addBox(NumLabelTB, NumLabelText, QStringLiteral("NumLabel"), QStringLiteral("&Labels"),
           QStringLiteral("Number of labels to fill"));
    addBox(PagesLabelTB, CopyText, QStringLiteral("Copy"), QStringLiteral("S&heets"),
           QStringLiteral("Number of full sheets (1 to 50)"));
    PagesLabelTB->setObjectName(QStringLiteral("PagesLabelTB"));
    moreButton = makeCommand(QStringLiteral("moreButton"), QStringLiteral("more"), QStringLiteral("Commands"),
                             QStringLiteral("Show or hide the commands (right click)"));
    connect(moreButton, &QToolButton::clicked, this, [this] { SetCommandBarOpen(!m_commandBarOpen); });
    topRow->addWidget(moreButton);
    root->addWidget(top);

    StatusBorder = new QFrame(this);
    StatusBorder->setObjectName(QStringLiteral("StatusBorder"));
    StatusBorder->setStyleSheet(QStringLiteral("QFrame#StatusBorder { background: #008080; }"));
    auto* statusRow = new QHBoxLayout(StatusBorder);
    StatusMessage = new QLabel(StatusBorder);
    StatusMessage->setObjectName(QStringLiteral("StatusMessage"));
    StatusMessage->setStyleSheet(QStringLiteral("color: white;"));
    statusRow->addWidget(StatusMessage);
    root->addWidget(StatusBorder);

    previewScroller = new QScrollArea(this);
    previewScroller->setObjectName(QStringLiteral("previewScroller"));
    previewScroller->setWidgetResizable(true);
    previewScroller->setAlignment(Qt::AlignCenter);
    previewScroller->setStyleSheet(QStringLiteral("QScrollArea { background: #DCDCDC; }"));
    // Clicks beside the sheets land on the viewport. The column's content widget is replaced with
    // each rebuild and gets the same filter in ShowSheets.
    previewScroller->viewport()->installEventFilter(this);
    connect(previewScroller->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { KeepSheetsNearView(); });
    root->addWidget(previewScroller, 1);

    SavingOuterGrid = new QFrame(this);
    SavingOuterGrid->setObjectName(QStringLiteral("SavingOuterGrid"));
    auto* savingLayout = new QVBoxLayout(SavingOuterGrid);
    SavingLabel = new QLabel(SavingOuterGrid);
    SavingLabel->setObjectName(QStringLiteral("SavingLabel"));
    SavingLabel->setAlignment(Qt::AlignCenter);
    QFont savingFont = SavingLabel->font();
    savingFont.setPointSizeF(savingFont.pointSizeF() * 1.6);
    SavingLabel->setFont(savingFont);
    savingLayout->addWidget(SavingLabel);
    // This panel and the scroller have the same stretch and take turns: the export hides one and
    // shows the other, and ShowPreviewAgain swaps them back.
    SavingOuterGrid->hide();
    root->addWidget(SavingOuterGrid, 1);

    CommandBarX = new QWidget(this);
    CommandBarX->setObjectName(QStringLiteral("CommandBarX"));
    CommandBarX->setStyleSheet(QStringLiteral("QWidget#CommandBarX { background: #F0F0F0; }"));
    auto* bar = new QHBoxLayout(CommandBarX);
    bar->setContentsMargins(8, 4, 8, 4);
    backCommand = makeCommand(QStringLiteral("backCommand"), QStringLiteral("back"), QStringLiteral("Designer"),
                              QStringLiteral("Back to the designer"));
    connect(backCommand, &QToolButton::clicked, this, [this] { GoBack(false); });
    bar->addWidget(backCommand);
    bar->addStretch(1);
    shareImageButtonX =
        makeCommand(QStringLiteral("shareImageButtonX"), QStringLiteral("share"), QStringLiteral("Share"),
                    QStringLiteral("Put the label pictures on the clipboard as files (Ctrl+Shift+C)"));
    connect(shareImageButtonX, &QToolButton::clicked, this, [this] { PrintToImage_Click(true); });
    printToImageButtonX =
        makeCommand(QStringLiteral("printToImageButtonX"), QStringLiteral("export"), QStringLiteral("Export PNG"),
                    QStringLiteral("Save every label as a PNG picture in a folder (Ctrl+E)"));
    connect(printToImageButtonX, &QToolButton::clicked, this, [this] { PrintToImage_Click(false); });
    printButtonX = makeCommand(QStringLiteral("printButtonX"), QStringLiteral("print"), QStringLiteral("Print"),
                               QStringLiteral("Print the sheets (Ctrl+P)"));
    connect(printButtonX, &QToolButton::clicked, this, [this] { Print_Click(); });
    bar->addWidget(shareImageButtonX);
    bar->addWidget(printToImageButtonX);
    bar->addWidget(printButtonX);
    root->addWidget(CommandBarX);
    CommandBarX->hide();

    // The keys work while the focus is in the page or one of its children. Each is also listed in
    // m_pageKeys, so that the event filter can keep the number boxes from claiming it; a shortcut
    // made without this helper would lack that.
    const auto shortcut = [this](const QKeySequence& keys, auto handler) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, handler);
        m_pageKeys.append(keys);
    };
    shortcut(QKeySequence(QStringLiteral("Ctrl+P")), [this] { Print_Click(); });
    shortcut(QKeySequence(QStringLiteral("Ctrl+E")), [this] { PrintToImage_Click(false); });
    shortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")), [this] { PrintToImage_Click(true); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { GoBack(true); });
    // A line edit claims Ctrl+E as "end of line"; the boxes hold a few digits, so export keeps its key there.
    for (QLineEdit* box : {StartLabelText, NumLabelText, CopyText})
        box->installEventFilter(this);

    // These handlers run on each change of text, also while a number is half typed: typing 12
    // builds for 1 and then for 12.
    connect(CopyText, &QLineEdit::textChanged, this, [this](const QString& text) {
        sheets.CopyTextChanged(text);
        ShowSheets();
    });
    connect(StartLabelText, &QLineEdit::textChanged, this, [this](const QString& text) {
        sheets.StartLabelTextChanged(text);
        ShowSheets();
    });
    connect(NumLabelText, &QLineEdit::textChanged, this, [this](const QString& text) {
        sheets.NumLabelTextChanged(text);
        ShowSheets();
    });
}

void PreviewPage::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    Page::OnNavigatedTo(e);
    InitializeComponent();
    hasShownPrintUI = false;
    hasPrintUIStarted = false;
    sheets.canvasPages.clear();
    sheets.canvasMarginsY = 20.0;
}

void PreviewPage::OnNavigatedFrom(const platform::NavigationEventArgs& e)
{
    // A build can be running in a nested event loop while navigation happens, so it is told to
    // stop before the base class goes on.
    sheets.CancelBuilds();
    Page::OnNavigatedFrom(e);
}

void PreviewPage::OnLoaded()
{
    Page::OnLoaded();
    pageRoot_Loaded();
}

void PreviewPage::pageRoot_Loaded()
{
    InitializeComponent();
    SetCommandBarOpen(true);
    XSingleton& state = XSingleton::Instance();
    if (state.SCRAPBOOKAPP || state.POSTERAPP) {
        for (QWidget* w : {static_cast<QWidget*>(StartLabelTB), static_cast<QWidget*>(NumLabelTB),
                           static_cast<QWidget*>(NumLabelText), static_cast<QWidget*>(StartLabelText)})
            w->hide();
    }
    SetStatus(statusPreviewText(state), false);
    ShapeList = XCanvasSingleton::Instance().XShapeList;
    sheets.ShapeList = ShapeList;
    sheets.Boxes = m_boxes.get();
    sheets.Viewport.windowWidth = width();
    sheets.Viewport.windowHeight = height();
    sheets.Viewport.landscapeDisplay = width() >= height();
    // The build works from the object list, the boxes and the viewport, so all three are set
    // before it.
    sheets.SetupPagesForInit();
    ShowSheets();
}

void PreviewPage::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    if (IsLoaded() && !m_left && ShapeList)
        OnSizeChanged();
}

void PreviewPage::OnSizeChanged()
{
    // A build may let events through, so a resize can arrive while an earlier one is being laid
    // out. It is only noted here, and the loop that is already running picks it up.
    if (orienting) {
        m_sizeChangePending = true;
        return;
    }
    orienting = true;
    RunSizeLayouts();
    orienting = false;
}

void PreviewPage::RunSizeLayouts()
{
    do {
        // The flag is cleared before the size is read. A resize during the build sets it again,
        // and the next pass takes the newest size; ten resizes during one build cost one more
        // pass, not ten. The widgets are made once, after the last pass.
        m_sizeChangePending = false;
        ++sizeLayouts;
        sheets.Viewport.windowWidth = width();
        sheets.Viewport.windowHeight = height();
        sheets.Viewport.landscapeDisplay = width() >= height();
        sheets.SetupPagesForInit();
    } while (m_sizeChangePending && !m_left);
    ShowSheets();
}

void PreviewPage::ShowCountNotice()
{
    const QString notice = sheets.CountNotice();
    m_shownNotice = notice;
    // The plain status comes back only if the previous call showed a notice. With no notice before
    // or now, a message set elsewhere, such as the one after sharing, stays.
    if (!notice.isEmpty())
        SetStatus(QStringLiteral("Status : ") + notice, true);
    else if (m_countNoticeShown)
        SetStatus(statusPreviewText(XSingleton::Instance()), false);
    m_countNoticeShown = !notice.isEmpty();
}

// Makes a new column with one view per preview sheet. A view gets its size and a function that
// fetches the canvas by page index, so the canvas can be built when it is asked for. The indexes
// belong to the current previewSheets, so this has to run again after a build.
void PreviewPage::ShowSheets()
{
    if (!previewScroller || m_left)
        return;
    ShowCountNotice();
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("previewContent"));
    auto* column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignHCenter);
    column->setContentsMargins(0, int(sheets.previewTopMargin), 0, 0);
    column->setSpacing(0);
    m_sheetViews.clear();
    for (int page = 0; page < sheets.previewSheets.size(); ++page) {
        const PreviewSheet& sheet = sheets.previewSheets.at(page);
        const QSize size(std::max(1, int(sheet.displayWidth)), std::max(1, int(sheet.displayHeight)));
        auto* view = new SheetView(
            [this, page] {
                std::shared_ptr<SheetCanvas> canvas = sheets.PreviewCanvas(page);
                // A sheet built as it scrolls into view may hold labels whose barcode does not fit: the status
                // line says so once the painting is done.
                if (sheets.CountNotice() != m_shownNotice)
                    QTimer::singleShot(0, this, [this] { ShowCountNotice(); });
                return canvas;
            },
            size, content);
        m_sheetViews.append(view);
        column->addWidget(view, 0, Qt::AlignHCenter);
        // The gap follows PreviewSheet::Span: a sheet 800 high in a row of 820 is followed by 20 +
        // 20 = 40. A row lower than its sheet adds only the 20.
        column->addSpacing(std::max(0, int(sheet.rowHeight - sheet.displayHeight)) + 20);
    }
    column->addStretch(1);
    previewScroller->setVerticalScrollBarPolicy(sheets.previewScrollBarVisible ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
    content->installEventFilter(this);
    previewScroller->setWidget(content); // deletes the earlier content
    previewContent = content;
}

void PreviewPage::KeepSheetsNearView()
{
    if (!previewScroller || !previewContent || m_sheetViews.isEmpty())
        return;
    // With a viewport 600 high scrolled to 1000 and a reach of 1.0, sheets touching 400 to 2200
    // are kept. The views stand in page order, so the kept ones form one range. If none is in
    // reach, last stays at -1 and the range is empty.
    const int top = previewScroller->verticalScrollBar()->value();
    const int shown = previewScroller->viewport()->height();
    const int reach = int(shown * LabelSheets::PreviewReach);
    int first = int(m_sheetViews.size());
    int last = -1;
    for (int page = 0; page < m_sheetViews.size(); ++page) {
        const QRect at = m_sheetViews.at(page)->geometry();
        if (at.bottom() >= top - reach && at.top() <= top + shown + reach) {
            first = std::min(first, page);
            last = page;
        }
    }
    // Before the content's first layout every view stands at the top, and all are kept.
    sheets.KeepPreviewSheets(first, last);
}

void PreviewPage::SetStatus(const QString& text, bool visible)
{
    if (!StatusMessage)
        return;
    StatusMessage->setText(text);
    StatusBorder->setFixedHeight(visible ? 25 + 12 : 5);
    StatusMessage->setVisible(visible);
    StatusBorder->setVisible(visible);
}

void PreviewPage::SetCommandBarOpen(bool open)
{
    m_commandBarOpen = open;
    if (CommandBarX)
        CommandBarX->setVisible(open);
}

void PreviewPage::AllPage_RightTapped()
{
    SetCommandBarOpen(true);
}

// Gives true at once when the design has no field data. Otherwise the dialog blocks until it is
// closed, and its Continue flag decides; on false the callers return before they rebuild.
bool PreviewPage::PromptForFields(bool share)
{
    if (!ShapeList || !DesignQueries::GotFieldData(*ShapeList))
        return true;
    FieldPromptDialog dialog(sheets.counts.numLabels, share, *ShapeList, this);
    dialog.exec();
    return dialog.Continue;
}

// Print and export both ask this first. With a count of 0 the user sees the sheets object's own
// notice if there is one, else a general text.
bool PreviewPage::AnyLabelToPrint()
{
    if (sheets.counts.numLabels > 0)
        return true;
    platform::MessageDialog nothing(sheets.CountNotice().isEmpty() ? QStringLiteral("There are no labels to print.")
                                                                   : sheets.CountNotice(),
                                    QStringLiteral("Nothing to print"));
    nothing.Commands = {platform::UICommand{QStringLiteral("OK"), {}}};
    nothing.ShowAsync();
    return false;
}

// Checks the characters, asks for field values, rebuilds with them and only then starts the job.
// The early returns all lie before hasPrintUIStarted is set, so a cancelled attempt does not keep
// the user from leaving.
void PreviewPage::Print_Click()
{
    if (m_left || !ShapeList || !AnyLabelToPrint())
        return;
    // Characters no installed font has would print as nothing: said before the job, which may still go.
    if (const QString uncovered = UncoveredText::Find(*ShapeList, XSingleton::Instance()); !uncovered.isEmpty()) {
        platform::MessageDialog warning(UncoveredText::Message(uncovered), QStringLiteral("Characters without a font"));
        warning.Commands = {platform::UICommand{QStringLiteral("Print Anyway"), 0},
                            platform::UICommand{QStringLiteral("Cancel"), 1}};
        // Cancel is both the default and the cancel command, so going on takes a deliberate choice
        // of Print Anyway.
        warning.DefaultCommandIndex = 1;
        warning.CancelCommandIndex = 1;
        if (warning.ShowAsync().Label != QLatin1String("Print Anyway"))
            return;
    }
    const bool prompted = ShapeList && DesignQueries::GotFieldData(*ShapeList);
    if (prompted) {
        if (!PromptForFields(false))
            return;
        sheets.counts.numLabelsSpecifiedByUser = sheets.counts.numLabels;
        // The typed values stay until the printed sheets have been built from them.
        sheets.skipInitFieldsDueToImage = true;
        sheets.SetupPages(QStringLiteral("NumLabel"));
        sheets.skipInitFieldsDueToImage = false;
        ShowSheets();
    }
    hasPrintUIStarted = true;
    // The task gets the number of sheets and a function that builds them one by one, so a job of
    // 50 sheets does not hold 50 canvases. The count is read after the rebuild above, which may
    // have changed it.
    const PrintSheets toPrint{sheets.counts.numPages,
                              [this](const PrintSheets::Paint& paint) { return sheets.EachPrintSheet(paint); }};
    printTask.Print(toPrint, PrintTaskOptions::For(XSingleton::Instance()), this);
    if (prompted)
        sheets.InitFreshField();
    hasShownPrintUI = true;
}

// Writes the labels as pictures, either to a folder the user picks or, when sharing, to a
// temporary one whose files go on the clipboard. Once the progress panel has replaced the
// scroller, each way out has to bring the preview back.
void PreviewPage::PrintToImage_Click(bool share)
{
    if (m_left || !ShapeList || !AnyLabelToPrint())
        return;
    XSingleton& state = XSingleton::Instance();
    if (DesignQueries::GotFieldData(*ShapeList)) {
        if (!PromptForFields(share))
            return;
        sheets.counts.numLabelsSpecifiedByUser = sheets.counts.numLabels;
        sheets.skipInitFieldsDueToImage = true;
        sheets.SetupPages(QStringLiteral("NumLabel"));
        sheets.skipInitFieldsDueToImage = false;
        ShowSheets();
    }
    // The folder first: while its dialog is open the preview stays as it is.
    QString folder;
    if (share) {
        sharing = true;
        storageItems.clear();
        // A folder of its own for each share, inside the private temporary folder.
        folder = QDir(platform::ApplicationData::Current().TemporaryFolder()).filePath(QStringLiteral("Shared"));
        // Files of an earlier share are deleted first, so the new ones cannot mix with them. The
        // folder is not removed after sharing: the clipboard holds only file URLs, and a paste
        // needs the files to be there.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    } else {
        platform::FolderPicker picker;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        picker.SuggestedStartLocation = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        folder = picker.PickSingleFolderAsync();
    }
    // An empty path means that no folder was chosen. The preview is still showing at this point,
    // so there is nothing to swap back.
    if (folder.isEmpty()) {
        sharing = false;
        return;
    }
    SetStatus(statusPreviewText(state), false);
    previewScroller->hide();
    SavingLabel->hide();
    SavingOuterGrid->hide();
    exceededImageLimit = false;
    SavingOuterGrid->show();
    SavingLabel->show();
    exportFolder = folder;

    LabelImageExport exporter(sheets, state);
    exporter.Progress = [this, share](const QString& name) {
        SavingLabel->setText((share ? QStringLiteral("Generating : ") : QStringLiteral("Saving : ")) + name);
        // repaint draws at once; update would wait until control returns to the event loop.
        SavingLabel->repaint();
    };
    const bool written = exporter.Run(folder);
    // The field values are reset whether or not the export succeeded.
    sheets.InitFreshField();
    sharing = false;
    exceededImageLimit = exporter.exceededImageLimit;
    if (share)
        storageItems = exporter.storageItems;

    if (!written) {
        ShowPreviewAgain();
        platform::MessageDialog failure(exporter.error, QStringLiteral("Error"));
        failure.ShowAsync();
        return;
    }
    const QString word = state.SCRAPBOOKAPP ? QStringLiteral("Scrapbooks")
                         : state.POSTERAPP  ? QStringLiteral("Posters")
                                            : QStringLiteral("Labels");
    QString result = word + QStringLiteral(" saved to ") + QDir::toNativeSeparators(folder);
    result += exceededImageLimit ? QStringLiteral(". Please note that you can only print up to 50 images at one time.")
                                 : QStringLiteral(".");
    if (share) {
        // The clipboard takes ownership of the data, hence the release.
        QApplication::clipboard()->setMimeData(OnDataRequested().release());
        ShowPreviewAgain();
        SetStatus(QStringLiteral("Status : %1 pictures are on the clipboard as files; paste them into a folder, "
                                 "a mail or a chat")
                      .arg(storageItems.size()),
                  true);
        return;
    }
    platform::MessageDialog dialog(result, QStringLiteral("Success"));
    dialog.Commands = {platform::UICommand{QStringLiteral("OK"), {}}};
    ProceedBackToPreviewCommandInvokedHandler(dialog.ShowAsync());
}

std::unique_ptr<QMimeData> PreviewPage::OnDataRequested() const
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& file : storageItems)
        urls.append(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

void PreviewPage::ProceedBackToPreviewCommandInvokedHandler(const platform::UICommand& command)
{
    if (command.Label == QLatin1String("OK"))
        ShowPreviewAgain();
}

void PreviewPage::ShowPreviewAgain()
{
    if (!previewScroller)
        return;
    previewScroller->show();
    SavingOuterGrid->hide();
    SavingLabel->hide();
}

// Leaving is refused between the start of the first print and its end. Both flags then stay set
// until the next navigation, so for later jobs printOngoing is the part that blocks. A page
// already left answers false, which makes a second Leave do nothing.
bool PreviewPage::CanLeave() const
{
    return (!hasPrintUIStarted || hasShownPrintUI) && !printTask.printOngoing && !m_left;
}

// The back button and Esc pass true: the first press closes an open command bar, the second
// leaves. The Designer command sits on that bar and passes false, as it would otherwise only close
// the bar.
void PreviewPage::GoBack(bool clickForm)
{
    if (clickForm && m_commandBarOpen) {
        SetCommandBarOpen(false);
        return;
    }
    Leave();
}

void PreviewPage::Cancel_Tapped()
{
    // A left click on the sheets leads here without passing through GoBack, so an open command bar
    // does not hold it up.
    if (keyboardbusy)
        return;
    Leave();
}

void PreviewPage::Leave()
{
    if (!CanLeave())
        return;
    // Set first, so that a resize or redraw caused by the steps below returns early.
    m_left = true;
    sheets.CancelBuilds();
    sheets.canvasPages.clear();
    sheets.previewSheets.clear();
    if (previewScroller) {
        // takeWidget passes ownership of the content to this page, which then deletes it. The list
        // of views refers to its children and is emptied before that.
        previewScroller->takeWidget();
        m_sheetViews.clear();
        delete previewContent;
        previewContent = nullptr;
    }
    if (platform::Frame* frame = GetFrame(); frame && frame->CanGoBack())
        frame->GoBack();
}

bool PreviewPage::eventFilter(QObject* watched, QEvent* event)
{
    // Qt first asks the focused box whether it wants a key for itself. Stopping that question for
    // the page's own keys, without accepting it, leaves them to the shortcuts; other combinations
    // such as Ctrl+C still reach the box.
    if (event->type() == QEvent::ShortcutOverride
        && (watched == StartLabelText || watched == NumLabelText || watched == CopyText)) {
        // Left unclaimed, the key goes to the page's shortcut.
        if (m_pageKeys.contains(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination())))
            return true;
    }
    const bool onSheets = previewScroller && (watched == previewScroller->viewport() || watched == previewContent);
    // A right click opens the command bar and a left click leaves the page, both on release; other
    // buttons go on to the base class.
    if (onSheets && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            AllPage_RightTapped();
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            Cancel_Tapped();
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

} // namespace Rad::Iviru::XCanvas
