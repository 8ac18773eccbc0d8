// Where barcode data comes from: the source list and its aliases, finding a stored source again, choosing a
// source, typed data, and the QR data that waits for the panel to close.
#include "PanelFixtures.h"

#include "app/state/CounterVO.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/FieldVO.h"
#include "panels/object/BarcodeInputSources.h"

#include <gtest/gtest.h>

using namespace ApplicationSettings;
using namespace panelstesting;

using Panel = PanelUnderTest;

// Builds the source list from a bare application state, with no panel, and checks its size, its
// order and how an alias is put behind a name.
TEST(BarcodeInputSources, ItemCountsAndAliases)
{
    Rad::Iviru::Util::XSingleton state;
    state.CounterInit();
    state.FieldInit();
    state.ExcelInit();
    // The 57 items are 17 fixed entries (0 to 16), ten counters (17 to 26), twenty Excel columns
    // (27 to 46) and ten fields (47 to 56). The positions checked below are edges of these blocks,
    // so an entry added or moved inside one shifts them.
    EXPECT_EQ(InputSources::ItemNames(state).size(), 57);
    // The alias is set after the first listing, so the second call has to read the state again for
    // it to show.
    state.CounterList[0]->Alias = QStringLiteral("Batch");
    const QStringList items = InputSources::ItemNames(state);
    EXPECT_EQ(items.at(0), QStringLiteral("Enter from Keyboard"));
    EXPECT_EQ(items.at(16), QStringLiteral("Contact : Work Address Country/Region"));
    EXPECT_EQ(items.at(17), QStringLiteral("Counter : C01 (Batch)"));
    EXPECT_EQ(items.at(27), QStringLiteral("Excel Column 01 : ECL01"));
    EXPECT_EQ(items.at(46), QStringLiteral("Excel Column 20 : ECL20"));
    EXPECT_EQ(items.at(56), QStringLiteral("Field : F10"));
    // Each pass sets one of the two application flags. Either one takes the twenty Excel columns
    // away, 57 - 20 = 37. The counter, field and Excel lists are not initialised here, so listing
    // must also work without them.
    for (bool poster : {true, false}) {
        Rad::Iviru::Util::XSingleton other;
        (poster ? other.POSTERAPP : other.SCRAPBOOKAPP) = true;
        const QStringList small = InputSources::ItemNames(other);
        EXPECT_EQ(small.size(), 37);
        EXPECT_FALSE(small.join(QLatin1Char('|')).contains(QStringLiteral("Excel")));
    }
    // The third argument is a zero-based position in the list that the second one names. A kind
    // without aliases, or a position past the end such as 99, gives the name back unchanged
    // instead of failing.
    EXPECT_EQ(InputSources::GetComboNameWithAlias(QStringLiteral("X"), QStringLiteral("Counter"), 0, state),
              QStringLiteral("X (Batch)"));
    EXPECT_EQ(InputSources::GetComboNameWithAlias(QStringLiteral("X"), QStringLiteral("Other"), 0, state),
              QStringLiteral("X"));
    EXPECT_EQ(InputSources::GetComboNameWithAlias(QStringLiteral("X"), QStringLiteral("Counter"), 99, state),
              QStringLiteral("X"));
}

// An attached worksheet offers its own columns, and a column an object is bound to beyond them stays listed
// so that its source shows; without a worksheet every column is offered.
TEST(BarcodeInputSources, ColumnsOfferedAreTheWorksheetsOwn)
{
    // The kept name matters when its column lies beyond the worksheet: with four columns, column
    // 12 is added as a fifth entry, while column 03 is already there and must not appear twice. A
    // kept counter adds no column.
    const struct {
        int worksheetColumns; // -1: no workbook attached
        const char* keep;
        // An empty list stands for all twenty columns and is replaced by the full list before
        // comparing.
        QStringList columns;
    } cases[] = {
        {4, "", {"01", "02", "03", "04"}},
        {4, "Excel Column 12 : ECL12", {"01", "02", "03", "04", "12"}},
        {4, "Excel Column 12 : ECL12 (Price)", {"01", "02", "03", "04", "12"}},
        {4, "Excel Column 03 : ECL03", {"01", "02", "03", "04"}},
        {4, "Counter : C01", {"01", "02", "03", "04"}},
        {1, "", {"01"}},
        {25, "", {}}, // beyond the table: all twenty
        {0, "", {}},
        {-1, "", {}},
    };
    // Two-digit column numbers "01" to "20", written the way the item names write them.
    QStringList all;
    for (int i = 1; i <= 20; ++i)
        all << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const auto& c : cases) {
        Rad::Iviru::Util::XSingleton state;
        state.CounterInit();
        state.FieldInit();
        state.ExcelInit();
        // A count of 0 still attaches a workbook, which tells a worksheet without columns apart
        // from no workbook at all. Both end up offering every column.
        if (c.worksheetColumns >= 0) {
            state.ExcelFileOne = std::make_shared<Rad::Iviru::Value::ExcelFileVO>();
            state.ExcelFileOne->NumColumnsInSelectedWorksheet = c.worksheetColumns;
        }
        const QStringList expected = c.columns.isEmpty() ? all : c.columns;
        QStringList listed;
        const QStringList items = InputSources::ItemNames(state, QString::fromUtf8(c.keep));
        // "Excel Column " is 13 characters long, so the two characters from position 13 are the
        // column number.
        for (const QString& item : items)
            if (item.startsWith(QStringLiteral("Excel Column ")))
                listed << item.mid(13, 2);
        const std::string where = std::to_string(c.worksheetColumns) + " / " + c.keep;
        EXPECT_EQ(listed, expected) << where;
        // The 37 other entries stay whatever the worksheet holds: four columns and a kept twelfth
        // give 37 + 5 = 42 items.
        EXPECT_EQ(items.size(), 37 + expected.size()) << where;
        // The fields still end the list, so a kept column is placed among the columns and not
        // appended.
        EXPECT_EQ(items.last(), QStringLiteral("Field : F10")) << where;
        // Listing the column is not enough, the stored name must also lead to it. With "(Price)"
        // the lookup has to succeed although the state has no such alias.
        if (c.keep[0]) {
            EXPECT_GE(InputSources::FindItem(items, QString::fromUtf8(c.keep)), 0) << where;
        }
    }
}

TEST(BarcodeInputSources, FindingAStoredSource)
{
    Rad::Iviru::Util::XSingleton state;
    state.CounterInit();
    state.FieldInit();
    state.CounterList[2]->Alias = QStringLiteral("Batch");
    const QStringList items = InputSources::ItemNames(state);
    // A stored name can carry an alias that was since added, changed or removed. The lookup
    // therefore has to match on the part before the alias and return the entry as it is listed
    // now.
    const struct {
        const char* stored;
        const char* found; // null: nothing selected
    } cases[] = {
        {"Counter : C03", "Counter : C03 (Batch)"},
        {"Counter : C03 (Batch)", "Counter : C03 (Batch)"},
        {"Field : F01 (Old alias)", "Field : F01"},
        {"Enter from Keyboard", "Enter from Keyboard"},
        {"Enter from Keyboard : vCard", "Enter from Keyboard"},
        {"", nullptr},
        {"Nothing like it", nullptr},
    };
    for (const auto& c : cases) {
        const int index = InputSources::FindItem(items, QString::fromUtf8(c.stored));
        // The index is tested before it is used, so a failed search shows up as a mismatch with an
        // empty text and not as an access at -1.
        if (!c.found)
            EXPECT_EQ(index, -1) << c.stored;
        else
            EXPECT_EQ(index >= 0 ? items.at(index) : QString(), QString::fromUtf8(c.found)) << c.stored;
    }
    // In a list with both entries each source must find its own. The keyboard entry comes first,
    // and the table above shows a vCard name falling back to it where no vCard entry exists, so
    // the exact match has to win here.
    EXPECT_EQ(InputSources::FindItem({InputSources::Keyboard, InputSources::VCard}, InputSources::VCard), 1);
    EXPECT_EQ(InputSources::FindItem({InputSources::Keyboard, InputSources::VCard}, InputSources::Keyboard), 0);
}

TEST(BarcodeInputSources, OpeningShowsTheStoredSource)
{
    // A source other than the keyboard supplies the data itself, which is why the data box is
    // read-only for the Excel column and editable in the other cases.
    const struct {
        QString source; // null: the object has no source
        QString selected;
        bool readOnly;
    } cases[] = {
        {QStringLiteral("Excel Column 02 : ECL02"), QStringLiteral("Excel Column 02 : ECL02"), true},
        {Keyboard, Keyboard, false},
        {QString(), Keyboard, false},
        // An empty stored name is treated as no source, not as a prefix of every item.
        {QStringLiteral(""), Keyboard, false},
    };
    for (const auto& c : cases) {
        Panel panel({barcodeObject(QStringLiteral("Code 128 Auto"), QStringLiteral("data"), c.source)});
        EXPECT_EQ(panel.model.selectedTypeName(), c.selected) << c.source.toStdString();
        EXPECT_EQ(panel.model.textReadOnly, c.readOnly) << c.source.toStdString();
        // Selecting the source while loading must not run the code that handles a user's choice,
        // or opening the panel would record an undo state.
        EXPECT_EQ(panel.designer.undoStates(), 0);
    }
}

TEST(BarcodeInputSources, ChoosingASourceForAOneDimensionalCode)
{
    // A linear code takes a new source at once: the object gets the source's name and sample data,
    // one undo state is recorded and nothing is left waiting for the close.
    Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("ABC"))});
    panel.chooseSource(QStringLiteral("Contact : Work Email"));
    XBarcode& b = panel.designer.barcode();
    EXPECT_EQ(b.TextType->Name, QStringLiteral("Contact : Work Email"));
    EXPECT_EQ(b.TextValue, QStringLiteral("12345678"));
    EXPECT_EQ(panel.model.TextBoxText.value(), QStringLiteral("12345678"));
    EXPECT_TRUE(panel.model.textReadOnly);
    EXPECT_EQ(panel.designer.undoStates(), 1);
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
    // Going back to the keyboard unlocks the data box that the contact source had locked.
    panel.chooseSource(Keyboard);
    EXPECT_FALSE(panel.model.textReadOnly);
    EXPECT_EQ(panel.designer.barcode().TextType->Name, Keyboard);
}

TEST(BarcodeInputSources, TypedTextReachesALinearCodeAtOnce)
{
    // Every change of the data box writes the text and records an undo state, so three keystrokes
    // leave six calls. Compare the QR code below, which collects them.
    Panel panel({barcodeObject(QStringLiteral("Code 128 Auto"), QString())});
    for (const char* typed : {"A", "AB", "ABC"})
        panel.model.TextBoxText.set(QLatin1String(typed));
    EXPECT_EQ(panel.designer.barcode().TextValue, QStringLiteral("ABC"));
    EXPECT_EQ(panel.designer.calls, QStringList({"SetText(A)", "undo", "SetText(AB)", "undo", "SetText(ABC)", "undo"}));
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
}

TEST(BarcodeInputSources, QrTextIsAppliedOnceOnClose)
{
    // For a QR code typing just raises the busy flag. The object keeps "old" and the designer gets
    // no call until the panel closes, so three keystrokes cost one text change and one undo state.
    Panel panel({barcodeObject(QStringLiteral("QR Code"), QStringLiteral("old"))});
    for (const char* typed : {"n", "ne", "new"})
        panel.model.TextBoxText.set(QLatin1String(typed));
    EXPECT_TRUE(panel.state.QRDelayUpdateBusy);
    EXPECT_EQ(panel.designer.barcode().TextValue, QStringLiteral("old"));
    EXPECT_TRUE(panel.designer.calls.isEmpty());
    // Closing passes on the box's last content and then drops the flag, which is what makes a
    // second close do nothing.
    panel.model.Page_Unloaded();
    EXPECT_EQ(panel.designer.calls, QStringList({"SetText(new)", "undo"}));
    EXPECT_EQ(panel.designer.barcode().TextValue, QStringLiteral("new"));
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
    // A second close has nothing left to apply.
    panel.model.Page_Unloaded();
    EXPECT_EQ(panel.designer.undoStates(), 1);
}

TEST(BarcodeInputSources, CloseClearsTheBusyFlagOnEveryBranch)
{
    // The flag must fall on each way out of the close, also where nothing is applied. Text is
    // applied to several QR codes when the box is not empty, and to a single one when a source is
    // selected. Linear and mixed selections get nothing here.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> objects; // symbology, data
        bool clearSource;
        const char* box;
        QStringList calls;
    } cases[] = {
        {"one linear code", {{"Code 39", "A"}}, false, "typed", {}},
        {"one QR without a source selection", {{"QR Code", "A"}}, true, "typed", {}},
        {"mixed selection", {{"QR Code", "A"}, {"Code 39", "B"}}, false, "typed", {}},
        {"several QR codes, data box emptied", {{"QR Code", "A"}, {"QR Code", "B"}}, true, "", {}},
        {"several QR codes, new data", {{"QR Code", "A"}, {"QR Code", "B"}}, true, "both", {"SetText(both)", "undo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<XShape>> shapes;
        for (const auto& [symbology, data] : c.objects)
            shapes.push_back(barcodeObject(QLatin1String(symbology), QLatin1String(data)));
        Panel panel(shapes);
        // Index -1 means that no source is selected. It is set silently so that no selection
        // handler runs.
        if (c.clearSource)
            panel.model.cbType.setSilently(-1);
        // The text too is put in without its change handler, which would write it to a linear code
        // straight away. The flag is then raised by hand, so the calls seen afterwards come from
        // the close alone.
        panel.model.TextBoxText.setSilently(QLatin1String(c.box));
        panel.state.QRDelayUpdateBusy = true;
        panel.model.Page_Unloaded();
        EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
        EXPECT_EQ(panel.designer.calls, c.calls);
    }
    Rad::Iviru::Util::XSingleton state;
    state.QRDelayUpdateBusy = true;
    // With no designer there is nothing to apply to, but the flag belongs to the shared state and
    // has to be cleared all the same.
    BarcodePanelModel withoutDesigner(nullptr, state);
    withoutDesigner.Page_Unloaded();
    EXPECT_FALSE(state.QRDelayUpdateBusy);
}

TEST(BarcodeInputSources, ChoosingASourceForQrCodesWaitsForTheClose)
{
    Panel panel({barcodeObject(QStringLiteral("QR Code"), QStringLiteral("old"))});
    // QR codes offer two sources. The test stops if they are missing, since the choice below
    // depends on them.
    ASSERT_EQ(panel.model.typeNames, QStringList({Keyboard, VCardSource}));
    panel.chooseSource(VCardSource);
    EXPECT_TRUE(panel.state.QRDelayUpdateBusy);
    EXPECT_TRUE(panel.model.VCARDNAMEGRIDVisible);
    EXPECT_TRUE(panel.model.textReadOnly);
    // The object already holds the empty card at this point, but the undo state is recorded at the
    // close, together with what is typed into the boxes.
    EXPECT_EQ(panel.designer.undoStates(), 0);
    EXPECT_EQ(panel.designer.barcode().TextValue, VCard::EmptyCard);
    // A last name alone fills the first part of N and also becomes FN. Line ends are kept in the
    // data as the text "[newline]".
    panel.model.SetvCardBox(VCardBox::LNTB, QStringLiteral("Lee"));
    panel.model.Page_Unloaded();
    EXPECT_EQ(panel.designer.barcode().TextValue,
              QStringLiteral("BEGIN:VCARD[newline]VERSION:4.0[newline]N:Lee;;;;[newline]FN:Lee[newline]END:VCARD"));
    EXPECT_EQ(panel.designer.undoStates(), 1);
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
}

TEST(BarcodeInputSources, StoredVCardOpensWithItsBoxesAndKeepsItsEdits)
{
    const QString card = QStringLiteral("BEGIN:VCARD[newline]VERSION:3.0[newline]N:Lee;Ann;;;[newline]"
                                        "EMAIL:ann@example.org[newline]END:VCARD");
    Panel panel({barcodeObject(QStringLiteral("QR Code"), card, VCardSource)});
    const BarcodePanelModel& m = panel.model;
    EXPECT_EQ(m.selectedTypeName(), VCardSource);
    EXPECT_TRUE(m.VCARDNAMEGRIDVisible);
    EXPECT_EQ(m.vCardBoxes[VCardBox::FNTB], QStringLiteral("Ann"));
    EXPECT_EQ(m.vCardBoxes[VCardBox::EmailTB], QStringLiteral("ann@example.org"));
    // The values 2 and 3 differ from the 0 and 8 shown for unknown settings, so they were read
    // from the object.
    EXPECT_EQ(m.cbxECC, 2);
    EXPECT_EQ(m.cbxMask, 3);
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
    // Reading the card into the boxes must not write it back. The stored card says version 3.0 and
    // stays so until a box is edited.
    EXPECT_TRUE(panel.designer.calls.isEmpty());

    // One edited box rebuilds the whole card in the data box at once. At the close the object gets
    // it as version 4.0, with an FN line made from first and last name that the stored card
    // lacked.
    panel.model.SetvCardBox(VCardBox::EmailTB, QStringLiteral("lee@example.org"));
    EXPECT_TRUE(panel.state.QRDelayUpdateBusy);
    EXPECT_TRUE(m.TextBoxText.value().contains(QStringLiteral("EMAIL:lee@example.org")));
    panel.model.Page_Unloaded();
    EXPECT_EQ(panel.designer.barcode().TextValue,
              QStringLiteral("BEGIN:VCARD[newline]VERSION:4.0[newline]N:Lee;Ann;;;[newline]FN:Ann Lee[newline]"
                             "EMAIL:lee@example.org[newline]END:VCARD"));
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
}

TEST(BarcodeInputSources, StoredLevelAndMaskOutsideTheListsShowDefaults)
{
    auto qr = barcodeObject(QStringLiteral("QR Code"), QStringLiteral("x"));
    // Neither value is in its list. The panel shows the first level and mask entry 8, which is
    // Auto, but leaves the object as it is, since opening must not change a label.
    qr->ECCLevel = QStringLiteral("Z");
    qr->Mask = QStringLiteral("9");
    Panel panel({qr});
    EXPECT_EQ(panel.model.cbxECC, 0);
    EXPECT_EQ(panel.model.cbxMask, 8);
    EXPECT_TRUE(panel.designer.calls.isEmpty());
}

TEST(BarcodeInputSources, QrSettingsApplyAtOnceToEveryQrCode)
{
    Panel panel({barcodeObject(QStringLiteral("QR Code"), QStringLiteral("a")),
                 barcodeObject(QStringLiteral("QR Code"), QStringLiteral("b"))});
    BarcodePanelModel& m = panel.model;
    // Settings do not wait for the close as the text does. Each choice is one designer call for
    // the whole selection plus one undo state, however many codes are selected.
    m.cbxECC_SelectionChanged(3);
    m.cbxMask_SelectionChanged(8);
    // The size is the index plus 2, so index 10 gives 12.
    m.cbPointSize_SelectionChanged(10);
    // Index -1, an empty selection, and 31, one past the last size, are ignored: neither appears
    // among the calls.
    m.cbxECC_SelectionChanged(-1);
    m.cbPointSize_SelectionChanged(31);
    EXPECT_EQ(panel.designer.calls,
              QStringList({"SetECC(H - 30%)", "undo", "SetMask(Auto)", "undo", "SetBarcodePointSize(12)", "undo"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(panel.designer.barcode(i).ECCLevel, QStringLiteral("H - 30%"));
        EXPECT_EQ(panel.designer.barcode(i).Mask, QStringLiteral("Auto"));
        EXPECT_EQ(panel.designer.barcode(i).PointSize, 12);
    }
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
}
