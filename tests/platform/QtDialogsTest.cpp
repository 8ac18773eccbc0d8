// The Qt dialogs behind MessageDialog and the pickers, answered the way a user would.
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Runs `answer` on the modal dialog of type T once it shows.
template <typename T> void whenShown(std::function<void(T&)> answer)
{
    // Showing a dialog blocks the caller in a nested event loop, so the answer has to be arranged
    // beforehand. The timer fires inside that loop and looks for the dialog every 10 ms.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        // No modal widget, or one of another type, gives null here, and polling goes on.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            // The timer is inside its own timeout, so its deletion is deferred. It is stopped
            // before the answer runs, because an answer that processes events could otherwise be
            // started a second time.
            poll->deleteLater();
            poll->stop();
            answer(*dialog);
        }
    });
    poll->start(10);
}

void click(QMessageBox& box, const QString& label)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == label)
            return button->click();
    // Without the button the box would stay open and block the test, so it is rejected after the
    // failure is recorded.
    ADD_FAILURE() << "no button " << label.toStdString();
    box.reject();
}

} // namespace

TEST(QtMessageDialog, ReturnsTheClickedCommandAndEscapeOrEnterTheirCommands)
{
    struct Case {
        const char* name;
        int cancelIndex;
        std::function<void(QMessageBox&)> answer;
        const char* expected;
    };
    // The commands are Yes, No and Later, with No at index 1 as the default. Escape picks Later
    // when the cancel index is 2, and No when it is -1, while Enter picks the default even though
    // a cancel command is set.
    const Case cases[] = {
        {"click", -1, [](QMessageBox& box) { click(box, QStringLiteral("Yes")); }, "Yes"},
        {"escape without a cancel command", -1, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, "No"},
        {"escape", 2, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, "Later"},
        {"enter", 2, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, "No"},
    };
    for (const Case& c : cases) {
        MessageDialog dialog(QStringLiteral("A Label file \"a.labelxml\" has been launched."),
                             QStringLiteral("Open Label"));
        dialog.Commands = {{QStringLiteral("Yes"), 0}, {QStringLiteral("No"), 1}, {QStringLiteral("Later"), 2}};
        dialog.DefaultCommandIndex = 1;
        dialog.CancelCommandIndex = c.cancelIndex;
        QString title;
        // The title is read while the box is showing and kept in a variable outside, since the box
        // itself is not reachable after ShowAsync.
        whenShown<QMessageBox>([&title, answer = c.answer](QMessageBox& box) {
            title = box.windowTitle();
            answer(box);
        });
        EXPECT_EQ(dialog.ShowAsync().Label, QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(title, QStringLiteral("Open Label")) << c.name;
    }
}

TEST(QtPickers, SaveStartsAtTheSuggestionAndAddsTheDefaultExtension)
{
    QTemporaryDir folder;
    FileSavePicker picker;
    picker.SuggestedStartLocation = folder.path();
    picker.SuggestedFileName = QStringLiteral("Business Card");
    picker.FileTypeChoices = {{QStringLiteral("Label"), {QStringLiteral(".labelxml")}}};
    picker.DefaultFileExtension = QStringLiteral(".labelxml");
    QString shownFolder;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        // The name is chosen without an extension, so the one in the result must come from the
        // picker's default.
        dialog.selectFile(QStringLiteral("shelf"));
        // QFileDialog declares accept as protected, so it is invoked by name through the
        // meta-object system.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(picker.PickSaveFileAsync().Path(), folder.filePath(QStringLiteral("shelf.labelxml")));
    EXPECT_EQ(shownFolder, folder.path());

    // Each whenShown answers one dialog only, so the second run of the same picker needs its own.
    whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(picker.PickSaveFileAsync().isNull());
}

TEST(QtPickers, OpenGivesThePickedFileOrNoneOnCancel)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.labelxml"));
    // Creates the empty file to be picked; the temporary QFile closes it again at the end of the
    // statement.
    QFile(path).open(QIODevice::WriteOnly);
    FileOpenPicker picker;
    picker.FileTypeFilter = {QStringLiteral(".labelxml")};
    picker.SuggestedStartLocation = folder.path();
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        // The filters exist only on the dialog, so they are copied out before it closes. The
        // extension .labelxml has to appear there as the pattern *.labelxml.
        filters = dialog.nameFilters();
        dialog.selectFile(path);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(picker.PickSingleFileAsync().Path(), path);
    EXPECT_EQ(filters, QStringList{QStringLiteral("Files (*.labelxml)")});

    whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(picker.PickSingleFileAsync().isNull());
}
