// The designer's document commands on the real page with scripted pickers and dialogs: Open and Save with
// their failures, the gallery openings and their fallback, the autosave and its reopening, the openings the
// desktop hands over, and the export of the packaged pictures.
#include "DesignerPageFixture.h"

#include "app/state/BarcodeFontRegistration.h"
#include "canvas/QRPrintCache.h"
#include "canvas/XBarcode.h"
#include "canvas/XText.h"
#include "platform/ApplicationData.h"
#include "support/BarcodeOracles.h"
#include "support/DesignerDocuments.h"
#include "support/FullDisk.h"
#include "templates/LabelDataSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace designertest {
namespace {

using testsupport::AddRectangle;
using testsupport::FileBytes;
using testsupport::SaveDocumentAs;

// The fixed first part of the message for a file that cannot be read. The cases below append two
// line breaks, the quoted native path and the reader's reason, then compare the whole text, so a
// changed character here breaks them.
const QString OpenError = QStringLiteral("An error has occured while opening this label.");
// Expected alone in the list after a good save, and expected to be absent when a save fails.
const QString Saved = QStringLiteral("Label file has been saved successfully.");

// Fixture with one open page, a temporary folder for document files and the application's local
// folder for the autosave. XSingleton and the environment belong to the process, not to the page,
// so SetUp puts the singleton into a known state before each test and TearDown takes back what
// would reach the next one.
class DocumentCommandsTest : public DesignerPageTest {
protected:
    // The order matters: the singleton's values are set before Open(), because opening the page
    // acts on FailSafeOpen and may replace the document name. A failed assertion here keeps the
    // test body from running, so no test works on an invalid temporary folder.
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        XSingleton& state = XSingleton::Instance();
        state.CurrentFileName = QStringLiteral("<Untitled>");
        state.GalleryAction = QStringLiteral("");
        state.GalleryActionSubCategory = QStringLiteral("");
        // Marks the previous run as cleanly ended. Tests of the crash recovery set it to true
        // themselves and then open a second page.
        state.FailSafeOpen = false;
        state.SCRAPBOOKAPP = false;
        state.POSTERAPP = false;
        ASSERT_TRUE(folder.isValid());
        local = QDir(platform::ApplicationData::Current().LocalFolder());
        Open();
    }
    // The assets variable goes as well, since it points into this test's temporary folder, which
    // is deleted together with the fixture.
    void TearDown() override
    {
        DesignerPageTest::TearDown();
        XSingleton::Instance().SCRAPBOOKAPP = false;
        XSingleton::Instance().POSTERAPP = false;
        qunsetenv("TAGWRIGHT_ASSETS_DIR");
    }

    // Builds a name inside the temporary folder; nothing is created there.
    QString path(const QString& name) const { return folder.filePath(name); }
    // An object drawn as the user draws one: placed, then recorded.
    void Edit(const QRectF& box)
    {
        AddRectangle(*page, box);
        // The recorded state is what the unsaved-changes tests rely on: after an Edit,
        // HasUnsavedChanges is expected to be true and the window title to carry its star.
        page->SaveStateForUndo();
    }

    // A document of `count` rectangles saved into `name`; the page then holds a different one-object document
    // with an undo history of three states.
    QString TwoDocuments(const QString& name, int count)
    {
        // The rectangles stand side by side, 20 apart and 15 wide: a count of 4 puts them at x =
        // 10, 30, 50 and 70. Their number and positions later identify this document.
        for (int i = 0; i < count; ++i)
            AddRectangle(*page, QRectF(10 + 20 * i, 10, 15, 15));
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(SaveDocumentAs(*page, path(name), pickers, dialogs));
        page->InitAll();
        AddRectangle(*page, QRectF(40, 40, 30, 20));
        // Emptied first, so that exactly three states remain whatever InitAll and the placing of
        // the rectangle have recorded.
        page->undoShapeListList.clear();
        for (int i = 0; i < 3; ++i)
            page->SaveStateForUndo();
        // Messages of the save above are dropped, so a caller can compare the list with just the
        // messages of its own command.
        dialogs.shown.clear();
        return path(name);
    }

    // Deletes itself and its content when the fixture is destroyed.
    QTemporaryDir folder;
    // The folder of the autosave, its note and the downloaded gallery categories. Several tests
    // look for files here that the page writes by itself.
    QDir local;
};

TEST_F(DocumentCommandsTest, OpenCommand)
{
    // The file holds four rectangles and the page's document one, so the size of the shape list
    // tells which of the two is open.
    const QString other = TwoDocuments(QStringLiteral("other.labelxml"), 4);
    QFile broken(path(QStringLiteral("broken.labelxml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Two opened elements without an end: 11 bytes for the first tag and 8 for the second, which
    // gives the byte 19 named in the expected message.
    broken.write("<Tagwright><PageVO>");
    broken.close();

    // The page's document has unsaved changes: opening another one asks first, and only a document that took
    // its place ends them.
    const QString ask = QStringLiteral("Do you want to save the changes to the label before opening other.labelxml?");
    const QString askBroken =
        QStringLiteral("Do you want to save the changes to the label before opening broken.labelxml?");
    const QString saved = QStringLiteral("Label file has been saved successfully.");
    // Each row gives the picker's file, the answer to the question and the messages in their
    // order. The question comes after the picker, so a cancelled picker shows nothing. For the
    // broken file the changes are given up first and the reading fails afterwards, which must
    // still leave the old document in place.
    const struct {
        const char* name;
        // An empty name is the scripted picker's way to cancel.
        QString picked;
        QString answer;
        bool opens;
        QStringList messages;
    } cases[] = {
        {"open, changes given up", other, "Don't Save", true, {ask}},
        {"open, changes saved first", other, "Save", true, {ask, saved}},
        {"open cancelled at the question", other, "Cancel", false, {ask}},
        {"open cancelled in the picker", QString(), QString(), false, {}},
        {"open of a broken file",
         path(QStringLiteral("broken.labelxml")),
         "Don't Save",
         false,
         {askBroken, OpenError
                         + QStringLiteral("\n\n\"%1\": The file is cut off at byte 19.")
                               .arg(QDir::toNativeSeparators(path(QStringLiteral("broken.labelxml"))))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The document is built anew for every row, because a row that opens the other file
        // replaces it.
        page->InitAll();
        const auto kept = AddRectangle(*page, QRectF(40, 40, 30, 20));
        page->undoShapeListList.clear();
        for (int i = 0; i < 3; ++i)
            page->SaveStateForUndo();
        // A failed or cancelled open must leave the redo list alone too, and that can be seen only
        // when it has an entry.
        page->redoShapeListList = {page->undoShapeListList.back()}; // one step undone, to be redone
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        ASSERT_TRUE(page->HasUnsavedChanges());
        // The rectangle tool is chosen before the command. Afterwards the mode is expected to be
        // HAND in every row, the cancelled ones included.
        page->RectangleClick();
        dialogs.shown.clear();
        // An answer left over from an earlier row would be taken for this row's question.
        dialogs.answers.clear();
        if (!c.answer.isEmpty())
            dialogs.answers << c.answer;
        // The row's name is part of the file name, so the file's existence speaks for this row
        // alone. The picker offers it in every row, but a file may appear only where the answer is
        // Save.
        const QString keptFile = path(QStringLiteral("kept-%1.labelxml").arg(c.name));
        pickers.saveAnswers = {keptFile};
        pickers.openAnswers = {c.picked};

        page->OpenClick();

        EXPECT_EQ(pickers.lastOpenFilter, QStringList{QStringLiteral(".labelxml")});
        EXPECT_EQ(dialogs.shown, c.messages);
        EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
        EXPECT_FALSE(page->CoverUpPage->isVisible());
        EXPECT_TRUE(page->mainScroller->isVisible());
        EXPECT_EQ(QFileInfo::exists(keptFile), c.answer == u"Save");
        if (c.answer == u"Save") {
            // One shape: the file was written from the old document, before the four rectangles
            // took its place.
            EXPECT_EQ(FileBytes(keptFile).count("<ShapeType>"), 1);
        }
        if (c.opens) {
            ASSERT_EQ(page->ShapeList->size(), 4);
            // The fourth rectangle, at 10 + 20 * 3, so both the order and the positions survived
            // the file.
            EXPECT_EQ(page->ShapeList->at(3)->x, 70);
            EXPECT_EQ(XSingleton::Instance().CurrentFileName, c.picked);
            EXPECT_EQ(page->undoShapeListList.size(), 1); // the opened document's own first state
            EXPECT_FALSE(page->HasUnsavedChanges());
        } else {
            // The open document, its undo history, its name and its unsaved changes stay as they were.
            ASSERT_EQ(page->ShapeList->size(), 1);
            // Compared with the handle from before the command, so a copy read back with equal
            // values would not pass.
            EXPECT_EQ(page->ShapeList->front(), kept);
            EXPECT_EQ(page->undoShapeListList.size(), 3);
            EXPECT_EQ(page->redoShapeListList.size(), 1);
            EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("<Untitled>"));
            EXPECT_TRUE(page->HasUnsavedChanges());
        }
    }
}

TEST_F(DocumentCommandsTest, ABarcodeSavedClippedOpensWithItsWholeSymbol)
{
    // The fonts are registered before the barcode is made, so that they are there when its symbol
    // is measured and drawn.
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    page->InitAll();
    auto code = std::make_shared<XBarcode>();
    code->SetFillColor(QColor(Qt::white));
    code->x = code->y = 20;
    code->width = 96;
    code->height = 48;
    code->ReplaceBarcodeName(QStringLiteral("Code 128 B"));
    code->ReplaceText(QStringLiteral("TW-000123"));
    code->width = 96; // the default Code 39 it started as grew the box
    code->height = 48;
    // A shape made by hand needs its canvas set before it is added; AddRectangle is not used here
    // to do the setup.
    code->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(code);
    // Taken after the shape is on the canvas, when its box fits the symbol. The width above 96
    // shows that the requested box was too narrow, and this size is what the reopened barcode must
    // have again.
    const QSizeF whole(code->width, code->height);
    EXPECT_GT(whole.width(), 96);
    // As an earlier version kept it: a box narrower than the symbol.
    code->width = 60;
    code->height = 30;
    ASSERT_TRUE(SaveDocumentAs(*page, path(QStringLiteral("clipped.labelxml")), pickers, dialogs));
    // Makes sure that the narrow width really reached the file. Had the save already widened the
    // box, the rest of the test would pass without the opening doing any work.
    ASSERT_TRUE(FileBytes(path(QStringLiteral("clipped.labelxml"))).contains(">60<"));

    page->InitAll();
    pickers.openAnswers = {path(QStringLiteral("clipped.labelxml"))};
    page->OpenClick();
    ASSERT_EQ(page->ShapeList->size(), 1);
    XShape& opened = *page->ShapeList->at(0);
    // Neither number can come from the file, which holds 60 and 30; opening has to work them out
    // from the symbol.
    EXPECT_DOUBLE_EQ(opened.width, whole.width());
    EXPECT_DOUBLE_EQ(opened.height, whole.height());
    const QImage drawn = Rad::Iviru::XCanvas::QRPrintCache::Render(
        *opened.GetElement(), Rad::Iviru::XCanvas::QRPrintCache::PixelSize(opened.width, opened.height, 300), 300);
    // A white border of 80 pixels on each side, hence 160 more in both directions: a barcode
    // reader needs blank space beside the bars to find where the symbol starts and ends.
    QImage onWhite(drawn.width() + 160, drawn.height() + 160, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the drawing is complete before
    // the image is decoded.
    QPainter(&onWhite).drawImage(80, 80, drawn);
    // Equal sizes alone would not show that the bars are all there; decoding the text does.
    EXPECT_EQ(testsupport::zbarDecodeOne(onWhite), QByteArray("TW-000123"));
}

TEST_F(DocumentCommandsTest, OpenWarnsOfAnImportedFontThatIsGoneAlsoWhenCancelled)
{
    auto text = std::make_shared<XText>();
    text->x = text->y = 10;
    text->width = 100;
    text->height = 30;
    text->FontName = QStringLiteral("Gone Sans (gone.ttf)");
    text->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(text);
    // With the list empty, the font file named in parentheses matches no imported font.
    XSingleton::Instance().ImportedFontsList.clear();
    // The picker is cancelled and no document changes, yet the warning is expected: it concerns
    // the label already on the page, not the one to be opened.
    pickers.openAnswers = {QString()};
    page->OpenClick();
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral(
                                 "One or more objects in the current label is using an imported font that is no "
                                 "longer available. This label may not render as it was originally designed.")});
}

TEST_F(DocumentCommandsTest, SaveCommand)
{
    // The new document has no file name yet, so the first save suggests "Label".
    AddRectangle(*page, QRectF(10, 10, 40, 20));
    const QString first = path(QStringLiteral("first.labelxml"));
    // Has no extension on purpose; the saved file and the document name are expected to end in
    // .labelxml.
    const QString second = path(QStringLiteral("second"));

    // Save twice: the picker asks both times, the kind's extension is added to a bare name.
    pickers.saveAnswers = {first};
    page->SaveClick();
    EXPECT_EQ(pickers.lastSuggestedFileName, QStringLiteral("Label"));
    EXPECT_EQ(page->proceedSave, QStringLiteral("Save As"));
    pickers.saveAnswers = {second};
    page->SaveClick();
    EXPECT_EQ(dialogs.shown, (QStringList{Saved, Saved}));
    // Both scripted answers were used up, which shows that the second save asked again although
    // the document already had a name.
    EXPECT_TRUE(pickers.saveAnswers.isEmpty());
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, second + QStringLiteral(".labelxml"));
    // The bytes agree under two names, so a document's content does not depend on the file it is
    // saved to. The full-disk test also builds on this when it compares a probe with the real
    // target.
    EXPECT_EQ(FileBytes(first), FileBytes(second + QStringLiteral(".labelxml")));
    EXPECT_TRUE(FileBytes(first).contains("XRectangle"));

    // Cancelled: no message, no new name.
    dialogs.shown.clear();
    // A cancelled save must leave the name of the last successful one.
    pickers.saveAnswers = {QString()};
    page->SaveClick();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, second + QStringLiteral(".labelxml"));
}

TEST_F(DocumentCommandsTest, FailedSaveShowsWhyAndKeepsNameDocumentAndFile)
{
    // The handle is kept to show later that the failed saves did not replace the shape.
    const auto shape = AddRectangle(*page, QRectF(10, 10, 40, 20));
    // A name that differs from every target below, so a failed save that took over its target as
    // the document name would be noticed. No file has to exist there.
    XSingleton::Instance().CurrentFileName = QStringLiteral("/somewhere/kept.labelxml");
    // Root may write into any folder it owns; the process file system refuses new files to everyone.
    const bool root = ::geteuid() == 0;
    QDir readOnly(path(QStringLiteral("read-only")));
    ASSERT_TRUE(readOnly.mkpath(QStringLiteral(".")));
    QFile old(readOnly.filePath(QStringLiteral("old.labelxml")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous file");
    old.close();
    // Only the folder loses its write permission; the old file keeps its own. Writing straight
    // into that file would therefore succeed, and the failure expected for it holds only if the
    // save has to create or replace an entry in the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly.path()).constData(), 0555), 0);

    // The /proc target is used for every user, the two in the read-only folder only when the user
    // is not root, for whom the permission bits would not stop the write.
    QStringList targets{QStringLiteral("/proc/tagwright-new.labelxml")};
    if (!root)
        targets +=
            {readOnly.filePath(QStringLiteral("new.labelxml")), readOnly.filePath(QStringLiteral("old.labelxml"))};
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        dialogs.shown.clear();
        pickers.saveAnswers = {target};
        page->SaveClick();
        // Fatal, because the next lines read the first message and an empty list has none.
        ASSERT_EQ(dialogs.shown.size(), 1);
        // The message names the file it could not write.
        EXPECT_TRUE(
            dialogs.shown.front().startsWith(QStringLiteral("The label could not be saved as \"%1\": ").arg(target)))
            << dialogs.shown.front().toStdString();
        EXPECT_NE(dialogs.shown.front(), Saved);
        EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("/somewhere/kept.labelxml"));
        ASSERT_EQ(page->ShapeList->size(), 1);
        EXPECT_EQ(page->ShapeList->front(), shape);
        EXPECT_FALSE(page->CoverUpPage->isVisible());
    }
    // Checked after the loop, when each target has been tried. The folder then gets its write
    // permission back, so that the temporary folder can delete what is inside.
    EXPECT_EQ(FileBytes(readOnly.filePath(QStringLiteral("old.labelxml"))), QByteArray("the previous file"));
    ::chmod(QFile::encodeName(readOnly.path()).constData(), 0755);
}

// Save on a disk that fills up: no success is claimed, the message gives the system's reason, and the file
// saved before is still whole and opens.
TEST_F(DocumentCommandsTest, SaveOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    // A folder of its own, so that the space limit set on it does not touch the probe file, which
    // goes into the fixture's folder.
    QTemporaryDir disk;
    const QString target = disk.filePath(QStringLiteral("shelf.labelxml"));
    AddRectangle(*page, QRectF(10, 10, 40, 20));
    ASSERT_TRUE(SaveDocumentAs(*page, target, pickers, dialogs));
    // The complete earlier file, which has to survive each failed attempt byte for byte.
    const QByteArray saved = FileBytes(target);
    // Thirty more shapes make 31 and a clearly larger file than the one on the disk.
    for (int i = 0; i < 30; ++i)
        Edit(QRectF(10 + 5 * i, 40, 4, 4));
    // Finds out how large the complete new file is by saving it elsewhere. That save renames the
    // document and ends its unsaved changes, so the name is put back and the change noted again
    // before the attempts start.
    const QByteArray whole = [&] {
        const QString probe = path(QStringLiteral("probe.labelxml"));
        EXPECT_TRUE(SaveDocumentAs(*page, probe, pickers, dialogs));
        XSingleton::Instance().CurrentFileName = target;
        page->NoteDocumentChanged();
        return FileBytes(probe);
    }();
    // With the new file larger, the room of one byte less than it still covers the old content.
    // The last attempt thus fails on the new document's size and not because the old one would not
    // fit either.
    ASSERT_GT(whole.size(), saved.size());

    // Three ways to run out: no byte can be written, the writing stops after 100, and just the
    // last byte is missing. The last one catches a save that looks complete until its final data
    // is flushed.
    for (const long long room : {0LL, 100LL, static_cast<long long>(whole.size()) - 1}) {
        SCOPED_TRACE(room);
        dialogs.shown.clear();
        pickers.saveAnswers = {target};
        {
            // The limit is held for the inner block alone, so the checks below read the folder
            // without it.
            testsupport::FullDisk full(disk.path(), room);
            page->SaveClick();
        }
        EXPECT_EQ(dialogs.shown,
                  QStringList{QStringLiteral("The label could not be saved as \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(target), testsupport::FullDisk::Reason())});
        EXPECT_EQ(FileBytes(target), saved);
        // Hidden files are listed as well: a partly written temporary file must not stay behind.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("shelf.labelxml")});
        // A failed save may not count as a save, or closing the page would drop the 31 shapes
        // without a question.
        EXPECT_TRUE(page->HasUnsavedChanges());
        EXPECT_EQ(page->ShapeList->size(), 31);
    }
    // With room again the same command saves the whole document.
    dialogs.shown.clear();
    pickers.saveAnswers = {target};
    page->SaveClick();
    EXPECT_EQ(dialogs.shown, QStringList{Saved});
    // Equal to the probe, so the failed attempts have left no trace in the document that is
    // finally written.
    EXPECT_EQ(FileBytes(target), whole);
}

// The autosave and the note beside it, on a disk that fills up: the last complete pair stays, and the next start
// recovers from it.
TEST_F(DocumentCommandsTest, AutosaveOnAFullDiskKeepsTheLastOneRecoverable)
{
    // The autosave and its note are two files that belong together; the note tells whether the
    // document holds work found in no other file.
    const QString autosave = local.filePath(QStringLiteral("CurrentLabel.labelxml"));
    const QString origin = autosave + QStringLiteral(".origin");
    Edit(QRectF(10, 10, 15, 15));
    Edit(QRectF(40, 10, 15, 15));
    // SaveBeforeClosing returns the error text, so an empty optional means success.
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    const QByteArray kept = FileBytes(autosave);
    const QByteArray keptNote = FileBytes(origin);
    ASSERT_TRUE(page->AutosaveHoldsUnsavedWork());
    // Now 22 shapes on the page against 2 in the autosave, so an overwritten file could not equal
    // the kept one.
    for (int i = 0; i < 20; ++i)
        Edit(QRectF(10 + 6 * i, 60, 5, 5));

    for (const long long room : {0LL, 500LL}) {
        SCOPED_TRACE(room);
        std::optional<QString> error;
        {
            testsupport::FullDisk full(local.path(), room);
            error = page->SaveBeforeClosing();
        }
        ASSERT_TRUE(error.has_value());
        // The text starts with the file that could not be written. Here it is the autosave itself,
        // so the failure came before the note's turn.
        EXPECT_EQ(*error, QDir::toNativeSeparators(autosave) + QStringLiteral(": ") + testsupport::FullDisk::Reason());
        EXPECT_EQ(FileBytes(autosave), kept);
        EXPECT_EQ(FileBytes(origin), keptNote);
        EXPECT_TRUE(page->AutosaveHoldsUnsavedWork());
    }

    // The next start after a crash recovers the last complete autosave.
    page.reset();
    // Tells the next page that the last run did not end cleanly. It has to be set before Open(),
    // which reads it.
    XSingleton::Instance().FailSafeOpen = true;
    Open();
    // The two shapes of the last complete autosave; the twenty later ones were never written.
    EXPECT_EQ(page->ShapeList->size(), 2);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("Recovered File"));

    // Room for the autosave but not for its note: the note is not cut either, and the failure names it.
    Edit(QRectF(200, 60, 5, 5));
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    // The size is taken from a good autosave of the same document. With exactly this much room the
    // autosave fits again and nothing is left for the note.
    const long long autosaveBytes = FileBytes(autosave).size();
    const QByteArray noteBefore = FileBytes(origin);
    std::optional<QString> error;
    {
        testsupport::FullDisk full(local.path(), autosaveBytes);
        error = page->SaveBeforeClosing();
    }
    ASSERT_TRUE(error.has_value());
    // The error now starts with the note's path, which shows that the autosave was written first.
    EXPECT_EQ(*error, QDir::toNativeSeparators(origin) + QStringLiteral(": ") + testsupport::FullDisk::Reason());
    EXPECT_EQ(FileBytes(origin), noteBefore);
    EXPECT_EQ(FileBytes(autosave).size(), autosaveBytes);
}

TEST_F(DocumentCommandsTest, GalleryOpenings)
{
    // Two rectangles here, one on the page before each case. A list of two then means opened, an
    // empty one the fallback, and one would mean that the page was left alone.
    const QString document = TwoDocuments(QStringLiteral("sample.labelxml"), 2);
    const QByteArray bytes = FileBytes(document);
    // Writes the same document under the given name. The assertions leave only this lambda, not
    // the test.
    auto put = [&](const QString& folderPath, const QString& name) {
        ASSERT_TRUE(QDir().mkpath(folderPath));
        QFile file(QDir(folderPath).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The folder that is read for the generic action without a sub-category; with one, the folder
    // carries the sub-category's name.
    put(local.filePath(QStringLiteral("TempCategory")), QStringLiteral("generic.labelxml"));
    put(local.filePath(QStringLiteral("Fruit1Cloud")), QStringLiteral("fruit.labelxml"));
    put(local.filePath(QStringLiteral("Apples")), QStringLiteral("apple.labelxml"));
    const QString assets = path(QStringLiteral("assets"));
    put(assets + QStringLiteral("/Assets/Posters"), QStringLiteral("poster.labelxml"));
    // The packaged samples are looked up below this folder, in Assets/Posters.
    qputenv("TAGWRIGHT_ASSETS_DIR", assets.toUtf8());

    // The refused names are chosen so that a missing file is not always the reason. Seen from
    // Fruit1Cloud, ../TempCategory/generic.labelxml does exist, so that row fails only because the
    // name leaves its folder. The unknown action likewise asks for a file that TempCategory has,
    // which shows that such an action is not sent there.
    const struct {
        const char* name;
        bool cloud;
        QString action, subCategory, file;
        bool result;
    } cases[] = {
        {"generic action, empty sub-category", true, "GenericCloudAction", "", "generic.labelxml", true},
        {"generic action with its sub-category", true, "GenericCloudAction", "Apples", "apple.labelxml", true},
        {"fixed catalogue folder", true, "Fruit1CloudAction", "", "fruit.labelxml", true},
        {"action the table does not know", true, "SomeAction", "", "generic.labelxml", false},
        {"file not in the folder", true, "Fruit1CloudAction", "", "missing.labelxml", false},
        {"file name leaving the folder", true, "Fruit1CloudAction", "", "../TempCategory/generic.labelxml", false},
        {"sub-category leaving the local folder", true, "GenericCloudAction", "../outside", "x.labelxml", false},
        {"packaged sample under Posters", false, "OpenAction", "", "poster.labelxml", true},
        {"packaged sample missing", false, "OpenAction", "", "none.labelxml", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->InitAll();
        AddRectangle(*page, QRectF(40, 40, 30, 20));
        XSingleton& state = XSingleton::Instance();
        state.CurrentFileName = QStringLiteral("before");
        state.GalleryAction = c.action;
        state.GalleryActionSubCategory = c.subCategory;
        const bool result = c.cloud ? page->CloudOpen(c.file) : page->AssetOpen(c.file);
        EXPECT_EQ(result, c.result);
        if (c.result) {
            EXPECT_EQ(page->ShapeList->size(), 2);
            EXPECT_EQ(state.CurrentFileName, c.file); // the bare name, not a path
        } else {
            // The fallback: an empty document on the default template, the name kept.
            EXPECT_TRUE(page->ShapeList->isEmpty());
            // The template's own width is the measure, so the row also shows that the label size
            // was reset and not just the shapes removed.
            EXPECT_EQ(state.LabelVO->Width, Data::LabelDataSource::GetItem("119482 Business Card")->LabelVO()->Width);
            EXPECT_EQ(state.CurrentFileName, QStringLiteral("before"));
        }
        // A gallery opening that fails reports it through its result and shows no message.
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
    // Refusing "../outside" must also mean that no folder of that name was created on the way.
    EXPECT_FALSE(QFileInfo::exists(QDir(local.filePath(QStringLiteral(".."))).filePath(QStringLiteral("outside"))));

    // A gallery hand-over of a picked file, and of none.
    XSingleton::Instance().CurrentFileName = QStringLiteral("before");
    // An empty file object changes nothing and still gives true, so the result does not tell
    // whether a document was opened.
    EXPECT_TRUE(page->BrowseOpen(platform::StorageFile()));
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("before"));
    EXPECT_TRUE(page->BrowseOpen(platform::StorageFile(document)));
    EXPECT_EQ(page->ShapeList->size(), 2);
    // Here the name is the full path, unlike the bare name after CloudOpen and AssetOpen.
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, document);
}

TEST_F(DocumentCommandsTest, AutosaveAndItsReopening)
{
    const QString autosave = local.filePath(QStringLiteral("CurrentLabel.labelxml"));
    // No autosave: the default document, no message.
    AddRectangle(*page, QRectF(40, 40, 30, 20));
    // False when there is no autosave. The rectangle placed before must be gone, which shows that
    // the page really went back to the default document.
    EXPECT_FALSE(page->SafeOpen(LabelPage::AutosaveFileName()));
    EXPECT_TRUE(page->ShapeList->isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // An autosave of a document never saved elsewhere comes back as "Recovered File".
    for (int i = 0; i < 3; ++i)
        AddRectangle(*page, QRectF(10 + 20 * i, 10, 15, 15));
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    ASSERT_TRUE(QFileInfo(autosave).isFile());
    // Empties the page, so the three shapes counted below can come only from the autosave.
    page->InitAll();
    EXPECT_TRUE(page->SafeOpen(LabelPage::AutosaveFileName()));
    EXPECT_EQ(page->ShapeList->size(), 3);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("Recovered File"));
    EXPECT_EQ(page->window()->windowTitle(), QStringLiteral("Recovered File* — Tagwright"))
        << "a recovered copy is in no file: it is unsaved";
    EXPECT_TRUE(page->HasUnsavedChanges());

    // A document that has a file of its own also comes back as a recovered copy: it may differ from that file.
    const QString named = path(QStringLiteral("named.labelxml"));
    ASSERT_TRUE(SaveDocumentAs(*page, named, pickers, dialogs));
    // No star right after a save, and the title has only the file's name without its folder.
    EXPECT_EQ(page->window()->windowTitle(), QStringLiteral("named.labelxml — Tagwright"));
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    page->InitAll();
    // Put back by hand, so that the name checked next must have been set by the reopening.
    XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
    EXPECT_TRUE(page->SafeOpen(LabelPage::AutosaveFileName()));
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("Recovered File"));
    // Read before the file is opened for writing, since opening it that way empties it.
    QByteArray changed = FileBytes(autosave);
    QFile rewrite(autosave);

    // A damaged autosave: the reader's message, the page keeps what it has.
    ASSERT_TRUE(rewrite.open(QIODevice::WriteOnly));
    // The first half of a valid document, so the XML ends in the middle. The same division gives
    // the byte count expected in the message.
    rewrite.write(changed.left(changed.size() / 2));
    rewrite.close();
    const auto before = page->ShapeList->size();
    dialogs.shown.clear();
    // True although the document could not be read; the missing autosave above gave false.
    EXPECT_TRUE(page->SafeOpen(LabelPage::AutosaveFileName()));
    EXPECT_EQ(dialogs.shown, QStringList{OpenError
                                         + QStringLiteral("\n\n\"%1\": The file is cut off at byte %2.")
                                               .arg(QDir::toNativeSeparators(autosave))
                                               .arg(changed.size() / 2)});
    EXPECT_EQ(page->ShapeList->size(), before);
}

// A picture whose bytes do not decode: the page opens the document with a warning naming it, and both the
// autosave and a save write the bytes back as they were.
TEST_F(DocumentCommandsTest, APictureThatDoesNotDecodeIsNamedAndKeptByAutosaveAndSave)
{
    // A complete document written by hand, with a single picture. It is stored under the
    // autosave's name so that SafeOpen picks it up.
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tagwright><Culture/><FixedPage><LabelWidth>4</LabelWidth>"
        "<LabelHeight>3</LabelHeight><PageColumns>2</PageColumns><PageRows>4</PageRows><PageWidth>8.5</PageWidth>"
        "<PageHeight>11</PageHeight><ShapeList><XShape><ShapeType>XImage</ShapeType>"
        "<ImageFileName>photo.jpg</ImageFileName><ImageData>AQIDBA==</ImageData><x>20</x><y>20</y>"
        "<width>80</width><height>60</height></XShape></ShapeList></FixedPage><AppProperties><Internals/>"
        "</AppProperties><PeopleList/></Tagwright>";
    const QString autosave = local.filePath(LabelPage::AutosaveFileName());
    QFile file(autosave);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();

    EXPECT_TRUE(page->SafeOpen(LabelPage::AutosaveFileName()));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.front().contains(QStringLiteral("cannot be decoded")))
        << dialogs.shown.front().toStdString();
    EXPECT_TRUE(dialogs.shown.front().contains(QStringLiteral("photo.jpg")));
    ASSERT_EQ(page->ShapeList->size(), 1);

    // Looked for with its tags, so the data has to be written back character for character,
    // neither encoded anew nor left empty.
    const QByteArray kept = "<ImageData>AQIDBA==</ImageData>";
    // Writes over the hand-made file, so what is searched next is the page's own output.
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    EXPECT_TRUE(FileBytes(autosave).contains(kept));
    const QString saved = path(QStringLiteral("saved.labelxml"));
    ASSERT_TRUE(SaveDocumentAs(*page, saved, pickers, dialogs));
    EXPECT_TRUE(FileBytes(saved).contains(kept));
}

// The autosave notes whether its document holds work that no document file has; only such an autosave is
// reopened by a start after a clean end, so that it is never overwritten unseen.
TEST_F(DocumentCommandsTest, AutosaveNotesUnsavedWorkAndANormalStartShowsIt)
{
    const QString named = path(QStringLiteral("kept.labelxml"));
    // The three orders of editing and saving. The last column is both the answer expected from
    // AutosaveHoldsUnsavedWork and whether the next normal start shows the autosave.
    const struct {
        const char* name;
        bool saveFirst; // the edits are saved into a document file before the autosave
        bool editAfterSave;
        bool reopened;
    } cases[] = {
        {"edits never saved", false, false, true},
        {"edits saved", true, false, false},
        {"an edit after the save", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old page goes before its files are removed and the name is reset, so that each row
        // starts as if the program had not run before.
        page.reset();
        QFile::remove(local.filePath(QStringLiteral("CurrentLabel.labelxml")));
        QFile::remove(local.filePath(QStringLiteral("CurrentLabel.labelxml.origin")));
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        Open();
        EXPECT_FALSE(page->HasUnsavedChanges()) << "a fresh start has nothing unsaved";
        Edit(QRectF(10, 10, 15, 15));
        Edit(QRectF(40, 10, 15, 15));
        if (c.saveFirst) {
            ASSERT_TRUE(SaveDocumentAs(*page, named, pickers, dialogs));
        }
        if (c.editAfterSave)
            Edit(QRectF(70, 10, 15, 15));
        // Unsaved unless a save was the last thing to happen: true, false and true for the three
        // rows.
        EXPECT_EQ(page->HasUnsavedChanges(), !c.saveFirst || c.editAfterSave);
        // The autosave is written in every row, also when the edits are already in a document
        // file; the note makes the difference at the next start.
        ASSERT_FALSE(page->SaveBeforeClosing().has_value());
        EXPECT_EQ(page->AutosaveHoldsUnsavedWork(), c.reopened);

        // The next start after a clean end.
        page.reset();
        // A clean end, so this start decides by the note alone and not by the recovery flag.
        XSingleton::Instance().FailSafeOpen = false;
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        Open();
        // Two edits give 2, the third one after the save gives 3, and a row that is not reopened
        // starts with the empty default document.
        EXPECT_EQ(page->ShapeList->size(), c.reopened ? (c.editAfterSave ? 3 : 2) : 0);
        EXPECT_EQ(XSingleton::Instance().CurrentFileName,
                  c.reopened ? QStringLiteral("Recovered File") : QStringLiteral("<Untitled>"));
    }

    // An autosave whose note belongs to another document (written over after its note) is not trusted.
    Edit(QRectF(10, 40, 15, 15));
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    ASSERT_TRUE(page->AutosaveHoldsUnsavedWork());
    QFile autosave(local.filePath(QStringLiteral("CurrentLabel.labelxml")));
    // One more line break at the end is enough. The content still reads as the same document, so
    // the note must be tied to the file's exact bytes.
    ASSERT_TRUE(autosave.open(QIODevice::Append));
    autosave.write("\n");
    autosave.close();
    EXPECT_FALSE(page->AutosaveHoldsUnsavedWork());
}

// Closing asks Save / Don't Save / Cancel while there are unsaved changes, and nothing otherwise.
TEST_F(DocumentCommandsTest, CloseAsksAboutUnsavedChanges)
{
    const QString target = path(QStringLiteral("closing.labelxml"));
    EXPECT_TRUE(page->ConfirmClose()) << "nothing changed: no question";
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // With no scripted answer the question takes its default, Save, and the page closes only if
    // that save succeeds. Don't Save writes no file but ends the unsaved state, because the
    // changes have been given up.
    const struct {
        const char* name;
        QStringList answers;
        QStringList saveAnswers;
        bool closes;
        bool written;
        bool unsavedAfter;
    } cases[] = {
        {"cancel", {"Cancel"}, {}, false, false, true},
        {"dismissed", {}, {}, true, true, false}, // the default is Save
        {"save, then the save dialog cancelled", {"Save"}, {QString()}, false, false, true},
        {"save", {"Save"}, {target}, true, true, false},
        {"don't save", {"Don't Save"}, {}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so that the file's existence shows what this row did.
        QFile::remove(target);
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        // Sets the page back to an unnamed document, after a row that may have saved it under the
        // target's name.
        page->SetDocumentName(QStringLiteral("<Untitled>"));
        Edit(QRectF(10, 10, 15, 15));
        ASSERT_TRUE(page->HasUnsavedChanges());
        // The angle brackets of the stored name are not shown, and the star marks the unsaved
        // edit.
        EXPECT_EQ(page->window()->windowTitle(), QStringLiteral("Untitled* — Tagwright"));
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        // The dismissed row has no picker answer of its own, but its default Save asks for a file,
        // so it gets the target here. The other rows use their own lists.
        pickers.saveAnswers = c.saveAnswers.isEmpty() && c.written ? QStringList{target} : c.saveAnswers;
        EXPECT_EQ(page->ConfirmClose(), c.closes);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        // Only the first message is compared, as a save that follows the question may add its own.
        EXPECT_EQ(dialogs.shown.front(),
                  QStringLiteral("Do you want to save the changes to the label before closing?"));
        EXPECT_EQ(QFileInfo::exists(target), c.written);
        EXPECT_EQ(page->HasUnsavedChanges(), c.unsavedAfter);
    }
}

// The Open and Save dialogs start in Documents, or in the home folder when there is none (a save into a
// missing folder fails), and then where the last document was opened or saved.
TEST_F(DocumentCommandsTest, DialogsStartInAFolderThatExistsAndRememberTheLast)
{
    // Put back at the end, as the variable is shared by the whole process.
    const QByteArray home = qgetenv("HOME");
    const QString freshHome = path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(freshHome));
    qputenv("HOME", QFile::encodeName(freshHome));
    // Without this a folder remembered by an earlier test would be used before the fallbacks.
    platform::ApplicationData::Current().LocalSettings().remove(QStringLiteral("DocumentDialogFolder"));
    Edit(QRectF(10, 10, 15, 15));

    // Cancelling is enough, because just the start folder is of interest, and a cancelled dialog
    // must not be remembered as the last folder.
    pickers.saveAnswers = {QString()};
    page->SaveClick();
    EXPECT_EQ(pickers.lastStartLocation, freshHome) << "no Documents folder: the home folder";
    // Created while the page is open: the next dialog must find it, so the start folder has to be
    // looked up anew for each command.
    ASSERT_TRUE(QDir(freshHome).mkdir(QStringLiteral("Documents")));
    pickers.openAnswers = {QString()};
    page->OpenClick();
    EXPECT_EQ(pickers.lastStartLocation, freshHome + QStringLiteral("/Documents"));

    const QString elsewhere = path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(SaveDocumentAs(*page, elsewhere + QStringLiteral("/a.labelxml"), pickers, dialogs));
    pickers.openAnswers = {QString()};
    page->OpenClick();
    EXPECT_EQ(pickers.lastStartLocation, elsewhere) << "the folder of the last save";
    // The remembered folder still stands in the settings but no longer on the disk, so the next
    // dialog has to go back to Documents.
    ASSERT_TRUE(QDir(elsewhere).removeRecursively());
    pickers.saveAnswers = {QString()};
    page->SaveClick();
    EXPECT_EQ(pickers.lastStartLocation, freshHome + QStringLiteral("/Documents")) << "a remembered folder that went";

    // The remembered folder would otherwise stay in the settings for later tests.
    platform::ApplicationData::Current().LocalSettings().remove(QStringLiteral("DocumentDialogFolder"));
    qputenv("HOME", home);
}

TEST_F(DocumentCommandsTest, LoadAfterTerminationReopensTheAutosaveOnce)
{
    for (int i = 0; i < 2; ++i)
        AddRectangle(*page, QRectF(10 + 20 * i, 10, 15, 15));
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    page.reset();
    XSingleton::Instance().FailSafeOpen = true;
    Open();
    EXPECT_EQ(page->ShapeList->size(), 2);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("Recovered File"));
    // Opening the page takes the flag back, so a later start does not treat this run as a crash
    // again.
    EXPECT_FALSE(XSingleton::Instance().FailSafeOpen);
    EXPECT_FALSE(page->CoverUpPage->isVisible());
}

TEST_F(DocumentCommandsTest, ActivateOpen)
{
    const QString document = TwoDocuments(QStringLiteral("handed over.labelxml"), 2);
    // The prompt names the file without its folder.
    const QString prompt =
        QStringLiteral("A Label file \"handed over.labelxml\" has been launched. Do you want Tagwright to Open it?");
    // Dismissing the question counts as No here, unlike the question on closing, whose default is
    // Save. The result is false only for the rows in which the opening is declined; an absent file
    // gives true although nothing is opened.
    const struct {
        const char* name;
        QString file;
        bool dontAsk;
        QStringList answers;
        bool result;
        bool opens;
        QStringList shown;
    } cases[] = {
        {"without asking", document, true, {}, true, true, {}},
        {"asked, yes", document, false, {"Yes"}, true, true, {prompt}},
        {"asked, no", document, false, {"No"}, false, false, {prompt}},
        {"asked, dismissed with the default", document, false, {}, false, false, {prompt}},
        {"absent file", QString(), true, {}, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->InitAll();
        // One shape, against two in the file handed over.
        const auto kept = AddRectangle(*page, QRectF(40, 40, 30, 20));
        XSingleton::Instance().CurrentFileName = QStringLiteral("before");
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        const bool result =
            page->ActivateOpen(c.file.isEmpty() ? platform::StorageFile() : platform::StorageFile(c.file), c.dontAsk);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialogs.shown, c.shown);
        if (c.opens) {
            EXPECT_EQ(page->ShapeList->size(), 2);
            EXPECT_EQ(XSingleton::Instance().CurrentFileName, document);
        } else {
            ASSERT_EQ(page->ShapeList->size(), 1);
            EXPECT_EQ(page->ShapeList->front(), kept);
            EXPECT_EQ(XSingleton::Instance().CurrentFileName, QStringLiteral("before"));
        }
    }
}

// Adds a made-up package folder and a destination for the export. The package folder itself is not
// created here but by the first Put, so a test that puts nothing has a package without pictures.
class PictureExportTest : public DocumentCommandsTest {
protected:
    // Creates a file in the package together with its folders. Passing an empty array writes the
    // file's own relative path as its content, so a copy can be traced to its source.
    void Put(const QString& relative, const QByteArray& bytes = "picture")
    {
        const QString file = QDir(assets).filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.isEmpty() ? relative.toUtf8() : bytes);
    }
    // Plain files only, sorted by name; a folder that does not exist gives an empty list.
    QStringList Listed(const QString& folderPath) const { return QDir(folderPath).entryList(QDir::Files, QDir::Name); }
    void SetUp() override
    {
        // The page is already open when the variable is set below, so the export has to look up
        // the package folder when it runs.
        DocumentCommandsTest::SetUp();
        assets = path(QStringLiteral("package"));
        target = path(QStringLiteral("Pictures"));
        ASSERT_TRUE(QDir().mkpath(target));
        qputenv("TAGWRIGHT_ASSETS_DIR", assets.toUtf8());
    }
    QString assets, target;
};

TEST_F(PictureExportTest, PosterPicturesGoIntoANewFolderEachTime)
{
    XSingleton::Instance().POSTERAPP = true;
    // Two names that differ only in case and one file in a subfolder. The export is expected to
    // leave out IMG_0834.JPG and the subfolder and to copy the other two.
    Put(QStringLiteral("Assets/Images/a.png"), {});
    Put(QStringLiteral("Assets/Images/IMG_0834.JPG"), {});
    Put(QStringLiteral("Assets/Images/img_0834.jpg"), {});
    Put(QStringLiteral("Assets/Images/sub/not-copied.png"), {});

    // The same destination twice, so that the second export meets the folder made by the first.
    pickers.folderAnswers = {target, target};
    page->ExportClick();
    page->ExportClick();
    const QStringList expected{QStringLiteral("a.png"), QStringLiteral("img_0834.jpg")};
    EXPECT_EQ(Listed(target + QStringLiteral("/PosterImages")), expected);
    EXPECT_EQ(Listed(target + QStringLiteral("/PosterImages (2)")), expected);
    // The content is the source's relative path, so this is a real copy and not just a file of the
    // right name.
    EXPECT_EQ(FileBytes(target + QStringLiteral("/PosterImages (2)/a.png")), QByteArray("Assets/Images/a.png"));
    const QString success = QStringLiteral("Export completed successfully in Pictures folder.");
    EXPECT_EQ(dialogs.shown, (QStringList{success, success}));
    // The picked folder is stored in the settings and can be read back after the export.
    EXPECT_EQ(platform::ApplicationData::Current()
                  .LocalSettings()
                  .stringValue(QStringLiteral("PickedFolderToken"))
                  .value_or(QString()),
              target);
    EXPECT_FALSE(page->CoverUpPage->isVisible());
}

TEST_F(PictureExportTest, ScrapbookClipArtOfOneNameInTwoFoldersGetsNamesOfItsOwn)
{
    XSingleton::Instance().SCRAPBOOKAPP = true;
    // Page pictures come from one folder, clip art from a tree whose subfolders are searched at
    // any depth shown here; all end up side by side in one folder.
    Put(QStringLiteral("Assets/sbImages/page.png"), {});
    Put(QStringLiteral("sbClipArt/Animals/star.png"), {});
    Put(QStringLiteral("sbClipArt/Shapes/star.png"), {});
    Put(QStringLiteral("sbClipArt/Shapes/Deep/leaf.png"), {});
    pickers.folderAnswers = {target};
    page->ExportClick();
    const QString made = target + QStringLiteral("/ScrapbookImages");
    // The numbered name sorts first, since a space comes before a dot.
    EXPECT_EQ(Listed(made), (QStringList{QStringLiteral("leaf.png"), QStringLiteral("page.png"),
                                         QStringLiteral("star (2).png"), QStringLiteral("star.png")}));
    // Each star holds its own source path, so equal contents would mean that one picture was
    // copied twice and the other lost. Which of them gets the number is left open.
    EXPECT_NE(FileBytes(made + QStringLiteral("/star.png")), FileBytes(made + QStringLiteral("/star (2).png")));
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Export completed successfully in Pictures folder.")});
}

TEST_F(PictureExportTest, CancelShowsNothingAndAFailureSaysSo)
{
    // Cancelled in the folder picker: no message, no busy cover and no folder made.
    pickers.folderAnswers = {QString()};
    page->ExportClick();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(page->CoverUpPage->isVisible());
    EXPECT_TRUE(Listed(target).isEmpty());

    // The label kind exports like the poster kind; a package without its pictures folder fails the export.
    pickers.folderAnswers = {target};
    // Nothing was put into the package, so the pictures folder is missing. The command is called
    // directly, as this kind has no visible button for it.
    page->ExportClick();
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("An unknown error has occured during Export.")});
    EXPECT_FALSE(page->CoverUpPage->isVisible());
    // Asked relative to the page, so the answer is about the button's own state and does not
    // depend on the window being shown.
    EXPECT_FALSE(page->ExportButton->isVisibleTo(page.get())); // the label kind shows no export button
}

} // namespace
} // namespace designertest
