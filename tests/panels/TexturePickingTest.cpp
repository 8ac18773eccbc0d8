/*
 * Checks how a texture picture gets from the file picker to the object that uses it. PickTexture
 * asks a picker for a file, decodes it and hands name, picture and stream to a sink. Here a fake
 * picker gives prepared answers and the sink notes what arrives, so the tests can tell "nothing
 * picked" from "picked but not applied". The last test uses the real Qt dialog and closes it from
 * a timer.
 */
#include "panels/object/TexturePicking.h"

#include "app/state/XCanvasSingleton.h"
#include "canvas/PictureFixtures.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings::TexturePicking;
using Rad::Iviru::XCanvas::XCanvasSingleton;

// Records whether the designer's picking flag was set while the picker was open.
class FlagWatchingPickers : public testsupport::FakePickers {
public:
    // Notes the flag and the start folder at the moment of the call, then leaves the answer to the
    // base class. Reading the flag after PickTexture returns would be too late, as it is cleared
    // by then.
    platform::StorageFile PickOpen(const platform::FileOpenPicker& picker) override
    {
        ++shownCount;
        flagWhilePicking = XCanvasSingleton::Instance().FromSelectImageNoCleanUp;
        startLocation = picker.SuggestedStartLocation;
        return FakePickers::PickOpen(picker);
    }
    int shownCount = 0;
    bool flagWhilePicking = false;
    QString startLocation;
};

struct Applied {
    int calls = 0;
    QString fileName;
    QSize size;
    QByteArray streamBytes;
};

class TexturePicking : public ::testing::Test {
protected:
    // Reads the stream to its end, so comparing the bytes with the file also shows that decoding
    // the picture did not leave the stream part way through. A missing picture or stream is noted
    // as an empty value.
    TextureSink sink()
    {
        return [this](const QString& name, std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream) {
            ++applied.calls;
            applied.fileName = name;
            applied.size = bitmap ? bitmap->size() : QSize();
            applied.streamBytes = stream ? stream->readAll() : QByteArray();
        };
    }
    // The file lies in the fixture's temporary folder and goes away with it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(PictureFixtures::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
    FlagWatchingPickers pickers;
    Applied applied;
};

TEST_F(TexturePicking, PickedPictureGoesToTheSinkByItsFileName)
{
    const QByteArray png = PictureFixtures::encode(PictureFixtures::gradientPicture(12, 7), "PNG");
    pickers.openAnswers = {write(QStringLiteral("wood grain.png"), png)};

    const auto shown = PickTexture(true, true, sink());

    ASSERT_TRUE(shown.has_value());
    // The returned text is the bare file name, without its folder.
    EXPECT_EQ(*shown, QStringLiteral("wood grain.png"));
    EXPECT_EQ(applied.calls, 1);
    EXPECT_EQ(applied.fileName, QStringLiteral("wood grain.png"));
    EXPECT_EQ(applied.size, QSize(12, 7));
    EXPECT_EQ(applied.streamBytes, png);
    EXPECT_EQ(pickers.lastOpenFilter, (QStringList{".bmp", ".jpg", ".png", ".tif"}));
    EXPECT_EQ(pickers.startLocation, PicturesFolder());
    EXPECT_TRUE(pickers.flagWhilePicking);
    EXPECT_FALSE(XCanvasSingleton::Instance().FromSelectImageNoCleanUp);
}

TEST_F(TexturePicking, NothingAppliedWhenCancelledOrUnreadable)
{
    const struct {
        const char* what;
        QString answer;
    } cases[] = {
        {"cancelled", QString()},
        {"not a picture", write(QStringLiteral("notes.png"), "just some text")},
        {"beyond the allocation limit",
         write(QStringLiteral("huge.png"), PictureFixtures::pngHeaderOnly(60000, 60000))},
        {"missing file", dir.filePath(QStringLiteral("gone.png"))},
    };
    for (const auto& c : cases) {
        pickers.openAnswers = {c.answer};
        // Reset for each case, or a true from the previous one would hide a picker that opened
        // without the flag.
        pickers.flagWhilePicking = false;
        EXPECT_FALSE(PickTexture(true, true, sink()).has_value()) << c.what;
        EXPECT_TRUE(pickers.flagWhilePicking) << c.what;
        // The flag must be cleared on each way out, failures included.
        EXPECT_FALSE(XCanvasSingleton::Instance().FromSelectImageNoCleanUp) << c.what;
    }
    EXPECT_EQ(applied.calls, 0);
}

TEST_F(TexturePicking, NoPickerBeforeChangesAreAcceptedOrWithoutAPage)
{
    // A valid picture is ready, so a refusal can only come from the two arguments. The picker must
    // not even open.
    pickers.openAnswers = {
        write(QStringLiteral("a.png"), PictureFixtures::encode(PictureFixtures::gradientPicture(4, 4), "PNG"))};
    EXPECT_FALSE(PickTexture(false, true, sink()).has_value());
    EXPECT_FALSE(PickTexture(true, false, sink()).has_value());
    EXPECT_EQ(pickers.shownCount, 0);
    EXPECT_EQ(applied.calls, 0);
}

// The real dialog: it opens in the pictures folder with nothing typed in its name box.
TEST(TexturePickingDialog, OpensInThePicturesFolderWithAnEmptyName)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    // Qt finds the pictures folder through these variables on Linux. Pointing both into the
    // temporary folder keeps the user's own folder settings out of the test.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QString shownFolder;
    // Starts with a text that the final check rejects, so a dialog that was never seen cannot pass
    // as one with an empty name.
    QString shownName = QStringLiteral("(no dialog)");
    QTimer poll;
    // PickTexture does not return while the dialog is open, so the timer has to look into it from
    // the dialog's own event loop. Rejecting it counts as a cancel and lets the call return
    // without a value.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            shownFolder = dialog->directory().absolutePath();
            // The name that Qt's own, non-native dialog gives its name box.
            const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            shownName = name ? name->text() : QStringLiteral("(no name box)");
            dialog->reject();
        }
    });
    poll.start(20);
    EXPECT_FALSE(PickTexture(true, true, [](const QString&, std::shared_ptr<QImage>, std::shared_ptr<QIODevice>) {
                 }).has_value());
    qputenv("HOME", oldHome);
    // qgetenv returns an empty array for an unset variable, so empty is restored as unset.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(shownFolder, QDir(home.filePath(QStringLiteral("Pictures"))).absolutePath());
    EXPECT_EQ(shownName, QString());
}

} // namespace
