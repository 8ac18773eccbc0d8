/*
 * Shows one sheet of the current template filled with the design and hands a sheet of the same
 * build to the print task as soon as the page has loaded. pageRoot_Loaded takes the shape list,
 * builds the preview and then prints. Preview and print job each get their own sheet from
 * MakeNewCanvasPage, which calls LayoutLabel once per position to clone the outlines. The back
 * button and Escape leave at once, while a left click in the preview leaves only when the print
 * call is over.
 */
#include "printing/PrintingPage.h"

#include "app/state/XSingleton.h"
#include "canvas/XShape.h"
#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Path.h"
#include "printing/SheetView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

using platform::ui::Canvas;
using Util::XSingleton;

PrintingPage::PrintingPage()
{
    setObjectName(QStringLiteral("pageRoot"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    backButton = new QToolButton(this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setIcon(
        QIcon(platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/preview/back.svg")));
    backButton->setIconSize(QSize(28, 28));
    backButton->setMinimumSize(56, 56);
    backButton->setToolTip(QStringLiteral("Back to the designer (Esc)"));
    backButton->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(backButton, &QToolButton::clicked, this, &PrintingPage::GoBack);
    top->addWidget(backButton);
    pageTitle = new QLabel(QStringLiteral("Print"), this);
    pageTitle->setObjectName(QStringLiteral("pageTitle"));
    top->addWidget(pageTitle, 1);
    root->addLayout(top);
    previewScroller = new QScrollArea(this);
    previewScroller->setObjectName(QStringLiteral("previewScroller"));
    previewScroller->setAlignment(Qt::AlignCenter);
    // Mouse events of a scroll area arrive at its viewport, so the filter sits there and
    // eventFilter compares against the same object.
    previewScroller->viewport()->installEventFilter(this);
    root->addWidget(previewScroller, 1);
}

void PrintingPage::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    printTask.printOngoing = false;
    Page::OnNavigatedTo(e);
    hasShownPrintUI = false;
}

void PrintingPage::OnNavigatedFrom(const platform::NavigationEventArgs& e)
{
    // Releases the printed sheet with its clones. The preview's sheet is held by its own view and
    // stays until CreatePageCanvas replaces it.
    printPages.clear();
    Page::OnNavigatedFrom(e);
}

void PrintingPage::OnLoaded()
{
    Page::OnLoaded();
    pageRoot_Loaded();
}

void PrintingPage::pageRoot_Loaded()
{
    // Must come before both sheets are built, since LayoutLabel reads ShapeList; with a null list
    // the sheets carry no outlines.
    ShapeList = XCanvasSingleton::Instance().XShapeList;
    CreatePageCanvas();
    printPages = {MakeNewCanvasPage()};
    printTask.Print(printPages, TaskOptions(), this);
    // Set after Print has returned, so that Cancel_Tapped ignores clicks while the call is still
    // running.
    hasShownPrintUI = true;
}

PrintTaskOptions PrintingPage::TaskOptions()
{
    PrintTaskOptions options;
    options.title = QStringLiteral("Invoice");
    if (const auto& page = XSingleton::Instance().PageVO)
        options.sheetInches = QSizeF(page->Width, page->Height);
    return options;
}

std::shared_ptr<SheetCanvas> PrintingPage::MakeNewCanvasPage() const
{
    const XSingleton& state = XSingleton::Instance();
    // Without a template or a label the result is a sheet of zero size, not null, so callers can
    // use it unchecked.
    if (!state.PageVO || !state.LabelVO)
        return std::make_shared<SheetCanvas>(0, 0);
    const auto& page = *state.PageVO;
    const auto& label = *state.LabelVO;
    // Stored sizes are inches: 8.5 x 11 becomes 816 x 1056 units.
    auto sheet = std::make_shared<SheetCanvas>(page.Width * 96, page.Height * 96);
    sheet->Background = std::make_shared<platform::ui::SolidColorBrush>(QColor(Qt::white));
    // Sides and margins are used as stored, without the quarter turn SheetGeometry makes. With a
    // left margin of 0.5, labels 2.5 wide and a gap of 0.25, column 2 starts at (0.5 + 2 * 2.75) *
    // 96 = 576.
    for (int row = 0; row < page.Rows; ++row) {
        for (int column = 0; column < page.Columns; ++column)
            LayoutLabel(*sheet, (page.LeftMargin + column * (label.Width + label.HorizontalSpace)) * 96,
                        (page.TopMargin + row * (label.Height + label.VerticalSpace)) * 96);
    }
    return sheet;
}

void PrintingPage::LayoutLabel(Canvas& sheet, double x, double y) const
{
    if (!ShapeList)
        return;
    for (const std::shared_ptr<XShape>& shape : *ShapeList) {
        if (!shape)
            continue;
        // Each position needs its own path object, because an item has one parent and one place.
        std::shared_ptr<platform::ui::Path> path = shape->ClonePath();
        if (!path)
            continue;
        Canvas::SetLeft(*path, shape->x + x);
        Canvas::SetTop(*path, shape->y + y);
        // All paths are direct children of the sheet, so the z-index orders them across labels
        // too.
        Canvas::SetZIndex(*path, shape->zIndex);
        sheet.Children().Append(path);
    }
}

void PrintingPage::CreatePageCanvas()
{
    const std::shared_ptr<SheetCanvas> sheet = MakeNewCanvasPage();
    // At least one pixel each way, for the sheet of zero size.
    const QSize size(std::max(1, int(sheet->Width() * zoomfactor)), std::max(1, int(sheet->Height() * zoomfactor)));
    auto* holder = new QWidget();
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(int(canvasMarginsX / 2), int(canvasMarginsY / 2), int(canvasMarginsX / 2),
                               int(canvasMarginsY / 2));
    // The two extra pixels each way hold the border SheetView draws around the canvas.
    layout->addWidget(new SheetView(sheet, size + QSize(2, 2), holder), 0, Qt::AlignCenter);
    // The scroll area takes ownership and deletes the holder set before.
    previewScroller->setWidget(holder);
}

void PrintingPage::GoBack()
{
    if (platform::Frame* frame = GetFrame(); frame && frame->CanGoBack())
        frame->GoBack();
}

void PrintingPage::Cancel_Tapped()
{
    if (hasShownPrintUI && !printTask.printOngoing)
        GoBack();
}

bool PrintingPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == previewScroller->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Cancel_Tapped();
        // The release is used up even when Cancel_Tapped did nothing.
        return true;
    }
    return Page::eventFilter(watched, event);
}

} // namespace Rad::Iviru::XCanvas
