// The oracles themselves must agree with each other before they can judge our encoders.
#include "support/BarcodeOracles.h"

#include <gtest/gtest.h>
#include <zint.h>

using namespace testsupport;

// One row from zint is rendered and must come back from zbar as the same text.
TEST(Oracles, ZintCode128RendersAndZbarReadsItBack)
{
    const auto rows = zintModules(BARCODE_CODE128, "Tagwright-128");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(zbarDecodeOne(renderModuleRow(rows.front())), QByteArray("Tagwright-128"));
}

TEST(Oracles, ZintQrRendersAndZbarReadsItBack)
{
    const auto rows = zintModules(BARCODE_QRCODE, "HELLO QR");
    // 21 modules is the side of the smallest QR symbol, version 1.
    ASSERT_GE(rows.size(), 21u);
    EXPECT_EQ(zbarDecodeOne(renderModuleMatrix(rows)), QByteArray("HELLO QR"));
}

TEST(Oracles, ZintRejectionReportsAnError)
{
    QString error;
    // Letters are invalid in an EAN, so the result must be empty and the message set.
    EXPECT_TRUE(zintModules(BARCODE_EANX, "12AB", {}, &error).empty());
    EXPECT_FALSE(error.isEmpty());
}
