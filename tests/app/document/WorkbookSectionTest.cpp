// The workbook inside documents: the chosen worksheet read from the embedded workbook, aliases from its first
// row, and no workbook carried into a document that never had one.
#include "DocumentTesting.h"

#include "app/document/DocumentFiles.h"
#include "app/document/WorkbookSection.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "spreadsheet/ExcelSDK.h"
#include "spreadsheet/WorksheetContent.h"
#include "support/FakeDialogs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Rad::Iviru;
using namespace Rad::Iviru::XCanvas;
using namespace documenttest;
using Util::XSingleton;

// The cells the fixture's source data put into a sheet, by reference ("B2").
QJsonObject ExpectedCells(const QString& sheet)
{
    // The fixture's values sit under "products", then "sheets", where each entry carries a "name"
    // and its "cells". The file is read again on each call, so no parsed data is shared between
    // tests.
    const QJsonObject all = QJsonDocument::fromJson(ReadFile(SpreadsheetFile("expected.json"))).object();
    for (const auto value : all[QStringLiteral("products")].toObject()[QStringLiteral("sheets")].toArray()) {
        // An unknown sheet name, or a file that did not parse, ends in an empty object. Each
        // lookup in it then gives an empty string, so a misspelled sheet shows up as mismatches
        // against filled cells, not as an error here.
        if (value.toObject()[QStringLiteral("name")].toString() == sheet)
            return value.toObject()[QStringLiteral("cells")].toObject();
    }
    return {};
}

// Columns count from 0 and rows from 1, as the document's lists and the sheet do: Reference(1, 2)
// is 'A' + 1 followed by 2, "B2". A single letter covers columns 0 to 25; the callers stop at 19,
// "T".
QString Reference(int column, int row)
{
    return QString(QChar(u'A' + column)) + QString::number(row);
}

// Opening a document writes into XSingleton::Instance() and into static workbook data that outlive
// a test, so each test starts by resetting the application state.
class WorkbookInDocuments : public ::testing::Test {
protected:
    void SetUp() override { ResetApplicationState(); }

    // Builds a document around a fixture workbook, writes it to disk and opens it the way the
    // application would, returning what OpenLabelXML returned. An empty selected name leaves the
    // choice of sheet to the reader.
    bool Open(const QString& workbook, const QString& selected, bool firstRowAsAlias = true, const QString& extra = {})
    {
        // The workbook travels inside the XML as base64 text, so its binary content needs no
        // escaping.
        const QString base64 = QString::fromLatin1(ReadFile(SpreadsheetFile(workbook)).toBase64());
        // The "from the node" alias and the "Stale" worksheet are decoys: the tests expect neither
        // to survive, because aliases and the sheet name have to come from the workbook itself.
        // The five-argument arg() fills the markers in one pass, so a percent sign inside a value
        // is not taken for another marker.
        const QString text =
            QStringLiteral("<Tagwright><FixedPage><LabelWidth>3</LabelWidth><LabelHeight>2</LabelHeight>"
                           "<PageWidth>8</PageWidth><PageHeight>11</PageHeight><PageRows>1</PageRows>"
                           "<PageColumns>1</PageColumns></FixedPage><AppProperties><Internals/></AppProperties>"
                           "<PeopleList/><Excel><ExcelNode0><Alias>from the node</Alias></ExcelNode0></Excel>"
                           "<ExcelFileOne><FileName>%1</FileName><FirstRowAsAlias>%2</FirstRowAsAlias>"
                           "<Worksheet>Stale</Worksheet><SelectedWorksheet>%3</SelectedWorksheet>%4"
                           "<ExcelBase64>%5</ExcelBase64></ExcelFileOne></Tagwright>")
                .arg(workbook, firstRowAsAlias ? QStringLiteral("True") : QStringLiteral("False"), selected, extra,
                     base64);
        // The path is the same on each call, so a loop over workbooks overwrites the previous
        // document.
        const QString path = folder.filePath(QStringLiteral("workbook.labelxml"));
        // EXPECT is needed here because the ASSERT macros return without a value, which does not
        // compile in a function returning bool.
        EXPECT_TRUE(WriteFile(path, text.toUtf8()));
        return DocumentFiles::OpenLabelXML(platform::StorageFile(path), host);
    }

    // The directory and its documents are deleted with the fixture object, and GoogleTest makes a
    // new one for each test.
    QTemporaryDir folder;
    testsupport::FakeMessageDialogs dialogs;
    FakeHost host;
};

TEST_F(WorkbookInDocuments, TheChosenWorksheetFillsTheCellsAndAliases)
{
    // The names are expected in this order from both workbooks, whichever sheet is chosen.
    const QStringList sheets = {QStringLiteral("Products"), QStringLiteral("Offsets"), QStringLiteral("Empty"),
                                QStringLiteral("Wide")};
    for (const char* workbook : {"op_products.xlsx", "lo_products.xlsx"}) {
        SCOPED_TRACE(workbook);
        // A failed open has to end the test here, since the lines below dereference ExcelFileOne
        // and index into the lists.
        ASSERT_TRUE(Open(QString::fromLatin1(workbook), QStringLiteral("Wide")));
        const XSingleton& app = XSingleton::Instance();
        EXPECT_EQ(Value::ExcelFileVO::GetWorkSheets(), sheets);
        EXPECT_EQ(app.ExcelFileOne->SelectedWorkSheetName, QStringLiteral("Wide"));
        EXPECT_EQ(app.ExcelFileOne->NumColumnsInSelectedWorksheet, 20); // 30 columns, 20 reachable
        const QJsonObject cells = ExpectedCells(QStringLiteral("Wide"));
        // With aliases on, sheet row 1 becomes the aliases and sheet row 2 the first value row.
        // ValueList() is indexed row first, so column 2 compares C1 with its alias and C2 with
        // ValueList()[0][2].
        for (int column = 0; column < 20; ++column) {
            EXPECT_EQ(app.ExcelList[column]->Alias, cells[Reference(column, 1)].toString());
            EXPECT_EQ(Value::ExcelFileVO::ValueList()[0][column], cells[Reference(column, 2)].toString());
        }
        // The workbook's text is still held after the sheet was read, while the handler stays in
        // place without an open stream.
        EXPECT_FALSE(ApplicationSettings::ExcelSDK::base64str.isEmpty());
        ASSERT_TRUE(app.ExcelSDKHandler);
        EXPECT_FALSE(app.ExcelSDKHandler->m_stream);
    }
}

TEST_F(WorkbookInDocuments, WithoutAChoiceTheFirstSheetIsRead)
{
    // openpyxl numbers its sheets from rId1, LibreOffice from rId2.
    for (const char* workbook : {"op_products.xlsx", "lo_products.xlsx"}) {
        SCOPED_TRACE(workbook);
        // An empty SelectedWorksheet is replaced by the first sheet's name, which the next
        // expectation checks.
        ASSERT_TRUE(Open(QString::fromLatin1(workbook), QStringLiteral("")));
        const XSingleton& app = XSingleton::Instance();
        EXPECT_EQ(app.ExcelFileOne->SelectedWorkSheetName, QStringLiteral("Products"));
        // The seventh header is blank and has to stay blank in its own place: "Note" belongs to
        // index 7, column H, and must not move up to 6.
        const QStringList aliases = {QStringLiteral("Code"), QStringLiteral("Name"),  QStringLiteral("Price"),
                                     QStringLiteral("Qty"),  QStringLiteral("Added"), QStringLiteral("InStock"),
                                     QStringLiteral(""),     QStringLiteral("Note")};
        for (int column = 0; column < 20; ++column) {
            EXPECT_EQ(app.ExcelList[column]->Alias, column < aliases.size() ? aliases[column] : QString(""));
            // ExcelColumnName counts from 1 while ExcelList counts from 0, hence the added one.
            EXPECT_EQ(app.ExcelList[column]->Name, XSingleton::ExcelColumnName(column + 1));
        }
        const QJsonObject cells = ExpectedCells(QStringLiteral("Products"));
        // Value rows start at sheet row 2, so row r is found at r - 2: B2 is [0][1] and H8 is
        // [6][7].
        EXPECT_EQ(Value::ExcelFileVO::ValueList()[0][1], cells[QStringLiteral("B2")].toString());
        EXPECT_EQ(Value::ExcelFileVO::ValueList()[6][7], cells[QStringLiteral("H8")].toString());
    }
}

TEST_F(WorkbookInDocuments, WithoutFirstRowAliasesTheFirstRowIsData)
{
    // The same sheet as above with the alias setting off. "Code", an alias there, is now the first
    // value, so value rows start at sheet row 1 and the alias stays empty instead of taking the
    // document's "from the node".
    ASSERT_TRUE(Open(QStringLiteral("op_products.xlsx"), QStringLiteral("Products"), false));
    const XSingleton& app = XSingleton::Instance();
    EXPECT_EQ(app.ExcelList[0]->Alias, QStringLiteral(""));
    EXPECT_EQ(Value::ExcelFileVO::ValueList()[0][0], QStringLiteral("Code"));
}

TEST_F(WorkbookInDocuments, HeadersBecomeShortAliases)
{
    // Headers are cut after 15 characters: "Delivery " is 9 and "Addres" 6, so the last "s" and "
    // Line" are lost, while "Exactly15 chars" just fits. "___Field3" gives no alias at all.
    const struct {
        QString header;
        QString alias;
    } cases[] = {
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("___Field3"), QStringLiteral("")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("Delivery Address Line"), QStringLiteral("Delivery Addres")},
        {QStringLiteral("Exactly15 chars"), QStringLiteral("Exactly15 chars")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationSettings::WorksheetContent::FormattedHeader(c.header), c.alias) << c.header.toStdString();
}

TEST_F(WorkbookInDocuments, NoWorkbookIsCarriedIntoADocumentThatNeverHadOne)
{
    ASSERT_TRUE(Open(QStringLiteral("op_products.xlsx"), QStringLiteral("Products")));
    const platform::StorageFile saved(folder.filePath(QStringLiteral("saved.labelxml")));
    // SaveLabelXMLFile returns an empty optional on success, so the comparison with nullopt means
    // that the file was written.
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(saved, host), std::nullopt);
    // This must find the element while a workbook is loaded; without it, the same search finding
    // nothing further down would prove little.
    EXPECT_TRUE(ReadFile(saved.Path()).contains("<ExcelBase64>"));

    // A new document.
    ResetWorkbookState();
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(saved, host), std::nullopt);
    EXPECT_FALSE(ReadFile(saved.Path()).contains("<ExcelBase64>"));
    // Without a workbook the values are placeholders holding row and column, so [0][1] further
    // down reads "[0:1]".
    EXPECT_EQ(Value::ExcelFileVO::ValueList()[0][0], QStringLiteral("[0:0]"));

    // A document opened without a workbook, over one with a workbook.
    ASSERT_TRUE(Open(QStringLiteral("op_products.xlsx"), QStringLiteral("Products")));
    // The workbook was just loaded again so that the plain document has something to clear. It
    // carries no Excel elements at all, which makes leftovers from the earlier document visible.
    const QString plain = folder.filePath(QStringLiteral("plain.labelxml"));
    ASSERT_TRUE(WriteFile(plain, "<Tagwright><AppProperties><Internals/></AppProperties><PeopleList/></Tagwright>"));
    ASSERT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(plain), host));
    EXPECT_TRUE(ApplicationSettings::ExcelSDK::base64str.isEmpty());
    EXPECT_FALSE(XSingleton::Instance().ExcelSDKHandler);
    EXPECT_EQ(Value::ExcelFileVO::ValueList()[0][1], QStringLiteral("[0:1]"));
    // Saving over the same file replaces its content, so the search below sees just this save.
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(saved, host), std::nullopt);
    EXPECT_FALSE(ReadFile(saved.Path()).contains("<ExcelBase64>"));
}

TEST_F(WorkbookInDocuments, AWorkbookThatDoesNotOpenFailsOnlyWhenASheetIsToBeRead)
{
    const QString path = folder.filePath(QStringLiteral("broken.labelxml"));
    const QString text =
        QStringLiteral("<Tagwright><AppProperties><Internals/></AppProperties><PeopleList/><ExcelFileOne>"
                       "<FirstRowAsAlias>false</FirstRowAsAlias><SelectedWorksheet>%1</SelectedWorksheet>"
                       "<ExcelBase64>bm90IGEgd29ya2Jvb2s=</ExcelBase64></ExcelFileOne></Tagwright>");
    // With no sheet named, the document opens although its workbook is unusable: the sheet list is
    // empty and no message appears.
    ASSERT_TRUE(WriteFile(path, text.arg(QString()).toUtf8()));
    EXPECT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(path), host));
    EXPECT_TRUE(Value::ExcelFileVO::GetWorkSheets().isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Naming a sheet makes the workbook necessary, and the open fails. The count of one covers the
    // whole test, as the first open showed nothing.
    ASSERT_TRUE(WriteFile(path, text.arg(QStringLiteral("Orders")).toUtf8()));
    EXPECT_FALSE(DocumentFiles::OpenLabelXML(platform::StorageFile(path), host));
    EXPECT_EQ(dialogs.shown.size(), 1);
}

} // namespace
