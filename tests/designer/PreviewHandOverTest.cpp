// Which kinds of variable data a design uses, and the Preview command: the QR print cache prepared in list order,
// every object's contact walk restarted, the preview page shown with the designer's own list; nothing while a
// typed QR text waits for its panel.
#include "DesignerPageFixture.h"

#include "app/state/ListItemVO.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XText.h"
#include "platform/Frame.h"

namespace designertest {
namespace {

using Rad::Iviru::Value::TextTypeVO;

// Takes the object as an XShape pointer, so that one helper serves all kinds, and gives it a text
// type whose name is what the queries go by.
std::shared_ptr<XShape> withType(std::shared_ptr<XShape> shape, const char* name)
{
    shape->TextType = std::make_shared<TextTypeVO>(QString::fromUtf8(name));
    return shape;
}

std::shared_ptr<XShape> text(const char* name)
{
    return withType(std::make_shared<XText>(), name);
}
std::shared_ptr<XShape> barcode(const char* name)
{
    return withType(std::make_shared<XBarcode>(), name);
}

// The objects are given as functions that make them, because test parameters are built before any
// SetUp runs. The shapes themselves come into being only in the test body, after the page has been
// opened.
struct QueryCase {
    const char* name;
    std::vector<std::function<std::shared_ptr<XShape>()>> objects;
    bool field, excel, contact, variable;
    int fieldNumber; // the one free field GotFieldDataAt answers true for, 0 for none
};

class Queries : public DesignerPageTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(Queries, TellTheSourcesOfTextsAndBarcodes)
{
    Open();
    const QueryCase& c = GetParam();
    // The objects go into the list alone and get no element on the canvas; the queries need
    // nothing more.
    for (const auto& make : c.objects)
        page->ShapeList->append(make());
    EXPECT_EQ(page->GotFieldData(), c.field);
    EXPECT_EQ(page->GotExcelData(), c.excel);
    EXPECT_EQ(page->GotContactData(), c.contact);
    EXPECT_EQ(page->GotVariableData(), c.variable);
    // Fields 1 to 10 are all asked for, so a wrong extra match fails too. An expected number of 0
    // equals none of them and so demands ten times false.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(page->GotFieldDataAt(n), n == c.fieldNumber) << n;
}

// The pairs to compare are the same names on different kinds: a vCard counts as variable in a text
// but not in a barcode. "Field : F07 (Price)" answers for number 7, while "Field : F" is a field
// without a number. The case names become test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Queries,
    ::testing::Values(
        QueryCase{"shapesAndPicturesNeverCount",
                  {[] { return withType(std::make_shared<XRectangle>(), "Field : F01"); },
                   [] { return withType(std::make_shared<XLine>(), "Contact : Name"); },
                   [] { return withType(std::make_shared<XEllipse>(), "Excel Column 01 : ECL01"); },
                   [] { return withType(std::make_shared<XImage>(), "Counter : C01"); }},
                  false,
                  false,
                  false,
                  false,
                  0},
        QueryCase{"counterIsVariableOnly", {[] { return text("Counter : C02"); }}, false, false, false, true, 0},
        QueryCase{"vCardBarcodeIsKeyboard",
                  {[] { return barcode("Enter from Keyboard : vCard"); }},
                  false,
                  false,
                  false,
                  false,
                  0},
        QueryCase{
            "vCardTextIsVariable", {[] { return text("Enter from Keyboard : vCard"); }}, false, false, false, true, 0},
        QueryCase{"fieldWithAlias", {[] { return barcode("Field : F07 (Price)"); }}, true, false, false, true, 7},
        QueryCase{"spreadsheetColumn", {[] { return text("Excel Column 03 : ECL03"); }}, false, true, false, true, 0},
        QueryCase{"contactItem", {[] { return text("Contact : Work Phone"); }}, false, false, true, true, 0},
        QueryCase{"withoutTextType", {[] { return std::make_shared<XText>(); }}, false, false, false, false, 0},
        QueryCase{"shortFieldNameNamesNoField", {[] { return text("Field : F"); }}, true, false, false, true, 0},
        QueryCase{"caseMatters",
                  {[] { return text("field : F01"); }, [] { return text("Enter from Keyboard"); }},
                  false,
                  false,
                  false,
                  true,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// The page lives in a real frame here, so navigation can be observed: the frame's content tells
// which page is shown, and a counter tells how often the preview was built.
class PreviewCommand : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        // Room for more QR codes than the three that a test here adds at most.
        XCanvasSingleton::Instance().QRMaxCounter = 10;
        frame = std::make_unique<platform::Frame>();
        frame->resize(1280, 800);
        frame->Navigate(platform::PageType{QStringLiteral("Designer"), [this] {
                                               designer = new LabelPage();
                                               designer->PreviewPageType =
                                                   platform::PageType{QStringLiteral("Preview"), [this] {
                                                                          // The page type is a factory, so each preview shown
                                                                          // counts once. A plain page is enough, because the
                                                                          // tests look only at what the designer does before
                                                                          // and during the change.
                                                                          ++previews;
                                                                          return new platform::Page();
                                                                      }};
                                               return designer;
                                           }});
        frame->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The flag lives in a singleton and is lowered here too, so that it is reset even when a
        // test stops early. The frame and its pages then go before the base class takes down what
        // they were built on.
        XSingleton::Instance().QRDelayUpdateBusy = false;
        frame.reset();
        DesignerPageTest::TearDown();
    }

    std::shared_ptr<XBarcode> AddQr(const QString& data)
    {
        auto b = std::make_shared<XBarcode>();
        b->BarcodeName = QStringLiteral("QR Code");
        b->fillColor = QColor(Qt::white);
        b->width = 96;
        b->height = 96;
        b->TextValue = data;
        // Starts as false so that finding it true later shows that the preview command restarted
        // the contact walk.
        b->StartFreshContact = false;
        designer->ShapeList->append(b);
        return b;
    }

    std::unique_ptr<platform::Frame> frame;
    // Set when the frame runs the factory, and not owned here. Tests still read it after another
    // page is shown, so they rely on the frame keeping the earlier page alive.
    LabelPage* designer = nullptr;
    int previews = 0;
};

TEST_F(PreviewCommand, AnEmptyLabelShowsThePreview)
{
    // A stale count, a held Control key and a tracked pointer are put in place first, so the zeros
    // and the false below show a real reset and not mere starting values.
    XCanvasSingleton::Instance().QRCounter = 5;
    designer->controlKey = true;
    designer->currentPointerID = 7;
    QTest::mouseClick(designer->PrintButton, Qt::LeftButton);
    EXPECT_EQ(previews, 1);
    EXPECT_NE(frame->Content(), designer);
    EXPECT_EQ(XCanvasSingleton::Instance().QRCounter, 0);
    // Compares pointers: the preview works on the designer's own list, not on a copy of it.
    EXPECT_EQ(XCanvasSingleton::Instance().XShapeList, designer->ShapeList);
    EXPECT_FALSE(designer->controlKey);
    EXPECT_EQ(designer->currentPointerID, 0u);
    EXPECT_TRUE(designer->PrintButton->isEnabled());
    EXPECT_FALSE(designer->PrintButton->toolTip().contains(QStringLiteral("not available")));
}

TEST_F(PreviewCommand, QrCodesArePreparedInListOrder)
{
    const auto first = AddQr(QStringLiteral("one"));
    const auto second = AddQr(QStringLiteral("two"));
    const auto third = AddQr(QStringLiteral("three"));
    designer->PreviewClick();
    // The counter starts again at 0 and each code takes the value before it goes up, so three
    // codes get 0, 1 and 2 and leave it at 3.
    EXPECT_EQ(XCanvasSingleton::Instance().QRCounter, 3);
    EXPECT_EQ(first->CurrentQRCounter, 0);
    EXPECT_EQ(second->CurrentQRCounter, 1);
    EXPECT_EQ(third->CurrentQRCounter, 2);
    for (const auto& b : {first, second, third})
        EXPECT_TRUE(b->StartFreshContact);
    EXPECT_EQ(previews, 1);
}

TEST_F(PreviewCommand, NothingWhileATypedQrTextWaits)
{
    AddQr(QStringLiteral("waiting"));
    designer->controlKey = true;
    designer->currentPointerID = 7;
    XSingleton::Instance().QRDelayUpdateBusy = true;
    XCanvasSingleton::Instance().QRCounter = 0;
    designer->PreviewClick();
    // Even a refused command lets go of the Control key and the pointer; only the preparing and
    // the change of page are held back.
    EXPECT_FALSE(designer->controlKey);
    EXPECT_EQ(designer->currentPointerID, 0u);
    EXPECT_EQ(frame->Content(), designer);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(XCanvasSingleton::Instance().QRCounter, 0);
}

TEST_F(PreviewCommand, PrintClickShowsThePrintingPageWithoutPreparing)
{
    int printing = 0;
    designer->PrintingPageType = platform::PageType{QStringLiteral("Printing"), [&printing] {
                                                        ++printing;
                                                        return new platform::Page();
                                                    }};
    AddQr(QStringLiteral("unprepared"));
    XCanvasSingleton::Instance().QRCounter = 0;
    // The waiting QR text that stops the preview command does not stop this one. The counter
    // staying at 0 with a QR code in the list shows that nothing was prepared.
    XSingleton::Instance().QRDelayUpdateBusy = true;
    designer->PrintClick();
    EXPECT_EQ(printing, 1);
    EXPECT_EQ(XCanvasSingleton::Instance().QRCounter, 0);
}

} // namespace
} // namespace designertest
