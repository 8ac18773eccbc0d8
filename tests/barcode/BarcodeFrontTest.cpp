// The encoder front: defaults, option conversion and dispatch by symbology.
#include "barcode/BarcodeFonts.h"

#include "barcode/Code128.h"
#include "barcode/Code39.h"
#include "barcode/Code93.h"
#include "barcode/CodeCodabar.h"
#include "barcode/EAN.h"
#include "barcode/EANAddOn.h"
#include "barcode/ModifiedPlessy.h"
#include "barcode/POSTNET.h"
#include "barcode/TwoOfFive.h"
#include "barcode/UPC.h"

#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Net::Pellomar::Barcode;
using Type = BarcodeFonts::BarcodeEnum;
using YesNo = BarcodeFonts::YesNoEnum;
using testsupport::EncodedSymbol;
using testsupport::encodeGs1;
using testsupport::encodeWith;

namespace {

// The inputs are set before encode(), which fills the outputs; options not passed in keep the
// values of a fresh front. The front is returned by value, so a caller may change it and encode
// again.
BarcodeFonts encoded(Type type, const QString& data, YesNo check = YesNo::Yes)
{
    BarcodeFonts front;
    front.set_BarcodeType(type);
    front.set_Data(data);
    front.set_CheckDigit(check);
    front.encode();
    return front;
}

} // namespace

TEST(BarcodeFront, FreshFrontAsksForEverything)
{
    const BarcodeFonts front;
    EXPECT_EQ(front.get_BarcodeType(), Type::Code128Auto);
    EXPECT_EQ(front.get_CheckDigit(), YesNo::Yes);
    EXPECT_EQ(front.get_GS1Compliance(), YesNo::Yes);
    EXPECT_EQ(front.get_Extended(), YesNo::Yes);
    EXPECT_FALSE(front.get_RectangleBearers());
    EXPECT_EQ(front.get_EANStandards(), BarcodeFonts::EANStandardsEnum::None);
    // Because Yes is 0, a plain cast would turn an option into the wrong encoder flag: the
    // encoders take 1 for Yes, so the value has to be compared, not converted.
    EXPECT_EQ(static_cast<int>(YesNo::Yes), 0);
}

TEST(BarcodeFront, DataAloneEncodesAsCode128Auto)
{
    BarcodeFonts front;
    // No type is set, so the default type does the work. The tab is kept and appears as [HT] in
    // the human text.
    front.set_Data(QStringLiteral("Lot 12345678\t"));
    front.encode();
    Code128Auto reference;
    EXPECT_EQ(front.get_EncodedData(), reference.mcode(QStringLiteral("Lot 12345678\t")));
    EXPECT_EQ(front.get_HumanText(), QStringLiteral("Lot 12345678[HT]"));
}

TEST(BarcodeFront, UnknownTypeLeavesOutputsAlone)
{
    // No encoder answers to these numbers. A fresh front must stay empty, and one that has already
    // encoded must keep its earlier result.
    for (const int type : {24, -1, 1000}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(encoded(static_cast<Type>(type), QStringLiteral("123")).get_EncodedData().isEmpty());

        BarcodeFonts front = encoded(Type::Code39, QStringLiteral("AB"));
        front.set_BarcodeType(static_cast<Type>(type));
        front.set_Data(QStringLiteral("XY"));
        front.encode();
        // This is still the symbol for AB: in Code 39 A counts 10 and B counts 11, and 21 is the
        // check character L.
        EXPECT_EQ(front.get_EncodedData(), QStringLiteral("*ABL*"));
        EXPECT_EQ(front.get_HumanText(), QStringLiteral("*ABL*"));
    }
}

TEST(BarcodeFront, OptionsReachTheEncoders)
{
    const QString native(300, QLatin1Char('K'));
    // The input is cut so that the symbol has 257 characters either way: 254 of data plus the
    // check character and two asterisks, or 255 plus the two asterisks.
    EXPECT_EQ(encoded(Type::Code39, native, YesNo::Yes).get_EncodedData().size(), 254 + 3);
    EXPECT_EQ(encoded(Type::Code39, native, YesNo::No).get_EncodedData().size(), 255 + 2);
    // Extended Code 39 writes a as +A. The values 41 and 10 add up to 51, and 51 mod 43 is 8, the
    // check character.
    EXPECT_EQ(encoded(Type::Code39ASCII, QStringLiteral("a"), YesNo::Yes).get_EncodedData(), QStringLiteral("*+A8*"));
    EXPECT_EQ(encoded(Type::Code93, QStringLiteral("TEST93"), YesNo::No).get_HumanText(), QStringLiteral("*TEST93*"));
    EXPECT_EQ(encoded(Type::Code128C, QStringLiteral("123")).get_HumanText(), QStringLiteral("0123"));
    EXPECT_EQ(encoded(Type::Code128A, QStringLiteral("ab")).get_HumanText(), QString());
    EXPECT_EQ(encoded(Type::Code128B, QStringLiteral("a\tb")).get_HumanText(), QStringLiteral("ab"));

    // GS1 compliance off puts FNC1 after the fixed-length element too.
    BarcodeFonts gs1;
    gs1.set_BarcodeType(Type::UCCEAN);
    gs1.set_Data(QStringLiteral("(3103)000500(10)12"));
    gs1.encode();
    const QString compliant = gs1.get_EncodedData();
    gs1.set_GS1Compliance(YesNo::No);
    gs1.encode();
    // Glyph 234 is FNC1, and the one that remains is the mark that opens a GS1-128 symbol. The
    // (10) element comes last and needs no separator, so the second FNC1 stands behind (3103).
    EXPECT_EQ(compliant.count(QChar(234)), 1);
    EXPECT_EQ(gs1.get_EncodedData().count(QChar(234)), 2);
    EXPECT_EQ(gs1.get_HumanText(), QStringLiteral("(3103)000500(10)12"));
}

// Each type reaches its own encoder with the options turned into its flags: check and extended on for Yes,
// the bearer flag only for ITF-14, GS1 compliance only for GS1-128.
TEST(BarcodeFront, EveryTypeReachesItsEncoder)
{
    // One text serves all the rows: it mixes brackets, letters of both cases, a tab and digits,
    // and each encoder takes from it what its symbology can hold.
    const QString data = QStringLiteral("(10)Ab\t12345678901234567");
    struct Case {
        Type type;
        YesNo option; // CheckDigit, Extended and GS1Compliance alike
        bool bearers;
        EncodedSymbol expected;
    };
    // The expected symbols come from calling the encoders directly, so a row checks the choice of
    // encoder and its flags, not the symbol itself. I2of5 and ITF14 share one encoder: with
    // bearers set, the I2of5 row still expects a bearer flag of 0, while the ITF14 row expects 1.
    const Case cases[] = {
        {Type::Code128Auto, YesNo::No, false, encodeWith<Code128Auto>(data)},
        {Type::Code128A, YesNo::No, false, encodeWith<Code128A>(data)},
        {Type::Code128B, YesNo::No, false, encodeWith<Code128B>(data)},
        {Type::Code128C, YesNo::No, false, encodeWith<Code128C>(data)},
        {Type::Code39, YesNo::Yes, false, encodeWith<Code39>(data, 1)},
        {Type::Code39, YesNo::No, false, encodeWith<Code39>(data, 0)},
        {Type::Code39ASCII, YesNo::Yes, false, encodeWith<Code39ASCII>(data, 1)},
        {Type::Code39ASCII, YesNo::No, false, encodeWith<Code39ASCII>(data, 0)},
        {Type::Code93, YesNo::Yes, false, encodeWith<Code93>(data, 1)},
        {Type::Code93, YesNo::No, false, encodeWith<Code93>(data, 0)},
        {Type::CodeCodabar, YesNo::No, false, encodeWith<CodeCodabar>(data)},
        {Type::EAN13, YesNo::Yes, false, encodeWith<EAN13>(data, 1)},
        {Type::EAN13, YesNo::No, false, encodeWith<EAN13>(data, 0)},
        {Type::EAN8, YesNo::No, false, encodeWith<EAN8>(data)},
        {Type::EXT2, YesNo::No, false, encodeWith<EXT2>(data)},
        {Type::EXT5, YesNo::No, false, encodeWith<EXT5>(data)},
        {Type::I2of5, YesNo::Yes, true, encodeWith<I2of5>(data, 1, 0)},
        {Type::I2of5, YesNo::No, false, encodeWith<I2of5>(data, 0, 0)},
        {Type::Industrial2of5, YesNo::Yes, false, encodeWith<Industrial2of5>(data, 1)},
        {Type::Industrial2of5, YesNo::No, false, encodeWith<Industrial2of5>(data, 0)},
        {Type::ITF14, YesNo::Yes, false, encodeWith<I2of5>(data, 1, 0)},
        {Type::ITF14, YesNo::No, true, encodeWith<I2of5>(data, 0, 1)},
        {Type::ModifiedPlessy, YesNo::Yes, false, encodeWith<ModifiedPlessy>(data, 1)},
        {Type::ModifiedPlessy, YesNo::No, false, encodeWith<ModifiedPlessy>(data, 0)},
        {Type::POSTNET, YesNo::No, false, encodeWith<POSTNET>(data)},
        {Type::UCCEAN, YesNo::Yes, false, encodeGs1(data, 1)},
        {Type::UCCEAN, YesNo::No, false, encodeGs1(data, 0)},
        {Type::UPCA, YesNo::Yes, false, encodeWith<UPCA>(data, 1)},
        {Type::UPCA, YesNo::No, false, encodeWith<UPCA>(data, 0)},
        {Type::UPCE, YesNo::Yes, false, encodeWith<UPCE>(data, 1)},
        {Type::UPCE, YesNo::No, false, encodeWith<UPCE>(data, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", option "
                                        << static_cast<int>(c.option) << ", bearers " << c.bearers);
        BarcodeFonts front;
        front.set_BarcodeType(c.type);
        front.set_Data(data);
        front.set_CheckDigit(c.option);
        front.set_Extended(c.option);
        front.set_GS1Compliance(c.option);
        front.set_RectangleBearers(c.bearers);
        front.set_EANStandards(BarcodeFonts::EANStandardsEnum::ISBN);
        // A preset text makes a write visible: EAN-13 must replace it even when there is no book
        // text to give, and the other types must leave it.
        front.set_EANText(QStringLiteral("untouched"));
        front.encode();
        EXPECT_EQ(front.get_EncodedData(), c.expected.glyphs);
        EXPECT_EQ(front.get_HumanText(), c.expected.human);
        // Without this check a row would also pass if the front and the direct call both produced
        // nothing.
        EXPECT_FALSE(front.get_EncodedData().isEmpty());
        // Only an EAN-13 derives a book text, and this number has none.
        EXPECT_EQ(front.get_EANText(), c.type == Type::EAN13 ? QString() : QStringLiteral("untouched"));
    }
}

// In GS1 DataBar the truncated form has the same bars as the omnidirectional one and differs in
// height only, so both types must give the same glyphs and human text.
TEST(BarcodeFront, DataBarTruncatedEncodesAsOmnidirectional)
{
    const BarcodeFonts full = encoded(Type::GS1Databar14, QStringLiteral("0950110153001"));
    const BarcodeFonts truncated = encoded(Type::GS1DatabarTruncated, QStringLiteral("0950110153001"));
    EXPECT_EQ(full.get_EncodedData(), truncated.get_EncodedData());
    EXPECT_EQ(full.get_HumanText(), truncated.get_HumanText());
}
