#pragma once
// The contact picker: the user picks a vCard file (.vcf) in the system file dialog, the folder is remembered,
// and a dialog lists the file's contacts with check boxes (all ticked, a search by name, select all) and hands
// back the ticked ones in the file's order. A file that cannot be read is reported and nothing is picked; what
// a readable file left out (an oversized photo) is reported before the list.

#include "platform/VCardReader.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace platform {

class ContactPicker {
public:
    // The picked contacts; empty when the user cancelled or the file could not be read.
    QList<Contact> PickContactsAsync() const;

    // Shows the picker; tests install a scripted one.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual QList<Contact> Pick() = 0;
    };
    // Installs a presenter (not owned); nullptr restores the Qt one.
    static void SetPresenter(Presenter* presenter);

    // The local setting that remembers the folder of the last picked file.
    inline static const QString FolderSetting = QStringLiteral("CONTACTSFOLDER");
    // Title of the message about a file that cannot be read.
    inline static const QString ErrorTitle = QStringLiteral("Contacts");
};

// The list of a file's contacts to tick.
class ContactSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ContactSelectionDialog(QList<Contact> contacts, QWidget* parent = nullptr);

    // The ticked contacts in the file's order.
    QList<Contact> Chosen() const;
    void Search(const QString& text);

    QLineEdit* SearchBox;
    QCheckBox* SelectAll;
    QListWidget* List;

private:
    void selectAllToggled(bool on);
    QList<Contact> m_contacts;
};

} // namespace platform
