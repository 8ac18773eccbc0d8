/*
 * Drives SymbolPanelModel through the handlers its controls would call, and checks both the state
 * it shows and the setter calls it makes. The fixture joins one XSingleton to one recording
 * designer; a test puts text objects in designer.objects, builds a panel on them, in most cases
 * calls SetEmbellishmentUI to load the lists from the selection, and then runs a handler. The
 * SaveUndoState flag of that XSingleton links the two sides: the designer counts an undo state for
 * each setter that runs while it is set, so a handler with several setter calls has to hold it
 * down to end with one step. Tests of the category and size handlers set acceptChanges first.
 */
#include "panels/object/SymbolPanelModel.h"

#include "app/state/XSingleton.h"
#include "canvas/XText.h"

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings;
using Rad::Iviru::XCanvas::XShape;
using Rad::Iviru::XCanvas::XText;

// Records the setter calls and the undo states, and applies the setters to real text objects. A setter records
// an undo state only while XSingleton.SaveUndoState is set, as the designer's setters do.
class FakeSymbolDesigner : public SymbolPanelDesigner {
public:
    explicit FakeSymbolDesigner(Rad::Iviru::Util::XSingleton& state) : m_state(state) {}

    void SetEmbellishmentCategory(const QString& v) override
    {
        apply("SetEmbellishmentCategory", v, [&](XShape& s) { s.embellishCategory = v; });
    }
    void SetEmbellishmentChar(int v) override
    {
        // Base 16, so the log reads like a code point: 0x1F600 is recorded as "1f600", in lower
        // case, and the expected call lists rely on that form.
        apply("SetEmbellishmentChar", QString::number(v, 16), [&](XShape& s) { s.embellishChar = v; });
    }
    void SetText(const QString& v) override
    {
        apply("SetText", v, [&](XShape& s) { s.ReplaceText(v); });
    }
    void SetFont(const QString& v) override
    {
        apply("SetFont", v, [&](XShape& s) { s.ReplaceFontName(v); });
    }
    void SetFontSize(double v) override
    {
        apply("SetFontSize", QString::number(v), [&](XShape& s) { s.ReplaceFontSize(v); });
    }
    void SetForcedColoring(bool v) override
    {
        apply("SetForcedColoring", v ? "true" : "false", [&](XShape& s) { s.ReplaceForcedColoring(v); });
    }
    // Counts whatever SaveUndoState says, so a state asked for directly and one recorded by a
    // setter land in the same counter.
    void SaveStateForUndo() override { ++undoStates; }

    int GetSelectionObjectsCount() const override { return int(objects.size()); }
    // The first object alone decides for a mixed selection, and an empty selection counts as no
    // symbol.
    bool FirstSelectedIsSymbol() const override { return !objects.empty() && objects.front()->isSymbolText; }
    QString FirstSelectedCategory() const override
    {
        return objects.empty() ? QString() : objects.front()->embellishCategory;
    }
    int FirstSelectedChar() const override { return objects.empty() ? 0 : objects.front()->embellishChar; }

    // Shared with the test, which can read the same objects after a handler has run and see what
    // the setters left in them.
    std::vector<std::shared_ptr<XShape>> objects;
    QStringList calls;
    int undoStates = 0;

private:
    void apply(const char* setter, const QString& value, const std::function<void(XShape&)>& change)
    {
        // Logged even when nothing is selected, so the list shows what the panel asked for, apart
        // from any effect on the objects.
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(setter), value);
        for (const auto& s : objects)
            change(*s);
        // One state for each setter call, not for each object: a single call that changes two
        // selected objects adds 1.
        if (m_state.SaveUndoState)
            ++undoStates;
    }
    Rad::Iviru::Util::XSingleton& m_state;
};

// Only the symbol fields are filled in. The text and font stay as XText builds them, so a later
// check of TextValue sees what the panel wrote.
std::shared_ptr<XText> symbol(const QString& category, int codePoint)
{
    auto text = std::make_shared<XText>();
    text->isSymbolText = true;
    text->embellishCategory = category;
    text->embellishChar = codePoint;
    return text;
}

class SymbolPanel : public ::testing::Test {
protected:
    // Must stay declared before designer, which keeps a reference to it: members are built in this
    // order and destroyed in reverse, so the reference is valid for the designer's whole life.
    Rad::Iviru::Util::XSingleton state;
    FakeSymbolDesigner designer{state};
};

TEST_F(SymbolPanel, OpensOnTheObjectsCategoryAndCharacter)
{
    designer.objects = {symbol("Emoticons", 0x1F602)};
    SymbolPanelModel panel(&designer, state, 1280);
    panel.SetEmbellishmentUI(false);
    // An ASSERT, because the index goes into at() on the next line and -1 there would be out of
    // range.
    ASSERT_GE(panel.categoryIndex, 0);
    EXPECT_EQ(panel.categoryNames.at(panel.categoryIndex), QStringLiteral("Emoticons"));
    EXPECT_EQ(panel.cells.size(), 76u);
    ASSERT_GE(panel.cellIndex, 0);
    EXPECT_EQ(panel.cells.at(std::size_t(panel.cellIndex)).codePoint, char32_t(0x1F602));
    EXPECT_TRUE(panel.forcedColoringVisible);
    EXPECT_TRUE(designer.calls.isEmpty()); // opening changes nothing
}

TEST_F(SymbolPanel, StoredNamesAndCharactersThatAreNotOffered)
{
    // listSelection says whether the category list has a selected entry, cells is the size of the
    // grid, and shown is the code point of the selected cell. The grid and the list can disagree:
    // with two Dingbats objects the list has no selection, yet the grid opens on 0x2706, the first
    // object's character. A character outside its set, 0x2705, opens on 0x2703, the same cell as
    // with nothing selected.
    const struct {
        const char* what;
        std::vector<std::shared_ptr<XShape>> selection;
        bool scrapbook;
        bool listSelection;
        std::size_t cells;
        char32_t shown;
    } cases[] = {
        {"set that no longer exists", {symbol("IM FELL FLOWERS 3", 0x41)}, true, false, 429, 0x1F300},
        {"flower set never offered: its grid, nothing listed",
         {symbol("IM FELL FLOWERS 1", 0x43)},
         true,
         false,
         29,
         0x43},
        {"scrapbook set in a label", {symbol("Wreath", 0x31)}, false, false, 64, 0x31},
        {"character outside its set", {symbol("Dingbats", 0x2705)}, true, true, 165, 0x2703},
        {"two objects: no list selection",
         {symbol("Dingbats", 0x2706), symbol("Dingbats", 0x2707)},
         true,
         false,
         165,
         0x2706},
        {"nothing selected", {}, false, false, 165, 0x2703},
    };
    for (const auto& c : cases) {
        designer.objects = c.selection;
        // A new panel for each case, so no index or grid carries over from the case before.
        SymbolPanelModel panel(&designer, state, 800);
        panel.SetEmbellishmentUI(c.scrapbook);
        // The list is the kind's own, whatever the object carries.
        EXPECT_EQ(panel.categoryNames, SymbolCategories::CategoryList(c.scrapbook)) << c.what;
        EXPECT_EQ(panel.categoryIndex >= 0, c.listSelection) << c.what;
        EXPECT_EQ(panel.cells.size(), c.cells) << c.what;
        ASSERT_GE(panel.cellIndex, 0) << c.what;
        EXPECT_EQ(panel.cells.at(std::size_t(panel.cellIndex)).codePoint, c.shown) << c.what;
    }
}

// A stored symbol of every set opens in its own set, in both document kinds; the list selects the set only
// where the kind offers it.
TEST_F(SymbolPanel, EverySetOpensOnItsOwnObject)
{
    for (const bool scrapbook : {false, true}) {
        const QStringList offered = SymbolCategories::CategoryList(scrapbook);
        for (const SymbolCategories::SymbolCategory& category : SymbolCategories::All()) {
            const std::string name = category.name.toStdString() + (scrapbook ? " (scrapbook)" : " (label)");
            // The last character rather than the first: in a set of several characters, a panel
            // that merely opened on its first cell would fail the check below. back() needs every
            // set to hold at least one character.
            const char32_t last = SymbolCategories::CodePoints(category).back();
            designer.objects = {symbol(category.name, int(last))};
            SymbolPanelModel panel(&designer, state, 1024);
            panel.SetEmbellishmentUI(scrapbook);
            EXPECT_EQ(panel.categoryNames, offered) << name;
            if (offered.contains(category.name)) {
                ASSERT_GE(panel.categoryIndex, 0) << name;
                EXPECT_EQ(panel.categoryNames.at(panel.categoryIndex), category.name);
            } else {
                EXPECT_EQ(panel.categoryIndex, -1) << name;
            }
            ASSERT_GE(panel.cellIndex, 0) << name;
            EXPECT_EQ(panel.cells.at(std::size_t(panel.cellIndex)).codePoint, last) << name;
        }
    }
}

TEST_F(SymbolPanel, CategoryChangeIsOneUndoStep)
{
    designer.objects = {symbol("Dingbats", 0x2708), symbol("Dingbats", 0x2709)};
    SymbolPanelModel panel(&designer, state, 1024);
    panel.SetEmbellishmentUI(false);
    panel.acceptChanges = true;
    // Set beforehand so that the check after the call shows the handler leaves the flag set. If it
    // stayed down, later setters would record no undo state.
    state.SaveUndoState = true;

    // The index is looked up by name, so the test does not depend on the order of the list.
    panel.cbFontCategory_SelectionChanged_1(int(panel.categoryNames.indexOf("Emoticons")));

    EXPECT_EQ(designer.undoStates, 1);
    EXPECT_TRUE(state.SaveUndoState);
    // The order counts in this comparison: category, forced colouring reset, first character of
    // the new set, its text, then the font. These are five calls on two objects, which would add
    // five undo states if the flag were up throughout. U+1F600 does not fit in one QChar, hence
    // fromUcs4.
    EXPECT_EQ(designer.calls, (QStringList{"SetEmbellishmentCategory(Emoticons)", "SetForcedColoring(false)",
                                           "SetEmbellishmentChar(1f600)",
                                           "SetText(" + QString::fromUcs4(U"\U0001F600", 1) + ")", "SetFont(Arial)"}));
    for (const auto& shape : designer.objects) {
        EXPECT_EQ(shape->embellishCategory, QStringLiteral("Emoticons"));
        EXPECT_EQ(shape->embellishChar, 0x1F600);
    }
    EXPECT_EQ(panel.cellIndex, 0);
    EXPECT_TRUE(panel.forcedColoringVisible);
    EXPECT_FALSE(panel.forcedColoringChecked);
    EXPECT_FALSE(panel.fontColoringOn); // a colourable set draws in its own colours

    panel.cbFontCategory_SelectionChanged_1(int(panel.categoryNames.indexOf("Dingbats")));
    // The counter is never reset, so 2 means that the second change added exactly one.
    EXPECT_EQ(designer.undoStates, 2);
    EXPECT_FALSE(panel.forcedColoringVisible);
    EXPECT_TRUE(panel.fontColoringOn);
}

TEST_F(SymbolPanel, EmptyCategorySelectionStillEndsWithOneUndoState)
{
    designer.objects = {symbol("Dingbats", 0x2708)};
    SymbolPanelModel panel(&designer, state, 1024);
    panel.SetEmbellishmentUI(false);
    panel.acceptChanges = true;
    panel.cbFontCategory_SelectionChanged_1(-1);
    EXPECT_TRUE(designer.calls.isEmpty());
    // No setter ran, so this state can only have come through SaveStateForUndo.
    EXPECT_EQ(designer.undoStates, 1);
    EXPECT_TRUE(state.SaveUndoState);

    // Before the panel accepts changes nothing happens at all.
    panel.acceptChanges = false;
    // Index 0 is a real entry, so only acceptChanges holds the handler back; the count stays at
    // the 1 reached above.
    panel.cbFontCategory_SelectionChanged_1(0);
    EXPECT_EQ(designer.undoStates, 1);
}

TEST_F(SymbolPanel, CharacterPickIsOneUndoStep)
{
    designer.objects = {symbol("Geometric Shapes", 0x25A0)};
    SymbolPanelModel panel(&designer, state, 1024);
    panel.SetEmbellishmentUI(false);
    state.SaveUndoState = true;
    // The argument is an index into cells. The grid of this set runs in code point order from
    // 0x25A0, so cell 5 is 0x25A5. Unlike a category change, a pick sets neither the category nor
    // the font.
    panel.TextTableBox_ItemClick(5);
    EXPECT_EQ(designer.undoStates, 1);
    EXPECT_EQ(designer.calls, (QStringList{"SetEmbellishmentChar(25a5)", "SetText(" + QString(QChar(0x25A5)) + ")"}));
    EXPECT_EQ(panel.cellIndex, 5);
    EXPECT_EQ(designer.objects.front()->TextValue, QString(QChar(0x25A5)));
}

TEST_F(SymbolPanel, SizeListsBySelection)
{
    designer.objects = {symbol("Dingbats", 0x2708)};
    SymbolPanelModel panel(&designer, state, 1024);
    panel.acceptChanges = true;
    panel.cbFontSize_SelectionChanged_1("48"); // the text size list: ignored for a symbol
    EXPECT_TRUE(designer.calls.isEmpty());
    panel.fontSymbolSizeAdjusted_SelectionChanged_1("120");
    EXPECT_EQ(designer.calls, QStringList{"SetFontSize(120)"});

    designer.calls.clear();
    // The selection is swapped under a live panel without a new SetEmbellishmentUI, so the size
    // handlers have to ask the designer what is selected at the time of the call.
    designer.objects = {std::make_shared<XText>()};
    panel.fontSymbolSizeAdjusted_SelectionChanged_1("120"); // the symbol list: ignored for a plain text
    EXPECT_TRUE(designer.calls.isEmpty());
    panel.cbFontSize_SelectionChanged_1("48");
    EXPECT_EQ(designer.calls, QStringList{"SetFontSize(48)"});
}

TEST_F(SymbolPanel, ForcedColouringSwitchesTheColourControls)
{
    designer.objects = {symbol("Emoticons", 0x1F600)};
    SymbolPanelModel panel(&designer, state, 1024);
    // Forcing the colour turns the colour controls on for a colourable set, and removing it turns
    // them off again, with one setter call each way.
    panel.ForcedColoring_Changed(true);
    EXPECT_TRUE(panel.fontColoringOn);
    EXPECT_TRUE(designer.objects.front()->forcedColoring);
    panel.ForcedColoring_Changed(false);
    EXPECT_FALSE(panel.fontColoringOn);
    EXPECT_EQ(designer.calls, (QStringList{"SetForcedColoring(true)", "SetForcedColoring(false)"}));
}

} // namespace
