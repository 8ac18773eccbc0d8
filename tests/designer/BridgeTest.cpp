// The panels' bridge on the real page: getters answer for the first selected object or a fixed default,
// setters give the value to every selected object, rebuild its element on the canvas and record one state.
#include "DesignerPageFixture.h"

#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XText.h"

#include <QBuffer>

#include <functional>
#include <variant>

using namespace designertest;
using Rad::Iviru::Value::ImageVO;
using Rad::Iviru::Value::TextTypeVO;

namespace {

// Drives LabelPage through its public members and checks the outcome in three places: the fields
// of the shapes, the elements on the canvas and the length of the undo history. A typical test
// places and selects objects on a freshly opened page, calls a setter, then reads the shape's
// field directly, so a getter cannot vouch for its own setter. Tables with one loop cover the
// uniform members; setters that store without redrawing, skip the history or reach unselected
// objects have their own tests. The two plain TESTs check static name helpers and need no page.
class BridgeTest : public DesignerPageTest {
protected:
    // The base SetUp has to come first: it clears the autosave and the stored settings that a page
    // would otherwise pick up when Open creates it.
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        // The flag lives in a singleton and so outlasts a test. One test below ends with it
        // switched off; without this line the tests that run after it in the same process would
        // count no new states.
        XSingleton::Instance().SaveUndoState = true;
    }

    // Unlike the fixture's AddShape, this gives the object a TextType, selects it by default and
    // returns the concrete kind, so a test can reach members such as an XImage's fileStream. With
    // select false the object is on the canvas but outside the selection, which makes it a control
    // that setters must leave alone.
    template <typename Kind> std::shared_ptr<Kind> Place(const QRectF& box, bool select = true)
    {
        auto shape = std::make_shared<Kind>();
        shape->x = box.x();
        shape->y = box.y();
        shape->width = box.width();
        shape->height = box.height();
        // Computed before the object is added, from the number of objects already listed: an empty
        // list gives 0, two objects give 40. Later objects therefore get higher values, with gaps
        // of 20 between them.
        shape->zIndex = int(page->ShapeList->size()) * 20;
        // Must not stay null: the SetTextType row reads TextType->Name on each object before the
        // setter has run.
        shape->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Enter from Keyboard"));
        shape->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(shape);
        if (select)
            page->AddSelectionToCanvas(shape);
        return shape;
    }

    // Compares by identity, so an element that was replaced counts as gone even if its successor
    // looks the same. Index 0 is a valid position, hence >= 0 and not > 0.
    bool OnCanvas(const std::shared_ptr<UIElement>& element) const
    {
        return page->mainCanvas->Children().IndexOf(element) >= 0;
    }
};

using Answer = std::variant<double, bool, int, QString, QColor>;

// One row per getter. The function wraps the result in Answer so that getters with different
// return types fit in one table and one loop.
struct DefaultCase {
    const char* getter;
    std::function<Answer(const LabelPage&)> read;
    // Two variants are equal only if they hold the same alternative as well as the same value: int
    // 0 differs from double 0.0. The literal in a row must therefore have the getter's own type,
    // and text must be spelled as QString, because a bare literal could also convert to bool or
    // QColor.
    Answer expected;
};

TEST_F(BridgeTest, GettersWithNothingSelectedGiveTheirDefaults)
{
    // The top byte is alpha, so all three are opaque; 0xFF4682B4 is red 0x46, green 0x82, blue
    // 0xB4.
    const QColor black = QColor::fromRgba(0xFF000000u), white = QColor::fromRgba(0xFFFFFFFFu),
                 steelBlue = QColor::fromRgba(0xFF4682B4u);
    // These defaults belong to the empty selection and need not match the values of a new object.
    // GetRoundTL gives false here, for example, while the setter table below relies on a new
    // rectangle having that corner switched on.
    const std::vector<DefaultCase> cases{
        {"GetX", [](const LabelPage& p) { return Answer(p.GetX()); }, 0.0},
        {"GetY", [](const LabelPage& p) { return Answer(p.GetY()); }, 0.0},
        {"GetWidth", [](const LabelPage& p) { return Answer(p.GetWidth()); }, 0.0},
        {"GetHeight", [](const LabelPage& p) { return Answer(p.GetHeight()); }, 0.0},
        {"GetMaintainAspectRatio", [](const LabelPage& p) { return Answer(p.GetMaintainAspectRatio()); }, false},
        {"GetStrokeColor", [](const LabelPage& p) { return Answer(p.GetStrokeColor()); }, black},
        {"GetStrokeStyle", [](const LabelPage& p) { return Answer(p.GetStrokeStyle()); }, QString("Solid")},
        {"GetStrokeThickness", [](const LabelPage& p) { return Answer(p.GetStrokeThickness()); }, 2.0},
        {"GetFillColor", [](const LabelPage& p) { return Answer(p.GetFillColor()); }, black},
        {"GetFillStyle", [](const LabelPage& p) { return Answer(p.GetFillStyle()); }, QString("Solid")},
        {"GetFillOpacity", [](const LabelPage& p) { return Answer(p.GetFillOpacity()); }, 1.0},
        {"GetStartColor", [](const LabelPage& p) { return Answer(p.GetStartColor()); }, white},
        {"GetEndColor", [](const LabelPage& p) { return Answer(p.GetEndColor()); }, steelBlue},
        {"GetGradientDirection", [](const LabelPage& p) { return Answer(p.GetGradientDirection()); },
         QString("Horizontal")},
        {"GetGradientRatio", [](const LabelPage& p) { return Answer(p.GetGradientRatio()); }, 50.0},
        {"GetBackgroundColor", [](const LabelPage& p) { return Answer(p.GetBackgroundColor()); }, black},
        {"GetIsRoundRect", [](const LabelPage& p) { return Answer(p.GetIsRoundRect()); }, false},
        {"GetRadiusX", [](const LabelPage& p) { return Answer(p.GetRadiusX()); }, 20.0},
        {"GetRadiusY", [](const LabelPage& p) { return Answer(p.GetRadiusY()); }, 20.0},
        {"GetRoundTL", [](const LabelPage& p) { return Answer(p.GetRoundTL()); }, false},
        {"GetRoundTR", [](const LabelPage& p) { return Answer(p.GetRoundTR()); }, false},
        {"GetRoundBL", [](const LabelPage& p) { return Answer(p.GetRoundBL()); }, false},
        {"GetRoundBR", [](const LabelPage& p) { return Answer(p.GetRoundBR()); }, false},
        {"GetText", [](const LabelPage& p) { return Answer(p.GetText()); }, QString("")},
        {"GetFont", [](const LabelPage& p) { return Answer(p.GetFont()); }, QString("Arial")},
        {"GetFontSize", [](const LabelPage& p) { return Answer(p.GetFontSize()); }, 24.0},
        {"GetFontColor", [](const LabelPage& p) { return Answer(p.GetFontColor()); }, black},
        {"GetBold", [](const LabelPage& p) { return Answer(p.GetBold()); }, false},
        {"GetItalic", [](const LabelPage& p) { return Answer(p.GetItalic()); }, false},
        {"GetWrapping", [](const LabelPage& p) { return Answer(p.GetWrapping()); }, false},
        {"GetAlign", [](const LabelPage& p) { return Answer(p.GetAlign()); }, QString("Center")},
        {"GetTextOpacity", [](const LabelPage& p) { return Answer(p.GetTextOpacity()); }, 1.0},
        {"GetAutoResize", [](const LabelPage& p) { return Answer(p.GetAutoResize()); }, false},
        {"GetForcedColoring", [](const LabelPage& p) { return Answer(p.GetForcedColoring()); }, false},
        {"GetFontFillStyle", [](const LabelPage& p) { return Answer(p.GetFontFillStyle()); }, QString("Solid")},
        {"GetFontStartColor", [](const LabelPage& p) { return Answer(p.GetFontStartColor()); }, white},
        {"GetFontEndColor", [](const LabelPage& p) { return Answer(p.GetFontEndColor()); }, steelBlue},
        {"GetFontGradientDirection", [](const LabelPage& p) { return Answer(p.GetFontGradientDirection()); },
         QString("Horizontal")},
        {"GetFontGradientRatio", [](const LabelPage& p) { return Answer(p.GetFontGradientRatio()); }, 50.0},
        {"GetFontTexturePaint", [](const LabelPage& p) { return Answer(p.GetFontTexturePaint()); },
         QString("Texture File")},
        {"GetIsSymbolText", [](const LabelPage& p) { return Answer(p.GetIsSymbolText()); }, false},
        {"GetEmbellishmentChar", [](const LabelPage& p) { return Answer(p.GetEmbellishmentChar()); }, 0},
        {"GetEmbellishmentCategory", [](const LabelPage& p) { return Answer(p.GetEmbellishmentCategory()); },
         QString("Dingbats")},
        {"GetBarcodeName", [](const LabelPage& p) { return Answer(p.GetBarcodeName()); }, QString("Code 39")},
        {"GetBarcodeFont", [](const LabelPage& p) { return Answer(p.GetBarcodeFont()); }, QString("Pello39_S3")},
        {"GetBarcodeFontSize", [](const LabelPage& p) { return Answer(p.GetBarcodeFontSize()); }, 32.0},
        {"GetBarcodeFontColor", [](const LabelPage& p) { return Answer(p.GetBarcodeFontColor()); }, black},
        {"GetBarcodeCheck", [](const LabelPage& p) { return Answer(p.GetBarcodeCheck()); }, 0},
        {"GetBarcodeEmbedded", [](const LabelPage& p) { return Answer(p.GetBarcodeEmbedded()); }, 0},
        {"GetECC", [](const LabelPage& p) { return Answer(p.GetECC()); }, QString("M - 15%")},
        {"GetMask", [](const LabelPage& p) { return Answer(p.GetMask()); }, QString("Auto")},
        {"GetBarcodePointSize", [](const LabelPage& p) { return Answer(p.GetBarcodePointSize()); }, 32.0},
        {"GetImageFileName", [](const LabelPage& p) { return Answer(p.GetImageFileName()); }, QString("Empty")},
    };
    // EXPECT rather than ASSERT, so one wrong default does not hide the rows after it; the
    // getter's name in the message tells which row failed.
    for (const DefaultCase& c : cases)
        EXPECT_EQ(c.read(*page), c.expected) << c.getter;
    // These four return pointers, for which Answer has no alternative, so they are checked outside
    // the table. Null is their answer for an empty selection, and a caller has to test for it.
    EXPECT_EQ(page->GetTextType(), nullptr);
    EXPECT_EQ(page->GetImageFileStream(), nullptr);
    EXPECT_EQ(page->GetOriginalImageFileStream(), nullptr);
    EXPECT_EQ(page->GetImageFilterCropInfo(), nullptr);
}

TEST_F(BridgeTest, GetterAnswersForTheFirstSelectedObject)
{
    auto first = Place<XText>({10, 10, 80, 30});
    auto second = Place<XText>({10, 60, 80, 30});
    // Written straight to the fields, because SetFontSize would give both selected objects the
    // same size.
    first->FontSize = 12;
    second->FontSize = 20;
    EXPECT_EQ(page->GetFontSize(), 12);
    // Selecting the same two objects in reverse order turns the answer from 12 to 20. First
    // therefore means first in order of selection, not of creation or position.
    page->ClearAllSelection();
    page->AddSelectionToCanvas(second);
    page->AddSelectionToCanvas(first);
    EXPECT_EQ(page->GetFontSize(), 20);
}

// One row per setter: set calls it with a fixed value and stored tells whether a shape holds that
// value. The same predicate runs before and after the call, so it must be false for a new object.
struct SetterCase {
    const char* setter;
    std::function<void(LabelPage&)> set;
    std::function<bool(const XShape&)> stored;
};

// Every setter that rebuilds: each selected object holds the value afterwards and shows a new element on the
// canvas, and exactly one state is recorded.
TEST_F(BridgeTest, EachSetterGivesTheValueToEverySelectedObjectAndRecordsOneState)
{
    // Used by all colour rows, so it must differ from each colour a new object starts with. The
    // lambdas capture it by value.
    const QColor c = QColor::fromRgba(0xFF123456u);
    // Each value is chosen to differ from what a new rectangle holds, which is why the four corner
    // rows pass false and the other switches pass true. The SetMaintainAspectRatio row also checks
    // the size: objects placed at 60 x 30 must end with a height of 60. To add a setter, add a
    // row; one that does not rebuild the element or record a state belongs in a test of its own.
    const std::vector<SetterCase> cases{
        {"SetWidth", [](LabelPage& p) { p.SetWidth(77); }, [](const XShape& s) { return s.width == 77; }},
        {"SetHeight", [](LabelPage& p) { p.SetHeight(33); }, [](const XShape& s) { return s.height == 33; }},
        {"SetMaintainAspectRatio", [](LabelPage& p) { p.SetMaintainAspectRatio(true); },
         [](const XShape& s) { return s.MaintainAspectRatio && s.height == s.width; }},
        {"SetStrokeColor", [c](LabelPage& p) { p.SetStrokeColor(c); },
         [c](const XShape& s) { return s.strokeColor == c; }},
        {"SetStrokeStyle", [](LabelPage& p) { p.SetStrokeStyle("Dash"); },
         [](const XShape& s) { return s.strokeStyle == u"Dash"; }},
        {"SetStrokeThickness", [](LabelPage& p) { p.SetStrokeThickness(5); },
         [](const XShape& s) { return s.StrokeThickness == 5; }},
        {"SetFillColor", [c](LabelPage& p) { p.SetFillColor(c); }, [c](const XShape& s) { return s.fillColor == c; }},
        {"SetFillStyle", [](LabelPage& p) { p.SetFillStyle("Gradient"); },
         [](const XShape& s) { return s.fillStyle == u"Gradient"; }},
        {"SetFillOpacity", [](LabelPage& p) { p.SetFillOpacity(0.25); },
         [](const XShape& s) { return s.FillOpacity == 0.25; }},
        {"SetStartColor", [c](LabelPage& p) { p.SetStartColor(c); },
         [c](const XShape& s) { return s.startColor == c; }},
        {"SetEndColor", [c](LabelPage& p) { p.SetEndColor(c); }, [c](const XShape& s) { return s.endColor == c; }},
        {"SetGradientDirection", [](LabelPage& p) { p.SetGradientDirection("Vertical"); },
         [](const XShape& s) { return s.gradientDirection == u"Vertical"; }},
        {"SetGradientRatio", [](LabelPage& p) { p.SetGradientRatio(70); },
         [](const XShape& s) { return s.GradientRatio == 70; }},
        {"SetBackgroundColor", [c](LabelPage& p) { p.SetBackgroundColor(c); },
         [c](const XShape& s) { return s.BackgroundColor == c; }},
        {"SetIsRoundRect", [](LabelPage& p) { p.SetIsRoundRect(true); }, [](const XShape& s) { return s.isRoundRect; }},
        {"SetRadiusX", [](LabelPage& p) { p.SetRadiusX(7); }, [](const XShape& s) { return s.roundRectRadiusX == 7; }},
        {"SetRadiusY", [](LabelPage& p) { p.SetRadiusY(8); }, [](const XShape& s) { return s.roundRectRadiusY == 8; }},
        {"SetRoundTL", [](LabelPage& p) { p.SetRoundTL(false); },
         [](const XShape& s) { return !s.roundRectApplyTopLeft; }},
        {"SetRoundTR", [](LabelPage& p) { p.SetRoundTR(false); },
         [](const XShape& s) { return !s.roundRectApplyTopRight; }},
        {"SetRoundBL", [](LabelPage& p) { p.SetRoundBL(false); },
         [](const XShape& s) { return !s.roundRectApplyBottomLeft; }},
        {"SetRoundBR", [](LabelPage& p) { p.SetRoundBR(false); },
         [](const XShape& s) { return !s.roundRectApplyBottomRight; }},
        {"SetText", [](LabelPage& p) { p.SetText("hello"); }, [](const XShape& s) { return s.TextValue == u"hello"; }},
        {"SetvCardText", [](LabelPage& p) { p.SetvCardText("BEGIN:VCARD"); },
         [](const XShape& s) { return s.TextValue == u"BEGIN:VCARD"; }},
        {"SetTextType", [](LabelPage& p) { p.SetTextType(TextTypeVO("Field : F02")); },
         [](const XShape& s) { return s.TextType->Name == u"Field : F02"; }},
        {"SetFont", [](LabelPage& p) { p.SetFont("DejaVu Sans"); },
         [](const XShape& s) { return s.FontName == u"DejaVu Sans"; }},
        {"SetFontSize", [](LabelPage& p) { p.SetFontSize(18); }, [](const XShape& s) { return s.FontSize == 18; }},
        {"SetFontColor", [c](LabelPage& p) { p.SetFontColor(c); }, [c](const XShape& s) { return s.FontColor == c; }},
        {"SetBold", [](LabelPage& p) { p.SetBold(true); }, [](const XShape& s) { return s.Bold; }},
        {"SetItalic", [](LabelPage& p) { p.SetItalic(true); }, [](const XShape& s) { return s.Italic; }},
        {"SetWrapping", [](LabelPage& p) { p.SetWrapping(true); }, [](const XShape& s) { return s.Wrapping; }},
        {"SetAlign", [](LabelPage& p) { p.SetAlign("Left"); }, [](const XShape& s) { return s.Align == u"Left"; }},
        {"SetTextOpacity", [](LabelPage& p) { p.SetTextOpacity(0.5); },
         [](const XShape& s) { return s.TextOpacity == 0.5; }},
        {"SetAutoResize", [](LabelPage& p) { p.SetAutoResize(true); }, [](const XShape& s) { return s.isAutoResize; }},
        {"SetForcedColoring", [](LabelPage& p) { p.SetForcedColoring(true); },
         [](const XShape& s) { return s.forcedColoring; }},
        {"SetFontFillStyle", [](LabelPage& p) { p.SetFontFillStyle("Gradient"); },
         [](const XShape& s) { return s.fontfillStyle == u"Gradient"; }},
        {"SetFontStartColor", [c](LabelPage& p) { p.SetFontStartColor(c); },
         [c](const XShape& s) { return s.fontstartColor == c; }},
        {"SetFontEndColor", [c](LabelPage& p) { p.SetFontEndColor(c); },
         [c](const XShape& s) { return s.fontendColor == c; }},
        {"SetFontGradientDirection", [](LabelPage& p) { p.SetFontGradientDirection("Vertical"); },
         [](const XShape& s) { return s.fontgradientDirection == u"Vertical"; }},
        {"SetFontGradientRatio", [](LabelPage& p) { p.SetFontGradientRatio(20); },
         [](const XShape& s) { return s.fontGradientRatio == 20; }},
        {"SetFontTexturePaint",
         [](LabelPage& p) {
             // The image's pixels are left uninitialised, as only the file name is compared. The
             // predicate tests the paint pointer first because an object without a texture has
             // none to read.
             p.SetFontTexturePaint("wood.png", std::make_shared<QImage>(4, 4, QImage::Format_ARGB32), nullptr);
         },
         [](const XShape& s) { return s.fontTexturePaint && s.fontTexturePaint->BackgroundFileName == u"wood.png"; }},
        {"SetBarcodeName", [](LabelPage& p) { p.SetBarcodeName("Code 128"); },
         [](const XShape& s) { return s.BarcodeName == u"Code 128"; }},
        {"SetBarcodeFont", [](LabelPage& p) { p.SetBarcodeFont("Pello39_S2"); },
         [](const XShape& s) { return s.BarcodeFontName == u"Pello39_S2"; }},
        {"SetBarcodeFontSize", [](LabelPage& p) { p.SetBarcodeFontSize(40); },
         [](const XShape& s) { return s.BarcodeFontSize == 40; }},
        {"SetBarcodeFontColor", [c](LabelPage& p) { p.SetBarcodeFontColor(c); },
         [c](const XShape& s) { return s.BarcodeFontColor == c; }},
        {"SetBarcodeCheck", [](LabelPage& p) { p.SetBarcodeCheck(1); },
         [](const XShape& s) { return s.BarcodeCheck == 1; }},
        {"SetBarcodeEmbedded", [](LabelPage& p) { p.SetBarcodeEmbedded(1); },
         [](const XShape& s) { return s.BarcodeEmbedded == 1; }},
        {"SetECC", [](LabelPage& p) { p.SetECC("H - 30%"); }, [](const XShape& s) { return s.ECCLevel == u"H - 30%"; }},
        {"SetMask", [](LabelPage& p) { p.SetMask("3"); }, [](const XShape& s) { return s.Mask == u"3"; }},
        {"SetBarcodePointSize", [](LabelPage& p) { p.SetBarcodePointSize(12); },
         [](const XShape& s) { return s.PointSize == 12; }},
    };
    // Objects from earlier rows stay on the page, so the canvas grows by three objects a round;
    // only the selection and the history start afresh.
    for (const SetterCase& c : cases) {
        // Without this the objects of the previous row would still be selected and would receive
        // this row's value too.
        page->ClearAllSelection();
        // Declared as XShape pointers, not as their own kinds, so that {a, b} below forms a list
        // of one type. One rectangle and one text are used because their elements are refreshed in
        // different ways.
        std::shared_ptr<XShape> a = Place<XRectangle>({10, 10, 60, 30});
        std::shared_ptr<XShape> b = Place<XText>({100, 10, 60, 30});
        std::shared_ptr<XShape> untouched = Place<XRectangle>({200, 10, 60, 30}, false);
        // Holding shared pointers keeps the old elements alive. A freed element's address could be
        // reused by the new one, and the comparison of old and new below would then mean nothing.
        const std::shared_ptr<UIElement> oldA = a->GetElement(), oldB = b->GetElement();
        // A fresh history for each setter, so the history's cap never hides a recorded state.
        page->ClearUndoRedo();
        // Read after the clearing, so the check does not depend on how many states a cleared
        // history holds.
        const auto states = page->undoShapeListList.size();
        // Without this check a setter that does nothing would pass whenever the object already
        // held the value. ASSERT ends the whole test here, so the rows after a badly chosen value
        // do not run.
        ASSERT_FALSE(c.stored(*a)) << c.setter << ": the fixture must hold another value first";
        const bool untouchedBefore = c.stored(*untouched);

        c.set(*page);

        // Two objects change but the count rises by one: a state is recorded per call, not per
        // object, so one undo step covers the whole selection.
        EXPECT_EQ(page->undoShapeListList.size(), states + 1) << c.setter;
        for (const auto& shape : {a, b}) {
            EXPECT_TRUE(c.stored(*shape)) << c.setter;
            EXPECT_TRUE(OnCanvas(shape->GetElement())) << c.setter;
        }
        // Compared with its earlier answer, so the check is about the setter leaving an unselected
        // object alone and not about which value it started with.
        EXPECT_EQ(c.stored(*untouched), untouchedBefore) << c.setter;
        // The rectangle's Path is redrawn where it stands; the text's element is swapped for a new one.
        EXPECT_EQ(a->GetElement(), oldA) << c.setter;
        EXPECT_NE(b->GetElement(), oldB) << c.setter;
        // A rebuild has to take the old element off the canvas as well as add the new one, or the
        // text would be drawn twice.
        EXPECT_FALSE(OnCanvas(oldB)) << c.setter;
    }
}

// An empty selection changes no object but still costs one entry in the history; the SaveUndoState
// flag alone decides whether a call records.
TEST_F(BridgeTest, SetterWithNothingSelectedStillRecordsOneStateAndNoneWhileRecordingIsOff)
{
    auto shape = Place<XRectangle>({10, 10, 60, 30}, false);
    // Differs from all the values set below, so any write to the unselected object would show.
    shape->FillOpacity = 0.75;
    const auto states = page->undoShapeListList.size();
    page->SetFillOpacity(0.5);
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    EXPECT_EQ(shape->FillOpacity, 0.75);

    // The state is recorded after the change.
    page->AddSelectionToCanvas(shape);
    page->SetFillOpacity(0.25);
    // The newest state, and in it the only object on the page. A state taken before the change
    // would show 0.75 here.
    EXPECT_EQ(page->undoShapeListList.last().at(0)->FillOpacity, 0.25);
    XSingleton::Instance().SaveUndoState = false;
    page->SetFillOpacity(0.5);
    EXPECT_EQ(shape->FillOpacity, 0.5);
    // Three calls, two states: 0.5 with nothing selected and 0.25 with the object selected were
    // recorded, while the last 0.5 reached the object but not the history.
    EXPECT_EQ(page->undoShapeListList.size(), states + 2);
}

// The replacement is a test for zero, not a lower limit: 0 becomes 0.1, while 0.05 and -3 are
// stored as given. Code that reads width or height can therefore meet values below 0.1.
TEST_F(BridgeTest, SizeSettersTurnOnlyAnExactZeroIntoATenth)
{
    auto shape = Place<XRectangle>({10, 10, 60, 30});
    page->SetWidth(0);
    EXPECT_DOUBLE_EQ(shape->width, 0.1);
    page->SetWidth(0.05);
    EXPECT_DOUBLE_EQ(shape->width, 0.05);
    page->SetHeight(0);
    EXPECT_DOUBLE_EQ(shape->height, 0.1);
    page->SetHeight(-3);
    EXPECT_DOUBLE_EQ(shape->height, -3);
}

TEST_F(BridgeTest, MaintainAspectRatioSetsTheHeightFromTheKindsRatio)
{
    struct Case {
        const char* name;
        bool picture;
        // Goes into InverseAspectRatio, which is height over width. For a picture, 0 stands for no
        // known ratio and gives a square.
        double ratio;
        bool on;
        double height;
    };
    // All start at 100 x 40 and the width stays. Switched on, the rectangle gets 100, the picture
    // with 0.5 gets 100 * 0.5 = 50, and the picture with 0 gets 100. Switched off, the height
    // remains 40.
    for (const Case& c : {Case{"rectangle on", false, 0, true, 100}, Case{"picture 0.5", true, 0.5, true, 50},
                          Case{"picture 0", true, 0, true, 100}, Case{"rectangle off", false, 0, false, 40}}) {
        page->ClearAllSelection();
        // Both branches are converted to the base pointer because the conditional operator needs a
        // common type, and pointers to two sibling kinds have none.
        std::shared_ptr<XShape> shape = c.picture ? std::shared_ptr<XShape>(Place<XImage>({10, 10, 100, 40}))
                                                  : std::shared_ptr<XShape>(Place<XRectangle>({10, 10, 100, 40}));
        shape->InverseAspectRatio = c.ratio;
        const std::shared_ptr<UIElement> before = shape->GetElement();
        page->SetMaintainAspectRatio(c.on);
        EXPECT_DOUBLE_EQ(shape->width, 100) << c.name;
        EXPECT_DOUBLE_EQ(shape->height, c.height) << c.name;
        EXPECT_EQ(shape->MaintainAspectRatio, c.on) << c.name;
        EXPECT_DOUBLE_EQ(shape->GetElement()->Height(), c.height) << c.name << ": redrawn either way";
        // Compares two truths: the element must have changed for a picture and must be the same
        // one for a rectangle.
        EXPECT_EQ(shape->GetElement() != before, c.picture) << c.name << ": only a rectangle is redrawn in place";
    }
}

// Setting the embedded value also overwrites the barcode's font name. With 1, the add-ons EXT2 and
// EXT5 get PelloUPCEAN_HRTS3 and EAN13 gets PelloUPCEAN_HRBS3; with 0, each symbology listed here,
// Code 39 included, ends on PelloUPCEAN_S3.
TEST_F(BridgeTest, BarcodeEmbeddedChoosesTheFontFamilyBySymbology)
{
    struct Case {
        const char* symbology;
        int embedded;
        const char* family;
    };
    for (const Case& c : {Case{"EXT5", 1, "PelloUPCEAN_HRTS3"}, Case{"EXT2", 1, "PelloUPCEAN_HRTS3"},
                          Case{"EAN13", 1, "PelloUPCEAN_HRBS3"}, Case{"EXT5", 0, "PelloUPCEAN_S3"},
                          Case{"EAN13", 0, "PelloUPCEAN_S3"}, Case{"Code 39", 0, "PelloUPCEAN_S3"}}) {
        page->ClearAllSelection();
        auto barcode = Place<XBarcode>({10, 10, 200, 60});
        // Set on the field and not through SetBarcodeName, so that the font name and the recorded
        // state checked below come from SetBarcodeEmbedded alone.
        barcode->BarcodeName = QString::fromLatin1(c.symbology);
        const auto states = page->undoShapeListList.size();
        page->SetBarcodeEmbedded(c.embedded);
        EXPECT_EQ(barcode->BarcodeFontName, QString::fromLatin1(c.family)) << c.symbology << c.embedded;
        EXPECT_EQ(barcode->BarcodeEmbedded, c.embedded);
        EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    }
}

TEST_F(BridgeTest, TextTypeGivesEachObjectItsOwnTrimmedRecord)
{
    auto a = Place<XText>({10, 10, 80, 30});
    auto b = Place<XText>({10, 60, 80, 30});
    const TextTypeVO item(QStringLiteral("Counter : C03 (Serial)"));
    page->SetTextType(item);
    EXPECT_EQ(a->TextType->Name, u"Counter : C03");
    EXPECT_EQ(b->TextType->Name, u"Counter : C03");
    // Compares the pointers, not the names: with a shared record, a change to one object's source
    // would show up in the other.
    EXPECT_NE(a->TextType, b->TextType);
    // The caller's item keeps its alias, as the trimming is done on the objects' own records.
    EXPECT_EQ(item.Name, u"Counter : C03 (Serial)");

    // The alias is cut for a counter but kept for a field, so stored field names can carry one.
    // That is why names have to be matched with TextTypeNameCompare and not with ==.
    page->SetTextType(TextTypeVO(QStringLiteral("Field : F01 (Name)")));
    EXPECT_EQ(a->TextType->Name, u"Field : F01 (Name)");
}

TEST(TextTypeNames, TrimKeepsTheFixedStemOfCountersAndColumns)
{
    struct Case {
        const char* name;
        const char* trimmed;
    };
    // Only the alias in brackets goes, and only for counters and Excel columns. Names without an
    // alias, field names, the vCard source and the empty string come back unchanged.
    for (const Case& c :
         {Case{"", ""}, Case{"Counter : C01", "Counter : C01"}, Case{"Counter : C01 (Serial)", "Counter : C01"},
          Case{"Excel Column 01 : ECL01 (Price)", "Excel Column 01 : ECL01"},
          Case{"Field : F01 (Name)", "Field : F01 (Name)"},
          Case{"Enter from Keyboard : vCard", "Enter from Keyboard : vCard"}})
        EXPECT_EQ(LabelPage::TrimTextType(QString::fromUtf8(c.name)), QString::fromUtf8(c.trimmed)) << c.name;
}

TEST(TextTypeNames, CompareMatchesTheSameSourceWithOrWithoutAlias)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // An alias on either side is ignored, but a shared beginning is not enough: F1 does not match
    // F10, and the keyboard source does not match its vCard variant. An empty name matches
    // nothing, not even another empty name.
    for (const Case& c : {Case{"Field : F01", "Field : F01", true}, Case{"Field : F01", "Field : F01 (Name)", true},
                          Case{"Counter : C01 (Old)", "Counter : C01", true}, Case{"Field : F01", "Field : F02", false},
                          Case{"", "Counter : C01", false}, Case{"Counter : C01", "", false}, Case{"", "", false},
                          Case{"Field : F1", "Field : F10", false},
                          Case{"Enter from Keyboard", "Enter from Keyboard : vCard", false}}) {
        EXPECT_EQ(LabelPage::TextTypeNameCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same)
            << c.a << " | " << c.b;
        // The same pair the other way round: the answer must not depend on which side carries the
        // alias.
        EXPECT_EQ(LabelPage::TextTypeNameCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.same)
            << c.b << " | " << c.a;
    }
}

// Goes through the page's objects by their TextType and not by the selection, so each object fed
// by the renamed source follows. The undo and redo lists both keep their length.
TEST_F(BridgeTest, ResetTextReachesUnselectedMatchesAndLeavesTheHistory)
{
    auto selected = Place<XText>({10, 10, 80, 30});
    auto unselected = Place<XText>({10, 60, 80, 30}, false);
    auto other = Place<XText>({10, 110, 80, 30}, false);
    // The alias here and its absence in the call check that matching ignores it. The types are
    // assigned after placing and directly, so no setter adds a state.
    selected->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Field : F01 (Old)"));
    unselected->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Field : F01"));
    other->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Field : F02"));
    other->TextValue = QStringLiteral("keep");
    const auto undo = page->undoShapeListList.size(), redo = page->redoShapeListList.size();

    page->ResetFieldText(QStringLiteral("Field : F01"), QStringLiteral("<New>"));

    EXPECT_EQ(selected->TextValue, u"<New>");
    EXPECT_EQ(unselected->TextValue, u"<New>");
    EXPECT_EQ(other->TextValue, u"keep");
    // The element is fetched after the call, so this holds whether the text was redrawn in place
    // or given a new element.
    EXPECT_TRUE(OnCanvas(unselected->GetElement()));
    EXPECT_EQ(page->undoShapeListList.size(), undo);
    EXPECT_EQ(page->redoShapeListList.size(), redo);
}

TEST_F(BridgeTest, SelectionQueriesTellTheKindsApart)
{
    // True for an empty selection, since no object in it breaks the rule. A caller that needs at
    // least one QR code must also check the count. IsSimpleRoundRectUI goes the other way and
    // answers false when nothing is selected.
    EXPECT_TRUE(page->GetSelectionObjectsAllQRCode());
    EXPECT_FALSE(page->IsSimpleRoundRectUI());
    EXPECT_EQ(page->GetSelectionObjectsCount(), 0);

    auto rect = Place<XRectangle>({10, 10, 60, 30});
    EXPECT_TRUE(page->IsSimpleRoundRectUI());
    Place<XEllipse>({100, 10, 60, 30});
    // One ellipse beside the rectangle is enough to make this false; the rectangle still counts as
    // one of the two shapes.
    EXPECT_FALSE(page->IsSimpleRoundRectUI());
    EXPECT_EQ(page->CountNumberOfRectInSelection(), 1);
    EXPECT_EQ(page->CountNumberOfShapesInSelection(), 2);
    EXPECT_EQ(page->GetSelectionObjectsCount(), 2);

    page->ClearAllSelection();
    auto qr = Place<XBarcode>({10, 100, 80, 80});
    // The kind alone does not make a QR code: the barcode's name does, so it is set before the
    // query.
    qr->BarcodeName = QStringLiteral("QR Code");
    EXPECT_TRUE(page->GetSelectionObjectsAllQRCode());
    Place<XText>({100, 100, 80, 30});
    EXPECT_FALSE(page->GetSelectionObjectsAllQRCode());
}

TEST_F(BridgeTest, PictureGettersAnswerOnlyForAPicture)
{
    auto text = Place<XText>({10, 10, 80, 30});
    EXPECT_EQ(page->GetImageFileStream(), nullptr);
    EXPECT_EQ(page->GetImageFilterCropInfo(), nullptr);
    page->SetImageFilterCropInfo(std::make_shared<ImageVO>()); // ignored, no crash
    // Unlike the stream and crop getters, the file name is answered from any kind of object, here
    // from the text's own field.
    EXPECT_EQ(page->GetImageFileName(), text->ImageFileName);

    page->ClearAllSelection();
    auto picture = Place<XImage>({10, 60, 80, 30});
    auto stream = std::make_shared<QBuffer>();
    auto original = std::make_shared<QBuffer>();
    picture->fileStream = stream;
    EXPECT_EQ(page->GetImageFileStream(), stream);
    // With no original stream stored, the getter falls back to the current one; once
    // originalFileStream is set, that one wins.
    EXPECT_EQ(page->GetOriginalImageFileStream(), stream);
    picture->originalFileStream = original;
    EXPECT_EQ(page->GetOriginalImageFileStream(), original);

    auto info = std::make_shared<ImageVO>();
    info->filternum = 3;
    const auto states = page->undoShapeListList.size();
    const std::shared_ptr<UIElement> before = picture->GetElement();
    page->SetImageFilterCropInfo(info);
    // The same pointer comes back, so the picture shares the caller's record: a later change to
    // info also changes what the picture holds.
    EXPECT_EQ(page->GetImageFilterCropInfo(), info);
    // Storing the record neither replaces the element nor adds a state; a caller that wants either
    // has to bring it about separately.
    EXPECT_EQ(picture->GetElement(), before);
    EXPECT_EQ(page->undoShapeListList.size(), states);
}

// These setters differ from the table's in one half only: the element stays as it was, but each
// call still records a state, so two calls add two.
TEST_F(BridgeTest, EmbellishmentSettersStoreWithoutRebuilding)
{
    auto text = Place<XText>({10, 10, 80, 30});
    const std::shared_ptr<UIElement> before = text->GetElement();
    const auto states = page->undoShapeListList.size();
    page->SetEmbellishmentChar(0x2766);
    page->SetEmbellishmentCategory(QStringLiteral("Arrows"));
    EXPECT_EQ(page->GetEmbellishmentChar(), 0x2766);
    EXPECT_EQ(page->GetEmbellishmentCategory(), u"Arrows");
    EXPECT_EQ(text->GetElement(), before);
    EXPECT_EQ(page->undoShapeListList.size(), states + 2);
}

// The label's own look is kept in the background object of XCanvasSingleton and not in a shape, so
// no selection is needed and undo states are not added.
TEST_F(BridgeTest, LabelBackgroundPairsWriteOneFieldAndRecordNothing)
{
    const auto states = page->undoShapeListList.size();
    const QColor c = QColor::fromRgba(0xFF102030u);
    page->SetLabelFillStyle("Gradient");
    page->SetLabelBackgroundColor(c);
    page->SetLabelFillOpacity(0.4);
    page->SetLabelStrokeColor(c);
    page->SetLabelStrokeStyle("Dot");
    page->SetLabelStrokeThickness(3);
    page->SetLabelGradientDirection("Vertical");
    page->SetLabelGradientRatio(10);
    page->SetLabelGradientStartColor(c);
    page->SetLabelGradientStopColor(c);
    // Fetched after the setters ran, so the checks read the background now in use. The fixture
    // installs a new one for each test, which keeps these values from reaching the next.
    const XBackground& bg = *XCanvasSingleton::Instance().LabelBackground;
    EXPECT_EQ(bg.FillStyle, u"Gradient");
    // The names differ here: SetLabelBackgroundColor writes the field called FillColor.
    EXPECT_EQ(bg.FillColor, c);
    // Exact equality is meant: 0.4 has no exact binary form, so the check holds only if the value
    // is kept as a double without any arithmetic on it.
    EXPECT_EQ(bg.FillOpacity, 0.4);
    EXPECT_EQ(bg.StrokeColor, c);
    EXPECT_EQ(bg.StrokeStyle, u"Dot");
    EXPECT_EQ(bg.StrokeThickness, 3);
    EXPECT_EQ(bg.GradientDirection, u"Vertical");
    EXPECT_EQ(bg.GradientRatio, 10);
    EXPECT_EQ(bg.GradientStartColor, c);
    EXPECT_EQ(bg.GradientStopColor, c);
    EXPECT_EQ(page->GetLabelStrokeStyle(), u"Dot");
    EXPECT_EQ(page->GetLabelGradientRatio(), 10);
    EXPECT_EQ(page->undoShapeListList.size(), states);
}

} // namespace
