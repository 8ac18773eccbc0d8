// The glyph string and the human text that one encoding hands out from a single heap block.
#include "barcode/GlyphText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Net::Pellomar::Barcode;

namespace {

struct SharedCase {
    const char16_t* glyphs;
    const char16_t* human;
};

// Test names show the texts rather than the bytes of two pointers.
void PrintTo(const SharedCase& shared, std::ostream* out)
{
    *out << "glyphs " << QString::fromUtf16(shared.glyphs).toStdString() << " human "
         << QString::fromUtf16(shared.human).toStdString();
}

class SharedTextsTest : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedTextsTest, BothTextsReadBackNullTerminatedAndChangeApart)
{
    const QStringView glyphs(GetParam().glyphs);
    const QStringView human(GetParam().human);
    // Outputs that held something before are replaced, not appended to.
    QString glyphsOut = QStringLiteral("old glyphs");
    QString humanOut = QStringLiteral("old human");
    assignSharedTexts(glyphs, human, glyphsOut, humanOut);
    EXPECT_EQ(glyphsOut, glyphs.toString());
    EXPECT_EQ(humanOut, human.toString());
    // Every QString's data ends with a null, which utf16() callers rely on.
    EXPECT_EQ(glyphsOut.utf16()[glyphsOut.size()], 0);
    EXPECT_EQ(humanOut.utf16()[humanOut.size()], 0);

    // A change to either copies it first: the other keeps its text.
    QString changedGlyphs = glyphsOut;
    changedGlyphs.append(u'x');
    humanOut.append(QStringLiteral("yz"));
    EXPECT_EQ(glyphsOut, glyphs.toString());
    EXPECT_EQ(changedGlyphs, glyphs.toString() + u'x');
    EXPECT_EQ(humanOut, human.toString() + QStringLiteral("yz"));
}

INSTANTIATE_TEST_SUITE_P(Texts, SharedTextsTest,
                         ::testing::Values(SharedCase{u"{12345}", u"12345"}, SharedCase{u"[abc-def]", u"0123456"},
                                           SharedCase{u"x", u"y"}, SharedCase{u"", u"12"}, SharedCase{u"{}", u""}));

TEST(SharedTexts, EitherTextOutlivesTheOther)
{
    // The block is released with the last of the two strings (the sanitizer build catches an early release).
    QString kept;
    {
        QString released;
        assignSharedTexts(u"{0123}", u"0123", released, kept);
    }
    EXPECT_EQ(kept, QStringLiteral("0123"));
    kept.append(u'4');
    EXPECT_EQ(kept, QStringLiteral("01234"));

    QString glyphs;
    {
        QString human;
        assignSharedTexts(u"<glyphs>", u"human", glyphs, human);
    }
    EXPECT_EQ(glyphs, QStringLiteral("<glyphs>"));
}

} // namespace
