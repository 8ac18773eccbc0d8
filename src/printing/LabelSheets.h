#pragma once
// The sheets of a preview: how many labels and sheets, the sheets that print (one page-sized canvas per sheet
// with a print copy of the design at every filled position) and the sheets shown on screen (the same with the
// outline of every position), while counters, free fields, spreadsheet rows and contacts step from label to
// label. The preview page owns one and hands it the designer's object list and its number boxes.

#include "app/state/XCanvasSingleton.h"
#include "canvas/XShape.h"
#include "printing/LabelCounts.h"
#include "printing/SheetCanvas.h"
#include "printing/SheetGeometry.h"

#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace platform {
struct UICommand;
}

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace Rad::Iviru::XCanvas {

class XBackground;

// The three number boxes as the page shows them.
class NumberBoxes {
public:
    virtual ~NumberBoxes() = default;
    virtual bool Exist() const = 0;
    virtual QString StartText() const = 0;
    virtual QString LabelText() const = 0;
    virtual QString CopyText() const = 0;
    // Writes texts without starting the boxes' own handlers; a box without a text is left as it is.
    virtual void Write(const std::optional<QString>& start, const std::optional<QString>& labels,
                       const std::optional<QString>& copies) = 0;
};

// What the page shows a preview sheet in.
struct PreviewViewport {
    double windowWidth = 1280;
    double windowHeight = 800;
    bool landscapeDisplay = true; // landscape or flipped landscape
    bool phone = false;
};

// One preview sheet and the size the page shows it at. Its canvas is built when it comes near the screen and
// may be released again (null then).
struct PreviewSheet {
    std::shared_ptr<SheetCanvas> canvas;
    double displayWidth = 0; // the view box around the sheet (and its 1-unit black border)
    double displayHeight = 0;
    double rowHeight = 0; // its grid row; a spacer row of 20 follows

    // The height the sheet takes in the page's column, spacer included.
    double Span() const { return displayHeight + std::max(0.0, rowHeight - displayHeight) + 20; }
};

class LabelSheets {
public:
    // Reads the application state objects given (the process-wide ones by default).
    LabelSheets();
    LabelSheets(Util::XSingleton& state, XCanvasSingleton& canvasState);

    // The design's objects; the preview page gives the designer's own list.
    std::shared_ptr<XShapeCollection> ShapeList;
    NumberBoxes* Boxes = nullptr; // not owned; none until the page has its boxes
    PreviewViewport Viewport;

    // Counts of the last build; the boxes' last accepted values.
    LabelCounts counts;
    int contactsCounter = 0;
    bool skipInitFieldsDueToImage = false;
    double canvasMarginsY = 20.0;

    // The sheets that print, in sheet order, as last collected; the sheets of the preview, of which a build
    // makes those within PreviewReach of the top and PreviewCanvas the others when they are wanted.
    QList<std::shared_ptr<SheetCanvas>> canvasPages;
    QList<PreviewSheet> previewSheets;
    // How far beyond the window, in window heights, preview sheets are built ahead and kept.
    static constexpr double PreviewReach = 1.0;
    // How the page's preview scroller is set for the last build: vertical scroll bar and top margin.
    bool previewScrollBarVisible = true;
    double previewTopMargin = 0;

    SheetGeometry Geometry() const;
    int PerPage() const { return Geometry().PerPage(); }

    void ComputeNumbersForInit();
    void ComputeNumbers(const QString& fromWhere);

    // Builds. One runs at a time: a request made while one runs (from a nested event loop) replaces the
    // pending one and stops the running build at its next label; the last request is then built.
    void SetupPagesForInit();
    void SetupPages(const QString& fromWhere);
    bool IsBuilding() const { return m_building; }
    // Leaving the page: the running build stops at its next label, nothing pending is built.
    void CancelBuilds();

    // What the job leaves out or cannot print as designed: a count lowered to what one job holds, a worksheet
    // without data rows, rows beyond one job, labels of the sheets built so far whose barcode outgrew its box.
    // Empty when there is nothing to say.
    QString CountNotice() const;

    // The three box handlers: correct the text in place, then rebuild.
    void StartLabelTextChanged(const QString& text);
    void NumLabelTextChanged(const QString& text);
    void CopyTextChanged(const QString& text);

    // The sheets that print, built one at a time in sheet order from restarted variable data and handed to
    // `paint`, each released before the next is built; false when `paint` refused one.
    bool EachPrintSheet(const std::function<bool(const std::shared_ptr<SheetCanvas>&)>& paint);
    // Every sheet that prints, kept in canvasPages: for short jobs and for looking at the sheets.
    const QList<std::shared_ptr<SheetCanvas>>& CollectPrintSheets();
    std::shared_ptr<SheetCanvas> CreatePageCanvasForPrinting(int currentPage);
    // The label canvas of one filled position, added to `cv` with its top-left corner at the offsets.
    void LayoutLabelForPrinting(platform::ui::Canvas& cv, double xoffset, double yoffset);
    void LayoutLabel(platform::ui::Canvas& cv, double xoffset, double yoffset);
    void CreatePreview();
    void CreatePageCanvasForPreview(int currentPage);
    // The canvas of preview sheet `page`, built now when it is not kept: from where the variable data stood
    // before that sheet, so a sheet far down costs one sheet's build, not all of those before it. Null for a
    // sheet the last build did not reach and while a build runs.
    std::shared_ptr<SheetCanvas> PreviewCanvas(int page);
    // Lets go of the preview sheets outside first..last (they are built again when wanted).
    void KeepPreviewSheets(int first, int last);
    static void DrawLabelMarks(platform::ui::Canvas& cv, const SheetGeometry& geometry, double x, double y);
    void HandleBackground(SheetCanvas& cv, double width, double height, bool forPrinting) const;
    std::optional<QList<double>> CreateDashArray() const;

    void StartFreshContact();
    void StartFreshField();
    void StartFreshCounter();
    void StartFreshExcel();
    void InitFreshField();

    // The build-error dialog's commands; "OK" calls OnErrorAcknowledged (the page brings its preview back).
    void ProceedCommandInvokedHandler(const platform::UICommand& command);
    std::function<void()> OnErrorAcknowledged;
    QString ErrorText() const;

    // The print-cache file of QR slot n.
    static QString QrCacheFile(int n);

private:
    enum class BuildKind { Init, Change };
    struct Request {
        BuildKind kind;
        QString fromWhere;
    };
    // Runs requests until none is pending.
    void Run(Request request);
    // false when the build was stopped by a newer request or by leaving.
    bool Build(const Request& request);
    bool Stopped() const { return m_pending.has_value() || m_cancelled; }
    void SetAllRestartFlags();
    void SetOnEveryShape(bool XShape::*flag);
    // Where the variable data stands before a preview sheet: the contact count and each object's mark.
    struct SheetMark {
        int contactsCounter = 0;
        std::vector<std::pair<std::weak_ptr<XShape>, XShape::VariableDataMark>> shapes;
    };
    SheetMark Mark();
    void Resume(const SheetMark& mark);
    // The canvas of preview sheet `page` built from its mark (the walk goes on from the furthest mark when
    // the sheet has none yet); null when stopped.
    std::shared_ptr<SheetCanvas> BuildPreviewCanvas(int page);
    std::shared_ptr<SheetCanvas> FillPreviewCanvas(int page);
    // Steps the contact walk after a filled label.
    void CountContact();
    std::shared_ptr<SheetCanvas> LabelCanvas(bool forPrinting) const;
    // One label of either kind at its place on a sheet; the two differ only in the label's outline.
    void AddLabel(platform::ui::Canvas& cv, double xoffset, double yoffset, bool forPrinting);
    const std::shared_ptr<XBackground>& Background() const;
    void ShowError();

    Util::XSingleton& m_state;
    XCanvasSingleton& m_canvasState;
    bool m_building = false;
    bool m_cancelled = false;
    bool m_countCapped = false; // the last box change asked for more than one job holds
    qint64 m_labelNumber = 0; // the label being laid out, from 1
    std::set<qint64> m_outgrownLabels; // labels of the last build whose barcode did not fit its box
    std::optional<Request> m_pending;
    // m_marks[k]: where the variable data stood before preview sheet k, for the sheets walked so far.
    std::vector<SheetMark> m_marks;
};

} // namespace Rad::Iviru::XCanvas
