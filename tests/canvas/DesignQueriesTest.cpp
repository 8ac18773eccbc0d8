// Which kinds of variable data a design uses: only text and barcode objects with a text type count, names are
// told by their beginning, and a barcode's vCard text is typed text.
#include "canvas/DesignQueries.h"

#include "canvas/XBarcode.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Rad::Iviru::XCanvas;

namespace {

// Builds a shape of the given kind with the given text type. Both matter to the queries, so the
// table can pair the same text type with different kinds. Returning the base pointer lets mixed
// kinds share one collection.
template <typename Kind> std::shared_ptr<XShape> with(const QString& textType)
{
    auto shape = std::make_shared<Kind>();
    shape->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(textType);
    return shape;
}

// The expected answers, in the order in which the test asks its four queries.
struct Uses {
    bool variable, field, excel, contact;
};

// The design is a function, not a finished collection, so its shapes are built when the test runs
// and not while the cases are being registered. The name becomes part of the test's name and may
// hold only letters and digits.
struct QueryCase {
    const char* name;
    std::function<XShapeCollection()> design;
    Uses uses;
};

class DesignQueryTable : public ::testing::TestWithParam<QueryCase> {};

TEST_P(DesignQueryTable, TellsTheVariableDataUsed)
{
    const QueryCase& c = GetParam();
    const XShapeCollection shapes = c.design();
    EXPECT_EQ(DesignQueries::GotVariableData(shapes), c.uses.variable);
    EXPECT_EQ(DesignQueries::GotFieldData(shapes), c.uses.field);
    EXPECT_EQ(DesignQueries::GotExcelData(shapes), c.uses.excel);
    EXPECT_EQ(DesignQueries::GotContactData(shapes), c.uses.contact);
}

// The first case gives shapes and a picture text types that would count on a text or barcode. A
// counter is variable data without belonging to one of the three narrower groups. The two vCard
// cases share one text type and differ only in the kind of object, which turns the answer around.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignQueryTable,
    ::testing::Values(QueryCase{"onlyShapesAndPictures",
                                [] {
                                    return XShapeCollection{with<XRectangle>("Field : F01"),
                                                            with<XLine>("Contact : Name"),
                                                            with<XImage>("Excel Column 01 : ECL01")};
                                },
                                {false, false, false, false}},
                      QueryCase{"counterText",
                                [] { return XShapeCollection{with<XText>("Counter : C02")}; },
                                {true, false, false, false}},
                      QueryCase{"vCardBarcodeIsTyped",
                                [] { return XShapeCollection{with<XBarcode>("Enter from Keyboard : vCard")}; },
                                {false, false, false, false}},
                      QueryCase{"vCardTextIsNot",
                                [] { return XShapeCollection{with<XText>("Enter from Keyboard : vCard")}; },
                                {true, false, false, false}},
                      QueryCase{"spreadsheetColumn",
                                [] { return XShapeCollection{with<XText>("Excel Column 03 : ECL03 (Price)")}; },
                                {true, false, true, false}},
                      QueryCase{"contactItem",
                                [] { return XShapeCollection{with<XBarcode>("Contact : Work Phone")}; },
                                {true, false, false, true}},
                      QueryCase{"noTextType",
                                [] {
                                    // The type is cleared explicitly so the case does not depend
                                    // on what a new text starts with. The null entry beside it
                                    // checks that a collection with an empty slot is passed over
                                    // without a crash.
                                    auto text = std::make_shared<XText>();
                                    text->TextType.reset();
                                    return XShapeCollection{text, nullptr};
                                },
                                {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignQueries, FieldNumberComesFromTheName)
{
    // F07 has to answer to 7 alone. The counter C01 also ends in a number, but must not be taken
    // for field 1.
    const XShapeCollection shapes{with<XBarcode>("Field : F07 (Batch)"), with<XText>("Counter : C01")};
    EXPECT_TRUE(DesignQueries::GotFieldData(shapes));
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(DesignQueries::GotFieldDataAt(shapes, n), n == 7) << n;
    // A damaged name that is too short for its number is no field of any number.
    EXPECT_FALSE(DesignQueries::GotFieldDataAt({with<XText>("Field : F")}, 0));
}

} // namespace
