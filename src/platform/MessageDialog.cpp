/*
 * Shows a message and turns the answer into one of its commands. ShowAsync makes sure there is a
 * command to pick, hands the dialog to the installed presenter or else to a Qt message box, and
 * maps the returned index onto Commands. The installed presenter is one process-wide pointer, so
 * it must be reset before its object goes.
 */
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

class QtMessagePresenter : public MessageDialog::Presenter {
public:
    int Present(const MessageDialog& dialog) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(dialog.Title.isEmpty() ? QStringLiteral("Tagwright") : dialog.Title);
        // Contents quote outside text (remote catalogues, file names): never read as markup, never a live link.
        box.setTextFormat(Qt::PlainText);
        box.setText(dialog.Content);
        QList<QAbstractButton*> buttons;
        for (const UICommand& command : dialog.Commands)
            buttons.append(box.addButton(command.Label, QMessageBox::AcceptRole));
        if (dialog.DefaultCommandIndex >= 0 && dialog.DefaultCommandIndex < buttons.size())
            box.setDefaultButton(static_cast<QPushButton*>(buttons[dialog.DefaultCommandIndex]));
        const int cancel = dialog.CancelCommandIndex >= 0 ? dialog.CancelCommandIndex : dialog.DefaultCommandIndex;
        if (cancel >= 0 && cancel < buttons.size())
            box.setEscapeButton(buttons[cancel]);
        box.exec();
        // Buttons were added in command order, so a button's position is its command index.
        // Without a match the cancel index is returned, which ShowAsync still range-checks.
        const int picked = static_cast<int>(buttons.indexOf(box.clickedButton()));
        return picked >= 0 ? picked : cancel;
    }
};

MessageDialog::Presenter*& presenterSlot()
{
    static MessageDialog::Presenter* presenter = nullptr;
    return presenter;
}

} // namespace

MessageDialog::MessageDialog(QString content, QString title) : Content(std::move(content)), Title(std::move(title))
{
}

void MessageDialog::SetPresenter(Presenter* presenter)
{
    presenterSlot() = presenter;
}

UICommand MessageDialog::ShowAsync()
{
    // The command is added to this dialog and stays for later calls; the clamp below needs a
    // non-empty list.
    if (Commands.isEmpty())
        Commands.append(UICommand{QStringLiteral("Close"), {}});
    static QtMessagePresenter qtPresenter;
    Presenter* presenter = presenterSlot() ? presenterSlot() : &qtPresenter;
    int picked = presenter->Present(*this);
    // With three commands, a pick of 7 and a default of 5 give index 2.
    if (picked < 0 || picked >= Commands.size())
        picked = qBound(0, DefaultCommandIndex, static_cast<int>(Commands.size()) - 1);
    return Commands[picked];
}

} // namespace platform
