// The preview page in a frame above a stand-in for the designer: the leave sequence and its refusals, the
// re-layout on size changes, export and sharing with their messages, and the whole path from the preview through
// the field prompt to a printed PDF and exported pictures, read back by pdftotext and zbar.
#include "PdfTools.h"
#include "PreviewFixtures.h"

#include "platform/ApplicationData.h"
#include "printing/FieldPromptDialog.h"

#include "support/BarcodeOracles.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace printingtest {
namespace {

class PreviewPageTest : public PreviewTest {
protected:
    bool OnPreview() const { return frame && frame->Content() == page; }

    // Answers the next field prompt: for each label the values of its boxes in order, then Next.
    static void AnswerPrompt(const QList<QStringList>& labels)
    {
        QTimer::singleShot(0, [labels] {
            auto* dialog = qobject_cast<FieldPromptDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (const QStringList& values : labels) {
                int i = 0;
                for (QLineEdit* box : dialog->Prompts) {
                    if (box->isVisible() && i < values.size())
                        QTest::keyClicks(box, values.at(i++));
                }
                QTest::mouseClick(dialog->Next, Qt::LeftButton);
            }
        });
    }
};

TEST_F(PreviewPageTest, BackWithTheCommandBarOpenOnlyClosesIt)
{
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    PreviewPage& p = ShowPreview();
    ASSERT_TRUE(p.CommandBarOpen());
    EXPECT_EQ(p.sheets.previewSheets.size(), 1);
    EXPECT_EQ(p.CopyText->text(), QStringLiteral("1"));
    EXPECT_EQ(p.NumLabelText->text(), QStringLiteral("30"));
    QTest::mouseClick(p.backButton, Qt::LeftButton);
    EXPECT_TRUE(OnPreview());
    EXPECT_FALSE(p.CommandBarOpen());
    EXPECT_FALSE(p.CommandBarX->isVisible());
    QTest::mouseClick(p.backButton, Qt::LeftButton);
    EXPECT_FALSE(OnPreview());
}

TEST_F(PreviewPageTest, EveryButtonHasAnIconAndATip)
{
    PreviewPage& p = ShowPreview();
    for (QToolButton* button :
         {p.backButton, p.backCommand, p.moreButton, p.shareImageButtonX, p.printToImageButtonX, p.printButtonX}) {
        EXPECT_FALSE(button->icon().pixmap(28, 28).isNull()) << button->objectName().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        EXPECT_GE(button->minimumHeight(), 48);
    }
}

TEST_F(PreviewPageTest, LeavingIsRefusedWhileThePrintDialogIsAsked)
{
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    PreviewPage& p = ShowPreview();
    PdfPrintDialog dialog(folder.filePath(QStringLiteral("refused.pdf")));
    bool stayed = false;
    dialog.during = [&] {
        p.GoBack(false);
        p.Cancel_Tapped();
        stayed = OnPreview();
    };
    p.Print_Click();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dialog.requests, 1);
    EXPECT_EQ(p.StatusMessage->text(), QStringLiteral("Status : Print Job Submitted to Printer"));
    EXPECT_EQ(PdfPageCount(dialog.pdf), 1);
    p.Cancel_Tapped();
    EXPECT_FALSE(OnPreview());
}

TEST_F(PreviewPageTest, LeavingDuringABuildIsSafe)
{
    auto text = AddText(QStringLiteral("Counter : C01"));
    PreviewPage& p = ShowPreview();
    int clones = 0;
    text->onClone = [&] {
        if (++clones == 3)
            p.GoBack(false);
    };
    p.CopyText->setText(QStringLiteral("2"));
    EXPECT_FALSE(OnPreview());
    EXPECT_LT(clones, 60); // the build stopped at its next label
    EXPECT_TRUE(p.sheets.canvasPages.isEmpty());
    text->onClone = nullptr;
    QApplication::processEvents(); // the page is deleted
}

TEST_F(PreviewPageTest, ASizeChangeDuringALayoutIsLaidOutWhenItEnds)
{
    auto text = AddText(QStringLiteral("Enter from Keyboard"));
    PreviewPage& p = ShowPreview();
    const int before = p.sizeLayouts;
    bool resized = false;
    text->onClone = [&] {
        if (!resized) {
            resized = true;
            frame->resize(700, 900);
        }
    };
    frame->resize(1000, 800);
    text->onClone = nullptr;
    EXPECT_EQ(p.sizeLayouts - before, 2);
    // The last layout is for the size the page ended at, not the one the first layout started with.
    EXPECT_EQ(p.sheets.Viewport.windowWidth, p.width());
    EXPECT_EQ(p.sheets.Viewport.windowHeight, p.height());
    EXPECT_NE(p.sheets.Viewport.windowHeight, 800);
    EXPECT_FALSE(p.orienting);
}

// What a job leaves out is said on the page: a worksheet without data rows prints nothing (not a blank label),
// and a count beyond one job is lowered with a word.
TEST_F(PreviewPageTest, WhatTheJobLeavesOutIsSaid)
{
    AddText(QStringLiteral("Excel Column 01 : ECL01"));
    state.ExcelFileOne->SelectedWorkSheetName = QStringLiteral("Sheet1");
    state.ExcelFileOne->NumColumnsInSelectedWorksheet = 1;
    state.ExcelFileOne->NumRowsInSelectedWorksheet = 1; // the header row alone
    state.ExcelFileOne->FirstRowAsAlias = true;
    PreviewPage& p = ShowPreview();
    EXPECT_EQ(p.NumLabelText->text(), QStringLiteral("0"));
    EXPECT_FALSE(p.StatusMessage->isHidden());
    EXPECT_EQ(p.StatusMessage->text(),
              QStringLiteral("Status : The worksheet has no data rows: there is nothing to print from it."));

    testsupport::FakeMessageDialogs dialogs;
    testsupport::FakePickers pickers;
    PdfPrintDialog printer(folder.filePath(QStringLiteral("nothing.pdf")));
    p.Print_Click();
    p.PrintToImage_Click(false);
    EXPECT_EQ(printer.requests, 0);
    EXPECT_EQ(dialogs.titles, (QStringList{QStringLiteral("Nothing to print"), QStringLiteral("Nothing to print")}));
    EXPECT_EQ(dialogs.shown.front(),
              QStringLiteral("The worksheet has no data rows: there is nothing to print from it."));

    // Asked for more than 50 sheets (of blank labels, here): 50, and the status line says so while it holds.
    p.CopyText->setText(QStringLiteral("80"));
    EXPECT_EQ(p.CopyText->text(), QStringLiteral("50"));
    EXPECT_EQ(p.StatusMessage->text(),
              QStringLiteral("Status : One job prints at most 50 sheets: the count was lowered to 1500 labels on 50 "
                             "sheets. The worksheet has no data rows: there is nothing to print from it."));
    p.CopyText->setText(QStringLiteral("2"));
    EXPECT_EQ(p.StatusMessage->text(),
              QStringLiteral("Status : The worksheet has no data rows: there is nothing to print from it."));
}

TEST_F(PreviewPageTest, AStatusLineWithNothingToSayStaysHidden)
{
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    PreviewPage& p = ShowPreview();
    EXPECT_TRUE(p.StatusMessage->isHidden());
    p.NumLabelText->setText(QStringLiteral("99999"));
    EXPECT_EQ(p.NumLabelText->text(), QStringLiteral("1500"));
    EXPECT_FALSE(p.StatusMessage->isHidden());
    p.NumLabelText->setText(QStringLiteral("12"));
    EXPECT_TRUE(p.StatusMessage->isHidden());
}

TEST_F(PreviewPageTest, ExportTellsWhereAndNotesTheFiftyLimit)
{
    state.PageVO->Rows = 4;
    state.PageVO->Columns = 3;
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    PreviewPage& p = ShowPreview();
    p.CopyText->setText(QStringLiteral("10"));
    ASSERT_EQ(p.NumLabelText->text(), QStringLiteral("120"));
    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    const QString out = folder.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    pickers.folderAnswers = {out};
    p.PrintToImage_Click(false);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.front(), QStringLiteral("Labels saved to ") + out
                                         + QStringLiteral(". Please note that you can only print up to 50 images at "
                                                          "one time."));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 50);
    EXPECT_FALSE(p.previewScroller->isHidden());
    EXPECT_TRUE(p.SavingOuterGrid->isHidden());

    // A cancelled picker: no files, no message; the preview stays in view while the picker is open.
    pickers.folderAnswers = {QString()};
    bool shownWhilePicking = false;
    QString statusWhilePicking;
    const QString statusBefore = p.StatusMessage->text();
    pickers.whilePicking = [&] {
        shownWhilePicking = !p.previewScroller->isHidden();
        statusWhilePicking = p.StatusMessage->text();
    };
    p.PrintToImage_Click(false);
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(shownWhilePicking) << "the preview emptied behind the folder dialog";
    EXPECT_EQ(statusWhilePicking, statusBefore);
    EXPECT_FALSE(p.previewScroller->isHidden());
    EXPECT_TRUE(QFileInfo(pickers.lastStartLocation).isDir()) << pickers.lastStartLocation.toStdString();
}

TEST_F(PreviewPageTest, SharingPutsThePicturesOnTheClipboardInOrder)
{
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    PreviewPage& p = ShowPreview();
    // Before any share export the share carries nothing.
    EXPECT_TRUE(p.OnDataRequested()->urls().isEmpty());
    p.NumLabelText->setText(QStringLiteral("3"));
    testsupport::FakeMessageDialogs dialogs;
    p.PrintToImage_Click(true);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    const QList<QUrl> urls = data->urls();
    ASSERT_EQ(urls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QFileInfo(urls.at(i).toLocalFile()).fileName(), LabelImageExport::FileName("Label", i + 1));
        EXPECT_TRUE(QFileInfo::exists(urls.at(i).toLocalFile()));
        EXPECT_TRUE(urls.at(i).toLocalFile().startsWith(platform::ApplicationData::Current().TemporaryFolder()));
    }
    EXPECT_FALSE(p.sharing);
}

// The path a user takes: a design with a counter barcode and a free field, the preview, the field values typed
// in the prompt, printed to PDF and exported as pictures; every barcode and value read back.
// Names in every script an installed font covers print as text (read back by pdftotext) in the label's own
// font; a character no font has is named before the job, which the user may then call off or print anyway.
TEST_F(PreviewPageTest, NamesInEveryScriptPrintAndCharactersWithoutAFontAreNamedFirst)
{
    const QStringList names{QString::fromUtf8("Zoë"),    QString::fromUtf8("Σοφία"),  QString::fromUtf8("Дмитрий"),
                            QString::fromUtf8("فاطمة"),  QString::fromUtf8("נועה"),   QString::fromUtf8("कमला"),
                            QString::fromUtf8("王小明"), QString::fromUtf8("さくら"), QString::fromUtf8("김민준")};
    for (int i = 0; i < names.size(); ++i) {
        auto text = std::make_shared<XText>();
        text->TextValue = names[i];
        text->FontName = QStringLiteral("Arial");
        text->FontSize = 12;
        text->Align = QStringLiteral("Left");
        text->x = 4 + (i % 3) * 64;
        text->y = 4 + (i / 3) * 28;
        text->width = 60;
        text->height = 24;
        shapes->append(text);
    }
    PreviewPage& p = ShowPreview();
    p.NumLabelText->setText(QStringLiteral("1"));
    testsupport::FakeMessageDialogs messages;
    PdfPrintDialog dialog(folder.filePath(QStringLiteral("names.pdf")));
    p.Print_Click();
    ASSERT_EQ(dialog.requests, 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
    // The PDF names Arabic letters by their joined forms, which compatibility normalisation takes back to the
    // letters. (Its text of a Devanagari conjunct, a glyph of two letters, comes out short: the names here
    // have none.)
    const QString text = RunTool(QStringLiteral("pdftotext"), {dialog.pdf, QStringLiteral("-")})
                             .output.normalized(QString::NormalizationForm_KC);
    for (const QString& name : names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << " not in: " << text.toStdString();

    // A Vai letter has no font here.
    auto vai = std::make_shared<XText>();
    vai->TextValue = QString::fromUtf8("ꔀ Vai");
    vai->x = 4;
    vai->y = 90;
    vai->width = 100;
    vai->height = 20;
    shapes->append(vai);
    messages.answers = {QStringLiteral("Cancel")};
    p.Print_Click();
    EXPECT_EQ(dialog.requests, 1) << "called off: nothing printed";
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QString::fromUtf8("ꔀ (U+A500)"))) << messages.shown[0].toStdString();
    EXPECT_EQ(messages.commands[0], (QStringList{QStringLiteral("Print Anyway"), QStringLiteral("Cancel")}));
    messages.answers = {QStringLiteral("Print Anyway")};
    p.Print_Click();
    EXPECT_EQ(dialog.requests, 2);
}

TEST_F(PreviewPageTest, TypedValuesPrintAndExportWithEveryBarcode)
{
    state.PageVO->Rows = 2;
    state.PageVO->Columns = 2;
    state.LabelVO->Width = 2.5;
    state.LabelVO->Height = 1.25;
    shapes->append(MakeBarcode(QStringLiteral("Counter : C01"), 8, 8, 200, 70));
    auto field = std::make_shared<XText>();
    field->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Field : F01"));
    field->FontName = QStringLiteral("DejaVu Sans");
    field->FontSize = 14;
    field->Align = QStringLiteral("Left");
    field->x = 8;
    field->y = 84;
    field->width = 200;
    field->height = 24;
    shapes->append(field);

    PreviewPage& p = ShowPreview();
    p.NumLabelText->setText(QStringLiteral("3"));
    const QStringList typed{QStringLiteral("apple"), QStringLiteral("pear"), QStringLiteral("plum")};
    PdfPrintDialog dialog(folder.filePath(QStringLiteral("labels.pdf")));
    AnswerPrompt({{typed[0]}, {typed[1]}, {typed[2]}});
    p.Print_Click();
    ASSERT_EQ(dialog.requests, 1);
    const QList<PdfWord> words = PdfWords(dialog.pdf);
    const SheetGeometry g = p.sheets.Geometry();
    const QImage page1 = PdfPageImage(dialog.pdf, 1, 300);
    for (int label = 0; label < 3; ++label) {
        const QPointF at = g.Origin(label) * 0.75;
        bool found = false;
        for (const PdfWord& word : words)
            found |= word.text == typed[label] && word.box.left() > at.x() && word.box.left() < at.x() + 20
                     && word.box.top() > at.y() + 55;
        EXPECT_TRUE(found) << typed[label].toStdString();
        const double k = 300.0 / 96.0;
        const QImage cut = page1.copy(QRectF(g.Origin(label) * k, QSizeF(g.labelW, g.labelH) * k).toRect());
        // zbar may also take a stretch of the Code 128 bars for a short Interleaved 2 of 5: only Code 128 counts.
        QList<QByteArray> symbols;
        for (const auto& symbol : testsupport::zbarDecode(cut)) {
            if (symbol.symbology == QLatin1String("CODE-128"))
                symbols.append(symbol.data);
        }
        ASSERT_EQ(symbols.size(), 1) << label;
        EXPECT_EQ(symbols.front(), QStringLiteral("%1").arg(label + 1, 5, 10, QLatin1Char('0')).toLatin1());
    }
    // The values served that print run and are gone.
    EXPECT_TRUE(state.FieldList.at(0)->currentValueList.isEmpty());

    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs messages;
    const QString out = folder.filePath(QStringLiteral("png"));
    QDir().mkpath(out);
    pickers.folderAnswers = {out};
    const QStringList again{QStringLiteral("fig"), QStringLiteral("kiwi"), QStringLiteral("lime")};
    AnswerPrompt({{again[0]}, {again[1]}, {again[2]}});
    p.PrintToImage_Click(false);
    ASSERT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"Label0001.png", "Label0002.png", "Label0003.png"}));
    for (int label = 0; label < 3; ++label) {
        const ToolResult read =
            RunTool(QStringLiteral("zbarimg"),
                    {QStringLiteral("--quiet"), QDir(out).filePath(LabelImageExport::FileName("Label", label + 1))});
        EXPECT_EQ(read.output.trimmed(), QStringLiteral("CODE-128:%1").arg(label + 1, 5, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(OnPreview());
}

} // namespace
} // namespace printingtest
