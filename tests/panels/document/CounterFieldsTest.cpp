// The counter area of the variable-data panel, driven through its controls: what is typed and chosen is
// written into the counter at once, the sample button's ten values for a table of counters, refused numbers,
// stored lengths outside the list, and the kind and name switching of the frame.
#include "FakeVariableDataDesigner.h"

#include "panels/document/FieldsPropertiesFlyout.h"
#include "panels/document/VariableDataRules.h"

#include "app/state/XSingleton.h"
#include "support/FakeDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace {

using ApplicationSettings::FieldsPropertiesFlyout;
using documentpanelstest::FakeVariableDataDesigner;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::CounterVO;

// The members below are destroyed in reverse order, and the panel works on the state and the
// designer given to its constructor, so both are declared before it. A new member that the panel
// uses belongs above it too.
class CounterPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 700);
        panel = std::make_unique<FieldsPropertiesFlyout>(&designer, state, &window);
        panel->setParent(&window);
        // The panel is already a child when the window is shown, so it appears with it without a
        // show of its own.
        window.show();
        panel->Load();
    }
    // The window is the panel's parent and the unique_ptr owns it as well. Deleting the panel here
    // takes it out of the window's children, so the window does not delete it a second time.
    void TearDown() override { panel.reset(); }

    // Types into a box as the keyboard does: the box emptied first, then one text change per character.
    static void Type(QLineEdit* box, const QString& text)
    {
        // Keys rather than setText, so the box's read-only state and maximum length apply as they
        // do for a user. An empty text just clears the box, and Backspace in an empty box gives no
        // text change.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClicks(box, QString(c));
    }
    // Presses the button and returns the box's whole text, one value per line. Some tests call it
    // for what the press does to the boxes and drop the result.
    QString Samples()
    {
        panel->GenerateButton->click();
        return panel->SamplesTextBox->toPlainText();
    }
    // Indexes count from 0 while captions count from 1, so Counter(3) is the one shown as C04. The
    // reference is to the state's own object: a write by the panel is seen through it without
    // fetching it again.
    CounterVO& Counter(int i) { return *state.CounterList[i]; }

    // An object of the test's own and not XSingleton::Instance(), so each test starts with fresh
    // counters and leaves nothing behind for the next.
    XSingleton state;
    FakeVariableDataDesigner designer;
    testsupport::FakePickers pickers;
    QWidget window;
    std::unique_ptr<FieldsPropertiesFlyout> panel;
};

// A null text leaves its box alone, while an empty prefix or suffix is typed and so clears the
// box. The defaults let a table row name just the fields it changes.
struct SampleCase {
    const char* name;
    // Typed into the boxes (none: left as shown); lists chosen by index.
    const char* start = nullptr;
    const char* step = nullptr;
    // Index in the operation list: 0 counts up, 1 counts down.
    int operation = 0;
    const char* minimum = nullptr;
    const char* maximum = nullptr;
    // The length itself, from 1 to 12; the list index is one less.
    int length = 5;
    // Index in the padding list: 0 pads with zeros, 1 with spaces, 2 not at all, 3 with the typed
    // pad.
    int padding = 0;
    const char* pad = nullptr; // typed once "Custom Padding" is chosen
    const char* prefix = "";
    const char* suffix = "";
    // Ten values in the short notation explained above the table, where a blank parts two values
    // and an underscore is a space.
    const char* expected;
    // Without this, GoogleTest would describe a failing parameter by its raw bytes.
    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }
};

class CounterSamples : public CounterPanel, public ::testing::WithParamInterface<SampleCase> {};

// The step past a limit lands on the opposite limit, and the excess is not carried over. Counting
// by 3 from 10 with a maximum of 20 gives 10, 13, 16, 19, and then 1, the default minimum, instead
// of 22. Counting down from 3 between 1 and 5 gives 3, 2, 1, 5.
TEST_P(CounterSamples, TheSampleButtonShowsTheFirstTenLabels)
{
    const SampleCase& c = GetParam();
    panel->cbLength->setCurrentIndex(11); // room to type any number first
    for (const auto& [box, text] : {std::pair{panel->StartTextBox, c.start},
                                    {panel->StepTextBox, c.step},
                                    {panel->MinRolloverTextBox, c.minimum},
                                    {panel->MaxRolloverTextBox, c.maximum}})
        if (text)
            Type(box, QString::fromUtf8(text));
    panel->cbIncDecName->setCurrentIndex(c.operation);
    // Set after the numbers, since a shorter length also cuts what the number boxes hold. With
    // length 4 the untouched maximum of 99999 no longer fits, while a typed maximum of 5 survives
    // length 1.
    panel->cbLength->setCurrentIndex(c.length - 1);
    panel->cbPadding->setCurrentIndex(c.padding);
    // The pad box is read-only until custom padding is chosen, so keys typed before the line above
    // would be lost. Each missing place takes the whole pad: 7 at length 4 lacks three places and
    // becomes "ababab7".
    if (c.pad)
        Type(panel->CustomPadTextBox, QString::fromUtf8(c.pad));
    Type(panel->PrefixTextBox, QString::fromUtf8(c.prefix));
    Type(panel->SuffixTextBox, QString::fromUtf8(c.suffix));

    // The order of the replacements matters. Blanks become line breaks first, then underscores
    // become blanks; the other way round the padding in "_98" would turn into a line break too.
    EXPECT_EQ(Samples(), QString::fromUtf8(c.expected)
                             .replace(QLatin1Char(' '), QLatin1Char('\n'))
                             .replace(QLatin1Char('_'), QLatin1Char(' ')));
    // Reopening shows what was stored, not a copy.
    panel->Closed();
    panel->Load();
    // The same ten values again also show that sampling starts from the stored start value and
    // does not move the counter on.
    EXPECT_EQ(Samples(), QString::fromUtf8(c.expected)
                             .replace(QLatin1Char(' '), QLatin1Char('\n'))
                             .replace(QLatin1Char('_'), QLatin1Char(' ')));
}

// Values are separated by blanks here; an underscore stands for a space inside a value.
INSTANTIATE_TEST_SUITE_P(
    Table, CounterSamples,
    ::testing::Values(
        SampleCase{.name = "Defaults", .expected = "00001 00002 00003 00004 00005 00006 00007 00008 00009 00010"},
        SampleCase{.name = "RolloverAtTheTop",
                   .start = "4",
                   .minimum = "1",
                   .maximum = "5",
                   .length = 1,
                   .expected = "4 5 1 2 3 4 5 1 2 3"},
        SampleCase{.name = "RolloverAtTheBottom",
                   .start = "3",
                   .operation = 1,
                   .minimum = "1",
                   .maximum = "5",
                   .length = 1,
                   .expected = "3 2 1 5 4 3 2 1 5 4"},
        SampleCase{.name = "DecrementThroughZero",
                   .start = "2",
                   .operation = 1,
                   .minimum = "-2",
                   .maximum = "9",
                   .length = 3,
                   .expected = "002 001 000 -01 -02 009 008 007 006 005"},
        SampleCase{.name = "StepOfThreeWithPrefixAndSuffix",
                   .start = "10",
                   .step = "3",
                   .maximum = "20",
                   .length = 3,
                   .prefix = "No.",
                   .suffix = "-A",
                   .expected = "No.010-A No.013-A No.016-A No.019-A No.001-A No.004-A No.007-A No.010-A No.013-A "
                               "No.016-A"},
        SampleCase{.name = "CustomPadOfTwoCharacters",
                   .start = "7",
                   .length = 4,
                   .padding = 3,
                   .pad = "ab",
                   .expected = "ababab7 ababab8 ababab9 abab10 abab11 abab12 abab13 abab14 abab15 abab16"},
        SampleCase{.name = "SpacePadding",
                   .start = "98",
                   .maximum = "100",
                   .length = 3,
                   .padding = 1,
                   .expected = "_98 _99 100 __1 __2 __3 __4 __5 __6 __7"},
        SampleCase{.name = "NoPadding", .start = "8", .padding = 2, .expected = "8 9 10 11 12 13 14 15 16 17"}),
    [](const auto& info) { return std::string(info.param.name); });

// These values go straight into the counter, as a document could bring them, because the length
// list cannot give 0 or 40. The additions near 2^63 must be checked before they are made, since
// signed overflow is undefined in C++.
TEST_F(CounterPanel, StoredCountersAtTheEdgesSampleWithoutOverflowAndClampTheirLength)
{
    constexpr qint64 max64 = std::numeric_limits<qint64>::max();
    const struct {
        const char* name;
        qint64 start, step, minimum, maximum, length;
        CounterVO::StepOperationEnum operation;
        // With the huge step, 1 + (2^63 - 1) does not fit and rolls to the minimum, -3. From there
        // -3 + (2^63 - 1) is 9223372036854775804, still within the maximum, and the next step
        // rolls over again, so the two values alternate.
        const char* expected;
        // The list index expected after clamping to 1..12: a stored 40 shows as length 12 at index
        // 11, a stored 0 as length 1 at index 0.
        int lengthIndex;
    } cases[] = {
        {"the 2^63 - 1 maximum", max64 - 2, 1, 0, max64, 12, CounterVO::StepOperationEnum::Increment,
         "9223372036854775805 9223372036854775806 9223372036854775807 000000000000 000000000001 000000000002 "
         "000000000003 000000000004 000000000005 000000000006",
         11},
        {"a huge step", 1, max64, -3, max64, 2, CounterVO::StepOperationEnum::Increment,
         "01 -3 9223372036854775804 -3 9223372036854775804 -3 9223372036854775804 -3 9223372036854775804 -3", 1},
        {"a length of 40 from a document", 5, 1, 1, 99, 40, CounterVO::StepOperationEnum::Increment,
         "000000000005 000000000006 000000000007 000000000008 000000000009 000000000010 000000000011 "
         "000000000012 000000000013 000000000014",
         11},
        {"a length of 0 from a document", 5, 1, 1, 99, 0, CounterVO::StepOperationEnum::Decrement,
         "5 4 3 2 1 99 98 97 96 95", 0},
    };
    // The cases run on one panel and one counter, so each sets all the numbers, the length and the
    // operation. The padding stays at its default of zeros.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CounterVO& counter = Counter(3);
        counter.Start = c.start;
        counter.Step = c.step;
        counter.RolloverMin = c.minimum;
        counter.RolloverMax = c.maximum;
        counter.Length = c.length;
        counter.StepOperation = c.operation;
        state.SelectedCounter = 3;
        // The boxes still hold the values of the case before. Closing and loading makes the panel
        // read the counter again, and SelectedCounter, set above, decides which one it shows.
        panel->Closed();
        panel->Load();
        EXPECT_EQ(panel->cbFieldName->currentText(), QString("Counter : C04"));
        EXPECT_EQ(panel->CounterPropertiesName->text(), QString("Counter : C04 Properties"));
        EXPECT_EQ(panel->cbLength->currentIndex(), c.lengthIndex);
        // A stored number longer than the length is shown whole.
        EXPECT_EQ(panel->StartTextBox->text(), QString::number(c.start));
        EXPECT_EQ(Samples(), QString::fromLatin1(c.expected).replace(QLatin1Char(' '), QLatin1Char('\n')));
    }
}

// Each box is judged by itself: a text that is no number leaves its own field as it was and
// colours its own box, while the other boxes go on writing.
TEST_F(CounterPanel, EveryKeystrokeWritesTheCounterAndARefusedNumberTurnsRedAlone)
{
    CounterVO& c = Counter(0);
    Type(panel->StartTextBox, QStringLiteral("7"));
    EXPECT_EQ(c.Start, 7);
    // Type empties the box first, and neither the empty text nor a lone minus sign is a number, so
    // nothing in this sequence may reach Step.
    Type(panel->StepTextBox, QStringLiteral("-"));
    EXPECT_EQ(panel->BoxTextColour(*panel->StepTextBox), QColor(Qt::darkRed));
    EXPECT_EQ(c.Step, 1); // kept
    // The boxes after the refused one are still written.
    Type(panel->MaxRolloverTextBox, QStringLiteral("500"));
    Type(panel->PrefixTextBox, QStringLiteral("P"));
    EXPECT_EQ(c.RolloverMax, 500);
    EXPECT_EQ(c.Prefix, QString("P"));
    EXPECT_EQ(panel->BoxTextColour(*panel->MaxRolloverTextBox), QColor(Qt::black));
    // The red is not final. The text passes through "" and "-" once more before "-2" is accepted
    // and the colour goes back to black.
    Type(panel->StepTextBox, QStringLiteral("-2"));
    EXPECT_EQ(c.Step, -2);
    EXPECT_EQ(panel->BoxTextColour(*panel->StepTextBox), QColor(Qt::black));

    // "abc" as the maximum: everything else stored, the sample button shows the stored maximum again.
    Type(panel->MaxRolloverTextBox, QStringLiteral("abc"));
    Type(panel->SuffixTextBox, QStringLiteral("s"));
    EXPECT_EQ(c.RolloverMax, 500);
    EXPECT_EQ(c.Suffix, QString("s"));
    // Pressed for its effect on the boxes: the refused text is replaced by the stored number and
    // the red goes with it.
    Samples();
    EXPECT_EQ(panel->MaxRolloverTextBox->text(), QString("500"));
    EXPECT_EQ(panel->BoxTextColour(*panel->MaxRolloverTextBox), QColor(Qt::black));

    // Group separators and blanks inside a number are refused; surrounding blanks and a sign are not.
    for (const auto& [typed, accepted] :
         {std::pair{"1,000", false}, {"1 000", false}, {" +42 ", true}, {"12x", false}, {"", false}}) {
        SCOPED_TRACE(typed);
        // Length 12 gives the longer texts room; setText too is cut at the box's maximum length.
        panel->cbLength->setCurrentIndex(11);
        // Set behind the panel's back, so that a 3 afterwards proves nothing was written and a 42
        // proves something was.
        c.Start = 3;
        // One text change for the whole string, unlike Type. Typed by keys, "1,000" would pass
        // through "1", which is a valid number and would be stored before the comma arrived. Each
        // text differs from the one before it, as setText with an unchanged text gives no signal.
        panel->StartTextBox->setText(QString::fromLatin1(typed));
        EXPECT_EQ(c.Start, accepted ? 42 : 3);
    }
}

// The list indexes are a contract with the enums of CounterVO, so reordering the entries of a list
// would store the wrong value without any error.
TEST_F(CounterPanel, ListsMapToTheirFieldsAndTheLengthCutsTheNumberBoxes)
{
    CounterVO& c = Counter(0);
    panel->cbPadding->setCurrentIndex(2);
    EXPECT_EQ(c.PadType, CounterVO::PadTypeEnum::None);
    EXPECT_TRUE(panel->CustomPadTextBox->isReadOnly());
    EXPECT_EQ(panel->CustomPadTextBox->text(), QString(""));
    // Coming from no padding, where the pad box was empty, custom padding has an "x" at once. The
    // counter thus has a pad before the user types one.
    panel->cbPadding->setCurrentIndex(3);
    EXPECT_EQ(c.PadType, CounterVO::PadTypeEnum::Custom);
    EXPECT_EQ(c.CustomPadChar, QString("x"));
    EXPECT_FALSE(panel->CustomPadTextBox->isReadOnly());
    EXPECT_EQ(panel->CustomLabel->text(), QString("Custom Pad Character"));
    panel->cbPadding->setCurrentIndex(1);
    EXPECT_EQ(c.PadType, CounterVO::PadTypeEnum::Space);
    EXPECT_EQ(c.CustomPadChar, QString(" "));
    EXPECT_EQ(panel->CustomLabel->text(), QString("Pad Character"));

    panel->cbIncDecName->setCurrentIndex(1);
    EXPECT_EQ(c.StepOperation, CounterVO::StepOperationEnum::Decrement);

    // Length 5 -> 3 turns the maximum 99999 into 999; length 1 into 9.
    panel->cbLength->setCurrentIndex(2);
    EXPECT_EQ(c.Length, 3);
    EXPECT_EQ(c.RolloverMax, 999);
    EXPECT_EQ(panel->MaxRolloverTextBox->maxLength(), 3);
    // The cuts build on each other: this one starts from the 999 that length 3 left. They change
    // the stored maximum and not just the text shown, so a longer length chosen later starts from
    // the smaller number.
    panel->cbLength->setCurrentIndex(0);
    EXPECT_EQ(c.RolloverMax, 9);
    EXPECT_EQ(panel->MaxRolloverTextBox->text(), QString("9"));
}

// Kind 0 is counters, 1 spreadsheet columns, 2 fields. The kinds share one name list and one alias
// box, so what is typed must go to the kind and variable selected at that moment.
TEST_F(CounterPanel, KindsAndNamesSwitchWhatIsShownAndRemembered)
{
    EXPECT_EQ(panel->cbType->count(), 3);
    EXPECT_EQ(panel->cbFieldName->count(), 10);
    panel->cbFieldName->setCurrentIndex(9);
    EXPECT_EQ(state.SelectedCounter, 9);
    EXPECT_EQ(panel->CounterPropertiesName->text(), QString("Counter : C10 Properties"));

    panel->cbType->setCurrentIndex(2);
    EXPECT_EQ(state.SelectedVariableFieldType, 2);
    EXPECT_EQ(panel->cbFieldName->itemText(2), QString("Field : F03"));
    EXPECT_TRUE(panel->FlyoutContentDimensions->isHidden());
    EXPECT_TRUE(panel->ExcelGird->isHidden());
    panel->cbFieldName->setCurrentIndex(2);
    Type(panel->FieldAlias, QStringLiteral("Order"));
    EXPECT_EQ(state.FieldList[2]->Alias, QString("Order"));
    // Stops the test here if the designer was not told, because last() on an empty list is not
    // allowed.
    ASSERT_FALSE(designer.fields.isEmpty());
    EXPECT_EQ(designer.fields.last(), (QPair<QString, QString>{"Field : F03", "Order"}));
    // "Order" gives five text changes. The box was empty before, so the clearing at the start of
    // Type adds no sixth.
    EXPECT_EQ(designer.fields.size(), 5); // one re-labelling per keystroke
    panel->FieldAlias->clear();
    EXPECT_EQ(state.FieldList[2]->Alias, QString(""));
    // QString compares a null string equal to an empty one, so the line above cannot tell them
    // apart. An emptied alias must be stored as empty, not null.
    EXPECT_FALSE(state.FieldList[2]->Alias.isNull());

    panel->cbType->setCurrentIndex(1);
    EXPECT_FALSE(panel->ExcelGird->isHidden());
    EXPECT_TRUE(panel->CounterGird->isHidden());
    EXPECT_TRUE(panel->FieldAlias->isHidden());
    EXPECT_EQ(panel->SecondRowLabel->text(), QString("Spreadsheet"));
    EXPECT_EQ(panel->cbFieldName->itemText(19), QString("Excel Column 20 : ECL20"));

    // The panel opens again on the kind and variable last shown, with their values.
    panel->cbType->setCurrentIndex(2);
    panel->Closed();
    panel->Load();
    EXPECT_EQ(panel->cbType->currentIndex(), 2);
    EXPECT_EQ(panel->cbFieldName->currentIndex(), 2);
    // Each kind remembers its own selection. The counters come back on C10, chosen at the start of
    // the test, although the third field was selected in between.
    panel->cbType->setCurrentIndex(0);
    EXPECT_EQ(panel->cbFieldName->currentIndex(), 9);
    Type(panel->FieldAlias, QStringLiteral("Serial"));
    EXPECT_EQ(state.CounterList[9]->Alias, QString("Serial"));
    EXPECT_EQ(designer.counters.last(), (QPair<QString, QString>{"Counter : C10", "Serial"}));
}

TEST_F(CounterPanel, PosterAndScrapbookKindsOfferCountersOnly)
{
    // One flag at a time, and put back afterwards, so the second round proves that the scrapbook
    // flag is enough without the poster flag.
    for (bool* kind : {&state.POSTERAPP, &state.SCRAPBOOKAPP}) {
        *kind = true;
        // The flag is changed behind the panel's back, so the panel is opened again to build its
        // list of kinds for it.
        panel->Closed();
        panel->Load();
        EXPECT_EQ(panel->cbType->count(), 1);
        EXPECT_EQ(panel->cbType->itemText(0), QString("Counter"));
        *kind = false;
    }
}

// Each guarded edit of the counter area, made at rest, while the application is busy, and while the panel is in
// the middle of an operation of its own (a workbook being picked): applied at rest only. The start box is
// guarded by the panel's own operations alone, so the busy application takes it.
TEST_F(CounterPanel, BusyOrLoadingIgnoresEdits)
{
    using Panel = FieldsPropertiesFlyout;
    // make performs one edit through the controls, and applied asks the state, or the designer
    // too, whether it took effect. applied must be false on freshly reset counters, so an edit has
    // to choose a value other than the default.
    struct Edit {
        const char* name;
        std::function<void(Panel&)> make;
        std::function<bool(const XSingleton&, const FakeVariableDataDesigner&)> applied;
        // False for the start box alone, the last row of the table.
        bool busyGuarded = true;
    };
    const Edit edits[] = {
        {"step", [](Panel& p) { Type(p.StepTextBox, QStringLiteral("4")); },
         [](const XSingleton& s, const auto&) { return s.CounterList[0]->Step == 4; }},
        {"minimum", [](Panel& p) { Type(p.MinRolloverTextBox, QStringLiteral("2")); },
         [](const XSingleton& s, const auto&) { return s.CounterList[0]->RolloverMin == 2; }},
        {"prefix", [](Panel& p) { Type(p.PrefixTextBox, QStringLiteral("P")); },
         [](const XSingleton& s, const auto&) { return s.CounterList[0]->Prefix == QStringLiteral("P"); }},
        {"suffix", [](Panel& p) { Type(p.SuffixTextBox, QStringLiteral("S")); },
         [](const XSingleton& s, const auto&) { return s.CounterList[0]->Suffix == QStringLiteral("S"); }},
        {"operation", [](Panel& p) { p.cbIncDecName->setCurrentIndex(1); },
         [](const XSingleton& s, const auto&) {
             return s.CounterList[0]->StepOperation == CounterVO::StepOperationEnum::Decrement;
         }},
        {"length", [](Panel& p) { p.cbLength->setCurrentIndex(2); },
         [](const XSingleton& s, const auto&) { return s.CounterList[0]->Length == 3; }},
        {"padding", [](Panel& p) { p.cbPadding->setCurrentIndex(1); },
         [](const XSingleton& s, const auto&) { return s.CounterList[0]->PadType == CounterVO::PadTypeEnum::Space; }},
        {"alias", [](Panel& p) { Type(p.FieldAlias, QStringLiteral("Box")); },
         [](const XSingleton& s, const FakeVariableDataDesigner& d) {
             // The alias has two effects, the stored text and the new label on the designer, and
             // an ignored edit may have neither.
             return s.CounterList[0]->Alias == QStringLiteral("Box") && !d.counters.isEmpty();
         }},
        {"counter shown", [](Panel& p) { p.cbFieldName->setCurrentIndex(5); },
         [](const XSingleton& s, const auto&) { return s.SelectedCounter == 5; }},
        {"kind shown", [](Panel& p) { p.cbType->setCurrentIndex(2); },
         [](const XSingleton& s, const auto&) { return s.SelectedVariableFieldType == 2; }},
        {"start", [](Panel& p) { Type(p.StartTextBox, QStringLiteral("7")); },
         [](const XSingleton& s, const auto&) { return s.CounterList[0]->Start == 7; }, false},
    };
    // The failure trace shows these as numbers: 0 at rest, 1 busy, 2 while the panel works.
    enum class When { AtRest, Busy, PanelWorking };
    for (const When when : {When::AtRest, When::Busy, When::PanelWorking})
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(edit.name) + " " + std::to_string(int(when)));
            // All 33 combinations share one state and one panel. The counters, the kind and the
            // designer's record are put back before the panel loads, or an edit applied in an
            // earlier round would count for this one.
            state.CounterInit();
            state.SelectedVariableFieldType = 0;
            designer.counters.clear();
            panel->Closed();
            panel->Load();
            // Proves that the reset worked. Without it, a leftover value would make an ignored
            // edit look applied.
            ASSERT_FALSE(edit.applied(state, designer));
            if (when == When::AtRest) {
                edit.make(*panel);
            } else if (when == When::Busy) {
                // Busy surrounds the edit alone. The panel was loaded before it, so what is tested
                // is the guard on the edit and not that on loading.
                state.Busy = true;
                edit.make(*panel);
                state.Busy = false;
            } else {
                // The edit runs from inside the file picker, while the panel still waits for its
                // answer. The empty answer then ends the pick without a workbook.
                pickers.whilePicking = [&] { edit.make(*panel); };
                pickers.openAnswers = {QString()};
                panel->SelectExcelButton_Tapped();
                // The callback holds a reference to this round's edit, so it is removed before the
                // loop moves on.
                pickers.whilePicking = nullptr;
            }
            // For the start box this gives true, true, false over the three situations, for the
            // other edits true, false, false.
            const bool expected = when == When::AtRest || (when == When::Busy && !edit.busyGuarded);
            EXPECT_EQ(edit.applied(state, designer), expected);
        }
}

// The index counts from 0 and the caption from 1, padded to two digits. Outside 0..19, as for 20
// and -1, the caption has no number and does not name a counter that does not exist.
TEST(CounterPropertiesCaption, NamesTheFirstTwentyCounters)
{
    using ApplicationSettings::VariableDataRules::CounterPropertiesCaption;
    EXPECT_EQ(CounterPropertiesCaption(0), QString("Counter : C01 Properties"));
    EXPECT_EQ(CounterPropertiesCaption(9), QString("Counter : C10 Properties"));
    EXPECT_EQ(CounterPropertiesCaption(19), QString("Counter : C20 Properties"));
    EXPECT_EQ(CounterPropertiesCaption(20), QString("Counter Properties"));
    EXPECT_EQ(CounterPropertiesCaption(-1), QString("Counter Properties"));
}

} // namespace
