#pragma once
// The preview page: the filled sheets of labels of the design, the three number boxes (start position, number
// of labels, number of sheets), printing through the system print dialog, PNG export and sharing of the labels,
// and the way back to the designer.

#include "platform/Page.h"
#include "printing/LabelImageExport.h"
#include "printing/LabelSheets.h"
#include "printing/PrintTask.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace platform {
struct UICommand;
}

namespace Rad::Iviru::XCanvas {

class PreviewPage : public platform::Page {
    Q_OBJECT
public:
    static constexpr auto TypeName = "Rad.Iviru.XCanvas.PreviewPage";

    PreviewPage();
    ~PreviewPage() override;

    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

    void pageRoot_Loaded();
    // Lays the sheets out again for the window's size; a size change during a running layout is laid out once
    // more when it ends.
    void OnSizeChanged();
    void AllPage_RightTapped();
    void Print_Click();
    // Exports every filled label as a PNG into a picked folder, or, sharing, into a private temporary folder
    // whose files go onto the clipboard.
    void PrintToImage_Click(bool share);
    // The back button: with the command bar open it only closes the bar.
    void GoBack(bool clickForm = true);
    // A tap on the sheets.
    void Cancel_Tapped();
    void ProceedBackToPreviewCommandInvokedHandler(const platform::UICommand& command);
    // The files of the last share export as a file list (text/uri-list); empty before any.
    std::unique_ptr<QMimeData> OnDataRequested() const;

    // Whether the leave sequence may run now.
    bool CanLeave() const;
    bool CommandBarOpen() const { return m_commandBarOpen; }
    void SetCommandBarOpen(bool open);

    LabelSheets sheets;
    LabelPrintTask printTask;
    std::shared_ptr<XShapeCollection> ShapeList;

    bool orienting = false;
    bool keyboardbusy = false;
    bool hasPrintUIStarted = false;
    bool hasShownPrintUI = false;
    bool exceededImageLimit = false;
    bool sharing = false;
    QStringList storageItems;
    // The folder of the last export.
    QString exportFolder;
    // How many builds a size change has started (size changes arriving during one are merged into one more).
    int sizeLayouts = 0;

    // ---- Named elements ----
    QScrollArea* previewScroller = nullptr;
    QWidget* previewContent = nullptr;
    QFrame* SavingOuterGrid = nullptr;
    QLabel* SavingLabel = nullptr;
    QWidget* CommandBarX = nullptr;
    QToolButton* shareImageButtonX = nullptr;
    QToolButton* printToImageButtonX = nullptr;
    QToolButton* printButtonX = nullptr;
    QToolButton* backCommand = nullptr;
    QToolButton* backButton = nullptr;
    QToolButton* moreButton = nullptr;
    QLabel* pageTitle = nullptr;
    QLabel* StartLabelTB = nullptr;
    QLabel* NumLabelTB = nullptr;
    QLabel* PagesLabelTB = nullptr;
    QLineEdit* StartLabelText = nullptr;
    QLineEdit* NumLabelText = nullptr;
    QLineEdit* CopyText = nullptr;
    QFrame* StatusBorder = nullptr;
    QLabel* StatusMessage = nullptr;

protected:
    void OnLoaded() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Boxes;
    void InitializeComponent();
    QToolButton* makeCommand(const QString& name, const QString& icon, const QString& text, const QString& tip);
    // Shows the sheets of the last build.
    void ShowSheets();
    // The status line tells what the job leaves out (see LabelSheets::CountNotice).
    void ShowCountNotice();
    // False, after saying so, when the job fills no label.
    bool AnyLabelToPrint();
    // Lets go of the sheets further than the sheets' reach from the part of the column in view; those in view
    // are built as they are painted.
    void KeepSheetsNearView();
    void SetStatus(const QString& text, bool visible);
    // Asks for the free-field values when the design uses them; false when the user cancelled.
    bool PromptForFields(bool share);
    void ShowPreviewAgain();
    void Leave();
    void RunSizeLayouts();

    std::unique_ptr<Boxes> m_boxes;
    QList<QWidget*> m_sheetViews; // of the shown content, in sheet order
    bool m_commandBarOpen = false;
    bool m_sizeChangePending = false;
    bool m_left = false;
    bool m_countNoticeShown = false;
    QString m_shownNotice; // what the status line last said of the job
    bool m_componentLoaded = false;
    // The page's shortcuts, which win over what the number boxes would make of the same keys.
    QList<QKeySequence> m_pageKeys;
};

} // namespace Rad::Iviru::XCanvas
