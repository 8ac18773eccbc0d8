#pragma once
// A modal message with labelled commands. The content is shown as plain text, whatever it holds.

#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

struct UICommand {
    QString Label;
    QVariant Id;
};

class MessageDialog {
public:
    explicit MessageDialog(QString content, QString title = {});

    QString Content;
    QString Title;
    QList<UICommand> Commands;
    int DefaultCommandIndex = 0;
    // The command that Escape or closing the dialog picks; -1 picks the default command.
    int CancelCommandIndex = -1;

    // Shows the dialog and returns the command the user picked. Without commands the dialog offers "Close".
    UICommand ShowAsync();

    // Shows dialogs; tests install a scripted one.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        // Returns the index of the picked command in dialog.Commands.
        virtual int Present(const MessageDialog& dialog) = 0;
    };
    // Installs a presenter (not owned); nullptr restores the Qt one.
    static void SetPresenter(Presenter* presenter);
};

} // namespace platform
