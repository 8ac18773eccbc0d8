// Where barcode data comes from: the source list and its aliases, finding a stored source again, choosing a
// source, typed data, and the QR data that waits for the panel to close.
#include "PanelFixtures.h"

#include "app/state/CounterVO.h"
#include "app/state/FieldVO.h"
#include "panels/object/BarcodeInputSources.h"

#include <gtest/gtest.h>

using namespace ApplicationSettings;
using namespace panelstesting;

namespace {

struct Panel {
    Rad::Iviru::Util::XSingleton state;
    FakeBarcodeDesigner designer{state};
    BarcodePanelModel model{&designer, state};

    Panel() { state.SaveUndoState = true; }
    explicit Panel(std::vector<std::shared_ptr<XShape>> shapes) : Panel() { open(std::move(shapes)); }
    void open(std::vector<std::shared_ptr<XShape>> shapes)
    {
        designer.select(std::move(shapes));
        openOn(model, designer.barcode());
        designer.calls.clear();
    }
    void chooseSource(const QString& name)
    {
        model.cbType.set(int(model.typeNames.indexOf(name)));
    }
};

} // namespace

TEST(BarcodeInputSources, ItemCountsAndAliases)
{
    Rad::Iviru::Util::XSingleton state;
    state.CounterInit();
    state.FieldInit();
    state.ExcelInit();
    EXPECT_EQ(InputSources::ItemNames(state).size(), 57);
    state.CounterList[0]->Alias = QStringLiteral("Batch");
    const QStringList items = InputSources::ItemNames(state);
    EXPECT_EQ(items.at(0), QStringLiteral("Enter from Keyboard"));
    EXPECT_EQ(items.at(16), QStringLiteral("Contact : Work Address Country/Region"));
    EXPECT_EQ(items.at(17), QStringLiteral("Counter : C01 (Batch)"));
    EXPECT_EQ(items.at(27), QStringLiteral("Excel Column 01 : ECL01"));
    EXPECT_EQ(items.at(46), QStringLiteral("Excel Column 20 : ECL20"));
    EXPECT_EQ(items.at(56), QStringLiteral("Field : F10"));
    for (bool poster : {true, false}) {
        Rad::Iviru::Util::XSingleton other;
        (poster ? other.POSTERAPP : other.SCRAPBOOKAPP) = true;
        const QStringList small = InputSources::ItemNames(other);
        EXPECT_EQ(small.size(), 37);
        EXPECT_FALSE(small.join(QLatin1Char('|')).contains(QStringLiteral("Excel")));
    }
    EXPECT_EQ(InputSources::GetComboNameWithAlias(QStringLiteral("X"), QStringLiteral("Counter"), 0, state),
              QStringLiteral("X (Batch)"));
    EXPECT_EQ(InputSources::GetComboNameWithAlias(QStringLiteral("X"), QStringLiteral("Other"), 0, state),
              QStringLiteral("X"));
    EXPECT_EQ(InputSources::GetComboNameWithAlias(QStringLiteral("X"), QStringLiteral("Counter"), 99, state),
              QStringLiteral("X"));
}

TEST(BarcodeInputSources, FindingAStoredSource)
{
    Rad::Iviru::Util::XSingleton state;
    state.CounterInit();
    state.FieldInit();
    state.CounterList[2]->Alias = QStringLiteral("Batch");
    const QStringList items = InputSources::ItemNames(state);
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
        if (!c.found)
            EXPECT_EQ(index, -1) << c.stored;
        else
            EXPECT_EQ(index >= 0 ? items.at(index) : QString(), QString::fromUtf8(c.found)) << c.stored;
    }
    EXPECT_EQ(InputSources::FindItem({InputSources::Keyboard, InputSources::VCard}, InputSources::VCard), 1);
    EXPECT_EQ(InputSources::FindItem({InputSources::Keyboard, InputSources::VCard}, InputSources::Keyboard), 0);
}

TEST(BarcodeInputSources, OpeningShowsTheStoredSource)
{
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
        EXPECT_EQ(panel.designer.undoStates(), 0);
    }
}

TEST(BarcodeInputSources, ChoosingASourceForAOneDimensionalCode)
{
    Panel panel({barcodeObject(QStringLiteral("Code 39"), QStringLiteral("ABC"))});
    panel.chooseSource(QStringLiteral("Contact : Work Email"));
    XBarcode& b = panel.designer.barcode();
    EXPECT_EQ(b.TextType->Name, QStringLiteral("Contact : Work Email"));
    EXPECT_EQ(b.TextValue, QStringLiteral("12345678"));
    EXPECT_EQ(panel.model.TextBoxText.value(), QStringLiteral("12345678"));
    EXPECT_TRUE(panel.model.textReadOnly);
    EXPECT_EQ(panel.designer.undoStates(), 1);
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
    panel.chooseSource(Keyboard);
    EXPECT_FALSE(panel.model.textReadOnly);
    EXPECT_EQ(panel.designer.barcode().TextType->Name, Keyboard);
}

TEST(BarcodeInputSources, TypedTextReachesALinearCodeAtOnce)
{
    Panel panel({barcodeObject(QStringLiteral("Code 128 Auto"), QString())});
    for (const char* typed : {"A", "AB", "ABC"})
        panel.model.TextBoxText.set(QLatin1String(typed));
    EXPECT_EQ(panel.designer.barcode().TextValue, QStringLiteral("ABC"));
    EXPECT_EQ(panel.designer.calls, QStringList({"SetText(A)", "undo", "SetText(AB)", "undo", "SetText(ABC)", "undo"}));
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
}

TEST(BarcodeInputSources, QrTextIsAppliedOnceOnClose)
{
    Panel panel({barcodeObject(QStringLiteral("QR Code"), QStringLiteral("old"))});
    for (const char* typed : {"n", "ne", "new"})
        panel.model.TextBoxText.set(QLatin1String(typed));
    EXPECT_TRUE(panel.state.QRDelayUpdateBusy);
    EXPECT_EQ(panel.designer.barcode().TextValue, QStringLiteral("old"));
    EXPECT_TRUE(panel.designer.calls.isEmpty());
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
        if (c.clearSource)
            panel.model.cbType.setSilently(-1);
        panel.model.TextBoxText.setSilently(QLatin1String(c.box));
        panel.state.QRDelayUpdateBusy = true;
        panel.model.Page_Unloaded();
        EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
        EXPECT_EQ(panel.designer.calls, c.calls);
    }
    Rad::Iviru::Util::XSingleton state;
    state.QRDelayUpdateBusy = true;
    BarcodePanelModel withoutDesigner(nullptr, state);
    withoutDesigner.Page_Unloaded();
    EXPECT_FALSE(state.QRDelayUpdateBusy);
}

TEST(BarcodeInputSources, ChoosingASourceForQrCodesWaitsForTheClose)
{
    Panel panel({barcodeObject(QStringLiteral("QR Code"), QStringLiteral("old"))});
    ASSERT_EQ(panel.model.typeNames, QStringList({Keyboard, VCardSource}));
    panel.chooseSource(VCardSource);
    EXPECT_TRUE(panel.state.QRDelayUpdateBusy);
    EXPECT_TRUE(panel.model.VCARDNAMEGRIDVisible);
    EXPECT_TRUE(panel.model.textReadOnly);
    EXPECT_EQ(panel.designer.undoStates(), 0);
    EXPECT_EQ(panel.designer.barcode().TextValue, VCard::EmptyCard);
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
    EXPECT_EQ(m.cbxECC, 2);
    EXPECT_EQ(m.cbxMask, 3);
    EXPECT_FALSE(panel.state.QRDelayUpdateBusy);
    EXPECT_TRUE(panel.designer.calls.isEmpty());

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
    qr->ECCLevel = QStringLiteral("Z");
    qr->Mask = QStringLiteral("9");
    Panel panel({qr});
    EXPECT_EQ(panel.model.cbxECC, 0);
    EXPECT_EQ(panel.model.cbxMask, 8);
    EXPECT_TRUE(panel.designer.calls.isEmpty());
}
