// The text panel as the designer opens it: texts on the real designer page, the panel opened through the
// page's panel host, its controls driven with QTest, the objects and the page's undo list checked after.
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/ObjectPanels.h"
#include "panels/object/PanelPage.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/TextPropertiesFlyout.h"

#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"

#include "app/state/CounterVO.h"
#include "app/state/FontVO.h"
#include "canvas/XBackground.h"
#include "canvas/XText.h"
#include "support/Artefacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

namespace {

using namespace designertest;
using ApplicationSettings::TextPropertiesFlyout;
using Rad::Iviru::Value::TextTypeVO;

// Each test places its objects, takes the number of undo states, drives the panel and compares
// with that number. Working with differences keeps the tests independent of what placing the
// objects has recorded.
class TextPanelTest : public DesignerPageTest {
protected:
    // XSingleton is shared by the whole process, so the app mode, counters, fields and imported
    // fonts are put into a known state before the page opens. The panels are registered last
    // because they need the opened page.
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        XSingleton& state = XSingleton::Instance();
        state.SCRAPBOOKAPP = false;
        state.POSTERAPP = false;
        state.CounterInit();
        state.FieldInit();
        state.ExcelInit();
        state.ImportedFontsListMinusBarcode.clear();
        Open();
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null host.
        ASSERT_NE(host, nullptr);
        ApplicationSettings::RegisterObjectPanels(*page);
    }
    // Undoes what single tests leave in the shared state, such as a counter's alias or an imported
    // font, so that the order of the tests does not matter.
    void TearDown() override
    {
        XSingleton::Instance().ImportedFontsListMinusBarcode.clear();
        XSingleton::Instance().CounterInit();
        DesignerPageTest::TearDown();
    }

    // Places a 90 wide text and by default adds it to the selection. Calling it twice therefore
    // selects both texts, and x values of 20 and 140 keep them apart, since the first ends at 110.
    // Tests set further properties on the returned object before they open the panel, which then
    // reads them.
    std::shared_ptr<XText> PlaceText(double x, const QString& text, bool select = true)
    {
        auto shape = std::make_shared<XText>();
        shape->x = x;
        shape->y = 20;
        shape->width = 90;
        shape->height = 40;
        shape->TextValue = text;
        shape->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Enter from Keyboard"));
        shape->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(shape);
        if (select)
            page->AddSelectionToCanvas(shape);
        return shape;
    }
    // Builds on PlaceText, so the object is already placed and selected when it is turned into a
    // symbol. That order works because the panel is opened later. The text value and embellishChar
    // must name the same character.
    std::shared_ptr<XText> PlaceSymbol(double x, const QString& category, int codePoint)
    {
        auto shape = PlaceText(x, QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1));
        shape->isSymbolText = true;
        shape->embellishCategory = category;
        shape->embellishChar = codePoint;
        shape->FontSize = 48;
        return shape;
    }

    // Opens the properties of the selection as the properties command does.
    TextPropertiesFlyout& OpenPanel()
    {
        // Uses EXPECT and not ASSERT, because GoogleTest's fatal assertions can stand only in
        // functions that return void. The reference stays usable after the popup closes, as the
        // host keeps the panel between openings.
        host->PropertiesClick();
        PanelPopup* popup = host->settingsPopup();
        EXPECT_EQ(popup->Kind(), PanelKind::TextPropertiesFlyout);
        auto* panel = qobject_cast<TextPropertiesFlyout*>(popup->Panel()->Widget());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Lifts the layout's size constraint and the page's minimum size first; otherwise they could
    // hold the page wider than the width asked for. Processing the events lets the layout settle
    // before a panel is opened.
    void Resize(int width)
    {
        page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        page->setMinimumSize(0, 0);
        page->resize(width, 800);
        QCoreApplication::processEvents();
    }
    // The number of recorded undo states. A state's index equals the count taken just before it
    // was recorded.
    qsizetype States() const { return page->undoShapeListList.size(); }

    DockedPanelHost* host = nullptr;
};

TEST_F(TextPanelTest, TwoTextsOpenNeutralAndTypingReachesBoth)
{
    // The first text gets values that differ from the neutral ones, so a panel that merely showed
    // the first object of the selection would fail the checks below.
    const auto first = PlaceText(20, QStringLiteral("First"));
    first->Bold = true;
    first->Align = QStringLiteral("Right");
    first->fontfillStyle = QStringLiteral("Gradient");
    first->fontGradientRatio = 30;
    first->TextOpacity = 0.4;
    const auto second = PlaceText(140, QStringLiteral("Second"));
    const qsizetype before = States();
    TextPropertiesFlyout& panel = OpenPanel();
    EXPECT_EQ(States(), before) << "opening records nothing";

    EXPECT_TRUE(panel.TextBoxText->toPlainText().isEmpty());
    EXPECT_TRUE(panel.TextBoxText->isEnabled());
    // An index of -1 means that no entry is chosen.
    for (QComboBox* list : {panel.cbType, panel.cbFont, panel.cbFontSize, panel.cbFontColor, panel.fontcbFillStyle,
                            panel.fontcbStartColor, panel.fontcbEndColor, panel.fontcbGradientDirection})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    for (QToolButton* b : panel.findChildren<QToolButton*>())
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // With several objects a slider stands at a fixed neutral value, here 1 and not the first
    // text's 0.4, and its caption carries no number.
    EXPECT_EQ(panel.TextOpacity->value(), 1.0);
    EXPECT_EQ(panel.TextOpacityTextBlock->text(), u"Text Opacity");
    // The neutral ratio is 50, not the 30 of the first text.
    EXPECT_EQ(panel.fontcbGradientRatio->value(), 50);
    EXPECT_EQ(panel.fontGradientRatioLabel->text(), u"Gradient Ratio");
    EXPECT_EQ(panel.BoxFill->BorderThickness->value(), 0.0);
    EXPECT_EQ(panel.BoxFill->BorderThickness->caption(), u"Stroke Thickness");
    EXPECT_EQ(panel.BoxFill->cbBorderStyle->currentIndex(), -1);
    EXPECT_EQ(panel.FillOpacity->caption(), u"Fill Opacity");
    // Both texts are 90 wide, yet the box shows dashes: a size is left out for several objects
    // even when they agree.
    EXPECT_EQ(panel.Dimensions->WidthTextBox->text(), u"--");
    EXPECT_EQ(panel.BoxFill->cbFillStyle->count(), 2) << "a text's box has no picture fill";
    // Several objects: the plain colour list, whatever the first one's fill is.
    EXPECT_TRUE(panel.cbFontColor->isEnabled());
    EXPECT_FALSE(panel.fontcbStartColor->isVisibleTo(&panel));

    panel.TextBoxText->setFocus();
    QTest::keyClicks(panel.TextBoxText, QStringLiteral("AB"));
    EXPECT_EQ(first->TextValue, u"AB");
    EXPECT_EQ(second->TextValue, u"AB");
    EXPECT_EQ(States(), before) << "the typing is recorded when it ends";
    // The click takes the focus from the text box, which ends the edit. Two characters typed into
    // two objects still make a single state.
    QTest::mouseClick(panel.Dimensions->WidthTextBox, Qt::LeftButton); // the next control
    EXPECT_EQ(States(), before + 1) << "one state for the whole edit of the text";
}

// Typing a size is one edit: "540" is one undo state, not three that replay "5" and "54", and Undo returns
// the old width in one step. A click elsewhere or Return ends the edit.
TEST_F(TextPanelTest, TypingASizeIsOneUndoState)
{
    const auto text = PlaceText(20, QStringLiteral("Wide"));
    // Records the text as placed, so that there is a state from before the typing.
    page->SaveStateForUndo();
    TextPropertiesFlyout& panel = OpenPanel();
    ApplicationSettings::SizeBox* width = panel.Dimensions->WidthTextBox;
    const qsizetype before = States();

    // Ended by a click on another control: the typing is one state, the click's change the next.
    width->selectAll();
    // Selecting everything first makes the typed digits replace the old width and not extend it.
    QTest::keyClicks(width, QStringLiteral("540"));
    EXPECT_DOUBLE_EQ(text->width, 540) << "each character applies at once";
    EXPECT_EQ(States(), before) << "nothing recorded while typing";
    panel.Scroller()->ensureWidgetVisible(panel.BoldButtonX);
    QTest::mouseClick(panel.BoldButtonX, Qt::LeftButton);
    // One state for the typing that the click ended, one for the bold change that the click made.
    ASSERT_EQ(States(), before + 2);
    // A state holds the objects as they are after its edit. Index `before` is the first one
    // recorded since the count was taken: it has the width of 540 but not yet the bold type, which
    // arrives with the state at `before + 1`.
    EXPECT_DOUBLE_EQ(page->undoShapeListList.at(before).front()->width, 540);
    EXPECT_FALSE(page->undoShapeListList.at(before).front()->Bold) << "the bold change is a state of its own";
    EXPECT_TRUE(text->Bold);

    // Ended by Return, then undone in one step.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("270"));
    QTest::keyClick(width, Qt::Key_Return);
    ASSERT_EQ(States(), before + 3);
    page->UndoClick();
    // Return recorded the width of 270 at index `before + 2`, so Undo goes back to the state at
    // `before + 1`, with 540 and bold. The check reads the page's list and not `text`, to see the
    // object that the page holds after the undo.
    EXPECT_DOUBLE_EQ(page->ShapeList->front()->width, 540) << "Undo returns the old width in one step";
    EXPECT_TRUE(page->ShapeList->front()->Bold);
}

TEST_F(TextPanelTest, APastedTextBeyondTheLongestIsCutWithANote)
{
    const auto text = PlaceText(20, QStringLiteral("Short"));
    TextPropertiesFlyout& panel = OpenPanel();
    const QLabel* note = panel.findChild<QLabel*>(QStringLiteral("TextLengthNote"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isVisibleTo(&panel));
    panel.TextBoxText->setFocus();
    const qsizetype longest = Rad::Iviru::XCanvas::XText::MaxTextLength;
    // A paste that ends in a character outside the basic plane: the cut never splits it.
    panel.TextBoxText->selectAll();
    // Replaces the selected text in one insertion, as a paste does. After `longest - 1` letters
    // there is room for one more UTF-16 unit, but the emoji needs two. Taking half of it would
    // leave a lone surrogate, so the cut falls before it and the text ends one unit short of the
    // bound.
    panel.TextBoxText->insertPlainText(QString(longest - 1, QLatin1Char('p')) + QStringLiteral("\U0001F600tail"));
    EXPECT_EQ(text->TextValue, QString(longest - 1, QLatin1Char('p')));
    EXPECT_EQ(panel.TextBoxText->toPlainText(), text->TextValue);
    // The note tells that something was cut, not that the text is full: here the text is one unit
    // below the bound and the note still shows.
    EXPECT_TRUE(note->isVisibleTo(&panel));
    EXPECT_TRUE(note->text().contains(QStringLiteral("at most")));
    // Deleting back within the bound takes the note away.
    QTest::keyClick(panel.TextBoxText, Qt::Key_Backspace);
    // The cut left `longest - 1` units and Backspace removes one more.
    EXPECT_EQ(text->TextValue.size(), longest - 2);
    EXPECT_FALSE(note->isVisibleTo(&panel));
}

// The reverse of the neutral opening: with a single object each control shows that object's own
// value. The second half edits one control at a time and counts the states.
TEST_F(TextPanelTest, OneTextShowsItsValuesAndEachEditIsOneUndoState)
{
    const auto text = PlaceText(20, QStringLiteral("Hello"));
    text->Italic = true;
    text->FontName = QStringLiteral("Georgia");
    text->FontSize = 12.5; // not in the list
    text->Align = QStringLiteral("Center");
    text->TextOpacity = 0.46;
    TextPropertiesFlyout& panel = OpenPanel();
    EXPECT_EQ(panel.TextBoxText->toPlainText(), u"Hello");
    EXPECT_EQ(panel.cbType->currentText(), u"Enter from Keyboard");
    EXPECT_EQ(panel.cbFont->currentText(), u"Georgia");
    // The size list holds whole numbers, so 12.5 leaves it with nothing chosen.
    EXPECT_EQ(panel.cbFontSize->currentIndex(), -1);
    // The panel has two sets of these buttons, for narrow and wide windows; the names ending in X
    // belong to the standard set. Opening fills both, whichever is in view.
    EXPECT_TRUE(panel.ItalicButton->isChecked());
    EXPECT_TRUE(panel.ItalicButtonX->isChecked());
    EXPECT_FALSE(panel.BoldButtonX->isChecked());
    EXPECT_TRUE(panel.CenterAlignButton->isChecked());
    EXPECT_TRUE(panel.CenterAlignButtonX->isChecked());
    EXPECT_FALSE(panel.LeftAlignButtonX->isChecked());
    // The caption rounds to one decimal: 0.46 is shown as 0.5.
    EXPECT_EQ(panel.TextOpacityTextBlock->text(), u"Text Opacity - 0.5");

    const qsizetype before = States();
    // 1280 wide: the standard button set is the one in view.
    panel.Scroller()->ensureWidgetVisible(panel.BoldButtonX);
    QTest::mouseClick(panel.BoldButtonX, Qt::LeftButton);
    EXPECT_TRUE(text->Bold);
    EXPECT_EQ(States(), before + 1);
    QTest::mouseClick(panel.RightAlignButtonX, Qt::LeftButton);
    EXPECT_EQ(text->Align, u"Right");
    EXPECT_EQ(States(), before + 2);
    // Choosing a new alignment clears the old one in both sets, although the new one is checked
    // only in the set that was clicked.
    EXPECT_FALSE(panel.CenterAlignButtonX->isChecked());
    EXPECT_FALSE(panel.CenterAlignButton->isChecked());
    EXPECT_FALSE(panel.RightAlignButton->isChecked()) << "the twin in the other set is left as it is";
    // Tapping the alignment in force keeps it on.
    QTest::mouseClick(panel.RightAlignButtonX, Qt::LeftButton);
    EXPECT_TRUE(panel.RightAlignButtonX->isChecked());
    EXPECT_EQ(text->Align, u"Right");

    // A fresh count, because the test leaves open whether tapping the alignment in force records a
    // state.
    const qsizetype beforeFont = States();
    panel.cbFont->setCurrentIndex(panel.cbFont->findText(QStringLiteral("Verdana")));
    panel.cbFontSize->setCurrentIndex(panel.cbFontSize->findText(QStringLiteral("36")));
    EXPECT_EQ(text->FontName, u"Verdana");
    EXPECT_EQ(text->FontSize, 36);
    // The font and the size are separate edits with a state each, so the undo below can take back
    // the size and keep the font.
    EXPECT_EQ(States(), beforeFont + 2);
    page->UndoClick();
    ASSERT_EQ(page->ShapeList->size(), 1);
    EXPECT_EQ(page->ShapeList->first()->FontSize, 12.5) << "one undo takes back the size only";
    EXPECT_EQ(page->ShapeList->first()->FontName, u"Verdana");
}

TEST_F(TextPanelTest, CounterSourceWithAliasIsFoundAndTheKeyboardFreesTheBox)
{
    // The counter at index 1 is the one listed as C02. The alias is set before the panel opens, so
    // that the list can show it.
    XSingleton::Instance().CounterList[1]->Alias = QStringLiteral("Batch");
    const auto text = PlaceText(20, QStringLiteral("0001"));
    // The object stores its source without the alias, while the list entry reads "Counter : C02
    // (Batch)". Finding the entry therefore cannot rest on comparing the two texts as they stand.
    text->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Counter : C02"));
    TextPropertiesFlyout& panel = OpenPanel();
    EXPECT_EQ(panel.cbType->count(), 57);
    EXPECT_EQ(panel.cbType->currentText(), u"Counter : C02 (Batch)");
    // The text of a counter is not typed by hand: the box shows it but takes no input.
    EXPECT_FALSE(panel.TextBoxText->isEnabled());
    EXPECT_EQ(panel.TextBoxText->toPlainText(), u"0001");

    const qsizetype before = States();
    // Entry 0 is the keyboard source. Choosing it frees the box at once and gives the object a new
    // source.
    panel.cbType->setCurrentIndex(0);
    EXPECT_TRUE(panel.TextBoxText->isEnabled());
    EXPECT_EQ(States(), before + 1);
    ASSERT_TRUE(text->TextType);
    EXPECT_EQ(text->TextType->Name, u"Enter from Keyboard");
    EXPECT_EQ(text->TextValue, u"0001") << "changing the source leaves the text";
}

TEST_F(TextPanelTest, ImportedFontIsListedByItsDisplayTextAndChosenByIt)
{
    auto font = std::make_shared<Rad::Iviru::Value::FontVO>();
    font->ActualName = QStringLiteral("Roboto");
    font->Name = QStringLiteral("Roboto-Regular");
    font->FileType = QStringLiteral(".ttf");
    // Set before the panel opens, as the font list is checked right after opening. TearDown
    // empties it again.
    XSingleton::Instance().ImportedFontsListMinusBarcode = {font};
    const auto text = PlaceText(20, QStringLiteral("Hello"));
    TextPropertiesFlyout& panel = OpenPanel();
    EXPECT_EQ(panel.cbFont->count(), 11);
    // The ten built-in families take indexes 0 to 9, so the imported font follows at 10.
    EXPECT_EQ(panel.cbFont->itemText(10), u"Roboto (Roboto-Regular.ttf)");
    panel.cbFont->setCurrentIndex(10);
    // The object stores the whole display text and not the bare name "Roboto"; opening the panel
    // later has to find the entry by that same text.
    EXPECT_EQ(text->FontName, u"Roboto (Roboto-Regular.ttf)");
}

// Follows one symbol through the panel's symbol mode: the controls shown, the two size lists,
// auto-size, a change of set and a pick from the grid. The steps build on each other, so their
// order matters.
TEST_F(TextPanelTest, SymbolModeListsTheSetsAndIgnoresTheTextSizeList)
{
    const auto symbol = PlaceSymbol(20, QStringLiteral("Dingbats"), 0x2706);
    TextPropertiesFlyout& panel = OpenPanel();
    EXPECT_EQ(panel.HeaderName()->text(), u"Symbol Properties");
    EXPECT_EQ(panel.cbFontColorLabel->text(), u"Symbol Color");
    EXPECT_EQ(panel.stackTextLabel->text(), u"Embellishment");
    EXPECT_FALSE(panel.TextBoxText->isVisibleTo(&panel));
    EXPECT_FALSE(panel.cbFont->isVisibleTo(&panel));
    EXPECT_TRUE(panel.TextTableBox->isVisibleTo(&panel));
    const QStringList expected{"Five Fold Ornaments",
                               "Dingbats",
                               "Geometric Shapes",
                               "Letter Symbols",
                               "Transport And Map Symbols",
                               "Emoticons",
                               "Symbols Arrows",
                               "Symbols 1",
                               "Symbols 2",
                               "Symbols Pictographs",
                               "Mathematical Symbols",
                               "Technical Symbols"};
    QStringList shown;
    for (int i = 0; i < panel.cbFontCategory->count(); ++i)
        shown << panel.cbFontCategory->itemText(i);
    // Comparing whole lists checks the order of the sets as well as their names.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(panel.cbFontCategory->currentText(), u"Dingbats");
    // The row is -1 when nothing is current. Stopping here keeps the next line from reading
    // through a null item.
    ASSERT_GE(panel.TextTableBox->currentRow(), 0);
    // Each cell carries its code point under Qt::UserRole.
    EXPECT_EQ(panel.TextTableBox->currentItem()->data(Qt::UserRole).toLongLong(), 0x2706);
    // The sizes 5 to 800 make 796 entries.
    EXPECT_EQ(panel.fontSymbolSizeAdjusted->count(), 796);
    const QString artefacts = testsupport::ArtefactsFolder();
    // Lets pending layout and paint events run, so that the saved picture shows the finished
    // panel. The picture is for looking at; the test checks only that it could be saved.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->grab().save(artefacts + "/symbol-panel-1280.png"));
    EXPECT_EQ(panel.fontSymbolSizeAdjusted->currentText(), u"48");

    const qsizetype before = States();
    // The text size list still exists in symbol mode and still signals a change. The panel must
    // drop that signal, or the symbol would shrink from 48 to 20.
    panel.cbFontSize->setCurrentIndex(panel.cbFontSize->findText(QStringLiteral("20")));
    EXPECT_EQ(symbol->FontSize, 48) << "a symbol ignores the text size list";
    EXPECT_EQ(States(), before);
    panel.fontSymbolSizeAdjusted->setCurrentIndex(panel.fontSymbolSizeAdjusted->findText(QStringLiteral("100")));
    EXPECT_EQ(symbol->FontSize, 100);
    EXPECT_EQ(States(), before + 1);

    // Auto-size hides the size caption and leaves the size list transparent and disabled.
    panel.AutoSizeCheckX->setChecked(true);
    EXPECT_TRUE(symbol->isAutoResize);
    EXPECT_FALSE(panel.FontSymbolTextBlock->isVisibleTo(&panel));
    EXPECT_FALSE(panel.fontSymbolSizeAdjusted->isEnabled());
    EXPECT_EQ(ApplicationSettings::PanelWidgets::Opacity(*panel.fontSymbolSizeAdjusted), 0.0);
    panel.AutoSizeCheckX->setChecked(false);
    EXPECT_TRUE(panel.fontSymbolSizeAdjusted->isEnabled());
    EXPECT_TRUE(panel.FontSymbolTextBlock->isVisibleTo(&panel));

    // A colourable set turns the colour controls off and offers forced colouring, one undo state in all.
    const qsizetype beforeCategory = States();
    panel.cbFontCategory->setCurrentIndex(panel.cbFontCategory->findText(QStringLiteral("Emoticons")));
    EXPECT_EQ(States(), beforeCategory + 1);
    EXPECT_EQ(symbol->embellishCategory, u"Emoticons");
    // A new set also picks a new character, since the old code point need not exist in it: here
    // 0x1F600. Set and character change together in one undo state.
    EXPECT_EQ(symbol->embellishChar, 0x1F600);
    EXPECT_TRUE(panel.ForcedColoring->isVisibleTo(&panel));
    EXPECT_FALSE(panel.ForcedColoring->isChecked());
    EXPECT_FALSE(panel.cbFontColor->isVisibleTo(&panel));
    panel.ForcedColoring->setChecked(true);
    EXPECT_TRUE(symbol->forcedColoring);
    EXPECT_TRUE(panel.cbFontColor->isVisibleTo(&panel));

    // A pick from the grid.
    QListWidgetItem* third = panel.TextTableBox->item(2);
    // The cells are items and not widgets, so the click has to go to the viewport, at the centre
    // of the cell's rectangle.
    const QRect cell = panel.TextTableBox->visualItemRect(third);
    QTest::mouseClick(panel.TextTableBox->viewport(), Qt::LeftButton, {}, cell.center());
    // The set starts at 0x1F600 and its third cell, index 2, holds 0x1F602. The pick changes both
    // the code point and the text value.
    EXPECT_EQ(symbol->embellishChar, 0x1F602);
    EXPECT_EQ(symbol->TextValue, QString::fromUcs4(U"\U0001F602", 1));
}

// A label offers its twelve sets, whatever set a symbol carries: a symbol of a set the label does not offer
// shows that set's characters with nothing chosen in the list; a symbol just placed opens on its own set.
TEST_F(TextPanelTest, TheLabelListsOnlyItsOwnSets)
{
    // Places a symbol with the page's own tool, so that the first case sees what the tool sets and
    // not what PlaceSymbol sets.
    page->SymbolButton->click();
    Drag({40, 40}, {120, 110});
    ASSERT_EQ(page->ShapeList->size(), 1);
    ASSERT_EQ(page->GetSelectionObjectsCount(), 1);

    const struct {
        const char* category; // none: the symbol just placed
        int codePoint;
        const char* listed; // "" when nothing is chosen
        int cells;
    } cases[] = {
        {nullptr, 46, "Five Fold Ornaments", 143},
        {"Wreath", 0x41, "", 64},
        {"Ninety Stars", 0x23, "", 90},
        {"IM FELL FLOWERS 1", 0x42, "", 29},
        {"Technical Symbols", 0x2300, "Technical Symbols", 231},
    };
    for (const auto& c : cases) {
        if (c.category) {
            // PlaceSymbol adds to the selection. Without the deletion the panel would open for
            // several symbols.
            page->DeleteSelectedShapes();
            PlaceSymbol(20, QString::fromLatin1(c.category), c.codePoint);
        }
        TextPropertiesFlyout& panel = OpenPanel();
        QStringList shown;
        for (int i = 0; i < panel.cbFontCategory->count(); ++i)
            shown << panel.cbFontCategory->itemText(i);
        EXPECT_EQ(shown.size(), 12) << c.listed;
        EXPECT_EQ(shown.value(0), u"Five Fold Ornaments") << c.listed;
        EXPECT_EQ(shown.filter(QStringLiteral("Wreath")), QStringList()) << c.listed;
        EXPECT_EQ(panel.cbFontCategory->currentText(), QString::fromLatin1(c.listed));
        EXPECT_EQ(panel.TextTableBox->count(), c.cells) << c.listed;
        // The symbol's own character is current in the grid even when its set is not in the list,
        // so the grid has to be filled from the symbol and not from the list's choice.
        ASSERT_NE(panel.TextTableBox->currentItem(), nullptr) << c.listed;
        EXPECT_EQ(panel.TextTableBox->currentItem()->data(Qt::UserRole).toLongLong(), c.codePoint) << c.listed;
        // Each round ends with the popup closed, so that the next one is a new opening that fills
        // the panel again.
        host->settingsPopup()->Close();
    }
}

TEST_F(TextPanelTest, ADragOfTheLetterSlidersIsOneUndoState)
{
    const auto text = PlaceText(20, QStringLiteral("Hello"));
    // The drag below also ends at 20. The ratio thus returns to its starting value, and the drag
    // still counts as one state.
    text->fontGradientRatio = 20;
    text->TextOpacity = 1;
    TextPropertiesFlyout& panel = OpenPanel();
    for (ApplicationSettings::PropertySlider* slider : {panel.fontcbGradientRatio, panel.TextOpacity}) {
        const qsizetype before = States();
        QSlider* thumb = slider->slider();
        // Holding the slider down makes the moves part of one drag. They change the value as they
        // go, but the state is recorded only on release.
        thumb->setSliderDown(true);
        for (int step = 1; step <= 20; ++step)
            thumb->setSliderPosition(thumb->minimum() + step);
        EXPECT_EQ(States(), before) << slider->objectName().toStdString();
        thumb->setSliderDown(false);
        EXPECT_EQ(States(), before + 1) << slider->objectName().toStdString();
    }
    EXPECT_EQ(text->fontGradientRatio, 20);
    // Twenty slider steps give 0.2, so a step of the opacity slider is worth 0.01.
    EXPECT_DOUBLE_EQ(text->TextOpacity, 0.2);
    EXPECT_EQ(panel.TextOpacityTextBlock->text(), u"Text Opacity - 0.2");
    page->UndoClick();
    // The opacity was dragged last, so one undo restores it to 1 and skips all the values in
    // between.
    EXPECT_DOUBLE_EQ(page->ShapeList->first()->TextOpacity, 1.0) << "one undo takes back the whole drag";
    EXPECT_EQ(page->ShapeList->first()->fontGradientRatio, 20);
}

// The on-screen keyboard scrolls the content up by its height, except while the large text box has
// the focus. Hiding the keyboard scrolls back.
TEST_F(TextPanelTest, TheKeyboardScrollsOnlyWhileTheTextBoxIsNotTypedIn)
{
    PlaceText(20, QStringLiteral("Hello"));
    // Focus needs an active window.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    TextPropertiesFlyout& panel = OpenPanel();
    QCoreApplication::processEvents();
    QScrollBar* bar = panel.Scroller()->verticalScrollBar();
    // A scroll bar clamps its value to its maximum. With less than 100 to scroll, the check for
    // 100 below would fail for the wrong reason.
    ASSERT_GE(bar->maximum(), 100) << "the content must be taller than the panel";
    panel.TextBoxText->setFocus();
    ASSERT_TRUE(panel.TextBoxText->hasFocus());
    panel.KeyboardShowing(100);
    EXPECT_EQ(bar->value(), 0);
    panel.Dimensions->WidthTextBox->setFocus();
    panel.KeyboardShowing(100);
    EXPECT_EQ(bar->value(), 100);
    panel.KeyboardHiding();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TextPanelTest, ReopeningShowsTheNewSelectionOnly)
{
    // The host keeps the panel between openings: nothing of the last selection may show.
    const auto symbol = PlaceSymbol(20, QStringLiteral("Geometric Shapes"), 0x25A3);
    // The image fill and its file name are the leftovers to look for: the text opened next has no
    // texture and must show the plain caption again.
    symbol->fontfillStyle = QStringLiteral("Image");
    symbol->fontTexturePaint = std::make_shared<Rad::Iviru::XCanvas::XBackground>();
    symbol->fontTexturePaint->BackgroundFileName = QStringLiteral("stars.png");
    TextPropertiesFlyout& first = OpenPanel();
    EXPECT_EQ(first.HeaderName()->text(), u"Symbol Properties");
    EXPECT_EQ(first.texturePathText->text(), u"stars.png");
    host->settingsPopup()->Close();

    // PlaceText adds to the selection, so the symbol has to leave it first; otherwise the panel
    // would open for two objects.
    page->ClearAllSelection();
    PlaceText(140, QStringLiteral("Plain"));
    TextPropertiesFlyout& again = OpenPanel();
    EXPECT_EQ(&again, &first) << "the same panel, filled anew";
    EXPECT_EQ(again.HeaderName()->text(), u"Text Properties");
    EXPECT_TRUE(again.TextBoxText->isVisibleTo(&again));
    EXPECT_FALSE(again.TextTableBox->isVisibleTo(&again));
    EXPECT_EQ(again.TextBoxText->toPlainText(), u"Plain");
    EXPECT_EQ(again.texturePathText->text(), u"Texture File");
}

TEST_F(TextPanelTest, ColumnsSwitchAtTheWideWindowWidth)
{
    PlaceText(20, QStringLiteral("Hello"));
    // One pixel on either side of the switch: 1023 still gets the short caption, the small button
    // panels and a 255 wide text box, while 1024 gets the standard set and 535.
    const struct {
        int width;
        QString wrap;
        bool standard;
        int textWidth;
    } cases[] = {{1023, QStringLiteral("w"), false, 255}, {1024, QStringLiteral("wrap"), true, 535}};
    for (const auto& c : cases) {
        // The panel is closed at this point in both rounds, so the test covers opening at a width
        // and not resizing an open panel.
        Resize(c.width);
        TextPropertiesFlyout& panel = OpenPanel();
        EXPECT_EQ(panel.WrappingButton->text(), c.wrap) << c.width;
        EXPECT_EQ(panel.StandardTextButtonPanel->isVisibleTo(&panel), c.standard) << c.width;
        EXPECT_EQ(panel.SmallTextButtonPanel1->isVisibleTo(&panel), !c.standard) << c.width;
        EXPECT_EQ(panel.SmallTextButtonPanel3->isVisibleTo(&panel), !c.standard) << c.width;
        EXPECT_EQ(panel.TextBoxText->width(), c.textWidth) << c.width;
        host->settingsPopup()->Close();
    }
}

TEST_F(TextPanelTest, GradientFillShowsItsControlsAndTheRatioCaptionFollows)
{
    const auto text = PlaceText(20, QStringLiteral("Hello"));
    TextPropertiesFlyout& panel = OpenPanel();
    EXPECT_EQ(panel.fontcbFillStyle->currentText(), u"Solid");
    EXPECT_FALSE(panel.fontcbStartColor->isVisibleTo(&panel));
    const qsizetype before = States();
    panel.fontcbFillStyle->setCurrentIndex(panel.fontcbFillStyle->findText(QStringLiteral("Gradient")));
    EXPECT_EQ(text->fontfillStyle, u"Gradient");
    EXPECT_EQ(States(), before + 1);
    EXPECT_TRUE(panel.fontcbStartColor->isVisibleTo(&panel));
    EXPECT_TRUE(panel.fontcbGradientRatio->isVisibleTo(&panel));
    // A gradient takes its colours from its own two lists, so the plain colour list is disabled
    // and also marked as unavailable.
    EXPECT_FALSE(panel.cbFontColor->isEnabled());
    EXPECT_TRUE(ApplicationSettings::PanelPage::IsUnavailable(panel.cbFontColor));
    // Setting the value without a drag reaches the object and the caption at once.
    panel.fontcbGradientRatio->slider()->setValue(34);
    EXPECT_EQ(text->fontGradientRatio, 34);
    EXPECT_EQ(panel.fontGradientRatioLabel->text(), u"Gradient Ratio - 34");
    panel.fontcbFillStyle->setCurrentIndex(panel.fontcbFillStyle->findText(QStringLiteral("Image")));
    EXPECT_TRUE(panel.TPButtonGrid->isVisibleTo(&panel));
    EXPECT_FALSE(panel.fontcbStartColor->isVisibleTo(&panel));

    const QString artefacts = testsupport::ArtefactsFolder();
    // Back from Image to Gradient, so that the saved picture shows the gradient controls.
    panel.fontcbFillStyle->setCurrentIndex(panel.fontcbFillStyle->findText(QStringLiteral("Gradient")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->grab().save(artefacts + "/text-panel-1280.png"));
}

} // namespace
