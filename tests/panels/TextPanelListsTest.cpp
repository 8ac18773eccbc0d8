/*
 * Checks the pure helper functions behind the text panel's lists: which item template a set of
 * imported fonts needs, which font families each kind of design offers, and which sizes can be
 * chosen. Each function is called directly with small inputs, so no page or panel is built. The
 * expected counts and indexes also fix the order of the lists, which matters because a combo box
 * selects by index.
 */
#include "panels/object/TextPanelLists.h"

#include "app/state/PosterFontsVO.h"

#include <gtest/gtest.h>

namespace {

using namespace ApplicationSettings::TextPanelLists;
using Rad::Iviru::Value::FontVO;

// An imported font whose display text "AAA… (a.ttf)" is exactly `length` characters long.
std::shared_ptr<FontVO> importedOfLength(int length)
{
    auto font = std::make_shared<FontVO>();
    font->Name = QStringLiteral("a");
    font->FileType = QStringLiteral(".ttf");
    // The suffix " (a.ttf)" takes 8 characters, so a length of 20 leaves 12 letters; `length` must
    // be at least 8.
    font->ActualName = QString(length - 8, QLatin1Char('A'));
    return font;
}

TEST(TextPanelLists, ImportedFontTemplateThresholds)
{
    // Upper bounds are inclusive: 20 still gets the default and 21 moves up. From 61 on there is
    // no further step.
    const struct {
        QList<int> lengths;
        const char* expected;
    } cases[] = {
        {{}, "DefaultFontTemplate"},     {{20}, "DefaultFontTemplate"},
        {{21}, "ImportFontTemplate30"},  {{30}, "ImportFontTemplate30"},
        {{31}, "ImportFontTemplate40"},  {{40}, "ImportFontTemplate40"},
        {{41}, "ImportFontTemplate50"},  {{50}, "ImportFontTemplate50"},
        {{60}, "ImportFontTemplate60"},  {{61}, "ImportFontTemplate70"},
        {{300}, "ImportFontTemplate70"}, {{12, 45, 20}, "ImportFontTemplate50"}, // the longest decides
    };
    for (const auto& c : cases) {
        QList<std::shared_ptr<FontVO>> fonts;
        for (int length : c.lengths)
            fonts.append(importedOfLength(length));
        EXPECT_EQ(FontTemplate(fonts), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST(TextPanelLists, FontFamiliesByKindWithImportedDisplayTexts)
{
    auto imported = std::make_shared<FontVO>();
    imported->Name = QStringLiteral("alpha");
    imported->FileType = QStringLiteral(".otf");
    imported->ActualName = QStringLiteral("Alpha Sans");

    const QStringList label = FontFamilies(false, false, {imported});
    // Ten built-in families at indexes 0 to 9, then the imported one.
    ASSERT_EQ(label.size(), 11);
    EXPECT_EQ(label.front(), QStringLiteral("Arial"));
    EXPECT_EQ(label.at(9), QStringLiteral("Verdana"));
    EXPECT_EQ(label.back(), QStringLiteral("Alpha Sans (alpha.otf)"));

    const QStringList& poster = Rad::Iviru::Value::PosterFontsVO::POSTERFONTS();
    ASSERT_FALSE(poster.isEmpty());
    for (const QStringList& kind : {FontFamilies(true, false, {}), FontFamilies(false, true, {})}) {
        EXPECT_EQ(kind.size(), 10 + poster.size());
        EXPECT_EQ(kind.mid(10), poster);
    }
}

TEST(TextPanelLists, SizeLists)
{
    const QStringList text = FontSizes();
    EXPECT_EQ(text.front(), QStringLiteral("6"));
    EXPECT_EQ(text.back(), QStringLiteral("384"));
    // Every whole size from 6 to 384: 384 - 6 + 1 = 379.
    EXPECT_EQ(text.size(), 379);
    const QStringList symbol = SymbolSizes();
    EXPECT_EQ(symbol.front(), QStringLiteral("5"));
    EXPECT_EQ(symbol.back(), QStringLiteral("800"));
    EXPECT_EQ(symbol.size(), 796);

    // The list starts at 6 in steps of one, so 12 sits at 12 - 6 = 6.
    EXPECT_EQ(SizeIndex(text, 12), 6);
    EXPECT_EQ(SizeIndex(text, 12.5), -1); // only an exact number matches
    EXPECT_EQ(SizeIndex(text, 5), -1);
    EXPECT_EQ(SizeIndex(symbol, 800), 795);
}

} // namespace
