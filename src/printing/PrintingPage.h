#pragma once
// A plain page that prints one sheet of the design at once: every position of the template gets the objects'
// outlines (their geometry with stroke and fill), without variable data or label background. Only the
// designer's PrintClick leads here.

#include "platform/Page.h"
#include "printing/PrintTask.h"
#include "printing/SheetCanvas.h"

#include "app/state/XCanvasSingleton.h"

#include <memory>

class QScrollArea;
class QToolButton;
class QLabel;

namespace Rad::Iviru::XCanvas {

class PrintingPage : public platform::Page {
    Q_OBJECT
public:
    static constexpr auto TypeName = "Rad.Iviru.XCanvas.PrintingPage";

    PrintingPage();

    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

    void pageRoot_Loaded();
    // The sheet as printed: the design at every position of the template.
    std::shared_ptr<SheetCanvas> MakeNewCanvasPage() const;
    void LayoutLabel(platform::ui::Canvas& sheet, double x, double y) const;
    void CreatePageCanvas();
    // The print task's options: the title "Invoice", nothing else preset.
    static PrintTaskOptions TaskOptions();
    void GoBack();
    void Cancel_Tapped();

    std::shared_ptr<XShapeCollection> ShapeList;
    double canvasMarginsX = 80.0;
    double canvasMarginsY = 50.0;
    double zoomfactor = 1.0;
    bool hasShownPrintUI = false;
    LabelPrintTask printTask;
    QList<std::shared_ptr<SheetCanvas>> printPages;

    QScrollArea* previewScroller = nullptr;
    QToolButton* backButton = nullptr;
    QLabel* pageTitle = nullptr;

protected:
    void OnLoaded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Rad::Iviru::XCanvas
