// Types 20 to 23 of the barcode front reach the DataBar encoders.
#include "barcode/BarcodeFonts.h"

#include "support/DataBarTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using Net::Pellomar::Barcode::BarcodeFonts;
using Type = BarcodeFonts::BarcodeEnum;

namespace {

// Drives the barcode front through its setters and checks that each DataBar type yields the
// expected glyphs and readable text. Every case goes through one helper, which collects both
// outputs in this struct. The expected strings show how refusals differ: Limited keeps its text,
// Expanded gives none.
struct Result {
    QString encoded;
    QString human;
};

// Type and data must be set before encode(), and the results are read after it. A new front for
// each call keeps one case's output out of the next.
Result encode(Type type, const QString& data)
{
    BarcodeFonts front;
    front.set_BarcodeType(type);
    front.set_Data(data);
    front.encode();
    return {front.get_EncodedData(), front.get_HumanText()};
}

} // namespace

TEST(DataBarFront, TypesTwentyToTwentyThree)
{
    const Result omni = encode(Type::GS1Databar14, QStringLiteral("0001234567890"));
    EXPECT_EQ(omni.encoded, QStringLiteral("aAaAaAbAhAbGdAaCbAaBaDaCbAaAaBdAaGcCbBbDaCaAaA"));
    EXPECT_EQ(omni.human, QStringLiteral("(01)00012345678905"));
    // The truncated symbol is the same glyph string in a shorter font.
    const Result truncated = encode(Type::GS1DatabarTruncated, QStringLiteral("0001234567890"));
    EXPECT_EQ(truncated.encoded, omni.encoded);
    EXPECT_EQ(truncated.human, omni.human);

    const Result limited = encode(Type::GS1DatabarLimited, QStringLiteral("0001234567890"));
    EXPECT_EQ(limited.encoded, QStringLiteral("aAaBaAaBbAaAeAfAaAaAaBaBaAcAaAaAaCbBbCaAeAaBaA"));
    EXPECT_EQ(limited.human, QStringLiteral("(01)00012345678905"));
    // A 13-digit value starting with 2 is beyond Limited's range, so there are no glyphs, yet the
    // text still carries the computed check digit 4.
    const Result tooLarge = encode(Type::GS1DatabarLimited, QStringLiteral("2000000000000"));
    EXPECT_EQ(tooLarge.encoded, QString());
    EXPECT_EQ(tooLarge.human, QStringLiteral("(01)20000000000004"));

    const Result expanded = encode(Type::GS1DatabarExpanded, QStringLiteral("(10)AB-12"));
    EXPECT_EQ(expanded.encoded, QStringLiteral("aAdBbAeAaAaHdAaAaAcAeBcAaFbDaAaAaDfCaEbAcCaAaBaAcEaCcFdAaAa"));
    EXPECT_EQ(expanded.human, QStringLiteral("(10)AB-12"));
    // Without an Application Identifier in parentheses nothing can be encoded, and both outputs
    // stay empty.
    const Result broken = encode(Type::GS1DatabarExpanded, QStringLiteral("no AI"));
    EXPECT_EQ(broken.encoded, QString());
    EXPECT_EQ(broken.human, QString());
}
