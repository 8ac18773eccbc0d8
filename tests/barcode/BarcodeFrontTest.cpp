// The encoder front: defaults, option conversion and dispatch by symbology.
#include "barcode/BarcodeFonts.h"

#include "barcode/Code128.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Net::Pellomar::Barcode;
using Type = BarcodeFonts::BarcodeEnum;
using YesNo = BarcodeFonts::YesNoEnum;

namespace {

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
    EXPECT_EQ(static_cast<int>(YesNo::Yes), 0);
}

TEST(BarcodeFront, DataAloneEncodesAsCode128Auto)
{
    BarcodeFonts front;
    front.set_Data(QStringLiteral("Lot 12345678\t"));
    front.encode();
    Code128Auto reference;
    EXPECT_EQ(front.get_EncodedData(), reference.mcode(QStringLiteral("Lot 12345678\t")));
    EXPECT_EQ(front.get_HumanText(), QStringLiteral("Lot 12345678[HT]"));
}

TEST(BarcodeFront, UnknownTypeLeavesOutputsAlone)
{
    for (const int type : {24, -1, 1000}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(encoded(static_cast<Type>(type), QStringLiteral("123")).get_EncodedData().isEmpty());

        BarcodeFonts front = encoded(Type::Code39, QStringLiteral("AB"));
        front.set_BarcodeType(static_cast<Type>(type));
        front.set_Data(QStringLiteral("XY"));
        front.encode();
        EXPECT_EQ(front.get_EncodedData(), QStringLiteral("*ABL*"));
        EXPECT_EQ(front.get_HumanText(), QStringLiteral("*ABL*"));
    }
}

TEST(BarcodeFront, OptionsReachTheEncoders)
{
    const QString native(300, QLatin1Char('K'));
    EXPECT_EQ(encoded(Type::Code39, native, YesNo::Yes).get_EncodedData().size(), 254 + 3);
    EXPECT_EQ(encoded(Type::Code39, native, YesNo::No).get_EncodedData().size(), 255 + 2);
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
    EXPECT_EQ(compliant.count(QChar(234)), 1);
    EXPECT_EQ(gs1.get_EncodedData().count(QChar(234)), 2);
    EXPECT_EQ(gs1.get_HumanText(), QStringLiteral("(3103)000500(10)12"));
}

TEST(BarcodeFront, DataBarTruncatedEncodesAsOmnidirectional)
{
    const BarcodeFonts full = encoded(Type::GS1Databar14, QStringLiteral("0950110153001"));
    const BarcodeFonts truncated = encoded(Type::GS1DatabarTruncated, QStringLiteral("0950110153001"));
    EXPECT_EQ(full.get_EncodedData(), truncated.get_EncodedData());
    EXPECT_EQ(full.get_HumanText(), truncated.get_HumanText());
}
