// The symbol mode on the real designer page: a category change reaches every selected symbol and is one
// undo state of the page, whatever the number of setters it calls.
#include "panels/object/LabelPageSymbolDesigner.h"
#include "panels/object/SymbolPanelModel.h"

#include "designer/DesignerPageFixture.h"

#include "canvas/XText.h"

namespace {

using namespace designertest;
using ApplicationSettings::LabelPageSymbolDesigner;
using ApplicationSettings::SymbolPanelModel;
using Rad::Iviru::Value::TextTypeVO;
using Rad::Iviru::XCanvas::XText;

// Runs against a real opened page, with undo recording switched on in the shared XSingleton.
class SymbolModeOnThePage : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        // Set after Open(), so the tests start with recording on whatever opening the page did to
        // the flag.
        XSingleton::Instance().SaveUndoState = true;
    }

    // Puts a symbol on the page and adds it to the selection; a second call therefore makes a
    // selection of two.
    std::shared_ptr<XText> PlaceSymbol(double x)
    {
        auto shape = std::make_shared<XText>();
        shape->x = x;
        shape->y = 20;
        shape->width = 80;
        shape->height = 80;
        shape->isSymbolText = true;
        shape->embellishCategory = QStringLiteral("Dingbats");
        shape->embellishChar = 0x2706;
        shape->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Enter from Keyboard"));
        shape->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(shape);
        page->AddSelectionToCanvas(shape);
        return shape;
    }
};

TEST_F(SymbolModeOnThePage, CategoryChangeAndPickAreOneUndoStateEach)
{
    const auto first = PlaceSymbol(20);
    const auto second = PlaceSymbol(120);
    LabelPageSymbolDesigner designer(*page);
    SymbolPanelModel panel(&designer, XSingleton::Instance(), 1280);
    panel.SetEmbellishmentUI(false);
    // Must hold before cellIndex is converted to size_t below, where -1 would become a huge index.
    ASSERT_GE(panel.cellIndex, 0);
    EXPECT_EQ(panel.cells.at(std::size_t(panel.cellIndex)).codePoint, char32_t(0x2706));
    EXPECT_EQ(panel.categoryIndex, -1); // two objects: no category shown as selected
    // Switched on only after SetEmbellishmentUI has filled the panel, so that the following
    // choices count as the user's.
    panel.acceptChanges = true;

    // Counted here because placing the symbols may have added states of its own; only the
    // difference matters.
    const auto states = page->undoShapeListList.size();
    panel.cbFontCategory_SelectionChanged_1(int(panel.categoryNames.indexOf("Geometric Shapes")));
    // Category, character, text and font change on both objects, yet only one state is added.
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    for (const auto& shape : {first, second}) {
        EXPECT_EQ(shape->embellishCategory, QStringLiteral("Geometric Shapes"));
        EXPECT_EQ(shape->embellishChar, 0x25A0);
        EXPECT_EQ(shape->TextValue, QString(QChar(0x25A0)));
        EXPECT_EQ(shape->FontName, QStringLiteral("Arial"));
    }

    panel.TextTableBox_ItemClick(3);
    EXPECT_EQ(page->undoShapeListList.size(), states + 2);
    // Cells are counted from 0 and follow the code points: 0x25A0 + 3 = 0x25A3.
    EXPECT_EQ(first->embellishChar, 0x25A3);
    // The newest state already holds the picked character, so states are taken after the change
    // and not before it.
    EXPECT_EQ(page->undoShapeListList.last().at(0)->embellishChar, 0x25A3);
}

} // namespace
