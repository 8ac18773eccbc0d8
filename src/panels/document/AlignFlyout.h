#pragma once
// The align and order panel: three lists and three buttons, each passing the chosen entry's text to one of the
// designer's dispatchers (align, stacking order, fit). Align and order are available only for a selection
// when the panel opens (order for exactly one object); fitting always is.

#include "panels/object/PanelPage.h"

#include <QStringList>

class QListWidget;
class QToolButton;

namespace ApplicationSettings {

class AlignPanelDesigner {
public:
    virtual ~AlignPanelDesigner() = default;
    virtual void AlignAction(const QString& action) = 0;
    virtual void OrderAction(const QString& action) = 0;
    virtual void FitAction(const QString& action) = 0;
    virtual void SaveStateForUndo() = 0;
    virtual int SelectionCount() const = 0;
};

class AlignFlyout : public PanelPage {
    Q_OBJECT
public:
    AlignFlyout(AlignPanelDesigner* rootPage, QWidget* windowSource);
    ~AlignFlyout() override;

    static QStringList AlignActions();
    static QStringList OrderActions();
    static QStringList FitActions();

    QListWidget* AlignList;
    QToolButton* AlignButton;
    QListWidget* OrderList;
    QToolButton* OrderButton;
    QListWidget* FitList;
    QToolButton* FitButton;

    void AlignClick();
    void OrderClick();
    void FitClick();

protected:
    void pageRoot_Loaded() override;
    // One column always.
    void SetupDynamicFlyout() override {}

private:
    AlignPanelDesigner* rootPage;
};

// The panel on the real designer page.
std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeAlignPanel(Rad::Iviru::XCanvas::LabelPage& page);

} // namespace ApplicationSettings
