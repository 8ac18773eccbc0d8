/*
 * Checks the colour table from All() and the reverse lookup through IndexOf(). The table's order
 * matters to both: it is the order of the names, and it decides which of two names for the same
 * value the lookup returns. IndexOf() gives a position in All(), or -1 if no entry matches.
 */
#include "panels/object/NamedColours.h"

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings::NamedColours;

TEST(NamedColours, AlphabeticalUniqueAndValid)
{
    const auto& all = All();
    ASSERT_EQ(all.size(), 141u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(all[i].colour.isValid()) << all[i].name.toStdString();
        if (i > 0) {
            // Strictly less, ignoring case, for each neighbouring pair: this proves the order and
            // also that no name occurs twice.
            EXPECT_LT(all[i - 1].name.compare(all[i].name, Qt::CaseInsensitive), 0) << all[i].name.toStdString();
        }
        if (all[i].name != QLatin1String("Transparent")) {
            EXPECT_EQ(all[i].colour.alpha(), 255) << all[i].name.toStdString();
        }
    }
    EXPECT_EQ(all.front().name, QStringLiteral("AliceBlue"));
    EXPECT_EQ(all.back().name, QStringLiteral("YellowGreen"));
}

TEST(NamedColours, StandardValues)
{
    // Samples where a mistake is likely: Green is the half-bright 0x008000 while full green is
    // Lime, and Transparent is white with alpha 0, not black.
    const struct {
        const char* name;
        QRgb argb;
    } cases[] = {
        {"Transparent", 0x00FFFFFF},
        {"Black", 0xFF000000},
        {"Gray", 0xFF808080},
        {"Green", 0xFF008000},
        {"Lime", 0xFF00FF00},
        {"DarkGoldenrod", 0xFFB8860B},
        {"LightGoldenrodYellow", 0xFFFAFAD2},
        {"CornflowerBlue", 0xFF6495ED},
    };
    const auto& all = All();
    const auto find = [&](const char* name) {
        return std::find_if(all.begin(), all.end(),
                            [&](const NamedColour& n) { return n.name == QLatin1String(name); });
    };
    for (const auto& c : cases) {
        const auto it = find(c.name);
        // Stops before the dereference below if the name is missing.
        ASSERT_NE(it, all.end()) << c.name;
        EXPECT_EQ(it->colour.rgba(), c.argb) << c.name;
    }
    // Later additions to the web colours are not part of the standard set.
    EXPECT_EQ(find("RebeccaPurple"), all.end());
}

TEST(NamedColours, IndexOfKeepsTheLaterOfNamesSharingAValue)
{
    const auto& all = All();
    // Aqua has the same value but comes earlier in the alphabet, so the later Cyan wins; likewise
    // Magenta over Fuchsia.
    EXPECT_EQ(all[IndexOf(QColor(0, 255, 255))].name, QStringLiteral("Cyan"));
    EXPECT_EQ(all[IndexOf(QColor(255, 0, 255))].name, QStringLiteral("Magenta"));
    EXPECT_EQ(all[IndexOf(QColor(0, 0, 0))].name, QStringLiteral("Black"));
    EXPECT_EQ(all[IndexOf(QColor::fromRgba(0x00FFFFFF))].name, QStringLiteral("Transparent"));
    // Alpha takes part: half-transparent red and black of no alpha are no named colour.
    EXPECT_EQ(IndexOf(QColor(255, 0, 0, 128)), -1);
    EXPECT_EQ(IndexOf(QColor::fromRgba(0x00000000)), -1);
    // Only an exact match counts; near-black is not taken for Black.
    EXPECT_EQ(IndexOf(QColor(1, 2, 3)), -1);
}

} // namespace
