/*
 * Shows the contacts held in the application state as a list, and lets the user replace them all
 * with picked ones or empty them. The list widget only mirrors PeopleList: an import writes the
 * state, reports the change and has the panel reopened or reloaded, while clearing empties both at
 * once. Reopening and change reports are callbacks, which MakeRecordsPanel ties to the designer
 * page.
 */
#include "panels/document/RecordsPropertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "designer/LabelPage.h"
#include "designer/PanelHost.h"
#include "panels/document/ContactRecords.h"
#include "panels/object/PanelWidgets.h"
#include "platform/ContactPicker.h"

#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;

std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeRecordsPanel(Rad::Iviru::XCanvas::LabelPage& page)
{
    // The callbacks copy this plain pointer, so neither may be called once the page is gone.
    Rad::Iviru::XCanvas::LabelPage* root = &page;
    // The panel that picked is still in its handler: the new one is built once that has returned.
    const auto reopen = [root] {
        // The page is the timer's context object, so a page destroyed before the timer fires drops
        // the call. With another kind of host the cast gives null and nothing is reopened.
        QTimer::singleShot(0, root, [root] {
            if (auto* host = dynamic_cast<Rad::Iviru::XCanvas::DockedPanelHost*>(root->CurrentPanelHost()))
                host->RecordsSetup();
        });
    };
    const auto changed = [root] { root->NoteDocumentChanged(); };
    return std::make_unique<RecordsPropertiesFlyout>(XSingleton::Instance(), reopen, &page, changed);
}

RecordsPropertiesFlyout::RecordsPropertiesFlyout(XSingleton& state, std::function<void()> reopen, QWidget* windowSource,
                                                 std::function<void()> changed)
    : PanelPage(QStringLiteral("Contacts"), windowSource), m_state(state), m_reopen(std::move(reopen)),
      m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("RecordsPropertiesFlyout"));
    QVBoxLayout* content = FirstGroup();
    auto* buttons = new QHBoxLayout;
    SelectButton =
        PanelWidgets::MakeButton(this, QStringLiteral("SelectButton"), QStringLiteral("contacts"),
                                 QStringLiteral("Import contacts from an address book file (.vcf) (Ctrl+O)"));
    SelectButton->setText(QStringLiteral("Import"));
    SelectButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SelectButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    ClearButton = PanelWidgets::MakeButton(this, QStringLiteral("ClearButton"), QStringLiteral("clear"),
                                           QStringLiteral("Remove every contact from the document"));
    ClearButton->setText(QStringLiteral("Clear"));
    ClearButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons->addWidget(SelectButton);
    buttons->addWidget(ClearButton);
    buttons->addStretch(1);
    content->addLayout(buttons);
    ContactsList = new QListWidget(this);
    ContactsList->setObjectName(QStringLiteral("ContactsList"));
    ContactsList->setToolTip(QStringLiteral("One label is printed for each contact"));
    ContactsList->setMinimumHeight(400);
    content->addWidget(ContactsList, 1);
    connect(SelectButton, &QToolButton::clicked, this, &RecordsPropertiesFlyout::SelectButton_Click_1);
    connect(ClearButton, &QToolButton::clicked, this, &RecordsPropertiesFlyout::ClearButton_Click_1);
}

RecordsPropertiesFlyout::~RecordsPropertiesFlyout()
{
    CloseIfOpen();
}

void RecordsPropertiesFlyout::pageRoot_Loaded()
{
    // The flag is down while the list is filled and ends as true whatever it was before, so an
    // early return added in between would leave it down.
    m_state.SaveUndoState = false;
    ContactsList->clear();
    for (const auto& people : std::as_const(m_state.PeopleList)) {
        // Null entries get no row, so a row number need not equal an index in PeopleList.
        if (!people)
            continue;
        // Only the first filled detail becomes the second line: with no personal email but a work
        // email and a mobile number, the work email is shown.
        QString line = people->Name;
        for (const QString* detail : {&people->PersonalEmail, &people->WorkEmail, &people->MobilePhone})
            if (!detail->isEmpty()) {
                line += QStringLiteral("\n") + *detail;
                break;
            }
        (new QListWidgetItem(line, ContactsList))->setSizeHint(QSize(0, 56));
    }
    if (ContactsList->count() > 0)
        ContactsList->setCurrentRow(0);
    m_state.SaveUndoState = true;
}

void RecordsPropertiesFlyout::SelectButton_Click_1()
{
    const QList<platform::Contact> picked = platform::ContactPicker().PickContactsAsync();
    // An empty pick keeps the old contacts and reports no change, yet the panel is still reopened
    // below.
    if (!picked.isEmpty()) {
        m_state.PeopleList.clear();
        for (const platform::Contact& contact : picked)
            m_state.PeopleList.append(std::make_shared<Rad::Iviru::Value::PeopleVO>(ContactRecords::ToPeople(contact)));
        if (m_changed)
            m_changed();
    }
    // Kept as the last step, because the callback leads to a new panel taking over.
    if (m_reopen)
        m_reopen();
    else
        Load();
}

void RecordsPropertiesFlyout::ClearButton_Click_1()
{
    ContactsList->clear();
    // A list that was already empty is not reported as a change.
    if (m_state.PeopleList.isEmpty())
        return;
    m_state.PeopleList.clear();
    if (m_changed)
        m_changed();
}

} // namespace ApplicationSettings
