// The spreadsheet area of the variable-data panel with workbooks written by LibreOffice Calc, gnumeric and
// openpyxl: attached through the panel's button, the worksheet list, the aliases from the first row, the 5 x 5
// sample grid and the 500 x 20 cell table against what openpyxl reads; another sheet chosen; the sheet shown
// selected is the sheet read; an unreadable file changes nothing, not even the next saved document; clearing
// asks first.
#include "FakeVariableDataDesigner.h"

#include "panels/document/FieldsPropertiesFlyout.h"

#include "app/document/DesignerInternals.h"
#include "app/document/DocumentModel.h"
#include "app/document/DocumentWriter.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "platform/ApplicationData.h"
#include "spreadsheet/ExcelSDK.h"
#include "support/FakeDialogs.h"
#include "support/FullDisk.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using ApplicationSettings::ExcelSDK;
using ApplicationSettings::FieldsPropertiesFlyout;
using ApplicationSettings::WorkbookAttachment;
using documentpanelstest::FakeVariableDataDesigner;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::ExcelFileVO;

QString Fixture(const QString& name)
{
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/panels/") + name;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What openpyxl read from a fixture: its sheets in list order and every sheet's rows of texts.
struct Expected {
    QStringList sheets;
    QMap<QString, QList<QStringList>> rows;

    static Expected Of(const QString& workbook)
    {
        static const QJsonObject all = QJsonDocument::fromJson(Bytes(Fixture("expected.json"))).object();
        const QJsonObject one = all.value(workbook).toObject();
        Expected e;
        for (const QJsonValue& sheet : one.value("sheets").toArray())
            e.sheets << sheet.toString();
        const QJsonObject rows = one.value("rows").toObject();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            QList<QStringList> sheetRows;
            for (const QJsonValue& row : it.value().toArray()) {
                QStringList cells;
                for (const QJsonValue& cell : row.toArray())
                    cells << cell.toString();
                sheetRows << cells;
            }
            e.rows.insert(it.key(), sheetRows);
        }
        return e;
    }
    QString Cell(const QString& sheet, int row, int column) const { return rows.value(sheet).value(row).value(column); }
};

class SpreadsheetArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.ExcelInit();
        state.ExcelFileOne = std::make_shared<ExcelFileVO>();
        state.ExcelSDKHandler.reset();
        state.SelectedVariableFieldType = 1;
        state.Busy = false;
        ExcelSDK::base64str.clear();
        ExcelFileVO::InitExcelStaticTable();
        QFile::remove(QDir(platform::ApplicationData::Current().LocalFolder()).filePath("ExcelFileOne.xlsx"));
        window.resize(1280, 800);
        panel = std::make_unique<FieldsPropertiesFlyout>(&designer, state, &window);
        panel->setParent(&window);
        window.show();
        panel->Load();
    }
    void TearDown() override
    {
        panel.reset();
        state.SelectedVariableFieldType = 0;
        state.ExcelInit();
        state.ExcelFileOne = std::make_shared<ExcelFileVO>();
        state.ExcelSDKHandler.reset();
        ExcelSDK::base64str.clear();
    }

    // The panel's button with the picker answering `path`; the panel is opened again as the designer would.
    void Pick(const QString& path)
    {
        pickers.openAnswers = {path};
        panel->SelectExcelButton_Tapped();
        Reopen();
    }
    void Reopen()
    {
        panel->Closed();
        panel->Load();
    }
    QString Sample(int row, int column) const { return panel->SampleCells[row][column]->text(); }
    bool HeaderLook(int row, int column) const
    {
        const QPalette p = panel->SampleCells[row][column]->palette();
        return p.color(QPalette::WindowText) == Qt::white && p.color(QPalette::Window) == Qt::black;
    }
    QStringList Aliases() const
    {
        QStringList aliases;
        for (const auto& column : state.ExcelList)
            aliases << column->Alias;
        return aliases;
    }
    QByteArray SavedDocument() const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Rad::Iviru::XCanvas::DocumentWriter::WriteDocument(
            buffer, Rad::Iviru::XCanvas::DocumentModel::FromApplicationState(Rad::Iviru::XCanvas::DesignerInternals{}));
        return buffer.data();
    }

    // The grid and the table against openpyxl's rows of the sheet, with or without the header row.
    void ExpectSheet(const Expected& e, const QString& sheet, bool firstRowAsAlias)
    {
        const int skip = firstRowAsAlias ? 1 : 0;
        for (int column = 0; column < 5; ++column) {
            if (firstRowAsAlias) {
                EXPECT_EQ(Sample(0, column), e.Cell(sheet, 0, column).left(15)) << column;
                EXPECT_TRUE(HeaderLook(0, column));
            } else {
                EXPECT_FALSE(HeaderLook(0, column));
            }
            for (int gridRow = skip; gridRow < 5; ++gridRow)
                EXPECT_EQ(Sample(gridRow, column), e.Cell(sheet, gridRow, column).left(15)) << gridRow << " " << column;
        }
        const QList<QStringList>& table = ExcelFileVO::ValueList();
        int differences = 0;
        for (int row = 0; row < XSingleton::EXCELMAXROW; ++row)
            for (int column = 0; column < XSingleton::EXCELMAXCOLUMN; ++column)
                if (table.at(row).at(column) != e.Cell(sheet, row + skip, column) && ++differences < 5)
                    ADD_FAILURE() << "cell " << row << ", " << column << ": " << table.at(row).at(column).toStdString()
                                  << " for " << e.Cell(sheet, row + skip, column).toStdString();
        for (int column = 0; column < XSingleton::EXCELMAXCOLUMN; ++column) {
            const QString header = e.Cell(sheet, 0, column).left(15);
            EXPECT_EQ(state.ExcelFirstRowRetrieveList[column]->Alias, header);
            EXPECT_EQ(state.ExcelList[column]->Alias, firstRowAsAlias ? header : QString());
        }
    }

    XSingleton& state = XSingleton::Instance();
    FakeVariableDataDesigner designer;
    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    QWidget window;
    std::unique_ptr<FieldsPropertiesFlyout> panel;
};

TEST_F(SpreadsheetArea, WorkbooksOfRealProducersFillTheListsTheSamplesAndTheCellTable)
{
    for (const char* name : {"lo_csv.xlsx", "gn_csv.xlsx", "op_sheets.xlsx"}) {
        SCOPED_TRACE(name);
        const Expected e = Expected::Of(name);
        ASSERT_FALSE(e.sheets.isEmpty());
        Pick(Fixture(name));
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(" ").toStdString();
        EXPECT_EQ(pickers.lastOpenFilter, (QStringList{".xlsx", ".xlsm"}));
        EXPECT_EQ(panel->SpreadsheetFilenameBox->text(), QString(name));
        QStringList listed;
        for (int i = 0; i < panel->WorksheetCombo->count(); ++i)
            listed << panel->WorksheetCombo->itemText(i);
        EXPECT_EQ(listed, e.sheets);
        EXPECT_EQ(panel->WorksheetCombo->currentIndex(), 0);
        EXPECT_EQ(state.ExcelFileOne->SelectedWorkSheetName, e.sheets.first());
        EXPECT_FALSE(ApplicationSettings::PanelPage::IsUnavailable(panel->ClearExcelButton));
        // The copy in the local folder is the picked file.
        EXPECT_EQ(Bytes(QDir(platform::ApplicationData::Current().LocalFolder()).filePath("ExcelFileOne.xlsx")),
                  Bytes(Fixture(name)));
        ASSERT_TRUE(panel->FirstRowAsAliasChecked->isChecked());
        ExpectSheet(e, e.sheets.first(), true);
        // The bound objects were re-labelled with the new aliases.
        ASSERT_FALSE(designer.columns.isEmpty());
        EXPECT_TRUE(designer.columns.contains({"Excel Column 01 : ECL01", e.Cell(e.sheets.first(), 0, 0).left(15)}));

        // The first row as data: aliases emptied, grid and table from the first row on; the panel takes input
        // at once.
        panel->FirstRowAsAliasChecked->setChecked(false);
        EXPECT_FALSE(state.ExcelFileOne->FirstRowAsAlias);
        ExpectSheet(e, e.sheets.first(), false);
        EXPECT_TRUE(panel->AcceptChanges());
        panel->FirstRowAsAliasChecked->setChecked(true);
        ExpectSheet(e, e.sheets.first(), true);
    }
}

TEST_F(SpreadsheetArea, AnotherSheetChosenInTheListIsRead)
{
    const Expected e = Expected::Of("op_sheets.xlsx");
    Pick(Fixture("op_sheets.xlsx"));
    panel->WorksheetCombo->setCurrentIndex(1);
    EXPECT_EQ(state.ExcelFileOne->SelectedWorkSheetName, QString("Second"));
    ExpectSheet(e, "Second", true);
    EXPECT_TRUE(panel->AcceptChanges());
    // Long texts: a 15-character alias, an empty header gives none, samples cut, the table keeps them whole.
    panel->WorksheetCombo->setCurrentIndex(2);
    ExpectSheet(e, "Long texts", true);
    EXPECT_EQ(state.ExcelList[0]->Alias, QString("A header of twe"));
    EXPECT_EQ(state.ExcelList[1]->Alias, QString(""));
    EXPECT_EQ(ExcelFileVO::ValueList()[0][0], QString("A value far longer than fifteen"));
    EXPECT_EQ(Sample(1, 0), QString("A value far lon"));
    // Opened again, the panel shows the sheet chosen last.
    Reopen();
    EXPECT_EQ(panel->WorksheetCombo->currentText(), QString("Long texts"));
}

TEST_F(SpreadsheetArea, TheSheetShownSelectedIsTheSheetRead)
{
    // The sheet of relationship "rId1" is listed second; the first listed is shown and read.
    const Expected e = Expected::Of("op_rid_second.xlsx");
    Pick(Fixture("op_rid_second.xlsx"));
    EXPECT_EQ(panel->WorksheetCombo->currentText(), QString("Listed first"));
    EXPECT_EQ(ExcelFileVO::ValueList()[0][0], QString("from the first listed"));
    ExpectSheet(e, "Listed first", true);
}

TEST_F(SpreadsheetArea, AnUnreadableFileLeavesTheWorkbookItsAliasesAndTheNextSaveAlone)
{
    Pick(Fixture("lo_csv.xlsx"));
    const QStringList aliases = Aliases();
    const QStringList sheets = ExcelFileVO::GetWorkSheets();
    const QByteArray saved = SavedDocument();
    const QList<QStringList> table = ExcelFileVO::ValueList();
    ASSERT_TRUE(saved.contains("ExcelBase64"));

    QTemporaryDir folder;
    QFile text(folder.filePath("notes.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Code,Name\nA,B\n");
    text.close();
    QFile truncated(folder.filePath("truncated.xlsx"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(Bytes(Fixture("op_sheets.xlsx")).left(2000));
    truncated.close();
    for (const QString& bad :
         {text.fileName(), QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/spreadsheet/renamed_xls.xlsx"),
          truncated.fileName(), folder.filePath("missing.xlsx")}) {
        SCOPED_TRACE(bad.toStdString());
        dialogs.shown.clear();
        designer.columns.clear();
        Pick(bad);
        EXPECT_EQ(dialogs.shown, QStringList{WorkbookAttachment::ReadErrorText});
        EXPECT_EQ(Aliases(), aliases);
        EXPECT_EQ(ExcelFileVO::GetWorkSheets(), sheets);
        EXPECT_EQ(ExcelFileVO::ValueList(), table);
        EXPECT_EQ(state.ExcelFileOne->FileName, QString("lo_csv.xlsx"));
        EXPECT_EQ(SavedDocument(), saved);
        EXPECT_TRUE(designer.columns.isEmpty());
        EXPECT_EQ(Bytes(QDir(platform::ApplicationData::Current().LocalFolder()).filePath("ExcelFileOne.xlsx")),
                  Bytes(Fixture("lo_csv.xlsx")));
        EXPECT_TRUE(panel->AcceptChanges());
        EXPECT_FALSE(state.Busy);
    }
}

// A worksheet that cannot be read (its first cell written twice) changes nothing: the list goes back to the sheet
// read before, the samples and the cell table stay on it, and the message names both sheets and the reason.
// Switching the first-row choice on the kept sheet still works, and so does another readable sheet.
TEST_F(SpreadsheetArea, AWorksheetThatFailsKeepsThePreviousSheetOnScreenAndInPrint)
{
    Pick(Fixture("op_damaged_second.xlsx"));
    ASSERT_EQ(ExcelFileVO::GetWorkSheets(), (QStringList{"Good", "Damaged"}));
    ASSERT_EQ(ExcelFileVO::ValueList()[0][0], QString("G1"));
    const QList<QStringList> table = ExcelFileVO::ValueList();
    const QStringList aliases = Aliases();
    const QByteArray saved = SavedDocument();
    dialogs.shown.clear();

    panel->WorksheetCombo->setCurrentIndex(1);
    ASSERT_EQ(dialogs.shown.size(), 1);
    const QString message = dialogs.shown.first();
    EXPECT_TRUE(message.startsWith("The worksheet \"Damaged\" could not be read; the labels keep the worksheet "
                                   "\"Good\". "))
        << message.toStdString();
    EXPECT_GT(message.size(), 90) << "the reason is given: " << message.toStdString();
    EXPECT_EQ(dialogs.titles, QStringList{"Error"});
    EXPECT_EQ(panel->WorksheetCombo->currentText(), QString("Good"));
    EXPECT_EQ(state.ExcelFileOne->SelectedWorkSheetName, QString("Good"));
    EXPECT_EQ(Sample(1, 0), QString("G1"));
    EXPECT_EQ(Sample(0, 1), QString("Name"));
    EXPECT_EQ(ExcelFileVO::ValueList(), table);
    EXPECT_EQ(Aliases(), aliases);
    EXPECT_EQ(SavedDocument(), saved);
    EXPECT_TRUE(panel->AcceptChanges());
    EXPECT_FALSE(state.Busy);
    // The labels take their rows from the kept sheet.
    Rad::Iviru::Value::ExcelVO column = *state.ExcelList[0];
    EXPECT_EQ(column.GetNextValue(), QString("G1"));
    EXPECT_EQ(column.GetNextValue(), QString("G2"));

    // The reader was left on the kept sheet: the first row as data reads it again, header row first.
    dialogs.shown.clear();
    panel->FirstRowAsAliasChecked->setChecked(false);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(" ").toStdString();
    EXPECT_EQ(ExcelFileVO::ValueList()[0][0], QString("Code"));
    EXPECT_EQ(Sample(0, 0), QString("Code"));

    // Opened again, the panel shows the sheet that prints.
    Reopen();
    EXPECT_EQ(panel->WorksheetCombo->currentText(), QString("Good"));
}

// A workbook that reads but whose copy does not fit on the disk: the message names the copy and the system's
// reason, and the workbook taken before stays, copy and all.
TEST_F(SpreadsheetArea, AWorkbookWhoseCopyDoesNotFitLeavesTheEarlierOne)
{
    Pick(Fixture("lo_csv.xlsx"));
    const QStringList aliases = Aliases();
    const QString copy = QDir(platform::ApplicationData::Current().LocalFolder()).filePath("ExcelFileOne.xlsx");
    for (const long long room : {0LL, 1000LL}) {
        SCOPED_TRACE(room);
        dialogs.shown.clear();
        {
            testsupport::FullDisk full(platform::ApplicationData::Current().LocalFolder(), room);
            Pick(Fixture("op_sheets.xlsx"));
        }
        EXPECT_EQ(dialogs.shown,
                  QStringList{QStringLiteral("The workbook could not be copied to \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(copy), testsupport::FullDisk::Reason())});
        EXPECT_EQ(Aliases(), aliases);
        EXPECT_EQ(state.ExcelFileOne->FileName, QString("lo_csv.xlsx"));
        EXPECT_EQ(Bytes(copy), Bytes(Fixture("lo_csv.xlsx")));
    }
}

TEST_F(SpreadsheetArea, ClearingAsksFirst)
{
    Pick(Fixture("op_sheets.xlsx"));
    const QList<QStringList> table = ExcelFileVO::ValueList();
    dialogs.answers = {"Cancel"};
    panel->ClearExcelButton_Tapped();
    Reopen();
    EXPECT_EQ(dialogs.shown, QStringList{WorkbookAttachment::ClearText});
    EXPECT_EQ(ExcelFileVO::GetWorkSheets().size(), 3);
    EXPECT_FALSE(ExcelSDK::base64str.isEmpty());

    dialogs.answers = {"OK"};
    panel->ClearExcelButton_Tapped();
    Reopen();
    EXPECT_TRUE(ExcelFileVO::GetWorkSheets().isEmpty());
    EXPECT_TRUE(ExcelSDK::base64str.isEmpty());
    EXPECT_FALSE(state.ExcelSDKHandler);
    EXPECT_EQ(state.ExcelFileOne->FileName, QString(""));
    EXPECT_EQ(Aliases(), QStringList(20, QString()));
    EXPECT_EQ(ExcelFileVO::ValueList(), table); // the cell table stays
    EXPECT_FALSE(SavedDocument().contains("ExcelBase64"));
    // The empty state: the list says so and clearing is unavailable.
    EXPECT_EQ(panel->WorksheetCombo->currentText(), QString("Empty"));
    EXPECT_TRUE(panel->WorksheetCombo->isHidden());
    EXPECT_TRUE(ApplicationSettings::PanelPage::IsUnavailable(panel->ClearExcelButton));
    dialogs.shown.clear();
    panel->ClearExcelButton_Tapped();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SpreadsheetArea, ACancelledPickChangesNothing)
{
    Pick(Fixture("op_sheets.xlsx"));
    EXPECT_EQ(designer.covers, (QList<bool>{true, false})); // the page is covered while the file is read
    const QByteArray saved = SavedDocument();
    designer.covers.clear();
    const int reopened = designer.reopened;
    Pick(QString());
    EXPECT_EQ(SavedDocument(), saved);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(designer.covers.isEmpty());
    EXPECT_EQ(designer.reopened, reopened + 1);
}

} // namespace
