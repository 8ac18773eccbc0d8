/*
 * Picks contacts from a vCard file through a chain of blocking steps: file dialog, reading,
 * messages about problems, then a list with check boxes. PickContactsAsync hands the job to the
 * installed presenter or, when the slot is empty, to a file-based one made for that call.
 * Cancelling a dialog or failing to read ends the chain with an empty list, which a caller cannot
 * tell from accepting with nothing ticked. The selection dialog keeps contacts and list rows at
 * equal indexes, while ticks and search results live only in the rows.
 */
#include "platform/ContactPicker.h"

#include "platform/ApplicationData.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace platform {

namespace {

class VCardFilePresenter : public ContactPicker::Presenter {
public:
    QList<Contact> Pick() override
    {
        SettingsContainer& settings = ApplicationData::Current().LocalSettings();
        FileOpenPicker picker;
        picker.FileTypeFilter = {QStringLiteral(".vcf"), QStringLiteral(".vcard")};
        const QString remembered = settings.value(ContactPicker::FolderSetting).toString();
        picker.SuggestedStartLocation = QDir(remembered).exists() ? remembered : QDir::homePath();
        const StorageFile file = picker.PickSingleFileAsync();
        if (file.Path().isEmpty())
            return {};
        // Stored before the file is read, so the folder is remembered even if reading fails or the
        // list is cancelled afterwards.
        settings.setValue(ContactPicker::FolderSetting, QFileInfo(file.Path()).absolutePath());
        settings.sync();

        VCardReader::Result read = VCardReader::ReadFile(file.Path());
        if (!read.error.isEmpty()) {
            MessageDialog message(read.error, ContactPicker::ErrorTitle);
            message.Commands.append({QStringLiteral("OK"), {}});
            message.ShowAsync();
            return {};
        }
        // Unlike an error, a warning does not end the pick: the contacts that were read still go
        // to the list.
        if (!read.warning.isEmpty()) {
            MessageDialog message(read.warning, ContactPicker::ErrorTitle);
            message.Commands.append({QStringLiteral("OK"), {}});
            message.ShowAsync();
        }
        // The contacts move into the dialog, so read.contacts must not be used after this; Chosen
        // copies the ticked ones out before the dialog is destroyed.
        ContactSelectionDialog dialog(std::move(read.contacts), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.Chosen();
    }
};

// Returns a reference to the pointer itself, so SetPresenter can assign through it. Null means
// that the file-based presenter is used.
ContactPicker::Presenter*& presenterSlot()
{
    static ContactPicker::Presenter* presenter = nullptr;
    return presenter;
}

} // namespace

// Only the pointer is kept: the presenter must outlive its installation, so install nullptr or
// another one before destroying it.
void ContactPicker::SetPresenter(Presenter* presenter)
{
    presenterSlot() = presenter;
}

QList<Contact> ContactPicker::PickContactsAsync() const
{
    if (Presenter* presenter = presenterSlot())
        return presenter->Pick();
    VCardFilePresenter files;
    return files.Pick();
}

ContactSelectionDialog::ContactSelectionDialog(QList<Contact> contacts, QWidget* parent)
    : QDialog(parent), m_contacts(std::move(contacts))
{
    setObjectName(QStringLiteral("ContactSelectionDialog"));
    setWindowTitle(QStringLiteral("Choose contacts"));
    resize(420, 560);
    auto* layout = new QVBoxLayout(this);
    SearchBox = new QLineEdit(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setPlaceholderText(QStringLiteral("Search by name"));
    SearchBox->setToolTip(QStringLiteral("Show only the contacts whose name holds this text"));
    SearchBox->setClearButtonEnabled(true);
    SearchBox->setMinimumHeight(44);
    SelectAll = new QCheckBox(QStringLiteral("Select all"), this);
    SelectAll->setObjectName(QStringLiteral("SelectAll"));
    SelectAll->setToolTip(QStringLiteral("Tick or clear every contact shown"));
    SelectAll->setMinimumHeight(44);
    // Set before List exists and before toggled is connected, so selectAllToggled cannot run on an
    // unset pointer. The rows get their matching ticks one by one below.
    SelectAll->setChecked(true);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("ContactList"));
    // Row i stands for m_contacts[i]. Sorting, inserting or removing rows would make Chosen return
    // the wrong contacts.
    for (const Contact& contact : std::as_const(m_contacts)) {
        auto* item = new QListWidgetItem(
            contact.displayName.isEmpty() ? QStringLiteral("(no name)") : contact.displayName, List);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setSizeHint(QSize(0, 44));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Use these contacts"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    for (QAbstractButton* button : buttons->buttons())
        button->setMinimumHeight(48);
    layout->addWidget(SearchBox);
    layout->addWidget(SelectAll);
    layout->addWidget(List, 1);
    layout->addWidget(buttons);
    connect(SearchBox, &QLineEdit::textChanged, this, &ContactSelectionDialog::Search);
    connect(SelectAll, &QCheckBox::toggled, this, &ContactSelectionDialog::selectAllToggled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Goes by the ticks alone, so rows hidden by a search count too: with Ann, Bob and Cy ticked and a
// search for "bo", accepting returns all three.
QList<Contact> ContactSelectionDialog::Chosen() const
{
    QList<Contact> chosen;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->checkState() == Qt::Checked)
            chosen.append(m_contacts.at(i));
    return chosen;
}

// Hides rows without touching their ticks. The text may stand anywhere in the name, so "an" finds
// Hannah, and blanks alone show every row. Nameless contacts are matched by their "(no name)"
// label.
void ContactSelectionDialog::Search(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < List->count(); ++i)
        List->item(i)->setHidden(!wanted.isEmpty() && !List->item(i)->text().contains(wanted, Qt::CaseInsensitive));
}

// With a search for "bo" active, clearing the box unticks Bob, while the hidden Ann and Cy keep
// their ticks and are still returned by Chosen.
void ContactSelectionDialog::selectAllToggled(bool on)
{
    // Only the contacts the search shows.
    for (int i = 0; i < List->count(); ++i)
        if (!List->item(i)->isHidden())
            List->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace platform
