#pragma once
// The contacts panel: the document's contact list, replaced by contacts picked from an address book file, or
// emptied. The list lives in the application state and travels in the document; objects bound to a contact
// item print one label per contact.

#include "panels/object/PanelPage.h"

#include <functional>

class QListWidget;
class QToolButton;

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace ApplicationSettings {

class RecordsPropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    // `reopen` opens the panel afresh from the designer (after a pick); without one the panel reloads itself.
    // `changed` tells the designer that the document's contacts changed (unsaved work).
    RecordsPropertiesFlyout(Rad::Iviru::Util::XSingleton& state, std::function<void()> reopen, QWidget* windowSource,
                            std::function<void()> changed = {});
    ~RecordsPropertiesFlyout() override;

    QListWidget* ContactsList;
    QToolButton* SelectButton;
    QToolButton* ClearButton;

    void SelectButton_Click_1();
    void ClearButton_Click_1();

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override {}

private:
    Rad::Iviru::Util::XSingleton& m_state;
    std::function<void()> m_reopen;
    std::function<void()> m_changed;
};

std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeRecordsPanel(Rad::Iviru::XCanvas::LabelPage& page);

} // namespace ApplicationSettings
