/*
 * Pins how DataBar letters expand into runs of modules, and that a letter outside the set expands
 * to nothing.
 */
#include "barcode/GlyphModel.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Net::Pellomar::Barcode;

TEST(GlyphModel, DataBarLettersExpandToAlternatingRuns)
{
    const GlyphModel& model = GlyphModel::of(BarcodeFontKind::DataBar);
    EXPECT_EQ(model.glyphs().size(), 18);
    EXPECT_EQ(model.expand(QStringLiteral("aAcIa")), QStringLiteral("010001111111110"));
    EXPECT_EQ(model.expand(QStringLiteral("aJ")), std::nullopt);
}
