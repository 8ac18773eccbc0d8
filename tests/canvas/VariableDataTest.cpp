/*
 * Checks how a shape turns a variable-data name into a placeholder, through GetVariableShortName,
 * and into a next value, through GetVariableData. The source data sits in the one XSingleton
 * instance, while the progress through it belongs to the shape, so two shapes reading the same
 * name do not disturb each other. A StartFresh flag on the shape makes the next read that finds
 * its variable begin again from the shared data. Counters, fields, worksheet columns and contacts
 * differ in what happens at the end and when the shared data changes midway, and the tests pin
 * that down. The last test drives the contact walk directly, without a shape.
 */
#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "canvas/PeopleEnumerator.h"
#include "canvas/XBarcode.h"
#include "canvas/XText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Rad::Iviru::XCanvas;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::CounterVO;
using Rad::Iviru::Value::ExcelFileVO;
using Rad::Iviru::Value::PeopleVO;
using Rad::Iviru::Value::TextTypeVO;

namespace {

// Wraps a name unchanged in the object the shape's calls expect, so malformed and unknown names
// reach the lookup exactly as written.
std::shared_ptr<TextTypeVO> type(const QString& name)
{
    return std::make_shared<TextTypeVO>(name);
}

std::shared_ptr<PeopleVO> person(const QString& name)
{
    auto p = std::make_shared<PeopleVO>(name);
    // The city is derived from the name, "Ann" giving "Ann town", so a test reading the city can
    // still tell which contact the walk stands on.
    p->HomeCity = name + QStringLiteral(" town");
    return p;
}

// The variable data lives in the process-wide state; every test starts from, and leaves, the defaults.
class VariableData : public ::testing::Test {
protected:
    // Run before and after a test, because the singleton outlives the fixture and a list cleared
    // or shortened by one test would otherwise reach the next.
    static void ResetState()
    {
        XSingleton& s = XSingleton::Instance();
        s.FieldInit();
        s.CounterInit();
        s.ExcelInit();
        s.PeopleList.clear();
        // A new object rather than cleared fields: one test sets this pointer to null, and
        // SelectWorksheet dereferences it without a check.
        s.ExcelFileOne = std::make_shared<ExcelFileVO>();
        // Cells are written through a static function and not through the file object, so
        // replacing the object above does not cover them.
        ExcelFileVO::InitExcelStaticTable();
    }
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }

    // A worksheet "Sheet1" with a header row and `rows` data rows; cell (r, c) reads "r<r>c<c>".
    static void SelectWorksheet(int rows, int columns)
    {
        // Needs a non-null ExcelFileOne, which ResetState provides.
        auto& file = *XSingleton::Instance().ExcelFileOne;
        file.SelectedWorkSheetName = QStringLiteral("Sheet1");
        file.FirstRowAsAlias = true;
        // The header row is counted too. SelectWorksheet(3, 5) records 4 rows of which 3 are data,
        // and SelectWorksheet(0, 5) records 1 row, the header alone.
        file.NumRowsInSelectedWorksheet = rows + 1;
        file.NumColumnsInSelectedWorksheet = columns;
        // Cell indices start at 0 and exclude the header, while the texts count from 1: cell (0,
        // 4) reads "r1c5". Cells written by an earlier call are not erased here.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                ExcelFileVO::SetupCell(r, c, QStringLiteral("r%1c%2").arg(r + 1).arg(c + 1));
    }

    // Reads the name count times and returns the values in order. The progress stays in the shape,
    // so a second call on the same shape continues where the first one stopped unless Restart
    // comes between.
    static QStringList Values(XShape& shape, const QString& name, int count)
    {
        QStringList values;
        for (int i = 0; i < count; ++i)
            values.append(shape.GetVariableData(type(name)));
        return values;
    }

    // Sets the flags of all four sources together. Nothing is read from the shared state yet; that
    // happens at the next GetVariableData, so shared data may still be changed between the two.
    static void Restart(XShape& shape)
    {
        shape.StartFreshField = shape.StartFreshCounter = shape.StartFreshExcel = shape.StartFreshContact = true;
    }

    // The reference stays valid across ResetState, which changes what the instance holds and not
    // the instance itself.
    XSingleton& state = XSingleton::Instance();
    // The framework builds a new fixture for each test, so this shape starts with its flags at
    // their initial values.
    XText text;
};

// With no aliases set, the numbered names show their own number and contact names a fixed label.
// An unknown name gives an empty text, so a caller gets no hint of the name it passed.
TEST_F(VariableData, PlaceholdersOfEveryNameWithoutAliases)
{
    struct Case {
        const char* name;
        const char* placeholder;
    };
    const Case cases[] = {
        {"Field : F01", "<F01>"},
        {"Field : F10", "<F10>"},
        {"Counter : C01", "<C01>"},
        {"Counter : C10", "<C10>"},
        {"Excel Column 01 : ECL01", "<ECL01>"},
        {"Excel Column 20 : ECL20", "<ECL20>"},
        {"Counter : C01 (start 1)", "<C01>"}, // a longer display form is that name
        {"Contact : Name", "<Name>"},
        {"Contact : Personal Email", "<Per. Email>"},
        {"Contact : Work Email", "<Work Email>"},
        {"Contact : Mobile Phone", "<Mobile Phone>"},
        {"Contact : Home Phone", "<Home Phone>"},
        {"Contact : Work Phone", "<Work Phone>"},
        {"Contact : Home Address Street", "<Home Street>"},
        {"Contact : Home Address City", "<Home City>"},
        {"Contact : Home Address State/Province", "<Home State>"},
        {"Contact : Home Address ZIP/Postal Code", "<Home ZIP>"},
        {"Contact : Home Address Country/Region", "<Home Country>"},
        {"Contact : Work Address Street", "<Work Street>"},
        {"Contact : Work Address City", "<Work City>"},
        {"Contact : Work Address State/Province", "<Work State>"},
        {"Contact : Work Address ZIP/Postal Code", "<Work ZIP>"},
        {"Contact : Work Address Country/Region", "<Work Country>"},
        {"Enter from Keyboard", ""},
        {"Enter from Keyboard : vCard", ""},
        {"Contact : Name ", ""}, // contact names match exactly
        {"contact : name", ""},
        {"Field : F11", ""},
        {"Field : F1", ""},
        {"Counter : C00", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString shown = text.GetVariableShortName(type(QString::fromUtf8(c.name)));
        EXPECT_EQ(shown, QString::fromUtf8(c.placeholder)) << c.name;
        // Qt treats a null string and an empty one as equal, so the comparison above cannot tell
        // them apart. This check makes sure that an unknown name gives an empty string and not a
        // null one.
        EXPECT_FALSE(shown.isNull()) << c.name;
    }
    EXPECT_EQ(text.GetVariableShortName(nullptr), QString());

    // Each of the 40 numbered names is known, with the short name it ends with.
    for (int n = 1; n <= 20; ++n) {
        // Pads to two digits in base 10, so 7 becomes "07", as the names require.
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        // Both %1 marks are replaced by the single argument: "07" gives "Excel Column 07 : ECL07".
        EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Excel Column %1 : ECL%1").arg(nn))),
                  QStringLiteral("<ECL%1>").arg(nn));
        // Fields and counters end at 10, while worksheet columns run to 20.
        if (n <= 10) {
            EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Field : F") + nn)),
                      QStringLiteral("<F%1>").arg(nn));
            EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Counter : C") + nn)),
                      QStringLiteral("<C%1>").arg(nn));
        }
    }
}

TEST_F(VariableData, PlaceholdersShowTheCurrentAlias)
{
    // The numbers in names count from 1 and the lists from 0: F03 is FieldList[2], C10 is
    // CounterList[9] and ECL05 is ExcelList[4]. Reading F04 below shows that the neighbour of a
    // renamed field keeps its number.
    state.FieldList[2]->Alias = QStringLiteral("Lot");
    state.CounterList[9]->Alias = QStringLiteral("_QR480");
    state.ExcelList[4]->Alias = QStringLiteral("Price");
    EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Field : F03"))), QStringLiteral("<Lot>"));
    EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Field : F04"))), QStringLiteral("<F04>"));
    EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Counter : C10"))), QStringLiteral("<_QR480>"));
    EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Excel Column 05 : ECL05"))), QStringLiteral("<Price>"));

    // Read at the moment of the call, not copied at a restart.
    state.FieldList[2]->Alias = QStringLiteral("");
    // An empty alias counts as no alias, so the number comes back.
    EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Field : F03"))), QStringLiteral("<F03>"));

    // A state with fewer variables than the name's number shows the numbered placeholder.
    state.CounterList.clear();
    EXPECT_EQ(text.GetVariableShortName(type(QStringLiteral("Counter : C10"))), QStringLiteral("<C10>"));
}

// The first read after a restart takes a copy of the shared counter and steps that copy from
// Start. The shared counter serves only as the template.
TEST_F(VariableData, CounterStepsItsOwnCopyFromTheStartValue)
{
    const QString c1 = QStringLiteral("Counter : C01");
    CounterVO& shared = *state.CounterList[0];
    shared.Start = 1;
    shared.Step = 1;
    // With zero padding to five places, 1 is shown as "00001".
    shared.Length = 5;
    shared.PadType = CounterVO::PadTypeEnum::Zeros;
    // A value far from Start: if the copy began from it, the first read would show 40, and if the
    // steps went to the shared counter, it would not still be 40 at the end.
    shared.currentValue = 40;

    XText other;
    EXPECT_EQ(Values(text, c1, 3), (QStringList{"00001", "00002", "00003"}));
    EXPECT_FALSE(text.StartFreshCounter);
    // The second object gets the whole sequence; the first one is not advanced by it.
    EXPECT_EQ(Values(other, c1, 2), (QStringList{"00001", "00002"}));
    EXPECT_EQ(Values(text, c1, 1), QStringList{"00004"});
    EXPECT_EQ(shared.currentValue, 40);

    // Settings changed after the restart arrive with the next one.
    shared.Start = 7;
    shared.Prefix = QStringLiteral("#");
    // The copy was made before the change, so it goes on from 4 to 5 without the new prefix.
    EXPECT_EQ(Values(text, c1, 1), QStringList{"00005"});
    Restart(text);
    // The prefix stands outside the padding: 7 is filled to five digits first and "#" is put
    // before it.
    EXPECT_EQ(Values(text, c1, 2), (QStringList{"#00007", "#00008"}));

    // Until the next restart the object keeps stepping the counter it started with.
    state.CounterList[1]->Start = 500;
    // The flag is already cleared, so the number in the name is not used to pick a counter. The
    // C01 copy goes on from 8 to 9 and keeps its "#", although C02 was asked for.
    EXPECT_EQ(Values(text, QStringLiteral("Counter : C02"), 1), QStringList{"#00009"});
    // A longer display form of the name steps that counter.
    Restart(text);
    EXPECT_EQ(Values(text, QStringLiteral("Counter : C02 (Serial)"), 2), (QStringList{"00500", "00501"}));
}

TEST_F(VariableData, FreeFieldValuesOverrideAndPlaceholder)
{
    const QString f3 = QStringLiteral("Field : F03");
    auto& shared = *state.FieldList[2];
    // Read in order, the entries give "x", then the override in place of the empty entry, then
    // "y". The fourth read finds the list used up and falls back to the placeholder.
    shared.currentValueList = QStringList{"x", "", "y"};
    shared.overrideValue = QStringLiteral("O");
    // Leaves the shared field looking half used. A read that kept this position would not begin
    // with "x", so the expected values also prove the rewind.
    shared.currentNum = 2;
    shared.Initial = false;

    // The empty entry takes the override; the values after it still count.
    EXPECT_EQ(Values(text, f3, 4), (QStringList{"x", "O", "y", "<F03>"}));
    // The restart rewound the shared entry; the copy's steps stay in the copy.
    EXPECT_EQ(shared.currentNum, 0);
    EXPECT_TRUE(shared.Initial);

    shared.overrideValue = QStringLiteral("");
    Restart(text);
    // With no override the empty entry is itself a value. It neither ends the list nor turns into
    // the placeholder, which appears only once the list is used up.
    EXPECT_EQ(Values(text, f3, 4), (QStringList{"x", "", "y", "<F03>"}));

    shared.currentValueList.clear();
    shared.Alias = QStringLiteral("Lot");
    Restart(text);
    // An empty list is used up from the first read, and the placeholder then carries the alias.
    EXPECT_EQ(Values(text, f3, 2), (QStringList{"<Lot>", "<Lot>"}));
}

TEST_F(VariableData, SpreadsheetColumnWithoutWorksheetKeepsItsPlaceholderAndFlag)
{
    const QString e5 = QStringLiteral("Excel Column 05 : ECL05");
    // Row and column counts are given but no sheet name, so no worksheet counts as selected. The
    // flag must stay set, so that a later read still starts fresh once there is a sheet.
    state.ExcelFileOne->NumRowsInSelectedWorksheet = 4;
    state.ExcelFileOne->NumColumnsInSelectedWorksheet = 5;
    EXPECT_EQ(Values(text, e5, 3), (QStringList{"<ECL05>", "<ECL05>", "<ECL05>"}));
    EXPECT_TRUE(text.StartFreshExcel);
    state.ExcelList[4]->Alias = QStringLiteral("Price");
    EXPECT_EQ(Values(text, e5, 1), QStringList{"<Price>"});
    EXPECT_TRUE(text.StartFreshExcel);
    // A missing file object is handled like a file with no sheet selected.
    state.ExcelFileOne.reset();
    EXPECT_EQ(Values(text, e5, 1), QStringList{"<Price>"});
}

TEST_F(VariableData, SpreadsheetColumnCyclesOverTheDataRows)
{
    SelectWorksheet(3, 5);
    // Five reads over three data rows wrap round to the first row. Contacts, by contrast, stop at
    // their end.
    EXPECT_EQ(Values(text, QStringLiteral("Excel Column 05 : ECL05"), 5),
              (QStringList{"r1c5", "r2c5", "r3c5", "r1c5", "r2c5"}));
    EXPECT_FALSE(text.StartFreshExcel);
    Restart(text);
    EXPECT_EQ(Values(text, QStringLiteral("Excel Column 02 : ECL02"), 2), (QStringList{"r1c2", "r2c2"}));

    // No data rows: the empty text.
    SelectWorksheet(0, 5);
    Restart(text);
    EXPECT_EQ(Values(text, QStringLiteral("Excel Column 02 : ECL02"), 1), QStringList{""});
}

TEST_F(VariableData, ContactsAreWalkedOnceThenShowThePlaceholder)
{
    const QString name = QStringLiteral("Contact : Name");
    state.PeopleList = {person("Ann"), person("Bob"), person("Cy")};
    // Two reads past the third contact both give the placeholder, so the walk does not wrap round.
    EXPECT_EQ(Values(text, name, 5), (QStringList{"Ann", "Bob", "Cy", "<Name>", "<Name>"}));
    Restart(text);
    EXPECT_EQ(Values(text, name, 1), QStringList{"Ann"});

    // Each object walks on its own; every other name, an unknown one too, steps the walk.
    XText other;
    // Four reads on three contacts: the city lands on Ann, the unknown name steps to Bob, the name
    // with a trailing space steps to Cy, and the last read is past the end.
    EXPECT_EQ(Values(other, QStringLiteral("Contact : Home Address City"), 1), QStringList{"Ann town"});
    EXPECT_EQ(Values(other, QStringLiteral("No such item"), 1), QStringList{""});
    EXPECT_EQ(Values(other, QStringLiteral("Contact : Name "), 1), QStringList{""});
    EXPECT_EQ(Values(other, name, 1), QStringList{"<Name>"}); // past the end
    Restart(other);
    // An unknown name also begins the walk after a restart. It uses up Ann, so the known name that
    // follows shows Bob.
    EXPECT_EQ(Values(other, QStringLiteral("No such item"), 1), QStringList{""});
    EXPECT_EQ(Values(other, name, 1), QStringList{"Bob"});

    // A field the contact does not have gives the empty text.
    state.PeopleList[1]->HomeCity = QString();
    Restart(text);
    const QStringList cities = Values(text, QStringLiteral("Contact : Home Address City"), 2);
    EXPECT_EQ(cities, (QStringList{"Ann town", ""}));
    EXPECT_FALSE(cities.at(1).isNull());
}

TEST_F(VariableData, NoContactsGiveThePlaceholders)
{
    EXPECT_EQ(Values(text, QStringLiteral("Contact : Work Address City"), 2),
              (QStringList{"<Work City>", "<Work City>"}));
    // A missing entry in the list is no contact either.
    state.PeopleList = {nullptr, person("Ann")};
    Restart(text);
    // The null entry takes one step and shows the placeholder without ending the walk, so Ann
    // follows.
    EXPECT_EQ(Values(text, QStringLiteral("Contact : Name"), 2), (QStringList{"<Name>", "Ann"}));
}

// Once the list is changed midway, the walk stops advancing and repeats the contact it stands on
// until the next restart. This keeps one shape from skipping or repeating contacts by a shifted
// index.
TEST_F(VariableData, ContactListChangedDuringTheWalkHoldsTheCurrentContact)
{
    const QString name = QStringLiteral("Contact : Name");
    state.PeopleList = {person("Ann"), person("Bob"), person("Cy")};
    EXPECT_EQ(Values(text, name, 2), (QStringList{"Ann", "Bob"}));

    // Reading and detaching the list is no change.
    state.PeopleList.detach();
    for (auto& p : state.PeopleList)
        (void)p;
    EXPECT_EQ(Values(text, name, 1), QStringList{"Cy"});

    Restart(text);
    EXPECT_EQ(Values(text, name, 1), QStringList{"Ann"});
    state.PeopleList.removeFirst();
    // Ann is no longer in the list, yet three reads still show her, so the walk must hold the
    // contact itself and not an index into the list.
    EXPECT_EQ(Values(text, name, 3), (QStringList{"Ann", "Ann", "Ann"}));
    Restart(text);
    EXPECT_EQ(Values(text, name, 1), QStringList{"Bob"});
    // Replacing an entry leaves the length at two, so a change has to be noticed even when the
    // size is the same. Bob stays shown until the restart.
    state.PeopleList[0] = person("Dee");
    EXPECT_EQ(Values(text, name, 1), QStringList{"Bob"});
    Restart(text);
    EXPECT_EQ(Values(text, name, 1), QStringList{"Dee"});
    state.PeopleList.append(person("Eve"));
    // Even an addition behind the current contact holds the walk: Dee is repeated, and Cy is not
    // reached.
    EXPECT_EQ(Values(text, name, 1), QStringList{"Dee"});

    // Past the end a change leaves the walk there.
    Restart(text);
    EXPECT_EQ(Values(text, name, 4), (QStringList{"Dee", "Cy", "Eve", "<Name>"}));
    // Had the walk still been on a contact, this change would hold it there. Past the end there is
    // none to hold, so the placeholder remains.
    state.PeopleList.clear();
    EXPECT_EQ(Values(text, name, 1), QStringList{"<Name>"});
}

// Drawing a placeholder between two copies must not use up a value. Each of the four sources is
// read once, asked three times for its placeholder, and then has to give its second value.
TEST_F(VariableData, PlaceholdersBetweenPrintCopiesChangeNoValue)
{
    state.PeopleList = {person("Ann"), person("Bob")};
    SelectWorksheet(3, 2);
    state.FieldList[0]->currentValueList = QStringList{"a", "b"};
    const QStringList names{"Counter : C01", "Field : F01", "Excel Column 02 : ECL02", "Contact : Name"};
    const QStringList firsts{"00001", "a", "r1c2", "Ann"};
    const QStringList seconds{"00002", "b", "r2c2", "Bob"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A new shape for each name, so its source starts at the first value.
        XBarcode barcode;
        EXPECT_EQ(Values(barcode, names[i], 1), QStringList{firsts[i]}) << qPrintable(names[i]);
        for (int k = 0; k < 3; ++k)
            barcode.GetVariableShortName(type(names[i]));
        EXPECT_EQ(Values(barcode, names[i], 1), QStringList{seconds[i]}) << qPrintable(names[i]);
    }
}

TEST_F(VariableData, NamesThatReachNoVariableGiveEmptyTextAndRestartNothing)
{
    // Without a sheet the column flag would stay set anyway, so one is selected to make the column
    // cases fail by their numbers.
    SelectWorksheet(3, 20);
    struct Case {
        const char* name;
        // A pointer to member lets the table say which flag belongs to the name, so one loop can
        // check the right one for all sources.
        bool XShape::*flag;
    };
    const Case cases[] = {
        {"Field : F99", &XShape::StartFreshField},
        {"Field : Fx1", &XShape::StartFreshField},
        {"Field : F0", &XShape::StartFreshField}, // ten characters: one digit only
        {"Fieldxxxxxx", &XShape::StartFreshField},
        {"Counter : C00", &XShape::StartFreshCounter},
        {"Counter : C-1", &XShape::StartFreshCounter},
        {"Counter : C11", &XShape::StartFreshCounter},
        {"Excel Column 21 : ECL21", &XShape::StartFreshExcel},
        {"Excel Column ab : ECLab", &XShape::StartFreshExcel},
    };
    for (const Case& c : cases) {
        // A new shape for each case, so a flag cleared by one name could not affect the next.
        XText shape;
        const QString value = shape.GetVariableData(type(QString::fromUtf8(c.name)));
        EXPECT_EQ(value, QString("")) << c.name;
        EXPECT_TRUE(shape.*(c.flag)) << c.name;
    }

    // A state holding fewer variables than the name's number.
    state.FieldList.clear();
    // One entry is left, so C02 and ECL02 look for index 1 and find nothing, while C01 still works
    // below.
    state.CounterList.resize(1);
    state.ExcelList.resize(1);
    for (const char* name : {"Field : F01", "Counter : C02", "Excel Column 02 : ECL02"})
        EXPECT_EQ(text.GetVariableData(type(QString::fromUtf8(name))), QString("")) << name;
    EXPECT_TRUE(text.StartFreshField && text.StartFreshCounter && text.StartFreshExcel);
    // After three failed reads the counter still begins at its first value, so a failed name uses
    // nothing up.
    EXPECT_EQ(text.GetVariableData(type(QStringLiteral("Counter : C01"))), QStringLiteral("00001"));
    // A null text type is an unknown name.
    EXPECT_EQ(text.GetVariableData(nullptr), QString(""));
}

// MoveNext returns false only before the first Restart. After that it returns true even past the
// end, so a caller recognises the end by a null Current and not by the return value. Restart alone
// puts the walk before the first contact, where Current is null too.
TEST(PeopleEnumeratorTest, StepsOnlyAfterARestartAndStopsAtTheEnd)
{
    const PeopleEnumerator::List list{std::make_shared<PeopleVO>(QStringLiteral("Ann"))};
    PeopleEnumerator walk;
    EXPECT_FALSE(walk.MoveNext(list));
    EXPECT_EQ(walk.Current(), nullptr);
    walk.Restart(list);
    EXPECT_EQ(walk.Current(), nullptr);
    EXPECT_TRUE(walk.MoveNext(list));
    EXPECT_EQ(walk.Current(), list.at(0));
    EXPECT_TRUE(walk.MoveNext(list));
    EXPECT_EQ(walk.Current(), nullptr);
    EXPECT_TRUE(walk.MoveNext(list));
    EXPECT_EQ(walk.Current(), nullptr);
}

} // namespace
